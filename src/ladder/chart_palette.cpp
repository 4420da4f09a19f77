// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/chart_palette.h"

#include <QAbstractAxis>
#include <QChartView>
#include <QLegend>

// Copies colours from the view's current palette into the chart, its legend and the axes given.
// Nothing here follows the palette later, so a chart calls it again on a palette change. The plot
// area draws no background, so the chart's base shows through.
void paint_chart_frame(QChartView* view, std::initializer_list<QAbstractAxis*> axes) {
    const QPalette p = view->palette();
    QChart* c = view->chart();
    c->setBackgroundBrush(p.color(QPalette::Base));
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis* axis : axes) {
        axis->setLabelsColor(p.color(QPalette::Text));
        axis->setTitleBrush(p.color(QPalette::Text));
        axis->setLinePenColor(p.color(QPalette::Mid));
        axis->setGridLineColor(p.color(QPalette::Midlight));
    }
    view->setBackgroundBrush(p.color(QPalette::Base));
}
