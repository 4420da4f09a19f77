// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the page's script calls in the WebAssembly core: plain C functions,
// texts in and out as UTF-8. The page holds one window's worth of state:
// the control texts, the report area's lines, the money format of later
// runs and the report file of the latest run, kept for its download.

extern "C" {

// The window has just been opened: the banner in the report area, and no
// completed run for the views to show.
void dz_create();
// The text of a control by its name ("fileoutput", "numpairs", ...).
void dz_set_text(const char* control, const char* text);
// The desktop's money format for the runs from now on (layout 0 to 3, as
// the core has it); in an account of another currency, its separators.
void dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals);
// The desktop's currency in its international form: its code and where
// the code stands against an amount (layout 0 to 3).
void dz_set_desktop_currency(const char* code, int layout);
// 1234.56 as the report shows money in that format.
const char* dz_money_sample();

// The "Instrument and account" form for the texts of its fields ("" for
// one left empty), with the figures for the account type the standardlot
// field's text gives (a standard lot account only for "Yes"): a
// line "ok" or "refused", a line "rate" followed, when a cross asks for a
// conversion rate, by its pair in both orders and the one taken, then the
// words beneath the fields. The form is kept for dz_take_instrument().
const char* dz_instrument_form(const char* pair, const char* account_currency, const char* price, const char* rate_pair,
                               const char* rate, const char* pip_value, const char* lot_margin,
                               const char* standardlot);
// What the later runs trade: the form read last (0), unless it was refused (1).
int dz_take_instrument();
// No instrument for the later runs.
void dz_no_instrument();
// The line the report gives the instrument of later runs, for the account
// type of the standardlot field's text; empty with none.
const char* dz_instrument_line(const char* standardlot);
// The pairs and account currencies the form offers: a line of each, tab separated.
const char* dz_instrument_offers();
// One press of Calculate: 0 completed, 1 a field was refused.
int dz_calculate();
// The report area's lines joined by line feeds.
const char* dz_notes();
// The control the last run refused ("booster", ...); empty after a run
// that read all its fields.
const char* dz_refused_control();
// The note beneath a Yes/No field with this text; empty for "Yes" or "No".
const char* dz_yes_no_note(const char* text);
// What the settings and figures mean, for the help: JSON, [[term, meaning], …].
const char* dz_help();
// Whether the latest run wrote the report file, and the file's bytes.
int dz_report_file_written();
const char* dz_report_file();
int dz_report_file_size();

// The ladder of the latest completed run: a line of column titles, then a
// line per level, cells separated by tabs, as the report shows them (money
// in the runs' format). Empty before any completed run.
const char* dz_ladder_table();
// The same ladder as dadavuziri-cli --format csv writes it.
const char* dz_ladder_csv();
// What the chart draws: a line per level with its lot, the total equity
// required per pair and for all pairs, as plain numbers.
const char* dz_ladder_points();  // then the lot and both totals as the table shows them
// The ladder chart of the latest completed run for the balance read last,
// as JSON: {"allPairs": the all-pairs line, exactly where the report has
// the all-pairs figures, "balance": number or null, "money" and "lots":
// {"title", "ticks", "labels"}}; empty before any completed run.
const char* dz_ladder_chart();
// Reads a balance for the latest completed run: 0 when it is read, or the
// field result code; dz_balance_answers() then says what it carries, or
// why it cannot be read.
int dz_set_balance(const char* text);
const char* dz_balance_answers();

// The price path of the latest completed run for the balance read last:
// the texts of its fields as typed ("" for one left empty; the stop-out
// level counts only with a balance; the side, "buy" or "sell", only moves
// the prices of a run that traded a pair). 0 when they are read, 1 when
// one is refused; dz_path_words() then says why.
int dz_set_path(const char* stop_out, const char* spread, const char* commission, const char* commission_per,
                const char* level_orders, const char* side);
// Whether the latest completed run traded a pair with a price, so that
// the path has prices and a side.
int dz_path_has_prices();
// Its table as dz_ladder_table() gives the ladder, with a line of the
// columns' units after the titles; its CSV as dadavuziri-cli --path --format csv writes it, and its lines in words:
// what it assumes, the break-even and the stop-out.
const char* dz_path_table();
const char* dz_path_csv();
const char* dz_path_words();
// A line per order of that path: its status ("open", "refused", "after
// stop-out"), a tab and, for one that does not open, why.
const char* dz_path_marks();
// The stop-out as the orders' table marks it: the orders open at it and
// its row's words, tab-separated; empty without one.
const char* dz_path_stop_out();
// The path's chart as JSON: the equity, margin level (log10) and opens as
// [pips, value] pairs, the balance, the stop-out's pips and level (log10,
// or null), and the three axes' titles, ticks and labels; null without a
// path with a balance.
const char* dz_path_chart();

// The odds of that path (it needs a balance and a stop-out level) from
// the texts of their fields as typed: the take-profit, its kind ("pips" or
// "money"), the volatility, the drift and the swap. 0 when there are odds,
// 1 when there are none or a text is refused; dz_odds_words() then says why.
int dz_set_odds(const char* take_profit, const char* take_profit_kind, const char* volatility, const char* drift,
                const char* swap);
// Their table as dz_path_table() gives the path, their CSV as
// dadavuziri-cli --odds --format csv writes it, and their lines in words.
const char* dz_odds_table();
const char* dz_odds_csv();
const char* dz_odds_words();

// The survival map of the latest completed run for the balance read last
// (none without one): a line "best" with the best cell's column and row,
// "run" with this run's cell (each only the word when there is none), the
// best settings in words, "most" with the most pips any cell survives as
// the legend writes it, a line of the boosters' texts and one of the
// pipstarters, then a line per cell, booster then pipstarter ascending:
// column, row, deepest ladder, pips survived, and 1 at the map's limit or 0.
const char* dz_survival();
// One cell of that map as JSON: {"words": its booster, pipstarter, the
// orders and pips it carries, as the window names the selected cell,
// "tip": its figures a line each, as the window's tooltip gives them};
// empty for a cell not on the map.
const char* dz_survival_cell(int column, int row);
// The map as dadavuziri-cli --survival --format csv writes it (with the
// odds' column while the map is by odds).
const char* dz_survival_csv();
// The map by odds (on: 1) of the path and the odds' settings set last, or
// by the pips survived (0). 1 when the odds are asked for but there is no
// map, path, stop-out level or readable odds' settings.
int dz_survival_by_odds(int on);
// The map by odds: a line "best" with the cell with the fewest stop-outs
// (only the word when there is none), that cell in words, "ends" with the
// scale's top and bottom as the legend writes them, then a line per cell,
// as dz_survival() orders them: its shade from 0 (the most stop-outs) to 1
// (the fewest), empty for a cell without odds. Empty while the map is by
// the pips.
const char* dz_survival_odds();
}
