// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The replay's balance and equity through the file's time, each stop-out
// a red dot on the equity, as the core lays them out.

#include "analysis/history_chart_model.h"

#include <QChartView>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;

class history_chart : public QChartView {
    Q_OBJECT
public:
    explicit history_chart(QWidget* parent = nullptr);

    void set_chart(const dz::history_chart_model& model);

    // What the chart shows, for the tests.
    QList<QPointF> equity_points() const;
    QList<QPointF> stop_out_points() const;
    QStringList time_labels() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();

    QLineSeries* balance_;
    QLineSeries* equity_;
    QScatterSeries* stop_outs_;
    QCategoryAxis* time_axis_;
    QCategoryAxis* money_axis_;
};
