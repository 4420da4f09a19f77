// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The odds of a ladder: the window's defaults worked out by hand, the
// identity a walk without drift must keep (it pays a ladder nothing, so the
// expected result is minus the costs), a simulated walk against the exact
// odds, the limits of a drifting step, and the refused texts.

#include "analysis/odds.h"
#include "analysis/ladder_table.h"
#include "core/instrument.h"
#include "core/run.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace dz {
namespace {

price_path path_for(const calc_state& run, double balance, double stop_out, double spread = 0, double commission = 0,
                    commission_charge per = commission_charge::round_turn) {
    path_settings s;
    s.balance = balance;
    s.stop_out_level = stop_out;
    s.spread = spread;
    s.commission = commission;
    s.commission_per = per;
    return path_of(run, s, std::nullopt);
}

odds_settings take_profit(take_profit_kind kind, double amount, std::optional<double> volatility = {},
                          std::optional<double> drift = {}) {
    odds_settings s;
    s.kind = kind;
    s.take_profit = amount;
    s.volatility = volatility;
    s.drift = drift;
    return s;
}

TEST(Odds, WindowDefaultsWorkedByHand) {
    const price_path path = path_for(test::completed_run({}), 2755.20, 50);
    const odds_answer answer = odds_of(path, take_profit(take_profit_kind::pips, 10, 60));
    ASSERT_TRUE(answer.odds);
    const ladder_odds& odds = *answer.odds;
    ASSERT_EQ(odds.orders.size(), 9U);
    // Order 1: take-profit 10 pips with the walk, order 2 opens 21 against it.
    EXPECT_EQ(odds_plain_chance(odds.orders[0].closes_here), "0.677419355");  // 21 / 31
    EXPECT_EQ(path_plain_pips(odds.orders[8].take_profit_at), "129.5");
    EXPECT_EQ(path_plain_money(odds.orders[8].profit), "336.00");  // 10 pips of 3.36 lots at 10
    EXPECT_EQ(odds_plain_chance(odds.stop_out.probability), "0.003309686");
    EXPECT_EQ(odds_plain_count(*odds.stop_out.one_in), "302.1");
    EXPECT_EQ(path_plain_money(odds.stop_out.loss), "2419.20");
    EXPECT_EQ(path_plain_money(odds.expected_result), "0.00");
    EXPECT_EQ(odds_plain_count(*odds.baskets_before_stop_out), "301.1");
    EXPECT_EQ(path_plain_money(*odds.earned_before_stop_out), "2419.20");
    EXPECT_EQ(odds_plain_days(*odds.expected_days), "0.15");
    // 1 - (1 - P)^n reaches 1/2 at n = 209.1, and 1/10 at n = 31.8.
    EXPECT_EQ(odds_plain_baskets(*odds.baskets_half_stopped_out), "210");
    EXPECT_EQ(odds_plain_baskets(*odds.baskets_tenth_stopped_out), "32");

    // A money target: the walk's fair game gives P * loss = (1 - P) * 5.
    const odds_answer money = odds_of(path, take_profit(take_profit_kind::money, 5));
    ASSERT_TRUE(money.odds);
    EXPECT_EQ(odds_plain_chance(money.odds->stop_out.probability), "0.002062536");
    EXPECT_FALSE(money.odds->expected_days);
}

// Without drift or swap a basket's expected result is minus its expected
// costs whatever the ladder, the take-profit and the costs.
TEST(Odds, AWalkWithoutDriftLeavesOnlyTheCosts) {
    std::mt19937 random(29);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int checked = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const calc_state run = test::completed_run({{"startlot", "0." + std::to_string(pick(10, 50))},
                                                    {"booster", "1." + std::to_string(pick(10, 99))},
                                                    {"pipstarter", std::to_string(pick(10, 200))},
                                                    {"maxorders", std::to_string(pick(2, 15))},
                                                    {"accountleverage", std::to_string(pick(1, 1000))}});
        const double balance = std::pow(10.0, pick(20, 60) / 10.0);
        const auto per = pick(0, 1) == 0 ? commission_charge::round_turn : commission_charge::per_side;
        const price_path path = path_for(run, balance, pick(1, 150), pick(0, 30) / 10.0, pick(0, 100) / 10.0, per);
        const auto kind = pick(0, 1) == 0 ? take_profit_kind::pips : take_profit_kind::money;
        const std::optional<double> volatility = pick(0, 1) != 0 ? std::optional<double>(50.0) : std::nullopt;
        const odds_answer answer = odds_of(path, take_profit(kind, pick(1, 5000) / 10.0, volatility));
        if (!answer.odds) continue;
        const ladder_odds& odds = *answer.odds;
        const ext scale = odds.earned_at_take_profit + odds.stop_out.probability * odds.stop_out.loss + 1;
        EXPECT_LE(std::fabs(static_cast<double>((odds.expected_result + odds.expected_costs) / scale)), 1e-15)
            << trial << ": " << static_cast<double>(odds.expected_result) << " "
            << static_cast<double>(odds.expected_costs);
        const ext closes = std::accumulate(odds.orders.begin(), odds.orders.end(), odds.stop_out.probability,
                                           [](const ext& sum, const odds_order& o) { return sum + o.closes_here; });
        EXPECT_NEAR(static_cast<double>(closes), 1.0, 1e-15) << trial;
        // n baskets stop out a share 1 - (1 - P)^n of runs: the counts are
        // the first n to reach a half and a tenth.
        const double p = static_cast<double>(odds.stop_out.probability);
        for (const auto& [count, share] :
             {std::pair{odds.baskets_half_stopped_out, 0.5}, std::pair{odds.baskets_tenth_stopped_out, 0.1}}) {
            if (!count) continue;
            const double n = static_cast<double>(*count);
            const auto stopped = [p](double baskets) { return -std::expm1(baskets * std::log1p(-p)); };
            EXPECT_GE(stopped(n), share * (1 - 1e-12)) << trial;
            if (n > 1) {
                EXPECT_LT(stopped(n - 1), share * (1 + 1e-12)) << trial;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// A walk in steps of a few pips, each checked for a crossing in between by
// the chance a Brownian bridge crosses a bound it ends short of: the bounds
// are then met as the continuous walk meets them. The days come from where
// the baskets close, by Wald's identities (E[X] = drift E[days], and
// without drift E[X^2] = sigma^2 E[days]), which the stepping cannot blur.
struct simulated {
    double stopped = 0;
    double first_take_profit = 0;
    double days = 0;
    double days_error = 0;
};

simulated simulate(const price_path& path, const ladder_odds& odds, double sigma, double drift, int baskets) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform;
    const double step = 3;  // pips: a step's standard deviation
    const double dt = step * step / (sigma * sigma);
    const auto j = odds.orders.size();
    int stopped = 0;
    int first = 0;
    double sum = 0;
    double sum_squared = 0;
    const auto crossed = [&](double from, double to, double bound) {
        const double gap = (from - bound) * (to - bound);
        return gap <= 0 || uniform(random) < std::exp(-2 * gap / (step * step));
    };
    for (int b = 0; b < baskets; ++b) {
        double x = 0;
        std::size_t k = 1;
        for (;;) {
            const double lower = static_cast<double>(odds.orders[k - 1].take_profit_at);
            const double upper = static_cast<double>(k < j ? path.orders[k].opens_at : odds.stop_out.pips);
            const double next = x + drift * dt + step * normal(random);
            if (crossed(x, next, lower)) {
                first += k == 1 ? 1 : 0;
                x = lower;
                break;
            }
            if (crossed(x, next, upper)) {
                x = upper;
                if (k == j) {
                    ++stopped;
                    break;
                }
                ++k;
                continue;
            }
            x = next;
        }
        const double days = drift != 0 ? x / drift : x * x / (sigma * sigma);
        sum += days;
        sum_squared += days * days;
    }
    simulated s;
    s.stopped = static_cast<double>(stopped) / baskets;
    s.first_take_profit = static_cast<double>(first) / baskets;
    s.days = sum / baskets;
    s.days_error = std::sqrt((sum_squared / baskets - s.days * s.days) / baskets);
    return s;
}

TEST(Odds, AgreeWithASimulatedWalk) {
    // Four orders of a fast-growing ladder, a balance that stops them out
    // soon after the last opens: the stop-out is common enough to count.
    const calc_state run = test::completed_run({{"booster", "2"}, {"pipstarter", "15"}, {"maxorders", "4"}});
    const price_path path = path_for(run, 250, 50);
    const struct {
        double drift;
        take_profit_kind kind;
        double take_profit;
    } cases[] = {{0, take_profit_kind::pips, 8}, {400, take_profit_kind::pips, 8}, {-40, take_profit_kind::money, 3}};
    for (const auto& c : cases) {
        const double sigma = 60;
        odds_settings settings = take_profit(c.kind, c.take_profit, sigma);
        if (c.drift != 0) settings.drift = c.drift;
        const odds_answer answer = odds_of(path, settings);
        ASSERT_TRUE(answer.odds);
        const ladder_odds& odds = *answer.odds;
        constexpr int baskets = 100000;
        const simulated s = simulate(path, odds, sigma, c.drift, baskets);
        const auto within = [](double seen, double exact, double error) {
            return std::fabs(seen - exact) <= 4 * error;
        };
        const double p = static_cast<double>(odds.stop_out.probability);
        const double first = static_cast<double>(odds.orders[0].closes_here);
        EXPECT_GT(p * baskets, 300) << c.drift;  // stop-outs enough to count
        EXPECT_TRUE(within(s.stopped, p, std::sqrt(p * (1 - p) / baskets))) << c.drift << ": " << s.stopped << " " << p;
        EXPECT_TRUE(within(s.first_take_profit, first, std::sqrt(first * (1 - first) / baskets)))
            << c.drift << ": " << s.first_take_profit << " " << first;
        const double days = static_cast<double>(*odds.expected_days);
        EXPECT_TRUE(within(s.days, days, s.days_error)) << c.drift << ": " << s.days << " " << days;
    }
}

// A step's limits: a drift too small to tell is the walk without one, and a
// strong drift against the ladder reaches the far bound in b / drift days.
TEST(Odds, ADriftingStepMeetsItsLimits) {
    const ext a = 10;
    const ext b = 21;
    const walk_step still = step_of(a, b, 60.0, std::nullopt);
    const struct {
        double sigma;
        double drift;
        double against;
        double days;
    } cases[] = {
        {60, 1e-9, static_cast<double>(still.against), static_cast<double>(*still.days)},
        {60, -1e-9, static_cast<double>(still.against), static_cast<double>(*still.days)},
        {5, 1000, 1, 21.0 / 1000},
        {5, -1000, 0, 10.0 / 1000},
    };
    for (const auto& c : cases) {
        const walk_step step = step_of(a, b, c.sigma, c.drift);
        EXPECT_NEAR(static_cast<double>(step.against), c.against, 1e-9) << c.drift;
        EXPECT_NEAR(static_cast<double>(step.against + step.with), 1, 1e-18) << c.drift;
        EXPECT_NEAR(static_cast<double>(*step.days), c.days, 1e-9 * c.days + 1e-6) << c.drift;
    }
}

// A ladder's steps are worked out together, three exponentials at a time:
// each order's must still be its own step, to the bit, whichever way the
// walk drifts and however many orders open.
TEST(Odds, EachOrdersStepIsItsOwnWalk) {
    for (const char* orders : {"2", "7", "20"}) {
        const calc_state run = test::completed_run({{"maxorders", orders}, {"booster", "1.3"}});
        const price_path path = path_for(run, 1e9, 50, 1.5, 7);
        ASSERT_TRUE(path.stop_out) << orders;
        for (const double drift : {5.0, -3.0, 0.01, 400.0}) {
            const odds_answer answer = odds_of(path, take_profit(take_profit_kind::pips, 10, 60, drift));
            ASSERT_TRUE(answer.odds) << orders << " " << drift;
            const std::vector<odds_order>& steps = answer.odds->orders;
            ASSERT_EQ(steps.size(), path.orders.size()) << orders;
            for (std::size_t k = 0; k < steps.size(); ++k) {
                const ext opens = steps[k].opens_at;
                const ext bound = k + 1 < steps.size() ? steps[k + 1].opens_at : path.stop_out->pips;
                const walk_step own = step_of(opens - steps[k].take_profit_at, bound - opens, 60.0, drift);
                EXPECT_EQ(steps[k].closes_here, steps[k].reach * own.with) << orders << " " << drift << " " << k;
                const ext next_reach = k + 1 < steps.size() ? steps[k + 1].reach : answer.odds->stop_out.probability;
                EXPECT_EQ(next_reach, steps[k].reach * own.against) << orders << " " << drift << " " << k;
            }
        }
    }
}

// A stop-out so rare that its chance is near the least the odds count (one
// in 10^1700 or so): the baskets until half or a tenth are stopped out take
// its logarithm, whose series must not leave the type's range.
TEST(Odds, AStopOutTooRareToCountHasItsOdds) {
    const calc_state run = test::completed_run({{"numpairs", "13"},
                                                {"startlot", "0.01"},
                                                {"booster", "1.5"},
                                                {"pipstarter", "33"},
                                                {"maxorders", "19"},
                                                {"accountleverage", "100"}});
    const price_path path = path_for(run, 1e9, 84, 1.5, 7);
    const odds_answer answer = odds_of(path, take_profit(take_profit_kind::pips, 42, 12.3, -3.54));
    ASSERT_TRUE(answer.odds);
    const ladder_odds& odds = *answer.odds;
    ASSERT_GT(odds.stop_out.probability, 0);
    EXPECT_LT(binary_exponent(odds.stop_out.probability), -5000);
    ASSERT_TRUE(odds.baskets_half_stopped_out);
    // ln 2 / p and ln(10/9) / p, p being the chance.
    EXPECT_NEAR(static_cast<double>(*odds.baskets_half_stopped_out * odds.stop_out.probability), std::log(2.0), 1e-12);
    EXPECT_NEAR(static_cast<double>(*odds.baskets_tenth_stopped_out * odds.stop_out.probability), std::log(10.0 / 9),
                1e-12);
}

// Where a pip is converted at the price (USDJPY in a USD account), a buy
// ladder's profit has a bound as the price rises: a take-profit past it is
// none that any price reaches, and there are no odds rather than a take-profit
// on the wrong side of the open.
TEST(Odds, ATakeProfitOutOfReachGivesNone) {
    const calc_state run = test::completed_run({{"maxorders", "5"}, {"pipstarter", "10"}});
    instrument_texts pair;
    pair.pair = "USDJPY";
    pair.account_currency = "USD";
    pair.price = "2.00";
    std::optional<instrument_refusal> refused;
    const std::optional<instrument> traded = read_instrument(pair, "", refused);
    ASSERT_TRUE(traded);
    path_settings settings;
    settings.balance = 1e6;
    settings.stop_out_level = 50;
    const price_path path = path_of(run, settings, traded);
    ASSERT_TRUE(path.stop_out);
    const odds_answer far = odds_of(path, take_profit(take_profit_kind::pips, 1000));
    EXPECT_FALSE(far.odds);
    EXPECT_EQ(far.why_not, no_odds::take_profit_out_of_reach);
    EXPECT_EQ(odds_refusal_line(path, far),
              "odds: none: the take-profit of order 1 is out of reach: converted at the price, the orders open never "
              "earn it, so such a basket ends only at the stop-out");
    const odds_answer near = odds_of(path, take_profit(take_profit_kind::pips, 10));
    ASSERT_TRUE(near.odds);
    for (const odds_order& o : near.odds->orders) EXPECT_LT(o.take_profit_at, o.opens_at) << o.order;
}

// A broker lists a charge below 0, long and short apart: the path's side
// picks which, holding costs its opposite, and what baskets earn before a
// stop-out has it paid.
TEST(Odds, TheSwapOfThePathsSideAsTheBrokerListsIt) {
    const calc_state run = test::completed_run({});
    const struct {
        ladder_side side;
        std::optional<double> swap_long, swap_short;
        double charged_a_lot_day;  // what expected_swap is per lot-day; 0: none
    } cases[] = {
        {ladder_side::buy, -2.5, 0.3, 2.5}, {ladder_side::sell, -2.5, 0.3, -0.3}, {ladder_side::buy, {}, 0.3, 0},
        {ladder_side::sell, -2.5, {}, 0},   {ladder_side::buy, 1.25, {}, -1.25},
    };
    for (const auto& c : cases) {
        price_path path = path_for(run, 2755.20, 50);
        path.settings.side = c.side;
        odds_settings settings = take_profit(take_profit_kind::pips, 10, 60);
        settings.swap_long = c.swap_long;
        settings.swap_short = c.swap_short;
        const odds_answer answer = odds_of(path, settings);
        ASSERT_TRUE(answer.odds);
        const ladder_odds& odds = *answer.odds;
        const ladder_odds plain = *odds_of(path, take_profit(take_profit_kind::pips, 10, 60)).odds;
        if (c.charged_a_lot_day == 0) {
            EXPECT_FALSE(odds.expected_swap);
            continue;
        }
        ASSERT_TRUE(odds.expected_swap);
        const ext lot_days = *odds.expected_lot_days;
        EXPECT_EQ(path_plain_money(*odds.expected_swap), path_plain_money(ext(c.charged_a_lot_day) * lot_days));
        EXPECT_EQ(path_plain_money(odds.expected_result),
                  path_plain_money(plain.expected_result - *odds.expected_swap));
        EXPECT_EQ(path_plain_money(*odds.earned_before_stop_out),
                  path_plain_money((odds.earned_at_take_profit - *odds.expected_swap) / odds.stop_out.probability));
        const std::vector<std::string> words = odds_summary_lines(path, odds, money_settings{});
        const std::string all = std::accumulate(words.begin(), words.end(), std::string());
        EXPECT_NE(all.find(c.charged_a_lot_day > 0 ? "of swap charged" : "of swap credited"), std::string::npos);
        EXPECT_NE(all.find(c.charged_a_lot_day > 0 ? "a real stop-out sooner" : "a little later"), std::string::npos);
    }
}

TEST(Odds, RefusedTexts) {
    const struct {
        odds_texts given;
        const char* option;
        const char* words;  // as a form beside the fields says it
    } cases[] = {
        {{}, "take-profit", "take-profit: give the pips or the amount to close at"},
        {{"10", "5", {}, {}, {}, {}}, "take-profit-money", "take-profit: in pips or in money, not both"},
        {{"0", {}, {}, {}, {}, {}}, "take-profit", "take-profit: '0' is not a number of pips above 0 and at most 1000"},
        {{"1000.5", {}, {}, {}, {}, {}},
         "take-profit",
         "take-profit: '1000.5' is not a number of pips above 0 and at most 1000"},
        {{".", {}, {}, {}, {}, {}}, "take-profit", "take-profit: '.' is not a number of pips above 0 and at most 1000"},
        {{{}, "10000001", {}, {}, {}, {}},
         "take-profit-money",
         "take-profit: '10000001' is not an amount above 0 and at most 10000000"},
        {{"10", {}, "0", {}, {}, {}},
         "volatility",
         "volatility: '0' is not a number of pips above 0 and at most 10000"},
        {{"10", {}, "60", "-1000.1", {}, {}}, "drift", "drift: '-1000.1' is not a number of pips from -1000 to 1000"},
        {{"10", {}, {}, "5", {}, {}}, "drift", "drift needs a volatility: a drift moves a walk of a given volatility"},
        {{"10", {}, {}, {}, "1", {}},
         "swap-long",
         "swap long needs a volatility: the swap is paid by the day, and the days need it"},
        {{"10", {}, "60", {}, {}, "x"}, "swap-short", "swap short: 'x' is not an amount from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        std::optional<path_refusal> refusal;
        EXPECT_FALSE(read_odds_settings(c.given, refusal));
        ASSERT_TRUE(refusal) << c.words;
        EXPECT_EQ(refusal->option, c.option);
        EXPECT_EQ(odds_field_words(*refusal), c.words);
    }
    std::optional<path_refusal> refusal;
    const std::optional<odds_settings> read = read_odds_settings({{}, " 12.5 ", "60", "-3", "-0.5", "0.25"}, refusal);
    ASSERT_TRUE(read) << odds_field_words(*refusal);
    EXPECT_EQ(read->kind, take_profit_kind::money);
    EXPECT_EQ(read->take_profit, 12.5);
    EXPECT_EQ(read->drift, -3);
    EXPECT_EQ(read->swap_long, -0.5);
    EXPECT_EQ(read->swap_short, 0.25);
}

}  // namespace
}  // namespace dz
