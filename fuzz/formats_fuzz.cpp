// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a run (the nine control texts), a balance, an
// instrument (six texts), the price path's five texts, a money format, how
// the path's commission is charged, the ladder's shape's eight texts and
// the odds' six, split at newlines; the first byte asks for the survival
// map. Every output format of that run: the report's tables in text, the
// CSVs, and the JSON, which must parse and say what the CSV says; the odds'
// lines, CSV and JSON, with every number finite and no figure of more than
// 24 digits. Aborts on a broken invariant.

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "cli/ladder_json.h"
#include "core/fields.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_json.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"
#include "fuzz_support.h"
#include "support/fake_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dz::fuzz::require;
using nlohmann::json;

// The view's text keys in the order the input's first nine texts fill them. The pairing is by
// position alone, so moving an entry makes the same input bytes describe another run.
const char* const controls[] = {"fileoutput", "standardlot", "numpairs",        "startlot", "booster",
                                "pipstarter", "maxorders",   "accountleverage", "safetynet"};

// Splits at newlines and commas only, with no notion of quoting: a comma inside a quoted cell
// would make two cells. A final newline adds no row, while a blank line in between counts as a row
// without cells, so the callers' row counts notice it.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        // std::getline yields nothing after a trailing comma: "1,2," gives only "1" and "2". The
        // empty last cell is added by hand, or a lookup by column would run past the end of the
        // row.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(std::move(cells));
    }
    return rows;
}

// A JSON number against the CSV's text of the same figure: the same value
// (the JSON writes the CSV's digits), null for an empty cell.
bool same_figure(const json& value, const std::string& text) {
    if (text.empty()) return value.is_null();
    if (!value.is_number()) return false;
    // The digits are compared first, then the value, so 1.5 still matches a cell "1.50". std::stod
    // throws on a cell that doesn't begin with a number, and nothing here catches it, so such a
    // cell ends the run as well.
    return value.dump() == text || value.get<double>() == std::stod(text);
}

}  // namespace

// Walks the whole document, going into objects and arrays. Texts, booleans, nulls and empty
// containers pass, as they hold no number to judge.
bool all_finite(const json& value) {
    if (value.is_number()) return std::isfinite(value.get<double>());
    if (value.is_object() || value.is_array())
        return std::all_of(value.begin(), value.end(), [](const json& v) { return all_finite(v); });
    return true;
}

// The odds of the path in every output: lines in the money format, a CSV
// row per order and the stop-out, JSON that says what the CSV says.
void check_odds(const dz::price_path& path, const dz::odds_texts& texts, const dz::money_settings& money) {
    std::optional<dz::path_refusal> refused;
    const std::optional<dz::odds_settings> settings = dz::read_odds_settings(texts, refused);
    // Refused odds texts leave nothing to check.
    if (!settings) return;
    const dz::odds_answer answer = dz::odds_of(path, *settings);
    if (!answer.odds) {
        require(!dz::odds_refusal_line(path, answer).empty(), "no odds say why");
        // Two rows are the header and the reason. A line break inside the reason would make a
        // third and fail here.
        require(csv_rows(dz::odds_reason_csv(path, answer)).size() == 2, "the reason as the CSV's one row");
        return;
    }
    const dz::ladder_odds& odds = *answer.odds;
    // Summary, table and heading are gathered into one list so that the digit limit below covers
    // them all.
    std::vector<std::string> lines = dz::odds_summary_lines(path, odds, money);
    const std::vector<std::string> table = dz::odds_text_table(path, odds, money);
    lines.insert(lines.end(), table.begin(), table.end());
    lines.push_back(dz::odds_heading(path, *settings, money));
    for (const std::string& line : lines)
        require(dz::fuzz::most_digits(line, false) <= 24, "no odds figure of more than 24 digits");
    const std::string csv = dz::odds_csv(path, odds);
    // Ungrouped, because a comma here ends a figure: "12.5,7" counts three digits, then one.
    require(dz::fuzz::most_digits(csv, false) <= 24, "no odds CSV figure of more than 24 digits");
    const auto cells = csv_rows(csv);
    // The two extra rows are the header and the stop-out: three orders make five rows.
    require(cells.size() == odds.orders.size() + 2, "an odds CSV row per order and the stop-out");
    const std::string text = dz::odds_json(path, odds);
    // json::parse throws on bad text, so accept goes first and the failure is reported as a named
    // invariant.
    require(json::accept(text), "the odds' JSON parses");
    const json doc = json::parse(text);
    require(all_finite(doc), "every odds JSON number is finite");
    require(doc["orders"].size() == odds.orders.size(), "a JSON order per order");
    for (std::size_t r = 0; r < odds.orders.size(); ++r) {
        // Row 0 is the header, so order r sits in row r + 1. Columns 5 and 6 are fixed positions,
        // counted from 0: a column added before them in the odds CSV must move these indexes too.
        require(same_figure(doc["orders"][r]["reach"], cells[r + 1][5]), "a JSON reach is the CSV's");
        require(same_figure(doc["orders"][r]["take_profit_here"], cells[r + 1][6]), "a JSON share is the CSV's");
    }
    const json& chance = doc["stop_out"]["probability"];
    // get<double> throws on null, so the probability has to be a number whenever there are odds.
    require(chance.get<double>() >= 0 && chance.get<double>() <= 1, "the stop-out's chance lies in [0, 1]");
    // Checked both ways: a null needs either no one_in value in the odds or a one_in_reason in the
    // JSON, and either of those demands a null.
    require(doc["stop_out"]["one_in"].is_null() == (!odds.stop_out.one_in || doc.contains("one_in_reason")),
            "one in N is null only without a chance or past 10^15");
}

