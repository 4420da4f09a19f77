// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder as CSV (RFC 4180, LF line ends): a header and one row per level.
// Numbers are shown as the report rounds them, with 2 decimals, '.' as the
// separator, no grouping and no symbol, whatever the locale.

#include "analysis/ladder_table.h"
#include "math/extended.h"

#include <string>
#include <vector>

namespace dz {

inline constexpr const char* ladder_csv_header =
    "level,lot,pips_against,lots_in_play,margin_required,drawdown,safety_net,total_equity_required,"
    "total_equity_all_pairs";

// A figure as the CSV and the JSON write it: "672.00".
std::string plain_amount(ext value);

std::string ladder_csv(const std::vector<ladder_row>& rows);

}  // namespace dz
