// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/calculator.h"

#include "analysis/affordability.h"
#include "analysis/survival_palette.h"
#include "core/fields.h"
#include "core/instrument.h"
#include "core/local_number.h"
#include "core/parse.h"
#include "core/shown_text.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"

#include <iterator>
#include <utility>

namespace dz {

namespace {

// Puts a line break between lines and none at the end. Empty lines at the start leave no break,
// since `out` is still empty when the next one comes.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// A view with nothing to draw, and its one line saying why.
view_words refused(std::string why) { return {{why}, why}; }

// Takes `more` by value and moves its strings out, so a caller's temporary list is not copied.
void append(std::vector<std::string>& lines, std::vector<std::string> more) {
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A text of a number field, given or not, read in `typed_in`'s way.
std::optional<std::string> read_typed(std::optional<std::string> text, const money_settings& typed_in,
                                      std::string_view label, std::string& words) {
    // A blank field counts as not given, so its reader meets no value instead of an empty text.
    if (text && trimmed(*text).empty()) text.reset();
    read_local_given(text, typed_in, label, words);
    return text;
}

// The shape's figures as typed in the desktop's way. A list's entries may
// stand between semicolons, or commas where the decimal sign is not one;
// each is read as a figure of its own and handed on between commas. An
// empty value stays given, for its reader to refuse.
void read_typed_shape(shape_texts& shape, const money_settings& typed_in, std::string& words) {
    // Rewrites one figure in place; one not given or blank is left as it stands.
    const auto figure = [&](std::optional<std::string>* text, std::string_view label) {
        if (*text && !trimmed(**text).empty()) read_local_text(**text, typed_in, label, words);
    };
    figure(&shape.step_multiplier, "step");
    figure(&shape.step_add, "step");
    figure(&shape.lot_add, "lot");
    figure(&shape.max_lot, "max lot");
    // Where the decimal sign is a comma, "1,5;2" splits into "1,5" and "2"; where it is a point,
    // "1.5,2" and "1.5;2" both split into "1.5" and "2".
    const bool comma_decimal = typed_in.decimal_separator == ",";
    for (auto [list, label] : {std::pair{&shape.steps, "step"}, {&shape.lots, "lot"}}) {
        if (!*list) continue;
        // Starting from one entry, each separator opens another, so "1;;2" makes three with an
        // empty one in the middle: a doubled separator is passed on, not swallowed.
        std::vector<std::string> entries(1);
        for (const char c : **list) {
            if (c == ';' || (c == ',' && !comma_decimal)) {
                entries.emplace_back();
            } else {
                entries.back() += c;
            }
        }
        std::string read;
        for (std::string& entry : entries) {
            read_local_text(entry, typed_in, label, words);
            // The first entry is told by its address, not by `read` being empty: an empty first
            // entry must still be followed by its comma.
            if (&entry != &entries.front()) read += ',';
            read += entry;
        }
        *list = read;
    }
}

}  // namespace

// The form as the run reads it: the texts handed over, and the report area.
class calculator::form_view final : public run_view {
public:
    // A control with no text handed over reads as empty, the same as one left blank.
    std::string control_text(std::string_view control) const override {
        const auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void clear_notes() override {
        // The notes go at the start of what a run writes, and `written` records that this
        // happened; calculate() lowers it before each run, so run_wrote_notes() speaks of the
        // latest one.
        notes.clear();
        written = true;
    }
    void append_note(std::string_view line) override { notes.emplace_back(line); }

    // Replaced as a whole by each calculate(), so no text of an earlier form lingers.
    form_texts texts;
    std::vector<std::string> notes;
    bool written = false;  // the latest run has cleared the notes
};

// The run reads the form through form_ and reports to the caller's file, or to own_file_ in memory
// where none is given. Both are made on the heap before the run is, and keep their addresses when
// the calculator is moved.
calculator::calculator(const view_places& places, money_settings typed_in, report_sink* report_file)
    : places_(places),
      typed_in_(std::move(typed_in)),
      form_(std::make_unique<form_view>()),
      own_file_(std::make_unique<memory_report_file>()),
      session_(std::make_unique<calc_run>(*form_, typed_in_, report_file != nullptr ? *report_file : *own_file_)) {
    // Sets the balance's state for an empty field, so the first look at balance_lines() already
    // finds the prompt to type one.
    work_out_balance();
}

// Defined here, where form_view is complete: a unique_ptr cannot delete a type that is only
// declared. The move constructor below stands here for the same reason.
calculator::~calculator() = default;
calculator::calculator(calculator&&) noexcept = default;

// Starts the session, then drops the shown run and everything typed for the views, so they begin
// from their placeholders.
void calculator::open() {
    session_->on_create();
    forget();
}

// Runs the form. What tells about the latest run (`written`, the echo) is cleared first, so a run
// that does not complete leaves neither from the one before. Only a completed run replaces run_:
// after any other outcome the views go on showing the former run.
run_outcome calculator::calculate(const form_texts& texts) {
    form_->texts = texts;
    form_->written = false;
    saved_echo_.clear();
    const run_outcome outcome = session_->calculateClick();
    if (outcome == run_outcome::completed) {
        saved_echo_ = session_->file_echo();
        show_run(completed_run_of(*session_));
    }
    return outcome;
}

// Builds the saved text from the notes, putting the echo of the inputs between the banner and the
// rest. Every line ends in a line break, the last one too, unlike joined().
std::string calculator::saved_report() const {
    std::vector<std::string> lines = form_->notes;
    // A completed run's inputs where the report file has them: after the banner.
    const auto banner = static_cast<std::ptrdiff_t>(banner_lines.size());
    // With fewer lines than the banner has, the place to insert at would lie past the end.
    if (!saved_echo_.empty() && lines.size() >= banner_lines.size())
        lines.insert(lines.begin() + banner, saved_echo_.begin(), saved_echo_.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const std::vector<std::string>& calculator::notes() const { return form_->notes; }

// Names the first setting refused, looking at the balance, then the path's fields, then the odds'.
// Before a run only the balance can be named. An empty answer means no field is to blame, though a
// view may still be waiting for one to be filled in.
std::string calculator::refused_setting() {
    if (!balance_ && !trimmed(balance_text_).empty()) return "balance";
    if (!run_) return {};
    // Called for what it leaves behind: path_refused_ is current only once the path has been
    // worked out. odds() below does the same for odds_refused_.
    path();
    if (!path_refused_.empty()) return path_refused_;
    odds();
    return odds_refused_;
}

bool calculator::run_wrote_notes() const { return form_->written; }

// Hands the instrument on for the next run and marks no view stale: the views read the instrument
// and money held in run_.
void calculator::set_instrument(std::optional<instrument> traded, money_settings money) {
    session_->set_instrument(std::move(traded), std::move(money));
}

// The texts stay as typed and are read again in the new format, the balance at once and the other
// fields when a view next needs them.
void calculator::set_typed_format(const money_settings& typed_in) {
    typed_in_ = typed_in;
    work_out_balance();
}

// Drops the ladder rows of the former run, then asks the balance of the new one: the typed balance
// and view settings outlive a run and apply to the next.
void calculator::show_run(completed_run run) {
    rows_.reset();
    run_ = std::move(run);
    work_out_balance();
}

// Empties the run, the typed texts and the settings given in their place. The balance is worked
// out last, since it reads run_ and the balance fields: done earlier it would answer for what is
// being dropped. The typed format stays.
void calculator::forget() {
    run_.reset();
    rows_.reset();
    balance_text_.clear();
    balance_given_.reset();
    setting_texts_.clear();
    path_texts_ = {};
    path_given_.reset();
    odds_texts_ = {};
    odds_given_.reset();
    by_odds_ = false;
    forget_history();
    work_out_balance();
}

std::string calculator::colour_by_odds_tip() const {
    return "By the odds: the chance a basket of the deepest ladder each cell carries is stopped out, with the "
           "stop-out level, costs and side of the " +
           std::string(places_.path) + " and the take-profit of the " + std::string(places_.odds);
}

// Empty before a run. Where the standard lot field held something that was taken as a no, the
// words quote it, so the account type shown can be traced to the field.
std::string calculator::account_words() const {
    if (!run_) return {};
    std::string words = "figures of a " + account_type_words(run_->inputs.standardlot);
    if (!run_->standardlot_read_as_no.empty())
        words += ": the standard lot field's \u201C" + run_->standardlot_read_as_no + "\u201D " +
                 yes_no_note(run_->standardlot_read_as_no);
    return words;
}

// Built on the first look and kept until show_run() or forget() drops them; a reference from here
// does not outlive that. Before a run the table is empty, and that empty table is kept too, which
// is why show_run() has to reset it.
const std::vector<ladder_row>& calculator::rows() {
    if (!rows_) rows_ = run_ ? ladder_rows(run_->inputs) : std::vector<ladder_row>();
    return *rows_;
}

ladder_chart_model calculator::ladder_chart() {
    return ladder_chart_of(rows(), run_ ? run_->inputs.numpairs : 0, balance_, shown_money());
}

// Sends a typed setting to the view it belongs to. False means only that no setting has this id: a
// text that cannot be read is still taken, and the refusal shows later in the view's words and in
// refused_setting().
bool calculator::set(std::string_view id, std::string_view text) {
    const setting* s = setting_named(id);
    if (s == nullptr) return false;
    if (s->view == "ladder") {
        set_balance(text);
        return true;
    }
    // Any text but "odds" colours by the pips to the stop-out.
    if (s->view == "survival") {
        colour_by_odds(text == "odds");
        return true;
    }
    // The same text again changes nothing: the views keep what they worked
    // out, and a price file read for them stays current.
    if (const auto kept = setting_texts_.find(id); kept != setting_texts_.end() && kept->second == text) return true;
    // Stored before the views' fields are rebuilt, because path_texts_of() and odds_texts_of()
    // read the whole collection: a change to one field carries the others along.
    setting_texts_.insert_or_assign(std::string(id), std::string(text));
    if (s->view == "history") {
        // The history has no set of fields to rebuild: history_settings_now() looks its pip size
        // up in setting_texts_ itself.
        forget_history_answer();
    } else if (s->view == "path") {
        set_path_fields(path_texts_of(setting_texts_));
    } else {
        set_odds_fields(odds_texts_of(setting_texts_));
    }
    return true;
}

// A typed text takes the place of an amount given directly, which would otherwise win in
// work_out_balance().
void calculator::set_balance(std::string_view typed) {
    balance_text_ = typed;
    balance_given_.reset();
    work_out_balance();
}

// The amount is used as it is, without reading or range check, and stands before any typed text
// until the next typed balance or forget().
void calculator::set_balance(double amount) {
    balance_given_ = amount;
    work_out_balance();
}

// Everything else follows the balance: it is worked out again on its next look.
void calculator::work_out_balance() {
    map_ready_ = false;
    forget_path();
    balance_lines_.clear();
    balance_read_words_.clear();
    carried_.reset();
    // Nothing is left to work out unless there are both a run and a readable balance; only the
    // last branch below lowers this again.
    answers_ready_ = true;
    // An amount copied from the report reads without its currency symbol:
    // the desktop's, or the account's that the run's money shows.
    std::string_view bare = without_currency(balance_text_, typed_in_);
    // An unchanged text means the desktop's currency was not in it, so the run's is tried.
    // Stripping both in turn would let a text with two symbols through.
    if (run_ && bare == std::string_view(balance_text_)) bare = without_currency(balance_text_, run_->money);
    // A copy, since reading rewrites the text while balance_text_ must stay as typed for the next
    // format or run.
    std::string text(bare);
    std::string read_words;
    read_local_text(text, typed_in_, "balance", read_words);
    double amount = balance_given_.value_or(0);
    const int code = balance_given_ ? field_ok : read_balance(text, amount);
    // balance_ holds a value only when the reading succeeded, so the rest of the class tests it
    // alone, never the code.
    balance_ = code == field_ok ? std::optional<double>(amount) : std::nullopt;
    // An empty field gets a prompt and an unreadable one its message. A readable balance before a
    // run gets no line at all, as there is no ladder to ask it of.
    if (!balance_given_ && trimmed(balance_text_).empty()) {
        balance_lines_.emplace_back("Type a balance to see whether it covers this ladder.");
    } else if (!balance_) {
        balance_lines_.push_back(field_message(code, "balance"));
    } else if (run_) {
        balance_read_words_ = std::move(read_words);
        carried_ = afford(run_->inputs, amount);
        // What the balance carries by the report's measure is known now; the broker's part and the
        // lines wait for work_out_answers().
        answers_ready_ = false;
    }
}

const std::vector<std::string>& calculator::balance_lines() {
    if (!answers_ready_) work_out_answers();
    return balance_lines_;
}

// carried_ has a value as soon as the balance is worked out, but without its broker's stop-out.
// Reading the member directly could miss that part, so survival_words() comes through here.
const std::optional<affordability>& calculator::carried() {
    if (!answers_ready_) work_out_answers();
    return carried_;
}

// Finds the stop-out of the plain ladder on a path of its own, not on path_: this one has a
// default stop-out level where none is given and never a shape. None without a run and a balance;
// where the fields or the prices are refused, the answer carries the words instead of a stop-out.
std::optional<broker_stop_out> calculator::broker_stop_out_now() const {
    if (!run_ || !balance_) return std::nullopt;
    broker_stop_out broker;
    std::string read_words;
    std::string why;
    // Prices below 0 are not refused here but checked below without the shape, since a shaped
    // ladder may reach them where the plain one does not, or the other way round.
    std::optional<path_settings> settings = path_settings_now(read_words, why, false);
    if (settings && !settings->stop_out_level) settings->stop_out_level = default_stop_out_level;
    if (!settings) {
        broker.level = default_stop_out_level;
        broker.refused = "the " + std::string(places_.path) + "'s fields first: " + why;
        return broker;
    }
    // A buy ladder that would open an order at a price of 0 has no path to follow.
    if (std::optional<std::string> below_zero = price_refusal(run_->inputs, run_->traded, settings->side)) {
        broker.level = *settings->stop_out_level;
        broker.refused = std::move(*below_zero);
        return broker;
    }
    // Settings given as a whole by set_path_settings() come back with whatever balance they hold,
    // so the current one is put in.
    settings->balance = balance_;
    // The report's measure is of the fields' ladder, and so is its stop-out.
    settings->shape.reset();
    return broker_stop_out_of(path_of(run_->inputs, *settings, run_->traded));
}

// The report's measure is worked out with the balance; the broker's
// stop-out follows the path's fields too, so it waits for a look.
void calculator::work_out_answers() {
    // Without carried_ the lines already hold the prompt or the refusal from work_out_balance(),
    // and they stay.
    answers_ready_ = true;
    if (!carried_) return;
    carried_->broker = broker_stop_out_now();
    // Assigned, not appended, so working the answers out again after a change to the path's fields
    // does not repeat the lines.
    balance_lines_ = lines_of(balance_read_words_);
    append(balance_lines_, affordability_lines(*carried_, run_->state(), run_->money));
    if (shaped()) balance_lines_.push_back(report_ladder_words());
}

// Fields that are refused count as no shape: the words about it appear only when the settings can
// be read and have one.
bool calculator::shaped() const {
    if (!run_) return false;
    std::string read_words;
    std::string why;
    const std::optional<path_settings> settings = path_settings_now(read_words, why, false);
    return settings && settings->shape;
}

std::string calculator::report_ladder_words() const {
    return "These answers, the ladder's table and the survival map keep the fields' ladder (a step of pipstarter, "
           "the booster's lots); the " +
           std::string(places_.path) + " and the " + std::string(places_.odds) + " run its shape.";
}

// Typed fields drop the settings given whole, which path_settings_now() would prefer;
// set_path_settings() takes over again in the same way without clearing the texts.
void calculator::set_path_fields(const path_texts& typed) {
    path_texts_ = typed;
    path_given_.reset();
    forget_path();
}

void calculator::set_path_settings(const path_settings& settings) {
    path_given_ = settings;
    forget_path();
}

const std::optional<price_path>& calculator::path() {
    if (!path_ready_) work_out_path();
    return path_;
}

const view_words& calculator::path_words() {
    if (!path_ready_) work_out_path();
    return path_words_;
}

// Gives the path's settings as they stand now, or none with the reason in `why`. Settings given
// whole are returned unchecked. Typed ones are brought from the desktop's format to the reader's,
// noting in `read_words` how they were read, then read together. With `refuse_below_zero` a run
// must be shown, as its inputs decide the prices.
std::optional<path_settings> calculator::path_settings_now(std::string& read_words, std::string& why,
                                                           bool refuse_below_zero, std::string* refused_id) const {
    if (path_given_) return path_given_;
    // Works on a copy: the fields keep the text as typed, to be read afresh each time.
    path_texts texts = path_texts_;
    // Without a balance there is no stop-out to find: the level waits for one.
    texts.stop_out = balance_ ? read_typed(texts.stop_out, typed_in_, "stop-out level", read_words) : std::nullopt;
    texts.spread = read_typed(texts.spread, typed_in_, "spread", read_words);
    texts.commission = read_typed(texts.commission, typed_in_, "commission", read_words);
    // These are choices, not numbers: no local format applies, and only a blank one is turned into
    // one not given.
    for (std::optional<std::string>* choice : {&texts.commission_per, &texts.level_orders, &texts.side})
        if (*choice && trimmed(**choice).empty()) choice->reset();
    read_typed_shape(texts.shape, typed_in_, read_words);
    std::optional<path_refusal> why_refused;
    std::optional<path_settings> settings = read_path_settings(texts, balance_, why_refused);
    if (!settings) {
        why = path_field_words(*why_refused);
        if (refused_id != nullptr) *refused_id = setting_of_option(why_refused->option);
        return std::nullopt;
    }
    // The command line refuses such a path before its run, in its words.
    if (!refuse_below_zero) return settings;
    // Here the shape counts, unlike in broker_stop_out_now(). Unless the shape itself is at fault
    // `refused_id` is left alone, so the words appear but no field is named.
    if (std::optional<std::string> below_zero =
            price_refusal(run_->inputs, run_->traded, settings->side, settings->shape)) {
        // A step that shrinks below 1 pip is the step field's to mend.
        if (refused_id != nullptr && settings->shape && shape_refusal(run_->inputs, *settings->shape))
            *refused_id = "step_value";
        why = std::move(*below_zero);
        return std::nullopt;
    }
    return settings;
}

void calculator::work_out_path() {
    path_ready_ = true;
    path_.reset();
    // Before a run the views show their own placeholder.
    if (!run_) {
        path_words_ = {};
        return;
    }
    std::string read_words;
    std::string why;
    // Cleared first because path_settings_now() writes the id only when it has a field to name; an
    // old one would otherwise stay.
    path_refused_.clear();
    const std::optional<path_settings> settings = path_settings_now(read_words, why, true, &path_refused_);
    if (!settings) {
        // path_ stays empty and the words alone say why, which odds and map colouring repeat
        // through path_words_.
        path_words_ = refused(std::move(why));
        return;
    }
    path_ = path_of(run_->inputs, *settings, run_->traded);
    const money_settings& run_money = run_->money;
    view_words words;
    append(words.lines, lines_of(read_words));
    words.lines.push_back(path_heading(*path_, run_money));
    append(words.lines, path_summary_lines(*path_, run_money));
    words.lines.push_back(path_pips_note(*path_, run_money));
    // The path is kept without a balance, so its table can still be shown. Only the figures that
    // need a balance are missing, and why_empty gives the line that stands in for the chart.
    if (!balance_) {
        words.why_empty = "Type a balance " + std::string(places_.balance) +
                          ": the margin level, the stop-out and the chart follow it.";
        words.lines.push_back(words.why_empty);
    } else if (!path_->settings.stop_out_level) {
        words.lines.emplace_back("Give a stop-out level to see where it comes.");
    }
    path_words_ = std::move(words);
}

void calculator::set_odds_fields(const odds_texts& typed) {
    odds_texts_ = typed;
    odds_given_.reset();
    forget_odds();
}

void calculator::set_odds_settings(const dz::odds_settings& settings) {
    odds_given_ = settings;
    forget_odds();
}

// An answer may be here without odds in it: it then holds what odds_refusal_line() tells the
// reason from. odds() gives only the odds themselves.
const std::optional<odds_answer>& calculator::odds_outcome() {
    if (!odds_ready_) work_out_odds();
    return odds_answer_;
}

const std::optional<odds_settings>& calculator::odds_given() {
    if (!odds_ready_) work_out_odds();
    return odds_settings_;
}

const std::optional<ladder_odds>& calculator::odds() {
    // The result is a reference, so the case with no answer needs an empty value that outlives the
    // call.
    static const std::optional<ladder_odds> none;
    if (!odds_ready_) work_out_odds();
    return odds_answer_ ? odds_answer_->odds : none;
}

const view_words& calculator::odds_words() {
    if (!odds_ready_) work_out_odds();
    return odds_words_;
}

// Turns the number fields into the reader's format on a copy. Both ways of giving the take-profit
// go under the same label in the words.
odds_texts calculator::typed_odds_texts(std::string& read_words) const {
    odds_texts texts = odds_texts_;
    for (const auto& [text, label] : {std::pair{&texts.take_profit, "take-profit"},
                                      {&texts.take_profit_money, "take-profit"},
                                      {&texts.volatility, "volatility"},
                                      {&texts.drift, "drift"},
                                      {&texts.swap_long, "swap long"},
                                      {&texts.swap_short, "swap short"}})
        *text = read_typed(*text, typed_in_, label, read_words);
    return texts;
}

// Gathers what a replay needs and stops at the first thing lacking, in this order: the run, the
// path's fields, the balance, the stop-out level, the odds' fields, the pip size. `why` then tells
// which to mend.
std::optional<history_settings> calculator::history_settings_now(std::string& read_words, std::string& why) const {
    const std::string path_view(places_.path);
    if (!run_) {
        why = "Press Calculate first: the replay runs the shown run's ladder over the file.";
        return std::nullopt;
    }
    std::string path_why;
    const std::optional<path_settings> path_now = path_settings_now(read_words, path_why);
    if (!path_now) {
        why = "The " + path_view + "'s fields first: " + path_why;
        return std::nullopt;
    }
    // A path can be read without a balance or a stop-out level, so readable path settings do not
    // show that either is there; both are asked for on their own.
    if (!balance_) {
        why = "Type a balance " + std::string(places_.balance) + ": the replay starts from it.";
        return std::nullopt;
    }
    if (!path_now->stop_out_level) {
        why = "Give a stop-out level on the " + path_view + ": the broker's stop-out closes a basket there.";
        return std::nullopt;
    }
    std::optional<path_refusal> odds_refusal;
    const std::optional<odds_settings> odds_now = read_odds_settings(typed_odds_texts(read_words), odds_refusal, true);
    if (!odds_now) {
        // A take-profit not given is asked for as a field still to fill in; anything else refused
        // gets the field's own words.
        why = odds_refusal->why == path_refusal::reason::none_given
                  ? "Give a take-profit on the " + std::string(places_.odds) + ": each basket closes there."
                  : odds_field_words(*odds_refusal);
        return std::nullopt;
    }
    history_settings settings{run_->inputs, *path_now, *odds_now, run_->traded, std::nullopt};
    // Bounds how many baskets the settings ask for, apart from the shorter limit on rows that
    // table_of() shows.
    settings.most_baskets = most_history_view_baskets;
    const auto pip = setting_texts_.find("pip_size");
    std::optional<std::string> pip_text =
        pip == setting_texts_.end() ? std::nullopt : std::optional<std::string>(pip->second);
    pip_text = read_typed(pip_text, typed_in_, "pip size", read_words);
    // A pair's pip is its own, whatever the field says.
    if (pip_text && !quote_of(run_->traded)) {
        double size = 0;
        // 0 has a test of its own, so a pip of 0.0001 or 1000 is taken while 0 is refused.
        if (read_path_figure(*pip_text, size, 0, 1000) != field_ok || !(size > 0)) {
            why = "pip size: " + quoted_text(*pip_text) + " is not a pip above 0 and at most 1000";
            return std::nullopt;
        }
        settings.pip_size = size;
    }
    return settings;
}

// Works out the odds of the shown path and the words for them. The path comes first, since its
// words are quoted when it is refused. The branches then go from what is needed earliest to
// latest, so the view names one thing to mend at a time.
void calculator::work_out_odds() {
    const std::optional<price_path>& shown = path();
    odds_ready_ = true;
    odds_answer_.reset();
    std::string read_words;
    std::optional<path_refusal> why_refused;
    odds_settings_ = odds_given_;
    // The fields are read even when no path can be shown: odds_given() and the map's colouring
    // need the settings or their refusal regardless. `why_refused` is looked at below only when no
    // settings came of this.
    if (!odds_settings_) odds_settings_ = read_odds_settings(typed_odds_texts(read_words), why_refused);
    const std::string path_view(places_.path);
    if (!run_) {
        odds_words_ = {};
    } else if (!shown) {
        odds_words_ = refused("The " + path_view + "'s fields first: " + joined(path_words_.lines));
    } else if (!shown->settings.balance) {
        odds_words_ =
            refused("Type a balance " + std::string(places_.balance) + ": the odds are those of its stop-out.");
    } else if (!shown->settings.stop_out_level) {
        odds_words_ = refused("Give a stop-out level on the " + path_view + ": the odds are those of its stop-out.");
    } else if (!odds_settings_) {
        odds_words_ = refused(odds_field_words(*why_refused));
    } else if (odds_answer_ = odds_of(*shown, *odds_settings_); !odds_answer_->odds) {
        odds_words_ = refused(odds_refusal_line(*shown, *odds_answer_));
    } else {
        const ladder_odds& found = *odds_answer_->odds;
        const money_settings& run_money = run_->money;
        view_words words;
        append(words.lines, lines_of(read_words));
        words.lines.push_back(odds_heading(*shown, *odds_settings_, run_money));
        append(words.lines, odds_summary_lines(*shown, found, run_money));
        words.lines.push_back("The stop-out level, spread, commission, orders a level and side are the " + path_view +
                              "'s.");
        odds_words_ = std::move(words);
    }
    // Kept apart from odds_words_, which may be about the path or the balance: the colouring by
    // odds needs the words on the odds' fields alone.
    odds_settings_words_ = odds_settings_ ? std::string() : odds_field_words(*why_refused);
    // A take-profit not given is a field to fill in, not one refused.
    odds_refused_ = odds_settings_ || why_refused->why == path_refusal::reason::none_given
                        ? std::string()
                        : std::string(setting_of_option(why_refused->option));
}

// Makes the map on the first look after a change and keeps it; the pointer is good until the map
// is made again. Null without a run or a balance, and also where the path's fields are refused,
// which map_why_ then explains. A refusal is kept as well, not tried again at each look.
const survival_map* calculator::survival() {
    if (!map_ready_) {
        map_ready_ = true;
        // The chances are listed by cell of one particular map, so a new map makes them stale.
        map_odds_ready_ = false;
        map_.reset();
        map_why_.clear();
        if (run_ && balance_) {
            // Each cell's path has the price path's settings.
            std::string read_words;
            std::string why;
            // Each cell checks its own prices: the run's may fall below 0 where a cell's do not.
            if (const std::optional<path_settings> settings = path_settings_now(read_words, why, false)) {
                // The dz:: is needed: inside the class the bare name finds the member function,
                // which hides the free one.
                map_ = dz::survival(run_->inputs, *balance_, *settings, run_->traded);
            } else {
                map_why_ = "The " + std::string(places_.path) + "'s fields first: " + why;
            }
        }
    }
    return map_ ? &*map_ : nullptr;
}

void calculator::colour_by_odds(bool by_odds) {
    // Only a real change drops the chances. The map itself stays, since its cells do not depend on
    // the colouring.
    if (by_odds != by_odds_) map_odds_ready_ = false;
    by_odds_ = by_odds;
}

namespace {

// The columns' titles, units and tips, and a row of cells per line.
template <typename Column, typename Cell>
view_table table_of_columns(const std::vector<Column>& columns, std::size_t rows, Cell cell,
                            const char* (*title)(Column), const char* (*unit)(Column), const char* (*tip)(Column)) {
    // Titles, units and tips run in the order of the columns, and each row gets its cells in that
    // same order, so one index serves all four.
    view_table table;
    for (const Column c : columns) {
        table.titles.emplace_back(title(c));
        table.units.emplace_back(unit(c));
        table.tips.emplace_back(tip(c));
    }
    table.rows.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
        for (const Column c : columns) table.rows[r].push_back(cell(r, c));
    return table;
}

}  // namespace

// None before a run, for a view without a table here, and where the view has nothing to show; the
// view's words say why.
std::optional<view_table> calculator::table_of(std::string_view view) {
    if (!run_) return std::nullopt;
    const money_settings& run_money = run_->money;
    if (view == "path" && path()) {
        const price_path& shown = *path();
        view_table table = table_of_columns(
            shown_path_columns(shown), shown.orders.size(),
            [&](std::size_t r, path_column c) { return path_cell(shown, shown.orders[r], c, run_money); },
            &path_column_title, &path_column_unit, &path_column_tip);
        // A status and a note for each order, in the order of the rows. The other views leave
        // these two lists empty.
        for (const path_order& o : shown.orders) {
            table.statuses.emplace_back(order_status_word(o.status));
            table.notes.push_back(path_row_note(shown, o, run_money));
        }
        return table;
    }
    if (view == "history" && history()) {
        const history_answer& shown = *history();
        view_table table;
        for (std::size_t c = 0; c < history_columns; ++c) {
            table.titles.push_back(history_column_title(c));
            // Empty units and tips are added so these lists stay as long as the titles.
            table.units.emplace_back();
            table.tips.emplace_back();
        }
        // Just the first baskets are shown; export_of() hands the whole answer to its CSV.
        const std::size_t shown_rows = std::min(shown.baskets.size(), shown_history_rows);
        table.rows.resize(shown_rows);
        for (std::size_t r = 0; r < shown_rows; ++r)
            for (std::size_t c = 0; c < history_columns; ++c)
                table.rows[r].push_back(dz::history_cell(shown.baskets[r], c, run_money));
        return table;
    }
    if (view == "odds" && path() && odds()) {
        const price_path& shown = *path();
        const ladder_odds& found = *odds();
        return table_of_columns(
            shown_odds_columns(shown), found.orders.size(),
            [&](std::size_t r, odds_column c) { return odds_cell(shown, found.orders[r], c, run_money); },
            &odds_column_title, &odds_column_unit, &odds_column_tip);
    }
    return std::nullopt;
}

// Describes the scale for the colouring in use, asking coloured_by_odds() instead of by_odds_:
// where odds were chosen but cannot be had, the legend falls back to pips, as the cells do.
survival_legend calculator::survival_legend_now() {
    survival_legend legend;
    const survival_map* map = survival();
    if (map == nullptr) return legend;
    const survival_odds* by_odds = coloured_by_odds();
    const money_settings& run_money = run_->money;
    // A scale where some cell is coloured on it above its foot: a map whose
    // every cell rides out the price, at the top, has one; one where no cell
    // opens an order, or every cell is at 0, does not.
    for (std::size_t i = 0; i < map->cells.size() && !legend.has_scale; ++i) {
        const std::optional<double> shade = survival_shade(*map, by_odds, i);
        // By odds, a shade of 0 is the greatest chance on the map and a real place on the scale.
        // By pips it may just mean that no stop-out was found, so some cell must lie above it.
        legend.has_scale = shade && (by_odds != nullptr || *shade > 0);
    }
    if (by_odds != nullptr) {
        legend.title = "stop-outs per basket";
        std::tie(legend.top, legend.bottom) = survival_odds_scale_ends(*by_odds, run_money);
        // Bottom before top, because the dark end stands for the most stop-outs and the light end
        // for the fewest.
        legend.scale_words = "stop-outs per basket: " + legend.bottom + " (dark) to " + legend.top + " (light)";
        legend.empty_words = "none: no cell has a stop-out to count";
        legend.no_stop_out = "no stop-out comes";
    } else {
        legend.title = "pips to the stop-out";
        legend.top = render_digits(render_int(map->most_pips), "", run_money);
        legend.bottom = render_digits(render_int(0), "", run_money);
        legend.scale_words = "pips to the broker's stop-out: " + legend.bottom + " to " + legend.top;
        legend.empty_words = "none: no booster and pipstarter open even 1 order";
    }
    legend.run = "this run's settings";  // ringed wherever they fall, between the grid's lines too
    return legend;
}

// Turns a cell into texts for the form: column 1, row 2 gives booster "1.05" and pipstarter "30".
// None where the cell opens no order. survival_index() is asked before at(), which throws for a
// place off the map.
std::optional<form_settings> calculator::survival_use(int column, int row) {
    const survival_map* map = survival();
    if (map == nullptr || !survival_index(column, row) || !map->at(column, row).opens_an_order()) return std::nullopt;
    // The map's paths have the run's max orders: so has the run it makes.
    return form_settings{survival_booster_text(column), std::to_string(survival_pipstarter(row)),
                         std::to_string(map->orders)};
}

// The CSV and file name for a view. A view with nothing of its own to export falls through to the
// ladder's table, so "odds" without odds gives the ladder file. Before a run both are empty.
view_export calculator::export_of(std::string_view view) {
    if (!run_) return {};
    if (view == "survival") {
        if (const survival_map* map = survival())
            return {survival_csv(*map, coloured_by_odds()), "DadavuZiri-survival.csv"};
    }
    if (view == "path" && path()) return {path_csv(*path()), "DadavuZiri-path.csv"};
    if (view == "odds" && odds() && path()) return {odds_csv(*path(), *odds()), "DadavuZiri-odds.csv"};
    if (view == "history" && history()) return {history_csv(*history()), "DadavuZiri-history.csv"};
    return {ladder_csv(rows()), "DadavuZiri-ladder.csv"};
}

const survival_odds* calculator::coloured_by_odds() {
    // Must come before the test of map_odds_ready_: when survival() makes a new map it lowers that
    // flag, and the chances of the old map would otherwise be returned.
    const survival_map* map = survival();
    if (!map_odds_ready_) {
        map_odds_ready_ = true;
        map_odds_.reset();
        map_odds_why_.clear();
        if (map != nullptr && by_odds_) {
            const std::optional<price_path>& shown = path();
            const std::optional<dz::odds_settings>& settings = odds_given();
            // The map can stand while the shown path is refused, because the map does not refuse
            // prices below 0 or count the shape. The colouring then has no path settings to take
            // and says so.
            if (!shown) {
                map_odds_why_ = "The " + std::string(places_.path) + "'s fields first: " + joined(path_words_.lines);
            } else if (!settings) {
                map_odds_why_ = "The " + std::string(places_.odds) + "'s fields first: " + odds_settings_words_;
            } else {
                map_odds_ = dz::survival_by_odds(*map, run_->inputs, shown->settings, run_->traded, *settings);
            }
        }
    }
    return map_odds_ ? &*map_odds_ : nullptr;
}

// Says what stands in the way of the map or, when there is one, of its colouring by odds; empty
// when nothing does or no run is shown.
std::string calculator::survival_why() {
    if (survival() == nullptr) {
        if (!run_) return {};
        if (!map_why_.empty()) return map_why_;
        const std::string why = "Type a balance " + std::string(places_.balance) +
                                ": the map shows which booster and pipstarter carry it furthest.";
        // A balance typed but unreadable puts its own message before the prompt. The lines are
        // read straight from the member: without a balance work_out_balance() has already filled
        // them.
        return trimmed(balance_text_).empty() ? why : joined(balance_lines_) + ". " + why;
    }
    // Called to bring map_odds_why_ up to date.
    coloured_by_odds();
    return map_odds_why_;
}

// The lines under the map: the best cell, the best by odds when so coloured, what limits the
// answer, this run's own stop-out and the selected cell. A column and row off the map leave the
// last one out.
std::vector<std::string> calculator::survival_words(int column, int row, bool with_why) {
    const survival_map* map = survival();
    if (map == nullptr) return {};
    const dz::survival_odds* by_odds = coloured_by_odds();
    const money_settings& run_money = run_->money;
    std::vector<std::string> lines{"Best: " + survival_best_line(*map, run_money)};
    if (by_odds != nullptr) {
        lines.push_back("Best " + survival_odds_line(*map, *by_odds, run_money));
        // Chances exist only if the path and the odds' settings were both there, so neither is
        // empty here.
        lines.push_back(survival_odds_basis(*map, path()->settings, *odds_given(), run_money));
    }
    if (with_why && !map_odds_why_.empty()) lines.push_back(map_odds_why_);
    if (shaped())
        lines.push_back(
            "The map varies the fields' ladder, a step of pipstarter and the booster's lots, not the shape "
            "on the " +
            std::string(places_.path) + ".");
    // The run's own settings, which the map marks wherever they fall: the
    // stop-out the balance's answers name.
    if (const std::optional<affordability>& answers = carried(); answers && answers->broker) {
        const ladder_inputs& inputs = run_->inputs;
        lines.push_back("This run, booster " + render_general(inputs.booster, run_money) + " and pipstarter " +
                        render_int(inputs.pipstarter) + ": " + broker_stop_out_line(*answers->broker, run_money));
    }
    // The best of the colouring shown is said above.
    const std::optional<std::size_t>& best = by_odds != nullptr ? by_odds->best : map->best;
    // Column 3, row 4 is cell 3 * 20 + 4 = 64. The selected cell gets a line unless it is the best
    // one already told; with no best cell it always gets one.
    const std::optional<std::size_t> selected = survival_index(column, row);
    if (selected && best != selected) lines.push_back("Selected: " + survival_cell_words(column, row));
    return lines;
}

// A cell's figures by the map, with its chance added when the colouring is by odds; empty without
// a map or off it. A map implies a run, so run_ can be read after the test.
std::string calculator::survival_cell_words(int column, int row) {
    const survival_map* map = survival();
    const std::optional<std::size_t> index = survival_index(column, row);
    if (map == nullptr || !index) return {};
    std::string words = dz::survival_cell_words(*map, map->cells[*index], run_->money);
    if (const dz::survival_odds* by_odds = coloured_by_odds())
        words += "; " + survival_odds_cell_words(*map, *by_odds, *index, run_->money);
    return words;
}

// Passes the chances on as a pointer, null when the colouring is by pips, and leaves the wording
// for both cases to the free function.
std::string calculator::survival_cell_tip(int column, int row) {
    const survival_map* map = survival();
    const std::optional<std::size_t> index = survival_index(column, row);
    if (map == nullptr || !index) return {};
    return dz::survival_cell_tip(*map, coloured_by_odds(), *index, run_->money);
}

}  // namespace dz
