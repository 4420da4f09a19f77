// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/path_chart.h"

#include "analysis/axis_scale.h"
#include "ladder/axis_labels.h"

#include <QCategoryAxis>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// How many points each step between two opens gets: the margin level is
// drawn on a log axis, where a straight piece of it bends.
constexpr int points_between_opens = 12;

// "1%", "10%", "1,000%", "0.1%": 10^power as the user writes numbers.
QString percent_label(int power, const dz::money_settings& money) {
    // The digits of 10^|power|: a one and its zeros, read the other way round below 1.
    std::string digits(static_cast<std::size_t>(power >= 0 ? power : -power), '0');
    std::string text;
    if (power >= 0) {
        digits.insert(digits.begin(), '1');
        text = dz::render_digits(digits, "", money);
    } else {
        digits.back() = '1';
        text = dz::render_digits("0", digits, money);
    }
    return QString::fromStdString(text) + QLatin1Char('%');
}

}  // namespace

path_chart::path_chart(dz::money_settings money, QWidget* parent)
    : QChartView(new QChart, parent),
      money_(std::move(money)),
      equity_(new QLineSeries),
      margin_level_(new QLineSeries),
      opens_(new QScatterSeries),
      stop_out_(new QLineSeries),
      stop_out_level_(new QLineSeries),
      pips_axis_(new QCategoryAxis),
      money_axis_(new QCategoryAxis),
      level_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    equity_->setName(QStringLiteral("equity"));
    margin_level_->setName(QStringLiteral("margin level"));
    opens_->setName(QStringLiteral("an order opens"));
    opens_->setMarkerSize(7);
    stop_out_->setName(QStringLiteral("stop-out"));
    stop_out_level_->setName(QStringLiteral("stop-out level"));

    level_axis_->setTitleText(QStringLiteral("margin level"));
    for (QCategoryAxis* axis : {pips_axis_, money_axis_, level_axis_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    level_axis_->setGridLineVisible(false);

    c->addSeries(equity_);
    c->addSeries(opens_);
    c->addSeries(stop_out_);
    c->addSeries(margin_level_);
    c->addSeries(stop_out_level_);
    c->addAxis(pips_axis_, Qt::AlignBottom);
    c->addAxis(money_axis_, Qt::AlignLeft);
    c->addAxis(level_axis_, Qt::AlignRight);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(equity_), static_cast<QAbstractSeries*>(opens_),
                               static_cast<QAbstractSeries*>(stop_out_)}) {
        s->attachAxis(pips_axis_);
        s->attachAxis(money_axis_);
    }
    for (QLineSeries* s : {margin_level_, stop_out_level_}) {
        s->attachAxis(pips_axis_);
        s->attachAxis(level_axis_);
    }
    apply_palette();
}

void path_chart::set_money(dz::money_settings money) { money_ = std::move(money); }

