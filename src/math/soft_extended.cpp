// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "math/soft_extended.h"

#include "math/big_uint.h"
#include "math/wide_uint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace dz {

namespace soft_detail {
[[noreturn]] void out_of_range(const char* what) {
    throw std::range_error(std::string("extended arithmetic: ") + what + " is beyond its range");
}
}  // namespace soft_detail

using soft_detail::out_of_range;
using soft_detail::shift_right_sticky;
using soft_detail::top_bit;

soft_ext soft_ext::from_parts(bool negative, std::int32_t exponent, std::uint64_t significand) {
    soft_ext r;
    r.negative_ = negative;
    if (significand == 0) return r;
    if ((significand & top_bit) == 0 || exponent < lowest_exponent || exponent > highest_exponent)
        throw std::invalid_argument("soft_ext::from_parts: not a normal number");
    r.significand_ = significand;
    r.exponent_ = exponent;
    return r;
}

soft_ext soft_ext::from_double_slowly(double value) {
    soft_ext r;
    r.assign_slowly(value);
    return r;
}

void soft_ext::assign_slowly(double value) {
    if (!std::isfinite(value)) out_of_range("a double that is not finite");
    const auto bits = dz::bit_cast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0 && fraction == 0) return;  // signed zero
    std::int32_t power = biased - 1023;
    if (biased == 0) {
        power = -1022;  // subnormal: no hidden bit
    } else {
        fraction |= std::uint64_t{1} << 52;
    }
    const int zeros = std::countl_zero(fraction);
    significand_ = fraction << zeros;
    exponent_ = power + (11 - zeros);
}

double soft_ext::to_double_slowly() const {
    if (is_zero()) return negative_ ? -0.0 : 0.0;
    const std::uint64_t sign = negative_ ? top_bit : 0;
    std::int64_t power = exponent_;
    std::uint64_t kept = 0;  // significand bits the double keeps
    std::uint64_t rest = 0;  // the bits dropped, left-aligned
    if (power >= -1022) {
        kept = significand_ >> 11;
        rest = significand_ << 53;
    } else {
        // Subnormal: counted in units of 2^-1074.
        const std::int64_t shift = -1011 - power;  // >= 12
        const wide::u128 v = shift_right_sticky({significand_, 0}, static_cast<std::uint64_t>(shift));
        kept = v.hi;
        rest = v.lo;
    }
    if (rest > top_bit || (rest == top_bit && (kept & 1u) != 0)) ++kept;
    if (power >= -1022) {
        if (kept == (std::uint64_t{1} << 53)) {
            kept >>= 1;
            ++power;
        }
        if (power > 1023)
            return negative_ ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        const auto biased = static_cast<std::uint64_t>(power + 1023);
        return dz::bit_cast<double>(sign | (biased << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
    }
    // A subnormal that rounded up to 2^-1022 encodes itself.
    return dz::bit_cast<double>(sign | kept);
}

namespace {

// n rounded once to 64 bits; none beyond the range.
std::optional<soft_ext> rounded(const big_uint& n) {
    if (n.is_zero()) return soft_ext{};
    const std::size_t length = n.bit_length();
    if (length <= 64) {
        const std::uint64_t word = n.bits_from(0);
        const int zeros = std::countl_zero(word);
        return soft_ext::from_parts(false, 63 - zeros, word << zeros);
    }
    const std::size_t cut = length - 64;
    std::uint64_t kept = n.bits_from(cut);
    std::int64_t exponent = static_cast<std::int64_t>(length) - 1;
    const bool round_bit = n.bit(cut - 1);
    const bool sticky = n.any_below(cut - 1);
    if (round_bit && (sticky || (kept & 1u) != 0)) {
        if (kept == ~std::uint64_t{0}) {  // carries into the next power of two
            kept = top_bit;
            ++exponent;
        } else {
            ++kept;
        }
    }
    if (exponent > soft_ext::highest_exponent) return std::nullopt;
    return soft_ext::from_parts(false, static_cast<std::int32_t>(exponent), kept);
}

constexpr std::size_t largest_power_of_ten = 4932;  // 10^4933 is past 2^16384

}  // namespace

std::optional<soft_ext> soft_decimal_integer(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() <= 19) {
        const std::uint64_t value =
            std::accumulate(digits.begin(), digits.end(), std::uint64_t{0},
                            [](std::uint64_t v, char c) { return v * 10 + static_cast<std::uint64_t>(c - '0'); });
        return soft_ext(value);
    }
    // 4934 digits are at least 10^4933: past the range, and past big_uint.
    if (digits.size() > largest_power_of_ten + 1) return std::nullopt;
    big_uint n;
    std::size_t i = 0;
    // Nine digits at a time.
    while (i < digits.size()) {
        const std::size_t take = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t k = 0; k < take; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + k] - '0');
            scale *= 10;
        }
        n.multiply_add(scale, chunk);
        i += take;
    }
    return rounded(n);
}

