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

constexpr std::size_t series_terms = 16;

// 1 / n at [n - 1], worked out once.
const std::array<ext, series_terms>& reciprocals() {
    static const std::array<ext, series_terms> table = [] {
        std::array<ext, series_terms> values{};
        for (std::size_t i = 0; i < series_terms; ++i) values[i] = ext(1) / ext(static_cast<double>(i + 1));
        return values;
    }();
    return table;
}

// e^-r - 1 for |r| <= 0.35 by its series in Horner's form,
// -r (1 - r/2 (1 - r/3 (1 - ...))): 16 terms reach below the extended
// type's last bit.
ext series_minus_one(const ext& r) {
    const std::array<ext, series_terms>& reciprocal = reciprocals();
    ext p = 1;
    for (std::size_t i = series_terms - 1; i >= 1; --i) p = 1 - r * p * reciprocal[i];
    return -r * p;
}

// Three of them side by side, step for step as one alone: each step waits
// for the one before, so one series leaves the unit idle most of the time,
// and three fill it.
std::array<ext, 3> three_series_minus_one(const ext& r0, const ext& r1, const ext& r2) {
    const std::array<ext, series_terms>& reciprocal = reciprocals();
    ext p0 = 1;
    ext p1 = 1;
    ext p2 = 1;
    for (std::size_t i = series_terms - 1; i >= 1; --i) {
        p0 = 1 - r0 * p0 * reciprocal[i];
        p1 = 1 - r1 * p1 * reciprocal[i];
        p2 = 1 - r2 * p2 * reciprocal[i];
    }
    return {-r0 * p0, -r1 * p1, -r2 * p2};
}

// Up to this, decay_of() sums the series of y itself.
constexpr double small_decay = 0.35;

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
    if (y <= ext(small_decay)) {
        const ext gone = -series_minus_one(y);
        return {1 - gone, gone};
    }
    const ext left = exp_minus(y);
    return {left, 1 - left};
}

void decays_of(std::span<const ext> y, std::span<decay> out) {
    std::size_t i = 0;
    const ext small = small_decay;
    for (; i + 3 <= y.size(); i += 3) {
        if (y[i] <= small && y[i + 1] <= small && y[i + 2] <= small) {
            const std::array<ext, 3> minus_one = three_series_minus_one(y[i], y[i + 1], y[i + 2]);
            for (std::size_t k = 0; k < 3; ++k) {
                const ext gone = -minus_one[k];
                out[i + k] = {1 - gone, gone};
            }
        } else {
            for (std::size_t k = i; k < i + 3; ++k) out[k] = decay_of(y[k]);
        }
    }
    for (; i < y.size(); ++i) out[i] = decay_of(y[i]);
}

}  // namespace dz
