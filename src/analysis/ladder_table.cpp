// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/ladder_table.h"

#include "core/ladder.h"

namespace dz {

std::vector<ladder_row> ladder_rows(const ladder_inputs& inputs) {
    std::vector<ladder_row> rows;
    rows.reserve(static_cast<std::size_t>(inputs.maxorders > 0 ? inputs.maxorders : 0));
    calc_state s = state_of(inputs);
    // Row k is the run with max orders k, through the report's own steps; the
    // ladder's totals up to level k are the walk's, taken once for all rows.
    walk_levels(inputs, [&](std::int32_t k, double lot, double total_lots, double drawdown) {
        s.maxorders = k;
        compute_negative_pips(s);
        s.total_lots = total_lots;
        s.drawdown = drawdown;
        compute_margin_required(s);
        compute_safety_amount(s);
        rows.push_back({k, lot, s.negative_pips, s.total_lots, s.margin_required, s.drawdown, s.safety_amount,
                        total_equity_one_pair(s), all_pairs(s).total_equity});
    });
    return rows;
}

}  // namespace dz
