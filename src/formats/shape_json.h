// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A ladder's shape as the command line's JSON and the page's answers give
// it: {"step": {"kind", "value"}, "lot": {"kind", "value"}, "max_lot"},
// each value as it was read (the factor, the pips, N, the lot or the list)
// and null for the report's and for the sum of the two before.

#include "analysis/ladder_shape.h"

#include <string>

namespace dz {

std::string shape_json(const ladder_shape& shape);

}  // namespace dz
