// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's arithmetic runs with a 64-bit significand and rounds to double
// only where a figure is stored. On x86-64 that is the x87 long double.

#include <limits>

namespace dz {

using ext = long double;
static_assert(std::numeric_limits<ext>::digits == 64,
              "the figures need long double with a 64-bit significand (x86-64 x87)");
static_assert(std::numeric_limits<ext>::round_style == std::round_to_nearest);

}  // namespace dz
