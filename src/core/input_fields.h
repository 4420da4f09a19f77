// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seven numeric inputs in the order a run reads them: the control each
// comes from (and the calc_state field that receives it), its bounds and the
// name the report gives it when it is refused.

#include "core/calc_state.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace dz {

struct numeric_field {
    std::string_view control;
    std::string_view name;
    std::int32_t calc_state::*int_value;  // integer fields
    double calc_state::*real_value;       // decimal fields
    double lower;
    double upper;
};

inline constexpr std::array<numeric_field, 7> numeric_fields = {{
    {"numpairs", "number of currency pairs", &calc_state::numpairs, nullptr, 1, 20},
    {"startlot", "starting lot size", nullptr, &calc_state::startlot, 0.01, 100},
    {"booster", "booster", nullptr, &calc_state::booster, 1, 2},
    {"pipstarter", "pipstarter", &calc_state::pipstarter, nullptr, 10, 200},
    {"maxorders", "max orders", &calc_state::maxorders, nullptr, 2, 20},
    {"accountleverage", "account leverage", &calc_state::accountleverage, nullptr, 1, 1000},
    {"safetynet", "safety net percent", nullptr, &calc_state::safetynet, 0, 1000},
}};

// Reads one field's text into its calc_state field; returns the field result code.
int read_field(const numeric_field& field, std::string_view text, calc_state& state);

}  // namespace dz
