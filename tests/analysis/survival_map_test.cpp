// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map against the balance answers, cell by cell, and its best
// cell, words, table and CSV.

#include "analysis/survival_map.h"
#include "core/memory_report_file.h"

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "core/ladder.h"
#include "formats/survival_text.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dz {
namespace {

using texts = std::map<std::string, std::string, std::less<>>;

// The inputs a completed run of those texts has accepted.
void accept(const texts& changes, calc_state& out) {
    test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    memory_report_file report_file;
    calc_run run(view, test::us_money(), report_file);
    ASSERT_EQ(run.calculateClick(), run_outcome::completed);
    out = state_of(run.state());
}

// The deepest ladder by a plain scan from one order up to the first that does
// not fit, with the report's own figures.
std::int32_t deepest_by_scan(const calc_state& inputs, double balance) {
    calc_state s;
    s = state_of(inputs);
    std::int32_t deepest = 0;
    for (std::int32_t k = 1; k <= deepest_ladder_searched; ++k) {
        s.maxorders = k;
        compute_per_pair(s);
        if (!fits(s, balance)) break;
        deepest = k;
    }
    return deepest;
}

struct map_case {
    texts inputs;
    double balance;
};

const map_case map_cases[] = {
    {{}, 10000},
    {{}, 2755.2},  // exactly what the default run needs
    {{{"numpairs", "3"}}, 5000},
    {{{"standardlot", "No"}, {"accountleverage", "30"}, {"safetynet", "0"}}, 123.45},
    {{{"numpairs", "20"}, {"startlot", "100"}, {"maxorders", "20"}, {"accountleverage", "1"}, {"safetynet", "1000"}},
     1e15},  // the largest inputs and balance
    {{{"startlot", "0.37"}, {"accountleverage", "1000"}}, 777.77},
};

TEST(SurvivalMap, EveryCellIsTheBalanceAnswerForItsSettings) {
    for (const map_case& c : map_cases) {
        calc_state in;
        accept(c.inputs, in);
        SCOPED_TRACE(c.balance);
        const survival_map map = survival(in, c.balance);
        ASSERT_EQ(map.cells.size(), static_cast<std::size_t>(survival_boosters * survival_pipstarters));
        for (int column = 0; column < survival_boosters; ++column) {
            for (int row = 0; row < survival_pipstarters; ++row) {
                SCOPED_TRACE(survival_booster_text(column) + " " + std::to_string(survival_pipstarter(row)));
                const survival_cell& cell = map.at(column, row);
                ASSERT_EQ(cell.column, column);
                ASSERT_EQ(cell.row, row);
                calc_state s;
                s = state_of(in);
                s.booster = survival_booster(column);
                s.pipstarter = survival_pipstarter(row);
                EXPECT_EQ(cell.deepest_ladder, afford(s, c.balance).deepest_ladder);
                EXPECT_EQ(cell.deepest_ladder, deepest_by_scan(s, c.balance));
                EXPECT_EQ(cell.pips_survived, s.pipstarter * cell.deepest_ladder * 2);
                EXPECT_EQ(cell.at_limit, cell.deepest_ladder == 20);
                ASSERT_EQ(cell.total_equity_required.has_value(), cell.deepest_ladder > 0);
                if (cell.deepest_ladder > 0) {
                    s.maxorders = cell.deepest_ladder;
                    compute_per_pair(s);
                    EXPECT_EQ(*cell.total_equity_required, equity_to_cover(s));
                }
            }
        }
        if (map.best) {
            for (const survival_cell& other : map.cells)
                EXPECT_FALSE(better_cell(other, map.cells[*map.best])) << other.column << "," << other.row;
        }
    }
}

// The front ends ask for cells by column and row, wherever a pointer or a
// key put them: one step off any edge is no cell.
TEST(SurvivalMap, OnlyCellsOnTheMapHaveAnIndex) {
    const struct {
        int column, row;
        std::optional<std::size_t> index;
    } cases[] = {
        {0, 0, 0},   {0, 19, 19}, {1, 0, 20},  {20, 19, 419}, {-1, 0, {}},
        {0, -1, {}}, {21, 0, {}}, {0, 20, {}}, {21, 19, {}},  {-1, -1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(survival_index(c.column, c.row), c.index) << c.column << "," << c.row;
}

TEST(SurvivalMap, BoostersAreWhatTheFieldReadsFromTheirText) {
    EXPECT_EQ(survival_booster_text(0), "1.00");
    EXPECT_EQ(survival_booster_text(3), "1.15");
    EXPECT_EQ(survival_booster_text(20), "2.00");
    EXPECT_EQ(survival_booster(3), 1.15);
    EXPECT_EQ(survival_pipstarter(0), 10);
    EXPECT_EQ(survival_pipstarter(19), 200);
}

TEST(SurvivalMap, BestCellTiesGoToTheSmallerFigureThenBoosterThenPipstarter) {
    const auto cell = [](int column, int row, std::int32_t pips, std::optional<ext> figure) {
        survival_cell c;
        c.column = column;
        c.row = row;
        c.pips_survived = pips;
        c.total_equity_required = figure;
        return c;
    };
    const struct {
        survival_cell a, b;
        bool a_better;
    } cases[] = {
        {cell(5, 5, 2400, ext(900.0)), cell(0, 0, 2000, ext(10.0)), true},   // more pips first
        {cell(5, 5, 2400, ext(900.0)), cell(0, 0, 2400, ext(901.0)), true},  // then the smaller figure
        {cell(5, 5, 2400, ext(900004) / 1000), cell(0, 0, 2400, ext(899996) / 1000),
         false},                                                              // equal at 2 decimals: booster
        {cell(2, 9, 2400, ext(900.0)), cell(3, 1, 2400, ext(900.0)), true},   // then the smaller booster
        {cell(2, 9, 2400, ext(900.0)), cell(2, 1, 2400, ext(900.0)), false},  // then the smaller pipstarter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(better_cell(c.a, c.b), c.a_better);
        EXPECT_EQ(better_cell(c.b, c.a), !c.a_better);
    }
}

TEST(SurvivalMap, ABalanceThatCarriesNothingHasNoBest) {
    calc_state in;
    accept({}, in);
    const survival_map map = survival(in, 1);
    EXPECT_FALSE(map.best.has_value());
    for (const survival_cell& cell : map.cells) {
        EXPECT_EQ(cell.deepest_ladder, 0);
        EXPECT_FALSE(cell.total_equity_required.has_value());
    }
    EXPECT_EQ(survival_best_line(map, test::us_money()),
              "no booster and pipstarter on the map carry even 1 order with this balance");
    EXPECT_TRUE(survival_csv(map).ends_with("\n2.00,200,0,0,,false\n"));
    EXPECT_EQ(survival_text_table(map)[1].substr(0, 17), "        10     - ");
}

// Every cell at 20 orders: the widest pipstarter survives furthest, and of
// its cells the one with the smallest figure, booster 1.00, is the best.
TEST(SurvivalMap, ABalanceThatCarriesEveryCellToTheLimit) {
    calc_state in;
    accept({}, in);
    const survival_map map = survival(in, 1e15);
    for (const survival_cell& cell : map.cells) EXPECT_TRUE(cell.at_limit);
    ASSERT_TRUE(map.best.has_value());
    const survival_cell& best = map.cells[*map.best];
    EXPECT_EQ(survival_booster_text(best.column), "1.00");
    EXPECT_EQ(survival_pipstarter(best.row), 200);
    EXPECT_EQ(survival_best_line(map, test::us_money()),
              "booster 1.00 and pipstarter 200 carry 20 orders: 8,000 pips against");
    const std::vector<std::string> table = survival_text_table(map);
    ASSERT_EQ(table.size(), 22U);  // header, 20 pipstarters, the line on the marks
    EXPECT_TRUE(table[0].starts_with("pipstarter   1.00   1.05")) << table[0];
    EXPECT_TRUE(table[20].starts_with("       200  8000+  8000+")) << table[20];
}

}  // namespace
}  // namespace dz
