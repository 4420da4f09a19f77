// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which settings carry a balance furthest: for every booster from 1.00 to
// 2.00 in steps of 0.05 and every pipstarter from 10 to 200 in steps of 10,
// with the run's other inputs and max orders, where the broker's stop-out
// comes on the price path (its settings and the balance), and, by the
// report's measure, the deepest ladder the balance covers.

#include "analysis/price_path.h"
#include "core/calc_state.h"
#include "core/instrument.h"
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
    int column = 0;  // booster
    int row = 0;     // pipstarter
    // The path of this booster and pipstarter with the run's max orders:
    // where the broker's stop-out comes (none where none comes), the orders
    // then open, and why none comes.
    std::optional<ext> stop_out_pips;
    std::int32_t orders_open_at_stop_out = 0;
    no_stop_out without_stop_out = no_stop_out::none;
    bool below_zero = false;      // a buy ladder of the pair would open an order at a price at or below 0
    ext total_lots = 0;           // the full ladder's total lots in play, as the report counts them
    bool holds_run_lots = false;  // at least the run's: the same exposure or more, spread differently
    // By the report's measure:
    std::int32_t deepest_ladder = 0;           // 1 to 20, 0 when not even one order fits
    std::int32_t pips_survived = 0;            // pipstarter * deepest_ladder * 2
    std::optional<ext> total_equity_required;  // of that ladder; none without one
    bool at_limit = false;                     // 20 orders: the balance carries more than the map shows

    // The balance rides out every price: the equity stays above the level,
    // or the pair reaches a price of 0, or its smallest, first.
    bool never_stopped_out() const {
        return !below_zero && !stop_out_pips &&
               (without_stop_out == no_stop_out::equity_stays || without_stop_out == no_stop_out::price_zero ||
                without_stop_out == no_stop_out::price_least);
    }
    // Whether its path opens an order: a cell that opens none has no colour.
    bool opens_an_order() const { return !below_zero && without_stop_out != no_stop_out::no_order; }
};

struct survival_map {
    double balance = 0;
    double stop_out_level = 50;        // percent
    std::int32_t orders = 0;           // the run's max orders, every cell's path's
    ext run_lots = 0;                  // the run's total lots in play
    std::vector<survival_cell> cells;  // booster then pipstarter ascending
    // Index into cells: among the cells that hold at least the run's lots,
    // the one the broker stops out furthest (or never); none when none does.
    std::optional<std::size_t> best;
    ext most_stop_out_pips = 0;  // the furthest stop-out of any cell: the top of its colour scale
    std::int32_t most_pips = 0;  // the same in whole pips, as the legend writes it

    // A cell on the map: survival_index() has it.
    const survival_cell& at(int column, int row) const { return cells[survival_index(column, row).value()]; }
};

// `inputs` holds the validated inputs of a run; its booster and pipstarter
// are replaced cell by cell. `settings` are the price path's (its stop-out
// level, 50% where none is given, its costs, orders a level and side);
// their balance is `balance`.
survival_map survival(const ladder_inputs& inputs, double balance, const path_settings& settings,
                      const std::optional<instrument>& traded);

// The map's two halves, which survival() runs in turn. The report's
// measure alone: every cell's lots and deepest ladder, with no stop-out
// and no best cell.
survival_map survival_depths(const ladder_inputs& inputs, double balance);
// Then the broker's stop-out in every cell of such a map, and its best cell.
void add_broker_stop_outs(survival_map& map, const ladder_inputs& inputs, const path_settings& settings,
                          const std::optional<instrument>& traded);

// The (column, row) of the run's own booster and pipstarter, when both lie
// on the map.
std::optional<std::pair<int, int>> survival_cell_of(const ladder_inputs& inputs);

// Where the run's own booster and pipstarter lie on the map, in columns and
// rows from the first cell's middle, between the grid's lines where they
// fall between them (pipstarter 21: row 1.1).
struct survival_place {
    double column = 0;
    double row = 0;
};
survival_place survival_place_of(const ladder_inputs& inputs);

// Whether `a` is the better of two cells of the same map: one that holds
// the run's lots before one that does not, then the one never stopped out,
// then the furthest stop-out, then fewer lots (the exposure nearest the
// run's), then the smaller booster, then pipstarter.
bool better_cell(const survival_cell& a, const survival_cell& b);

}  // namespace dz
