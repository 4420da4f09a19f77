// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/ladder_text.h"

#include "core/instrument.h"
#include "core/ladder.h"
#include "formats/path_text.h"

#include <algorithm>

namespace dz {
namespace {

// Puts a ladder, and what a balance can afford of it, into text for people. A column index from 0
// to 8 picks the title, the tip and the case in ladder_cell, so the two tables and that switch
// must keep the same order. ladder_text_table builds a grid of cells from them and hands it to
// right_aligned_lines, which knows nothing of ladders and pads whatever grid it gets.
// affordability_lines words a balance's answers and closes with broker_stop_out_line when the
// broker's stop-out was looked for.
constexpr const char* titles[ladder_columns] = {
    "level",    "lot",        "pips against",          "lots in play",           "margin required",
    "drawdown", "safety net", "total equity required", "total equity all pairs",
};

// One tip per title, in the same order. The brackets mark two adjacent literals as a single entry;
// a comma between them would make ten entries for nine places and not compile. An entry too few
// would compile and leave a null pointer at the end.
constexpr const char* tips[ladder_columns] = {
    "The ladder with this many levels: its row gives the report's figures for max orders this level",
    "The lot of each of this level's orders",
    ("How far the market has run against one pair's ladder when this level opens: each level's pipstarter "
     "counted twice"),
    "The lots open on one pair once this level has opened",
    "The margin of those lots, at the account leverage",
    "What one pair's open orders have lost when this level opens",
    "The safety net percentage of the margin plus the drawdown",
    "Margin, drawdown and safety net of one pair",
    "The total equity required for every pair together",
};

// Characters, not bytes: symbols and separators may be UTF-8.
std::size_t width_of(const std::string& text) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits, so the mask leaves
    // 0x80 and they are not counted. "€5" is the bytes E2 82 AC 35; 82 and AC drop out and the
    // width is 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string orders(std::int32_t n) { return render_int(n) + (n == 1 ? " order" : " orders"); }

}  // namespace

// ladder_level_lines applies the same rule through its loop bound, so a change here belongs there
// too.
bool ladder_column_shown(int column, int numpairs) { return column != ladder_columns - 1 || numpairs > 1; }

// An index outside the table gives an empty text, so a caller can build a string from the result
// without testing for null.
const char* ladder_column_title(int column) {
    static const char* const none = "";
    if (column < 0 || column >= ladder_columns) return none;
    return titles[column];
}

const char* ladder_column_tip(int column) {
    static const char* const none = "";
    return column >= 0 && column < ladder_columns ? tips[column] : none;
}

std::vector<std::string> ladder_level_lines(const ladder_row& row, int numpairs, const money_settings& money) {
    std::vector<std::string> lines;
    // Shortening the loop by one drops the all-pairs total because it is the last column; a column
    // added after it would be the one to vanish instead.
    const int shown = numpairs > 1 ? ladder_columns : ladder_columns - 1;
    lines.reserve(static_cast<std::size_t>(shown));
    for (int c = 0; c < shown; ++c) lines.push_back(std::string(titles[c]) + ": " + ladder_cell(row, c, money));
    return lines;
}

// Counts go through render_int, lots through render_fixed and amounts through render_money; an
// unknown column gives an empty cell.
std::string ladder_cell(const ladder_row& row, int column, const money_settings& money) {
    switch (column) {
        case 0:
            return render_int(row.level);
        case 1:
            return render_fixed(row.lot, money);
        case 2:
            return render_int(row.pips_against);
        case 3:
            return render_fixed(row.lots_in_play, money);
        case 4:
            return render_money(row.margin_required, money);
        case 5:
            return render_money(row.drawdown, money);
        case 6:
            return render_money(row.safety_net, money);
        case 7:
            return render_money(row.total_equity_required, money);
        case 8:
            return render_money(row.total_equity_all_pairs, money);
        default:
            return {};
    }
}

std::vector<std::string> ladder_text_table(const std::vector<ladder_row>& rows, const money_settings& money) {
    std::vector<std::vector<std::string>> cells(rows.size() + 1);
    for (int c = 0; c < ladder_columns; ++c) cells[0].emplace_back(ladder_column_title(c));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < ladder_columns; ++c) cells[r + 1].push_back(ladder_cell(rows[r], c, money));
    }
    return right_aligned_lines(cells);
}

// The first pass finds the widths and the second pads, since the widest cell may be in the last
// line. Lines may differ in length: a short one simply ends early.
std::vector<std::string> right_aligned_lines(const std::vector<std::vector<std::string>>& cells) {
    std::vector<std::size_t> widths;
    for (const auto& line : cells) {
        if (widths.size() < line.size()) widths.resize(line.size());
        for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], width_of(line[c]));
    }
    std::vector<std::string> lines;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (c > 0) text += "  ";
            // The width is at least that of this very cell, so the unsigned difference can't wrap.
            // Under "level", a cell "3" gets 4 blanks.
            text.append(widths[c] - width_of(line[c]), ' ');
            text += line[c];
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

std::vector<std::string> affordability_lines(const affordability& a, const calc_state& run,
                                             const money_settings& money) {
    const std::string balance = render_money(a.balance, money);
    std::vector<std::string> lines;
    lines.push_back("balance " + balance + (a.covers_this_ladder ? " covers" : " does not cover") +
                    " this ladder by the report's measure, which requires " +
                    render_money(equity_to_cover(run), money));
    // A depth of 0 means that not even a ladder of one order is covered.
    lines.push_back(a.deepest_ladder > 0
                        ? "deepest ladder it covers by that measure: " + orders(a.deepest_ladder)
                        : std::string("deepest ladder it covers by that measure: none, not even 1 order"));
    const std::string at = "largest starting lot it covers with " + orders(run.maxorders) + ": ";
    // The account type the lots are of, and what figures without an instrument stand for.
    const bool no_instrument = a.broker && a.broker->no_instrument;
    const std::string account = " (" + account_type_words(run.standardlot) +
                                (no_instrument ? std::string("; ") + no_instrument_words : "") + ")";
    // An empty largest_startlot is worded as not even 0.01 lots; the account type follows in both
    // cases, as a lot means little without it.
    lines.push_back((a.largest_startlot ? at + render_fixed(*a.largest_startlot, money)
                                        : at + "none, not even " + render_fixed(0.01, money)) +
                    account);
    if (a.broker) {
        lines.push_back(broker_stop_out_line(*a.broker, money) + "; the report's " + render_int(run.negative_pips) +
                        " negative pips count each level's pipstarter twice");
    }
    return lines;
}

// The tests run from refused to not coming to found, and stop_out is read once both others are
// ruled out.
std::string broker_stop_out_line(const broker_stop_out& broker, const money_settings& money) {
    const std::string level = "the broker's " + render_general(broker.level, money) + "% stop-out";
    if (!broker.refused.empty()) return level + " is not found: " + broker.refused;
    if (!broker.stop_out) return level + " does not come: " + why_no_stop_out(broker.without);
    const path_stop_out& stop = *broker.stop_out;
    std::string line = level + " comes at " + render_places(stop.pips, 1, money) + " pips";
    if (stop.price && broker.quote) line += ", price " + quote_price_text(*broker.quote, *stop.price, money);
    line += ", with " + orders(stop.orders_open) + " open";
    // With 9 of 12 orders open this adds "(of 12)"; with all of them open there is nothing to add.
    if (stop.orders_open < broker.orders) line += " (of " + render_int(broker.orders) + ")";
    return line;
}

}  // namespace dz
