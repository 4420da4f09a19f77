// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the page's script calls in the WebAssembly core: these C functions
// and no others (the build exports every dz_ function declared here). Texts
// go in as UTF-8 parameters; every answer is one JSON document, the view
// model the script draws, valid until the next call. The page holds one
// window's worth of state: the money format of later runs, the instrument
// they trade, and a dz::calculator with the latest completed run and the
// balance and fields typed last, which the views after them read.

extern "C" {

// The window has just been opened: {"form": its fields, each {"control",
// "label", "text" it opens with, "maxLength" (0 for a Yes/No choice)},
// "notes": the report area's lines (the banner), "help": [[term, meaning], …], "offers": {"pairs", "currencies"}
// the instrument form offers}. No completed run is left for the views.
const char* dz_create();

// The desktop's money format for the runs from now on (layout 0 to 3, as
// the core has it), and its currency in the international form: its code
// and where the code stands against an amount. {"sample": 1234.56 as the
// report shows money in that format}.
const char* dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals,
                         const char* code, int code_layout);

// The "Instrument and account" form for the texts of its fields ("" for
// one left empty), with the figures for the account type the standardlot
// field's text gives (a standard lot account only for "Yes"): {"usable":
// OK can take it, "ratePairs": a cross's conversion rate pair in both
// orders or null, "ratePair": the one taken, "words": the lines beneath
// the fields}. The form is kept for dz_instrument("form", …).
const char* dz_instrument_form(const char* pair, const char* account_currency, const char* price, const char* rate_pair,
                               const char* rate, const char* pip_value, const char* lot_margin,
                               const char* standardlot);
// What the later runs trade: `choice` "form" takes the form read last
// unless it was refused, "none" takes no instrument, "" changes nothing.
// {"taken": whether the choice was taken, "line": the report's line for the
// instrument of later runs, for the account type of the standardlot
// field's text, "" with none}.
const char* dz_instrument(const char* choice, const char* standardlot);

// The note beneath a Yes/No field with this text: {"note": "" for "Yes" or "No"}.
const char* dz_yes_no_note(const char* text);

// One press of Calculate with the nine fields' texts: {"completed",
// "notes": the report area's lines, "refusal": null, or {"control",
// "name", "reason": "out of range" or "not a valid number", "words": the
// report's line}, "announce": the line a screen reader reads out (the
// refusal, or the last total equity required), "reportFile": the file's
// bytes in base64 when the run wrote one, else null, "pathHasPrices":
// whether the latest completed run traded a pair with a price, so that its
// path has prices and a side}.
const char* dz_calculate(const char* fileoutput, const char* standardlot, const char* numpairs, const char* startlot,
                         const char* booster, const char* pipstarter, const char* maxorders,
                         const char* accountleverage, const char* safetynet);

// The latest completed run's ladder for a balance as typed ("" for none),
// which the path, the odds and the survival map then take: null before any
// completed run, else {"table": {"titles", "tips", "rows"} as the report
// shows them, "csv": as dadavuziri-cli --format csv writes it, "points": a
// point per level {"level", "lot", "equity", "equityAllPairs", "lotText",
// "equityText", "equityAllPairsText"}, "chart": {"allPairs", "names": the
// axis's and the legend's {"levels", "lot", "perPair", "allPairs",
// "balance"}, "balance", "money", "lots"}, "balance": {"read": whether the text is a balance,
// "answers": what it carries in words, or why it is not one}}.
const char* dz_ladder(const char* balance);

// The price path of that run for that balance: the texts of its fields as
// typed ("" for one left empty; the stop-out level counts only with a
// balance; the side, "buy" or "sell", only moves the prices of a run that
// traded a pair). {"read": whether they were read, "words": {"lines": what
// it assumes, the break-even and the stop-out, or why a text is refused,
// "whyEmpty": why there is no table or chart, "" where there are}, "table":
// {"titles", "units", "tips", "rows"} or null, "marks": per order
// {"status", "note"}, "csv", "stopOut": {"ordersOpen", "words"} or null, "chart":
// the equity, margin level (log10) and opens as [pips, value] pairs with the
// three axes and the legend's "names" {"pips", "equity", "marginLevel",
// "opens", "balance", "stopOutLevelAndStopOut"}, or null without a balance}.
const char* dz_path(const char* stop_out, const char* spread, const char* commission, const char* commission_per,
                    const char* level_orders, const char* side);

// The odds of the path read last (it needs a balance and a stop-out
// level) from the texts of their fields: the take-profit, its kind ("pips"
// or "money"), the volatility, the drift and the swaps long and short, as
// the broker lists them (below 0 a charge). {"read": whether
// there are odds, "words": {"lines", "whyEmpty"} as the path's, them in
// words or why there are none, "table": as the path's or null, "csv"}.
const char* dz_odds(const char* take_profit, const char* take_profit_kind, const char* volatility, const char* drift,
                    const char* swap_long, const char* swap_short);

// The survival map of the latest completed run for the balance read last,
// by the pips survived (by_odds 0) or by the odds of the path and odds read
// last (1): {"map": null without a balance, else {"columns", "rows",
// "boosters", "pipstarters", "best", "runCell": [column, row] or null,
// "mostPips", "palette": the scale's colours dark to light, "limit", "cells":
// per cell, booster then pipstarter ascending, {"column", "row",
// "deepestLadder", "pipsSurvived", "atLimit", "shade": its place on the
// scale or null where it is hatched, "fill", "ink"}, "byOdds": null by the
// pips, else {"available", "best", "bestLine", "top", "bottom"}, "csv": as
// dadavuziri-cli --survival --format csv writes it}, "why": why there is
// no map, or why it is not coloured by odds when asked to be, else ""}.
const char* dz_survival(int by_odds);
// One cell of the map asked for last, selected: {"words": the map's lines
// with it selected (the best, the best by odds, the selected cell unless it
// is the best), "cell": its booster, pipstarter, the orders and pips it
// carries, "tip": its figures a line each, as the window's tooltip gives
// them}; null for a cell not on the map.
const char* dz_survival_cell(int column, int row);
}
