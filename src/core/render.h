// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the report renders numbers: "%d", "%f", "%m" and the short general
// form of the input echo. The money settings come in as a value; nothing here
// reads the process locale.

#include "math/extended.h"

#include <cstdint>
#include <string>

namespace dz {

// Where the currency symbol stands against the number.
enum currency_layout : int {
    symbol_before = 0,         // $1.00
    symbol_after = 1,          // 1.00$
    symbol_before_spaced = 2,  // $ 1.00
    symbol_after_spaced = 3,   // 1.00 $  (and every higher value)
};

// Texts are UTF-8. A separator of more than one character is not used:
// ',' stands for thousands and '.' for decimals instead.
struct money_settings {
    std::string currency_symbol;
    int layout = symbol_before;
    std::string thousands_separator = ",";
    std::string decimal_separator = ".";
    int currency_decimals = 2;
};

std::string render_int(std::int32_t value);                           // %d
std::string render_fixed(ext value, const money_settings& settings);  // %f
// %m; a negative amount (never one of the report's) has its sign before
// the symbol and the number: "-$0.99", "-0,99 €".
std::string render_money(ext value, const money_settings& settings);
// As %f, with `decimals` decimals: no grouping, the settings' decimal point.
std::string render_places(ext value, int decimals, const money_settings& settings);
// At most 15 significant digits, no trailing zeros, plain notation from
// 0.0001 up to 10^15, otherwise mantissa and exponent ("1.5E-5").
std::string render_general(double value, const money_settings& settings);
// A number given by its digits, grouped and pointed as money is ("1,234.5"),
// without a currency symbol; `fraction` may be empty.
std::string render_digits(const std::string& whole, const std::string& fraction, const money_settings& settings);
// As render_places, grouped as money is ("68,880.00"); a negative figure
// is not grouped.
std::string render_grouped_places(ext value, int decimals, const money_settings& settings);

}  // namespace dz
