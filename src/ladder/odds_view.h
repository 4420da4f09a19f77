// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder window's "Odds" page: how often a basket of the price path
// closes where it takes its profit and how often the stop-out closes it,
// if price walks at random. Its own fields are the core's table's for the
// odds; the stop-out level, costs, orders a level and side are the Price
// path page's. The steps as a table, their chances as a chart, and the
// odds in words.

#include "analysis/odds.h"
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
class grip_splitter;
class QTableWidget;
class odds_chart;
class path_view;
namespace dz {
class calculator;
}

class odds_view : public QWidget {
    Q_OBJECT
public:
    // The page draws the odds `calc` works out, and gives it the fields'
    // texts; the path's run, balance and fields are `path`'s page's.
    odds_view(dz::calculator& calc, path_view* path, QWidget* parent = nullptr);

    void money_changed();

    // The odds shown; none before a run, while a field is refused, or where
    // the path gives none.
    const std::optional<dz::ladder_odds>& odds() const;

    // The page's fields, as the core's table of settings has them.
    setting_fields* fields;
    QLineEdit* line(std::string_view id) const;
    QComboBox* list(std::string_view id) const;
    QTableWidget* table;
    QStackedWidget* chart_area;
    QLabel* chart_placeholder;
    odds_chart* chart;
    QLabel* words;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void update_odds();
    void update_when_shown();
    void show_table();
    void refuse(const QString& why);
    void arrange();  // the table and the chart side by side, or one above the other
    grip_splitter* split;
    int table_width_ = 0;  // every column shown whole

    dz::calculator* calc_;
    path_view* path_page_;
    bool stale_ = true;
    bool updating_ = false;
};
