// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/market_quote.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace dz {
namespace {

// The order of precedence of the base currency; a currency not listed
// comes after CHF and before JPY.
constexpr std::array<std::string_view, 7> before_others{"EUR", "GBP", "AUD", "NZD", "USD", "CAD", "CHF"};

int precedence(const std::string& code) {
    const auto* found = std::find(before_others.begin(), before_others.end(), code);
    if (found != before_others.end()) return static_cast<int>(std::distance(before_others.begin(), found));
    return code == "JPY" ? 9 : 8;
}

// A currency's worth in US dollars since the 1990s, with a margin on
// either side: EURUSD 0.82 to 1.60, GBPUSD 1.03 to 2.11, AUDUSD 0.48 to
// 1.10, NZDUSD 0.39 to 0.88, USDCAD 0.94 to 1.62, USDCHF 0.72 to 1.83,
// USDJPY 75 to 162.
struct worth {
    std::string_view code;
    double low, high;  // US dollars for one unit
};
constexpr std::array<worth, 8> worths{{
    {"EUR", 0.80, 1.65},
    {"GBP", 1.00, 2.20},
    {"AUD", 0.45, 1.15},
    {"NZD", 0.38, 0.92},
    {"USD", 1, 1},
    {"CAD", 0.60, 1.10},
    {"CHF", 0.50, 1.45},
    {"JPY", 0.0055, 0.0145},
}};

const worth* worth_of(const std::string& code) {
    const auto* found = std::find_if(worths.begin(), worths.end(), [&](const worth& w) { return w.code == code; });
    return found == worths.end() ? nullptr : found;
}

// A figure of the range to 3 significant digits, as a trader reads one.
std::string rough(double value, const money_settings& money) {
    int decimals = 2;
    for (double top = 1; value < top && decimals < 8; top /= 10) ++decimals;
    for (double top = 10; value >= top && decimals > 0; top *= 10) --decimals;
    return render_places(value, decimals, money);
}

}  // namespace

currency_pair market_pair(const std::string& one, const std::string& other) {
    return precedence(other) < precedence(one) ? currency_pair{other, one} : currency_pair{one, other};
}

std::optional<price_range> plausible_range(const currency_pair& pair) {
    const worth* base = worth_of(pair.base);
    const worth* quote = worth_of(pair.quote);
    if (base == nullptr || quote == nullptr || base == quote) return std::nullopt;
    return price_range{base->low / quote->high, base->high / quote->low};
}

std::string price_meaning(const currency_pair& pair, double price, const money_settings& money) {
    return "1 " + pair.base + " = " + render_general(price, money) + " " + pair.quote;
}

std::optional<std::string> implausible_price_words(const currency_pair& pair, double price, const std::string& what,
                                                   const money_settings& money) {
    const std::optional<price_range> range = plausible_range(pair);
    if (!range || (price >= range->low && price <= range->high)) return std::nullopt;
    std::string words = "check the " + what + ": " + pair.name() + " " + render_general(price, money) +
                        " is far from where it trades (about " + rough(range->low, money) + " to " +
                        rough(range->high, money) + ")";
    if (price > 0 && 1 / price >= range->low && 1 / price <= range->high) {
        words += "; it looks like the price of " + pair.quote + pair.base + ", where " + pair.name() +
                 " would be about " + rough(1 / price, money);
    }
    return words;
}

}  // namespace dz
