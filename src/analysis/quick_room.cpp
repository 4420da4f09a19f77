// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/quick_room.h"

#include <cmath>

namespace dz {

// Reduces a path's money to double factors, each computed in the extended type and rounded once.
// The money factors are per hundredth of a lot and already include per_level; distances are in the
// path's units.
quick_room::quick_room(const price_path& path) : path_(path) {
    const path_money& m = path.money;
    // Here a pip's worth follows the price, so no constant per_pip_ exists.
    if (m.how == path_money::kind::base_account) return;
    const ext units = ext(path.units_per_pip);
    const ext per_level = ext(path.per_level);
    const ext hundredths_per_margin = ext(path.leverage) * 100;
    usable_ = true;
    balance_ = static_cast<double>(path.typed_balance);
    // Pip value 10, per_level 2, whole-pip units: 10 * 2 / 100 = 0.2.
    per_pip_ = static_cast<double>(m.pip_value * per_level / (units * 100));
    cost_per_lot_ = static_cast<double>(path.typed_commission * per_level / 100);
    spread_units_ = static_cast<double>(path.typed_spread * units);
    priced_ = m.how != path_money::kind::fixed;
    if (priced_) {
        first_units_ = static_cast<double>(m.first_pips * units);
        toward_ = static_cast<double>(m.toward);
        // Still to be multiplied by the price in units, unlike the fixed margin below.
        margin_per_lot_ =
            static_cast<double>(per_level * m.contract * m.quote_worth / (m.per_unit * units * hundredths_per_margin));
    } else {
        margin_per_lot_ = static_cast<double>(per_level * m.lot_margin / hundredths_per_margin);
    }
}

}  // namespace dz
