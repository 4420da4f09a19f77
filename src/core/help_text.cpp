// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/help_text.h"

#include <array>

namespace dz {
namespace {

// Holds the help texts as compile-time tables and hands out views of them, so nothing is built or
// copied when help is asked for. The array is grouped into form fields, report figures and views,
// and its order is the one a caller meets through help_entries(). The key list is a separate entry
// behind window_shortcuts_help(), so a caller without a window need not show it. The wording
// repeats facts the code holds elsewhere, such as field bounds and form defaults, and nothing ties
// the two together at build time, so a change to either needs the matching change here.
constexpr std::array entries{
    // The form's nine fields, in their order.
    help_entry{"also output results to a file",
               "Yes (exactly Yes) also writes the report, with the inputs it was made from, to the file "
               "DadavuZiri.txt; anything else reads as No."},
    help_entry{"standard lot account",
               "Yes: 1.0 lot is 100,000 units (100K); No: a nano account, where 1.0 lot is 10,000 (10K). Without "
               "an instrument a pip of 1.0 lot is then worth 10 or 1, and 1.0 lot ties up 100,000 or 10,000 at "
               "leverage 1."},
    help_entry{"number of currency pairs",
               "How many pairs run the same ladder at once, 1 to 20, against one account: the figures for all "
               "pairs add them up."},
    help_entry{"starting lot size", "The lot of the first level, 0.01 to 100."},
    help_entry{"booster",
               "How much each level's lot grows: with a booster of 1.7 every level's lot is 1.7 times the one "
               "before, from the starting lot size (rounded to 0.01 lot)."},
    help_entry{"pipstarter",
               "The pips between two levels. The report counts each level's pipstarter twice, as the orders of a "
               "level run it once each."},
    help_entry{"max orders", "How many levels the ladder has."},
    help_entry{"account leverage", "500 means 1:500: the margin of an order is its value divided by 500."},
    help_entry{"safety net", "A percentage of the margin plus the drawdown, kept on top of them; 100 doubles them."},
    // The report's figures.
    help_entry{"negative pips",
               "The report's measure of the ladder: pipstarter times max orders, counted twice (each level's "
               "pipstarter once for each of its two orders), added across the pairs. It is not how far price runs: "
               "with the defaults it is 378, where price runs 168 pips until the last order opens."},
    help_entry{"total lots in play",
               "The lots of every level added up, each level counted twice (its two orders); the report's block "
               "per pair names it \u201Ctotal lots is play\u201D."},
    help_entry{"margin required", "What those lots tie up at your leverage: their value divided by the leverage."},
    help_entry{"drawdown",
               "The report's floating loss of the ladder: each level's two orders at one pipstarter's loss each, "
               "whatever their depth. The price path counts each order's loss from its own open to the current "
               "price, as the broker does."},
    help_entry{"total equity required",
               "Margin, drawdown and safety net together: what the account should hold for the whole ladder by "
               "the report's measure, per pair and for all pairs."},
    // The views beneath the report.
    help_entry{"ladder table and chart",
               "The last completed run level by level: each level's lot, its pips against the first, the lots "
               "then in play and the figures so far, and a chart of the total equity required with each level's "
               "lot as bars. The balance beneath says whether it covers this ladder, the deepest ladder and the "
               "largest starting lot it covers, and where the broker's stop-out comes."},
    help_entry{"the price path's pips",
               "The price path runs price once through the ladder, order after order, and counts as a broker "
               "does: the loss at the current price, margin at the current price, an order opened only when free "
               "margin covers it, and the stop-out where the margin level falls to the broker's level. Its pips "
               "are how far price has run from the first order's open."},
    help_entry{"margin level",
               "Equity (the balance and the floating loss) as a percentage of the margin in use, as brokers show "
               "it."},
    help_entry{"stop-out level",
               "The margin level at which the broker closes the orders (often 50% or 20%): the price path's "
               "stop-out comes where the margin level falls to it. Spread and commission are charged as each order "
               "opens; orders a level is 2 as the report counts them, or 1; the side (buy or sell) needs a pair "
               "with its price."},
    help_entry{"ladder (steps and lots)",
               "The ladder your program runs, where it is not the report's: each order's step beyond the one "
               "before (pipstarter grown by a factor, a few pips more or fewer each order, or a list; rounded to "
               "0.1 pip) and its lot (the booster every N orders, a fixed increase, the sum of the two before, or a "
               "list), with a max lot. The price path, its chart and the odds run it; the report, its ladder "
               "table, the balance's answers and the survival map keep the fields' ladder."},
    help_entry{"survival map",
               "For your balance, every booster and pipstarter with your max orders, coloured by how far price runs "
               "before the broker's stop-out on the price path. The best is, of the cells whose ladder holds at "
               "least this run's lots in play, the one stopped out furthest. It can be coloured by the odds "
               "instead."},
    help_entry{"odds",
               "With a take-profit (pips beyond the break-even of the orders open, or money earned), how often a "
               "basket closes at each order's take-profit and how often the stop-out closes it, if price walks at "
               "random along the price path, without drift or with one. A volatility (pips a day) adds the days a "
               "basket stays open, and the swaps (per lot and day, below 0 a charge) what holding costs. Real "
               "prices trend and gap: the odds are a guide, not a promise."},
    help_entry{"history",
               "Your own price file (a terminal's export of bars, of one price a row, or of bid and ask quotes) "
               "replayed with this ladder, basket after basket: each closes at its take-profit or at the broker's "
               "stop-out, the next opens where it closed, and the balance carries the results. Beside what "
               "happened, the odds at the file's own volatility and drift. Between a bar's open, high, low and "
               "close price moves straight; a gap of more than 6 hours is filled at the price after it."},
    help_entry{"instrument and account",
               "The pair you trade, its price and your account's currency (and, for a cross, the conversion "
               "rate), or your broker's pip value and margin of 1.0 lot: every money figure then follows it, in "
               "your account's currency, from the next Calculate."},
};

}  // namespace

// The span points straight at the constant array, which lives as long as the program, so a caller
// may keep it and its strings without copying. Its length follows from the array's initializer, so
// an added entry needs no count changed. Worked figures inside the texts rest on the form's
// defaults of one pair, pipstarter 21 and max orders 9: 21 * 9 = 189, counted twice, gives the 378
// negative pips, and the 8 steps between 9 orders at 21 pips each give the 168 pips price runs.
// Other defaults would call for other numbers there.
std::span<const help_entry> help_entries() { return entries; }

// The keys stay out of help_entries(), so whoever shows them fetches this entry and places it. It
// has the same term and meaning shape, so code that draws one entry can draw this one too. The
// meaning is a single string: adjacent literals are joined with nothing between them, so each
// piece followed by another ends in its own space, without which two words would run together. The
// text only describes the keys and binds none, so a changed shortcut has to be changed here by
// hand.
const help_entry& window_shortcuts_help() {
    static constexpr help_entry shortcuts{
        "keys",
        "Tab moves from field to field and Enter on Calculate runs it; Alt with a label's underlined letter goes "
        "to its field. Ctrl+I: the instrument and account; Ctrl+L: the ladder window; Ctrl+S: save the report "
        "as; F1: this help. In the ladder window: Alt+B the balance, Alt+C, Alt+M, Alt+P, Alt+O and Alt+H its "
        "chart, survival map, price path, odds and history, and Ctrl+O opens a price file there; Ctrl+E exports the "
        "view shown as CSV, Ctrl+C copies the table's "
        "selected cells; on the map the arrows move the selection, Home goes to the best cell and Enter runs "
        "the main window with it."};
    // The reference outlives the call because `shortcuts` is static; a plain local would be gone
    // on return and leave the caller with a dangling reference. Being constexpr, it is initialised
    // at compile time, so there is no first-call initialisation for threads to wait on.
    return shortcuts;
}

}  // namespace dz
