// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the ladder's chart draws, the same for the window and the page: the
// total equity required and the lot level by level, the all-pairs total
// only where the report has all-pairs figures, the balance's line, and both
// axes from 0 with room above the highest figure they show. The front ends
// draw the rows' figures on it.

#include "analysis/axis_scale.h"
#include "analysis/ladder_table.h"
#include "core/render.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The chart's names, as its level axis and its legend show them.
struct ladder_chart_names {
    std::string_view levels = "level";
    std::string_view lot = "lot of the level";
    std::string_view per_pair = "total equity required, per pair";
    std::string_view all_pairs = "total equity required, all pairs";
    std::string_view balance = "balance";
};
inline constexpr ladder_chart_names ladder_chart_words{};

struct ladder_chart_model {
    bool all_pairs = false;  // more than one pair: the all-pairs total is a series of its own
    std::optional<double> balance;
    axis_scale money;  // the totals shown and the balance
    std::string money_title;
    axis_scale lots;
    std::string lots_title;
};

ladder_chart_model ladder_chart_of(const std::vector<ladder_row>& rows, int numpairs, std::optional<double> balance,
                                   const money_settings& money);

}  // namespace dz
