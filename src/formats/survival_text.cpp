// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/survival_text.h"

#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"

namespace dz {

namespace {

// Puts a computed survival map, and the odds worked out for it where given, into sentences, an
// aligned table and CSV, changing neither. The stop-out and measure wording comes from helpers
// shared by the one-line summary, the tooltip and both best-cell lines, so a change there shows in
// all of them. Odds are matched to cells by index alone, so they must belong to the map passed
// with them. The sentences follow the caller's money settings; the table and the CSV take none.
std::string settings_of(const survival_cell& cell) {
    return "booster " + survival_booster_text(cell.column) + " and pipstarter " +
           render_int(survival_pipstarter(cell.row));
}

std::string lots(const ext& value, const money_settings& money) { return render_fixed(value, money); }

// Where the cell's stop-out comes, or why none does.
std::string stop_out_words(const survival_map& map, const survival_cell& cell, const money_settings& money) {
    const std::string level = "the broker's " + render_general(map.stop_out_level, money) + "% stop-out";
    // Tested before the stop-out distance, so a ladder that would reach a price of 0 is described
    // by that alone, even if a distance is set.
    if (cell.below_zero) return "a buy ladder would open an order at a price at or below 0";
    if (cell.stop_out_pips) {
        std::string words = level + " comes at " + render_places(*cell.stop_out_pips, 1, money) + " pips, with " +
                            render_int(cell.orders_open_at_stop_out);
        if (cell.orders_open_at_stop_out < map.orders) words += " of " + render_int(map.orders);
        // The plural follows the map's order count, not the number open: 1 open of 9 reads "1 of 9
        // orders open", all 9 read "9 orders open", and only a map of 1 order reads "1 order
        // open".
        return words + (map.orders == 1 ? " order open" : " orders open");
    }
    // With no order open there is nothing to stop out, so the reason stands alone, without "never
    // comes" before it.
    if (cell.without_stop_out == no_stop_out::no_order) return why_no_stop_out(cell.without_stop_out);
    return level + " never comes: " + why_no_stop_out(cell.without_stop_out);
}

// The report's measure, which counts each level's pipstarter twice.
std::string measure_words(const survival_cell& cell, const money_settings& money) {
    // Returning here leaves out the pips, and leaves 1 as the only count below that takes the
    // singular.
    if (cell.deepest_ladder == 0) return "by the report's measure it covers not even 1 order";
    return "by the report's measure it covers " + render_int(cell.deepest_ladder) +
           (cell.deepest_ladder == 1 ? " order, " : " orders, ") +
           render_digits(render_int(cell.pips_survived), "", money) + " negative pips";
}

}  // namespace

// The parts are joined by "; ", which lets both best-cell lines add a further clause to the end.
std::string survival_cell_words(const survival_map& map, const survival_cell& cell, const money_settings& money) {
    return settings_of(cell) + ": " + stop_out_words(map, cell, money) + "; " + measure_words(cell, money);
}

std::string survival_cell_tip(const survival_map& map, const survival_odds* odds, std::size_t index,
                              const money_settings& money) {
    // This check also covers the call to survival_odds_cell_words below, which indexes with the
    // same number and has no check of its own.
    if (index >= map.cells.size()) return {};
    const survival_cell& cell = map.cells[index];
    std::string tip =
        "booster " + survival_booster_text(cell.column) + ", pipstarter " + render_int(survival_pipstarter(cell.row));
    tip.append("\n").append(stop_out_words(map, cell, money));
    tip.append("\ntotal lots in play: ").append(lots(cell.total_lots, money));
    tip.append(" (this run: ").append(lots(map.run_lots, money)).append(")");
    tip.append("\n").append(measure_words(cell, money));
    // Continues the measure line, with no line break of its own, so it must directly follow that
    // line. "Those" in the equity line below also points back to the orders counted there.
    if (cell.at_limit) tip += ", the most the map searches";
    if (cell.total_equity_required)
        tip += "\ntotal equity required for those: " + render_money(*cell.total_equity_required, money);
    if (odds != nullptr) tip.append("\n").append(survival_odds_cell_words(map, *odds, index, money));
    return tip;
}

std::string survival_best_line(const survival_map& map, const money_settings& money) {
    const std::string lots_held = "this run's " + lots(map.run_lots, money) + " lots in play";
    if (!map.best) return "no booster and pipstarter on the map hold " + lots_held + " and open an order";
    return survival_cell_words(map, map.cells[*map.best], money) + "; the furthest stop-out of those that hold " +
           lots_held + " or more";
}

std::vector<std::string> survival_text_table(const survival_map& map) {
    std::vector<std::vector<std::string>> cells(survival_pipstarters + 1);
    cells[0].emplace_back("pipstarter");
    for (int column = 0; column < survival_boosters; ++column) cells[0].push_back(survival_booster_text(column));
    for (int row = 0; row < survival_pipstarters; ++row) {
        std::vector<std::string>& line = cells[static_cast<std::size_t>(row) + 1];
        line.push_back(render_int(survival_pipstarter(row)));
        for (int column = 0; column < survival_boosters; ++column) {
            const survival_cell& cell = map.at(column, row);
            // The order of the tests matters: a cell that opens no order is settled first, then
            // one never stopped out, and only then is the optional distance read.
            line.push_back(!cell.opens_an_order()     ? std::string("-")
                           : cell.never_stopped_out() ? std::string("+")
                           : cell.stop_out_pips       ? render_places(*cell.stop_out_pips, 0, money_settings{})
                                                      : std::string("-"));
        }
    }
    std::vector<std::string> lines = right_aligned_lines(cells);
    // Added after the alignment, so that this long sentence doesn't count towards the column
    // widths.
    lines.push_back("pips to the broker's " + render_general(map.stop_out_level, money_settings{}) +
                    "% stop-out with " + render_int(map.orders) +
                    " orders, by booster (across) and pipstarter (down); + never stopped out; - not even 1 order "
                    "opens");
    return lines;
}

std::string survival_csv(const survival_map& map, const survival_odds* odds) {
    // The header constant ends without a line break, so the odds column can still be added. The
    // same test of odds decides the last field of each row, which keeps header and rows at 8
    // columns, or 9 with odds.
    std::string out = std::string(survival_csv_header) + (odds != nullptr ? ",stop_out_probability\n" : "\n");
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const survival_cell& cell = map.cells[i];
        // The fields must keep the order of survival_csv_header. A missing figure still gets its
        // commas, so later columns stay in place, and the count of open orders is left empty along
        // with the stop-out distance.
        out += survival_booster_text(cell.column) + ',' + render_int(survival_pipstarter(cell.row)) + ',' +
               render_int(cell.deepest_ladder) + ',' + render_int(cell.pips_survived) + ',' +
               (cell.total_equity_required ? plain_amount(*cell.total_equity_required) : std::string()) + ',' +
               (cell.at_limit ? "true" : "false") + ',' +
               (cell.stop_out_pips ? render_places(*cell.stop_out_pips, 1, money_settings{}) : std::string()) + ',' +
               (cell.stop_out_pips ? render_int(cell.orders_open_at_stop_out) : std::string());
        if (odds != nullptr) {
            const std::optional<ext>& chance = odds->stop_out_probability[i];
            // The comma is written even without a chance, so such a row ends in an empty ninth
            // field.
            out += ',' + (chance ? odds_plain_chance(*chance) : std::string());
        }
        out += '\n';
    }
    return out;
}

