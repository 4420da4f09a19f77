// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Extended arithmetic in software: a 64-bit significand, rounded to nearest
// with ties to even after every operation, as the x87 computes with its
// precision control at 64 bits. It gives the program the same figures on
// machines whose long double is something else.
//
// The range is the x87's range of normal numbers, 2^-16382 <= |x| < 2^16384,
// and zero with its sign. There are no infinities and no NaNs: an operation
// whose result falls outside the range, a division by zero, or a double that
// is not finite throws std::range_error. This program's figures stay far
// inside it; the parser settles texts beyond it before any arithmetic.

#include "math/bit_cast.h"
#include "math/wide_uint.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace dz {

class soft_ext;
soft_ext operator/(const soft_ext& a, const soft_ext& b);
namespace soft_detail {
soft_ext round_to_ext(bool negative, std::int64_t exponent, std::uint64_t hi, std::uint64_t lo);
}

class soft_ext {
public:
    static constexpr std::int32_t lowest_exponent = -16382;
    static constexpr std::int32_t highest_exponent = 16383;

    constexpr soft_ext() = default;
    // cppcheck-suppress noExplicitConstructor ; implicit, as for long double
    soft_ext(double value);  // NOLINT(google-explicit-constructor): exact, as long double is
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    // cppcheck-suppress noExplicitConstructor ; implicit, as for long double
    soft_ext(T value)
        : soft_ext(from_magnitude(value < 0, magnitude_of(value))) {}  // NOLINT(google-explicit-constructor)
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    // cppcheck-suppress noExplicitConstructor ; implicit, as for long double
    soft_ext(T value) : soft_ext(from_magnitude(false, value)) {}  // NOLINT(google-explicit-constructor)

    // Rounded to the nearest double, ties to even; beyond the range of a
    // double this is an infinity, as converting a long double is.
    explicit operator double() const;

    // value = (-1)^negative * significand * 2^(exponent - 63), the significand's
    // top bit set; zero has significand 0.
    static soft_ext from_parts(bool negative, std::int32_t exponent, std::uint64_t significand);
    bool negative() const { return negative_; }
    std::int32_t exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }
    bool is_zero() const { return significand_ == 0; }
    // from_parts without its checks, for values known to be normal.
    static soft_ext make(bool negative, std::int32_t exponent, std::uint64_t significand);

    friend soft_ext operator+(const soft_ext& a, const soft_ext& b) { return add(a, b, false); }
    friend soft_ext operator-(const soft_ext& a, const soft_ext& b) { return add(a, b, true); }
    friend soft_ext operator*(const soft_ext& a, const soft_ext& b);
    soft_ext operator-() const {
        soft_ext r = *this;
        r.negative_ = !r.negative_;
        return r;
    }
    soft_ext& operator+=(const soft_ext& b) { return *this = *this + b; }
    soft_ext& operator-=(const soft_ext& b) { return *this = *this - b; }
    soft_ext& operator*=(const soft_ext& b) { return *this = *this * b; }
    soft_ext& operator/=(const soft_ext& b) { return *this = *this / b; }

    // -1, 0 or 1 as a is below, equal to or above b; +0 and -0 are equal, as
    // they are for long double. (No <=>: Qt's moc reads this header and not
    // the <compare> header.)
    friend int compare(const soft_ext& a, const soft_ext& b);
    friend bool operator==(const soft_ext& a, const soft_ext& b) { return compare(a, b) == 0; }
    friend bool operator!=(const soft_ext& a, const soft_ext& b) { return compare(a, b) != 0; }
    friend bool operator<(const soft_ext& a, const soft_ext& b) { return compare(a, b) < 0; }
    friend bool operator<=(const soft_ext& a, const soft_ext& b) { return compare(a, b) <= 0; }
    friend bool operator>(const soft_ext& a, const soft_ext& b) { return compare(a, b) > 0; }
    friend bool operator>=(const soft_ext& a, const soft_ext& b) { return compare(a, b) >= 0; }

