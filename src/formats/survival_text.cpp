// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/survival_text.h"

#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"

namespace dz {

// Puts a survival map, and optionally the stop-out odds that go with it, into words, a text table
// and CSV. The odds hold one optional chance per map cell, found by the same index, so both
// arguments must come from the same map. A cell whose deepest ladder is 0 carries no order and is
// worded separately throughout. The sentence built here for one cell is reused for the best cell
// by pips and for the best cell by odds.
std::string survival_cell_words(const survival_cell& cell, const money_settings& money) {
    const std::int32_t orders = cell.deepest_ladder;
    const std::string settings = "booster " + survival_booster_text(cell.column) + " and pipstarter " +
                                 render_int(survival_pipstarter(cell.row));
    if (orders == 0) return settings + " carry not even 1 order";
    return settings + " carry " + render_int(orders) + (orders == 1 ? " order: " : " orders: ") +
           render_digits(render_int(cell.pips_survived), "", money) + " pips against";
}

std::string survival_cell_tip(const survival_map& map, const survival_odds* odds, std::size_t index,
                              const money_settings& money) {
    // An index past the map gives an empty tip; without this the read below would run out of
    // bounds.
    if (index >= map.cells.size()) return {};
    const survival_cell& cell = map.cells[index];
    std::string tip =
        "booster " + survival_booster_text(cell.column) + ", pipstarter " + render_int(survival_pipstarter(cell.row));
    // Ends the tip early: with no order there are no pips, equity or odds worth listing.
    if (cell.deepest_ladder == 0) return tip + "\nnot even 1 order fits the balance";
    tip += "\ndeepest ladder: " + render_int(cell.deepest_ladder) + (cell.deepest_ladder == 1 ? " order" : " orders");
    if (cell.at_limit) tip += ", the most the map searches: the balance carries more";
    tip += "\npips survived: " + render_digits(render_int(cell.pips_survived), "", money);
    if (cell.total_equity_required)
        tip += "\ntotal equity required: " + render_money(*cell.total_equity_required, money);
    // A null pointer means that no odds were worked out. The index is passed on unchanged, since
    // the odds are stored in the order of the cells.
    if (odds != nullptr) tip += "\n" + survival_odds_cell_words(map, *odds, index, money);
    return tip;
}

std::string survival_best_line(const survival_map& map, const money_settings& money) {
    if (!map.best) return "no booster and pipstarter on the map carry even 1 order with this balance";
    return survival_cell_words(map.cells[*map.best], money);
}

std::vector<std::string> survival_text_table(const survival_map& map) {
    // One row more than there are pipstarters, for the header; that is why the loop below writes
    // to row + 1.
    std::vector<std::vector<std::string>> cells(survival_pipstarters + 1);
    cells[0].emplace_back("pipstarter");
    for (int column = 0; column < survival_boosters; ++column) cells[0].push_back(survival_booster_text(column));
    for (int row = 0; row < survival_pipstarters; ++row) {
        std::vector<std::string>& line = cells[static_cast<std::size_t>(row) + 1];
        line.push_back(render_int(survival_pipstarter(row)));
        for (int column = 0; column < survival_boosters; ++column) {
            const survival_cell& cell = map.at(column, row);
            // A dash sets "no order fits" apart from a real count of pips. A cell at the search
            // limit gets a plus, so 350 becomes "350+": the true figure is at least that.
            line.push_back(cell.deepest_ladder == 0 ? std::string("-")
                                                    : render_int(cell.pips_survived) + (cell.at_limit ? "+" : ""));
        }
    }
    std::vector<std::string> lines = right_aligned_lines(cells);
    // The 20 is spelled out in this text and does not follow a constant, so a change to the map's
    // search limit has to be made here too.
    lines.emplace_back(
        "pips survived by booster (across) and pipstarter (down); + at 20 orders, the most the map "
        "searches; - not even 1 order");
    return lines;
}

std::string survival_csv(const survival_map& map, const survival_odds* odds) {
    // The extra heading and the extra field in each row hang on the same test of odds; changing
    // one without the other would misalign the columns.
    std::string out = std::string(survival_csv_header) + (odds != nullptr ? ",stop_out_probability\n" : "\n");
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const survival_cell& cell = map.cells[i];
        out += survival_booster_text(cell.column) + ',' + render_int(survival_pipstarter(cell.row)) + ',' +
               render_int(cell.deepest_ladder) + ',' + render_int(cell.pips_survived) + ',' +
               (cell.total_equity_required ? plain_amount(*cell.total_equity_required) : std::string()) + ',' +
               (cell.at_limit ? "true" : "false");
        if (odds != nullptr) {
            const std::optional<ext>& chance = odds->stop_out_probability[i];
            // A cell without a chance leaves the field empty, which readers can tell from a
            // written chance of zero.
            out += ',' + (chance ? odds_plain_chance(*chance) : std::string());
        }
        out += '\n';
    }
    return out;
}

namespace {

std::string one_in(const ext& chance, const money_settings& money) {
    // The test keeps a zero chance out of the division. A chance of 0.004 gives 1 / 0.004, shown
    // as "1 in 250.0".
    return chance > 0 ? "1 in " + render_places(1 / chance, 1, money) : std::string("none");
}

}  // namespace

std::string survival_odds_cell_words(const survival_map& map, const survival_odds& odds, std::size_t cell,
                                     const money_settings& money) {
    // Tested before the chance, so that a cell without orders gets this more exact reason and not
    // the general one below.
    if (map.cells[cell].deepest_ladder == 0) return "no stop-out odds: not even 1 order fits the balance";
    const std::optional<ext>& chance = odds.stop_out_probability[cell];
    if (!chance) return "no stop-out odds: no stop-out comes, or a price would reach 0";
    // Chances are stored as fractions: 0.0125 becomes "1.2500%" and, in the next line, "about 1 in
    // 80.0". A chance of exactly 0 keeps only the percentage.
    std::string words = "stopped out " + render_places(*chance * 100, 4, money) + "% of baskets";
    if (*chance > 0) words += ", about " + one_in(*chance, money);
    return words;
}

std::pair<std::string, std::string> survival_odds_scale_ends(const survival_odds& odds, const money_settings& money) {
    if (!odds.least) return {"none", "none"};
    // Testing least alone is enough only as long as greatest is set whenever least is. The
    // smallest chance comes first and so shows the larger N.
    return {one_in(*odds.least, money), one_in(*odds.greatest, money)};
}

std::string survival_odds_line(const survival_map& map, const survival_odds& odds, const money_settings& money) {
    if (!odds.best) return "by the odds: no cell on the map has a stop-out to count";
    // Read without a check: best must point to a cell that has a chance. It indexes the odds here
    // and the map's cells below.
    const ext chance = *odds.stop_out_probability[*odds.best];
    std::string line = "by the odds, the fewest stop-outs: " + survival_cell_words(map.cells[*odds.best], money) +
                       "; a basket is stopped out " + render_places(chance * 100, 4, money) + "% of the time";
    if (chance > 0) line += ", about 1 in " + render_places(1 / chance, 1, money);
    return line;
}

}  // namespace dz