std::optional<soft_ext> soft_power_of_ten(std::size_t n) {
    if (n > largest_power_of_ten) return std::nullopt;
    // 10^n = 5^n * 2^n, and the power of two changes no rounding.
    if (n <= 27) {  // 5^27 fits a word: exact
        std::uint64_t five = 1;
        for (std::size_t k = 0; k < n; ++k) five *= 5;
        const soft_ext exact(five);
        return soft_ext::make(false, exact.exponent() + static_cast<std::int32_t>(n), exact.significand());
    }
    big_uint five(1);
    std::size_t left = n;
    for (; left >= 13; left -= 13) five.multiply_add(1220703125u, 0);  // 5^13
    std::uint32_t last = 1;
    for (; left > 0; --left) last *= 5;
    five.multiply_add(last, 0);
    const std::optional<soft_ext> r = rounded(five);
    return soft_ext::from_parts(false, r->exponent() + static_cast<std::int32_t>(n), r->significand());
}

namespace {

// The first `count` (1 to 18) significant digits of significand * 2^k for a
// k from -127 to -1, rounded to nearest with ties to even, in 128-bit
// integers: what the general expansion below gives, without writing out
// every digit of the exact value. False where the digits need more than
// 128 bits (the value is below 10^-2 or so, or 10^18 and above).
// The decimal digits of `value` (below 10^18), the last at end[-1], over
// zeros already there. Two digits a step, the upper and the lower nine
// apart: a chain of eighteen divisions, each waiting on the one before,
// cost more than the whole expansion around it.
void write_digits(std::uint64_t value, char* end) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto write = [](std::uint32_t part, char* at) {
        const auto two = [&at](std::uint32_t d) {
            const std::size_t i = std::size_t{2} * d;
            *--at = pairs[i + 1];
            *--at = pairs[i];
        };
        for (; part >= 100; part /= 100) two(part % 100);
        if (part >= 10) {
            two(part);
        } else if (part > 0) {
            *--at = static_cast<char>('0' + part);
        }
    };
    constexpr std::uint64_t billion = 1000000000;
    write(static_cast<std::uint32_t>(value % billion), end);
    if (value >= billion) write(static_cast<std::uint32_t>(value / billion), end - 9);
}

