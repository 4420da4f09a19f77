// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a front end shows between a trader's actions, kept once for all of
// them: the runs of the form's fields with their report lines, the latest
// completed run with its ladder, the balance typed beside it, the texts of
// the price path's and the odds' fields, and what follows:
// the balance's answers, the path, its odds, the survival map and the map by
// odds, each with its words. Each is worked out when it is first asked for
// after what it follows from has changed, so a view nobody looks at costs
// nothing. The ladder window, the page and the command line draw from this
// object and keep no copy of their own.

#include "analysis/affordability.h"
#include "analysis/history_chart_model.h"
#include "analysis/history_file.h"
#include "analysis/history_replay.h"
#include "analysis/ladder_chart_model.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "calculator/settings.h"
#include "calculator/view_table.h"
#include "core/completed_run.h"
#include "core/memory_report_file.h"
#include "core/render.h"
#include "core/run.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// Where a front end puts what its words send the trader to.
struct view_places {
    std::string_view balance;  // where the balance field is, seen from the views: "beneath"
    std::string_view path;     // the price path's view: "Price path page"
    std::string_view odds;     // the odds' view: "Odds page"
};
inline constexpr view_places window_places{"beneath", "Price path page", "Odds page"};
inline constexpr view_places page_places{"above", "Price path tab", "Odds tab"};
// The command line prints the figures and their tables, none of the views'
// words; these name its options where a word would.
inline constexpr view_places command_line_places{"with --balance", "--path options", "--odds options"};

// What the ladder's views say while a run is shown after the instrument or
// the money format changed: the run keeps the money it was made in.
inline constexpr std::string_view changed_since_run =
    "The instrument or the money format has changed since this run: it applies from the next Calculate.";

// The baskets the window's and the page's replay makes at most: a file
// past them is refused at its line, in the replay's words. The command line
// goes on to a million; a view that a trader scrolls and a page kept in a
// browser's memory stop sooner.
inline constexpr std::size_t most_history_view_baskets = 100000;

// The baskets a history table holds at most; Export CSV writes them all.
inline constexpr std::size_t shown_history_rows = 1000;

// What Export CSV writes from a view: its CSV, and the file's name.
struct view_export {
    std::string csv;
    std::string file_name;
};

// The survival map's legend for the colouring shown, in the words every
// front end shows: the scale (where a cell carries something to scale) with
// its title and its ends, and each mark's words ("" for a mark not drawn).
struct survival_legend {
    bool has_scale = false;
    std::string title;        // "pips to the stop-out", "stop-outs per basket"
    std::string top, bottom;  // the scale's ends, light and dark
    std::string scale_words;  // the scale in one line: "pips to the broker's stop-out: 0 to 6,346"
    std::string empty_words;  // what stands for the scale without one
    std::string limit = "never stopped out";
    std::string none = "not even 1 order opens";
    std::string no_stop_out;  // by the odds only
    std::string best = "best settings";
    std::string run;  // the ring where the run's settings lie on the map
};

// What "Use these settings" types into the form for a cell of the map.
struct form_settings {
    std::string booster;
    std::string pipstarter;
    std::string maxorders;
};

// A view's words, and why it has nothing to draw where it has not.
struct view_words {
    std::vector<std::string> lines;
    std::string why_empty;  // empty where the view draws its table and chart
};

// The form's texts by control name ("booster"), as typed.
using form_texts = std::map<std::string, std::string, std::less<>>;

class calculator {
public:
    // Numbers are typed in `typed_in`'s way ("2.755,20" in German), the
    // desktop's, which is the runs' money format too until an instrument
    // sets the account's. A run with file output writes to `report_file`,
    // which must outlive the calculator; without one, the file is kept in
    // memory (kept_report_file()).
    calculator(const view_places& places, money_settings typed_in, report_sink* report_file = nullptr);
    ~calculator();
    calculator(calculator&&) noexcept;
    calculator& operator=(calculator&&) = delete;
    calculator(const calculator&) = delete;
    calculator& operator=(const calculator&) = delete;

    // The format numbers are typed in from now on.
    void set_typed_format(const money_settings& typed_in);
    const money_settings& typed_format() const { return typed_in_; }

    // The window has just been opened: the banner in the notes, no file
    // output, no run shown and no setting set.
    void open();
    // One press of Calculate with the form's texts (one not given reads as
    // empty). A completed run replaces the one shown, and every view follows
    // it; a refused one leaves it. A report file failure leaves as
    // report_file_error once the file is closed; notes() has the lines
    // written before it.
    run_outcome calculate(const form_texts& texts);
    // The report area's lines.
    const std::vector<std::string>& notes() const;
    // The id of the setting beside the form whose text is refused, the
    // first of the balance, the path's and the odds' ("balance", "spread");
    // empty while every one typed reads.
    std::string refused_setting();
    // What Save report as writes: the report area's lines, each ended by a
    // line feed, with a completed run's inputs echoed after the banner as
    // the report file has them, so that a saved report names its settings.
    std::string saved_report() const;
    // Whether the latest run wrote to the report area: one whose report
    // file failed as it opened leaves the area as it was.
    bool run_wrote_notes() const;
    // Why the latest run stopped at a field; none after one that read them all.
    const std::optional<field_refusal>& refusal() const { return session_->refusal(); }
    // The record of the latest run, completed or not.
    const calc_state& last_state() const { return session_->state(); }
    // What later runs trade (none for the account type's own figures), in
    // the money format of the account's currency (see account_money()).
    void set_instrument(std::optional<instrument> traded, money_settings money);
    const std::optional<instrument>& traded() const { return session_->traded(); }
    // The money format of the runs to come.
    const money_settings& money() const { return session_->money(); }
    // The money format the views show: the shown run's (a run keeps the
    // money it was made in), or before any run that of the runs to come.
    const money_settings& shown_money() const { return run_ ? run_->money : money(); }
    // The file of the latest run with file output, where no other file was given.
    const memory_report_file& kept_report_file() const { return *own_file_; }

