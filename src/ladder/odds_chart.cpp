// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/odds_chart.h"

#include "calculator/calculator.h"

#include "formats/odds_chart_model.h"
#include "ladder/axis_labels.h"
#include "ladder/chart_palette.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QEvent>
#include <QFontMetrics>
#include <QLegend>
#include <QStackedBarSeries>

#include <algorithm>

// Draws the odds as one stacked bar per category, with the closing share and the stop-out share as
// two bar sets of a single series. The constructor builds the series, sets and axes once, and
// set_odds() then refills those same objects, so colours and axis attachments carry over from one
// run to the next. apply_palette() colours the sets at construction and again on a palette change.
// least_width() measures the legend labels that set_odds() wrote last, so it is only meaningful
// for the new odds after that call.
odds_chart::odds_chart(const dz::calculator& calc, QWidget* parent)
    : QChartView(new QChart, parent),
      calc_(&calc),
      bars_(new QStackedBarSeries),
      closes_(new QBarSet(QString())),
      stopped_(new QBarSet(QString())),
      orders_axis_(new QBarCategoryAxis),
      share_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    // Stacking follows the order of appending: closes_ sits at the bottom and stopped_ on top of
    // it.
    bars_->append(closes_);
    bars_->append(stopped_);
    c->addSeries(bars_);
    share_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c->addAxis(orders_axis_, Qt::AlignBottom);
    c->addAxis(share_axis_, Qt::AlignLeft);
    // attachAxis() works only once the series and the axis both belong to the chart, so these
    // calls come after addSeries() and addAxis().
    bars_->attachAxis(orders_axis_);
    bars_->attachAxis(share_axis_);
    apply_palette();
}

void odds_chart::set_odds(const dz::ladder_odds& odds) {
    // The money format is read afresh here, so a change of format shows only at the next
    // set_odds().
    const dz::odds_chart_model m = dz::odds_chart_of(odds, calc_->shown_money());
    QStringList names;
    for (const std::string& name : m.categories) names << QString::fromStdString(name);
    closes_->remove(0, closes_->count());
    stopped_->remove(0, stopped_->count());
    closes_->append(QList<qreal>(m.closes.begin(), m.closes.end()));
    stopped_->append(QList<qreal>(m.stopped.begin(), m.stopped.end()));
    closes_->setLabel(QString::fromStdString(m.closes_name));
    stopped_->setLabel(QString::fromStdString(m.stopped_name));
    // append() adds to the categories already there, so the last run's names must go first.
    orders_axis_->clear();
    orders_axis_->append(names);
    orders_axis_->setTitleText(QString::fromStdString(m.categories_title));
    label_ticks(share_axis_, m.shares, m.shares_title);
    updateGeometry();
}

int odds_chart::least_width() const {
    // The legend's markers stand in one row, elided where the chart is
    // narrower than they are: the chart is at least as wide as they are.
    const QFontMetrics fm(chart()->legend()->font());
    const int per_marker = 2 * fm.height() + 12;  // its swatch and the space around it
    // With a font 16 pixels high, per_marker is 44; labels 100 and 80 wide give 180 + 88 = 268,
    // and the result is 358 unless the minimum width is larger.
    const int markers =
        fm.horizontalAdvance(closes_->label()) + fm.horizontalAdvance(stopped_->label()) + 2 * per_marker;
    // The chart's and the legend's own margins about them.
    return std::max(minimumWidth(), markers + 90);
}

QList<qreal> odds_chart::closes_bars() const {
    QList<qreal> values;
    for (int i = 0; i < closes_->count(); ++i) values << closes_->at(i);
    return values;
}

QList<qreal> odds_chart::stopped_bars() const {
    QList<qreal> values;
    for (int i = 0; i < stopped_->count(); ++i) values << stopped_->at(i);
    return values;
}

QStringList odds_chart::categories() const { return orders_axis_->categories(); }

void odds_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    // The bar sets hold copies of the palette's colours, so they are set again when it changes.
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// As the other charts: the palette's base, text and highlight; the stop-out in red.
void odds_chart::apply_palette() {
    paint_chart_frame(this, {orders_axis_, share_axis_});
    const QPalette p = palette();
    closes_->setColor(p.color(QPalette::Highlight));
    closes_->setBorderColor(p.color(QPalette::Highlight));
    stopped_->setColor(stop_out_red);
    stopped_->setBorderColor(stop_out_red);
}
