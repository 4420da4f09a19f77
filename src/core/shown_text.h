// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Outside text echoed in a message. A typed value can hold anything: an
// escape sequence that would steer a terminal, bytes that are no UTF-8, or
// a whole file pasted into a field. A message shows it safely and short.

#include <string>
#include <string_view>

namespace dz {

// The first 80 characters of `text`, then "..." when there are more; a
// control character (C0, DEL, C1) or a byte that is not UTF-8 shown as \xNN.
std::string shown_text(std::string_view text);

// The same in single quotes: 'abc'.
std::string quoted_text(std::string_view text);

}  // namespace dz
