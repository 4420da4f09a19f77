// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/extended.h"

#if defined(DZ_X87_EXTENDED)
#include "core/c_locale.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace dz {

#if defined(DZ_X87_EXTENDED)

// The C library reads and writes long double exactly; the C locale keeps
// its point a point.
std::optional<ext> decimal_integer(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    // Text of zeros alone is stripped to nothing here, and so reads as 0, as empty text does.
    if (digits.empty()) return 0;
    const std::string text(digits);
    const ext value = strtold_l(text.c_str(), nullptr, c_locale());
    // Too many digits make strtold_l return infinity, which is answered as no value.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<ext> power_of_ten(std::size_t n) {
    // Read as text, the power is rounded once, not at each of n multiplications. An n of 4932
    // still fits the x87 format; 4933 overflows and gives none.
    const std::string text = "1e" + std::to_string(n);
    const ext value = strtold_l(text.c_str(), nullptr, c_locale());
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

int binary_exponent(ext x) { return std::ilogb(x); }

// Needs a finite x and a count of at least 1. The buffer holds a count of up to 87 beside sign,
// point, four-digit exponent and closing null.
decimal_digits expand(ext x, int count) {
    char text[96];
    {
        // snprintf takes the point from the thread's locale; a comma there would pass the loop
        // below and land among the digits.
        const c_locale_scope c_numbers;
        std::snprintf(text, sizeof text, "%.*Le", count - 1, x);
    }
    // text is "[-]d.ddd...de[+-]xx"
    decimal_digits e;
    const char* p = text;
    if (*p == '-') {
        e.negative = true;
        ++p;
    }
    // With count 3, 1234.5 prints as "1.23e+03": the digits become 123 and the exponent 3.
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p != '.') e.digits.push_back(*p);
    }
    if (*p == 'e') e.exponent = std::atoi(p + 1);
    return e;
}

#else

std::optional<ext> decimal_integer(std::string_view digits) { return soft_decimal_integer(digits); }
std::optional<ext> power_of_ten(std::size_t n) { return soft_power_of_ten(n); }
int binary_exponent(ext x) { return x.exponent(); }
decimal_digits expand(ext x, int count) { return soft_expand(x, count); }

#endif

}  // namespace dz
