// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The odds written out: their table for people, as CSV, and in words.
// Shown figures are rounded half up: chances as fractions to 9 decimals
// (percentages to 4 for people), money to 2, pips to 1, prices to the
// pip's decimals and one more, days to 2, lot-days to 4, "1 in N" and
// baskets to 1.

#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "core/render.h"

#include <string>
#include <vector>

namespace dz {

inline constexpr const char* odds_csv_header =
    "order,opens_at,take_profit_at,take_profit_price,profit_at_take_profit,reach,take_profit_here";

enum odds_column : int {
    odds_order_number,
    odds_opens_at,
    odds_take_profit_at,
    odds_take_profit_price,
    odds_profit,
    odds_reach,
    odds_closes_here,
    odds_columns
};

// The columns shown: the price only with a quote.
std::vector<odds_column> shown_odds_columns(const price_path& path);
const char* odds_column_title(odds_column column);
// The unit of a column whose cells do not show it ("pips"), or "".
const char* odds_column_unit(odds_column column);
// What a column says, in a sentence: a header's tooltip.
const char* odds_column_tip(odds_column column);
// A cell for people: money in `money`, chances as percentages.
std::string odds_cell(const price_path& path, const odds_order& order, odds_column column, const money_settings& money);
// A cell as CSV and JSON write it.
std::string odds_plain_cell(const price_path& path, const odds_order& order, odds_column column);
// Figures as CSV and JSON write them.
std::string odds_plain_chance(const ext& chance);
// A chance for people: a percentage to 4 decimals ("0.3310%").
std::string odds_percent(const ext& chance, const money_settings& money);
std::string odds_plain_days(const ext& days);
std::string odds_plain_lot_days(const ext& lot_days);
std::string odds_plain_count(const ext& count);
// A whole count of baskets, without decimals.
std::string odds_plain_baskets(const ext& count);

// Past 10^15 a count, a "1 in N" or what baskets earn together is no
// figure to plan with: its digits would be the model's alone, and a JSON
// reader could not hold them. Such a figure is written in words instead
// ("more than 10^15"), and JSON writes null with the words beside it.
bool odds_figure_shown(const ext& figure);
inline constexpr const char* odds_beyond_words = "more than 10^15";
// "1 in 1,184.9", or "less than 1 in 10^15"; "none" for no chance.
std::string odds_one_in(const ext& chance, const money_settings& money);
// After a chance above 0: ", about 1 in 1,184.9", or ", less than 1 in 10^15".
std::string odds_about_one_in(const ext& chance, const money_settings& money);

std::string odds_csv(const price_path& path, const ladder_odds& odds);
// Where a path gives no odds: a header "reason" and the refusal line.
std::string odds_reason_csv(const price_path& path, const odds_answer& answer);

// What the odds assume, in one line, and what they come to; or, where a
// path gives none, why.
std::string odds_heading(const price_path& path, const odds_settings& settings, const money_settings& money);
std::vector<std::string> odds_text_table(const price_path& path, const ladder_odds& odds, const money_settings& money);
std::vector<std::string> odds_summary_lines(const price_path& path, const ladder_odds& odds,
                                            const money_settings& money);
std::string odds_refusal_line(const price_path& path, const odds_answer& answer);

// A refused text of the odds' settings in the words of a form whose fields
// stand beside it: one take-profit field with a choice of pips or money.
std::string odds_field_words(const path_refusal& refusal);

}  // namespace dz