    // A completed run replaces the one shown; every view follows it.
    void show_run(completed_run run);
    // A window opened afresh: no run, no balance, no fields typed.
    void forget();
    bool has_run() const { return run_.has_value(); }
    // The run shown; only with has_run().
    const completed_run& run() const { return *run_; }
    // The account type the run's figures are for, and, where the standard
    // lot field's text read as No without being "No", that it did.
    std::string account_words() const;
    // The run level by level, worked out when first asked for.
    const std::vector<ladder_row>& rows();
    // The ladder's chart for the balance.
    ladder_chart_model ladder_chart();

    // A setting of the table (calculator/settings.h) as typed, by its id:
    // the balance, or a field of the price path or of the odds. An id the
    // table does not have changes nothing and answers false.
    bool set(std::string_view id, std::string_view text);

    // The balance field's text, as typed.
    void set_balance(std::string_view typed);
    // A balance the command line has read (its --balance refused in its
    // own words before any run).
    void set_balance(double amount);
    // The balance, when the field reads one.
    std::optional<double> balance() const { return balance_; }
    // What the field says: how it was read and what it carries, or why it
    // cannot be read; nothing with a readable balance before any run.
    // With a run and a balance, the report's measure and then where the
    // broker's stop-out comes on the price path (its fields' level, or 50%).
    const std::vector<std::string>& balance_lines();
    // What the balance carries; none before a run or without a balance.
    const std::optional<affordability>& carried();

    // The price path's fields as typed; an empty text is a field not given.
    // Without a balance the stop-out level waits for one.
    void set_path_fields(const path_texts& typed);
    // Settings the command line has read from its options, in place of
    // the fields' texts.
    void set_path_settings(const path_settings& settings);
    // The path of the run, balance and fields; none before a run or while a
    // field is refused.
    const std::optional<price_path>& path();
    const view_words& path_words();

    // The odds' fields as typed; an empty text is a field not given.
    void set_odds_fields(const odds_texts& typed);
    // Settings the command line has read from its options, in place of
    // the fields' texts.
    void set_odds_settings(const dz::odds_settings& settings);
    // The odds' settings as the fields give them; none while one is refused.
    const std::optional<dz::odds_settings>& odds_given();
    // The odds of the path; none before a run, without a stop-out, while a
    // field is refused, or where the path gives none.
    const std::optional<ladder_odds>& odds();
    const view_words& odds_words();
    // The odds of the path as odds_of() answers them, with why there are
    // none; none before the path, a stop-out and the settings are there.
    const std::optional<dz::odds_answer>& odds_outcome();

    // The table of a view ("path", "odds", "history") as the front ends
    // draw it, in the shown run's money; none where the view has nothing to
    // show. The history's has its first shown_history_rows baskets.
    std::optional<view_table> table_of(std::string_view view);

    // What Export CSV writes while the view `view` is shown: the map's CSV
    // (as --survival --format=csv writes it), the path's (--path) or the
    // odds' (--odds) while that view has them, the ladder's otherwise;
    // nothing before a run.
    view_export export_of(std::string_view view);

    // The price file the History view replays. A front end reads it into the
    // history_file that history_reading() makes (replayed as it is read at
    // the settings now, where there are any), feeding it chunks where it
    // likes, and hands it back once finished: a refused file shows why in
    // place of the one before. One dropped unfinished changes nothing.
    std::unique_ptr<history_file> history_reading(std::string name, std::size_t most_kept = most_kept_history_rows);
    void show_history(history_file& read);
    // No file: the view asks for one.
    void forget_history();
    // The name of the file shown, refused or not; "" for none.
    const std::string& history_name() const { return history_name_; }
    // Whether the file shown must be read again for the settings now: it
    // had more rows than are kept, and a setting changed since its reading.
    bool history_needs_reading();
    // The replay of the file shown at the settings now; none without a
    // file, before a run, while a setting is missing or refused, or where
    // history_words() says why.
    const std::optional<history_answer>& history();
    const view_words& history_words();
    std::optional<history_chart_model> history_chart();
    // A cell of the baskets' table, `column` as the CSV's, in the run's money.
    std::string history_cell(std::size_t basket, std::size_t column);

