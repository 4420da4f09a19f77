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

// Writes the odds of a price path as one JSON object. Small lambdas turn values into text and
// missing ones into null, and counted also collects a reason for each figure too large to show.
// The counted figures are worked out first, then the members are listed, the reasons appended, and
// the shape, if there is one, put in front of the finished text.
std::string odds_json(const price_path& path, const ladder_odds& odds) {
    const odds_settings& s = odds.settings;
    // The text function runs on a value that is there; a missing one becomes null, so the key
    // stays in the object.
    const auto maybe = [](const std::optional<ext>& value, auto text) { return value ? text(*value) : json::null(); };
    const auto pips = [](const ext& value) { return path_plain_pips(value); };
    const auto money = [](const ext& value) { return path_plain_money(value); };
    const auto price = [&path](const ext& value) { return path_plain_price(path, value); };
    const auto count = [](std::int32_t value) { return std::to_string(value); };
    // The texts typed, as the decimals they were: 5.55 is not the double a hair below it.
    const auto given = [](const std::optional<double>& value, auto text) {
        return value ? text(typed_decimal(*value)) : json::null();
    };
    // The key tells the unit: a reader finds either "pips" or "money" inside take_profit, not
    // both.
    const std::string take_profit = s.kind == take_profit_kind::pips
                                        ? json::object({{"pips", path_plain_pips(typed_decimal(s.take_profit))}})
                                        : json::object({{"money", path_plain_money(typed_decimal(s.take_profit))}});
    // Sized beforehand because transform writes into elements that must already exist.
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
    // A figure past 10^15 is null, with the words of why beside it.
    std::vector<std::pair<std::string, std::string>> beyond;
    // There are three outcomes: a missing value is null without a reason, one in range is its
    // text, and one beyond the limit is null with a reason. A one_in of 2e15 gives "one_in" as
    // null and adds "one_in_reason".
    const auto counted = [&](const char* key, const std::optional<ext>& value, auto text) {
        if (!value) return json::null();
        if (odds_figure_shown(*value)) return text(*value);
        beyond.emplace_back(std::string(key) + "_reason", json::string(odds_beyond_words));
        return json::null();
    };
    const odds_stop_out& stop = odds.stop_out;
    // These calls stand before the member list because they fill beyond as they go; their order is
    // the order of the reasons at the end of the object.
    const std::string one_in = counted("one_in", stop.one_in, odds_plain_count);
    const std::string days = counted("expected_days", odds.expected_days, odds_plain_days);
    const std::string lot_days = counted("expected_lot_days", odds.expected_lot_days, odds_plain_lot_days);
    const std::string swap = counted("expected_swap", odds.expected_swap, money);
    const std::string baskets_before =
        counted("baskets_before_stop_out", odds.baskets_before_stop_out, odds_plain_count);
    const std::string earned_before = counted("earned_before_stop_out", odds.earned_before_stop_out, money);
    const std::string half = counted("baskets_half_stopped_out", odds.baskets_half_stopped_out, odds_plain_baskets);
    const std::string tenth = counted("baskets_tenth_stopped_out", odds.baskets_tenth_stopped_out, odds_plain_baskets);
    std::vector<std::pair<std::string, std::string>> members{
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
                         {"one_in", one_in},
                     })},
        {"take_profit_probability", odds_plain_chance(odds.take_profit_probability)},
        {"expected_result", money(odds.expected_result)},
        {"expected_costs", money(odds.expected_costs)},
        {"expected_days", days},
        {"expected_lot_days", lot_days},
        {"expected_swap", swap},
        {"baskets_before_stop_out", baskets_before},
        {"earned_before_stop_out", earned_before},
        {"baskets_half_stopped_out", half},
        {"baskets_tenth_stopped_out", tenth},
    };
    // Has to follow the last call of counted, or a reason would be lost; with no reasons it adds
    // nothing.
    members.insert(members.end(), beyond.begin(), beyond.end());
    std::string document = json::object(members);
    // A shaped ladder's odds name the shape first, as its path does.
    if (!path.settings.shape) return document;
    // Dropping the document's opening brace lets its members follow the shape's. The comma is
    // right because the member list above is never empty.
    return "{\"shape\":" + shape_json(*path.settings.shape) + "," + document.substr(1);
}

}  // namespace dz
