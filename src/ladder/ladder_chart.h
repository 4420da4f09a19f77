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

class ladder_chart : public QChartView {
    Q_OBJECT
public:
    explicit ladder_chart(dz::money_settings money, QWidget* parent = nullptr);

    // A new ladder and the balance beside it; the axes are fitted once.
    void set_rows(const std::vector<dz::ladder_row>& rows, int numpairs, std::optional<double> balance);
    void set_balance(std::optional<double> balance);
    // Money in another format: the axes are labelled again at the next fit.
    void set_money(dz::money_settings money);

    // What the tooltip of a level says.
    QString level_tip(int level_index) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_palette();
    void fit_axes();
    void show_tip(int level_index, bool shown);

    dz::money_settings money_;
    std::vector<dz::ladder_row> rows_;
    int numpairs_ = 1;
    std::optional<double> balance_;
    std::string money_fitted_as_;  // the title and labels each value axis was last given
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
