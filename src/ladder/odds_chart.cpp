// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/odds_chart.h"

#include "analysis/axis_scale.h"
#include "formats/odds_text.h"
#include "ladder/axis_labels.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QEvent>
#include <QStackedBarSeries>

#include <algorithm>

// Shows odds as stacked bars in percent, with one category for each order and a last one, S, for
// the stop-out. The constructor builds the series, the two bar sets and the axes once; set_odds
// then refills the same objects, so the categories, both sets and the share axis change together.
// Colours come from the widget's palette and are put on again when it changes.
odds_chart::odds_chart(dz::money_settings money, QWidget* parent)
    : QChartView(new QChart, parent),
      money_(std::move(money)),
      bars_(new QStackedBarSeries),
      take_profit_(new QBarSet(QStringLiteral("take-profit"))),
      stop_out_(new QBarSet(QStringLiteral("stop-out"))),
      orders_axis_(new QBarCategoryAxis),
      share_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    bars_->append(take_profit_);
    bars_->append(stop_out_);
    // The series and both axes have to belong to the chart before attachAxis can join them, so the
    // attaching comes last.
    c->addSeries(bars_);
    orders_axis_->setTitleText(QStringLiteral("order"));
    share_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c->addAxis(orders_axis_, Qt::AlignBottom);
    c->addAxis(share_axis_, Qt::AlignLeft);
    bars_->attachAxis(orders_axis_);
    bars_->attachAxis(share_axis_);
    apply_palette();
}

// Only stores the format: the legend and axis labels already drawn keep the old one until the next
// set_odds.
void odds_chart::set_money(dz::money_settings money) { money_ = std::move(money); }

// Both sets get one value for each category, with zeros where the other set has the bar. Orders 1
// and 2 closing 0.6 and 0.3 of baskets, with a stop-out of 0.1, give take-profit 60, 30, 0 and
// stop-out 0, 0, 10 over 1, 2, S.
void odds_chart::set_odds(const dz::ladder_odds& odds) {
    QStringList names;
    QList<qreal> closes;
    QList<qreal> stopped;
    double highest = 0;
    for (const dz::odds_order& o : odds.orders) {
        names << QString::number(o.order);
        closes << static_cast<double>(o.closes_here) * 100;
        stopped << 0;
        highest = std::max(highest, closes.back());
    }
    names << QStringLiteral("S");  // the stop-out, named in the legend
    closes << 0;
    stopped << static_cast<double>(odds.stop_out.probability) * 100;
    highest = std::max(highest, stopped.back());
    // Emptied first, since append adds to what the sets already hold.
    take_profit_->remove(0, take_profit_->count());
    stop_out_->remove(0, stop_out_->count());
    take_profit_->append(closes);
    stop_out_->append(stopped);
    orders_axis_->clear();
    orders_axis_->append(names);
    // The stop-out's share is often too small to see as a bar: its legend says it.
    stop_out_->setLabel(QStringLiteral("stop-out ") +
                        QString::fromStdString(dz::odds_percent(odds.stop_out.probability, money_)));
    // A category has at most one bar above zero, so the highest single value sets the scale and no
    // stacked sums are needed.
    const dz::axis_scale shares = dz::axis_scale_for(highest, money_);
    label_ticks(share_axis_, shares, dz::axis_title("% of baskets", shares));
}

// Read back from the bar set itself; the last value is the zero under S.
QList<qreal> odds_chart::take_profit_bars() const {
    QList<qreal> values;
    for (int i = 0; i < take_profit_->count(); ++i) values << take_profit_->at(i);
    return values;
}

QList<qreal> odds_chart::stop_out_bars() const {
    QList<qreal> values;
    for (int i = 0; i < stop_out_->count(); ++i) values << stop_out_->at(i);
    return values;
}

QStringList odds_chart::categories() const { return orders_axis_->categories(); }

void odds_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// As the other charts: the palette's base, text and highlight; the stop-out in red.
void odds_chart::apply_palette() {
    const QPalette p = palette();
    QChart* c = chart();
    c->setBackgroundBrush(p.color(QPalette::Base));
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(orders_axis_), static_cast<QAbstractAxis*>(share_axis_)}) {
        axis->setLabelsColor(p.color(QPalette::Text));
        axis->setTitleBrush(p.color(QPalette::Text));
        axis->setLinePenColor(p.color(QPalette::Mid));
        axis->setGridLineColor(p.color(QPalette::Midlight));
    }
    setBackgroundBrush(p.color(QPalette::Base));
    take_profit_->setColor(p.color(QPalette::Highlight));
    take_profit_->setBorderColor(p.color(QPalette::Highlight));
    // Fixed, unlike the other colours, so the stop-out stays red in light and dark palettes alike.
    const QColor red(0xd0, 0x30, 0x30);
    stop_out_->setColor(red);
    stop_out_->setBorderColor(red);
}
