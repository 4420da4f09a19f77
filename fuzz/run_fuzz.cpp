// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the nine control texts and a balance text (split at
// newlines, in window order, the balance last; missing texts are empty),
// through the field readers, whole runs, the ladder level by level and what
// the balance carries, the survival map of that balance and an instrument
// read from six more texts (pair, account currency, price, rate, pip value,
// lot margin) and the price path from five more (stop-out level, spread,
// commission, side, level orders). One text more gives the money format
// of the runs, and the last how the path's commission is charged; the
// instrument, when it can be read, is traded by the run.
// Aborts on any broken invariant.

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "core/currency.h"
#include "core/fields.h"
#include "core/input_fields.h"
#include "core/instrument.h"
#include "core/ladder.h"
#include "core/run.h"
#include "formats/path_text.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "support/fake_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const controls[] = {"fileoutput", "standardlot", "numpairs",        "startlot", "booster",
                                "pipstarter", "maxorders",   "accountleverage", "safetynet"};

using dz::fuzz::require;

const std::string& report_directory() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dz-fuzz-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "scratch directory");
        return pattern;
    }();
    return dir;
}

std::size_t file_lines() {
    std::ifstream in(report_directory() + "/DadavuZiri.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

bool ends_with(const std::string& text, std::string_view suffix) { return text.ends_with(suffix); }

// The run with the inputs of `in`, at another depth or starting lot.
void run_at(const dz::calc_state& in, std::int32_t maxorders, double startlot, dz::calc_state& out) {
    out = dz::state_of(in);
    out.maxorders = maxorders;
    out.startlot = startlot;
    dz::compute_per_pair(out);
}

double startlot_step(int hundredths) {
    double value = 0;
    require(dz::read_real_field(std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10) +
                                    std::to_string(hundredths % 10),
                                value, 0.01, 100) == dz::field_ok,
            "a starting lot step reads");
    return value;
}

// Every cell is the balance answer for its booster and pipstarter: its
// ladder fits and one order more does not (the full answer is asked for the
// run's own corner, the last cell and the best one, a full scan of 420 cells
// at each input would slow the search too much), and no cell beats the best.
// The fit of every cell is checked for one input in 16 (chosen by the
// input's bytes, so a finding replays); for the others, the same three cells.
void check_survival_map(const dz::calc_state& s, double balance, bool every_cell) {
    const dz::survival_map map = dz::survival(s, balance, dz::path_settings{}, std::nullopt);
    require(map.cells.size() == static_cast<std::size_t>(dz::survival_boosters) * dz::survival_pipstarters,
            "one cell per setting");
    dz::calc_state cell_inputs, at;
    cell_inputs = dz::state_of(s);
    for (const dz::survival_cell& cell : map.cells) {
        const bool asked_in_full = (cell.column == 0 && cell.row == 0) || &cell == &map.cells.back() ||
                                   (map.best && &cell == &map.cells[*map.best]);
        if (map.best) require(!dz::better_cell(cell, map.cells[*map.best]), "no cell beats the best");
        if (!every_cell && !asked_in_full) continue;
        cell_inputs.booster = dz::survival_booster(cell.column);
        cell_inputs.pipstarter = dz::survival_pipstarter(cell.row);
        require(cell.pips_survived == cell_inputs.pipstarter * cell.deepest_ladder * 2, "pips survived");
        require(cell.at_limit == (cell.deepest_ladder == dz::deepest_ladder_searched), "at the limit");
        require(cell.total_equity_required.has_value() == (cell.deepest_ladder > 0), "a figure for a ladder");
        if (cell.deepest_ladder > 0) {
            run_at(cell_inputs, cell.deepest_ladder, s.startlot, at);
            require(dz::fits(at, balance), "the cell's ladder fits");
            require(*cell.total_equity_required == dz::equity_to_cover(at), "the cell's figure");
        }
        if (cell.deepest_ladder < dz::deepest_ladder_searched) {
            run_at(cell_inputs, cell.deepest_ladder + 1, s.startlot, at);
            require(!dz::fits(at, balance), "one order more does not fit the cell");
        }
        if (asked_in_full) {
            require(cell.deepest_ladder == dz::afford(cell_inputs, balance).deepest_ladder, "the balance answer");
            // The cell's colour is the path's stop-out with the run's max orders.
            dz::path_settings settings;
            settings.balance = balance;
            settings.stop_out_level = map.stop_out_level;
            cell_inputs.maxorders = s.maxorders;
            const dz::price_path path = dz::path_of(cell_inputs, settings, std::nullopt);
            require(cell.stop_out_pips.has_value() == path.stop_out.has_value() &&
                        (!path.stop_out || *cell.stop_out_pips == path.stop_out->pips),
                    "the cell's stop-out is its path's");
        }
    }
    const bool any_qualifies = std::any_of(map.cells.begin(), map.cells.end(), [](const dz::survival_cell& c) {
        return c.holds_run_lots && c.opens_an_order();
    });
    require(map.best.has_value() == any_qualifies, "a best cell when one holds the run's lots and opens an order");
}

// The last row repeats the report's figures; the answers for the balance are
// the edges where the run stops fitting; a refused balance computes nothing.
void check_ladder(const dz::calc_state& s, const std::string& balance_text, bool every_cell) {
    const std::vector<dz::ladder_row> rows = dz::ladder_rows(s);
    require(rows.size() == static_cast<std::size_t>(s.maxorders), "one row per level");
    const dz::ladder_row& last = rows.back();
    require(last.level == s.maxorders && last.pips_against == s.negative_pips && last.lots_in_play == s.total_lots &&
                last.margin_required == s.margin_required && last.drawdown == s.drawdown &&
                last.safety_net == s.safety_amount && last.total_equity_required == dz::total_equity_one_pair(s) &&
                last.total_equity_all_pairs == dz::all_pairs(s).total_equity,
            "last row repeats the report");

    double balance = -1;
    const int code = dz::read_balance(balance_text, balance);
    if (code != dz::field_ok) {
        require(balance == 0, "a refused balance reads as nothing");
        return;
    }
    require(balance > 0 && balance <= dz::largest_balance, "balance within bounds");
    const dz::affordability a = dz::afford(s, balance);
    dz::calc_state at;
    require(a.covers_this_ladder == dz::fits(s, balance), "covers this ladder");
    if (a.deepest_ladder > 0) {
        run_at(s, a.deepest_ladder, s.startlot, at);
        require(dz::fits(at, balance), "the deepest ladder fits");
    }
    if (a.deepest_ladder < dz::deepest_ladder_searched) {
        run_at(s, a.deepest_ladder + 1, s.startlot, at);
        require(!dz::fits(at, balance), "one level deeper does not fit");
    }
    if (a.largest_startlot) {
        run_at(s, s.maxorders, *a.largest_startlot, at);
        require(dz::fits(at, balance), "the largest starting lot fits");
        const int step = static_cast<int>(*a.largest_startlot * 100 + 0.5);
        require(startlot_step(step) == *a.largest_startlot, "the largest starting lot is a step");
        if (step < 10000) {
            run_at(s, s.maxorders, startlot_step(step + 1), at);
            require(!dz::fits(at, balance), "one step more does not fit");
        }
    } else {
        run_at(s, s.maxorders, 0.01, at);
        require(!dz::fits(at, balance), "not even 0.01 fits");
    }
    check_survival_map(s, balance, every_cell);
}

// An accepted instrument has finite figures above 0 that scale the run's
// drawdown and margin as the model says; the same base quoted in the
// account's currency at price 1 ties up the margin of the model without an
// instrument, and its drawdown is the model's times the pips of a unit of
// price of that quote (10,000, or 100 for a yen quote) over 10,000.
void check_instrument(const dz::calc_state& plain, const dz::instrument_texts& texts) {
    std::optional<dz::instrument_refusal> refusal;
    const std::optional<dz::instrument> traded = dz::read_instrument(texts, "USD", refusal);
    require(!(traded && refusal), "an instrument or a refusal");
    if (refusal) {
        require(!refusal->option.empty() && !dz::instrument_option_words(*refusal).empty(),
                "a refusal says where and why");
        return;
    }
    if (!traded) return;
    const dz::instrument_figures f = dz::figures_of(*traded, plain.standardlot);
    require(std::isfinite(f.pip_value) && f.pip_value > 0 && std::isfinite(f.lot_margin) && f.lot_margin > 0,
            "figures finite and above 0");
    dz::calc_state s;
    s = dz::state_of(plain);
    dz::apply_instrument(traded, s);
    dz::compute_per_pair(s);
    require(
        s.margin_required == static_cast<double>(static_cast<dz::ext>(s.total_lots) * f.lot_margin / s.accountleverage),
        "margin from the lot margin");
    const double scaled = plain.drawdown * (f.pip_value / dz::lot_unit(plain));
    require(std::abs(s.drawdown - scaled) <= std::abs(scaled) * 1e-12, "drawdown scaled by the pip value");
    if (!traded->pair || traded->account_currency.empty() || traded->pair->base == traded->account_currency) return;
    dz::instrument at_one = *traded;
    at_one.pair = dz::currency_pair{traded->pair->base, traded->account_currency};
    at_one.price = 1;
    at_one.rate.reset();
    dz::calc_state one;
    one = dz::state_of(plain);
    dz::apply_instrument(at_one, one);
    dz::compute_per_pair(one);
    require(one.margin_required == plain.margin_required, "a pair at price 1 ties up the model's margin");
    if (at_one.pair->quote == "JPY") {
        const double hundredfold = plain.drawdown * 100;
        require(std::abs(one.drawdown - hundredfold) <= hundredfold * 1e-12,
                "a yen pip at price 1 is 100 of the model's");
    } else {
        require(one.drawdown == plain.drawdown && one.safety_amount == plain.safety_amount,
                "a pair in the account's currency at price 1 is the model without one");
    }
}

// The price path of the run: the loss never falls as price runs on; without
// costs each break-even lies between the first order's open and the last
// one's then open; the orders that open come first, and each leaves free
// margin; at the stop-out the equity is the stop-out level's share of the
// margin (or below it, where an order's open steps past it), and above it
// at every earlier open.
void check_path(const dz::calc_state& plain, const std::optional<dz::instrument>& traded, const dz::path_texts& texts,
                std::optional<double> balance) {
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::path_settings> settings = dz::read_path_settings(texts, balance, refusal);
    require(settings.has_value() != refusal.has_value(), "path settings or a refusal");
    if (refusal) {
        require(dz::option_refusal_words(*refusal).starts_with("--" + refusal->option),
                "a path refusal names its option");
        return;
    }
    dz::calc_state s;
    s = dz::state_of(plain);
    dz::apply_instrument(traded, s);
    if (dz::price_refusal(s, traded, settings->side)) return;
    const dz::price_path path = dz::path_of(s, *settings, traded);
    require(path.orders.size() == static_cast<std::size_t>(s.maxorders), "one path order per level");
    const bool no_costs = settings->spread == 0 && settings->commission == 0;
    dz::ext loss = -1;
    for (const dz::path_order& o : path.orders) {
        require((o.order <= path.orders_opened) == (o.status == dz::order_status::open), "the open orders first");
        if (o.status != dz::order_status::open) continue;
        for (const double step : {0.0, 0.25, 0.5, 0.999}) {
            const dz::ext pips = o.opens_at + step * s.pipstarter;
            // A falling price ends at 0: the path (its stop-out, its curve)
            // never goes past it, and a loss there means nothing.
            if (path.quote && !(path.money.price_pips(pips) > 0)) continue;
            const dz::ext at = dz::floating_loss_at(path, pips);
            require(at >= loss, "the floating loss never falls");
            loss = at;
        }
        if (no_costs) require(o.break_even >= 0 && o.break_even <= o.opens_at, "break-even between the opens");
    }
    if (!balance) require(path.orders_opened == s.maxorders, "every order opens without a balance");
    if (!path.stop_out) {
        if (balance && settings->stop_out_level)
            require(path.without_stop_out != dz::no_stop_out::none, "a reason for no stop-out");
        return;
    }
    const dz::path_stop_out& stop = *path.stop_out;
    require(stop.orders_open >= 1 && stop.orders_open == path.orders_opened, "orders open at the stop-out");
    const dz::path_order& open = path.orders[static_cast<std::size_t>(stop.orders_open - 1)];
    require(stop.pips >= open.opens_at, "the stop-out after its last order opened");
    if (stop.orders_open < s.maxorders && !path.refused)
        require(stop.pips <= path.orders[static_cast<std::size_t>(stop.orders_open)].opens_at, "before the next order");
    const dz::ext kept = static_cast<dz::ext>(*settings->stop_out_level) / 100;
    const dz::ext equity = static_cast<dz::ext>(*balance) - dz::floating_loss_at(path, stop.pips);
    const dz::ext margin_kept = kept * dz::margin_at(path, stop.pips);
    const dz::ext slack = (static_cast<dz::ext>(*balance) + margin_kept) / 1e12L;
    if (stop.pips == open.opens_at ||
        (path.refused && stop.pips == path.orders[static_cast<std::size_t>(path.refused->order - 1)].opens_at)) {
        require(equity <= margin_kept + slack, "at an order's open the stop-out is reached");
    } else {
        require(equity - margin_kept <= slack && margin_kept - equity <= slack, "the equity at the stop-out");
    }
    for (const dz::path_order& o : path.orders) {
        if (o.order > stop.orders_open || (o.order == stop.orders_open && stop.pips == o.opens_at)) break;
        require(static_cast<dz::ext>(*balance) - o.floating_loss > kept * o.margin - slack,
                "no stop-out at an earlier open");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::test::fake_view view;
    dz::fuzz::texts input(data, size);
    for (const char* control : controls) view.texts[control] = input.next();
    const std::string balance_text = input.next();
    const dz::instrument_texts instrument = dz::fuzz::next_instrument(input);
    dz::path_texts path = dz::fuzz::next_path(input);
    const dz::money_settings desktop_money = dz::fuzz::money_from(input.next());
    path.commission_per = input.next_given();
    const bool every_cell = std::hash<std::string>{}(input.bytes()) % 16 == 0;

    // Every field on its own: a code of 0, 1 or 2; an accepted value within
    // its bounds; a refused one leaves 0.
    bool all_accepted = true;
    for (const dz::numeric_field& field : dz::numeric_fields) {
        dz::calc_state s;
        const int code = dz::read_field(field, view.texts[std::string(field.control)], s);
        require(code == dz::field_ok || code == dz::field_out_of_range || code == dz::field_not_a_number, "code");
        const double value = field.int_value ? s.*field.int_value : s.*field.real_value;
        if (code == dz::field_ok) {
            require(value >= field.lower && value <= field.upper, "accepted value within bounds");
        } else {
            require(value == 0, "refused value left at 0");
            all_accepted = false;
        }
    }

    // The whole run: a refused field gives the banner and one line; a
    // completed run the fixed number of lines for its pairs and safety net.
    dz::disk_report_file report_file(report_directory());
    dz::calc_run run(view, desktop_money, report_file);
    std::optional<dz::instrument_refusal> refused_instrument;
    const std::optional<dz::instrument> traded = dz::read_instrument(instrument, "USD", refused_instrument);
    const dz::money_settings money =
        traded ? dz::account_money(desktop_money, dz::desktop_currency{"USD", dz::symbol_before_spaced},
                                   traded->account_currency)
               : desktop_money;
    run.set_instrument(traded, money);
    const dz::run_outcome outcome = run.calculateClick();
    const dz::calc_state& s = run.state();
    require(!s.report_file.is_open(), "report file closed");
    require((outcome == dz::run_outcome::completed) == all_accepted, "outcome matches the fields");
    const std::size_t file_notes = s.fileoutput ? 2 : 0;
    if (outcome == dz::run_outcome::field_refused) {
        require(view.notes.size() == 6, "refusal is one line");
        require(
            ends_with(view.notes.back(), " is out of range") || ends_with(view.notes.back(), " is not a valid number"),
            "refusal message");
        if (s.fileoutput) require(file_lines() == 6, "file of a refusal");
    } else {
        const std::size_t safety = s.safetynet > 0 ? 1 : 0;
        const std::size_t pairs = s.numpairs > 1 ? 2 + 5 + safety : 0;
        // The instrument: two lines in the report, one in the file's echo.
        const std::size_t instrument_lines = traded ? 2 : 0;
        const std::size_t instrument_echo = traded ? 1 : 0;
        require(view.notes.size() == 5 + instrument_lines + 6 + safety + pairs + file_notes, "line count of a report");
        if (traded)
            require(view.notes[5] + " " + view.notes[6] ==
                        dz::instrument_line(*traded, dz::figures_of(*traded, s.standardlot), money),
                    "the instrument's lines first");
        if (s.fileoutput)
            require(file_lines() == view.notes.size() - file_notes + 10 + instrument_echo, "file of a report");
        for (const std::string& line : view.notes) {
            require(line.find("nan") == std::string::npos && line.find("NAN") == std::string::npos &&
                        line.find("INF") == std::string::npos,
                    "finite figures");
        }
        check_ladder(s, balance_text, every_cell);
        dz::calc_state plain;
        plain = dz::state_of(s);
        dz::apply_instrument(std::nullopt, plain);
        dz::compute_per_pair(plain);
        check_instrument(plain, instrument);
        double amount = 0;
        const bool has_balance = dz::read_balance(balance_text, amount) == dz::field_ok;
        check_path(plain, traded, path, has_balance ? std::optional<double>(amount) : std::nullopt);
    }
    return 0;
}
