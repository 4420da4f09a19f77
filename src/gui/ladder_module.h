// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Loads the ladder window module on first use. It is looked for beside the
// program (a build tree) and then where an installation puts it; nothing
// from the environment or the working directory steers the search.

#include "ladder/ladder_window_api.h"

#include <QString>

#include <functional>
#include <memory>

using ladder_window_factory = std::function<std::unique_ptr<ladder_window_api>(dz::calculator& calc, QString& failure)>;

// Creates the window from the module, drawing from `calc`, or sets
// `failure` and returns null.
std::unique_ptr<ladder_window_api> load_ladder_window(dz::calculator& calc, QString& failure);
