// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The survival map for people and for spreadsheets: the best settings in
// words, the map as an aligned table of pips survived, and its CSV.

#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "core/render.h"

#include <string>
#include <utility>
#include <vector>

namespace dz {

// "booster 1.15 and pipstarter 60 carry 20 orders: 2,400 pips against", or
// "... carry not even 1 order" for a cell that holds none.
std::string survival_cell_words(const survival_cell& cell, const money_settings& money);
// The cell at `index` (booster then pipstarter ascending) of `map`, a figure
// a line, with its odds where the map is coloured by them: its tooltip.
std::string survival_cell_tip(const survival_map& map, const survival_odds* odds, std::size_t index,
                              const money_settings& money);
// The best cell in words, or that no settings carry even one order.
std::string survival_best_line(const survival_map& map, const money_settings& money);

// Pipstarter down, booster across; a cell at the 20-order limit ends in '+',
// one that carries nothing reads '-'. A line saying so follows the table.
std::vector<std::string> survival_text_table(const survival_map& map);

inline constexpr const char* survival_csv_header =
    "booster,pipstarter,deepest_ladder,pips_survived,total_equity_required,at_limit";

// One row per cell, booster then pipstarter ascending; numbers as the ladder
// CSV writes them, an empty figure where no ladder fits. With the map's
// odds, a last column stop_out_probability (9 decimals; empty where a cell
// has none).
std::string survival_csv(const survival_map& map, const survival_odds* odds = nullptr);

// The cell with the fewest stop-outs, in words: its settings, what they
// carry and how often a basket is stopped out.
std::string survival_odds_line(const survival_map& map, const survival_odds& odds, const money_settings& money);
// A cell's chance in words ("stopped out 0.0792% of baskets, about 1 in
// 1262.8"; why there is none where a cell has none).
std::string survival_odds_cell_words(const survival_map& map, const survival_odds& odds, std::size_t cell,
                                     const money_settings& money);
// The ends of the map's scale by odds, "1 in N" of the least and of the
// greatest chance: the legend's top and bottom.
std::pair<std::string, std::string> survival_odds_scale_ends(const survival_odds& odds, const money_settings& money);

}  // namespace dz
