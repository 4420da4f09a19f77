// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "math/extended.h"

#if defined(DZ_X87_EXTENDED)
#include <cstdint>
#endif

namespace dz {

#if defined(DZ_X87_EXTENDED)

// The decimal conversions are the software type's for the x87 too: they
// give the C library's bits (the differential test holds them to strtold
// and printf's %Le), read no locale and cost less. The values cross between
// the two types exactly, through the significand and the power of two.
namespace {

ext x87_of(const soft_ext& x) {
    const ext magnitude = std::ldexp(static_cast<ext>(x.significand()), x.exponent() - 63);
    return x.negative() ? -magnitude : magnitude;
}

soft_ext soft_of(ext x) {
    if (x == 0) return soft_ext::from_parts(std::signbit(x), 0, 0);
    int exponent = 0;
    const ext fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return soft_ext::from_parts(std::signbit(x), exponent - 1, significand);
}

}  // namespace

std::optional<ext> decimal_integer(std::string_view digits) {
    const std::optional<soft_ext> value = soft_decimal_integer(digits);
    if (!value) return std::nullopt;
    return x87_of(*value);
}

std::optional<ext> power_of_ten(std::size_t n) {
    const std::optional<soft_ext> value = soft_power_of_ten(n);
    if (!value) return std::nullopt;
    return x87_of(*value);
}

int binary_exponent(ext x) { return std::ilogb(x); }

decimal_digits expand(ext x, int count) { return soft_expand(soft_of(x), count); }

#else

std::optional<ext> decimal_integer(std::string_view digits) { return soft_decimal_integer(digits); }
std::optional<ext> power_of_ten(std::size_t n) { return soft_power_of_ten(n); }
int binary_exponent(ext x) { return x.exponent(); }
decimal_digits expand(ext x, int count) { return soft_expand(x, count); }

#endif

}  // namespace dz
