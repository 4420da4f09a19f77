// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder a trader's program runs: the opens and lots of each kind of
// step and lot, worked out by hand, the cap, the refusals, and the words.

#include "analysis/ladder_shape.h"

#include "analysis/price_path.h"
#include "core/calc_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dz {
namespace {

// The window's defaults: startlot 0.01, booster 1.7, pipstarter 21, 9 orders;
// the report's level lots 0.01 0.02 0.03 0.05 0.08 0.14 0.24 0.41 0.70.
ladder_inputs defaults(std::int32_t maxorders = 9) {
    // A fresh copy on each call, so a test can change one field, as the 200 pip case does, without
    // touching the others. Only the depth is a parameter, because the refusals and the long factor
    // ladders depend on it.
    ladder_inputs run;
    run.standardlot = true;
    run.numpairs = 1;
    run.startlot = 0.01;
    run.booster = 1.7;
    run.pipstarter = 21;
    run.maxorders = maxorders;
    run.accountleverage = 100;
    return run;
}

// Reads texts that must be accepted. The refused option is streamed only when the expectation
// fails, so an empty refusal is not dereferenced. A failed reading then yields a default shape and
// the test runs on.
ladder_shape shape_of(const shape_texts& texts) {
    std::optional<path_refusal> refusal;
    const std::optional<ladder_shape> shape = read_ladder_shape(texts, refusal);
    EXPECT_FALSE(refusal) << refusal->option;
    return shape.value_or(ladder_shape{});
}

// Each step is rounded to a tenth of a pip before it is summed into the opens, but the factor
// works on the unrounded step: 26.25 × 1.25 = 32.8125 gives 32.8, where 26.3 × 1.25 would give
// 32.9 and shift each later open.
TEST(LadderShape, OpensAndLotsOfEachKindByHand) {
    using list = std::vector<std::int64_t>;
    using text = std::optional<std::string> shape_texts::*;
    // Sets one or two fields through pointers to members and leaves the rest unset, so each case
    // shows what its own option changes while the other half of the ladder stays the report's.
    const auto texts = [](text member, const char* given, text other = nullptr, const char* other_given = "") {
        shape_texts t;
        t.*member = given;
        if (other != nullptr) t.*other = other_given;
        return t;
    };
    // A steps list begins with order 2, since order 1 opens at 0, while a lots list begins with
    // order 1. Added lots are rounded on the way: 0.01 plus 0.015 gives 0.03 and then 0.05, not
    // the 0.04 of an unrounded sum. The booster every 3 orders gives 0.01, 0.017 and 0.0289, each
    // held for three orders.
    const struct {
        const char* what;
        shape_texts texts;
        list opens;  // tenths of a pip
        list lots;   // hundredths
    } cases[] = {
        // 21 × 1.25^(k-2): 21, 26.25 → 26.3, 32.8125 → 32.8, 41.0, 51.3, 64.1, 80.1, 100.1.
        {"a factor",
         texts(&shape_texts::step_multiplier, "1.25"),
         {0, 210, 473, 801, 1211, 1724, 2365, 3166, 4167},
         {1, 2, 3, 5, 8, 14, 24, 41, 70}},
        // 21 × 1.5^(k-2): 21, 31.5, 47.25 → 47.3 (a half rounds away), 70.875 → 70.9, 106.3125 → 106.3, ...
        {"a factor with halves",
         texts(&shape_texts::step_multiplier, "1.5"),
         {0, 210, 525, 998, 1707, 2770, 4365, 6757, 10345},
         {1, 2, 3, 5, 8, 14, 24, 41, 70}},
        {"pips added",
         texts(&shape_texts::step_add, "2.5"),
         {0, 210, 445, 705, 990, 1300, 1635, 1995, 2380},
         {1, 2, 3, 5, 8, 14, 24, 41, 70}},
        {"a list shorter than the ladder",
         texts(&shape_texts::steps, "10,15.25,30"),
         {0, 100, 253, 553, 853, 1153, 1453, 1753, 2053},
         {1, 2, 3, 5, 8, 14, 24, 41, 70}},
        {"the booster every 3 orders",
         texts(&shape_texts::booster_every, "3"),
         {0, 210, 420, 630, 840, 1050, 1260, 1470, 1680},
         {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"a lot added, capped",
         texts(&shape_texts::lot_add, "0.015", &shape_texts::max_lot, "0.1"),
         {0, 210, 420, 630, 840, 1050, 1260, 1470, 1680},
         {1, 3, 5, 7, 9, 10, 10, 10, 10}},
        {"the sum of the two before, capped",
         texts(&shape_texts::lot_sum, "", &shape_texts::max_lot, "0.2"),
         {0, 210, 420, 630, 840, 1050, 1260, 1470, 1680},
         {1, 1, 2, 3, 5, 8, 13, 20, 20}},
        {"lots listed, the last repeated",
         texts(&shape_texts::lots, "0.5,0.25,1"),
         {0, 210, 420, 630, 840, 1050, 1260, 1470, 1680},
         {50, 25, 100, 100, 100, 100, 100, 100, 100}},
        {"the report's lots capped",
         texts(&shape_texts::max_lot, "0.1"),
         {0, 210, 420, 630, 840, 1050, 1260, 1470, 1680},
         {1, 2, 3, 5, 8, 10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<shaped_order> orders = shaped_orders(defaults(), shape_of(c.texts));
        // Gathered into whole lists, so a failure prints the full ladder beside the expected one
        // and also catches a wrong number of orders.
        list opens;
        list lots;
        for (const shaped_order& o : orders) {
            opens.push_back(o.opens_tenths);
            lots.push_back(o.lot_hundredths);
        }
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(lots, c.lots);
    }
}

// No shape is the report's ladder, exactly.
TEST(LadderShape, NoShapeIsTheReportsLadder) {
    const std::vector<shaped_order> orders = shaped_orders(defaults(), std::nullopt);
    // Must stop the test on failure, since the lines below index the ninth order.
    ASSERT_EQ(orders.size(), 9U);
    // Eight steps of 21 pips lead to the ninth order.
    EXPECT_EQ(orders[8].opens_tenths, 1680);
    EXPECT_EQ(orders[8].lot_hundredths, 70);
}

// A factor's steps are the decimal the factor is, however many times it is
// applied: 1.1^18 of 200 pips is 1111.98...
TEST(LadderShape, AFactorIsWorkedOutExactly) {
    shape_texts texts;
    texts.step_multiplier = "1.1";
    // Twenty orders have nineteen steps, so the last one has the factor applied 18 times.
    ladder_inputs run = defaults(20);
    run.pipstarter = 200;
    const std::vector<shaped_order> orders = shaped_orders(run, shape_of(texts));
    // The steps 200, 220, 242, 266.2, 292.82 → 292.8, 322.102 → 322.1, ...
    EXPECT_EQ(orders[2].opens_tenths - orders[1].opens_tenths, 2200);
    // The difference of two neighbouring opens is the later order's rounded step: here 200 ×
    // 1.1^3.
    EXPECT_EQ(orders[4].opens_tenths - orders[3].opens_tenths, 2662);
    EXPECT_EQ(orders[5].opens_tenths - orders[4].opens_tenths, 2928);
    EXPECT_EQ(orders[19].opens_tenths - orders[18].opens_tenths, 11120);  // 200 × 1.1^18 = 1111.983...
    texts.step_multiplier = "3";
    const std::vector<shaped_order> widest = shaped_orders(run, shape_of(texts));
    // About 7.7 × 10^11 tenths, far past 32 bits, so the product is worked out in 64 bits from its
    // first factor.
    EXPECT_EQ(widest[19].opens_tenths - widest[18].opens_tenths, 200LL * 387420489 * 10);  // 3^18
}

// A step that shrinks below 1 pip is refused at the first such order.
TEST(LadderShape, AShrinkingStepIsRefusedAtItsOrder) {
    // The shape itself reads without refusal; only together with the starting step and the depth
    // can it be refused. Order k's step is 21 plus k - 2 times the added pips.
    shape_texts texts;
    texts.step_add = "-3";  // 21, 18, 15, 12, 9, 6, 3 and order 9's 0
    EXPECT_EQ(shape_refusal(defaults(), shape_of(texts)),
              "the step of order 9 would be 0 pips: a step is at least 1 pip");
    texts.step_add = "-2.6";  // 21, 18.4, 15.8, 13.2, 10.6, 8, 5.4, 2.8: all at least 1 pip
    EXPECT_FALSE(shape_refusal(defaults(), shape_of(texts)));
    texts.step_add = "-3.2";  // ..., order 8: 21 - 6 × 3.2 = 1.8, order 9: -1.4
    EXPECT_EQ(shape_refusal(defaults(), shape_of(texts)),
              "the step of order 9 would be -1.4 pips: a step is at least 1 pip");
    // Only orders the ladder has are checked: with 8 the last step is 1.8 pips, and the same shape
    // passes.
    EXPECT_FALSE(shape_refusal(defaults(8), shape_of(texts)));
}

TEST(LadderShape, TheWordsNameTheShape) {
    shape_texts texts;
    texts.step_multiplier = "1.25";
    texts.lot_sum = "";
    texts.max_lot = "1";
    EXPECT_EQ(shape_words(shape_of(texts), 21),
              "steps × 1.25 from 21 pips, lots the sum of the two before, at most 1.00");
    shape_texts listed;
    listed.steps = "20,30.5";
    listed.lots = "0.1";
    // The last argument is the decimal mark of the words, while the texts read keep the point.
    // Listed steps leave the 21 pips unmentioned, as they replace it.
    EXPECT_EQ(shape_words(shape_of(listed), 21, ","),
              "steps of 20, 30,5 pips, the last repeated, lots 0,10, in place of the starting lot and booster");
    shape_texts fewer;
    fewer.step_add = "-2.5";
    fewer.booster_every = "3";
    // A negative addition is worded as a minus sign and its size.
    EXPECT_EQ(shape_words(shape_of(fewer), 21),
              "steps − 2.5 pips from 21 pips, the report's lots, the booster every 3 orders");
}

}  // namespace
}  // namespace dz
