// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/flmath.h"

#include "core/extended.h"

namespace dz {

double round_places(double x, std::int32_t places) {
    ext factor = 1;
    for (std::int32_t i = 0; i < places && is_finite(factor); ++i) factor *= 10;
    // Product and sum stay in extended precision: forming x * 100 in double
    // would turn 0.01499999... into exactly 1.5 and round the wrong way.
    const ext shifted = truncated(static_cast<ext>(x) * factor + ext(0.5));
    return static_cast<double>(shifted / factor);
}

}  // namespace dz
