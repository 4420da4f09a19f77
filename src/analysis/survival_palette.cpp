// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/survival_palette.h"

#include <algorithm>
#include <cmath>

namespace dz {

colour survival_colour(double t) {
    const double x = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0) * static_cast<double>(survival_palette.size() - 1);
    // At t = 1, x is 8: the cap holds i at 7, so i + 1 stays in the array and f = 1 gives the last
    // stop.
    const auto i = std::min(static_cast<std::size_t>(x), survival_palette.size() - 2);
    const double f = x - static_cast<double>(i);
    const colour& a = survival_palette[i];
    const colour& b = survival_palette[i + 1];
    const auto mix = [f](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * f));
    };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

bool dark_ink_on(colour fill) {
    const int strongest = std::max({fill.red, fill.green, fill.blue});
    const int weakest = std::min({fill.red, fill.green, fill.blue});
    return (strongest + weakest) / 2.0 / 255.0 > 0.55;
}

std::optional<double> survival_shade(const survival_map& map, const survival_odds* odds, std::size_t cell) {
    if (cell >= map.cells.size() || !map.cells[cell].opens_an_order()) return std::nullopt;
    if (odds != nullptr) return survival_odds_shade(*odds, cell);
    const survival_cell& c = map.cells[cell];
    if (c.never_stopped_out()) return 1.0;
    // With no stop-out above 0 pips on the map there is nothing to divide by.
    if (!c.stop_out_pips || !(map.most_stop_out_pips > 0)) return 0.0;
    return static_cast<double>(*c.stop_out_pips / map.most_stop_out_pips);
}

}  // namespace dz
