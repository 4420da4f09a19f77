// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's arithmetic runs with a 64-bit significand, rounded to nearest
// with ties to even, and rounds to double only where a figure is stored.
// Where long double is the x87 type (x86-64, i386) that is long double;
// everywhere else, or when DZ_SOFT_EXTENDED is defined, it is soft_ext, which
// computes the same bits in software. Nothing else in the program names
// long double: it uses `ext` and the functions here. A decimal constant is
// written as a quotient of exact numbers, which rounds once, as the
// compiler rounds the literal: 0.02 is ext(2) / 100.

#include "math/soft_extended.h"

#include <cstddef>
#include <optional>
#include <string_view>

#if !defined(DZ_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define DZ_X87_EXTENDED 1
#include <cmath>
#include <limits>
#endif

namespace dz {

#if defined(DZ_X87_EXTENDED)
using ext = long double;
static_assert(std::numeric_limits<ext>::digits == 64);
static_assert(std::numeric_limits<ext>::round_style == std::round_to_nearest);
inline constexpr bool ext_is_software = false;

// Under clang truncl is a library call that costs five times the round
// trip through a 64-bit integer, which truncates exactly as well below 2^63
// (every rounded figure passes here, so the fuzz build spends a fifth of
// its time in it); a zero keeps its sign, as trunc(-0.5) is -0. GCC's own
// trunc is already the faster of the two.
#if defined(__clang__)
inline ext truncated(ext x) {
    constexpr ext two_to_63 = 9223372036854775808.0L;
    if (!(x > -two_to_63 && x < two_to_63)) return std::trunc(x);  // large, infinite or NaN
    const auto whole = static_cast<ext>(static_cast<long long>(x));
    return whole == 0 ? std::copysign(ext(0), x) : whole;
}
#else
inline ext truncated(ext x) { return std::trunc(x); }
#endif
// A divisor used many times; with the software type its reciprocal is kept.
struct ext_divisor {
    explicit ext_divisor(ext d) : value(d) {}
    ext value;
};
inline ext operator/(ext a, const ext_divisor& d) { return a / d.value; }
inline bool is_finite(ext x) { return std::isfinite(x); }
inline bool is_nan(ext x) { return std::isnan(x); }
#else
using ext = soft_ext;
using ext_divisor = soft_divisor;
inline constexpr bool ext_is_software = true;

inline bool is_finite(const ext&) { return true; }
inline bool is_nan(const ext&) { return false; }
#endif

// The decimal integer `digits` (no sign, no point) rounded once to nearest;
// none when it is beyond the extended range.
std::optional<ext> decimal_integer(std::string_view digits);
// 10^n rounded once to nearest; none when it is beyond the extended range.
std::optional<ext> power_of_ten(std::size_t n);
// The power of two of x's leading bit (x not zero).
int binary_exponent(ext x);
// |x| to `count` significant digits, ties to even on the exact value.
decimal_digits expand(ext x, int count);

}  // namespace dz
