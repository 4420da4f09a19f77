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
#include "core/render.h"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

class QComboBox;
class setting_fields;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class path_chart;
namespace dz {
class calculator;
}

class path_view : public QWidget {
    Q_OBJECT
public:
    // The page draws the path `calc` works out, in the money it shows, and
    // gives it the fields' texts.
    explicit path_view(dz::calculator& calc, QWidget* parent = nullptr);

    // The calculator shows another completed run, or another balance.
    void run_changed();
    void balance_changed();
    void money_changed();

    // The path of the run, balance and fields; none before a run or while a
    // field is refused.
    const std::optional<dz::price_path>& path() const;
    // The same, with the page drawn for it now if it waited for being shown.
    const std::optional<dz::price_path>& current_path();

    // The page's fields, as the core's table of settings has them.
    setting_fields* fields;
    QLineEdit* line(std::string_view id) const;
    QComboBox* list(std::string_view id) const;
    QTableWidget* table;
    QStackedWidget* chart_area;
    QLabel* chart_placeholder;
    path_chart* chart;
    QLabel* words;

signals:
    // The run, the balance, the money format or a field changed: the path
    // is new, or will be once worked out.
    void changed();
    // The table's columns need `pixels` more width than the page has.
    void short_of_width(int pixels);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void ask_for_width();  // short_of_width, once shown and laid out

private:
    // The page drawn again for the run, the balance and the fields; hidden,
    // it waits until it is shown, so that a balance typed for the map does
    // not work out a path nobody sees.
    void update_path();
    void draw_path();
    void update_when_shown();
    void show_table();

    dz::calculator* calc_;
    bool stale_ = false;
};
