// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/ladder.h"

#include "math/flmath.h"

namespace dz {

// Computes a ladder's figures for one pair and for all pairs. compute_per_pair() fills the state
// in steps that build on each other: the walk gives lots and drawdown, the lots give the margin,
// and margin and drawdown give the safety amount, so their order matters. Money is worked out in
// ext and narrowed when stored.
int lot_unit(const ladder_inputs& s) { return s.standardlot ? 10 : 1; }

int contract_size(const ladder_inputs& s) { return s.standardlot ? 100000 : 10000; }

// A figure of 0 means that no instrument set one, and the account type's 10 or 1 applies.
ext pip_value(const ladder_inputs& s) { return s.pip_value > 0 ? static_cast<ext>(s.pip_value) : lot_unit(s); }

ext lot_margin(const ladder_inputs& s) { return s.lot_margin > 0 ? static_cast<ext>(s.lot_margin) : contract_size(s); }

void ladder_totals(calc_state& s) {
    double lots = 0;
    double loss = 0;
    // Each call overwrites the one before, so the last level's totals remain, or 0 if no level is
    // walked.
    walk_levels(s, [&](std::int32_t, double, double total_lots, double drawdown) {
        lots = total_lots;
        loss = drawdown;
    });
    s.total_lots = lots;
    s.drawdown = loss;
}

void compute_negative_pips(calc_state& s) { s.negative_pips = s.pipstarter * s.maxorders * 2; }

void compute_margin_required(calc_state& s) {
    s.margin_required = static_cast<double>(static_cast<ext>(s.total_lots) * lot_margin(s) / s.accountleverage);
}

void compute_safety_amount(calc_state& s) {
    if (s.safetynet > 0) {
        // A margin of 100 and a drawdown of 50 with a safetynet of 100 give 150.
        s.safety_amount = static_cast<double>((static_cast<ext>(s.margin_required) + s.drawdown) *
                                              (static_cast<ext>(s.safetynet) / 100));
    } else {
        s.safety_amount = 0;
    }
}

double total_equity_one_pair(const calc_state& s) {
    const ext sum = static_cast<ext>(s.margin_required) + s.drawdown + s.safety_amount;
    return round_places(static_cast<double>(sum), 2);
}

all_pairs_figures all_pairs(const calc_state& s) {
    const ext pairs = s.numpairs;
    return {
        s.negative_pips * s.numpairs, pairs * s.total_lots,
        pairs * s.margin_required,    pairs * s.drawdown,
        pairs * s.safety_amount,      (static_cast<ext>(s.margin_required) + s.drawdown + s.safety_amount) * pairs,
    };
}

void compute_per_pair(calc_state& s) {
    compute_negative_pips(s);
    ladder_totals(s);
    compute_margin_required(s);
    compute_safety_amount(s);
}

ladder_figures per_pair_figures(const ladder_inputs& inputs) {
    calc_state s = state_of(inputs);
    compute_per_pair(s);
    return s;
}

ext equity_to_cover(const calc_state& s) {
    // One pair's sum is rounded to 2 places; several pairs use the unrounded product.
    return s.numpairs > 1 ? all_pairs(s).total_equity : static_cast<ext>(total_equity_one_pair(s));
}

}  // namespace dz
