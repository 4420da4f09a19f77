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

// Gives unusable texts to the readers of the path and odds settings and compares the exact words
// of each refusal. A reader returns nothing usable and fills the refusal passed to it, and the
// wording functions then turn that one refusal into a message. The path's and the odds' readers
// fill the same refusal type, so one function words the options of both. Each table row isolates
// one reason to refuse, which matters because a refusal names a single option.
TEST(RefusalWords, ThePathsTextsByOptionAndByField) {
    const struct {
        path_texts texts;
        // The stop-out level depends on the balance, so the two stop-out cases differ here. '0'
        // comes with a balance of 1000 and is refused for its range; '50' is within the range and
        // is refused only because no balance is given.
        std::optional<double> balance;
        const char* option_words;
        const char* field_words;
    } cases[] = {
        {{{}, "abc", {}, {}, {}, {}, {}},
         {},
         "--spread: 'abc' is not a number of pips from 0 to 100",
         "spread: 'abc' is not a number of pips from 0 to 100"},
        {{"0", {}, {}, {}, {}, {}, {}},
         1000,
         "--stop-out: '0' is not a percentage above 0 and at most 1000",
         "stop-out level: '0' is not a percentage above 0 and at most 1000"},
        {{"50", {}, {}, {}, {}, {}, {}},
         {},
         "--stop-out: needs --balance: the stop-out depends on the balance",
         "stop-out level needs a balance: the stop-out depends on the balance"},
        {{{}, {}, {}, "long", {}, {}, {}}, {}, "--side: 'long' is not buy or sell", "side: 'long' is not buy or sell"},
        {{{}, {}, {}, {}, "3", {}, {}}, {}, "--level-orders: '3' is not 1 or 2", "level-orders: '3' is not 1 or 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option_words);
        // A new, empty refusal for each case, so that one left by an earlier case cannot pass for
        // this one's.
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_path_settings(c.texts, c.balance, refusal));
        // Stops the test here if no refusal was filled in, since the lines below dereference it.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(option_refusal_words(*refusal), c.option_words);
        EXPECT_EQ(path_field_words(*refusal), c.field_words);
    }
}

// The ladder's shape: each option in its range and syntax, one of a kind,
// and the form names the step's, the lot's and the cap's field.
TEST(RefusalWords, TheShapesTextsByOptionAndByField) {
    // Sets a single text of the shape through a pointer to member and leaves the others unset, so
    // the refusal can only concern that text.
    const auto shape = [](auto member, const char* text) {
        path_texts texts;
        texts.shape.*member = text;
        return texts;
    };
    // Both step texts are acceptable by themselves; it is the pair that is refused. The message
    // blames --steps and names --step-add as the one already given.
    path_texts two_steps;
    two_steps.shape.step_add = "5";
    two_steps.shape.steps = "20,30";
    // The same clash among the lot options: --lots is blamed and --lot-sum named as given.
    path_texts two_lots;
    two_lots.shape.lot_sum = "";
    two_lots.shape.lots = "0.1";
    // Many values lie just past a limit: a factor of 1 is refused because the range starts above
    // 1, and 3.01 because it ends at 3. The list from 1 to 20 holds only steps of a valid size,
    // but there are 20 of them where 19 are allowed. In '0.1,100.01' the first lot is fine, yet
    // one bad entry refuses the list, and the message echoes the list whole.
    const struct {
        path_texts texts;
        const char* option_words;
        const char* field_words;
    } cases[] = {
        {shape(&shape_texts::step_multiplier, "1"), "--step-multiplier: '1' is not a factor above 1 and at most 3",
         "step: '1' is not a factor above 1 and at most 3"},
        {shape(&shape_texts::step_multiplier, "3.01"),
         "--step-multiplier: '3.01' is not a factor above 1 and at most 3",
         "step: '3.01' is not a factor above 1 and at most 3"},
        {shape(&shape_texts::step_add, "-1000.1"), "--step-add: '-1000.1' is not a number of pips from -1000 to 1000",
         "step: '-1000.1' is not a number of pips from -1000 to 1000"},
        {shape(&shape_texts::steps, "20,,30"),
         "--steps: '20,,30' is not at most 19 steps of 1 to 10000 pips, comma-separated",
         "step: '20,,30' is not at most 19 steps of 1 to 10000 pips, comma-separated"},
        {shape(&shape_texts::steps, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"),
         "--steps: '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20' is not at most 19 steps of 1 to 10000 pips, "
         "comma-separated",
         "step: '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20' is not at most 19 steps of 1 to 10000 pips, "
         "comma-separated"},
        {shape(&shape_texts::steps, "0.9"),
         "--steps: '0.9' is not at most 19 steps of 1 to 10000 pips, comma-separated",
         "step: '0.9' is not at most 19 steps of 1 to 10000 pips, comma-separated"},
        {shape(&shape_texts::booster_every, "20"), "--booster-every: '20' is not a number of orders from 1 to 19",
         "lot: '20' is not a number of orders from 1 to 19"},
        {shape(&shape_texts::lot_add, "0.004"), "--lot-add: '0.004' is not a lot from 0.01 to 100",
         "lot: '0.004' is not a lot from 0.01 to 100"},
        {shape(&shape_texts::lots, "0.1,100.01"),
         "--lots: '0.1,100.01' is not at most 19 lots of 0.01 to 100, comma-separated",
         "lot: '0.1,100.01' is not at most 19 lots of 0.01 to 100, comma-separated"},
        {shape(&shape_texts::max_lot, "."), "--max-lot: '.' is not a lot from 0.01 to 100",
         "max lot: '.' is not a lot from 0.01 to 100"},
        // A form has one list for each: it never gives two.
        {two_steps, "--steps: the ladder takes one step option: --step-add is given", nullptr},
        {two_lots, "--lots: the ladder takes one lot option: --lot-sum is given", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option_words);
        std::optional<path_refusal> refusal;
        // No balance is passed, and none is needed: these refusals come from the shape's texts
        // alone.
        EXPECT_FALSE(read_path_settings(c.texts, std::nullopt, refusal));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(option_refusal_words(*refusal), c.option_words);
        // A null marks a refusal that has no form wording to compare, and must not reach the
        // comparison as if it were text.
        if (c.field_words != nullptr) {
            EXPECT_EQ(path_field_words(*refusal), c.field_words);
        }
    }
}

TEST(RefusalWords, TheOddsTextsByOption) {
    // The rows after the first name a take-profit, in pips or in money, because without one the
    // reader would ask for that instead. With both given, the money option is the one blamed. The
    // drift row leaves the volatility out; the swap row fills it in, so that 'x' is what gets
    // refused.
    const struct {
        odds_texts texts;
        const char* option_words;
    } cases[] = {
        {{}, "--odds: needs --take-profit PIPS or --take-profit-money AMOUNT"},
        {{"10", "5", {}, {}, {}, {}},
         "--take-profit-money: a take-profit in pips or in money, not both: --take-profit is given"},
        {{{}, "0", {}, {}, {}, {}}, "--take-profit-money: '0' is not an amount above 0 and at most 10000000"},
        {{"10", {}, {}, "5", {}, {}}, "--drift: needs --volatility: a drift moves a walk of a given volatility"},
        {{"10", {}, "60", {}, "x", {}}, "--swap-long: 'x' is not an amount from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_odds_settings(c.texts, refusal));
        // There is no scoped trace in this loop, so the expected words are added here to tell
        // which case gave no refusal.
        ASSERT_TRUE(refusal) << c.option_words;
        EXPECT_EQ(option_refusal_words(*refusal), c.option_words);
    }
}

}  // namespace
}  // namespace dz
