// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/path_chart.h"

#include "calculator/calculator.h"

#include "analysis/path_chart_model.h"
#include "ladder/axis_labels.h"
#include "ladder/chart_palette.h"
#include "ladder/page_parts.h"

#include <QCategoryAxis>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <optional>
#include <vector>

// Draws one price path as six series over a common pips axis, with money on the left axis and
// powers of ten of the margin level on the right. The constructor builds the series and axes once
// and hands them to the QChart, which owns them from then on. Each set_path turns the path into a
// model and replaces points, ticks and titles in place. Pens and colours are left to
// apply_palette, which runs at construction and again when the palette changes. Whether the
// stop-out line is visible and has points is also what stop_out_pips answers from.
path_chart::path_chart(const dz::calculator& calc, QWidget* parent)
    : QChartView(new QChart, parent),
      calc_(&calc),
      equity_(new QLineSeries),
      margin_level_(new QLineSeries),
      opens_(new QScatterSeries),
      balance_(new QLineSeries),
      stop_out_(new QLineSeries),
      stop_out_level_(new QLineSeries),
      pips_axis_(new QCategoryAxis),
      money_axis_(new QCategoryAxis),
      level_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    const dz::path_chart_names& names = dz::path_chart_words;
    equity_->setName(text_of(names.equity));
    margin_level_->setName(text_of(names.margin_level));
    opens_->setName(text_of(names.opens));
    opens_->setMarkerSize(7);
    stop_out_->setName(text_of(names.stop_out));
    balance_->setName(text_of(names.balance));
    stop_out_level_->setName(text_of(names.stop_out_level));

    // A category axis otherwise centres a label between two bounds; here each label names the
    // exact value of its tick.
    for (QCategoryAxis* axis : {pips_axis_, money_axis_, level_axis_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The money axis already draws horizontal grid lines; a second set at other heights would make
    // both hard to read.
    level_axis_->setGridLineVisible(false);

    // Series and axes must belong to the chart before attachAxis can join them, so both are added
    // first. The legend lists the series in this order.
    c->addSeries(equity_);
    c->addSeries(opens_);
    c->addSeries(balance_);
    c->addSeries(stop_out_);
    c->addSeries(margin_level_);
    c->addSeries(stop_out_level_);
    c->addAxis(pips_axis_, Qt::AlignBottom);
    c->addAxis(money_axis_, Qt::AlignLeft);
    c->addAxis(level_axis_, Qt::AlignRight);
    // The casts give the braced list one element type, as line and scatter series differ.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(equity_), static_cast<QAbstractSeries*>(opens_),
                               static_cast<QAbstractSeries*>(balance_), static_cast<QAbstractSeries*>(stop_out_)}) {
        s->attachAxis(pips_axis_);
        s->attachAxis(money_axis_);
    }
    for (QLineSeries* s : {margin_level_, stop_out_level_}) {
        s->attachAxis(pips_axis_);
        s->attachAxis(level_axis_);
    }
    apply_palette();
}

void path_chart::set_path(const dz::price_path& path) {
    const std::optional<dz::path_chart_model> model = dz::path_chart_of(path, calc_->shown_money());
    // Without a model the chart keeps what it drew before.
    if (!model) return;
    // Builds the whole list first, so that replace swaps a series' points in one update rather
    // than one for each point.
    const auto points = [](const std::vector<dz::chart_point>& from) {
        QList<QPointF> list;
        for (const dz::chart_point& p : from) list << QPointF(p.x, p.y);
        return list;
    };
    equity_->replace(points(model->equity));
    margin_level_->replace(points(model->margin_level));
    opens_->replace(points(model->opens));

    label_ticks(money_axis_, model->money, model->money_title);
    label_ticks(pips_axis_, model->pips, dz::axis_title(model->pips_title, model->pips));
    level_axis_->setTitleText(text_of(model->level_title));
    // Two points make a level line across the plot: a balance of 1000 with a top tick of 500 pips
    // runs from (0, 1000) to (500, 1000).
    balance_->replace({QPointF(0, model->balance), QPointF(model->pips.top(), model->balance)});

    // The two stop-out lines appear together or not at all; one value without the other hides
    // both.
    const bool stop_out = model->stop_out_pips.has_value() && model->stop_out_level.has_value();
    if (stop_out) {
        const double at = *model->stop_out_pips;
        // Upright, from zero to the top money tick, at the pips where the stop-out falls.
        stop_out_->replace({QPointF(at, 0), QPointF(at, model->money.top())});
        const double kept = *model->stop_out_level;
        // Placed on the level axis as the model gives it; no logarithm is taken here.
        stop_out_level_->replace({QPointF(0, kept), QPointF(model->pips.top(), kept)});
    } else {
        stop_out_->clear();
        stop_out_level_->clear();
    }
    for (QLineSeries* s : {stop_out_, stop_out_level_}) {
        s->setVisible(stop_out);
        // The legend entries follow their lines, so that none names a line that is not drawn.
        for (QLegendMarker* m : chart()->legend()->markers(s)) m->setVisible(stop_out);
    }

    // Old labels go first, because the axis refuses a label it already has and an end value not
    // above the last one. The loop walks a copy of the labels, so removing them does not disturb
    // it.
    for (const QString& label : level_axis_->categoriesLabels()) level_axis_->remove(label);
    level_axis_->setStartValue(model->level_low);
    level_axis_->setRange(model->level_low, model->level_high);
    // Labels are indexed from the lowest power: with powers 2 to 5, power 3 takes level_labels[1].
    // The model must hold one label for each power in the range.
    for (int power = model->level_low; power <= model->level_high; ++power)
        level_axis_->append(text_of(model->level_labels[static_cast<std::size_t>(power - model->level_low)]), power);
}

QList<QPointF> path_chart::equity_points() const { return equity_->points(); }

QList<QPointF> path_chart::margin_level_points() const { return margin_level_->points(); }

std::optional<qreal> path_chart::stop_out_pips() const {
    // A new series is visible but empty, so the count is checked as well: before the first path
    // there is no stop-out to report. Both points share their x, so the first is enough.
    if (!stop_out_->isVisible() || stop_out_->count() == 0) return std::nullopt;
    return stop_out_->at(0).x();
}

void path_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    // The pens hold colours copied from the palette, so they would keep the old theme's until set
    // again.
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// As the ladder chart: the palette's base, text and highlight, readable in
// light and dark themes alike; each line in a colour or dash of its own: the
// opens in orange, the stop-out in red, its level in purple, the balance grey.
void path_chart::apply_palette() {
    paint_chart_frame(this, {pips_axis_, money_axis_, level_axis_});
    const QPalette p = palette();
    equity_->setPen(QPen(p.color(QPalette::Highlight), 2));
    margin_level_->setPen(QPen(p.color(QPalette::Text), 2, Qt::DashLine));
    opens_->setColor(QColor(0xe0, 0x7b, 0x00));
    // A rim in the background colour sets the markers off from the equity line they lie on.
    opens_->setBorderColor(p.color(QPalette::Base));
    balance_->setPen(QPen(p.color(QPalette::Mid), 1.5, Qt::DashLine));
    stop_out_->setPen(QPen(stop_out_red, 2));
    stop_out_level_->setPen(QPen(QColor(0x9a, 0x4d, 0xd0), 1.5, Qt::DashDotLine));
}
