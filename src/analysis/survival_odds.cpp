// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/survival_odds.h"

#include "analysis/ladder_table.h"

#include <algorithm>
#include <cmath>

namespace dz {

survival_odds survival_by_odds(const survival_map& map, const ladder_inputs& inputs, const path_settings& settings,
                               const std::optional<instrument>& traded, const odds_settings& odds) {
    survival_odds out;
    out.stop_out_probability.reserve(map.cells.size());
    calc_state s = state_of(inputs);
    path_settings on_path = settings;
    on_path.balance = map.balance;
    // The map varies the report's ladder, whatever shape the path runs.
    on_path.shape.reset();
    on_path.stop_out_level = map.stop_out_level;
    for (const survival_cell& cell : map.cells) {
        std::optional<ext> chance;
        // The map's own path: the run's max orders, the map's balance and level.
        if (cell.opens_an_order()) {
            s.booster = survival_booster(cell.column);
            s.pipstarter = survival_pipstarter(cell.row);
            const odds_answer answer = odds_of(path_of(s, on_path, traded), odds);
            if (answer.odds) chance = answer.odds->stop_out.probability;
        }
        if (chance && *chance > 0) {
            if (!out.least || *chance < *out.least) out.least = chance;
            if (!out.greatest || *chance > *out.greatest) out.greatest = chance;
        }
        // As the map's best: among the cells that hold at least the run's lots.
        if (chance && cell.holds_run_lots) {
            const std::size_t at = out.stop_out_probability.size();
            const bool better =
                !out.best || *chance < *out.stop_out_probability[*out.best] ||
                (*chance == *out.stop_out_probability[*out.best] && better_cell(cell, map.cells[*out.best]));
            if (better) out.best = at;
        }
        out.stop_out_probability.push_back(chance);
    }
    return out;
}

std::optional<double> survival_odds_shade(const survival_odds& odds, std::size_t cell) {
    const std::optional<ext>& chance = odds.stop_out_probability[cell];
    if (!chance) return std::nullopt;
    if (!(*chance > 0) || !odds.least || !(*odds.greatest > *odds.least)) return 1.0;
    // The logarithm of a ratio of two extended figures: their ratio can be
    // beyond a double's range, their binary exponents not.
    const auto log2_of = [](const ext& x) {
        const int e = binary_exponent(x);
        // x times 2^-e, in steps a double holds: each product exact.
        ext scaled = x;
        int left = -e;
        for (; left > 1000; left -= 1000) scaled *= ext(std::ldexp(1.0, 1000));
        for (; left < -1000; left += 1000) scaled *= ext(std::ldexp(1.0, -1000));
        scaled *= ext(std::ldexp(1.0, left));
        return e + std::log2(static_cast<double>(scaled));
    };
    const double top = log2_of(*odds.greatest);
    const double bottom = log2_of(*odds.least);
    // Ends a few units of the last place apart: one shade, as for equal ends.
    if (!(top > bottom)) return 1.0;
    return std::clamp((top - log2_of(*chance)) / (top - bottom), 0.0, 1.0);
}

}  // namespace dz
