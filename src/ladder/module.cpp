// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder window module's entry point, looked up by the main window when
// the ladder is first asked for.

#include "ladder/ladder_window.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT ladder_window_api* dz_make_ladder_window(dz::calculator& calc) {
    return new ladder_window(calc);
}
