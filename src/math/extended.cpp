// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "math/extended.h"

#if defined(DZ_X87_EXTENDED)
#include <cstdint>
#include <cstring>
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

// The x87's own 80 bits, read straight: the significand with its leading
// bit, then the sign and the exponent biased by 16383.
struct x87_bits {
    std::uint64_t significand;
    std::uint16_t sign_and_exponent;
};
x87_bits bits_of(ext x) {
    static_assert(sizeof(ext) >= 10);
    x87_bits b{};
    std::memcpy(&b.significand, &x, sizeof b.significand);
    std::memcpy(&b.sign_and_exponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof b.sign_and_exponent);
    return b;
}
constexpr int x87_bias = 16383;
// A normal number: the exponent neither 0 (zero and the denormals) nor all
// ones (infinities and NaNs), and the leading bit set.
bool is_normal(const x87_bits& b) {
    const int biased = b.sign_and_exponent & 0x7FFF;
    return biased != 0 && biased != 0x7FFF && (b.significand >> 63) != 0;
}

soft_ext soft_of(ext x) {
    if (x == 0) return soft_ext::from_parts(std::signbit(x), 0, 0);
    // A normal number crosses as it is held; libm's frexp and ldexp on the
    // 80-bit type cost more than the whole decimal expansion after them.
    if (const x87_bits b = bits_of(x); is_normal(b))
        return soft_ext::from_parts((b.sign_and_exponent & 0x8000) != 0, (b.sign_and_exponent & 0x7FFF) - x87_bias,
                                    b.significand);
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

int binary_exponent(ext x) {
    if (const x87_bits b = bits_of(x); is_normal(b)) return (b.sign_and_exponent & 0x7FFF) - x87_bias;
    return std::ilogb(x);
}

decimal_digits expand(ext x, int count) { return soft_expand(soft_of(x), count); }

#else

std::optional<ext> decimal_integer(std::string_view digits) { return soft_decimal_integer(digits); }
std::optional<ext> power_of_ten(std::size_t n) { return soft_power_of_ten(n); }
int binary_exponent(ext x) { return x.exponent(); }
decimal_digits expand(ext x, int count) { return soft_expand(x, count); }

#endif

}  // namespace dz