// The texts are taken strictly in turn, so the order of the reads below is the input's format.
// Texts past the end are empty, so a short input still makes a run. Each later stage depends on an
// earlier one: no completed run, no tables; no path, no odds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool with_survival = size > 0 && (data[0] & 1) != 0;
    // The first byte is not consumed by the flag: it is also the first character of the fileoutput
    // text. "Yes" (Y is 89, odd) asks for the map, "No" (N is 78, even) does not.
    dz::fuzz::texts input(data, size);
    dz::test::fake_view view;
    for (const char* control : controls) view.texts[control] = input.next();
    const std::string balance_text = input.next();
    const dz::instrument_texts instrument = dz::fuzz::next_instrument(input);
    // Filled in three steps, since the money format's text lies between the path's first five
    // texts and the commission's charge, and the shape's eight follow.
    dz::path_texts path_texts = dz::fuzz::next_path(input);
    const dz::money_settings money = dz::fuzz::money_from(input.next());
    path_texts.commission_per = input.next_given();
    path_texts.shape = dz::fuzz::next_shape(input);
    const dz::odds_texts odds_texts = dz::fuzz::next_odds(input);

    std::optional<dz::instrument_refusal> refused;
    // A refused instrument doesn't end the test: traded stays empty and the run goes on without
    // one.
    const std::optional<dz::instrument> traded = dz::read_instrument(instrument, "USD", refused);
    const dz::fuzz::traded_run run(view, money, traded);
    if (!run.completed()) return 0;
    const dz::calc_state& s = run.state();

    const std::vector<dz::ladder_row> rows = dz::ladder_rows(s);
    require(dz::ladder_text_table(rows, money).size() == rows.size() + 1, "a text line per level");
    const std::string ladder_csv = dz::ladder_csv(rows);
    const auto ladder_cells = csv_rows(ladder_csv);
    require(ladder_cells.size() == rows.size() + 1, "a CSV row per level");

    double amount = 0;
    std::optional<dz::affordability> carried;
    std::optional<dz::survival_map> map;
    // The amount counts only when the balance is read without error, which carried records for the
    // path settings below. The map is made in here too, so the flag alone, without a readable
    // balance, gives none.
    if (dz::read_balance(balance_text, amount) == dz::field_ok) {
        carried = dz::afford(s, amount);
        require(!dz::affordability_lines(*carried, s, money).empty(), "the balance in words");
        if (with_survival) {
            map = dz::survival(s, amount, dz::path_settings{}, std::nullopt);
            require(csv_rows(dz::survival_csv(*map)).size() == map->cells.size() + 1, "a CSV row per cell");
            require(!dz::survival_text_table(*map).empty() && !dz::survival_best_line(*map, money).empty(),
                    "the map in text");
        }
    }
    std::optional<dz::path_refusal> path_refused;
    std::optional<dz::price_path> path;
    const std::optional<dz::path_settings> settings =
        dz::read_path_settings(path_texts, carried ? std::optional<double>(amount) : std::nullopt, path_refused);
    // The price is checked for the same side and shape the path would use, and a refusal leaves
    // path empty, which the JSON must then show by having no path object.
    if (settings && !dz::price_refusal(s, traded, settings->side, settings->shape))
        path = dz::path_of(s, *settings, traded);

    // The JSON parses, and its levels and path orders are the CSVs' rows.
    const std::string text = dz::run_json(s, rows, carried, map ? &*map : nullptr, traded, path ? &*path : nullptr);
    require(json::accept(text), "the JSON parses");
    const json doc = json::parse(text);
    require(doc["inputs"]["maxorders"] == s.maxorders, "the inputs in the JSON");
    require(doc["levels"].size() == rows.size(), "a JSON level per row");
    // In the CSV's column order: key c is compared with cell c, so a column moved or inserted
    // there must be moved or inserted here.
    const char* const ladder_keys[] = {
        "level",    "lot",        "pips_against",          "lots_in_play",          "margin_required",
        "drawdown", "safety_net", "total_equity_required", "total_equity_all_pairs"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < std::size(ladder_keys); ++c)
            require(same_figure(doc["levels"][r][ladder_keys[c]], ladder_cells[r + 1][c]), "JSON level is the CSV row");
    }
    // Comparing the two booleans catches an object that is missing as well as one that should not
    // be there.
    require(doc.contains("instrument") == traded.has_value(), "an instrument object exactly with one");
    require(doc.contains("affordability") == carried.has_value(), "the balance's answers exactly with a balance");
    require(doc.contains("survival") == map.has_value(), "the map exactly when asked for");
    if (map) require(doc["survival"]["cells"].size() == map->cells.size(), "every cell in the JSON");
    require(doc.contains("path") == path.has_value(), "the path exactly when it is run");
    if (path) {
        const auto path_cells = csv_rows(dz::path_csv(*path));
        require(path_cells.size() == path->orders.size() + 1, "a path CSV row per order");
        const json& orders = doc["path"]["orders"];
        require(orders.size() == path->orders.size(), "a JSON order per order");
        // A shaped ladder's orders have their own lot after the price, in both.
        std::vector<const char*> path_keys = {"order",  "opens_at",     "price",      "open_lots", "floating_loss",
                                              "margin", "margin_level", "break_even", "retrace"};
        // Index 3 is just after the price, so the keys run order, opens_at, price, lot, open_lots,
        // and each later column shifts by one.
        if (path->settings.shape) path_keys.insert(path_keys.begin() + 3, "lot");
        require(doc["path"].contains("shape") == path->settings.shape.has_value(), "a shape exactly with one");
        for (std::size_t r = 0; r < path->orders.size(); ++r) {
            for (std::size_t c = 0; c < std::size(path_keys); ++c)
                require(same_figure(orders[r][path_keys[c]], path_cells[r + 1][c]), "JSON order is the CSV row");
            // The status is text, which same_figure would reject. It is taken from the end of the
            // row, so it is found with or without the lot column.
            require(orders[r]["status"] == path_cells[r + 1].back(), "the status in the JSON and the CSV");
        }
        const json& stop = doc["path"]["stop_out"];
        require(stop.is_null() == !path->stop_out.has_value(), "a stop-out exactly when there is one");
        require(doc["path"]["refused_from"].is_null() == !path->refused.has_value(), "the refused order");
        // The order of the tests matters: a null stop-out has no price to look up, and a stop-out
        // may itself have a null price, on which get<double> would throw.
        if (!stop.is_null() && !stop["price"].is_null())
            require(stop["price"].get<double>() > 0, "no price at or below 0");
        check_odds(*path, odds_texts, money);
    }
    return 0;
}
