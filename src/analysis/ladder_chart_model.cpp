// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/ladder_chart_model.h"

#include <algorithm>

namespace dz {

namespace {

// Room above the highest figure, so that the curve's top and the balance's
// line do not run along the chart's edge; a bar a little more.
constexpr double money_headroom = 1.05;
constexpr double lots_headroom = 1.1;

}  // namespace

ladder_chart_model ladder_chart_of(const std::vector<ladder_row>& rows, int numpairs, std::optional<double> balance,
                                   const money_settings& money) {
    ladder_chart_model chart;
    chart.all_pairs = numpairs > 1;
    chart.balance = balance;
    double top = balance.value_or(0);
    double top_lot = 0;
    for (const ladder_row& r : rows) {
        top = std::max(top, chart.all_pairs ? static_cast<double>(r.total_equity_all_pairs) : r.total_equity_required);
        top_lot = std::max(top_lot, r.lot);
    }
    chart.money = axis_scale_for(top * money_headroom, money);
    chart.money_title = money_axis_title("total equity required", chart.money, money);
    chart.lots = axis_scale_for(top_lot * lots_headroom, money);
    chart.lots_title = axis_title("lot", chart.lots);
    return chart;
}

}  // namespace dz
