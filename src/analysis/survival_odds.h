// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The survival map by odds: for every booster and pipstarter, the chance a
// basket of the map's path there (the run's max orders, the map's balance
// and stop-out level) is stopped out, for a take-profit, as the odds have
// it (the path's costs, orders a level and side; price walking at random).
// Fewer stop-outs are better.

#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "core/calc_state.h"
#include "core/instrument.h"
#include "math/extended.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace dz {

struct survival_odds {
    // Per cell of the map, in its order: none where the cell carries no
    // order or its path gives no odds (no stop-out comes, or a price would
    // reach 0).
    std::vector<std::optional<ext>> stop_out_probability;
    // The fewest stop-outs among the cells that hold at least the run's
    // lots; ties go as the map's better cell.
    std::optional<std::size_t> best;
    // The least and greatest chance above 0 on the map, the ends of its scale.
    std::optional<ext> least;
    std::optional<ext> greatest;
};

// Where a cell's chance lies on the map's scale, from 0 (the most
// stop-outs) to 1 (the fewest), by the chance's logarithm between the
// greatest and the least: stop-outs of 1 in 10 and 1 in 1,000 are as far
// apart as 1 in 1,000 and 1 in 100,000. A chance of 0 is 1; none for a cell
// without one.
std::optional<double> survival_odds_shade(const survival_odds& odds, std::size_t cell);

// `inputs` holds the validated inputs of the run the map was made for;
// `settings` needs the map's balance and a stop-out level.
survival_odds survival_by_odds(const survival_map& map, const ladder_inputs& inputs, const path_settings& settings,
                               const std::optional<instrument>& traded, const odds_settings& odds);

}  // namespace dz
