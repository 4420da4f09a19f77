// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Money settings and the desktop's currency from a POSIX locale.

#include "platform/platform.h"

#include <locale.h>

namespace dz {

// The settings of the given locale, converted to UTF-8. Values the locale
// leaves unset mean: symbol before the number, joined, 2 decimals.
money_settings money_settings_of(locale_t locale);

// The desktop's currency in its international form (see desktop_currency);
// the C locale names none.
desktop_currency desktop_currency_of(locale_t locale);

}  // namespace dz
