// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/help_text.h"

#include <array>

namespace dz {
namespace {

constexpr std::array entries{
    help_entry{"booster",
               "How much each level's lot grows: with a booster of 1.7 every level's lot is 1.7 times the one "
               "before, from the starting lot size (rounded to 0.01 lot)."},
    help_entry{"pipstarter",
               "The pips between two levels. The report counts each level's pipstarter twice, as the orders of a "
               "level run it once each."},
    help_entry{"max orders", "How many levels the ladder has."},
    help_entry{"account leverage", "500 means 1:500: the margin of an order is its value divided by 500."},
    help_entry{"safety net", "A percentage of the margin plus the drawdown, kept on top of them; 100 doubles them."},
    help_entry{"negative pips",
               "The report's measure of the ladder: pipstarter times max orders, counted twice (each level's "
               "pipstarter once for each of its two orders), added across the pairs. It is not how far price runs: "
               "with the defaults it is 378, where price runs 168 pips until the last order opens."},
    help_entry{"drawdown",
               "The report's floating loss of the ladder: each level's two orders at one pipstarter's loss each, "
               "whatever their depth. The price path counts each order's loss from its own open to the current "
               "price, as the broker does."},
    help_entry{"the price path's pips",
               "The price path runs price once through the ladder, order after order, and counts as a broker "
               "does: the loss at the current price, margin at the current price, an order opened only when free "
               "margin covers it, and the stop-out where the margin level falls to the broker's level. Its pips "
               "are how far price has run from the first order's open."},
    help_entry{"survival map",
               "For your balance, every booster and pipstarter with your max orders, coloured by how far price runs "
               "before the broker's stop-out on the price path. The best is, of the cells whose ladder holds at "
               "least this run's lots in play, the one stopped out furthest."},
};

}  // namespace

std::span<const help_entry> help_entries() { return entries; }

}  // namespace dz
