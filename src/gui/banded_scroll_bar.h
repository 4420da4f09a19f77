// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A scroll bar painted a band at a time, each band fewer lines tall than
// Qt's raster engine takes to be worth threads.
//
// The engine hands a gradient fill of more than 95 device lines to the
// global thread pool in parts. The report area's scroll bar groove is the
// only such fill in the main window, so its first paint would start two
// threads to fill a strip 16 pixels wide, and start-up would wait on them.
// Each band is drawn by the bar's own style into an image of its own, whose
// size bounds every fill, and copied into place: the pixels are the same.

class QScrollBar;

// Only a bar drawn in Fusion changes; it is drawn by a Fusion of its own.
void paint_in_bands(QScrollBar* bar);
