// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The C library's "C" locale, for tests that hold the program's number
// conversions against the C library's own, whatever the process's locale.

#include <locale.h>

namespace dz::test {

inline locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace dz::test
