// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// 128-bit products and quotients of 64-bit words, for the software extended
// type. Where the compiler has a 128-bit integer it does the work; elsewhere
// (32-bit targets) the portable forms below do it, and both are tested
// against each other.

#include <cstdint>

namespace dz::wide {

struct u128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// a * b, from 32-bit halves.
constexpr u128 multiply_portable(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low_half = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & low_half;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & low_half;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & low_half)};
}

// (n.hi:n.lo) / d for n.hi < d, so that the quotient fits in 64 bits; the
// remainder goes to `remainder`. One quotient bit per step.
constexpr std::uint64_t divide_portable(u128 n, std::uint64_t d, std::uint64_t& remainder) {
    std::uint64_t r = n.hi;
    std::uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carried = (r >> 63) != 0;
        r = (r << 1) | ((n.lo >> bit) & 1u);
        q <<= 1;
        if (carried || r >= d) {
            r -= d;
            q |= 1u;
        }
    }
    remainder = r;
    return q;
}

#if defined(__SIZEOF_INT128__)
__extension__ using native_u128 = unsigned __int128;

constexpr u128 multiply(std::uint64_t a, std::uint64_t b) {
    const native_u128 p = static_cast<native_u128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

inline std::uint64_t divide(u128 n, std::uint64_t d, std::uint64_t& remainder) {
#if defined(__x86_64__)
    // The processor's own 128-by-64 division; the compiler's 128-bit division
    // cannot know that the quotient fits in 64 bits (n.hi < d) and calls a
    // general routine.
    std::uint64_t q = 0;
    std::uint64_t r = 0;
    asm("divq %4" : "=a"(q), "=d"(r) : "a"(n.lo), "d"(n.hi), "rm"(d) : "cc");
    remainder = r;
    return q;
#else
    const native_u128 wide = (static_cast<native_u128>(n.hi) << 64) | n.lo;
    remainder = static_cast<std::uint64_t>(wide % d);
    return static_cast<std::uint64_t>(wide / d);
#endif
}
#else
constexpr u128 multiply(std::uint64_t a, std::uint64_t b) { return multiply_portable(a, b); }
inline std::uint64_t divide(u128 n, std::uint64_t d, std::uint64_t& remainder) {
    return divide_portable(n, d, remainder);
}
#endif

// For dividing by one d (top bit set) many times: floor((2^128 - 1) / d) - 2^64.
inline std::uint64_t reciprocal(std::uint64_t d) {
    std::uint64_t remainder = 0;
    return divide({~d, ~std::uint64_t{0}}, d, remainder);
}

// divide(n, d, remainder) for d with its top bit set, from d's reciprocal v:
// two multiplications instead of a division (Moller and Granlund, "Improved
// division by invariant integers", 2011, algorithm 4).
constexpr std::uint64_t divide_by_reciprocal(u128 n, std::uint64_t d, std::uint64_t v, std::uint64_t& remainder) {
    u128 q = multiply(v, n.hi);
    q.lo += n.lo;
    q.hi += n.hi + std::uint64_t{q.lo < n.lo};
    q.hi += 1;
    std::uint64_t r = n.lo - q.hi * d;
    if (r > q.lo) {
        --q.hi;
        r += d;
    }
    if (r >= d) {
        ++q.hi;
        r -= d;
    }
    remainder = r;
    return q.hi;
}

}  // namespace dz::wide
