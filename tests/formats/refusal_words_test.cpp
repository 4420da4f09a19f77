// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A refused text of the price path's or the odds' settings, worded for a
// shell user by its option and for a form by its field, from the same data.

#include "formats/odds_text.h"
#include "formats/path_text.h"

#include "analysis/odds.h"
#include "analysis/price_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dz {
namespace {

TEST(RefusalWords, ThePathsTextsByOptionAndByField) {
    const struct {
        path_texts texts;
        std::optional<double> balance;
        const char* option_words;
        const char* field_words;
    } cases[] = {
        {{{}, "abc", {}, {}, {}, {}},
         {},
         "--spread: 'abc' is not a number of pips from 0 to 100",
         "spread: 'abc' is not a number of pips from 0 to 100"},
        {{"0", {}, {}, {}, {}, {}},
         1000,
         "--stop-out: '0' is not a percentage above 0 and at most 1000",
         "stop-out level: '0' is not a percentage above 0 and at most 1000"},
        {{"50", {}, {}, {}, {}, {}},
         {},
         "--stop-out needs --balance: the stop-out depends on the balance",
         "stop-out level needs a balance: the stop-out depends on the balance"},
        {{{}, {}, {}, "long", {}, {}}, {}, "--side: 'long' is not buy or sell", "side: 'long' is not buy or sell"},
        {{{}, {}, {}, {}, "3", {}}, {}, "--level-orders: '3' is not 1 or 2", "level-orders: '3' is not 1 or 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option_words);
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_path_settings(c.texts, c.balance, refusal));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(option_refusal_words(*refusal), c.option_words);
        EXPECT_EQ(path_field_words(*refusal), c.field_words);
    }
}

TEST(RefusalWords, TheOddsTextsByOption) {
    const struct {
        odds_texts texts;
        const char* option_words;
    } cases[] = {
        {{}, "--odds needs --take-profit PIPS or --take-profit-money AMOUNT"},
        {{"10", "5", {}, {}, {}, {}},
         "--take-profit-money: a take-profit in pips or in money, not both: --take-profit is given"},
        {{{}, "0", {}, {}, {}, {}}, "--take-profit-money: '0' is not an amount above 0 and at most 10000000"},
        {{"10", {}, {}, "5", {}, {}}, "--drift needs --volatility: a drift moves a walk of a given volatility"},
        {{"10", {}, "60", {}, "x", {}}, "--swap-long: 'x' is not an amount from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_odds_settings(c.texts, refusal));
        ASSERT_TRUE(refusal) << c.option_words;
        EXPECT_EQ(option_refusal_words(*refusal), c.option_words);
    }
}

}  // namespace
}  // namespace dz
