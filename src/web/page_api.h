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
// "notes": the report area's lines (the banner), "help": [[term, meaning],
// …], "offers": {"pairs", "currencies"} the instrument form offers,
// "views": the tabs in order, each {"id", "title", "intro"}, "words": the
// views' words by name {"changedSinceRun"}, "settings":
// the core's table, each {"id", "element", "view", "label", "name",
// "initial", "placeholder", "tip", "choices": [{"text", "label"}],
// "decimalKeys", "needsPrices", "kept"}}. No completed run is left for the
// views, and no setting is set.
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

// One press of Calculate with the nine fields' texts as set last (their
// opening texts until dz_set sets them, by their controls' names): {"completed",
// "notes": the report area's lines, "refusal": null, or {"control",
// "name", "reason": "out of range" or "not a valid number", "words": the
// report's line}, "announce": the line a screen reader reads out (the
// refusal, or the last total equity required), "reportFile": the file's
// bytes in base64 when the run wrote one, else null, "reportFileName": its
// name, "pathHasPrices":
// whether the latest completed run traded a pair with a price, so that its
// path has prices and a side}.
const char* dz_calculate();

// A field of the form by its control's name ("booster"), for the next
// Calculate, or a setting of the core's table by its id, as typed or
// chosen: the balance, the survival map's colouring, a field of the price
// path or of the odds (see "form" and "settings" in dz_create). {"set":
// false for a name neither has}.
const char* dz_set(const char* id, const char* text);

// What a view of the latest completed run shows now, for the settings set
// last, by the view's id:
// - "ladder": null before any completed run, else {"table": {"titles",
//   "tips", "rows"} as the report shows them, "shown": per column whether
//   the view shows it, "account", "csv": as
//   dadavuziri-cli --format csv writes it, "points": a point per level
//   {"level", "lot", "equity", "equityAllPairs", "lotText", "equityText",
//   "equityAllPairsText"}, "chart": {"allPairs", "names", "balance",
//   "money", "lots"}, "balance": {"read": whether the text is a balance,
//   "answers": what it carries in words, or why it is not one}};
// - "path": {"read", "words": {"lines", "whyEmpty"}, "table": {"titles",
//   "units", "tips", "rows"} or null, "marks": per order {"status",
//   "note"}, "csv", "stopOut": {"ordersOpen", "words"} or null, "chart":
//   the equity, margin level (log10) and opens as [pips, value] pairs with
//   the three axes and the legend's "names", or null without a balance};
// - "odds": {"read", "words", "table" as the path's, "chart": {"categories",
//   "closes", "stopped", "names": [closes, stopped], "shares": an axis} or
//   null, "csv"};
// - "survival": {"map": null without a balance, else {"columns", "rows",
//   "boosters", "pipstarters", "best", "runCell", "maxorders", "mostPips",
//   "palette", "limit", "cells": per cell, booster then pipstarter
//   ascending, "byOdds": null by the pips, else {"available", "best",
//   "bestLine", "top", "bottom"}, "csv"}, "why": why there is no map, or
//   why it is not coloured by odds when asked to be, else ""};
// - "survival_cell": the cell at `column`, `row` of that map, selected:
//   {"words", "cell", "tip"}; null for a cell not on the map;
// - "history": {"file": the price file shown ("" for none), "needsReading":
//   whether it must be read again for the settings set last (it has more
//   rows than are kept), "words", "table" (its first baskets) or null,
//   "tableWords": what the table leaves to Export CSV, "chart": null, or the
//   balance, equity and stop-outs as [days, money] pairs with "texts" per
//   point [time, balance, equity], the "time" axis {"title", "ticks",
//   "labels", "end"}, the "money" axis, the legend's "names", and "bars":
//   {"categories", "takeProfits", "stopped", "names", "title", "counts"}};
// - "refused": the setting beside the form whose text is refused, the
//   balance's first, then the path's and the odds': {"element": its field's
//   id, "why": its words}, both "" while every setting typed reads;
// - "export/VIEW": what Export CSV writes while VIEW is shown, {"csv",
//   "name": the file's}: the map's, the path's or the odds' where the view
//   has them, else the ladder's ("" before any run).
// Null for another id.
const char* dz_view(const char* id, int column, int row);
// A price file for the History view, read in the browser a chunk at a
// time: dz_history_open starts one by its name (replayed as it is read at
// the settings set last) and answers {"opened": true}; dz_history_feed
// reads the next `size` bytes at `bytes` and answers {"refused": null, or
// the file's name and why, after which the rest need not be fed}; and
// dz_history_close with `keep` 1 finishes it and shows it in the History
// view, refused or not, {"shown": true, "refused": as the feed's}, or with
// `keep` 0 drops it unshown (Cancel), {"shown": false, "refused": null}.
const char* dz_history_open(const char* name);
const char* dz_history_feed(const char* bytes, int size);
const char* dz_history_close(int keep);
}
