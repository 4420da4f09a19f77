// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The replay over a price file written out: its heading, its summary in
// words, the baskets as a text table and as CSV, and the JSON of it all.
// Times as 2001-03-02 10:00:00; money to 2 decimals, pips to 1, days to 2,
// a margin level to 2, a chance to 9 and expected stop-outs to 2.

#include "analysis/history_replay.h"
#include "core/render.h"

#include <string>
#include <vector>

namespace dz {

inline constexpr const char* history_csv_header =
    "basket,opened,closed,orders,outcome,result,balance,days,largest_floating_loss";

// "take-profit", "stop-out" or "open".
const char* basket_outcome_text(basket_outcome outcome);

// "History of usdchf.csv: prices, 62,496 rows from ... to ..., pip 0.0001, a buy ladder".
std::string history_heading(const history_answer& history, const money_settings& money);
// What happened, what the file's walk was, and what the odds at that walk
// expect, a line each; the last says what the replay leaves out.
std::vector<std::string> history_summary_lines(const history_answer& history, const money_settings& money);
// The baskets, a row each, with a title row.
std::vector<std::string> history_text_table(const history_answer& history, const money_settings& money);
// A cell of that table, for the window and the page: columns as the CSV's.
inline constexpr std::size_t history_columns = 9;
std::string history_column_title(std::size_t column);
std::string history_cell(const history_basket& basket, std::size_t column, const money_settings& money);
std::string history_csv(const history_answer& history);
std::string history_json(const history_answer& history);

// What the replay takes as given, in the words a trader reads.
extern const char* const history_model_words;

}  // namespace dz