private:
    template <typename T>
    static std::uint64_t magnitude_of(T value) {
        const auto wide = static_cast<std::int64_t>(value);
        return wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
    }
    static soft_ext from_magnitude(bool negative, std::uint64_t magnitude);
    static soft_ext add(const soft_ext& a, const soft_ext& b, bool subtract);
    static soft_ext from_double_slowly(double value);
    void assign_slowly(double value);
    double to_double_slowly() const;
    friend soft_ext soft_detail::round_to_ext(bool, std::int64_t, std::uint64_t, std::uint64_t);
    friend soft_ext truncated(const soft_ext& x);

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
};

// Rounded toward zero to an integer, keeping the sign (-0.5 gives -0).
soft_ext truncated(const soft_ext& x);

// The decimal integer `digits` (no sign, no point) rounded once to the
// nearest soft_ext; none when it is beyond the range.
std::optional<soft_ext> soft_decimal_integer(std::string_view digits);
// 10^n rounded once to nearest; none when it is beyond the range.
std::optional<soft_ext> soft_power_of_ten(std::size_t n);

// |x| to `count` significant decimal digits, rounded to nearest with ties to
// even on its exact binary value, as printf's "%.*Le" does:
// |x| = d[0].d[1]... * 10^exponent. Zero gives zeros and exponent 0.
// Supports |x| >= 2^-7000; smaller values throw std::range_error.
struct decimal_digits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};
decimal_digits soft_expand(const soft_ext& x, int count);

// The arithmetic itself is inline: it is most of what a run computes.
namespace soft_detail {

inline constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

[[noreturn]] void out_of_range(const char* what);

// Shifts (v.hi:v.lo) right by n bits; a bit shifted out sets the lowest bit
// ("sticky"), which keeps every rounding decision exact as long as the
// lowest bit stays at least two places below the rounding point.
inline wide::u128 shift_right_sticky(wide::u128 v, std::uint64_t n) {
    if (n == 0) return v;
    if (n < 64) {
        const bool lost = (v.lo << (64 - n)) != 0;
        return {v.hi >> n, (v.lo >> n) | (v.hi << (64 - n)) | std::uint64_t{lost}};
    }
    if (n == 64) return {0, v.hi | std::uint64_t{v.lo != 0}};
    if (n < 128) {
        const bool lost = v.lo != 0 || (v.hi << (128 - n)) != 0;
        return {0, (v.hi >> (n - 64)) | std::uint64_t{lost}};
    }
    return {0, std::uint64_t{(v.hi | v.lo) != 0}};
}

// (hi + lo / 2^64) * 2^(exponent - 63) with hi's top bit set, rounded to
// nearest with ties to even on lo.
// Without branches on the bits: they are as good as random, and a branch
// on them is mispredicted every other time.
inline soft_ext round_to_ext(bool negative, std::int64_t exponent, std::uint64_t hi, std::uint64_t lo) {
    const std::uint64_t up = std::uint64_t{lo > top_bit} | (std::uint64_t{lo == top_bit} & hi & 1u);
    const std::uint64_t sum = hi + up;
    const std::uint64_t carried = std::uint64_t{sum < up};  // all ones, rounded up: the next power of two
    hi = sum | (carried << 63);
    exponent += static_cast<std::int64_t>(carried);
    if (exponent > soft_ext::highest_exponent || exponent < soft_ext::lowest_exponent) [[unlikely]]
        out_of_range("a result");
    return soft_ext::make(negative, static_cast<std::int32_t>(exponent), hi);
}

}  // namespace soft_detail

inline soft_ext::soft_ext(double value) {
    const auto bits = dz::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) [[unlikely]] {
        *this = from_double_slowly(value);  // zero, subnormal, or not finite
        return;
    }
    negative_ = (bits >> 63) != 0;
    significand_ = ((bits << 11) | soft_detail::top_bit);
    exponent_ = biased - 1023;
}

