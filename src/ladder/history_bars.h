// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The replay's baskets closed at the take-profit by the deepest order they
// reached, and beside them, in red, those the stop-out closed.

#include "analysis/history_chart_model.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QStackedBarSeries;

class history_bars : public QChartView {
    Q_OBJECT
public:
    explicit history_bars(QWidget* parent = nullptr);

    void set_chart(const dz::history_chart_model& model);

    // What the chart shows, for the tests.
    QList<qreal> take_profit_bars() const;
    QList<qreal> stopped_bars() const;
    QStringList categories() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();

    QStackedBarSeries* bars_;
    QBarSet* take_profits_;
    QBarSet* stopped_;
    QBarCategoryAxis* orders_axis_;
    QCategoryAxis* counts_axis_;
};
