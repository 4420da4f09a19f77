// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What every chart of the ladder window takes from the palette alike: the
// base behind it, the text colour for its legend, axes' labels and titles,
// and the mid tones for the axes' lines and the grid, readable in light and
// dark themes. Each chart colours its own series.

#include <QColor>

#include <initializer_list>

class QAbstractAxis;
class QChartView;

void paint_chart_frame(QChartView* view, std::initializer_list<QAbstractAxis*> axes);

// The red of a stop-out, in every chart.
inline const QColor stop_out_red{0xd0, 0x30, 0x30};
