// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one record of a calculation: the choices and inputs of the latest run,
// its figures, and the report file while a run writes one. Every run
// overwrites it field by field; fields a run does not reach keep their values.

#include "core/report_file.h"

#include <cstdint>

namespace dz {

struct calc_state {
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
    std::int32_t negative_pips = 0;
    double total_lots = 0;
    double margin_required = 0;
    double drawdown = 0;
    double safety_amount = 0;
    report_file_handle report_file;  // the sink of the run's front end
};

}  // namespace dz