void path_chart::set_path(const dz::price_path& path) {
    if (!path.settings.balance || path.orders.empty()) return;
    const double last_open = path.orders.back().opens_at;
    double end = last_open + path.pipstarter;
    if (path.stop_out) end = std::max(end, static_cast<double>(path.stop_out->pips) * 1.08 + 1);
    const std::vector<dz::path_point> curve = dz::path_curve(path, end, points_between_opens);

    QList<QPointF> equity;
    QList<QPointF> level;
    double lowest_level = std::numeric_limits<double>::max();
    double highest_level = 0;
    for (const dz::path_point& p : curve) {
        equity << QPointF(p.pips, std::max(0.0, p.equity));
        if (p.margin_level > 0) {
            level << QPointF(p.pips, std::log10(p.margin_level));
            lowest_level = std::min(lowest_level, p.margin_level);
            highest_level = std::max(highest_level, p.margin_level);
        }
    }
    equity_->replace(equity);
    margin_level_->replace(level);

    // Each order's open, on the equity once it has opened: the curve has
    // the point just before an open first, then the one after it.
    QList<QPointF> opens;
    for (const dz::path_point& p : curve) {
        const bool is_open = std::any_of(path.orders.begin(), path.orders.end(),
                                         [&](const dz::path_order& o) { return o.opens_at == p.pips; });
        if (!is_open) continue;
        const QPointF point(p.pips, std::max(0.0, p.equity));
        if (!opens.isEmpty() && opens.back().x() == p.pips) {
            opens.back() = point;
        } else {
            opens << point;
        }
    }
    opens_->replace(opens);

    const double balance = *path.settings.balance;
    const dz::axis_scale money_scale = dz::axis_scale_for(balance * 1.05, money_);
    label_ticks(money_axis_, money_scale, "equity");
    const dz::axis_scale pips_scale = dz::axis_scale_for(end, money_);
    label_ticks(pips_axis_, pips_scale, "pips against the first order's open");

    if (path.stop_out) {
        const double at = static_cast<double>(path.stop_out->pips);
        stop_out_->replace({QPointF(at, 0), QPointF(at, money_scale.top())});
        const double kept = *path.settings.stop_out_level;
        stop_out_level_->replace({QPointF(0, std::log10(kept)), QPointF(pips_scale.top(), std::log10(kept))});
        lowest_level = std::min(lowest_level, kept);
        highest_level = std::max(highest_level, kept);
    } else {
        stop_out_->clear();
        stop_out_level_->clear();
    }
    for (QLineSeries* s : {stop_out_, stop_out_level_}) {
        s->setVisible(path.stop_out.has_value());
        for (QLegendMarker* m : chart()->legend()->markers(s)) m->setVisible(path.stop_out.has_value());
    }

    // Whole powers of ten around the margin levels drawn.
    const int low = highest_level > 0 ? static_cast<int>(std::floor(std::log10(lowest_level))) : 0;
    const int high = highest_level > 0 ? std::max(low + 1, static_cast<int>(std::ceil(std::log10(highest_level)))) : 1;
    for (const QString& label : level_axis_->categoriesLabels()) level_axis_->remove(label);
    level_axis_->setStartValue(low);
    level_axis_->setRange(low, high);
    for (int power = low; power <= high; ++power) level_axis_->append(percent_label(power, money_), power);
}

QList<QPointF> path_chart::equity_points() const { return equity_->points(); }

QList<QPointF> path_chart::margin_level_points() const { return margin_level_->points(); }

std::optional<qreal> path_chart::stop_out_pips() const {
    if (!stop_out_->isVisible() || stop_out_->count() == 0) return std::nullopt;
    return stop_out_->at(0).x();
}

void path_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// As the ladder chart: the palette's base, text and highlight, readable in
// light and dark themes alike; the stop-out in red.
void path_chart::apply_palette() {
    const QPalette p = palette();
    QChart* c = chart();
    c->setBackgroundBrush(p.color(QPalette::Base));
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(pips_axis_), static_cast<QAbstractAxis*>(money_axis_),
                                static_cast<QAbstractAxis*>(level_axis_)}) {
        axis->setLabelsColor(p.color(QPalette::Text));
        axis->setTitleBrush(p.color(QPalette::Text));
        axis->setLinePenColor(p.color(QPalette::Mid));
        axis->setGridLineColor(p.color(QPalette::Midlight));
    }
    setBackgroundBrush(p.color(QPalette::Base));
    equity_->setPen(QPen(p.color(QPalette::Highlight), 2));
    margin_level_->setPen(QPen(p.color(QPalette::Text), 2, Qt::DashLine));
    opens_->setColor(p.color(QPalette::Highlight));
    opens_->setBorderColor(p.color(QPalette::Base));
    const QColor red(0xd0, 0x30, 0x30);
    stop_out_->setPen(QPen(red, 2));
    stop_out_level_->setPen(QPen(red, 1.5, Qt::DotLine));
}
