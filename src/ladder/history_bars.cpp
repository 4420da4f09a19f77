// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/history_bars.h"

#include "ladder/axis_labels.h"
#include "ladder/chart_palette.h"
#include "ladder/page_parts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QEvent>
#include <QLegend>
#include <QStackedBarSeries>

// Shows the replay's closed baskets as stacked bars over one category axis, with a count axis
// labelled by label_ticks. The constructor builds the series and axes once; set_chart then refills
// the same objects, and the getters read the values back from them. apply_palette runs at the end
// of the constructor, when the objects it colours exist, and again on each palette change.
history_bars::history_bars(QWidget* parent)
    : QChartView(new QChart, parent),
      bars_(new QStackedBarSeries),
      take_profits_(new QBarSet(text_of(dz::history_chart_words.take_profits))),
      stopped_(new QBarSet(text_of(dz::history_chart_words.stopped))),
      orders_axis_(new QBarCategoryAxis),
      counts_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    bars_->append(take_profits_);
    bars_->append(stopped_);
    c->addSeries(bars_);
    counts_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c->addAxis(orders_axis_, Qt::AlignBottom);
    c->addAxis(counts_axis_, Qt::AlignLeft);
    // attachAxis needs both the series and the axis in the chart already, so this follows
    // addSeries and addAxis.
    bars_->attachAxis(orders_axis_);
    bars_->attachAxis(counts_axis_);
    apply_palette();
}

void history_bars::set_chart(const dz::history_chart_model& m) {
    QStringList names;
    for (const std::string& name : m.categories) names << text_of(name);
    // append() adds behind what a set holds, so the old values go first. The sets are stacked: a
    // category with 5 and 2 stands 7 high, and the counts scale has to reach that sum.
    take_profits_->remove(0, take_profits_->count());
    stopped_->remove(0, stopped_->count());
    take_profits_->append(QList<qreal>(m.take_profits.begin(), m.take_profits.end()));
    stopped_->append(QList<qreal>(m.stopped.begin(), m.stopped.end()));
    orders_axis_->clear();
    // The axis skips a name it already holds, so the names must differ; a repeated one would shift
    // the later names against their bars.
    orders_axis_->append(names);
    orders_axis_->setTitleText(text_of(m.orders_title));
    label_ticks(counts_axis_, m.counts, m.counts_title);
}

QList<qreal> history_bars::take_profit_bars() const {
    QList<qreal> values;
    for (int i = 0; i < take_profits_->count(); ++i) values << take_profits_->at(i);
    return values;
}

QList<qreal> history_bars::stopped_bars() const {
    QList<qreal> values;
    for (int i = 0; i < stopped_->count(); ++i) values << stopped_->at(i);
    return values;
}

QStringList history_bars::categories() const { return orders_axis_->categories(); }

void history_bars::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

void history_bars::apply_palette() {
    paint_chart_frame(this, {orders_axis_, counts_axis_});
    const QPalette p = palette();
    take_profits_->setColor(p.color(QPalette::Highlight));
    take_profits_->setBorderColor(p.color(QPalette::Highlight));
    stopped_->setColor(stop_out_red);
    stopped_->setBorderColor(stop_out_red);
}
