// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the inputs, Calculate and Cancel, and the report area.
// It only hands control texts to the calculator, shows the lines the run
// writes and shows the error box when the report file fails. It owns the
// one calculator, which the ladder window draws from too.

#include "calculator/calculator.h"
#include "core/instrument_form.h"
#include "core/run.h"
#include "gui/ladder_module.h"
#include "platform/platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class notes_memo;
class yes_no_box;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The report file goes to `report_directory`: by default the directory
    // that holds the program.
    explicit TForm1(const std::string& report_directory = dz::program_directory(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The text of a control exactly as shown, untrimmed, by its name:
    // "fileoutput", "booster", ...
    std::string control_text(std::string_view control) const;

    QLabel* Label1;
    yes_no_box* fileoutput;
    QPushButton* cancel;
    QLabel* Label2;
    yes_no_box* standardlot;
    QLabel* Label3;
    QLineEdit* numpairs;
    QLabel* Label4;
    QLineEdit* startlot;
    QLabel* Label5;
    QLineEdit* booster;
    QLabel* Label6;
    QLineEdit* pipstarter;
    QLabel* Label7;
    QLineEdit* maxorders;
    QLabel* Label8;
    QLineEdit* accountleverage;
    QLabel* Label9;
    QLineEdit* safetynet;
    QPushButton* calculate;
    notes_memo* notes;

    // The two ways beyond the report, from the report area's context menu
    // or by their shortcuts anywhere in the window.
    QAction* ladder_action;
    QAction* save_report_action;
    QAction* instrument_action;  // "Instrument and account…", Ctrl+I
    QAction* help_action;        // "Help…", F1, in both windows

    // What the runs trade, until changed; none for the account type's own
    // figures. Not kept across launches: prices move.
    void set_instrument(std::optional<dz::instrument> traded);
    const std::optional<dz::instrument>& instrument() const { return calc_->traded(); }

    // The ladder window comes from its module unless a test supplies it.
    void set_ladder_window_factory(ladder_window_factory factory) { ladder_factory_ = std::move(factory); }
    ladder_window_api* ladder_window() const { return ladder_.get(); }

    // The one calculator: the runs, the run shown and its views' settings,
    // which the ladder window draws from.
    dz::calculator& calculator() { return *calc_; }

    // The report area's lines as shown, UTF-8 with LF line ends.
    QByteArray report_text() const;

public slots:
    void calculateClick();
    void cancelClick();
    void show_ladder_window();
    void save_report_as();
    void choose_instrument();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void fit_frame();

private:
    void FormCreate();
    void show_error_box(const QString& message);
    void run_unfinished(const QString& why);
    // Read on first use: a start without an instrument never needs it.
    const dz::desktop_currency& desktop_currency();

    std::optional<dz::desktop_currency> desktop_currency_;  // read when first needed
    dz::disk_report_file report_file_;
    // The runs, the run shown and its views' settings, for both windows.
    std::optional<dz::calculator> calc_;
    void show_notes();
    bool shown_once_ = false;
    int frame_checks_left_ = 40;  // a window manager frames the window soon after it is shown
    QTimer frame_timer_;

    ladder_window_factory ladder_factory_;
    std::unique_ptr<ladder_window_api> ladder_;
    bool report_has_figures_ = false;  // the report area shows a completed run's figures
    // The instrument dialog's texts as typed for what the runs trade.
    std::optional<dz::instrument_form_texts> instrument_texts_;
    bool ladder_placed_ = false;  // the ladder window was placed once; the user places it since
    QString unfinished_;          // why the latest run did not complete, if it did not
};
