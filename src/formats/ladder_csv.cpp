// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/ladder_csv.h"

#include "core/render.h"

namespace dz {

// Turns ladder rows into CSV text, writing amounts with default money settings so that the user's
// own format never reaches the file.
std::string plain_amount(ext value) { return render_fixed(value, money_settings{}); }

std::string ladder_csv(const std::vector<ladder_row>& rows) {
    std::string out = std::string(ladder_csv_header) + "\n";
    for (const ladder_row& r : rows) {
        // The nine values follow the order of the names in ladder_csv_header; a column added or
        // moved in one must change in the other.
        out += render_int(r.level) + ',' + plain_amount(r.lot) + ',' + render_int(r.pips_against) + ',' +
               plain_amount(r.lots_in_play) + ',' + plain_amount(r.margin_required) + ',' + plain_amount(r.drawdown) +
               ',' + plain_amount(r.safety_net) + ',' + plain_amount(r.total_equity_required) + ',' +
               plain_amount(r.total_equity_all_pairs) + '\n';
    }
    return out;
}

}  // namespace dz
