// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The value scale of a chart axis from 0 up past a figure: round ticks,
// labelled in the user's number format (grouping and decimal separator, as
// money is shown). Large figures are counted in thousands, millions,
// billions or trillions, so that a label stays a few characters long and
// the order of magnitude reads at a glance.

#include "core/render.h"

#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct axis_scale {
    std::vector<double> ticks;        // 0 up to the axis's end, in the figures' own units
    std::vector<std::string> labels;  // each tick as the axis shows it, counted in `unit`
    std::string unit;                 // "" or "thousands", "millions", "billions", "trillions"
    double top() const { return ticks.back(); }
};

// Three to five equal steps of 1, 2 or 5 times a power of ten, the last tick
// at or above `highest`. A `highest` that is not above 0 is taken as 1.
axis_scale axis_scale_for(double highest, const money_settings& settings);

// "total equity required, millions"; the title alone for figures counted in units.
std::string axis_title(std::string_view title, const axis_scale& scale);
// The same for an axis of money, naming its currency: "equity (€), thousands".
std::string money_axis_title(std::string_view title, const axis_scale& scale, const money_settings& money);

}  // namespace dz
