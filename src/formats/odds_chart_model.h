// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the odds' chart draws, the same for the window and the page: for
// each order that opens, the share of baskets closed where it takes its
// profit, a last bar "S" for the share the stop-out closes, in percent, and
// the share axis with its ticks and labels. The front ends only draw it.

#include "analysis/axis_scale.h"
#include "analysis/odds.h"
#include "core/render.h"

#include <string>
#include <vector>

namespace dz {

struct odds_chart_model {
    std::vector<std::string> categories;  // "1", "2", …, "S"
    std::vector<double> closes;           // percent of baskets, a bar per category (0 for "S")
    std::vector<double> stopped;          // percent of baskets: 0 but for "S"
    std::vector<std::string> texts;       // each bar's share as the table writes it: "12.5%"
    std::string closes_name;              // the legend's names
    std::string stopped_name;             // with its share: often too small to see as a bar
    std::string categories_title = "order";
    axis_scale shares;  // from 0
    std::string shares_title;
};

odds_chart_model odds_chart_of(const ladder_odds& odds, const money_settings& money);

}  // namespace dz
