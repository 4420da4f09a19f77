// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The odds as a chart, as the core lays it out: for each order that opens,
// the share of baskets it closes, and beside them the share the stop-out
// closes, in red.

#include "analysis/odds.h"
#include "core/render.h"

#include <QChartView>

namespace dz {
class calculator;
}
class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QStackedBarSeries;

class odds_chart : public QChartView {
    Q_OBJECT
public:
    // Drawn in the money format `calc` shows.
    explicit odds_chart(const dz::calculator& calc, QWidget* parent = nullptr);

    void set_odds(const dz::ladder_odds& odds);
    // The width at which the legend reads whole.
    int least_width() const;

    // What the chart shows, for the tests: a bar per order and one for the
    // stop-out, in percent.
    QList<qreal> closes_bars() const;
    QList<qreal> stopped_bars() const;
    QStringList categories() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();

    const dz::calculator* calc_;
    QStackedBarSeries* bars_;
    QBarSet* closes_;
    QBarSet* stopped_;
    QBarCategoryAxis* orders_axis_;
    QCategoryAxis* share_axis_;
};
