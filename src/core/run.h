// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One calculation run, from the Calculate command to its last report line,
// written against the little a run needs of its window: the current text of
// a named control and a report area to clear and append to. The window, the
// command-line front end and the tests all drive this same run.

#include "core/calc_state.h"
#include "core/fields.h"
#include "core/instrument.h"
#include "core/render.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

class run_view {
public:
    virtual ~run_view() = default;
    // The text of the control exactly as shown, untrimmed. Names are those of
    // the window's controls: "fileoutput", "standardlot", "numpairs", ...
    virtual std::string control_text(std::string_view control) const = 0;
    virtual void clear_notes() = 0;
    virtual void append_note(std::string_view line) = 0;
};

inline constexpr std::array<std::string_view, 5> banner_lines = {
    "Dadavu Ziri, by the Dadavu Ziri authors",
    "What a ladder of growing lots can cost you",
    "Every order runs pipstarter pips, counted twice",
    "Check lots and margin with your broker first",
    "",
};

enum class run_outcome { completed, field_refused };

// Why a run stopped at a field: its control, the name the report gives it,
// and why its text cannot be used.
struct field_refusal {
    std::string_view control;  // "booster"
    std::string_view name;     // "booster", "max orders", ...
    field_result reason;       // out of range, or not a valid number
};

// The report's line for it: "max orders is not a valid number".
std::string refusal_line(const field_refusal& refusal);

class calc_run {
public:
    // A run with file output writes to `report_file`, which must outlive
    // the run: a file on disk beside the program, or lines in memory.
    calc_run(run_view& view, money_settings money, report_sink& report_file);

    // The window has just been created: no file output, banner in the notes.
    void on_create();
    // One run. A report file failure leaves as report_file_error after the
    // file has been closed; what the notes already show stays.
    run_outcome calculateClick();

    void logo();
    void app_out(std::string_view line);
    void err(int code, std::string_view name);

    const calc_state& state() const { return state_; }
    // The control whose text the last run refused ("booster", ...); empty
    // after a run that read all its fields.
    std::string_view refused_control() const { return refusal_ ? refusal_->control : std::string_view(); }
    // Why the last run stopped at a field; none after a run that read all
    // its fields.
    const std::optional<field_refusal>& refusal() const { return refusal_; }

    // What later runs trade, and in which currency their money is shown;
    // none for the account type's own figures in the desktop's currency.
    // `money` is the account's: see account_money().
    void set_instrument(std::optional<instrument> traded, money_settings money);
    const std::optional<instrument>& traded() const { return instrument_; }
    // The standardlot text of the latest run where it read as No without
    // being "No" ("yes", "y"); empty otherwise.
    const std::string& standardlot_read_as_no() const { return standardlot_note_; }
    // The accepted inputs as the report file echoes them after the banner,
    // the instrument in one line, and the empty line that closes them.
    std::vector<std::string> file_echo();
    // The money format of the runs: the account's currency.
    const money_settings& money() const { return money_; }

private:
    std::string standardlot_note_;
    bool read_inputs();
    void write_input_echo();
    void write_report();

    // The report's lines naming the instrument, made once for each account type.
    const std::array<std::string, 2>& instrument_lines_for(bool standardlot);

    run_view& view_;
    money_settings money_;
    std::optional<instrument> instrument_;
    std::optional<std::array<std::string, 2>> instrument_lines_[2];
    calc_state state_;
    std::optional<field_refusal> refusal_;
};

// The input echo of the report file: "Input values:", one line per input
// (the account kind first) and an empty line.
std::vector<std::string> input_echo(const calc_state& s, const money_settings& money);

// The report's line of a total equity required.
std::string total_equity_line(ext total_equity, const money_settings& money);
// The last line of a completed run's report: its total equity required, for
// all pairs where there are several. A screen reader reads it out.
std::string last_report_line(const calc_state& s, const money_settings& money);

// The error box text of a failure: the message, with a '.' added when it is
// not empty and its last character sorts after '.'.
std::string error_box_text(std::string_view message);

}  // namespace dz
