// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/odds_chart_model.h"

#include "formats/odds_text.h"

#include <algorithm>

namespace dz {

// Turns a ladder's odds into bars in percent. Each order adds one entry to all four lists and the
// stop-out adds a last one, so an index means the same bar in each list. The highest bar of either
// kind then sets the share axis.
odds_chart_model odds_chart_of(const ladder_odds& odds, const money_settings& money) {
    odds_chart_model c;
    double highest = 0;
    for (const odds_order& o : odds.orders) {
        c.categories.push_back(std::to_string(o.order));
        // A share of 0.125 becomes a bar of 12.5.
        c.closes.push_back(static_cast<double>(o.closes_here) * 100);
        c.stopped.push_back(0);
        c.texts.push_back(odds_percent(o.closes_here, money));
        highest = std::max(highest, c.closes.back());
    }
    c.categories.emplace_back("S");  // the stop-out, named in the legend
    c.closes.push_back(0);
    c.stopped.push_back(static_cast<double>(odds.stop_out.probability) * 100);
    c.texts.push_back(odds_percent(odds.stop_out.probability, money));
    highest = std::max(highest, c.stopped.back());
    c.closes_name = "take-profit";
    c.stopped_name = "stop-out " + odds_percent(odds.stop_out.probability, money);
    c.shares = axis_scale_for(highest, money);
    c.shares_title = axis_title("% of baskets", c.shares);
    return c;
}

}  // namespace dz
