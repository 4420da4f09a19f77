// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/ladder.h"
#include "core/render.h"
#include "math/flmath.h"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// Checks the ladder's arithmetic from single roundings up to whole scenarios. A calc_state is
// filled by hand, then passed through the compute functions, which leave their results in it for
// the next step to use: lots and drawdown first, then margin, then the safety amount, and last the
// equity as their sum. Scenario figures are compared as rendered text, while the largest inputs
// are also compared as bare doubles. Rounding comes first because the lot of every level is
// rounded to 2 places before it is added up.
TEST(RoundPlaces, HalfUpOnTheValueTheDoubleHolds) {
    const struct {
        double x;
        double rounded;
    } cases[] = {
        {0.017, 0.02},    {0.0289, 0.03}, {0.083521, 0.08},
        {0.015, 0.01},  // the double lies just below the half
        {0.125, 0.13},  // an exact half rounds up
        {2755.2, 2755.2}, {0.0, 0.0},     {52428800.0, 52428800.0},
    };
    // Comparison is exact, so the result must be the very double that the literal names, not
    // merely one close to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(round_places(c.x, 2), c.rounded);
    }
    // Half to even would give 2 here, so this line fixes the direction of a tie.
    EXPECT_EQ(round_places(2.5, 0), 3.0);
    EXPECT_EQ(round_places(2.46, 1), 2.5);
    // Negative places act as 0: 2.4 becomes 2, not a multiple of 1000.
    EXPECT_EQ(round_places(2.4, -3), 2.0);
}

// One row of inputs with the figures expected from them. With the defaults the nine rounded lots
// run 0.01, 0.02, 0.03, 0.05 up to 0.70 and add up to 1.68, which counted twice gives 3.36.
struct scenario {
    const char* name;
    bool standardlot;
    std::int32_t numpairs;
    double startlot, booster;
    std::int32_t pipstarter, maxorders, accountleverage;
    // A percentage of margin plus drawdown: at 100 the defaults give 672.00 + 705.60 = 1377.60,
    // and at 0 nothing is added.
    double safetynet;
    // per pair
    std::int32_t negative_pips;
    const char *total_lots, *margin, *drawdown, *safety, *equity;
    // all pairs (only checked for more than one pair)
    std::int32_t all_negative_pips;
    const char *all_lots, *all_margin, *all_drawdown, *all_safety, *all_equity;
};

// The figures as the report shows them, with plain settings: no symbol, no
// grouping, '.' and 2 decimals.
// clang-format off
const scenario scenarios[] = {
    {"defaults", true, 1, 0.01, 1.7, 21, 9, 500, 100,
     378, "3.36", "672.00", "705.60", "1377.60", "2755.20", 0, "", "", "", "", ""},
    {"three pairs", true, 3, 0.01, 1.7, 21, 9, 500, 100,
     378, "3.36", "672.00", "705.60", "1377.60", "2755.20", 1134, "10.08", "2016.00", "2116.80", "4132.80", "8265.60"},
    {"10K account", false, 1, 0.01, 1.7, 21, 9, 500, 100,
     378, "3.36", "67.20", "70.56", "137.76", "275.52", 0, "", "", "", "", ""},
    {"no safety net", true, 1, 0.01, 1.7, 21, 9, 500, 0,
     378, "3.36", "672.00", "705.60", "0.00", "1377.60", 0, "", "", "", "", ""},
    {"booster 1.5", true, 1, 0.01, 1.5, 21, 9, 500, 100,
     378, "1.48", "296.00", "310.80", "606.80", "1213.60", 0, "", "", "", "", ""},
    {"start lot 0.015", true, 1, 0.015, 1.7, 21, 9, 500, 100,
     378, "5.04", "1008.00", "1058.40", "2066.40", "4132.80", 0, "", "", "", "", ""},
    {"flat ladder", true, 1, 0.01, 1, 21, 2, 500, 100,
     84, "0.04", "8.00", "8.40", "16.40", "32.80", 0, "", "", "", "", ""},
    {"largest inputs", true, 20, 100, 2, 200, 20, 1, 1000,
     8000, "209715000.00", "20971500000000.00", "419430000000.00", "213909300000000.00", "235300230000000.00",
     160000, "4194300000.00", "419430000000000.00", "8388600000000.00", "4278186000000000.00", "4706004600000000.00"},
};
// clang-format on

