// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An unsigned integer of up to 16,640 bits in 32-bit words, least
// significant first: enough for every decimal text the parser reads into the
// extended range and every expansion the renderer writes. Only the words in
// use are touched, so small values stay cheap.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace dz {

class big_uint {
public:
    static constexpr std::size_t capacity = 520;

    explicit big_uint(std::uint64_t value = 0) {
        while (value != 0) {
            words_[size_++] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
    }

    bool is_zero() const { return size_ == 0; }

    // this = this * factor + addend
    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) push(static_cast<std::uint32_t>(carry));
    }

    // this = this / divisor; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint64_t t = (rest << 32) | words_[i];
            words_[i] = static_cast<std::uint32_t>(t / divisor);
            rest = t % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    void shift_left(std::size_t bits) {
        if (size_ == 0) return;
        const std::size_t words = bits / 32;
        const unsigned rest = static_cast<unsigned>(bits % 32);
        if (size_ + words + 1 > capacity) throw std::range_error("big_uint: beyond its capacity");
        for (std::size_t i = size_; i-- > 0;) words_[i + words] = words_[i];
        for (std::size_t i = 0; i < words; ++i) words_[i] = 0;
        size_ += words;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = words; i < size_; ++i) {
                const std::uint32_t w = words_[i];
                words_[i] = (w << rest) | carry;
                carry = w >> (32 - rest);
            }
            if (carry != 0) push(carry);
        }
    }

    std::size_t bit_length() const {
        if (size_ == 0) return 0;
        return 32 * (size_ - 1) + static_cast<std::size_t>(std::bit_width(words_[size_ - 1]));
    }

    bool bit(std::size_t n) const {
        const std::size_t w = n / 32;
        return w < size_ && ((words_[w] >> (n % 32)) & 1u) != 0;
    }

    // Whether any bit below bit n is set.
    bool any_below(std::size_t n) const {
        const std::size_t w = std::min(n / 32, size_);
        for (std::size_t i = 0; i < w; ++i)
            if (words_[i] != 0) return true;
        if (w < size_ && n % 32 != 0) return (words_[w] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
        return false;
    }

    // Bits [n, n + 64) as a word.
    std::uint64_t bits_from(std::size_t n) const {
        std::uint64_t out = 0;
        for (std::size_t i = 0; i < 64; ++i)
            if (bit(n + i)) out |= std::uint64_t{1} << i;
        return out;
    }

private:
    void push(std::uint32_t w) {
        if (size_ == capacity) throw std::range_error("big_uint: beyond its capacity");
        words_[size_++] = w;
    }
    void trim() {
        while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    }

    // Words at and above size_ are never read, so they are left as they are.
    std::array<std::uint32_t, capacity> words_;  // cppcheck-suppress uninitMemberVar
    std::size_t size_ = 0;
};

}  // namespace dz
