// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The views of a completed run beside its ladder table, in the order their
// tabs stand: each with its id, its title with the mnemonic the window
// gives it, and the words the page shows above it. The window and the page
// build their tabs from this list; a view's fields are the settings of the
// same id (calculator/settings.h), and its figures are what the calculator
// answers for it.

#include <span>
#include <string>
#include <string_view>

namespace dz {

struct view_entry {
    std::string_view id;     // "path"
    std::string_view title;  // "Price &path"
    std::string_view intro;  // what the page says above it; empty for none
};

std::span<const view_entry> views();
// The view of that id; null for none.
const view_entry* view_named(std::string_view id);
// A title without its mnemonic's '&': "Price path".
std::string plain_title(std::string_view title);

}  // namespace dz
