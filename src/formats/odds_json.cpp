// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/odds_json.h"

#include "formats/json_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/shape_json.h"
#include "math/flmath.h"

#include <algorithm>
#include <cstdint>

#include <optional>
#include <string>
#include <vector>

namespace dz {

std::string odds_json(const price_path& path, const ladder_odds& odds) {
    const odds_settings& s = odds.settings;
    const auto maybe = [](const std::optional<ext>& value, auto text) { return value ? text(*value) : json::null(); };
    const auto pips = [](const ext& value) { return path_plain_pips(value); };
    const auto money = [](const ext& value) { return path_plain_money(value); };
    const auto price = [&path](const ext& value) { return path_plain_price(path, value); };
    const auto count = [](std::int32_t value) { return std::to_string(value); };
    // The texts typed, as the decimals they were: 5.55 is not the double a hair below it.
    const auto given = [](const std::optional<double>& value, auto text) {
        return value ? text(typed_decimal(*value)) : json::null();
    };
    const std::string take_profit = s.kind == take_profit_kind::pips
                                        ? json::object({{"pips", path_plain_pips(typed_decimal(s.take_profit))}})
                                        : json::object({{"money", path_plain_money(typed_decimal(s.take_profit))}});
    std::vector<std::string> orders(odds.orders.size());
    std::transform(odds.orders.begin(), odds.orders.end(), orders.begin(), [&](const odds_order& o) {
        return json::object({
            {"order", count(o.order)},
            {"opens_at", path_open_text(path, o.opens_at, money_settings{})},
            {"take_profit_at", pips(o.take_profit_at)},
            {"take_profit_price", maybe(o.take_profit_price, price)},
            {"profit_at_take_profit", money(o.profit)},
            {"reach", odds_plain_chance(o.reach)},
            {"take_profit_here", odds_plain_chance(o.closes_here)},
        });
    });
    const odds_stop_out& stop = odds.stop_out;
    std::string document = json::object({
        {"take_profit", take_profit},
        {"volatility", given(s.volatility, pips)},
        {"drift", given(s.drift, pips)},
        {"swap_long", given(s.swap_long, money)},
        {"swap_short", given(s.swap_short, money)},
        {"orders", json::array(orders)},
        {"stop_out", json::object({
                         {"pips", pips(stop.pips)},
                         {"price", maybe(stop.price, price)},
                         {"orders_open", count(stop.orders_open)},
                         {"loss", money(stop.loss)},
                         {"probability", odds_plain_chance(stop.probability)},
                         {"one_in", maybe(stop.one_in, odds_plain_count)},
                     })},
        {"take_profit_probability", odds_plain_chance(odds.take_profit_probability)},
        {"expected_result", money(odds.expected_result)},
        {"expected_costs", money(odds.expected_costs)},
        {"expected_days", maybe(odds.expected_days, odds_plain_days)},
        {"expected_lot_days", maybe(odds.expected_lot_days, odds_plain_lot_days)},
        {"expected_swap", maybe(odds.expected_swap, money)},
        {"baskets_before_stop_out", maybe(odds.baskets_before_stop_out, odds_plain_count)},
        {"earned_before_stop_out", maybe(odds.earned_before_stop_out, money)},
        {"baskets_half_stopped_out", maybe(odds.baskets_half_stopped_out, odds_plain_baskets)},
        {"baskets_tenth_stopped_out", maybe(odds.baskets_tenth_stopped_out, odds_plain_baskets)},
    });
    // A shaped ladder's odds name the shape first, as its path does.
    if (!path.settings.shape) return document;
    return "{\"shape\":" + shape_json(*path.settings.shape) + "," + document.substr(1);
}

}  // namespace dz
