// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bits of one type read as another of the same size, as std::bit_cast
// does. Not every standard library the program is built with has
// std::bit_cast yet (the WebAssembly toolchain's libc++ 13 does not);
// copying the bytes is the portable form, and compilers turn it into one
// register move.

#include <cstring>
#include <type_traits>

namespace dz {

template <typename To, typename From>
To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace dz