bool expand_in_128_bits(std::uint64_t significand, std::int64_t k, int count, decimal_digits& out) {
    if (k >= 0 || k < -127 || count < 1 || count > 18) return false;
    constexpr std::uint64_t powers[20] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};
    // The value lies in [2^b, 2^(b+1)), b = k + 63: its decimal exponent is
    // floor(b log10 2) or one more (78913 / 2^18 is log10 2 from below).
    const std::int64_t b = k + 63;
    std::int64_t exponent = b >= 0 ? (b * 78913) >> 18 : -((-b * 78913 + (1 << 18) - 1) >> 18);
    const unsigned shift = static_cast<unsigned>(-k);
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const std::int64_t scale = count - 1 - exponent;  // significand * 2^k * 10^scale has `count` digits
        if (scale < 0 || scale > 19) return false;
        const wide::u128 p = wide::multiply(significand, powers[scale]);
        // p >> shift, and what it drops against half of 2^shift: the bit
        // just below the cut and whether any bit below that one is set.
        // Every shift below is within 0 to 63 (shift is 1 to 127); the masks
        // say so to the reader and to the analyser.
        const auto bit = [&p](unsigned n) { return ((n >= 64 ? p.hi >> ((n - 64) & 63) : p.lo >> (n & 63)) & 1) != 0; };
        const auto any_below = [&p](unsigned n) {
            if (n >= 64) return p.lo != 0 || (n > 64 && (p.hi & ((std::uint64_t{1} << ((n - 64) & 63)) - 1)) != 0);
            return n > 0 && (p.lo & ((std::uint64_t{1} << (n & 63)) - 1)) != 0;
        };
        std::uint64_t whole = 0;
        if (shift >= 64) {
            whole = p.hi >> ((shift - 64) & 63);
        } else {
            if ((p.hi >> (shift & 63)) != 0) continue;  // more than 64 bits: the exponent was too small
            whole = (p.hi << ((64 - shift) & 63)) | (p.lo >> (shift & 63));
        }
        const bool half = bit(shift - 1);
        const bool beyond_half = any_below(shift - 1);
        if (whole >= powers[count]) continue;  // the exponent was one too small
        if (whole < powers[count - 1]) return false;
        if (half && (beyond_half || (whole & 1) != 0)) ++whole;
        out.exponent = static_cast<int>(exponent);
        if (whole == powers[count]) {
            whole = powers[count - 1];
            ++out.exponent;
        }
        out.digits.assign(static_cast<std::size_t>(count), '0');
        write_digits(whole, out.digits.data() + out.digits.size());
        return true;
    }
    return false;
}

}  // namespace

decimal_digits soft_expand(const soft_ext& x, int count) {
    decimal_digits out;
    out.negative = x.negative();
    if (x.is_zero()) {
        out.digits.assign(static_cast<std::size_t>(count), '0');
        return out;
    }
    if (expand_in_128_bits(x.significand(), std::int64_t{x.exponent()} - 63, count, out)) return out;
    // |x| = significand * 2^k; for k < 0 that is significand * 5^-k * 10^k.
    const std::int64_t k = std::int64_t{x.exponent()} - 63;
    if (k < -7000) out_of_range("a value to expand");
    big_uint n(x.significand());
    std::int64_t decimal_shift = 0;
    if (k >= 0) {
        n.shift_left(static_cast<std::size_t>(k));
    } else {
        std::int64_t left = -k;
        for (; left >= 13; left -= 13) n.multiply_add(1220703125u, 0);
        std::uint32_t last = 1;
        for (; left > 0; --left) last *= 5;
        n.multiply_add(last, 0);
        decimal_shift = k;
    }
    // All the digits of n, most significant first.
    std::string all;
    while (!n.is_zero()) {
        std::uint32_t chunk = n.divide(1000000000u);
        for (int d = 0; d < 9; ++d) {
            all.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    while (all.size() > 1 && all.back() == '0') all.pop_back();
    std::reverse(all.begin(), all.end());
    out.exponent = static_cast<int>(static_cast<std::int64_t>(all.size()) - 1 + decimal_shift);

    const auto wanted = static_cast<std::size_t>(count);
    if (all.size() <= wanted) {
        all.append(wanted - all.size(), '0');
        out.digits = std::move(all);
        return out;
    }
    // Round at digit `wanted`: above half up, an exact half to even.
    const char first_dropped = all[wanted];
    const bool beyond_half = all.find_first_not_of('0', wanted + 1) != std::string::npos;
    out.digits = all.substr(0, wanted);
    const bool odd = ((out.digits.back() - '0') & 1) != 0;
    if (first_dropped > '5' || (first_dropped == '5' && (beyond_half || odd))) {
        std::size_t i = wanted;
        while (i > 0 && out.digits[i - 1] == '9') out.digits[--i] = '0';
        if (i == 0) {
            out.digits.insert(out.digits.begin(), '1');
            out.digits.pop_back();
            ++out.exponent;
        } else {
            ++out.digits[i - 1];
        }
    }
    return out;
}

}  // namespace dz