TEST(Ladder, Scenarios) {
    const money_settings plain{"", symbol_before, "", ".", 2};
    for (const scenario& c : scenarios) {
        SCOPED_TRACE(c.name);
        // A new state for each row, so no figure of an earlier scenario can make a later one pass.
        calc_state s;
        s.standardlot = c.standardlot;
        s.numpairs = c.numpairs;
        s.startlot = c.startlot;
        s.booster = c.booster;
        s.pipstarter = c.pipstarter;
        s.maxorders = c.maxorders;
        s.accountleverage = c.accountleverage;
        s.safetynet = c.safetynet;

        // Keep this order: the margin needs the total lots (3.36 * 100000 / 500 = 672.00), and the
        // safety amount needs both margin and drawdown.
        compute_negative_pips(s);
        ladder_totals(s);
        compute_margin_required(s);
        compute_safety_amount(s);
        EXPECT_EQ(s.negative_pips, c.negative_pips);
        EXPECT_EQ(render_fixed(s.total_lots, plain), c.total_lots);
        EXPECT_EQ(render_money(s.margin_required, plain), c.margin);
        EXPECT_EQ(render_money(s.drawdown, plain), c.drawdown);
        EXPECT_EQ(render_money(s.safety_amount, plain), c.safety);
        EXPECT_EQ(render_money(total_equity_one_pair(s), plain), c.equity);
        // Rows for one pair hold only 0 and empty strings in these columns, which would not match
        // real figures.
        if (c.numpairs > 1) {
            const all_pairs_figures all = all_pairs(s);
            EXPECT_EQ(all.negative_pips, c.all_negative_pips);
            EXPECT_EQ(render_fixed(all.total_lots, plain), c.all_lots);
            EXPECT_EQ(render_money(all.margin_required, plain), c.all_margin);
            EXPECT_EQ(render_money(all.drawdown, plain), c.all_drawdown);
            EXPECT_EQ(render_money(all.safety_amount, plain), c.all_safety);
            EXPECT_EQ(render_money(all.total_equity, plain), c.all_equity);
        }
    }
}

// Rendering to 2 decimals could hide a small error, so the doubles themselves are compared. The
// lots double from 100 over 20 levels: 100 * (2^20 - 1) = 104857500, counted twice 209715000. All
// three results are whole numbers below 2^53, which a double holds exactly.
TEST(Ladder, LargestInputsAreExact) {
    calc_state s;
    s.standardlot = true;
    s.startlot = 100;
    s.booster = 2;
    s.pipstarter = 200;
    s.maxorders = 20;
    s.accountleverage = 1;
    ladder_totals(s);
    compute_margin_required(s);
    EXPECT_EQ(s.total_lots, 209715000.0);
    EXPECT_EQ(s.drawdown, 419430000000.0);
    EXPECT_EQ(s.margin_required, 20971500000000.0);
}

TEST(Ladder, BoosterOneGivesEveryLevelTheRoundedStartLot) {
    calc_state s;
    s.standardlot = false;
    s.startlot = 0.017;  // rounds to 0.02 on every level
    s.booster = 1;
    // The drawdown is 0.80 lots * 10 pips * 1 per pip on the 10K account, thus 8.00. Rounding only
    // the sum would give 0.68 lots instead.
    s.pipstarter = 10;
    s.maxorders = 20;
    ladder_totals(s);
    const money_settings plain{"", symbol_before, "", ".", 2};
    EXPECT_EQ(render_fixed(s.total_lots, plain), "0.80");  // 20 levels, each counted twice
    EXPECT_EQ(render_money(s.drawdown, plain), "8.00");
}

}  // namespace
}  // namespace dz