    // The survival map for the balance; none before a run or without one.
    const survival_map* survival();
    // The map coloured by the odds of a stop-out, when asked to be; none
    // where survival_words() says why.
    void colour_by_odds(bool by_odds);
    bool colouring_by_odds() const { return by_odds_; }
    const dz::survival_odds* coloured_by_odds();
    // What colouring the map by the odds means, for the list that asks for it.
    std::string colour_by_odds_tip() const;
    // Why there is no map, or why it is not coloured by odds when asked to
    // be; empty otherwise.
    std::string survival_why();
    // The map's words with the cell at `column`, `row` selected: the best
    // cell, the best by odds, (`with_why`:) why there are no odds, then the
    // selected cell unless it is the best of the colouring shown.
    std::vector<std::string> survival_words(int column, int row, bool with_why);
    // The map's legend for the colouring shown; with no map, none of it.
    survival_legend survival_legend_now();
    // What Use these settings runs with at the cell: its booster and
    // pipstarter with the run's max orders, the map's paths' own; none for a
    // cell off the map or whose path opens no order.
    std::optional<form_settings> survival_use(int column, int row);
    // A cell's words, for a tooltip or a screen reader.
    std::string survival_cell_words(int column, int row);
    std::string survival_cell_tip(int column, int row);

private:
    void work_out_balance();
    void work_out_answers();
    std::optional<broker_stop_out> broker_stop_out_now() const;
    // The path's settings as given or as the fields read (`read_words` says
    // how a grouped text was read); none, with `why`, while one is refused,
    // or (`refuse_below_zero`) where a buy ladder of the run's pair would
    // open an order at a price at or below 0.
    // `refused_id`, where given, names the setting whose field is refused.
    std::optional<path_settings> path_settings_now(std::string& read_words, std::string& why,
                                                   bool refuse_below_zero = true,
                                                   std::string* refused_id = nullptr) const;
    // Whether the path's fields set a shape, and what the views that keep
    // the fields' ladder then say.
    bool shaped() const;
    std::string report_ladder_words() const;
    void work_out_path();
    void work_out_odds();
    void forget_path() {
        path_ready_ = false;
        forget_history_answer();
        answers_ready_ = false;
        map_ready_ = false;
        forget_odds();
    }
    void forget_odds() {
        forget_history_answer();
        odds_ready_ = false;
        map_odds_ready_ = false;
    }

    // The odds' texts read in the typed format, with how they were read.
    odds_texts typed_odds_texts(std::string& read_words) const;
    // The replay's settings now; none with why.
    std::optional<history_settings> history_settings_now(std::string& read_words, std::string& why) const;
    void work_out_history();
    void forget_history_answer() {
        history_ready_ = false;
        ++settings_generation_;
    }

    view_places places_;
    money_settings typed_in_;
    // The runs: the form's texts and the report's lines, and where their
    // file goes. Held apart, so that the calculator moves with them.
    class form_view;
    std::unique_ptr<form_view> form_;
    std::unique_ptr<memory_report_file> own_file_;
    std::vector<std::string> saved_echo_;  // the latest run's inputs, when it completed
    std::unique_ptr<calc_run> session_;
    std::optional<completed_run> run_;
    std::optional<std::vector<ladder_row>> rows_;

    std::string balance_text_;
    std::optional<double> balance_given_;  // by the command line, in place of the text
    std::optional<double> balance_;
    std::vector<std::string> balance_lines_;
    std::string balance_read_words_;
    std::optional<affordability> carried_;
    bool answers_ready_ = true;

    setting_texts setting_texts_;  // the path's and the odds' as set()
    path_texts path_texts_;
    std::optional<path_settings> path_given_;
    bool path_ready_ = false;
    std::optional<price_path> path_;
    view_words path_words_;

    odds_texts odds_texts_;
    std::optional<dz::odds_settings> odds_given_;
    bool odds_ready_ = false;
    std::optional<dz::odds_settings> odds_settings_;
    std::optional<dz::odds_answer> odds_answer_;
    view_words odds_words_;

    bool map_ready_ = false;
    std::optional<survival_map> map_;
    std::string map_why_;  // why there is no map while a path field is refused
    bool by_odds_ = false;
    bool map_odds_ready_ = false;
    std::optional<dz::survival_odds> map_odds_;
    std::string map_odds_why_;
    std::string odds_settings_words_;  // why the odds' fields are refused
    std::string path_refused_;         // the id of the path's field refused, if one is
    std::string odds_refused_;         // the id of the odds' field refused, if one is

    // The price file shown: its name, its rows or why it was refused, and
    // the replay as its reading gave it, for the settings of that reading.
    std::string history_name_;
    std::optional<kept_history> history_rows_;
    std::optional<history_refusal> history_refusal_;
    std::optional<history_answer> history_read_;
    std::uint64_t history_read_generation_ = 0;
    std::uint64_t reading_generation_ = 0;   // when the latest reading was made
    std::uint64_t settings_generation_ = 1;  // moves on with every change the replay follows
    bool history_ready_ = false;
    std::optional<history_answer> history_;
    view_words history_words_;
};

}  // namespace dz
