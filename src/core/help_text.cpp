// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/help_text.h"

#include <array>

namespace dz {
namespace {

// Holds the explanations that help_entries() hands out, each a term and its meaning as string
// literals in one constant array. The function gives a view of that array and copies nothing, so
// front ends get the entries in the order written here. The array's length is deduced, so an added
// entry needs no count changed.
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
               "How far the market has run against the ladder when its last level opens, added across the pairs."},
    help_entry{"the price path's pips",
               "The price path runs price once through the ladder, order after order, so its pips are not the "
               "report's negative pips, which count each level's pipstarter twice."},
};

}  // namespace

// The array lives as long as the program, so a caller may keep the span.
std::span<const help_entry> help_entries() { return entries; }

}  // namespace dz
