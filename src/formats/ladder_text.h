// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder and a balance's answers in words, for people: money and lots in
// the user's format, as the report shows them.

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "core/render.h"

#include <string>
#include <vector>

namespace dz {

// One cell of the ladder as the report would show it; column 0 is the level.
inline constexpr int ladder_columns = 9;
const char* ladder_column_title(int column);
// What a column's figures are, in a sentence: a header's tooltip.
const char* ladder_column_tip(int column);
// Whether a view shows the column for a ladder of `numpairs` pairs: for one
// pair the all-pairs total is the per-pair one, and the view folds it away
// (the CSV and the report's table keep both).
bool ladder_column_shown(int column, int numpairs);
// A level's figures, a line each ("lot: 0.70"), the all-pairs total only
// where there are several pairs: the chart's tooltip on that level.
std::vector<std::string> ladder_level_lines(const ladder_row& row, int numpairs, const money_settings& money);
std::string ladder_cell(const ladder_row& row, int column, const money_settings& money);

// A header line and one line per level, each column right-aligned.
std::vector<std::string> ladder_text_table(const std::vector<ladder_row>& rows, const money_settings& money);

// Lines of cells, each column right-aligned to its widest cell (in
// characters, not bytes) and two blanks between columns.
std::vector<std::string> right_aligned_lines(const std::vector<std::vector<std::string>>& cells);

// "the broker's 50% stop-out comes at 211.5 pips, price 1.06385, with 9
// orders open", or why it does not come.
std::string broker_stop_out_line(const broker_stop_out& broker, const money_settings& money);

// Three lines by the report's measure: whether the balance covers this
// ladder (and what it needs), the deepest ladder it covers, the largest
// starting lot at `maxorders`; then, with the broker's stop-out, where it
// comes on the price path.
std::vector<std::string> affordability_lines(const affordability& a, const calc_state& run,
                                             const money_settings& money);

}  // namespace dz
