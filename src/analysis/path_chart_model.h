// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the price path's chart draws, the same for the window and the page:
// the equity and the margin level as price runs through the ladder, each
// order's open on the equity, the balance, the stop-out and its level, and
// the three axes with their ticks and labels. The front ends only draw it.

#include "analysis/axis_scale.h"
#include "analysis/price_path.h"
#include "core/render.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The legend's names of the chart's series. Where one series draws both the
// stop-out level and the stop-out (the page's), it is named by the last.
struct path_chart_names {
    std::string_view pips = "pips";
    std::string_view equity = "equity";
    std::string_view margin_level = "margin level";
    std::string_view opens = "an order opens";
    std::string_view balance = "balance";
    std::string_view stop_out = "stop-out";
    std::string_view stop_out_level = "stop-out level (margin level axis)";
    std::string_view stop_out_level_and_stop_out = "stop-out level (margin level axis), and the stop-out";
};
inline constexpr path_chart_names path_chart_words{};

struct chart_point {
    double x = 0;
    double y = 0;
};

struct path_chart_model {
    std::vector<chart_point> equity;        // pips, equity (never below 0)
    std::vector<chart_point> margin_level;  // pips, log10 of the margin level in percent
    std::vector<chart_point> opens;         // each order's open on the equity
    double balance = 0;
    std::optional<double> stop_out_pips;
    std::optional<double> stop_out_level;  // log10 of the level in percent
    axis_scale pips;                       // from 0
    axis_scale money;                      // from 0, the balance within it
    // The margin level's axis: whole powers of ten from 10^level_low to
    // 10^level_high, labelled "10%", "100%", "1,000%".
    int level_low = 0;
    int level_high = 1;
    std::vector<std::string> level_labels;
    std::string pips_title = "pips against the first order's open";
    std::string money_title;  // "equity ($)", with its unit past thousands: "equity ($), thousands"
    std::string level_title = "margin level";
    // What a point pointed at reads, beside each equity point: its pips (a
    // bare figure: the legend names them), its equity as money and its
    // margin level as the table writes them; and the balance's and the
    // stop-out level's.
    std::vector<std::string> pips_texts;
    std::vector<std::string> equity_texts;
    std::vector<std::string> level_texts;
    std::string balance_text;
    std::string stop_out_level_text;
};

// The chart of a path with a balance; none without one or without orders.
std::optional<path_chart_model> path_chart_of(const price_path& path, const money_settings& money);

// 10^power as the user writes numbers, with a percent sign: "1%", "0.1%".
std::string power_of_ten_percent(int power, const money_settings& money);

}  // namespace dz
