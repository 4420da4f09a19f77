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

std::span<const help_entry> help_entries();

}  // namespace dz
