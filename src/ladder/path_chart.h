// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The price path as a chart: the equity (balance less floating loss) and
// the margin level against the pips price has run, each order's open
// marked on the equity and the stop-out as a line across. The margin level
// falls from tens of thousands of percent to a few hundred, so its axis
// counts in powers of ten.

#include "analysis/price_path.h"
#include "core/render.h"

#include <QChartView>

#include <optional>

namespace dz {
class calculator;
}
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;

class path_chart : public QChartView {
    Q_OBJECT
public:
    // Drawn in the money format `calc` shows.
    explicit path_chart(const dz::calculator& calc, QWidget* parent = nullptr);

    // The path to draw; it must have a balance.
    void set_path(const dz::price_path& path);

    // What the chart shows, for the tests: the points of each line.
    QList<QPointF> equity_points() const;
    QList<QPointF> margin_level_points() const;  // the margin level's log10
    std::optional<qreal> stop_out_pips() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();

    const dz::calculator* calc_;
    QLineSeries* equity_;
    QLineSeries* margin_level_;
    QScatterSeries* opens_;
    QLineSeries* balance_;
    QLineSeries* stop_out_;
    QLineSeries* stop_out_level_;
    QCategoryAxis* pips_axis_;
    QCategoryAxis* money_axis_;
    QCategoryAxis* level_axis_;
};
