// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder window's "History" page: the shown run's ladder replayed over
// the trader's own price file, basket after basket. Open price file…
// (Ctrl+O) reads it on a thread of its own with a progress bar and Cancel;
// the words, the baskets, the balance and equity through time and the bar
// of take-profits by order are the calculator's. The stop-out level, costs
// and side are the Price path page's, the take-profit and swap the Odds
// page's: the page follows them without reading the file again.

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class grip_splitter;
class history_bars;
class history_chart;
class history_reading;
class history_table_model;
class path_view;
class setting_fields;
namespace dz {
class calculator;
}

class history_view : public QWidget {
    Q_OBJECT
public:
    history_view(dz::calculator& calc, path_view* path, QWidget* parent = nullptr);
    ~history_view() override;
    history_view(const history_view&) = delete;
    history_view& operator=(const history_view&) = delete;
    history_view(history_view&&) = delete;
    history_view& operator=(history_view&&) = delete;

    // Reads the price file at `path` and shows its replay (Open price file…'s
    // choice); the file shown stays until it has been read.
    void open_file(const QString& path);
    // Whether a file is being read.
    bool reading() const;
    // The settings of the other pages may have changed: shown at once while
    // the page is, when it is shown otherwise.
    void update_when_shown();
    void money_changed() { update_when_shown(); }

    setting_fields* fields;
    QPushButton* open_button;
    QLabel* file_label;
    QProgressBar* progress;
    QPushButton* cancel_button;
    QLabel* words;
    QStackedWidget* chart_area;
    QLabel* chart_placeholder;
    history_chart* chart;
    history_bars* bars;
    QTableView* table;
    history_table_model* model;

public slots:
    void choose_file();
    void cancel();

signals:
    // A reading has ended: shown, refused, failed or cancelled.
    void read();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update_history();
    void reading_done();
    void show_progress();

    dz::calculator* calc_;
    path_view* path_page_;
    grip_splitter* split_;
    grip_splitter* charts_split_;
    QTimer* progress_timer_;
    std::unique_ptr<history_reading> reading_;
    QString shown_path_;              // the file shown, to read again where its rows were not kept
    std::optional<QString> failure_;  // why the file chosen could not be read
};
