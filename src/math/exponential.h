// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The exponential of the extended type, worked out in its own arithmetic:
// the same bits on every machine, where a system's exp of a double may
// differ in its last bit from one library to the next.

#include "math/extended.h"

#include <span>

namespace dz {

// e^-y for y >= 0; 0 once it is below 2^-16000, far under any figure shown.
ext exp_minus(const ext& y);

// Both at once, for the cost of one: e^-y and 1 - e^-y.
struct decay {
    ext left;  // e^-y
    ext gone;  // 1 - e^-y
};
decay decay_of(const ext& y);

// decay_of() of each of `y` into `out`, of the same size: the same bits,
// in less time than one by one.
void decays_of(std::span<const ext> y, std::span<decay> out);

}  // namespace dz
