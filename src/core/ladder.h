// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder of order sizes and the capital figures derived from it.

#include "core/calc_state.h"
#include "math/extended.h"
#include "math/flmath.h"

namespace dz {

// Money per pip and lot: 10 on a standard (100K) account, 1 on a 10K account.
int lot_unit(const ladder_inputs& s);
// Units in 1.0 lot.
int contract_size(const ladder_inputs& s);
// The money one pip of 1.0 lot is worth, and the margin 1.0 lot ties up at
// leverage 1: the instrument's figures, or the account type's own.
ext pip_value(const ladder_inputs& s);
ext lot_margin(const ladder_inputs& s);

// The ladder level by level, from 1 to s.maxorders: `each(level, lot,
// total_lots, drawdown)` with that level's rounded lot and the totals of the
// ladder that ends there, which are what ladder_totals() gives for max orders
// `level` (the same steps in the same order).
template <typename Each>
void walk_levels(const ladder_inputs& s, Each each);

// Sets total_lots and drawdown from startlot, booster, pipstarter, maxorders
// and standardlot.
void ladder_totals(calc_state& s);

// The per-pair figures, in the order the report shows them.
void compute_negative_pips(calc_state& s);
void compute_margin_required(calc_state& s);
void compute_safety_amount(calc_state& s);  // 0 unless safetynet is above 0
double total_equity_one_pair(const calc_state& s);

// Figures for all pairs together. They are shown, never stored, so they keep
// the full extended precision up to their rendering.
struct all_pairs_figures {
    std::int32_t negative_pips;
    ext total_lots;
    ext margin_required;
    ext drawdown;
    ext safety_amount;
    ext total_equity;
};
all_pairs_figures all_pairs(const calc_state& s);

// Every per-pair figure of a run from its validated inputs, each step in the
// order the report takes them.
void compute_per_pair(calc_state& s);
// The same figures as a value, for inputs kept apart from a run.
ladder_figures per_pair_figures(const ladder_inputs& inputs);

// The report's last "total equity required": the per-pair figure for one
// pair, the all-pairs figure otherwise. Needs the per-pair figures.
ext equity_to_cover(const calc_state& s);

// The totals of a ladder one level deeper, whose new level's rounded lot is
// `lot`: every level counts twice, in the loss and in the lots. `pips` is
// the pipstarter, `pip` the pip value.
inline double drawdown_with(double drawdown, double lot, const ext& pips, const ext& pip) {
    const ext level_loss = (pips * lot) * pip;
    return static_cast<double>(level_loss * 2 + drawdown);
}
inline double lots_with(double total_lots, double lot) {
    return static_cast<double>(static_cast<ext>(lot) * 2 + total_lots);
}

template <typename Each>
void walk_levels(const ladder_inputs& s, Each each) {
    double lots = 0;
    double loss = 0;
    const ext pip = pip_value(s);
    const ext booster = s.booster;
    const ext pips = s.pipstarter;
    // startlot grown by the booster level - 1 times, rounded to double after
    // each step (a rounded lot never feeds the next level), carried along.
    double grown = s.startlot;
    for (std::int32_t level = 1; level <= s.maxorders; ++level) {
        if (level > 1) grown = static_cast<double>(static_cast<ext>(grown) * booster);
        const double lot = round_places(grown, 2);
        loss = drawdown_with(loss, lot, pips, pip);
        lots = lots_with(lots, lot);
        each(level, lot, lots, loss);
    }
}

}  // namespace dz
