// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Total equity required by level as lines, each level's lot as bars on a
// second axis, and the balance as a horizontal line when one is given.
// Colours come from the desktop palette, so a dark theme stays readable.

#include "analysis/ladder_table.h"
#include "core/render.h"

#include <QChartView>

#include <optional>
#include <string>
#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QLineSeries;
class QCategoryAxis;
namespace dz {
class calculator;
}

class ladder_chart : public QChartView {
    Q_OBJECT
public:
    // The chart draws the ladder `calc` shows, as the calculator lays it out.
    explicit ladder_chart(dz::calculator& calc, QWidget* parent = nullptr);

    // The calculator shows a new run: its ladder and the balance beside it;
    // the axes are fitted once.
    void run_changed();
    void balance_changed();
    // Money in another format: the axes are labelled again at the next fit.
    void money_changed();

    // What the tooltip of a level says.
    QString level_tip(int level_index) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();
    void fit_axes();
    void show_tip(int level_index, bool shown);

    dz::calculator* calc_;
    std::optional<double> balance_;  // the balance's line as drawn
    std::string money_fitted_as_;    // the title and labels each value axis was last given
    std::string lots_fitted_as_;

    QLineSeries* equity_;
    QLineSeries* equity_all_pairs_;
    QLineSeries* balance_line_;
    QBarSeries* lots_;
    QBarSet* lot_bars_;
    QBarCategoryAxis* levels_axis_;
    QCategoryAxis* money_axis_;
    QCategoryAxis* lots_axis_;
};
