// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Money settings and the desktop's currency from the user's POSIX locale.
// A running Linux process keeps the locale it started with, so the program
// reads these once at start.

#include "core/currency.h"
#include "core/render.h"

#include <locale.h>

#include <string>

namespace dz {

// The settings of the locale the environment names (LC_ALL, LC_MONETARY,
// LC_NUMERIC, LANG), or of the C locale when that one is not installed.
money_settings money_settings_from_environment();

// The settings of the given locale, converted to UTF-8. Values the locale
// leaves unset mean: symbol before the number, joined, 2 decimals.
money_settings money_settings_of(locale_t locale);

// The desktop's currency in its international form (see desktop_currency);
// the C locale names none.
desktop_currency desktop_currency_of(locale_t locale);
desktop_currency desktop_currency_from_environment();

}  // namespace dz
