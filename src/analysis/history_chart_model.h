// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the replay's two charts draw, the same for the window and the page:
// the balance and the equity through the file's time with each stop-out
// marked, and the baskets closed at their take-profit by the deepest order
// they reached beside those the stop-out closed. The axes' ticks and labels
// are here; the front ends only draw them.

#include "analysis/axis_scale.h"
#include "analysis/history_replay.h"
#include "analysis/path_chart_model.h"
#include "core/render.h"

#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct history_chart_names {
    std::string_view balance = "balance";
    std::string_view equity = "equity";
    std::string_view stop_outs = "a stop-out";
    std::string_view take_profits = "take-profit";
    std::string_view stopped = "stop-out";
};
inline constexpr history_chart_names history_chart_words{};

struct history_chart_model {
    // Days from the file's first time; money (the equity never below 0).
    std::vector<chart_point> balance;
    std::vector<chart_point> equity;
    std::vector<chart_point> stop_outs;  // on the equity
    // The time axis: ticks at round times (hours, days, months or years),
    // in days from the first time, and their labels ("2021-03").
    std::vector<double> time_ticks;
    std::vector<std::string> time_labels;
    double time_end = 1;  // the axis's end, in days
    axis_scale money;     // from 0
    std::string time_title = "time, as the file gives it";
    std::string money_title;  // "money ($)"
    // What a point pointed at reads: its time, balance and equity.
    std::vector<std::string> time_texts;
    std::vector<std::string> balance_texts;
    std::vector<std::string> equity_texts;

    // The bar: one category per order count and one for the stop-outs.
    std::vector<std::string> categories;  // "1", "2", …, "S" for the stop-outs
    std::vector<double> take_profits;     // per order count; 0 in the stop-outs' place
    std::vector<double> stopped;          // 0 but in the stop-outs' place
    axis_scale counts;
    std::string orders_title = "deepest order";
    std::string counts_title = "baskets";
};

// The charts of a replay; none where its curve is empty.
std::optional<history_chart_model> history_chart_of(const history_answer& history, const money_settings& money);

// Round times for an axis from `first` to `last` (ms): 3 to 8 ticks where
// the span allows, each with its label.
struct time_ticks {
    std::vector<std::int64_t> at;
    std::vector<std::string> labels;
};
time_ticks time_ticks_for(std::int64_t first, std::int64_t last);

}  // namespace dz
