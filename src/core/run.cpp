// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run.h"

#include "core/fields.h"
#include "core/input_fields.h"
#include "core/ladder.h"

#include <utility>

namespace dz {
namespace {

// Closes the report file on every way out of a run; a failing close on the
// normal paths is reported by an explicit close() before this runs.
class file_guard {
public:
    // Keeps a reference, not a copy, so the handle must outlive the guard.
    explicit file_guard(report_file_handle& file) : file_(file) {}
    // discard() is noexcept, so this can run while a report_file_error is already unwinding the
    // stack without ending the program.
    ~file_guard() { file_.discard(); }
    file_guard(const file_guard&) = delete;
    file_guard& operator=(const file_guard&) = delete;

private:
    report_file_handle& file_;
};

}  // namespace

// The handle stores only the address of `report_file`, so the sink must outlive this object.
calc_run::calc_run(run_view& view, money_settings money, report_sink& report_file)
    : view_(view), money_(std::move(money)) {
    state_.report_file = report_file_handle(report_file);
}

// Both cached pairs of lines were rendered from the old instrument and money settings, so they are
// dropped together with them.
void calc_run::set_instrument(std::optional<instrument> traded, money_settings money) {
    instrument_ = std::move(traded);
    money_ = std::move(money);
    for (std::optional<std::array<std::string, 2>>& lines : instrument_lines_) lines.reset();
}

// Renders the two lines on first use and keeps them, slot 1 for a standard account and slot 0 for
// a nano one. instrument_ must be set, since it is dereferenced unchecked. The returned reference
// holds until set_instrument() clears the slot.
const std::array<std::string, 2>& calc_run::instrument_lines_for(bool standardlot) {
    std::optional<std::array<std::string, 2>>& lines = instrument_lines_[standardlot ? 1 : 0];
    if (!lines) lines = instrument_report_lines(*instrument_, figures_of(*instrument_, standardlot), money_);
    return *lines;
}

void calc_run::on_create() {
    // Must come before logo(): app_out() would otherwise write the banner to a report file that
    // nobody has opened.
    state_.fileoutput = false;
    logo();
}

void calc_run::logo() {
    view_.clear_notes();
    for (const std::string_view line : banner_lines) app_out(line);
}

// The note comes first, so a line whose write to the file fails is still shown.
void calc_run::app_out(std::string_view line) {
    view_.append_note(line);
    if (state_.fileoutput) state_.report_file.write_line(line);
}

std::string refusal_line(const field_refusal& refusal) { return field_message(refusal.reason, refusal.name); }

void calc_run::err(int code, std::string_view name) {
    if (code == field_out_of_range || code == field_not_a_number) app_out(field_message(code, name));
}

// One whole run: open the file if asked, show the banner, read the fields, then report. A
// report_file_error from any step passes through to the caller.
run_outcome calc_run::calculateClick() {
    calc_state& s = state_;
    s.fileoutput = reads_as_yes(view_.control_text("fileoutput"));
    // Set up before open(), so that a throw from open() itself also ends in discard().
    const file_guard guard(s.report_file);
    // Has to precede logo(), whose lines already go to the file.
    if (s.fileoutput) s.report_file.open();

    logo();
    const std::string standardlot = view_.control_text("standardlot");
    s.standardlot = reads_as_yes(standardlot);
    standardlot_note_ = yes_no_note(standardlot).empty() ? std::string() : standardlot;
    if (!read_inputs()) {
        // By now a requested file holds the banner and the refusal message. Closing it here lets a
        // failing close raise its error, which the guard would swallow.
        s.report_file.close();
        return run_outcome::field_refused;
    }
    // The echo and the report both read the state, so this precedes them.
    apply_instrument(instrument_, s);
    if (s.fileoutput) write_input_echo();
    write_report();
    if (s.fileoutput) {
        // Sent straight to the view, not through app_out(), so the file does not mention itself.
        view_.append_note("results also output to file " + std::string(report_file_name));
        view_.append_note(s.report_file.location());
        s.report_file.close();
    }
    return run_outcome::completed;
}

// Reads the seven numeric fields in order and stops at the first refused
// one; later fields keep what the previous run left in them.
bool calc_run::read_inputs() {
    // Clears the refusal of an earlier run, so that one is present only if this run refused a
    // field.
    refusal_.reset();
    for (const numeric_field& field : numeric_fields) {
        const int code = read_field(field, view_.control_text(field.control), state_);
        if (code != field_ok) {
            refusal_ = field_refusal{field.control, field.name, static_cast<field_result>(code)};
            err(code, field.name);
            return false;
        }
    }
    return true;
}

// The accepted inputs, for the file only: the notes never show them.
void calc_run::write_input_echo() {
    for (const std::string& line : file_echo()) state_.report_file.write_line(line);
}

std::vector<std::string> calc_run::file_echo() {
    std::vector<std::string> lines = input_echo(state_, money_);
    // The file has no width to keep to: the instrument in one line there.
    if (instrument_) {
        const std::array<std::string, 2>& named = instrument_lines_for(state_.standardlot);
        // The echo ends in an empty line that parts it from the report. Inserting before that line
        // keeps it last: of ten lines, the instrument takes index 9 and the empty one moves to 10.
        lines.insert(lines.end() - 1, named[0] + " " + named[1]);
    }
    return lines;
}

// file_echo() relies on the empty last line. Only a count of exactly 1 is put in words; 2 gives "2
// currency pairs".
std::vector<std::string> input_echo(const calc_state& s, const money_settings& money) {
    return {
        "Input values:",
        s.standardlot ? "standard account(1.0 lot is 100K)" : "nano account(1.0 lot is 10K)",
        s.numpairs == 1 ? std::string("one currency pair") : render_int(s.numpairs) + " currency pairs",
        "starting lot size " + render_general(s.startlot, money),
        "booster " + render_general(s.booster, money),
        "pipstarter " + render_int(s.pipstarter),
        "max orders " + render_int(s.maxorders),
        "account leverage " + render_int(s.accountleverage),
        "safety net percent " + render_general(s.safetynet, money),
        "",
    };
}

void calc_run::write_report() {
    calc_state& s = state_;
    // Fills in the per-pair figures printed below, so it must run before any of them is read.
    compute_per_pair(s);
    if (instrument_) {
        for (const std::string& line : instrument_lines_for(s.standardlot)) app_out(line);
    }
    app_out("Values per currency pair");
    app_out("negative pips " + render_int(s.negative_pips));
    app_out("total lots is play " + render_fixed(s.total_lots, money_));
    app_out("margin required " + render_money(s.margin_required, money_));
    app_out("drawdown " + render_money(s.drawdown, money_));
    if (s.safetynet > 0) app_out("safety net " + render_money(s.safety_amount, money_));
    app_out(total_equity_line(total_equity_one_pair(s), money_));

    // With one pair the totals would only repeat the block above.
    if (s.numpairs <= 1) return;
    const all_pairs_figures all = all_pairs(s);
    app_out("");
    app_out("For all currency pairs");
    app_out("negative pips " + render_int(all.negative_pips));
    app_out("total lots in play " + render_fixed(all.total_lots, money_));
    app_out("margin required " + render_money(all.margin_required, money_));
    app_out("drawdown " + render_money(all.drawdown, money_));
    if (s.safetynet > 0) app_out("safety net " + render_money(all.safety_amount, money_));
    app_out(total_equity_line(all.total_equity, money_));
}

std::string total_equity_line(ext total_equity, const money_settings& money) {
    return "total equity required " + render_money(total_equity, money);
}

// Makes the same choice as write_report(), so it matches the report's closing line, provided
// compute_per_pair() has already run on `s`.
std::string last_report_line(const calc_state& s, const money_settings& money) {
    return total_equity_line(s.numpairs <= 1 ? ext(total_equity_one_pair(s)) : all_pairs(s).total_equity, money);
}

std::string error_box_text(std::string_view message) {
    std::string text(message);
    // Compares byte codes: '.' is 46, so "I/O error 5" ends in 53 and gains a point, while text
    // ending in '.' or '!' (33) stays as it is. The unsigned cast makes the bytes of a non-ASCII
    // UTF-8 letter count as above 46.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace dz
