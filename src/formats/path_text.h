// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The price path written out: its table for people (money in the user's
// format) and as CSV, and its break-even and stop-out in words. Shown
// figures are rounded half up: money and margin level to 2 decimals, pips to
// 1, lots to 2, prices to the pip's decimals and one more.

#include "analysis/price_path.h"
#include "core/render.h"

#include <string>
#include <vector>

namespace dz {

// The CSV's header; a shaped ladder's has a lot column after the price.
inline constexpr const char* path_csv_header =
    "order,opens_at,price,open_lots,floating_loss,margin,margin_level,break_even,retrace,status";
inline constexpr const char* shaped_path_csv_header =
    "order,opens_at,price,lot,open_lots,floating_loss,margin,margin_level,break_even,retrace,status";

enum path_column : int {
    path_order_number,
    path_opens_at,
    path_price,
    path_open_lots,
    path_floating_loss,
    path_margin,
    path_margin_level,
    path_break_even,
    path_retrace,
    path_status,  // "open", "refused" or "after stop-out"
    path_lot,     // the order's own lot, with a shaped ladder only: shown after the price
    path_columns
};

// The columns the path shows: the price only with a quote, the order's lot
// only for a shaped ladder, the margin level only with a balance, the status
// only when an order does not open.
std::vector<path_column> shown_path_columns(const price_path& path);
const char* path_column_title(path_column column);
// The unit of a column whose cells do not show it ("pips"), or "".
const char* path_column_unit(path_column column);
// What a column says, in a sentence: a header's tooltip.
const char* path_column_tip(path_column column);
// A cell for people: money in `money`, '%' after the margin level.
std::string path_cell(const price_path& path, const path_order& order, path_column column, const money_settings& money);
// A cell as CSV and JSON write it: '.' and no grouping or symbol; empty
// for a price or margin level the path has none of, and for every figure of
// an order past the stop-out (or refused with no order open).
std::string path_plain_cell(const price_path& path, const path_order& order, path_column column);
// Shown figures of the path as CSV and JSON write them.
std::string path_plain_pips(const ext& pips);
std::string path_plain_money(const ext& amount);
std::string path_plain_price(const price_path& path, const ext& price);
// A price of the path's pair to its last decimal, or below that to its
// first four figures: never 0 for a price above 0.
std::string path_price_text(const price_path& path, const ext& price, const money_settings& money);
std::string quote_price_text(const path_quote& quote, const ext& price, const money_settings& money);

std::string path_csv(const price_path& path);

// "open", "refused", "after stop-out".
const char* order_status_word(order_status status);
// Why an order's row is marked, for a tip beside it; empty for an open one.
std::string path_row_note(const price_path& path, const path_order& order, const money_settings& money);

// Where an order opens, as the table shows it: whole pips, or with one
// decimal throughout where a shaped step has a tenth.
std::string path_open_text(const price_path& path, const ext& pips, const money_settings& money);
// What a shaped path says of the report's figures, which keep the fields' ladder.
inline constexpr const char* report_ladder_note =
    "the report, its ladder and the survival map keep the fields' ladder: a step of pipstarter and the booster's "
    "lots; this path runs the shape above";
// What the path assumes, in one line.
std::string path_heading(const price_path& path, const money_settings& money);
// Why the report's negative pips and the path's pips differ, in one
// sentence; empty for a path without orders.
// Why a broker's stop-out does not come: "not even the first order opens",
// "the pair reaches a price of 0 first", "the equity stays above it however
// far price runs".
std::string why_no_stop_out(no_stop_out why);

std::string path_pips_note(const price_path& path, const money_settings& money);
// The table's lines, each column right-aligned.
std::vector<std::string> path_text_table(const price_path& path, const money_settings& money);
// The refused order, the break-even of the orders that open and, with a
// stop-out level, the stop-out.
std::vector<std::string> path_summary_lines(const price_path& path, const money_settings& money);
// The stop-out as a row of the orders' table marks it: "stop-out at 208.8
// pips, margin level 50%, with 9 orders open"; empty without one.
std::string path_stop_out_row(const price_path& path, const money_settings& money);

// A refused text of the path's or the odds' settings in a shell user's
// words, by its option: "--spread: 'x' is not a number of pips from 0 to 100",
// "--stop-out needs --balance: the stop-out depends on the balance".
std::string option_refusal_words(const path_refusal& refusal);
// The same in the words of a form whose fields stand beside it, named as
// they are labelled ("spread: 'x' is ...", "stop-out level: ...").
std::string path_field_words(const path_refusal& refusal);

}  // namespace dz
