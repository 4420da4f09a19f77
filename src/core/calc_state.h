// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one record of a calculation: the choices and inputs of the latest run,
// its figures, and the report file while a run writes one. Every run
// overwrites it field by field; fields a run does not reach keep their values.
// Its inputs and its figures are records of their own, so that what follows
// from a run (a view, a completed run kept for later) copies them whole.

#include "core/report_file.h"

#include <cstdint>

namespace dz {

// What a run has read from the form and the instrument.
struct ladder_inputs {
    bool fileoutput = false;
    bool standardlot = false;
    std::int32_t numpairs = 0;
    double startlot = 0;
    double booster = 0;
    std::int32_t pipstarter = 0;
    std::int32_t maxorders = 0;
    std::int32_t accountleverage = 0;
    double safetynet = 0;
    // The instrument's pip value of 1.0 lot and margin of 1.0 lot at
    // leverage 1, in the account's currency; 0 for the account type's own.
    double pip_value = 0;
    double lot_margin = 0;
};

// What a run computes from them, per currency pair.
struct ladder_figures {
    std::int32_t negative_pips = 0;
    double total_lots = 0;
    double margin_required = 0;
    double drawdown = 0;
    double safety_amount = 0;
};

struct calc_state : ladder_inputs, ladder_figures {
    report_file_handle report_file;  // the sink of the run's front end
};

// A record with these inputs and no figures yet, to compute on.
inline calc_state state_of(const ladder_inputs& inputs) {
    calc_state s;
    static_cast<ladder_inputs&>(s) = inputs;
    return s;
}

}  // namespace dz
