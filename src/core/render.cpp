// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/render.h"

#include <algorithm>
#include <cmath>

namespace dz {
namespace {

constexpr int expansion_digits = 18;

// |value| expanded to 18 significant digits, rounded to nearest with ties to
// even on the exact binary value: value = d[0].d[1]...d[17] * 10^exponent.
struct expansion : decimal_digits {
    bool is_zero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

expansion expand(ext value) { return {dz::expand(value, expansion_digits)}; }

// Adds one to a string of decimal digits; returns false when it carried out
// of the leftmost digit (which the caller then supplies).
bool increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// The digits of |value| * 10^decimals, rounded half up on the 18-digit
// expansion at the last shown decimal, without leading zeros ("0" for none).
std::string scaled_digits(const expansion& e, int decimals) {
    const int keep = e.exponent + 1 + decimals;  // expansion digits left of the cut
    if (keep < 0) return "0";
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(keep, 1)) + 1);
    out.append(e.digits, 0, static_cast<std::size_t>(std::min(keep, expansion_digits)));
    if (keep > expansion_digits) out.append(static_cast<std::size_t>(keep - expansion_digits), '0');
    if (keep < expansion_digits && e.digits[static_cast<std::size_t>(keep)] >= '5') {
        if (!increment(out)) out.insert(out.begin(), '1');
    }
    const auto first = out.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    out.erase(0, first);
    return out;
}

// Counts UTF-8 characters, not bytes.
std::size_t character_count(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string thousands_of(const money_settings& s) {
    return character_count(s.thousands_separator) > 1 ? std::string(",") : s.thousands_separator;
}

std::string decimal_of(const money_settings& s) {
    return character_count(s.decimal_separator) == 1 ? s.decimal_separator : std::string(".");
}

std::string group_by_three(const std::string& digits, const std::string& separator) {
    if (separator.empty()) return digits;
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string non_finite(ext value) {
    if (is_nan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Fixed notation: integer digits (grouped when a separator is given), then
// the decimal separator and exactly `decimals` digits.
std::string fixed(ext value, int decimals, const std::string& thousands, const std::string& point) {
    if (!is_finite(value)) return non_finite(value);
    // Far below any decimal shown (a chance of a chance, say) a figure is 0:
    // its digits need not, and past the type's range could not, be worked out.
    if (value != 0 && decimals < 300 && binary_exponent(value) < -1100) value = 0;
    const expansion e = expand(value);
    std::string digits = scaled_digits(e, decimals);
    const std::size_t width = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    const std::size_t split = digits.size() - static_cast<std::size_t>(decimals);
    const bool shows_nonzero = digits.find_first_not_of('0') != std::string::npos;
    std::string out;
    out.reserve(digits.size() + point.size() + 1 + (split / 3) * thousands.size());
    if (e.negative && shows_nonzero) out += '-';
    if (thousands.empty()) {
        out.append(digits, 0, split);
    } else {
        out += group_by_three(digits.substr(0, split), thousands);
    }
    if (decimals > 0) out.append(point).append(digits, split);
    return out;
}

}  // namespace

std::string render_int(std::int32_t value) { return std::to_string(value); }

std::string render_fixed(ext value, const money_settings& settings) {
    return fixed(value, 2, std::string(), decimal_of(settings));
}

std::string render_places(ext value, int decimals, const money_settings& settings) {
    return fixed(value, std::max(0, decimals), std::string(), decimal_of(settings));
}

std::string render_money(ext value, const money_settings& settings) {
    const int decimals = std::max(0, settings.currency_decimals);
    std::string number = fixed(value, decimals, thousands_of(settings), decimal_of(settings));
    // The report's amounts are never negative; an answer's loss or result
    // may be, and a trader reads its sign before the whole amount, symbol
    // and all ("-$0.99", "-0,99 €"), as most desktops write it.
    // An amount that rounds to nothing has no sign to read.
    const bool negative = number.starts_with('-');
    if (negative) number.erase(0, 1);
    const bool shows_nothing = number.find_first_of("123456789") == std::string::npos;
    const std::string& symbol = settings.currency_symbol;
    const std::string sign = negative && !shows_nothing ? "-" : "";
    switch (settings.layout) {
        case symbol_before:
            return sign + symbol + number;
        case symbol_after:
            return sign + number + symbol;
        case symbol_before_spaced:
            return sign + symbol + " " + number;
        default:
            return sign + number + " " + symbol;
    }
}

std::string render_digits(const std::string& whole, const std::string& fraction, const money_settings& settings) {
    const std::string grouped = group_by_three(whole, thousands_of(settings));
    return fraction.empty() ? grouped : grouped + decimal_of(settings) + fraction;
}

std::string render_grouped_places(ext value, int decimals, const money_settings& settings) {
    const std::string digits = render_places(value, decimals, money_settings{});
    const std::size_t point = digits.find('.');
    if (digits.starts_with('-') || point == std::string::npos) return render_places(value, decimals, settings);
    return render_digits(digits.substr(0, point), digits.substr(point + 1), settings);
}

std::string render_general(double value, const money_settings& settings) {
    constexpr int significant = 15;
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    const expansion e = expand(value);
    if (e.is_zero()) return "0";

    std::string digits = e.digits.substr(0, significant);
    int exponent = e.exponent;
    if (e.digits[significant] >= '5' && !increment(digits)) {
        digits.insert(digits.begin(), '1');
        ++exponent;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string point = decimal_of(settings);
    const std::string sign = e.negative ? "-" : "";

    if (exponent < -4 || exponent >= significant) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += point + digits.substr(1);
        return sign + mantissa + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return sign + "0" + point + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + point + digits.substr(whole);
}

}  // namespace dz
