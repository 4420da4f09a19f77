// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Dadavu Ziri ladder": the last completed run level by level, as a table and
// a chart, what a balance carries, and the ladder's CSV export. It follows
// the main window: every completed run replaces what it shows.

#include "ladder/ladder_window_api.h"

#include "calculator/calculator.h"
#include "core/render.h"

#include <QHash>
#include <QWidget>

#include <optional>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QScrollArea;
class QSplitter;
class history_view;
class odds_view;
class setting_fields;
class path_view;
class survival_map_view;
class ladder_chart;
class grip_splitter;
class ladder_model;
class ladder_table_view;

class ladder_window : public QWidget, public ladder_window_api {
    Q_OBJECT
public:
    // The window draws what `calc`, the main window's, holds: the run shown,
    // its money, and the settings its pages give it.
    explicit ladder_window(dz::calculator& calc, QWidget* parent = nullptr);
    ~ladder_window() override;

    QWidget* widget() override { return this; }
    void show_run() override;
    void show_unfinished_run(const QString& why) override;
    void money_changed() override;
    void set_settings_handler(settings_handler handler) override { settings_handler_ = std::move(handler); }
    int least_width() const override;
    bool place_as_kept(const QMargins& frame) override;

    // The CSV of the shown run, as dadavuziri-cli --format=csv writes it.
    std::string csv() const;
    // What Export CSV writes: the survival map's CSV while the map is shown
    // (as --survival --format=csv writes it), the price path's while the
    // path is (--path --format=csv), the ladder's otherwise.
    std::string shown_csv() const;
    // Writes csv() to `path` whole or not at all; the failure's text otherwise.
    std::optional<QString> export_csv_to(const QString& path) const;
    // The id of the view whose tab is shown: "chart", "survival", ...
    std::string_view shown_view() const;
    // Sizes the table's columns to their contents and header and widens the
    // window for them, within a screen `screen_width` pixels wide.
    void fit_columns(int screen_width);

    QLabel* notice;
    QLabel* inputs;
    ladder_model* model;
    ladder_table_view* table;
    ladder_chart* chart;
    QLabel* chart_placeholder;  // in the chart's place before any completed run
    QStackedWidget* chart_area;
    QTabWidget* views;     // the chart, the survival map, the price path, its odds and the history
    grip_splitter* split;  // the table above, the views below
    QScrollArea* upper;    // holds the split: it scrolls on a short screen
    QWidget* survival_page;
    survival_map_view* survival_view;
    QLabel* survival_words;
    QPushButton* use_settings;
    // How the map is coloured: by the pips survived, or by the odds of a
    // stop-out (the Price path's and the Odds page's settings).
    QComboBox* colour_by;
    setting_fields* map_fields;  // the map's own: its colouring
    path_view* path_page;
    odds_view* odds_page;
    history_view* history_page;  // the replay over a price file
    QLineEdit* balance;
    QLabel* answers = nullptr;
    QPushButton* export_button;
    QLabel* exported;  // where Export CSV last saved

public slots:
    void export_csv();
    // Runs the main window with the selected cell's booster and pipstarter.
    void use_selected_settings();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // the table's viewport resized

private slots:
    void balance_edited();
    void restore_tab_scroll();  // once the scroll area has laid out the tab shown

private:
    // Answers the balance field in words; the balance, when the field reads one.
    std::optional<double> answer_balance();
    void show_answers();
    // The survival map of the shown run for the balance, or why there is none.
    void update_survival_map();
    // The map's colouring by odds, again from the pages' settings; the
    // words say why where there are none.
    void update_map_odds();
    void describe_selected_cell();
    // Until the user divides the room, the table takes what its rows need,
    // leaving the views the height they need; after a run the window may
    // grow taller for it where the screen has room.
    void divide_room(bool may_grow);
    // The tab `shown` alone sizes the views, and gets its own scroll position back.
    void take_width_of_shown_tab(int shown);
    int shown_tab_ = -1;
    QHash<int, int> scroll_of_tab_;
    void spread_ladder_columns();  // the spare width shared out among the columns
    // At least `wanted` wide where the window's width is its own, within a
    // screen `screen_width` pixels wide: for the ladder's or a page's columns.
    void widen_to(int wanted, int screen_width);
    // What this window leaves for the next run of the program, and takes
    // back from the last one: its fields, its splitters, its place.
    void keep_state() const;
    void restore_state();
    void keep_on_screen();
    // Its frame geometry, or before it is shown, what the window manager's frame is expected to make it.
    QRect outer_geometry() const;
    QMargins expected_frame_;  // moves the window back inside the screen where it grew past it
    QList<QLineEdit*> kept_fields() const;
    QList<QComboBox*> kept_lists() const;

    // The run shown, the balance, the pages' fields and what follows from them.
    dz::calculator& calc_;
    int fitted_width_ = 0;  // the width this window last gave itself
    int fitted_height_ = 0;
    settings_handler settings_handler_;
    bool room_divided_by_user_ = false;
    bool shown_ = false;         // its place is worth keeping once it has been seen
    int divided_for_rows_ = -1;  // the ladder's depth when the room was last divided
};
