// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder chart as the window and the page draw it: the all-pairs line
// exactly where the report has all-pairs figures, and axes that hold what
// they show with room above it.

#include "analysis/ladder_chart_model.h"
#include "formats/ladder_text.h"

#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dz {
namespace {

TEST(LadderChart, TheAllPairsLineOnlyForSeveralPairs) {
    const money_settings dollars{"$", symbol_before, ",", ".", 2};
    // One pair at leverage 3: the rounded per-pair total is not the
    // unrounded all-pairs one, and still there is one pair only.
    const struct {
        const char* name;
        test::field_texts changes;
        bool all_pairs;
    } cases[] = {
        {"one pair, leverage 3", {{"accountleverage", "3"}}, false},
        {"two pairs", {{"numpairs", "2"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const calc_state run = test::completed_run(c.changes);
        const std::vector<ladder_row> rows = ladder_rows(run);
        const ladder_chart_model chart = ladder_chart_of(rows, run.numpairs, std::nullopt, dollars);
        EXPECT_EQ(chart.all_pairs, c.all_pairs);
        const std::vector<std::string> tip = ladder_level_lines(rows.back(), run.numpairs, dollars);
        EXPECT_EQ(tip.size(), c.all_pairs ? 9U : 8U);
        EXPECT_EQ(tip.back().starts_with("total equity all pairs: "), c.all_pairs) << tip.back();
    }
}

TEST(LadderChart, AxesHoldTheLadderAndTheBalanceWithRoomAbove) {
    const money_settings euros{"\u20AC", symbol_after_spaced, ".", ",", 2};
    const calc_state run = test::completed_run({{"numpairs", "3"}});
    const std::vector<ladder_row> rows = ladder_rows(run);
    const double highest = static_cast<double>(rows.back().total_equity_all_pairs);  // 8,265.60
    const double top_lot = rows.back().lot;                                          // 0.70
    const struct {
        const char* name;
        std::optional<double> balance;
        double money_top;
    } cases[] = {
        {"no balance", std::nullopt, 10000},
        {"a balance under the ladder", 100, 10000},
        {"a balance above it", 50000, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ladder_chart_model chart = ladder_chart_of(rows, run.numpairs, c.balance, euros);
        EXPECT_EQ(chart.balance, c.balance);
        EXPECT_EQ(chart.money.top(), c.money_top);
        EXPECT_GE(chart.money.top(), 1.05 * std::max(highest, c.balance.value_or(0)));
        EXPECT_EQ(chart.money_title, "total equity required (\u20AC), thousands");
        EXPECT_EQ(chart.money.labels.back(), render_general(c.money_top / 1000, euros));
        EXPECT_GE(chart.lots.top(), 1.1 * top_lot);
        EXPECT_EQ(chart.lots_title, "lot");
    }
}

}  // namespace
}  // namespace dz
