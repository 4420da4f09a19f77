// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which settings carry a balance furthest: for every booster from 1.00 to
// 2.00 in steps of 0.05 and every pipstarter from 10 to 200 in steps of 10,
// the deepest ladder the balance covers with the run's other inputs, and how
// far the market can then run against it.

#include "core/calc_state.h"
#include "math/extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dz {

inline constexpr int survival_boosters = 21;     // columns: 1.00, 1.05, ... 2.00
inline constexpr int survival_pipstarters = 20;  // rows: 10, 20, ... 200

// The booster column's text, as it would be typed ("1.05"), and the value
// the booster field reads from it.
std::string survival_booster_text(int column);
double survival_booster(int column);
std::int32_t survival_pipstarter(int row);

// Where a column and a row of the map lie among its cells, booster then
// pipstarter ascending; none off the map.
constexpr std::optional<std::size_t> survival_index(int column, int row) {
    if (column < 0 || column >= survival_boosters || row < 0 || row >= survival_pipstarters) return std::nullopt;
    return static_cast<std::size_t>(column) * survival_pipstarters + static_cast<std::size_t>(row);
}

struct survival_cell {
    int column = 0;                            // booster
    int row = 0;                               // pipstarter
    std::int32_t deepest_ladder = 0;           // 1 to 20, 0 when not even one order fits
    std::int32_t pips_survived = 0;            // pipstarter * deepest_ladder * 2
    std::optional<ext> total_equity_required;  // of that ladder; none without one
    bool at_limit = false;                     // 20 orders: the balance carries more than the map shows
};

struct survival_map {
    double balance = 0;
    std::vector<survival_cell> cells;  // booster then pipstarter ascending
    std::optional<std::size_t> best;   // index into cells; none when no cell carries an order
    std::int32_t most_pips = 0;        // the most pips any cell survives: the top of its colour scale

    // A cell on the map: survival_index() has it.
    const survival_cell& at(int column, int row) const { return cells[survival_index(column, row).value()]; }
};

// `inputs` holds the validated inputs of a run; its booster, pipstarter and
// max orders are replaced cell by cell.
survival_map survival(const ladder_inputs& inputs, double balance);

// The (column, row) of the run's own booster and pipstarter, when both lie
// on the map.
std::optional<std::pair<int, int>> survival_cell_of(const ladder_inputs& inputs);

// Whether `a` is the better of two cells: more pips survived, then the
// smaller figure at 2 decimals, then the smaller booster, then pipstarter.
bool better_cell(const survival_cell& a, const survival_cell& b);

}  // namespace dz
