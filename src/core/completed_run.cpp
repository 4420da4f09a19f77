// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/completed_run.h"

#include "core/ladder.h"
#include "core/run.h"

#include <utility>

namespace dz {

// Freezes a run into a completed_run and rebuilds a calc_state from one. The overload taking a
// calc_run hands its inputs to the other overload, so per_pair_figures computes the figures afresh
// instead of copying the run's own.
calc_state completed_run::state() const {
    calc_state s = state_of(inputs);
    static_cast<ladder_figures&>(s) = figures;
    return s;
}

completed_run completed_run_of(const calc_run& run) {
    completed_run completed = completed_run_of(run.state(), run.traded(), run.money());
    completed.standardlot_read_as_no = run.standardlot_read_as_no();
    return completed;
}

completed_run completed_run_of(const ladder_inputs& inputs, std::optional<instrument> traded, money_settings money) {
    return {inputs, per_pair_figures(inputs), std::move(traded), std::move(money), {}};
}

}  // namespace dz
