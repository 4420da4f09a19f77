// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace dz {

// Rounds half up to the given number of decimal places, working on the exact
// value the double holds: the double nearest 0.015 lies just below the half
// and becomes 0.01.
double round_places(double x, std::int32_t places);

}  // namespace dz
