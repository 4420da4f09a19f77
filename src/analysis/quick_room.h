// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A walk's check of its room, the equity against a share of the margin,
// in doubles: away from its tie the answer is the extended figures', and
// costs none of their divisions; near it there is none, and the extended
// figures decide.
//
// Each double here is within a few units of its last place (2^-53) of its
// figure, so their difference is within 2^-49 of the sum of the magnitudes
// it is made of; an answer is given only beyond 2^-40 of that sum, which
// neither the extended figures' rounding nor the slack of a tie (each below
// 2^-59 of it) can cross. A pip converted at the price (a base account)
// divides by the price, which may be near 0: those checks are all the
// extended figures'.

#include "analysis/price_path.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dz {

class quick_room {
public:
    // For the orders placed in `path`, with its money and balance.
    explicit quick_room(const price_path& path);

    // Whether the equity of orders 1..count (of those placed) at `at`, in
    // the path's units, reaches `share` of their margin; none where the
    // doubles leave a doubt.
    std::optional<bool> reaches(std::size_t count, std::int64_t at, double share) const;

private:
    const price_path& path_;
    bool usable_ = false;
    bool priced_ = false;  // the margin follows the price
    double balance_ = 0;
    double per_pip_ = 0;         // the loss of a hundredth of a level's lot a unit behind
    double cost_per_lot_ = 0;    // the commission of a hundredth of a level's lot
    double spread_units_ = 0;    // the spread in units
    double margin_per_lot_ = 0;  // a hundredth's margin, per unit of price where it follows the price
    double first_units_ = 0;     // the first order's open price in units
    double toward_ = 0;
};

inline std::optional<bool> quick_room::reaches(std::size_t count, std::int64_t at, double share) const {
    if (!usable_) return std::nullopt;
    const double lots = static_cast<double>(path_.lots_held[count - 1]);
    const double weighted = static_cast<double>(path_.lots_weighted[count - 1]);
    const double at_units = static_cast<double>(at);
    const double loss = (lots * at_units - weighted + lots * spread_units_) * per_pip_ + lots * cost_per_lot_;
    const double price = priced_ ? first_units_ + toward_ * at_units : 1;
    const double room = balance_ - loss - share * lots * margin_per_lot_ * price;
    const double size = std::fabs(balance_) +
                        (lots * at_units + weighted + lots * std::fabs(spread_units_)) * std::fabs(per_pip_) +
                        lots * std::fabs(cost_per_lot_) +
                        share * lots * std::fabs(margin_per_lot_) * (priced_ ? std::fabs(first_units_) + at_units : 1);
    const double doubt = size * 0x1p-40;
    if (room > doubt) return true;
    if (room < -doubt) return false;
    return std::nullopt;
}

}  // namespace dz
