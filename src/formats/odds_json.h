// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The odds of a price path as the command line's JSON gives them under
// "odds": the settings as typed, each order's step and the stop-out, then
// what a basket can be expected to earn. Figures are written as the CSV
// writes them ("672.00"), not as a JSON library would round them.

#include "analysis/odds.h"
#include "analysis/price_path.h"

#include <string>

namespace dz {

std::string odds_json(const price_path& path, const ladder_odds& odds);

}  // namespace dz
