// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/survival_map.h"

#include "analysis/affordability.h"
#include "analysis/ladder_shape.h"
#include "analysis/ladder_table.h"
#include "core/ladder.h"
#include "core/parse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace dz {

// Tries a fixed grid of booster and pipstarter values against one balance and keeps, for each
// pair, the deepest ladder that balance covers. A column becomes a booster by way of text: whole
// cents are printed and parsed back, so column 1 gives 105, then "1.05", then the double get_real
// reads from it. survival_cell_of compares that double exactly when it looks for a run's own
// settings. survival fills the cells column by column, the order survival_index counts in, and
// picks the best as it goes.
std::string survival_booster_text(int column) {
    const int cents = 100 + 5 * column;
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

double survival_booster(int column) {
    double value = 0;
    get_real(survival_booster_text(column), value);
    return value;
}

std::int32_t survival_pipstarter(int row) { return 10 * (row + 1); }

std::optional<std::pair<int, int>> survival_cell_of(const ladder_inputs& inputs) {
    for (int column = 0; column < survival_boosters; ++column) {
        if (survival_booster(column) != inputs.booster) continue;
        for (int row = 0; row < survival_pipstarters; ++row) {
            if (survival_pipstarter(row) == inputs.pipstarter) return std::make_pair(column, row);
        }
    }
    return std::nullopt;
}

survival_place survival_place_of(const ladder_inputs& inputs) {
    // Boosters 1.00 to 2.00 and pipstarters 10 to 200 lie inside the map.
    const double column = (inputs.booster - 1.0) / 0.05;
    const double row = inputs.pipstarter / 10.0 - 1.0;
    return {std::clamp(column, 0.0, survival_boosters - 1.0), std::clamp(row, 0.0, survival_pipstarters - 1.0)};
}

bool better_cell(const survival_cell& a, const survival_cell& b) {
    if (a.holds_run_lots != b.holds_run_lots) return a.holds_run_lots;
    if (a.opens_an_order() != b.opens_an_order()) return a.opens_an_order();
    if (a.never_stopped_out() != b.never_stopped_out()) return a.never_stopped_out();
    if (a.stop_out_pips && b.stop_out_pips && *a.stop_out_pips != *b.stop_out_pips)
        return *a.stop_out_pips > *b.stop_out_pips;
    if (a.total_lots != b.total_lots) return a.total_lots < b.total_lots;
    if (a.column != b.column) return a.column < b.column;
    return a.row < b.row;
}

namespace {

// One booster column's ladder to the deepest the map searches, as
// walk_levels() steps it: each level's rounded lot and the total lots of the
// ladder that ends there. The lots follow the booster alone, so each column
// rounds them once for its twenty cells.
struct column_levels {
    std::array<double, deepest_ladder_searched + 1> lot{};
    std::array<double, deepest_ladder_searched + 1> total_lots{};
};

column_levels levels_of(calc_state s) {
    column_levels c;
    s.maxorders = deepest_ladder_searched;
    walk_levels(s, [&](std::int32_t level, double lot, double total_lots, double) {
        const auto i = static_cast<std::size_t>(level);
        c.lot[i] = lot;
        c.total_lots[i] = total_lots;
    });
    return c;
}

// A cell's ladders of 1 to 20 orders, their drawdowns carried level by level
// from the column's lots only as deep as the depth's bisection asks: each
// depth's figures are what compute_per_pair() gives for that max orders.
class cell_depths {
public:
    cell_depths(const calc_state& inputs, const column_levels& column)
        : s_(inputs), column_(column), pips_(inputs.pipstarter), pip_(pip_value(inputs)) {}

    // The run's per-pair figures at max orders `depth`.
    const calc_state& at(std::int32_t depth) {
        const auto d = static_cast<std::size_t>(depth);
        for (; walked_ < d; ++walked_)
            drawdown_[walked_ + 1] = drawdown_with(drawdown_[walked_], column_.lot[walked_ + 1], pips_, pip_);
        s_.maxorders = depth;
        compute_negative_pips(s_);
        s_.total_lots = column_.total_lots[d];
        s_.drawdown = drawdown_[d];
        compute_margin_required(s_);
        compute_safety_amount(s_);
        return s_;
    }

private:
    calc_state s_;
    const column_levels& column_;
    ext pips_;
    ext pip_;
    std::size_t walked_ = 0;
    std::array<double, deepest_ladder_searched + 1> drawdown_{};
};

}  // namespace

survival_map survival_depths(const ladder_inputs& inputs, double balance) {
    survival_map map;
    map.balance = balance;
    map.orders = inputs.maxorders;
    calc_state s = state_of(inputs);
    compute_per_pair(s);
    map.run_lots = s.total_lots;
    const std::uint64_t cents = hundredths(balance);
    map.cells.reserve(static_cast<std::size_t>(survival_boosters) * survival_pipstarters);
    for (int column = 0; column < survival_boosters; ++column) {
        s.booster = survival_booster(column);
        const column_levels levels = levels_of(s);
        const ext lots = levels.total_lots[static_cast<std::size_t>(inputs.maxorders)];
        for (int row = 0; row < survival_pipstarters; ++row) {
            s.pipstarter = survival_pipstarter(row);
            s.maxorders = inputs.maxorders;
            survival_cell cell;
            cell.column = column;
            cell.row = row;
            cell.total_lots = lots;
            cell.holds_run_lots = lots >= map.run_lots;
            cell_depths depths(s, levels);
            cell.deepest_ladder =
                deepest_by_bisection([&](std::int32_t depth) { return covers(depths.at(depth), cents); });
            cell.pips_survived = s.pipstarter * cell.deepest_ladder * 2;
            cell.at_limit = cell.deepest_ladder == deepest_ladder_searched;
            if (cell.deepest_ladder > 0) cell.total_equity_required = equity_to_cover(depths.at(cell.deepest_ladder));
            map.cells.push_back(cell);
        }
    }
    return map;
}

void add_broker_stop_outs(survival_map& map, const ladder_inputs& inputs, const path_settings& settings,
                          const std::optional<instrument>& traded) {
    path_settings on_path = settings;
    on_path.balance = map.balance;
    // The map varies the report's ladder, whatever shape the path runs.
    on_path.shape.reset();
    if (!on_path.stop_out_level) on_path.stop_out_level = default_stop_out_level;
    map.stop_out_level = *on_path.stop_out_level;
    map.best.reset();
    map.most_stop_out_pips = 0;
    calc_state s = state_of(inputs);
    // Each cell's path as path_of() finds it, from what they share; a
    // booster column's level lots are rounded once for its cells.
    stop_out_paths paths(s, on_path, traded);
    std::vector<std::int64_t> level_lots;
    int lots_of = -1;  // the column they are of
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        survival_cell& cell = map.cells[i];
        s.booster = survival_booster(cell.column);
        s.pipstarter = survival_pipstarter(cell.row);
        if (cell.column != lots_of) {
            level_lots = level_lot_hundredths(s);
            lots_of = cell.column;
        }
        const price_path* path = paths.of(level_lots, s.pipstarter);
        cell.below_zero = path == nullptr;
        cell.stop_out_pips.reset();
        cell.orders_open_at_stop_out = 0;
        cell.without_stop_out = no_stop_out::none;
        if (path != nullptr) {
            if (path->stop_out) {
                cell.stop_out_pips = path->stop_out->pips;
                cell.orders_open_at_stop_out = path->stop_out->orders_open;
                map.most_stop_out_pips = std::max(map.most_stop_out_pips, path->stop_out->pips);
            }
            cell.without_stop_out = path->without_stop_out;
        }
        const bool qualifies = cell.holds_run_lots && cell.opens_an_order();
        if (qualifies && (!map.best || better_cell(cell, map.cells[*map.best]))) map.best = i;
    }
    // A balance of 10^15 can hold out for more whole pips than an int32.
    map.most_pips =
        static_cast<std::int32_t>(std::lround(std::min(static_cast<double>(map.most_stop_out_pips), 2147483647.0)));
}

survival_map survival(const ladder_inputs& inputs, double balance, const path_settings& settings,
                      const std::optional<instrument>& traded) {
    survival_map map = survival_depths(inputs, balance);
    add_broker_stop_outs(map, inputs, settings, traded);
    return map;
}

}  // namespace dz
