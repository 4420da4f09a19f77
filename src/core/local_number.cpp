// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/local_number.h"

#include "core/parse.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dz {

namespace {

// A space, a no-break space and a narrow no-break space all group digits
// where the format's separator is one of them: people type the space.
constexpr std::array<std::string_view, 3> spaces{" ", "\u00A0", "\u202F"};

bool is_space_like(std::string_view s) { return std::find(spaces.begin(), spaces.end(), s) != spaces.end(); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the grouping separator at `at`, or 0.
std::size_t separator_at(std::string_view text, std::size_t at, std::string_view grouping) {
    if (grouping.empty()) return 0;
    if (is_space_like(grouping)) {
        const auto* space = std::find_if(spaces.begin(), spaces.end(),
                                         [&](std::string_view s) { return text.substr(at, s.size()) == s; });
        return space == spaces.end() ? 0 : space->size();
    }
    return text.substr(at, grouping.size()) == grouping ? grouping.size() : 0;
}

bool has_separator(std::string_view text, std::string_view grouping) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (separator_at(text, i, grouping) > 0) return true;
    return false;
}

// `part` without its grouping separators, when they group the digits of one
// run by three (1 to 3 digits, then groups of exactly 3); none otherwise.
std::optional<std::string> ungrouped(std::string_view part, std::string_view grouping) {
    std::string out;
    bool grouped = false;        // a separator seen in the current run
    std::size_t run_digits = 0;  // digits since the run's last separator
    bool run_started = false;    // the current run has digits
    bool runs_grouped = false;   // some earlier run had separators
    for (std::size_t i = 0; i < part.size();) {
        if (const std::size_t n = separator_at(part, i, grouping); n > 0) {
            // A separator follows 1 to 3 digits, then exactly 3.
            if (!run_started || run_digits == 0 || run_digits > 3 || (grouped && run_digits != 3)) return std::nullopt;
            if (runs_grouped && !grouped) return std::nullopt;
            grouped = true;
            run_digits = 0;
            i += n;
            continue;
        }
        if (is_digit(part[i])) {
            run_started = true;
            ++run_digits;
        } else {
            if (grouped && run_digits != 3) return std::nullopt;  // "1.23x"
            if (grouped) runs_grouped = true;
            grouped = false;
            run_started = false;
            run_digits = 0;
        }
        out += part[i];
        ++i;
    }
    if (grouped && run_digits != 3) return std::nullopt;
    return out;
}

}  // namespace

local_number read_local_number(std::string_view typed, const money_settings& format, std::string_view label) {
    const std::string_view text = trimmed(typed);
    const std::string_view decimal =
        format.decimal_separator.empty() ? std::string_view(".") : std::string_view(format.decimal_separator);
    std::string_view grouping = format.thousands_separator;
    if (grouping == decimal) grouping = {};

    // Separators that neither group by three nor mark the decimals: the
    // text as typed (trimmed, as the readers take it), which the field's
    // reader refuses.
    const auto as_typed = [text] { return local_number{std::string(text), {}}; };

    std::string_view whole = text;
    std::string_view fraction;
    bool has_decimal = false;
    if (const std::size_t at = text.find(decimal); at != std::string_view::npos) {
        whole = text.substr(0, at);
        fraction = text.substr(at + decimal.size());
        has_decimal = true;
    }
    if (has_separator(fraction, grouping)) return as_typed();

    std::string read;
    bool ungroups = false;  // a grouping separator dropped
    if (const std::optional<std::string> digits = ungrouped(whole, grouping)) {
        read = *digits;
        ungroups = read.size() != whole.size();
    } else if (!has_decimal && grouping == "." && whole.find('.') == whole.rfind('.')) {
        read = std::string(whole);  // a lone point that groups nothing: the decimal point
    } else {
        return as_typed();
    }
    if (has_decimal) read.append(".").append(fraction);
    if (!ungroups) return local_number{read, {}};

    // Where digits were grouped, the reading in the format's way without
    // grouping: "10.000" is ten thousand, not ten.
    std::string shown;
    for (const char c : read) shown += c == '.' ? std::string(decimal) : std::string(1, c);
    return local_number{read, std::string(label) + " \u201C" + std::string(text) + "\u201D read as " + shown};
}

std::string_view without_currency(std::string_view typed, const money_settings& format) {
    const std::string_view symbol = format.currency_symbol;
    const std::string_view text = trimmed(typed);
    if (symbol.empty() || text.size() <= symbol.size()) return typed;
    // The symbol and the spaces (a no-break one too) that set it apart.
    const auto spaced = [](std::string_view rest) {
        for (bool cut = true; cut;) {
            cut = false;
            for (const std::string_view space : spaces) {
                if (rest.starts_with(space)) {
                    rest.remove_prefix(space.size());
                    cut = true;
                }
                if (rest.ends_with(space)) {
                    rest.remove_suffix(space.size());
                    cut = true;
                }
            }
        }
        return rest;
    };
    if (text.starts_with(symbol)) return spaced(text.substr(symbol.size()));
    if (text.ends_with(symbol)) return spaced(text.substr(0, text.size() - symbol.size()));
    return typed;
}

void read_local_text(std::string& text, const money_settings& format, std::string_view label, std::string& words) {
    local_number read = read_local_number(text, format, label);
    text = std::move(read.text);
    if (!read.words.empty()) words += (words.empty() ? "" : "\n") + read.words;
}

// cppcheck-suppress constParameter ; the text is read in place through it
void read_local_given(std::optional<std::string>& text, const money_settings& format, std::string_view label,
                      std::string& words) {
    if (text) read_local_text(*text, format, label, words);
}

}  // namespace dz