inline soft_ext::operator double() const {
    // A normal double, well inside its range: round the 11 bits it drops.
    if (significand_ == 0 || exponent_ < -1022 || exponent_ > 1022) [[unlikely]]
        return to_double_slowly();
    const std::uint64_t kept = significand_ >> 11;  // with the leading bit, at bit 52
    const std::uint64_t rest = significand_ & 0x7FF;
    const std::uint64_t up = std::uint64_t{rest > 0x400} | (std::uint64_t{rest == 0x400} & kept & 1u);
    const std::uint64_t sign = negative_ ? soft_detail::top_bit : 0;
    // The leading bit adds one to the exponent field below it, and a carry
    // out of the significand (2^53) one more, as the encoding wants.
    const auto below = static_cast<std::uint64_t>(exponent_ + 1023 - 1) << 52;
    return dz::bit_cast<double>(sign | (below + kept + up));
}

inline soft_ext soft_ext::make(bool negative, std::int32_t exponent, std::uint64_t significand) {
    soft_ext r;
    r.negative_ = negative;
    r.significand_ = significand;
    r.exponent_ = significand == 0 ? 0 : exponent;
    return r;
}

inline soft_ext soft_ext::from_magnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return make(false, 0, 0);  // integers have no -0
    const int zeros = std::countl_zero(magnitude);
    return make(negative, 63 - zeros, magnitude << zeros);
}

inline soft_ext soft_ext::add(const soft_ext& a_in, const soft_ext& b_in, bool subtract) {
    soft_ext a = a_in;
    soft_ext b = b_in;
    if (subtract) b.negative_ = !b.negative_;
    if (b.is_zero()) {
        if (a.is_zero()) return make(a.negative_ && b.negative_, 0, 0);
        return a;
    }
    if (a.is_zero()) return b;
    // a is the larger in magnitude
    if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) std::swap(a, b);
    const auto distance = static_cast<std::uint64_t>(std::int64_t{a.exponent_} - b.exponent_);
    // Within 64 places no bit of b is lost.
    const wide::u128 y = distance < 64
                             ? wide::u128{b.significand_ >> distance, (b.significand_ << 1) << (63 - distance)}
                             : soft_detail::shift_right_sticky({b.significand_, 0}, distance);
    if (a.negative_ == b.negative_) {
        std::uint64_t hi = a.significand_ + y.hi;
        // A carry out of the top bit moves the sum one place right, keeping
        // the bit it drops as sticky; without branches, as the carry is
        // as good as random.
        const std::uint64_t carried = std::uint64_t{hi < a.significand_};
        const std::uint64_t lo = (y.lo >> carried) | ((hi << 63) & (0 - carried)) | (y.lo & carried);
        hi = (hi >> carried) | (soft_detail::top_bit & (0 - carried));
        return soft_detail::round_to_ext(a.negative_, std::int64_t{a.exponent_} + static_cast<std::int64_t>(carried),
                                         hi, lo);
    }
    // Magnitudes subtract. Bits were lost from y only when it moved more than
    // 64 places, and then the difference moves at most one place back.
    std::uint64_t lo = 0 - y.lo;
    std::uint64_t hi = a.significand_ - y.hi - std::uint64_t{y.lo != 0};
    // cppcheck-suppress knownConditionTrueFalse ; lo wraps to 0 when y.lo is 0
    if (hi == 0 && lo == 0) return make(false, 0, 0);  // x - x is +0
    const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
    if (shift >= 64) {
        hi = lo << (shift - 64);
        lo = 0;
    } else if (shift > 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
    }
    return soft_detail::round_to_ext(a.negative_, std::int64_t{a.exponent_} - shift, hi, lo);
}

