// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every setting beyond the nine fields of the main window, as data: the
// balance, the survival map's colouring, the price path's and the odds'. The ladder window's and the
// page's fields, what they keep, the command line's options and its help
// are all built from this one table, and the calculator reads them by id,
// so that a setting is added here and nowhere else in a front end.

#include "analysis/odds.h"
#include "analysis/price_path.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// One entry of a list: the text the calculator reads, and what it shows.
struct setting_choice {
    std::string_view text;
    std::string_view label;
};

struct setting {
    std::string_view id{};           // "spread": the calculator's name and the window's object name
    std::string_view element{};      // "spread": the page's element id
    std::string_view view{};         // the view whose fields hold it: "ladder", "survival", "path", "odds" or "history"
    int row = 0;                     // the row of the view's fields it stands on, in the window
    std::string_view label{};        // "sprea&d": the window's label, with its mnemonic
    std::string_view page_label{};   // "spread, pips": the page's label, the unit in it
    std::string_view name{};         // what a screen reader names it
    std::string_view after{};        // the unit the window shows after the field: "pips"
    std::string_view initial{};      // the text it opens with
    std::string_view placeholder{};  // what the field shows while it is empty
    std::string_view tip{};
    std::span<const setting_choice> choices{};  // a list; a field to type in where empty
    bool decimal_keys = false;                  // a phone's decimal keypad will do (it has no minus sign)
    bool needs_prices = false;                  // asked for only by a run that traded a pair with a price
    bool kept = true;                           // left for the next start and put in a shared link
    std::string_view group{};                   // the titled box its rows stand in ("Ladder"); none where empty
};

// Every setting, in the order the views show them.
std::span<const setting> setting_table();
// The setting of that id; null for none.
const setting* setting_named(std::string_view id);
// The settings of a view, in order.
std::vector<const setting*> settings_of(std::string_view view);

// Settings' texts by their ids, as typed.
using setting_texts = std::map<std::string, std::string, std::less<>>;
// The ladder's shape from the ids "step_kind", "step_value", "lot_kind",
// "lot_value" and "max_lot": the kind chooses which option the value is the
// text of; an empty max lot is none.
shape_texts shape_texts_of(const setting_texts& texts);
// The price path's and the odds' texts as their readers take them; a
// setting not in `texts` is not given.
path_texts path_texts_of(const setting_texts& texts);
odds_texts odds_texts_of(const setting_texts& texts);

// The command line's options for the settings: "--take-profit-money AMOUNT".
struct setting_option {
    std::string_view name;  // "take-profit-money"
    std::string_view word;  // "AMOUNT", as the usage names its value; empty for a flag ("--lot-sum")
    // "path" or "odds": the flag that shows what it sets; "shape": the
    // ladder's shape, which --path and --odds both follow.
    std::string_view view;
};
std::span<const setting_option> setting_options();
const setting_option* setting_option_named(std::string_view name);
// The setting whose field holds the option `name`'s text ("take-profit-money"
// is the take-profit's, in money); empty for none.
std::string_view setting_of_option(std::string_view name);
// Puts an option's text where its reader takes it.
void take_option_text(const setting_option& option, std::string text, path_texts& path, odds_texts& odds);
// The first option of `view` that was given, in the table's order; null for none.
const setting_option* first_given_option(std::string_view view, const path_texts& path, const odds_texts& odds);
// What --help says of a view's flag and its options, a line each, ending
// with a line end.
std::string_view command_line_help(std::string_view view);

}  // namespace dz
