// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map against the price path and the balance answers, cell by
// cell, and its best cell, words, table and CSV.

#include "analysis/survival_map.h"
#include "core/memory_report_file.h"

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "analysis/price_path.h"
#include "core/instrument.h"
#include "core/ladder.h"
#include "formats/survival_text.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// The map's path settings: a 50% stop-out where no level is given.
path_settings at_level(std::optional<double> level = std::nullopt) {
    path_settings settings;
    settings.stop_out_level = level;
    return settings;
}

// Every cell is the price path's stop-out for its booster and pipstarter
// with the run's max orders, and the balance answer for them by the
// report's measure.
TEST(SurvivalMap, EveryCellIsThePathAndTheBalanceAnswerForItsSettings) {
    for (const map_case& c : map_cases) {
        calc_state in;
        accept(c.inputs, in);
        SCOPED_TRACE(c.balance);
        const survival_map map = survival(in, c.balance, at_level(), std::nullopt);
        EXPECT_EQ(map.stop_out_level, 50);
        EXPECT_EQ(map.orders, in.maxorders);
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
                path_settings settings;
                settings.balance = c.balance;
                settings.stop_out_level = 50;
                const price_path path = path_of(s, settings, std::nullopt);
                ASSERT_EQ(cell.stop_out_pips.has_value(), path.stop_out.has_value());
                if (path.stop_out) {
                    EXPECT_EQ(*cell.stop_out_pips, path.stop_out->pips);
                    EXPECT_EQ(cell.orders_open_at_stop_out, path.stop_out->orders_open);
                }
                EXPECT_EQ(cell.without_stop_out, path.without_stop_out);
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

// The map walks each cell's ladder once where the balance answer bisects
// afresh: over many inputs and balances, near the edges of a fit too, both
// find the same depth and figure.
TEST(SurvivalMap, ItsDepthsAreTheBalanceAnswersForManyInputs) {
    std::mt19937 random(20270103);
    const auto pick = [&](std::initializer_list<const char*> choices) {
        std::uniform_int_distribution<std::size_t> at(0, choices.size() - 1);
        return std::string(*(choices.begin() + at(random)));
    };
    for (int n = 0; n < 24; ++n) {
        const texts inputs{{"numpairs", pick({"1", "2", "7", "20"})},
                           {"startlot", pick({"0.01", "0.07", "0.37", "1", "12.5", "100"})},
                           {"booster", pick({"1.05", "1.1", "1.5", "1.95", "2"})},
                           {"maxorders", pick({"2", "9", "14", "20"})},
                           {"accountleverage", pick({"1", "33", "500"})},
                           {"safetynet", pick({"0", "12.5", "100", "1000"})},
                           {"standardlot", pick({"Yes", "No"})}};
        calc_state in;
        accept(inputs, in);
        // A balance that one cell of the map needs to the cent, or a round one.
        calc_state edge = in;
        edge.booster = survival_booster(std::uniform_int_distribution<int>(0, survival_boosters - 1)(random));
        edge.pipstarter = survival_pipstarter(std::uniform_int_distribution<int>(0, survival_pipstarters - 1)(random));
        edge.maxorders = std::uniform_int_distribution<std::int32_t>(1, deepest_ladder_searched)(random);
        compute_per_pair(edge);
        const double needs = static_cast<double>(hundredths(equity_to_cover(edge))) / 100;
        const double balance =
            n % 2 ? std::clamp(needs, 0.01, largest_balance) : std::stod(pick({"50", "3000", "1e6", "1e15"}));
        SCOPED_TRACE(std::to_string(n) + ": balance " + std::to_string(balance));
        const survival_map map = survival_depths(in, balance);
        for (const survival_cell& cell : map.cells) {
            calc_state s = in;
            s.booster = survival_booster(cell.column);
            s.pipstarter = survival_pipstarter(cell.row);
            ASSERT_EQ(cell.deepest_ladder, deepest_ladder(s, balance)) << cell.column << "," << cell.row;
            if (cell.deepest_ladder > 0) {
                s.maxorders = cell.deepest_ladder;
                compute_per_pair(s);
                ASSERT_EQ(*cell.total_equity_required, equity_to_cover(s)) << cell.column << "," << cell.row;
            }
        }
    }
}

// The map reads each cell's stop-out from what its paths share, one path
// after another: over instruments of every kind of money, both sides, costs
// and prices that put a buy ladder below 0, each cell is its own path.
TEST(SurvivalMap, ItsStopOutsAreEachCellsOwnPathForEveryKindOfMoney) {
    struct traded_case {
        const char *pair, *account, *price, *rate;
    };
    const traded_case instruments[] = {
        {"EURJPY", "USD", "163.45", "USDJPY=151.20"},  // a cross
        {"USDJPY", "USD", "2.00", nullptr},            // a pip converted at the price, low enough to reach 0
        {"EURUSD", "USD", "0.0150", nullptr},          // the quote's own money, near 0 too
        {"GBPUSD", "EUR", "1.27", "EURUSD=1.08"},
    };
    std::mt19937 random(20270104);
    int below_zero = 0;
    int stopped_out = 0;
    int not_stopped_out = 0;
    for (int n = 0; n < 16; ++n) {
        const traded_case& t = instruments[static_cast<std::size_t>(n) % std::size(instruments)];
        instrument_texts pair_texts;
        pair_texts.pair = t.pair;
        pair_texts.account_currency = t.account;
        pair_texts.price = t.price;
        if (t.rate != nullptr) pair_texts.rate = t.rate;
        std::optional<instrument_refusal> refused;
        const std::optional<instrument> traded = read_instrument(pair_texts, "", refused);
        ASSERT_TRUE(traded) << t.pair;
        calc_state in;
        accept({{"numpairs", n % 3 == 0 ? "20" : "2"}, {"startlot", n % 2 ? "0.1" : "3"}, {"maxorders", "14"}}, in);
        in.pip_value = 0;  // the path takes its money from the instrument
        path_settings settings;
        settings.side = n % 2 ? ladder_side::sell : ladder_side::buy;
        settings.stop_out_level = std::uniform_int_distribution<int>(0, 1)(random) ? 50.0 : 20.0;
        settings.spread = n % 4 == 1 ? 1.5 : 0;
        settings.commission = n % 4 == 2 ? 7 : 0;
        const double balance = std::array{2000.0, 50000.0, 1e7, 1e15}[static_cast<std::size_t>(n) % 4];
        SCOPED_TRACE(std::string(t.pair) + " case " + std::to_string(n));
        const survival_map map = survival(in, balance, settings, traded);
        for (const survival_cell& cell : map.cells) {
            calc_state s = in;
            s.booster = survival_booster(cell.column);
            s.pipstarter = survival_pipstarter(cell.row);
            ASSERT_EQ(cell.below_zero, price_refusal(s, traded, settings.side).has_value());
            below_zero += cell.below_zero ? 1 : 0;
            if (cell.below_zero) continue;
            path_settings own = settings;
            own.balance = balance;
            const price_path path = path_of(s, own, traded);
            ASSERT_EQ(cell.stop_out_pips.has_value(), path.stop_out.has_value()) << cell.column << "," << cell.row;
            if (!path.stop_out && path.orders_opened > 0) ++not_stopped_out;
            if (path.stop_out) {
                ++stopped_out;
                ASSERT_EQ(*cell.stop_out_pips, path.stop_out->pips) << cell.column << "," << cell.row;
                ASSERT_EQ(cell.orders_open_at_stop_out, path.stop_out->orders_open);
            }
            ASSERT_EQ(cell.without_stop_out, path.without_stop_out) << cell.column << "," << cell.row;
        }
    }
    // The cases reach each: cells below 0, cells that a stop-out closes, and
    // cells that open orders and that none closes.
    EXPECT_GT(below_zero, 0);
    EXPECT_GT(stopped_out, 0);
    EXPECT_GT(not_stopped_out, 0);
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

// The best: a cell that holds the run's lots, then one never stopped out,
// then the furthest stop-out, then fewer lots, then booster, pipstarter.
TEST(SurvivalMap, TheBestHoldsTheRunsLotsAndIsStoppedOutFurthest) {
    const auto cell = [](int column, int row, bool holds, std::optional<double> pips, double lots,
                         no_stop_out without = no_stop_out::none) {
        survival_cell c;
        c.column = column;
        c.row = row;
        c.holds_run_lots = holds;
        if (pips) c.stop_out_pips = ext(*pips);
        c.without_stop_out = without;
        c.total_lots = ext(lots);
        return c;
    };
    const struct {
        survival_cell a, b;
        bool a_better;
    } cases[] = {
        {cell(0, 19, false, 9000, 1), cell(14, 0, true, 100, 4), false},  // the run's lots first
        {cell(14, 3, true, {}, 4, no_stop_out::equity_stays), cell(14, 19, true, 9000, 4), true},  // never stopped out
        {cell(14, 3, true, {}, 4, no_stop_out::no_order), cell(14, 19, true, 9000, 4), false},     // opens no order
        {cell(15, 5, true, 800.5, 5), cell(14, 5, true, 800.4, 4), true},                          // then further
        {cell(15, 5, true, 800, 5), cell(16, 5, true, 800, 6), true},                              // then fewer lots
        {cell(2, 9, true, 800, 5), cell(3, 1, true, 800, 5), true},   // then the smaller booster
        {cell(2, 9, true, 800, 5), cell(2, 1, true, 800, 5), false},  // then the pipstarter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(better_cell(c.a, c.b), c.a_better);
        EXPECT_EQ(better_cell(c.b, c.a), !c.a_better);
    }
}

TEST(SurvivalMap, ABalanceThatOpensNothingHasNoBest) {
    calc_state in;
    accept({}, in);
    const survival_map map = survival(in, 1, at_level(), std::nullopt);
    EXPECT_FALSE(map.best.has_value());
    for (const survival_cell& cell : map.cells) {
        EXPECT_EQ(cell.deepest_ladder, 0);
        EXPECT_FALSE(cell.total_equity_required.has_value());
        EXPECT_FALSE(cell.opens_an_order());
    }
    EXPECT_EQ(survival_best_line(map, test::us_money()),
              "no booster and pipstarter on the map hold this run's 3.36 lots in play and open an order");
    EXPECT_TRUE(survival_csv(map).ends_with("\n2.00,200,0,0,,false,,\n"));
    EXPECT_EQ(survival_text_table(map)[1].substr(0, 17), "        10     - ");
}

// With a balance that holds out far, the same exposure held furthest is the
// run's own booster at the widest pipstarter: booster 1.70, pipstarter 200.
TEST(SurvivalMap, TheBestOfTheSameExposureIsTheWidestStep) {
    calc_state in;
    accept({}, in);
    const survival_map map = survival(in, 1e6, at_level(20), std::nullopt);
    EXPECT_EQ(map.stop_out_level, 20);
    ASSERT_TRUE(map.best.has_value());
    const survival_cell& best = map.cells[*map.best];
    EXPECT_EQ(survival_booster_text(best.column), "1.70");
    EXPECT_EQ(survival_pipstarter(best.row), 200);
    // 3.36 lots from 0 to 1600 pips hold 2 x (0.02 x 200 + 0.03 x 400 + ...) = 4,464 lot-pips; the
    // margin is $672, of which 20% is left at 10 (3.36 x - 4464) = 1,000,000 - 134.40: x = 31,086.5.
    const std::string line = survival_best_line(map, test::us_money());
    EXPECT_TRUE(
        line.starts_with("booster 1.70 and pipstarter 200: the broker's 20% stop-out comes at 31086.5 pips, "
                         "with 9 orders open; by the report's measure it covers "))
        << line;
    EXPECT_TRUE(line.ends_with("; the furthest stop-out of those that hold this run's 3.36 lots in play or more"));
    for (const survival_cell& cell : map.cells) EXPECT_EQ(cell.holds_run_lots, cell.column >= 14);
    const std::vector<std::string> table = survival_text_table(map);
    ASSERT_EQ(table.size(), 22U);  // header, 20 pipstarters, the line on the marks
    EXPECT_TRUE(table[0].starts_with("pipstarter    1.00    1.05")) << table[0];
    EXPECT_EQ(table.back(),
              "pips to the broker's 20% stop-out with 9 orders, by booster (across) and pipstarter (down); + never "
              "stopped out; - not even 1 order opens");
}

}  // namespace
}  // namespace dz
