// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window_placement.h"

#include <algorithm>

QRect placed_beside(const QRect& main, QSize size, const QRect& available, const QMargins& frame, int least_width) {
    // The whole frame within the available area: smaller where it must be.
    int width = std::min(size.width() + frame.left() + frame.right(), available.width());
    const int height = std::min(size.height() + frame.top() + frame.bottom(), available.height());
    const int least = std::min(width, least_width + frame.left() + frame.right());
    const int room_right = available.right() - main.right();
    const int room_left = main.left() - available.left();
    // To the right of the main window, else to its left, else narrower on
    // the side with more room, else as far right as the screen lets it
    // (covering as little of the main window as it can).
    int x = available.right() + 1 - width;
    if (room_right >= width) {
        x = main.right() + 1;
    } else if (room_left >= width) {
        x = main.left() - width;
    } else if (std::max(room_right, room_left) >= least) {
        width = std::max(room_right, room_left);
        x = room_right >= room_left ? main.right() + 1 : main.left() - width;
    }
    // Level with the main window's top where the screen lets it.
    const int y = std::clamp(main.top(), available.top(), available.bottom() + 1 - height);
    return {x, y, width, height};
}
