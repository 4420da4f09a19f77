// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A completed run as the views made from it keep it: its validated inputs,
// the per-pair figures computed from them, what it traded and the money
// format of its report. A view drawn from it shows what the report showed,
// however the form or the instrument has changed since.

#include "core/calc_state.h"
#include "core/instrument.h"
#include "core/render.h"

#include <optional>

namespace dz {

class calc_run;

struct completed_run {
    ladder_inputs inputs;
    ladder_figures figures;
    std::optional<instrument> traded;
    money_settings money;
    // The standardlot text where it read as No without being "No".
    std::string standardlot_read_as_no;

    // Inputs and figures as one record, for what reads both.
    calc_state state() const;
};

// The run `run` has just completed (its last calculateClick() answered
// completed).
completed_run completed_run_of(const calc_run& run);
// A completed run of these inputs, its figures computed here.
completed_run completed_run_of(const ladder_inputs& inputs, std::optional<instrument> traded = {},
                               money_settings money = {});

}  // namespace dz
