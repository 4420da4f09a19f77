// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The table every front end builds its settings from, and the calculator
// reading them by id: what a window, a page and the command line rely on
// without knowing any setting by name.

#include "calculator/settings.h"

#include "calculator/calculator.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace dz {
namespace {

// A view's labels are one window page: each needs a mnemonic of its own,
// and ids and element ids are keys of the kept settings and the page.
TEST(Settings, IdsAndMnemonicsAreUniqueAndListsOpenOnTheirFirstChoice) {
    std::set<std::string_view> ids;
    std::set<std::string_view> elements;
    std::map<std::string_view, std::set<char>> mnemonics;
    for (const setting& s : setting_table()) {
        SCOPED_TRACE(std::string(s.id));
        EXPECT_TRUE(ids.insert(s.id).second);
        EXPECT_TRUE(elements.insert(s.element).second);
        EXPECT_EQ(setting_named(s.id), &s);
        const std::size_t amp = s.label.find('&');
        ASSERT_NE(amp, std::string_view::npos);
        EXPECT_EQ(s.label.find('&', amp + 1), std::string_view::npos);
        EXPECT_TRUE(mnemonics[s.view].insert(static_cast<char>(std::tolower(s.label[amp + 1]))).second);
        EXPECT_FALSE(s.name.empty());
        if (!s.choices.empty()) {
            EXPECT_TRUE(s.initial.empty()) << "a list opens on its first choice";
        }
    }
    EXPECT_EQ(setting_named("no such setting"), nullptr);
}

// Each setting and each option reaches the text its reader takes, and the
// take-profit's list says which of its two texts that is.
TEST(Settings, TextsReachTheirReaders) {
    setting_texts texts;
    for (const setting* s : settings_of("path")) texts[std::string(s->id)] = std::string(s->id) + " typed";
    const path_texts path = path_texts_of(texts);
    EXPECT_EQ(path.stop_out, "stop_out_level typed");
    EXPECT_EQ(path.spread, "spread typed");
    EXPECT_EQ(path.commission, "commission typed");
    EXPECT_EQ(path.commission_per, "commission_per typed");
    EXPECT_EQ(path.level_orders, "level_orders typed");
    EXPECT_EQ(path.side, "side typed");

    texts = {{"take_profit", "7"}, {"volatility", "60"}};
    EXPECT_EQ(odds_texts_of(texts).take_profit, "7");
    EXPECT_FALSE(odds_texts_of(texts).take_profit_money.has_value());
    EXPECT_FALSE(odds_texts_of(texts).drift.has_value()) << "a setting not given stays not given";
    texts["take_profit_kind"] = "money";
    EXPECT_EQ(odds_texts_of(texts).take_profit_money, "7");
    EXPECT_FALSE(odds_texts_of(texts).take_profit.has_value());

    path_texts by_path;
    odds_texts by_odds;
    for (const setting_option& option : setting_options()) {
        EXPECT_EQ(setting_option_named(option.name), &option);
        EXPECT_EQ(first_given_option(option.view, by_path, by_odds), nullptr);
        take_option_text(option, std::string(option.name), by_path, by_odds);
        EXPECT_NE(command_line_help(option.view).find("--" + std::string(option.name) + " "), std::string::npos)
            << option.name << " has no help";
        by_path = {};
        by_odds = {};
    }
    take_option_text(*setting_option_named("take-profit-money"), "25", by_path, by_odds);
    EXPECT_EQ(by_odds.take_profit_money, "25");
    EXPECT_EQ(first_given_option("odds", by_path, by_odds), setting_option_named("take-profit-money"));
}

TEST(Settings, TheCalculatorReadsThemById) {
    calculator calc(page_places, money_settings{});
    calc.show_run(completed_run_of(test::completed_run()));
    EXPECT_TRUE(calc.set("balance", "20000"));
    EXPECT_EQ(calc.balance(), 20000);
    EXPECT_TRUE(calc.set("stop_out_level", "50"));
    EXPECT_TRUE(calc.set("spread", "2"));
    ASSERT_TRUE(calc.path().has_value());
    EXPECT_EQ(calc.path()->settings.spread, 2);
    EXPECT_EQ(calc.path()->settings.stop_out_level, 50);
    EXPECT_TRUE(calc.set("take_profit", "25"));
    EXPECT_TRUE(calc.set("take_profit_kind", "money"));
    ASSERT_TRUE(calc.odds_given().has_value());
    EXPECT_EQ(calc.odds_given()->kind, take_profit_kind::money);
    EXPECT_EQ(calc.odds_given()->take_profit, 25);
    EXPECT_FALSE(calc.set("no such setting", "1"));
    // A text refused is the field's, not a stale one kept from before.
    EXPECT_TRUE(calc.set("spread", "abc"));
    EXPECT_FALSE(calc.path().has_value());
}

}  // namespace
}  // namespace dz