inline soft_ext operator*(const soft_ext& a, const soft_ext& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.is_zero() || b.is_zero()) return soft_ext::make(negative, 0, 0);
    wide::u128 p = wide::multiply(a.significand_, b.significand_);
    // The product of two significands has its top bit at 127 or 126.
    const auto shift = static_cast<unsigned>(1u - (p.hi >> 63));
    p.hi = (p.hi << shift) | ((p.lo >> 63) & shift);
    p.lo <<= shift;
    const std::int64_t exponent = std::int64_t{a.exponent_} + b.exponent_ + 1 - shift;
    return soft_detail::round_to_ext(negative, exponent, p.hi, p.lo);
}

namespace soft_detail {

// a / b, given how to divide a 128-bit number by b's significand.
template <typename Divide>
soft_ext quotient(const soft_ext& a, const soft_ext& b, Divide divide) {
    if (b.is_zero()) out_of_range("a quotient by zero");
    const bool negative = a.negative() != b.negative();
    if (a.is_zero()) return soft_ext::make(negative, 0, 0);
    // The numerator is placed so that the quotient has exactly 64 bits.
    const std::uint64_t larger = std::uint64_t{a.significand() >= b.significand()};
    const wide::u128 n{a.significand() >> larger, (a.significand() << 63) & (0 - larger)};
    const std::int64_t exponent = std::int64_t{a.exponent()} - b.exponent() - static_cast<std::int64_t>(1 - larger);
    std::uint64_t r = 0;
    const std::uint64_t q = divide(n, r);
    // The remainder against half the divisor decides the rounding.
    const std::uint64_t other = b.significand() - r;
    const std::uint64_t lo = r == 0 ? 0 : r > other ? top_bit + 1 : r == other ? top_bit : 1;
    return round_to_ext(negative, exponent, q, lo);
}

}  // namespace soft_detail

inline soft_ext operator/(const soft_ext& a, const soft_ext& b) {
    return soft_detail::quotient(a, b,
                                 [&b](wide::u128 n, std::uint64_t& r) { return wide::divide(n, b.significand(), r); });
}

// A divisor used many times (the powers of ten that round to decimals):
// its reciprocal is found once, and each quotient is the one operator/ gives.
class soft_divisor {
public:
    explicit soft_divisor(const soft_ext& d)
        : d_(d), reciprocal_(d.is_zero() ? 0 : wide::reciprocal(d.significand())) {}
    const soft_ext& value() const { return d_; }
    friend soft_ext operator/(const soft_ext& a, const soft_divisor& d) {
        return soft_detail::quotient(a, d.d_, [&d](wide::u128 n, std::uint64_t& r) {
            return wide::divide_by_reciprocal(n, d.d_.significand(), d.reciprocal_, r);
        });
    }

private:
    soft_ext d_;
    std::uint64_t reciprocal_;
};

inline int compare(const soft_ext& a, const soft_ext& b) {
    const bool a_negative = a.negative_ && !a.is_zero();
    const bool b_negative = b.negative_ && !b.is_zero();
    if (a_negative != b_negative) return a_negative ? -1 : 1;
    // Same sign: order the magnitudes, a zero below every other.
    int order = 0;
    if (a.is_zero() || b.is_zero()) {
        order = static_cast<int>(!a.is_zero()) - static_cast<int>(!b.is_zero());
    } else if (a.exponent_ != b.exponent_) {
        order = a.exponent_ < b.exponent_ ? -1 : 1;
    } else if (a.significand_ != b.significand_) {
        order = a.significand_ < b.significand_ ? -1 : 1;
    }
    return a_negative ? -order : order;
}

inline soft_ext truncated(const soft_ext& x) {
    if (x.is_zero() || x.exponent() >= 63) return x;
    if (x.exponent() < 0) return soft_ext::make(x.negative(), 0, 0);
    const int fraction_bits = 63 - x.exponent();
    return soft_ext::make(x.negative(), x.exponent(), x.significand() & ~((std::uint64_t{1} << fraction_bits) - 1));
}

}  // namespace dz
