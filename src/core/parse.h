// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Number syntax of the input fields: integers and decimals with a '.' point,
// whatever the user's locale. Conversions never raise; they report failure.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The text less every leading and trailing byte of code 32 or below
// (the blank and the control characters); inner bytes are kept.
std::string_view trimmed(std::string_view text);

// The lines of a text, split at each '\n' (none for an empty text, and no
// empty last line for a text ending in one).
std::vector<std::string> lines_of(std::string_view text);

// True when the trimmed text is an optional leading '-' followed by digits.
bool int_text_ok(std::string_view text);

// Trims and converts to a 32-bit integer. The output is 0 unless it succeeds.
bool get_int(std::string_view text, std::int32_t& out);

// Converts already trimmed text: optional '-', digits, at most one '.'.
// The output is 0.0 unless it succeeds.
bool get_real(std::string_view text, double& out);

}  // namespace dz
