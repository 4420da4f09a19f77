// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The JSON the core writes (the page's answers, the odds in the command
// line's JSON), written by hand: the core has nothing but the standard
// library. Each function gives a value's JSON text.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz::json {

// A string: a quote, a backslash or a control character never ends it.
std::string string(std::string_view text);
// A finite number to 15 significant digits, as the report writes figures;
// null for any other.
std::string number(double value);
std::string optional_number(const std::optional<double>& value);
std::string boolean(bool value);
inline std::string null() { return "null"; }
// An array of values already in JSON, and of plain strings.
std::string array(const std::vector<std::string>& values);
std::string strings(const std::vector<std::string>& texts);
// An object of members whose values are already in JSON, in this order.
std::string object(std::initializer_list<std::pair<std::string_view, std::string>> members);
std::string object(const std::vector<std::pair<std::string, std::string>>& members);
// Bytes as base64, for a file a JSON string could not carry byte for byte.
std::string base64(std::string_view bytes);

}  // namespace dz::json
