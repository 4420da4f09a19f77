// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path's chart against the path itself: its margin level drawn to
// the stop-out, and what pointing at an open reads, as the table writes it.

#include "analysis/path_chart_model.h"
#include "analysis/ladder_table.h"
#include "core/instrument.h"
#include "core/run.h"
#include "formats/path_text.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace dz {
namespace {

// A broker's pip value and margin of 1.0 lot, in dollars.
std::optional<instrument> broker_figures(const std::string& pip_value, const std::string& lot_margin) {
    instrument_texts t;
    t.account_currency = "USD";
    t.pip_value = pip_value;
    t.lot_margin = lot_margin;
    std::optional<instrument_refusal> refusal;
    std::optional<instrument> i = read_instrument(t, "", refusal);
    EXPECT_FALSE(refusal) << instrument_option_words(*refusal);
    return i;
}

struct chart_case {
    const char* name;
    std::optional<instrument> traded;
    double balance;
    double stop_out_level;
};

TEST(PathChart, MarginLevelReachesTheStopOutAndOpensReadAsTheTable) {
    const money_settings euros{"€", symbol_after_spaced, ".", ",", 2};
    const chart_case cases[] = {
        {"defaults", std::nullopt, 3000, 100},
        {"broker figures", broker_figures("1", "2000"), 1500, 50},
        {"a level kept with decimals", broker_figures("1", "1500"), 2000, 50.5},
    };
    const calc_state run = test::completed_run();
    for (const chart_case& c : cases) {
        SCOPED_TRACE(c.name);
        path_settings settings;
        settings.balance = c.balance;
        settings.stop_out_level = c.stop_out_level;
        const price_path path = path_of(run, settings, c.traded);
        ASSERT_TRUE(path.stop_out);
        const std::optional<path_chart_model> chart = path_chart_of(path, euros);
        ASSERT_TRUE(chart);

        // The margin level ends where the basket is stopped out, at its level.
        ASSERT_FALSE(chart->margin_level.empty());
        EXPECT_EQ(chart->margin_level.back().x, static_cast<double>(path.stop_out->pips));
        EXPECT_NEAR(chart->margin_level.back().y, std::log10(c.stop_out_level), 1e-9);
        ASSERT_TRUE(chart->stop_out_pips);
        EXPECT_EQ(*chart->stop_out_pips, chart->margin_level.back().x);
        EXPECT_EQ(chart->stop_out_level_text, render_grouped_places(c.stop_out_level, 2, euros) + "%");
        EXPECT_EQ(chart->balance_text, render_money(c.balance, euros));

        // Each open order, pointed at where it opens (its point after the open).
        ASSERT_EQ(chart->equity_texts.size(), chart->equity.size());
        ASSERT_EQ(chart->level_texts.size(), chart->equity.size());
        ASSERT_EQ(chart->pips_texts.size(), chart->equity.size());
        int opens_read = 0;
        for (const path_order& o : path.orders) {
            if (o.status != order_status::open) continue;
            std::size_t at = chart->equity.size();
            for (std::size_t i = 0; i < chart->equity.size(); ++i)
                if (chart->equity[i].x == o.opens_at) at = i;
            ASSERT_LT(at, chart->equity.size()) << "order " << o.order;
            EXPECT_EQ(chart->pips_texts[at], render_places(o.opens_at, 1, euros));
            EXPECT_EQ(chart->equity_texts[at], render_money(c.balance - o.floating_loss, euros));
            EXPECT_EQ(chart->level_texts[at], path_cell(path, o, path_margin_level, euros));
            ++opens_read;
        }
        EXPECT_GE(opens_read, 2);
    }
}

TEST(PathChart, NoneWithoutABalance) {
    const price_path path = path_of(test::completed_run(), path_settings{}, std::nullopt);
    EXPECT_FALSE(path_chart_of(path, money_settings{}));
}

}  // namespace
}  // namespace dz
