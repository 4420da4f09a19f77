// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/survival_map.h"

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "core/ladder.h"
#include "core/parse.h"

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

bool better_cell(const survival_cell& a, const survival_cell& b) {
    if (a.pips_survived != b.pips_survived) return a.pips_survived > b.pips_survived;
    if (a.total_equity_required && b.total_equity_required) {
        const std::uint64_t ca = hundredths(*a.total_equity_required);
        const std::uint64_t cb = hundredths(*b.total_equity_required);
        if (ca != cb) return ca < cb;
    }
    if (a.column != b.column) return a.column < b.column;
    return a.row < b.row;
}

survival_map survival(const ladder_inputs& inputs, double balance) {
    survival_map map;
    map.balance = balance;
    map.cells.reserve(static_cast<std::size_t>(survival_boosters) * survival_pipstarters);
    calc_state s = state_of(inputs);
    for (int column = 0; column < survival_boosters; ++column) {
        s.booster = survival_booster(column);
        for (int row = 0; row < survival_pipstarters; ++row) {
            s.pipstarter = survival_pipstarter(row);
            survival_cell cell;
            cell.column = column;
            cell.row = row;
            cell.deepest_ladder = deepest_ladder(s, balance);
            // A pipstarter of 10 with 3 orders survives 60 pips.
            cell.pips_survived = s.pipstarter * cell.deepest_ladder * 2;
            cell.at_limit = cell.deepest_ladder == deepest_ladder_searched;
            map.most_pips = std::max(map.most_pips, cell.pips_survived);
            if (cell.deepest_ladder > 0) {
                s.maxorders = cell.deepest_ladder;
                // One state serves every cell, so this ladder's depth is set and its per-pair
                // figures are computed before the equity is taken.
                compute_per_pair(s);
                cell.total_equity_required = equity_to_cover(s);
                // The cell is pushed only after this, so the current size is the index it will
                // have.
                if (!map.best || better_cell(cell, map.cells[*map.best])) map.best = map.cells.size();
            }
            map.cells.push_back(cell);
        }
    }
    return map;
}

}  // namespace dz
