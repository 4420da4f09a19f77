// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/survival_map.h"

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "core/ladder.h"
#include "core/parse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dz {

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

survival_map survival(const ladder_inputs& inputs, double balance, const path_settings& settings,
                      const std::optional<instrument>& traded) {
    survival_map map;
    map.balance = balance;
    path_settings on_path = settings;
    on_path.balance = balance;
    // The map varies the report's ladder, whatever shape the path runs.
    on_path.shape.reset();
    if (!on_path.stop_out_level) on_path.stop_out_level = default_stop_out_level;
    map.stop_out_level = *on_path.stop_out_level;
    map.orders = inputs.maxorders;
    calc_state s = state_of(inputs);
    compute_per_pair(s);
    map.run_lots = s.total_lots;
    map.cells.reserve(static_cast<std::size_t>(survival_boosters) * survival_pipstarters);
    for (int column = 0; column < survival_boosters; ++column) {
        s.booster = survival_booster(column);
        // The full ladder's lots follow the booster alone.
        s.maxorders = inputs.maxorders;
        compute_per_pair(s);
        const ext lots = s.total_lots;
        for (int row = 0; row < survival_pipstarters; ++row) {
            s.pipstarter = survival_pipstarter(row);
            s.maxorders = inputs.maxorders;
            survival_cell cell;
            cell.column = column;
            cell.row = row;
            cell.total_lots = lots;
            cell.holds_run_lots = lots >= map.run_lots;
            cell.below_zero = price_refusal(s, traded, on_path.side).has_value();
            if (!cell.below_zero) {
                const price_path path = path_of(s, on_path, traded);
                if (path.stop_out) {
                    cell.stop_out_pips = path.stop_out->pips;
                    cell.orders_open_at_stop_out = path.stop_out->orders_open;
                    map.most_stop_out_pips = std::max(map.most_stop_out_pips, path.stop_out->pips);
                }
                cell.without_stop_out = path.without_stop_out;
            }
            cell.deepest_ladder = deepest_ladder(s, balance);
            cell.pips_survived = s.pipstarter * cell.deepest_ladder * 2;
            cell.at_limit = cell.deepest_ladder == deepest_ladder_searched;
            if (cell.deepest_ladder > 0) {
                s.maxorders = cell.deepest_ladder;
                compute_per_pair(s);
                cell.total_equity_required = equity_to_cover(s);
            }
            const bool qualifies = cell.holds_run_lots && cell.opens_an_order();
            if (qualifies && (!map.best || better_cell(cell, map.cells[*map.best]))) map.best = map.cells.size();
            map.cells.push_back(cell);
        }
    }
    // A balance of 10^15 can hold out for more whole pips than an int32.
    map.most_pips =
        static_cast<std::int32_t>(std::lround(std::min(static_cast<double>(map.most_stop_out_pips), 2147483647.0)));
    return map;
}

}  // namespace dz
