// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/history_chart.h"

#include "ladder/axis_labels.h"
#include "ladder/chart_palette.h"
#include "ladder/page_parts.h"

#include <QCategoryAxis>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>

namespace {

// Draws balance and equity as lines and the stop-outs as markers, all three on one time axis and
// one money axis. set_chart takes a whole model at a time: points_of converts each point list in
// its given order, the series swap their contents, and both axes are labelled anew. Colours are
// set apart from the data by apply_palette, at construction and on a palette change, so either can
// change without the other.
QList<QPointF> points_of(const std::vector<dz::chart_point>& from) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(from.size()));
    for (const dz::chart_point& p : from) list << QPointF(p.x, p.y);
    return list;
}

}  // namespace

history_chart::history_chart(QWidget* parent)
    : QChartView(new QChart, parent),
      balance_(new QLineSeries),
      equity_(new QLineSeries),
      stop_outs_(new QScatterSeries),
      time_axis_(new QCategoryAxis),
      money_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    const dz::history_chart_names& names = dz::history_chart_words;
    balance_->setName(text_of(names.balance));
    equity_->setName(text_of(names.equity));
    stop_outs_->setName(text_of(names.stop_outs));
    stop_outs_->setMarkerSize(8);
    // A category axis centres its labels between ticks by default; here each label names the value
    // at its own tick.
    for (QCategoryAxis* axis : {time_axis_, money_axis_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c->addSeries(balance_);
    c->addSeries(equity_);
    c->addSeries(stop_outs_);
    c->addAxis(time_axis_, Qt::AlignBottom);
    c->addAxis(money_axis_, Qt::AlignLeft);
    // The casts give the braced list one element type, which the loop needs. Attaching comes after
    // the series and axes have joined the chart, as attachAxis requires.
    for (QXYSeries* s :
         {static_cast<QXYSeries*>(balance_), static_cast<QXYSeries*>(equity_), static_cast<QXYSeries*>(stop_outs_)}) {
        s->attachAxis(time_axis_);
        s->attachAxis(money_axis_);
    }
    apply_palette();
}

void history_chart::set_chart(const dz::history_chart_model& m) {
    balance_->replace(points_of(m.balance));
    equity_->replace(points_of(m.equity));
    stop_outs_->replace(points_of(m.stop_outs));
    label_ticks(money_axis_, m.money, m.money_title);
    // categoriesLabels() returns a copy, so removing inside the loop does not disturb it. Old
    // labels must go first, because append() ignores a label the axis still holds.
    for (const QString& label : time_axis_->categoriesLabels()) time_axis_->remove(label);
    time_axis_->setStartValue(0);
    time_axis_->setRange(0, m.time_end);
    // append() also ignores a tick that is not above the last one, so the ticks must rise and
    // their labels differ. time_labels is read by the same index and must be at least as long as
    // time_ticks.
    for (std::size_t i = 0; i < m.time_ticks.size(); ++i)
        time_axis_->append(text_of(m.time_labels[i]), m.time_ticks[i]);
    time_axis_->setTitleText(text_of(m.time_title));
}

QList<QPointF> history_chart::equity_points() const { return equity_->points(); }

QList<QPointF> history_chart::stop_out_points() const { return stop_outs_->points(); }

QStringList history_chart::time_labels() const { return time_axis_->categoriesLabels(); }

void history_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// As the other charts: the palette's base, text and highlight; the balance
// grey, the equity in the highlight, the stop-outs red.
void history_chart::apply_palette() {
    paint_chart_frame(this, {time_axis_, money_axis_});
    const QPalette p = palette();
    balance_->setPen(QPen(p.color(QPalette::Mid), 1.5));
    equity_->setPen(QPen(p.color(QPalette::Highlight), 1.5));
    stop_outs_->setColor(stop_out_red);
    // The ring in the background's colour sets each dot off from the lines and from its
    // neighbours.
    stop_outs_->setBorderColor(p.color(QPalette::Base));
}
