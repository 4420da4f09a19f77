// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A fixed "C" locale for the program's own number conversions, so that they
// mean the same whatever locale the process has been switched to.

#include <locale.h>
#include <clocale>

namespace dz {

locale_t c_locale();

// Switches the calling thread to the C locale for its lifetime.
class c_locale_scope {
public:
    c_locale_scope();
    ~c_locale_scope();
    c_locale_scope(const c_locale_scope&) = delete;
    c_locale_scope& operator=(const c_locale_scope&) = delete;

private:
    locale_t previous_;
};

}  // namespace dz
