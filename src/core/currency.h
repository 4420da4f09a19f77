// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// ISO 4217 currencies in common use, with the decimals their amounts are
// shown with (0 for JPY, 3 for KWD, 2 for most), as ICU's data has them.

#include "core/render.h"

#include <optional>
#include <string>
#include <string_view>

namespace dz {

// The desktop's currency in its international form, as strfmon's %i shows
// it: the ISO 4217 code (empty where the desktop names none) and where the
// code stands against an amount.
struct desktop_currency {
    std::string code;
    int layout = symbol_before_spaced;
    // Where that currency comes from, in the words of the form's notes.
    std::string named = "the desktop's currency";
};

// The decimals of a known code in capital letters; none for any other text.
std::optional<int> currency_decimals(std::string_view code);

// The text in capital letters when it is three letters of a known code.
std::optional<std::string> currency_code(std::string_view text);

// Money in the account's currency: the desktop's own settings when the
// account is kept in the desktop's currency (or names none); otherwise the
// desktop's separators and international layout, with the account's code in
// place of the desktop's and that currency's decimals.
money_settings account_money(const money_settings& desktop, const desktop_currency& international,
                             const std::string& account_currency);

}  // namespace dz
