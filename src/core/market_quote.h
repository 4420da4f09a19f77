// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the market quotes a pair of currencies, and where its price roughly
// lies. A conversion rate typed in the order the market does not quote
// (USDGBP at GBPUSD's 1.27) turns every money figure of a cross into a
// wrong one without a word: the form offers the market's order first, says
// what the typed rate means, and warns of a price far from where the pair
// trades.

#include "core/instrument.h"
#include "core/render.h"

#include <optional>
#include <string>

namespace dz {

// The pair of two currencies as the market quotes it: the base is the one
// first in EUR, GBP, AUD, NZD, USD, CAD, CHF, then any other, then JPY
// (GBPUSD, USDCHF, EURJPY, USDSEK, SEKJPY).
currency_pair market_pair(const std::string& one, const std::string& other);

// Where the price of a pair has lain in the last decades, widely taken:
// from the lowest to the highest its two currencies' worth in US dollars
// allow. None for a pair with a currency outside EUR, GBP, AUD, NZD, USD,
// CAD, CHF and JPY.
struct price_range {
    double low = 0;
    double high = 0;
};
std::optional<price_range> plausible_range(const currency_pair& pair);

// What a price of `pair` means, in `money`'s way: "1 GBP = 1.27 USD".
std::string price_meaning(const currency_pair& pair, double price, const money_settings& money);

// A warning where `price` lies far outside the pair's plausible range,
// naming `what` ("price", "conversion rate") and, where its inverse is in
// range, the order it looks typed in; none where it is plausible or the
// pair has no range.
std::optional<std::string> implausible_price_words(const currency_pair& pair, double price, const std::string& what,
                                                   const money_settings& money);

}  // namespace dz
