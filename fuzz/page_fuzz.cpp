// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes through the page's C functions, compiled natively: the
// nine control texts, a money format, the instrument form's seven texts,
// a balance, the path's six texts and the odds' five (the take-profit of a
// kind "pips" or "money"), split at newlines; the bytes past
// them choose a survival map cell and a chart axis's figure. Each answer
// is a text the script can take apart as the page does. Aborts on a
// broken invariant.

#include "analysis/affordability.h"
#include "analysis/axis_scale.h"
#include "core/fields.h"
#include "core/local_number.h"
#include "core/parse.h"
#include "fuzz_support.h"
#include "web/page_api.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using dz::fuzz::require;

const char* const controls[] = {"fileoutput", "standardlot", "numpairs",        "startlot", "booster",
                                "pipstarter", "maxorders",   "accountleverage", "safetynet"};

std::size_t lines_of(const std::string& text) {
    return text.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::fuzz::texts input(data, size);
    dz_create();
    std::string texts[std::size(controls)];
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        texts[i] = input.next();
        dz_set_text(controls[i], texts[i].c_str());
    }
    const dz::money_settings money = dz::fuzz::money_from(input.next());
    dz_set_money(money.currency_symbol.c_str(), money.layout, money.thousands_separator.c_str(),
                 money.decimal_separator.c_str(), money.currency_decimals);
    dz_set_desktop_currency("USD", 2);
    require(std::strlen(dz_money_sample()) > 0, "a money sample");
    require(nlohmann::json::parse(dz_help()).size() >= 7, "the help's terms, as JSON");

    std::string form[7];
    for (std::string& text : form) text = input.next();
    const std::string form_answer =
        dz_instrument_form(form[0].c_str(), form[1].c_str(), form[2].c_str(), form[3].c_str(), form[4].c_str(),
                           form[5].c_str(), form[6].c_str(), texts[1].c_str());
    const bool usable = form_answer.starts_with("ok\n");
    require(usable || form_answer.starts_with("refused\n"), "the form answers ok or refused");
    const int taken = dz_take_instrument();
    require(taken == (usable ? 0 : 1), "a usable form is taken");

    const int outcome = dz_calculate();
    require(outcome == 0 || outcome == 1, "completed or refused");
    const std::string notes = dz_notes();
    require(notes.starts_with("Dadavu Ziri"), "the banner first");
    require(std::strlen(dz_refused_control()) > 0 || outcome == 0, "a refused run names its field");
    if (outcome == 0) require(std::strlen(dz_refused_control()) == 0, "a completed run refused no field");
    for (const std::string& typed : {texts[0], texts[1]}) {  // the Yes/No choices
        const std::string text = typed.c_str();              // as the page passes it
        const bool plain = text == "Yes" || text == "No";
        require(plain == (std::strlen(dz_yes_no_note(text.c_str())) == 0), "a note beneath any other text");
    }
    if (dz_report_file_written() != 0)
        require(static_cast<std::size_t>(dz_report_file_size()) == std::strlen(dz_report_file()), "the file's size");

    const std::string table = dz_ladder_table();
    const std::string csv = dz_ladder_csv();
    if (outcome == 0) {
        require(lines_of(table) + 1 == lines_of(csv), "the table and the CSV have a row per level");
        require(lines_of(dz_ladder_points()) + 1 == lines_of(table), "a chart point per level");
        const std::string chart = dz_ladder_chart();
        const bool all_pairs = notes.find("\nFor all currency pairs") != std::string::npos;
        require(chart.starts_with(all_pairs ? "{\"allPairs\":true," : "{\"allPairs\":false,"),
                "the all-pairs line exactly with the report's all-pairs figures");
    }

    const std::string balance = input.next();
    // Read in the money format, the text has one reading: no grouping left
    // where the format groups with anything but a point, and read again in
    // the readers' own syntax it stays as it is. A text of digits alone is taken as typed.
    const dz::local_number local = dz::read_local_number(balance, money, "balance");
    const dz::money_settings plain{"$", dz::symbol_before, "", ".", 2};  // the readers' own syntax
    const dz::local_number again = dz::read_local_number(local.text, plain, "balance");
    require(again.text == local.text && again.words.empty(), "a reading is read alike");
    // Grouping is gone, or the text is left as typed for the reader to refuse.
    const std::string& g = money.thousands_separator;
    double amount = 0;
    if (!g.empty() && g != "." && g != money.decimal_separator && local.text.find(g) != std::string::npos)
        require(local.text == dz::trimmed(balance) && dz::read_balance(local.text, amount) != dz::field_ok,
                "a grouping left is refused");
    if (!local.words.empty())
        require(local.text != dz::trimmed(balance), "words only where the text was read otherwise");
    if (!balance.empty() && std::all_of(balance.begin(), balance.end(), [](char c) { return c >= '0' && c <= '9'; }))
        require(local.text == balance && local.words.empty(), "digits are taken as typed");
    const int balance_code = dz_set_balance(balance.c_str());
    require(balance_code >= 0 && balance_code <= 2, "a field result code for the balance");
    const std::string answers = dz_balance_answers();
    // The ladder's chart: JSON, the balance's line exactly for a balance
    // read, within the money axis, and a label for every tick.
    const std::string ladder_chart_text = dz_ladder_chart();
    if (!ladder_chart_text.empty()) {
        require(nlohmann::json::accept(ladder_chart_text), "the ladder's chart is JSON");
        const nlohmann::json ladder_chart = nlohmann::json::parse(ladder_chart_text);
        require(ladder_chart["balance"].is_null() == (balance_code != 0), "the balance's line for a balance read");
        for (const char* axis : {"money", "lots"}) {
            require(ladder_chart[axis]["ticks"].size() >= 2 &&
                        ladder_chart[axis]["ticks"].size() == ladder_chart[axis]["labels"].size(),
                    "ticks, each labelled");
        }
        if (balance_code == 0)
            require(ladder_chart["money"]["ticks"].back().get<double>() >= ladder_chart["balance"].get<double>(),
                    "the money axis reaches the balance");
    }

    std::string path[6];
    for (std::string& text : path) text = input.next();
    const int path_code = dz_set_path(path[0].c_str(), path[1].c_str(), path[2].c_str(), path[3].c_str(),
                                      path[4].c_str(), path[5].c_str());
    require(path_code == 0 || path_code == 1, "the path's fields read or refused");
    const std::string path_table = dz_path_table();
    const std::string path_csv = dz_path_csv();
    const std::string words = dz_path_words();
    if (path_code == 1) require(!words.empty(), "a refused path says why");
    const std::string marks = dz_path_marks();
    if (!path_csv.empty()) {
        require(lines_of(marks) + 1 == lines_of(path_csv) - 1, "a mark per order");
        require(lines_of(path_table) == lines_of(marks) + 2, "the path's titles, their units and a row per order");
    }
    // The path's chart: JSON the script parses, a curve running forward
    // with its equity never below 0 and ending by the stop-out, and a label
    // for every tick.
    const std::string chart_text = dz_path_chart();
    require(nlohmann::json::accept(chart_text), "the path's chart is JSON");
    const nlohmann::json chart = nlohmann::json::parse(chart_text);
    require(chart.is_null() == (path_code != 0 || path_csv.empty() || balance_code != 0),
            "a chart with a path and a balance");
    if (!chart.is_null()) {
        double last = -1;
        for (const auto& point : chart["equity"]) {
            require(point[0].get<double>() >= last && point[1].get<double>() >= 0,
                    "the equity runs forward, from 0 up");
            last = point[0].get<double>();
        }
        require(chart["texts"].size() == chart["equity"].size(), "what each point reads when pointed at");
        if (!chart["stopOutPips"].is_null())
            require(last <= chart["stopOutPips"].get<double>(), "the curve ends by the stop-out");
        for (const char* axis : {"pips", "money", "levels"})
            require(chart[axis]["ticks"].size() == chart[axis]["labels"].size(), "a label for every tick");
    }

    std::string odds[5];
    for (std::string& text : odds) text = input.next();
    const bool money_target = !odds[1].empty() && (odds[1][0] & 1) != 0;
    const int odds_code = dz_set_odds(odds[0].c_str(), money_target ? "money" : "pips", odds[2].c_str(),
                                      odds[3].c_str(), odds[4].c_str());
    require(odds_code == 0 || odds_code == 1, "odds or none");
    const std::string odds_table = dz_odds_table();
    const std::string odds_csv = dz_odds_csv();
    const std::string odds_words = dz_odds_words();
    if (outcome == 0) require(!odds_words.empty(), "the odds in words, or why there are none");
    if (odds_code == 0) {
        // The table: its titles, their units and a line per order; the CSV:
        // its header, a row per order and the stop-out's, each ending in a newline.
        require(lines_of(odds_table) + 1 == lines_of(odds_csv), "an odds CSV row per table row and the stop-out's");
    } else {
        require(odds_table.empty() && odds_csv.empty(), "no odds, no table");
    }

    const std::string map = dz_survival();
    const std::string& bytes = input.bytes();
    const int column = bytes.size() >= 2 ? static_cast<signed char>(bytes[bytes.size() - 2]) : 0;
    const int row = bytes.empty() ? 0 : static_cast<signed char>(bytes.back());
    const std::string cell = dz_survival_cell(column, row);
    if (map.empty() || column < 0 || column > 20 || row < 0 || row > 19) {
        require(cell.empty(), "no words for a cell not on the map");
    } else {
        require(nlohmann::json::accept(cell), "a cell is JSON");
        const nlohmann::json words = nlohmann::json::parse(cell);
        require(words["tip"].get<std::string>().starts_with("booster ") &&
                    words["words"].get<std::string>().starts_with("booster "),
                "a cell's words and tip name its booster");
    }
    (void)dz_survival_csv();

    double highest = 0;
    if (bytes.size() >= 8) std::memcpy(&highest, bytes.data() + bytes.size() - 8, sizeof highest);
    // The charts' axes, for any figure: ticks, each with its label.
    const dz::axis_scale axis = dz::axis_scale_for(highest, money);
    require(axis.ticks.size() >= 2 && axis.labels.size() == axis.ticks.size(), "an axis has ticks, each labelled");
    require(dz::money_axis_title("total equity required", axis, money).starts_with("total equity required"),
            "the axis's title first");
    return 0;
}
