// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "math/exponential.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace dz {
namespace {

// ln 2 in two parts: the first of 48 bits, so that k times it is exact for
// any k below 2^16; together some 100 bits.
constexpr double ln2_high = 0.6931471805599436;
constexpr double ln2_low = 1.6885250050761978e-15;

// e^-r - 1 for |r| <= 0.35 by its series in Horner's form,
// -r (1 - r/2 (1 - r/3 (1 - ...))): 16 terms reach below the extended
// type's last bit, and the reciprocals are worked out once.
ext series_minus_one(const ext& r) {
    constexpr std::size_t terms = 16;
    // 1 / n at [n - 1].
    static const std::array<ext, terms> reciprocal = [] {
        std::array<ext, terms> table{};
        for (std::size_t i = 0; i < terms; ++i) table[i] = ext(1) / ext(static_cast<double>(i + 1));
        return table;
    }();
    ext p = 1;
    for (std::size_t i = terms - 1; i >= 1; --i) p = 1 - r * p * reciprocal[i];
    return -r * p;
}

}  // namespace

ext exp_minus(const ext& y) {
    if (y > 11000) return 0;  // e^-11000 is about 10^-4777
    // y = k ln 2 + r with |r| <= ln 2 / 2: e^-y = 2^-k e^-r.
    const auto k = static_cast<std::int64_t>(std::llround(static_cast<double>(y) / 0.6931471805599453));
    const ext r = (y - ext(k) * ext(ln2_high)) - ext(k) * ext(ln2_low);
    ext value = 1 + series_minus_one(r);
    // Powers of two, in steps a double holds: each product is exact.
    std::int64_t left = k;
    while (left > 1000) {
        value *= ext(std::ldexp(1.0, -1000));
        left -= 1000;
    }
    return value * ext(std::ldexp(1.0, static_cast<int>(-left)));
}

decay decay_of(const ext& y) {
    if (y <= ext(0.35)) {
        const ext gone = -series_minus_one(y);
        return {1 - gone, gone};
    }
    const ext left = exp_minus(y);
    return {left, 1 - left};
}

}  // namespace dz
