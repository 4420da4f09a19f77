// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path against figures worked out by hand: where each order opens,
// the loss and margin as it opens, the break-even and the stop-out.

#include "analysis/price_path.h"
#include "analysis/ladder_table.h"
#include "core/instrument.h"
#include "core/run.h"
#include "formats/path_text.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dz {
namespace {

using texts = test::field_texts;

using options = std::map<std::string, std::string, std::less<>>;

// The path's option texts, named as dadavuziri-cli names them.
path_texts path_texts_of(const options& given) {
    path_texts t;
    for (const auto& [name, text] : given) {
        (name == "stop-out"         ? t.stop_out
         : name == "spread"         ? t.spread
         : name == "commission"     ? t.commission
         : name == "side"           ? t.side
         : name == "level-orders"   ? t.level_orders
         : name == "commission-per" ? t.commission_per
                                    : throw std::invalid_argument(name)) = text;
    }
    return t;
}

std::optional<instrument> instrument_of(const std::string& pair, const std::string& price) {
    instrument_texts t;
    t.pair = pair;
    t.account_currency = "USD";
    t.price = price;
    std::optional<instrument_refusal> refusal;
    std::optional<instrument> i = read_instrument(t, "", refusal);
    EXPECT_FALSE(refusal) << instrument_option_words(*refusal);
    return i;
}

path_settings settings_of(const options& given, std::optional<double> balance) {
    std::optional<path_refusal> refusal;
    const std::optional<path_settings> s = read_path_settings(path_texts_of(given), balance, refusal);
    EXPECT_FALSE(refusal) << option_refusal_words(*refusal);
    return s.value_or(path_settings{});
}

// One order's shown figures, in the CSV's order, "" where there is none
// (its status apart).
using row = std::vector<std::string>;

row cells_of(const price_path& path, std::size_t order) {
    row cells;
    for (int c = 0; c < path_status; ++c)
        cells.push_back(path_plain_cell(path, path.orders.at(order - 1), static_cast<path_column>(c)));
    return cells;
}

// Read through each case's optional, which cppcheck does not follow.
struct expected_stop {
    // cppcheck-suppress unusedStructMember
    std::string pips;
    std::int32_t orders_open;
    // cppcheck-suppress unusedStructMember
    bool before_last_order;
    // cppcheck-suppress unusedStructMember
    std::string beyond;
};

TEST(PricePath, WindowDefaultsWithTheReportsEquityAsBalance) {
    const calc_state run = test::completed_run({});
    const price_path path = path_of(run, settings_of({{"stop-out", "50"}}, 2755.20), std::nullopt);
    ASSERT_EQ(path.orders.size(), 9U);
    EXPECT_EQ(cells_of(path, 1), (row{"1", "0", "", "0.02", "0.00", "4.00", "68880.00", "0.0", "0.0"}));
    EXPECT_EQ(cells_of(path, 9), (row{"9", "168", "", "3.36", "957.60", "672.00", "267.50", "139.5", "28.5"}));
    ASSERT_TRUE(path.stop_out);
    EXPECT_EQ(path_plain_pips(path.stop_out->pips), "211.5");
    EXPECT_EQ(path.stop_out->orders_open, 9);
    EXPECT_FALSE(path.stop_out->before_last_order);
    EXPECT_EQ(path_plain_pips(path.stop_out->beyond_last_order), "43.5");
}

TEST(PricePath, OpenLotsAndMarginAreTheLadderTablesForOnePair) {
    const calc_state run = test::completed_run({{"booster", "1.37"}, {"maxorders", "14"}, {"accountleverage", "333"}});
    const std::vector<ladder_row> rows = ladder_rows(run);
    const price_path path = path_of(run, path_settings{}, std::nullopt);
    ASSERT_EQ(path.orders.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(path_plain_money(path.orders[k].open_lots), path_plain_money(rows[k].lots_in_play)) << k;
        EXPECT_EQ(path_plain_money(path.orders[k].margin), path_plain_money(rows[k].margin_required)) << k;
    }
}

// startlot 0.1, booster 2 and 3 orders: lots 0.1, 0.2 and 0.4 opening at
// 0, 20 and 40 pips; 10 a pip, 1,000 of margin a lot at leverage 100.
const texts three_doubling = {
    {"startlot", "0.1"}, {"booster", "2"}, {"pipstarter", "20"}, {"maxorders", "3"}, {"accountleverage", "100"}};

TEST(PricePath, HandWorkedLadders) {
    const struct {
        const char* name;
        texts controls;
        options given;
        std::optional<double> balance;
        std::map<std::size_t, row> orders;
        std::optional<expected_stop> stop;
    } cases[] = {
        // Loss 0, 20 and 0.1 * 40 * 10 + 0.2 * 20 * 10 = 80; break-even
        // (0.2 * 20 + 0.4 * 40) / 0.7 = 28.571...; with 570 of room left as
        // order 3 opens and 7 lots at 10 a pip, 81.43 pips more.
        {"one order a level, stop-out beyond the last order",
         three_doubling,
         {{"stop-out", "50"}, {"level-orders", "1"}},
         1000,
         {{2, {"2", "20", "", "0.30", "20.00", "300.00", "326.67", "13.3", "6.7"}},
          {3, {"3", "40", "", "0.70", "80.00", "700.00", "131.43", "28.6", "11.4"}}},
         expected_stop{"121.4", 3, false, "81.4"}},
        // Room 350 - 20 - 300 = 30 as order 2 opens, at 3 a pip: 10 pips.
        {"stop-out before the last order",
         three_doubling,
         {{"stop-out", "100"}, {"level-orders", "1"}},
         350,
         {},
         expected_stop{"30.0", 2, true, "0.0"}},
        // 100 carries the first order's margin of 100 with no free margin
        // left, and at 100 % the basket is stopped out as it opens.
        {"stop-out at the first order",
         three_doubling,
         {{"stop-out", "100"}, {"level-orders", "1"}},
         100,
         {{1, {"1", "0", "", "0.10", "0.00", "100.00", "100.00", "0.0", "0.0"}}},
         expected_stop{"0.0", 1, true, "0.0"}},
        // Each order opens 2 pips worse and pays 7 a lot: order 1 loses
        // 0.2 * (2 * 10 + 7) = 5.40, and the break-even moves 2.7 pips.
        {"spread and commission",
         {{"startlot", "0.1"}, {"booster", "2"}, {"pipstarter", "20"}, {"maxorders", "2"}},
         {{"spread", "2"}, {"commission", "7"}},
         std::nullopt,
         {{1, {"1", "0", "", "0.20", "5.40", "40.00", "", "-2.7", "2.7"}},
          {2, {"2", "20", "", "0.60", "56.20", "120.00", "", "10.6", "9.4"}}},
         std::nullopt},
        // Three pairs: three times the lots, loss and margin; the same pips.
        {"three pairs",
         {{"numpairs", "3"}},
         {},
         8265.60,
         {{1, {"1", "0", "", "0.06", "0.00", "12.00", "68880.00", "0.0", "0.0"}},
          {9, {"9", "168", "", "10.08", "2872.80", "2016.00", "267.50", "139.5", "28.5"}}},
         std::nullopt},
        // A half cent, 0.005 pips times 2 * 0.05 lots at 10 a pip, rounds up.
        {"a half at the last decimal",
         {{"startlot", "0.05"}, {"booster", "1"}, {"maxorders", "2"}},
         {{"spread", "0.005"}},
         std::nullopt,
         {{1, {"1", "0", "", "0.10", "0.01", "20.00", "", "0.0", "0.0"}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const price_path path = path_of(test::completed_run(c.controls), settings_of(c.given, c.balance), std::nullopt);
        for (const auto& [order, cells] : c.orders) EXPECT_EQ(cells_of(path, order), cells) << "order " << order;
        ASSERT_EQ(path.stop_out.has_value(), c.stop.has_value());
        if (!c.stop) continue;
        EXPECT_EQ(path_plain_pips(path.stop_out->pips), c.stop->pips);
        EXPECT_EQ(path.stop_out->orders_open, c.stop->orders_open);
        EXPECT_EQ(path.stop_out->before_last_order, c.stop->before_last_order);
        EXPECT_EQ(path_plain_pips(path.stop_out->beyond_last_order), c.stop->beyond);
    }
}

// USDJPY at 150.00 in a USD account: a pip of 1.0 lot is 1,000 yen, worth
// 1,000 / price dollars as price moves; a sell ladder opens each order 0.21
// yen higher. The margin of 1.0 lot, 100,000 dollars, does not move.
TEST(PricePath, SellLadderOnAJpyQuoteHasPrices) {
    const std::optional<instrument> traded = instrument_of("USDJPY", "150.00");
    const calc_state run = test::completed_run({}, traded);
    const price_path path = path_of(run, settings_of({{"stop-out", "50"}, {"side", "sell"}}, 3000), traded);
    // 0.02 lots 21 pips behind at 150.21: 0.02 * 21 * 100,000 / 15,021 = 2.796.
    EXPECT_EQ(cells_of(path, 2), (row{"2", "21", "150.210", "0.06", "2.80", "12.00", "24976.70", "14.0", "7.0"}));
    EXPECT_EQ(cells_of(path, 9), (row{"9", "168", "151.680", "3.36", "631.33", "672.00", "352.48", "139.5", "28.5"}));
    ASSERT_TRUE(path.break_even_price);
    EXPECT_EQ(path_plain_price(path, *path.break_even_price), "151.395");
    // (3000 - 336) * (15000 + x) = 100,000 * (3.36 x - 468.72) at x = 260.46 pips.
    ASSERT_TRUE(path.stop_out && path.stop_out->price);
    EXPECT_EQ(path_plain_pips(path.stop_out->pips), "260.5");
    EXPECT_EQ(path_plain_price(path, *path.stop_out->price), "152.605");
    EXPECT_EQ(path.stop_out->orders_open, 9);
}

// Margin at the current price: EURUSD from 1.0850 in a USD account with the
// report's total equity as balance. The last order's margin is 3.36 lots
// at 1.0682 (buy) or 1.1018 (sell), and the stop-out moves with it.
TEST(PricePath, MarginAtTheCurrentPriceOnEitherSide) {
    const std::optional<instrument> traded = instrument_of("EURUSD", "1.0850");
    const calc_state run = test::completed_run({}, traded);
    const struct {
        const char* side;
        const char* margin;
        const char* stop_out;
    } cases[] = {{"buy", "717.83", "210.9"}, {"sell", "740.41", "210.4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const price_path path = path_of(run, settings_of({{"stop-out", "50"}, {"side", c.side}}, 2755.20), traded);
        EXPECT_EQ(cells_of(path, 9)[path_margin], c.margin);
        ASSERT_TRUE(path.stop_out);
        EXPECT_EQ(path_plain_pips(path.stop_out->pips), c.stop_out);
        EXPECT_EQ(path.stop_out->orders_open, 9);
    }
}

// Where a small balance refuses the later orders, the stop-out may still
// come beyond their opens: the table's rule stands after the last order
// opening at or before its pips, not after the last order open.
TEST(PricePath, TheStopOutFallsAmongTheOrdersByItsPips) {
    const std::optional<instrument> traded = instrument_of("USDJPY", "150");
    const calc_state run = test::completed_run({}, traded);
    const struct {
        const char* balance;
        std::int32_t open;
        std::size_t before;
    } cases[] = {
        {"700", 7, 9},   // 7 open, refused at 147 and 168, stopped out at 180.6
        {"3000", 9, 9},  // every order open, the stop-out beyond the last
        {"100", 4, 5},   // 4 open, refused at 84, stopped out at 103.5, before 105
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        const price_path path =
            path_of(run, settings_of({{"stop-out", "30"}, {"side", "sell"}}, std::stod(c.balance)), traded);
        ASSERT_TRUE(path.stop_out);
        EXPECT_EQ(path.stop_out->orders_open, c.open);
        EXPECT_EQ(orders_before_stop_out(path), c.before) << path_plain_pips(path.stop_out->pips);
    }
}

// A cross's conversion rate is held: EURJPY at 163.45 in USD with USDJPY at
// 151.20. A pip of 1.0 lot is 1,000 yen, 1000 / 151.2 = 6.61 dollars at any
// price; 1.0 lot ties up 100,000 euros, 16,345,000 yen at the first price,
// 108,101.85 dollars, and 16,324,000 yen (107,962.96 dollars) 21 pips lower.
TEST(PricePath, CrossHoldsItsRateAndFollowsThePrice) {
    instrument_texts t;
    t.pair = "EURJPY";
    t.account_currency = "USD";
    t.price = "163.45";
    t.rate = "USDJPY=151.20";
    std::optional<instrument_refusal> refusal;
    const std::optional<instrument> traded = read_instrument(t, "", refusal);
    ASSERT_TRUE(traded);
    const calc_state run = test::completed_run({{"startlot", "1"}, {"booster", "1"}, {"accountleverage", "1"}}, traded);
    const price_path path = path_of(run, settings_of({{"level-orders", "1"}}, std::nullopt), traded);
    EXPECT_EQ(cells_of(path, 1)[path_margin], "108101.85");
    EXPECT_EQ(cells_of(path, 2)[path_margin], "215925.93");  // 2 lots at 163.24
    // Order 1, 21 pips behind: 21 * 1000 / 151.2 = 138.89.
    EXPECT_EQ(cells_of(path, 2)[path_floating_loss], "138.89");
}

// Free margin decides whether an order opens: with the window's defaults
// and 1500, order 9 would need 280.00 more margin where the equity of 542.40
// leaves 150.40 free, so 8 orders run on to the stop-out. At exactly the
// margin an order opens (free margin 0 covers it); a cent less refuses it.
TEST(PricePath, FreeMarginRefusesAnOrderAndEveryLaterOne) {
    const calc_state run = test::completed_run({});
    const price_path path = path_of(run, settings_of({{"stop-out", "50"}}, 1500), std::nullopt);
    ASSERT_TRUE(path.refused);
    EXPECT_EQ(path.refused->order, 9);
    EXPECT_EQ(path_plain_money(path.refused->equity), "542.40");
    EXPECT_EQ(path_plain_money(path.refused->margin_in_use), "392.00");
    EXPECT_EQ(path_plain_money(path.refused->margin), "280.00");
    EXPECT_EQ(path.orders[7].status, order_status::open);
    EXPECT_EQ(path.orders[8].status, order_status::refused);
    EXPECT_EQ(path.orders[8].orders_open, 8);  // its figures are the 8 open orders'
    EXPECT_EQ(path_plain_cell(path, path.orders[8], path_margin), "392.00");
    ASSERT_TRUE(path.stop_out);
    EXPECT_EQ(path_plain_pips(path.stop_out->pips), "185.7");
    EXPECT_EQ(path.stop_out->orders_open, 8);

    // 0.1, 0.2 and 0.4 lots at leverage 100 (three_doubling): as order 2
    // opens, the equity is the balance less 0.1 * 20 * 10 = 20 and the margin
    // 0.3 * 1000 = 300, so it opens from a balance of exactly 320; order 3
    // needs 780; order 1 needs 100.
    const calc_state doubling = test::completed_run(three_doubling);
    for (const auto& [balance, refused] :
         {std::pair{320.0, std::optional<std::int32_t>(3)}, std::pair{319.99, std::optional<std::int32_t>(2)},
          std::pair{99.99, std::optional<std::int32_t>(1)}}) {
        SCOPED_TRACE(balance);
        const price_path p = path_of(doubling, settings_of({{"level-orders", "1"}}, balance), std::nullopt);
        ASSERT_TRUE(p.refused);
        EXPECT_EQ(p.refused->order, *refused);
        EXPECT_EQ(p.orders_opened, *refused - 1);
        for (const path_order& o : p.orders)
            EXPECT_EQ(o.status, o.order < *refused ? order_status::open : order_status::refused);
    }
}

// Per side, the commission is charged as an order opens and again as it
// closes: the floating loss counts the first, the break-even earns both.
TEST(PricePath, CommissionPerSideMovesTheBreakEvenTwice) {
    const texts two = {{"startlot", "0.1"}, {"booster", "2"}, {"pipstarter", "20"}, {"maxorders", "2"}};
    const price_path once =
        path_of(test::completed_run(two), settings_of({{"commission", "7"}}, std::nullopt), std::nullopt);
    const price_path twice =
        path_of(test::completed_run(two), settings_of({{"commission", "7"}, {"commission-per", "side"}}, std::nullopt),
                std::nullopt);
    // 0.6 lots pay 4.20 as they open; 7 a side is 0.7 pips of a 10-a-pip lot.
    EXPECT_EQ(cells_of(once, 2)[path_floating_loss], cells_of(twice, 2)[path_floating_loss]);
    EXPECT_EQ(cells_of(once, 2)[path_break_even], "12.6");
    EXPECT_EQ(cells_of(twice, 2)[path_break_even], "11.9");
}

// USDJPY sold in a USD account: the loss in dollars is bounded (each yen
// lost is worth less as price rises), so a balance above that bound is
// never stopped out; a buy ladder in EURUSD whose stop-out would lie below
// a price of 0 has none either.
TEST(PricePath, NoStopOutWhereTheLossIsBoundedOrThePriceReachesZero) {
    const std::optional<instrument> yen = instrument_of("USDJPY", "150.00");
    // 3.36 lots lose at most 336,000 dollars; with 400,000 the equity stays
    // above 50% of the margin of 672.00.
    const price_path sell =
        path_of(test::completed_run({}, yen), settings_of({{"stop-out", "50"}, {"side", "sell"}}, 400000), yen);
    EXPECT_FALSE(sell.stop_out);
    EXPECT_EQ(sell.without_stop_out, no_stop_out::equity_stays);
    const std::optional<instrument> low = instrument_of("EURUSD", "0.0169");
    const price_path buy = path_of(test::completed_run({}, low), settings_of({{"stop-out", "50"}}, 100000), low);
    EXPECT_FALSE(buy.stop_out);
    EXPECT_EQ(buy.without_stop_out, no_stop_out::price_zero);
}

// USDJPY in a USD account: the loss grows as 1/price, so a large balance
// is stopped out near a price of 0. There the equity is the level times the
// margin (672.00, or 6,719,312.00 from a lot of 100) to the cent, however
// large the balance; below the pair's smallest price, 0.001, the stop-out
// is out of reach.
TEST(PricePath, AStopOutNearAPriceOfZeroKeepsTheLevelsEquityToTheCent) {
    const std::optional<instrument> yen = instrument_of("USDJPY", "150.00");
    const struct {
        const char* startlot;
        double balance;
        const char* level;
        const char* loss;   // the balance less level x the margin
        const char* price;  // of the stop-out; empty where it is out of reach
    } cases[] = {
        {"0.01", 2755.20, "50", "2419.20", "147.543"},
        {"0.01", 5e9, "50", "4999999664.00", "0.010"},
        {"0.01", 1e10, "1000", "9999993280.00", "0.005"},
        {"0.01", 2e10, "1", "19999999993.28", "0.002"},
        {"100", 3e14, "50", "299999996640344.00", "0.002"},
        {"0.01", 1e11, "50", "", ""},
        {"0.01", 1e15, "1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        const price_path path = path_of(test::completed_run({{"startlot", c.startlot}}, yen),
                                        settings_of({{"stop-out", c.level}}, c.balance), yen);
        if (*c.price == '\0') {
            EXPECT_FALSE(path.stop_out);
            EXPECT_EQ(path.without_stop_out, no_stop_out::price_least);
            continue;
        }
        ASSERT_TRUE(path.stop_out);
        EXPECT_EQ(path_plain_money(path.stop_out->loss), c.loss);
        EXPECT_EQ(path_plain_price(path, *path.stop_out->price), c.price);
        // The pips and the price name the same place.
        EXPECT_NEAR(static_cast<double>(path.stop_out->pips), (150 - static_cast<double>(*path.stop_out->price)) * 100,
                    1e-6);
    }
}

TEST(PricePath, BuyLadderThatWouldOpenAtOrBelowZeroIsNamed) {
    const struct {
        const char* price;
        std::optional<std::int32_t> order;
    } cases[] = {{"0.0020", 2}, {"0.0021", 2}, {"0.00211", 3}, {"0.0168", 9}, {"0.0169", std::nullopt}};
    const calc_state run = test::completed_run({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const std::optional<instrument> traded = instrument_of("EURUSD", c.price);
        const std::optional<path_quote> quote = quote_of(traded);
        ASSERT_TRUE(quote);
        EXPECT_EQ(order_below_zero(run, *quote, ladder_side::buy), c.order);
        EXPECT_EQ(order_below_zero(run, *quote, ladder_side::sell), std::nullopt);
    }
}

TEST(PricePath, RefusedSettingsNameTheirOption) {
    const struct {
        options texts;
        std::optional<double> balance;
        const char* option;
    } cases[] = {
        {{{"level-orders", "3"}}, {}, "level-orders"},
        {{{"level-orders", "x"}}, {}, "level-orders"},
        {{{"side", "long"}}, {}, "side"},
        {{{"spread", "-1"}}, {}, "spread"},
        {{{"spread", "100.01"}}, {}, "spread"},
        {{{"spread", "1,5"}}, {}, "spread"},
        {{{"commission", "1001"}}, {}, "commission"},
        {{{"stop-out", "0"}}, 1000, "stop-out"},
        {{{"stop-out", "1000.5"}}, 1000, "stop-out"},
        {{{"stop-out", "50"}}, {}, "stop-out"},
    };
    for (const auto& c : cases) {
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_path_settings(path_texts_of(c.texts), c.balance, refusal));
        ASSERT_TRUE(refusal) << c.option;
        EXPECT_EQ(refusal->option, c.option);
        EXPECT_TRUE(option_refusal_words(*refusal).starts_with("--" + std::string(c.option)))
            << option_refusal_words(*refusal);
    }
    std::optional<path_refusal> refusal;
    const std::optional<path_settings> edges = read_path_settings(
        path_texts_of(
            {{"stop-out", "1000"}, {"spread", "100"}, {"commission", "0"}, {"side", "sell"}, {"level-orders", "1"}}),
        1, refusal);
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->stop_out_level, 1000);
    EXPECT_EQ(edges->level_orders, 1);
    EXPECT_EQ(edges->side, ladder_side::sell);
}

}  // namespace
}  // namespace dz
