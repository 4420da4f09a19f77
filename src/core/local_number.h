// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Numbers as a trader types them in the fields of the ladder's views and the
// instrument dialog: in the money format's way, "2.755,20" in German as
// "2,755.20" in English. The nine fields of the main window and the command
// line keep their own syntax, a point and no grouping.

#include "core/render.h"

#include <optional>
#include <string>
#include <string_view>

namespace dz {

struct local_number {
    // The text with a point for the decimal separator and no grouping, as
    // the readers take it. A text whose separators cannot be read so is
    // left as typed, for the field's reader to refuse in its own words.
    std::string text;
    // How a text was read where grouping separators were dropped ("read as
    // 2755,20" for "2.755,20"); else empty.
    std::string words;
};

// Reads `typed` with the decimal separator of `format`, and ignores its
// grouping separator where it groups the whole number's digits by three.
// A point that does not group digits by three is the decimal point, as in
// every other field. Anything else in the text is kept for the reader to
// judge. `label` names the field in the words.
local_number read_local_number(std::string_view typed, const money_settings& format, std::string_view label);
// `typed` without `format`'s currency symbol before or after the number
// (and the spaces beside it), as an amount copied from a report has it:
// "$2,755.20" is "2,755.20". Else `typed` as it is.
std::string_view without_currency(std::string_view typed, const money_settings& format);

// Reads a field's text in place as read_local_number() does; a text not
// given stays so. How it was read, where that needs saying, is added to
// `words` on a line of its own.
void read_local_text(std::string& text, const money_settings& format, std::string_view label, std::string& words);
void read_local_given(std::optional<std::string>& text, const money_settings& format, std::string_view label,
                      std::string& words);

}  // namespace dz
