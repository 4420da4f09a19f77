// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/parse.h"

#include "math/extended.h"

#include <cmath>
#include <limits>

namespace dz {
namespace {

bool is_blank_or_control(char c) { return static_cast<unsigned char>(c) <= 32; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A quotient below 2^-1100 is 0 as a double, whatever its last bits.
constexpr int smallest_quotient_exponent = -1100;

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank_or_control(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank_or_control(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool int_text_ok(std::string_view text) {
    const std::string_view t = trimmed(text);
    bool any_digit = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '-' && i == 0) continue;
        if (!is_digit(t[i])) return false;
        any_digit = true;
    }
    return any_digit;
}

bool get_int(std::string_view text, std::int32_t& out) {
    out = 0;
    if (!int_text_ok(text)) return false;
    std::string_view t = trimmed(text);
    const bool negative = t.front() == '-';
    if (negative) t.remove_prefix(1);
    // The magnitude may reach 2^31 for the most negative value.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : t) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    if (!negative && magnitude == limit) return false;
    out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool get_real(std::string_view text, double& out) {
    out = 0.0;
    bool seen_point = false;
    std::size_t point_at = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0) continue;
        if (c == '.' && !seen_point) {
            seen_point = true;
            point_at = i;
            continue;
        }
        if (!is_digit(c)) return false;
    }
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = text.substr(negative ? 1 : 0);
    if (body.empty()) return false;  // empty text or a lone '-'

    // value = (integer digits and fraction digits read as one integer) / 10^fraction length.
    // Trailing zeros of the fraction change neither the value nor the quotient,
    // and leaving them out keeps absurdly long texts within range.
    const std::size_t start = negative ? 1 : 0;
    std::string_view whole = text.substr(start, point_at - start);
    std::string_view fraction = seen_point ? text.substr(point_at + 1) : std::string_view{};
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    std::string digits(whole);
    digits.append(fraction);

    // The integer is rounded once, 10^length once, and their quotient once.
    // Beyond the extended range the integer makes the text no number, and
    // the power of ten (or a quotient too small for it) makes the value 0.
    const std::optional<ext> integer = decimal_integer(digits);
    if (!integer) return false;
    const std::optional<ext> power = power_of_ten(fraction.size());
    ext quotient = 0;
    if (power && *integer != 0 && binary_exponent(*integer) - binary_exponent(*power) > smallest_quotient_exponent)
        quotient = *integer / *power;
    const double value = static_cast<double>(negative ? -quotient : quotient);
    if (!std::isfinite(value)) return false;  // beyond the range of a double
    out = value;
    return true;
}

}  // namespace dz
