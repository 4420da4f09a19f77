// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/path_chart_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace dz {

namespace {

// How many points each step between two opens gets: the margin level is
// drawn on a log axis, where a straight piece of it bends.
constexpr int points_between_opens = 12;

}  // namespace

std::string power_of_ten_percent(int power, const money_settings& money) {
    // The digits of 10^|power|: a one and its zeros, read the other way round below 1.
    std::string digits(static_cast<std::size_t>(power >= 0 ? power : -power), '0');
    if (power >= 0) {
        digits.insert(digits.begin(), '1');
        return render_digits(digits, "", money) + "%";
    }
    digits.back() = '1';
    return render_digits("0", digits, money) + "%";
}

std::optional<path_chart_model> path_chart_of(const price_path& path, const money_settings& money) {
    if (!path.settings.balance || path.orders.empty()) return std::nullopt;
    path_chart_model chart;
    chart.balance = *path.settings.balance;

    // A pipstarter past the last open, and the stop-out with room after it.
    const auto last_open = static_cast<double>(path.orders.back().opens_at);
    double end = last_open + path.pipstarter;
    if (path.stop_out) end = std::max(end, static_cast<double>(path.stop_out->pips) * 1.08 + 1);
    const std::vector<path_point> curve = path_curve(path, end, points_between_opens);

    double lowest_level = std::numeric_limits<double>::max();
    double highest_level = 0;
    for (const path_point& p : curve) {
        chart.equity.push_back({p.pips, std::max(0.0, p.equity)});
        chart.pips_texts.push_back(render_places(p.pips, 1, money));
        chart.equity_texts.push_back(render_money(p.equity, money));
        chart.level_texts.push_back(p.margin_level > 0 ? render_grouped_places(p.margin_level, 2, money) + "%" : "");
        if (p.margin_level > 0) {
            chart.margin_level.push_back({p.pips, std::log10(p.margin_level)});
            lowest_level = std::min(lowest_level, p.margin_level);
            highest_level = std::max(highest_level, p.margin_level);
        }
    }
    // Each order's open, on the equity once it has opened: the curve has
    // the point just before an open first, then the one after it.
    for (const chart_point& p : chart.equity) {
        const bool is_open = std::any_of(path.orders.begin(), path.orders.end(),
                                         [&](const path_order& o) { return static_cast<double>(o.opens_at) == p.x; });
        if (!is_open) continue;
        if (!chart.opens.empty() && chart.opens.back().x == p.x) {
            chart.opens.back() = p;
        } else {
            chart.opens.push_back(p);
        }
    }

    chart.balance_text = render_money(chart.balance, money);
    chart.money = axis_scale_for(chart.balance * 1.05, money);
    chart.money_title = money_axis_title("equity", chart.money, money);
    chart.pips = axis_scale_for(end, money);

    if (path.stop_out && path.settings.stop_out_level) {
        chart.stop_out_pips = static_cast<double>(path.stop_out->pips);
        const double kept = *path.settings.stop_out_level;
        chart.stop_out_level = std::log10(kept);
        chart.stop_out_level_text = render_grouped_places(kept, 2, money) + "%";
        lowest_level = std::min(lowest_level, kept);
        highest_level = std::max(highest_level, kept);
    }
    // Whole powers of ten around the margin levels drawn.
    chart.level_low = highest_level > 0 ? static_cast<int>(std::floor(std::log10(lowest_level))) : 0;
    chart.level_high =
        highest_level > 0 ? std::max(chart.level_low + 1, static_cast<int>(std::ceil(std::log10(highest_level)))) : 1;
    for (int power = chart.level_low; power <= chart.level_high; ++power)
        chart.level_labels.push_back(power_of_ten_percent(power, money));
    return chart;
}

}  // namespace dz