namespace {

std::string one_in(const ext& chance, const money_settings& money) { return odds_one_in(chance, money); }

}  // namespace

std::string survival_odds_cell_words(const survival_map& map, const survival_odds& odds, std::size_t cell,
                                     const money_settings& money) {
    // The index must be valid for the map's cells and for the odds alike.
    if (!map.cells[cell].opens_an_order()) return "no stop-out odds: not even the first order opens";
    const std::optional<ext>& chance = odds.stop_out_probability[cell];
    // No chance is not the same as a chance of 0, which goes on to be written as a percentage.
    if (!chance) return "no stop-out odds: no stop-out comes, or a price would reach 0";
    std::string words = "stopped out " + render_places(*chance * 100, 4, money) + "% of baskets";
    // Chances are fractions, so 0.0125 is worded as 1.25%, about 1 in 80. A chance of 0 has no "1
    // in N", as N would be 1 divided by 0.
    if (*chance > 0) words += odds_about_one_in(*chance, money);
    return words;
}

std::string survival_odds_basis(const survival_map& map, const path_settings& path, const odds_settings& odds,
                                const money_settings& money) {
    std::string line = "coloured by the odds of a ";
    // The same take_profit number is a distance in pips or an amount of money, depending on the
    // kind.
    line += odds.kind == take_profit_kind::pips
                ? render_general(odds.take_profit, money) + "-pip take-profit (beyond the break-even)"
                : "take-profit of " + render_money(odds.take_profit, money) + " earned";
    line += " against the broker's " + render_general(map.stop_out_level, money) + "% stop-out, with a spread of " +
            render_general(path.spread, money) + " pips and a commission of " + render_money(path.commission, money) +
            " per lot" + (path.commission_per == commission_charge::per_side ? " and side" : "");
    // An unset drift and a drift of 0 read the same.
    if (odds.drift && *odds.drift != 0) {
        line += ", a drift of " + render_general(*odds.drift, money) + " pips a day against the ladder";
    } else {
        line += ", without drift";
    }
    // Only a missing swap drops the clause; a swap of 0 is still written, as the test is for
    // presence, not for the amount.
    if (const std::optional<double> swap = swap_of_side(odds, path.side))
        line += ", a swap of " + render_money(*swap, money) + " per lot and day";
    return line;
}

std::pair<std::string, std::string> survival_odds_scale_ends(const survival_odds& odds, const money_settings& money) {
    // Only the least chance is tested, so the odds must have both ends set or neither.
    if (!odds.least) return {"none", "none"};
    return {one_in(*odds.least, money), one_in(*odds.greatest, money)};
}

std::string survival_odds_line(const survival_map& map, const survival_odds& odds, const money_settings& money) {
    if (!odds.best) return "by the odds: no cell on the map that holds this run's lots has a stop-out to count";
    // Read without a test, so the best cell must be one that has a chance.
    const ext chance = *odds.stop_out_probability[*odds.best];
    std::string line = "by the odds, the fewest stop-outs of those that hold this run's lots: " +
                       survival_cell_words(map, map.cells[*odds.best], money) + "; a basket is stopped out " +
                       render_places(chance * 100, 4, money) + "% of the time";
    if (chance > 0) line += odds_about_one_in(chance, money);
    return line;
}

}  // namespace dz
