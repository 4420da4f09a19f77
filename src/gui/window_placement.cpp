// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window_placement.h"

#include <algorithm>

QRect placed_beside(const QRect& main, QSize size, const QRect& available, const QMargins& frame) {
    // The whole frame within the available area: smaller where it must be.
    const int width = std::min(size.width() + frame.left() + frame.right(), available.width());
    const int height = std::min(size.height() + frame.top() + frame.bottom(), available.height());
    // To the right of the main window, else to its left, else as far right
    // as the screen lets it (covering as little of the main window as it can).
    int x = available.right() + 1 - width;
    if (main.right() + 1 + width <= available.right() + 1) {
        x = main.right() + 1;
    } else if (main.left() - width >= available.left()) {
        x = main.left() - width;
    }
    // Level with the main window's top where the screen lets it.
    const int y = std::clamp(main.top(), available.top(), available.bottom() + 1 - height);
    return {x, y, width, height};
}
