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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace dz {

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

    friend soft_ext operator+(const soft_ext& a, const soft_ext& b) { return add(a, b, false); }
    friend soft_ext operator-(const soft_ext& a, const soft_ext& b) { return add(a, b, true); }
    friend soft_ext operator*(const soft_ext& a, const soft_ext& b);
    friend soft_ext operator/(const soft_ext& a, const soft_ext& b);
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

}  // namespace dz
