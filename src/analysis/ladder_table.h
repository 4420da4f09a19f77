// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder level by level: for each k from 1 to the run's max orders, the
// figures a run with max orders k (and every other input unchanged) reports.

#include "core/calc_state.h"
#include "math/extended.h"

#include <cstdint>
#include <vector>

namespace dz {

struct ladder_row {
    std::int32_t level = 0;
    double lot = 0;                 // the rounded lot of this level
    std::int32_t pips_against = 0;  // pipstarter * level * 2
    double lots_in_play = 0;
    double margin_required = 0;
    double drawdown = 0;
    double safety_net = 0;
    double total_equity_required = 0;  // per pair, rounded as the report rounds it
    ext total_equity_all_pairs = 0;    // for all pairs, computed for one pair too
};

// The ladder level by level for the validated inputs of a run.
std::vector<ladder_row> ladder_rows(const ladder_inputs& inputs);

}  // namespace dz
