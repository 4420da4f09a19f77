// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a second window of the program opens: inside the screen's available
// area (its frame too), beside the main window where there is room for it,
// so that neither hides the other.

#include <QRect>

// The frame geometry for a window of `size` (its contents, without the
// frame) opening beside `main` (a frame geometry) on a screen whose
// available area is `available`; `frame` is what the window manager adds
// around a window's contents, as the main window shows it. Where neither
// side has room for its width, it opens narrower beside the main window,
// down to `least_width` (contents).
QRect placed_beside(const QRect& main, QSize size, const QRect& available, const QMargins& frame, int least_width);
