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

// "booster 1.60 and pipstarter 100: the broker's 50% stop-out comes at
// 757.6 pips, with 7 of 9 orders open; by the report's measure it covers 7
// orders, 1,400 negative pips", or why no stop-out comes.
std::string survival_cell_words(const survival_map& map, const survival_cell& cell, const money_settings& money);
// The cell at `index` (booster then pipstarter ascending) of `map`, a figure
// a line, with its odds where the map is coloured by them: its tooltip.
std::string survival_cell_tip(const survival_map& map, const survival_odds* odds, std::size_t index,
                              const money_settings& money);
// The best cell in words and why it is the best, or that no cell
// qualifies.
std::string survival_best_line(const survival_map& map, const money_settings& money);

// Pipstarter down, booster across: the pips to the broker's stop-out; '+'
// where it never comes, '-' where not even 1 order opens. A line saying so
// follows the table.
std::vector<std::string> survival_text_table(const survival_map& map);

inline constexpr const char* survival_csv_header =
    "booster,pipstarter,deepest_ladder,pips_survived,total_equity_required,at_limit,stop_out_pips,"
    "orders_open_at_stop_out";

// One row per cell, booster then pipstarter ascending; numbers as the ladder
// CSV writes them, an empty figure where no ladder fits or no stop-out
// comes. With the map's
// odds, a last column stop_out_probability (9 decimals; empty where a cell
// has none).
std::string survival_csv(const survival_map& map, const survival_odds* odds = nullptr);

// The cell with the fewest stop-outs, in words: its settings, what they
// carry and how often a basket is stopped out.
std::string survival_odds_line(const survival_map& map, const survival_odds& odds, const money_settings& money);
// What the map by odds assumes: "coloured by the odds of a 10-pip
// take-profit (beyond the break-even) against the broker's 50% stop-out,
// with a spread of 0 pips and a commission of $0.00 per lot, without drift".
std::string survival_odds_basis(const survival_map& map, const path_settings& path, const odds_settings& odds,
                                const money_settings& money);
// A cell's chance in words ("stopped out 0.0792% of baskets, about 1 in
// 1262.8"; why there is none where a cell has none).
std::string survival_odds_cell_words(const survival_map& map, const survival_odds& odds, std::size_t cell,
                                     const money_settings& money);
// The ends of the map's scale by odds, "1 in N" of the least and of the
// greatest chance: the legend's top and bottom.
std::pair<std::string, std::string> survival_odds_scale_ends(const survival_odds& odds, const money_settings& money);

}  // namespace dz
