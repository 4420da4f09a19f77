// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the settings and figures mean, in the words every front end's help
// gives them.

#include <span>

namespace dz {

struct help_entry {
    const char* term;
    const char* meaning;
};

// The terms every front end's help gives: the form's fields, the report's
// figures and the views, in that order.
std::span<const help_entry> help_entries();
// The window's keys, last in its help.
const help_entry& window_shortcuts_help();

}  // namespace dz
