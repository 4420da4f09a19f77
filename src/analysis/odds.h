// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The odds of a ladder: how often a basket closes at its take-profit and
// how often the broker's stop-out closes it, and what it earns on average.
// Price is taken as a random walk (Brownian motion in pips, with no drift
// or a constant one) along the price path: the orders, lots, costs and
// stop-out are the path's. With orders 1..k just open at their open d, the
// next event is the take-profit at u or, further against the ladder, the
// next order's open (the stop-out, for the last order that opens), with
// the textbook odds of a walk between two bounds.

#include "analysis/price_path.h"
#include "math/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz {

enum class take_profit_kind {
    pips,   // pips beyond the break-even of the orders open
    money,  // an amount earned by the basket, in the account's currency
};

inline constexpr double largest_take_profit_pips = 1000;
inline constexpr double largest_take_profit_money = 10000000;
inline constexpr double largest_volatility = 10000;  // pips a day
inline constexpr double least_volatility = 0.1;
inline constexpr double largest_drift = 1000;  // pips a day
inline constexpr double largest_swap = 1000;   // per 1.0 lot and day

struct odds_settings {
    take_profit_kind kind = take_profit_kind::pips;
    double take_profit = 0;
    // The standard deviation of one day's price change, in pips.
    std::optional<double> volatility;
    // Pips a day against the ladder (below 0: with it); needs a volatility.
    std::optional<double> drift;
    // The broker's swap of 1.0 lot held one day, as the broker lists it:
    // long for a buy, short for a sell, below 0 a charge and above 0 a
    // credit, in the account's currency; the side of the path picks which.
    // Each needs a volatility.
    std::optional<double> swap_long;
    std::optional<double> swap_short;
};

// The texts as given; an empty optional is a text not given.
struct odds_texts {
    std::optional<std::string> take_profit;        // pips
    std::optional<std::string> take_profit_money;  // an amount
    std::optional<std::string> volatility;
    std::optional<std::string> drift;
    std::optional<std::string> swap_long;
    std::optional<std::string> swap_short;
};

// Reads the texts with the path's figures' syntax: one take-profit (pips
// above 0 and at most 1000, or an amount above 0 and at most 10,000,000), a
// volatility above 0 and at most 10,000 pips, a drift from -1000 to 1000
// pips and swaps long and short from -1000 to 1000, these three only with a
// volatility.
// None with `refusal` set (named by its option) when a text is refused.
// With `days_known` (a replay over a file's times) the swap needs no volatility.
std::optional<odds_settings> read_odds_settings(const odds_texts& texts, std::optional<path_refusal>& refusal,
                                                bool days_known = false);

// Order k's step: its take-profit and how likely a basket closes there.
struct odds_order {
    std::int32_t order = 0;
    ext opens_at = 0;               // pips against the first order's open
    std::int64_t opens_tenths = 0;  // the same, exactly, in tenths of a pip
    ext take_profit_at = 0;         // pips against the first order's open
    std::optional<ext> take_profit_price;
    ext profit = 0;       // what the basket earns closed there, every cost paid
    ext reach = 0;        // the share of baskets that open this order
    ext closes_here = 0;  // the share of baskets closed at this take-profit
};

struct odds_stop_out {
    ext pips = 0;
    std::optional<ext> price;
    std::int32_t orders_open = 0;
    // The floating loss at the stop-out, with the commission of closing
    // where it is charged per side.
    ext loss = 0;
    ext probability = 0;
    std::optional<ext> one_in;  // none where the probability is 0 in doubles
};

struct ladder_odds {
    odds_settings settings;
    std::vector<odds_order> orders;  // those open at the stop-out
    odds_stop_out stop_out;
    ext take_profit_probability = 0;
    ext earned_at_take_profit = 0;         // per basket, on average: the take-profits' share of the result
    ext expected_result = 0;               // per basket, costs and swap paid
    ext expected_costs = 0;                // the spread and commission of the orders a basket opens, on average
    std::optional<ext> expected_days;      // with a volatility
    std::optional<ext> expected_lot_days;  // with a volatility
    // What holding costs a basket on average, above 0 a charge: with the
    // swap of the path's side.
    std::optional<ext> expected_swap;
    // Baskets before a stop-out on average, and what they earn together,
    // their swap paid; none where the stop-out's probability is 0 in
    // doubles. The count is as spread out as its mean: the baskets within
    // which half, and one in ten, of such runs are stopped out say more.
    std::optional<ext> baskets_before_stop_out;
    std::optional<ext> earned_before_stop_out;
    std::optional<ext> baskets_half_stopped_out;
    std::optional<ext> baskets_tenth_stopped_out;
};

// The swap of 1.0 lot a day that a ladder of `side` is paid or charged, as
// listed (below 0 a charge); none where that side's is not given.
std::optional<double> swap_of_side(const odds_settings& settings, ladder_side side);

// Why a path gives no odds.
enum class no_odds {
    none,
    no_stop_out,           // no stop-out level, or none comes (the path's without_stop_out says why)
    take_profit_at_zero,   // a take-profit would be at a price at or below 0
    take_profit_at_least,  // or above 0 but at or below the pair's smallest price
    // A take-profit no price reaches: where a pip is converted at the
    // price, what the orders open can earn has a bound.
    take_profit_out_of_reach,
};

struct odds_answer {
    std::optional<ladder_odds> odds;
    no_odds why_not = no_odds::none;
    std::int32_t order = 0;  // the order whose take-profit is at or below 0, or out of reach
};

// The odds of a path with a stop-out (its balance and stop-out level).
odds_answer odds_of(const price_path& path, const odds_settings& settings);

// One step of the walk from its start: the take-profit `a` pips away with
// the walk, the next bound `b` pips against it. The chance of reaching the
// bound first, and the expected days to either, for a daily volatility and
// drift (none: no drift). Without a volatility only the chance is known.
struct walk_step {
    ext against = 0;          // P(the bound against the ladder first)
    ext with = 0;             // P(the take-profit first), 1 - against
    std::optional<ext> days;  // with a volatility
};
walk_step step_of(const ext& a, const ext& b, std::optional<double> volatility, std::optional<double> drift);

}  // namespace dz
