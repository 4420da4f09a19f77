// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/views.h"

#include <algorithm>
#include <array>

namespace dz {

namespace {

// The order here is the order of the tabs, and each id is the key view_named searches by. Each
// title carries one '&', in front of its mnemonic letter. The array's size is written out, so a
// new view needs the 5 raised as well; a size larger than the number of entries would leave a last
// view with an empty id and title.
constexpr std::array<view_entry, 5> list{{
    {"chart", "&Chart", ""},
    {"survival", "Survival &map",
     "For the balance, every booster (across) and pipstarter (down) with this run's max orders, coloured by how far "
     "price runs before the broker's stop-out on the price path. Arrows move the selection, Home goes to the best "
     "cell, Enter runs with the selected one."},
    {"path", "Price &path",
     "What happens if price runs straight through the ladder: each order as it opens, its floating loss and margin, "
     "the margin level for the balance, and the break-even of the orders then open. With a pair and its price, money "
     "and margin follow the current price (a cross's conversion rate held); without one, a pip and a lot's margin "
     "are fixed figures. With a balance, an order opens only when free margin covers its margin."},
    {"odds", "&Odds",
     "How often a basket closes at its take-profit and how often the broker's stop-out closes it, if price walks at "
     "random along the price path: the stop-out level, costs, orders a level and side are the Price path tab's. Real "
     "prices trend and gap: the odds are a guide, not a promise."},
    {"history", "&History",
     "What this ladder would have done over your own prices: a price file replayed basket after basket, each opening "
     "where the last closed, with the Price path tab's stop-out level, costs and side and the Odds tab's take-profit "
     "and swap, beside the odds at the file's own volatility and drift. The file is read in this browser and goes "
     "nowhere else."},
}};

}  // namespace

std::span<const view_entry> views() { return list; }

// The comparison is exact, so "Path" does not find "path". The pointer leads into the constant
// table above, so it stays valid for the whole run and nobody frees it.
const view_entry* view_named(std::string_view id) {
    const auto* found = std::find_if(list.begin(), list.end(), [&](const view_entry& v) { return v.id == id; });
    return found == list.end() ? nullptr : found;
}

// Only the first '&' goes: "Survival &map" becomes "Survival map", and a title without one comes
// back unchanged.
std::string plain_title(std::string_view title) {
    std::string plain(title);
    if (const std::size_t amp = plain.find('&'); amp != std::string::npos) plain.erase(amp, 1);
    return plain;
}

}  // namespace dz
