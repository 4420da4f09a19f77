// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder window's "Price path" page: what happens to the last completed
// run if price runs straight through its ladder. The fields for the broker's
// stop-out level, the spread, the commission, the orders of a level and the
// side; the orders as a table; the equity and margin level as a chart; the
// break-even and the stop-out in words. It follows every completed run and
// the window's balance.

#include "analysis/price_path.h"
#include "core/completed_run.h"
#include "core/instrument.h"
#include "core/render.h"

#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class path_chart;

class path_view : public QWidget {
    Q_OBJECT
public:
    explicit path_view(dz::money_settings money, QWidget* parent = nullptr);

    // A completed run's inputs and what it traded.
    void set_run(const dz::completed_run& run);
    void set_balance(std::optional<double> balance);
    void set_money(const dz::money_settings& money);

    // The path shown; none before a run or while a field is refused.
    const std::optional<dz::price_path>& path() const { return path_; }
    // The path of the latest run, balance and fields, worked out now if the
    // page waited for being shown.
    const std::optional<dz::price_path>& current_path();
    bool has_run() const { return has_run_; }
    // The shown path as dadavuziri-cli --path --format=csv writes it.
    std::string csv() const;

    QLineEdit* stop_out_level;
    QLineEdit* spread;
    QLineEdit* commission;
    QComboBox* level_orders;
    QComboBox* commission_per;
    QLabel* side_label;
    QComboBox* side;
    QTableWidget* table;
    QStackedWidget* chart_area;
    QLabel* chart_placeholder;
    path_chart* chart;
    QLabel* words;

signals:
    // The run, the balance, the money format or a field changed: the path
    // is new, or will be once worked out.
    void changed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The path again from the run, the balance and the fields; hidden, the
    // page waits until it is shown, so that a balance typed for the map
    // does not work out a path nobody sees.
    void update_path();
    void work_out_path();
    void update_when_shown();
    void show_table();

    dz::money_settings money_;
    bool has_run_ = false;
    dz::completed_run run_;
    std::optional<double> balance_;
    std::optional<dz::price_path> path_;
    bool stale_ = false;
};
