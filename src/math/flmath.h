// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "math/extended.h"

#include <cstdint>

namespace dz {

// Rounds half up to the given number of decimal places, working on the exact
// value the double holds: the double nearest 0.015 lies just below the half
// and becomes 0.01.
double round_places(double x, std::int32_t places);

// The decimal a double was typed as, to the extended type's precision: the
// shortest of 15 to 17 significant digits that reads back as that double.
// 0.3 then counts as 0.3, not as the double just below it, so a figure that
// is a half at its last shown decimal is one here too. A double that no
// such decimal gives stays itself.
ext typed_decimal(double x);

}  // namespace dz
