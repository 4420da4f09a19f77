// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include "formats/json_text.h"

#include "analysis/affordability.h"
#include "analysis/axis_scale.h"
#include "analysis/history_chart_model.h"
#include "analysis/history_file.h"
#include "analysis/ladder_chart_model.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/path_chart_model.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "analysis/survival_palette.h"
#include "calculator/calculator.h"
#include "calculator/settings.h"
#include "calculator/views.h"
#include "core/completed_run.h"
#include "core/currency.h"
#include "core/fields.h"
#include "core/form_fields.h"
#include "core/help_text.h"
#include "core/instrument.h"
#include "core/instrument_form.h"
#include "core/ladder.h"
#include "core/local_number.h"
#include "core/memory_report_file.h"
#include "core/parse.h"
#include "core/render.h"
#include "core/run.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_chart_model.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The form's controls as the script last set them, and the report area.

// The currency of the page's money format, as the instrument form names it.
constexpr const char* page_currency = "the currency of this page's money format";

// The browser saves the file among its downloads; the report says so.
constexpr const char* in_the_downloads = "located in your browser's downloads";

// One object holds what the page keeps between calls, as the exported functions below share no
// other state. dz_set and dz_create fill the form texts, dz_calculate hands them to the
// calculator, and dz_view turns what the calculator then holds into JSON. dz_set_money and
// dz_instrument change the money and the instrument of later runs, and a price file passes through
// dz_history_open, dz_history_feed and dz_history_close in that order. Answers leave as text
// through hand_out, which keeps only the latest.
struct page {
    dz::memory_report_file report_file{in_the_downloads};
    // Must stay declared above `calc`, as must `report_file`: members are built in order of
    // declaration, and `calc` is built from this value and the report file's address.
    dz::money_settings desktop_money{"$", dz::symbol_before, ",", ".", 2};
    dz::desktop_currency desktop{"USD", dz::symbol_before_spaced, page_currency};
    // The runs, the run shown, the balance, the views' fields and what follows from them.
    dz::calculator calc{dz::page_places, desktop_money, &report_file};
    // dz_instrument_form stores its reading here and changes nothing that is traded; dz_instrument
    // applies it when told "form". The form therefore has to be read before it is chosen.
    dz::instrument_form form;                   // the instrument form as read last
    dz::form_texts typed;                       // the nine fields' texts for the next Calculate
    // Owns the characters behind the pointer last returned to the script, which stays good only
    // until the next answer replaces them.
    std::string handed_out;                     // the latest answer handed to the script
    std::unique_ptr<dz::history_file> reading;  // the price file being read, until it is shown or dropped
};

// Built on the first call and kept until the program ends, so the exported functions need no
// handle from the script and all work on the same page.
page& the_page() {
    static page p;
    return p;
}

// Parks the text in the page and returns a pointer into it, so the script has nothing to free. The
// next call of an exported function overwrites the text: the script must copy one answer before it
// asks for another.
const char* hand_out(std::string text) {
    page& p = the_page();
    p.handed_out = std::move(text);
    return p.handed_out.c_str();
}

// The legends' names, as the window's charts show them.
std::string ladder_chart_names() {
    using namespace dz::json;
    const dz::ladder_chart_names& n = dz::ladder_chart_words;
    return object({{"levels", string(n.levels)},
                   {"lot", string(n.lot)},
                   {"perPair", string(n.per_pair)},
                   {"allPairs", string(n.all_pairs)},
                   {"balance", string(n.balance)}});
}

std::string path_chart_names() {
    using namespace dz::json;
    const dz::path_chart_names& n = dz::path_chart_words;
    return object({{"pips", string(n.pips)},
                   {"equity", string(n.equity)},
                   {"marginLevel", string(n.margin_level)},
                   {"opens", string(n.opens)},
                   {"balance", string(n.balance)},
                   {"stopOutLevelAndStopOut", string(n.stop_out_level_and_stop_out)}});
}

// The JSON of each element of `range`, as `to_json` writes it.
template <typename Range, typename ToJson>
std::vector<std::string> each(const Range& range, ToJson to_json) {
    // Sized before the transform, which then assigns over the empty strings; the output keeps the
    // order of the input, and an empty range gives an empty list. The range must work with
    // std::size, as arrays and standard containers do.
    std::vector<std::string> out(std::size(range));
    std::transform(std::begin(range), std::end(range), out.begin(), to_json);
    return out;
}

std::string json_numbers(const std::vector<double>& values) {
    return dz::json::array(each(values, [](double v) { return dz::json::number(v); }));
}

// The title is a parameter because callers make it differently: the path's pips axis passes it
// through dz::axis_title first, while the other axes hand over the model's own title.
std::string json_axis(const dz::axis_scale& scale, std::string_view title) {
    return dz::json::object({{"title", dz::json::string(title)},
                             {"ticks", json_numbers(scale.ticks)},
                             {"labels", dz::json::strings(scale.labels)}});
}

// Each point becomes a two-element array, x first, so the page receives a list of pairs and not
// two parallel lists.
std::string json_points(const std::vector<dz::chart_point>& points) {
    return dz::json::array(each(points, [](const dz::chart_point& point) {
        return dz::json::array({dz::json::number(point.x), dz::json::number(point.y)});
    }));
}

// Column first, then row: column 3 of row 1 is the pair 3, 1. The numbers from std::to_string are
// JSON already, so they go into the array unquoted.
std::string json_cell(int column, int row) { return dz::json::array({std::to_string(column), std::to_string(row)}); }

// A view's table as the core lays it out: titles, units, tips and rows.
std::string table_json(const dz::view_table& t) {
    using namespace dz::json;
    return object({{"titles", strings(t.titles)},
                   {"units", strings(t.units)},
                   {"tips", strings(t.tips)},
                   {"rows", array(each(t.rows, [](const std::vector<std::string>& row) { return strings(row); }))}});
}

std::string legend_json(const dz::survival_legend& l) {
    using namespace dz::json;
    return object({{"hasScale", boolean(l.has_scale)},
                   {"title", string(l.title)},
                   {"top", string(l.top)},
                   {"bottom", string(l.bottom)},
                   {"scaleWords", string(l.scale_words)},
                   {"emptyWords", string(l.empty_words)},
                   {"limit", string(l.limit)},
                   {"none", string(l.none)},
                   {"noStopOut", string(l.no_stop_out)},
                   {"best", string(l.best)},
                   {"run", string(l.run)}});
}

// Later runs trade `traded`, with money in its account's currency.
void trade(page& p, std::optional<dz::instrument> traded) {
    // Worked out before the next statement moves `traded` away, since it reads the account
    // currency from it. With no instrument the currency is passed as an empty string. The result
    // starts from the desktop's money, so a change of that money needs this function called again,
    // as dz_set_money does.
    const dz::money_settings money =
        dz::account_money(p.desktop_money, p.desktop, traded ? traded->account_currency : std::string());
    p.calc.set_instrument(std::move(traded), money);
}

// Writes "#" and two lower-case hex digits for each channel, the high four bits first. A channel
// of 26 gives 26 >> 4 = 1 and 26 & 15 = 10, so "1a"; red 26, green 0 and blue 255 give "#1a00ff".
std::string hex_of(dz::colour c) {
    constexpr const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (const std::uint8_t channel : {c.red, c.green, c.blue}) {
        out += digits[channel >> 4U];
        out += digits[channel & 15U];
    }
    return out;
}

// Sent with a view's empty document as well as its filled one, so that the page has the reason at
// hand when there is no table to draw.
std::string words_json(const dz::view_words& words) {
    return dz::json::object(
        {{"lines", dz::json::strings(words.lines)}, {"whyEmpty", dz::json::string(words.why_empty)}});
}

// Gives the path view as one JSON object whose "read" tells the page which of two shapes it got.
// Without a path the table, the stop out and the chart are null and the CSV is empty; "marks" is
// present only when "read" is true. The run is consulted only after that early return.
std::string path_document(dz::calculator& calc) {
    using namespace dz::json;
    const std::optional<dz::price_path>& shown = calc.path();
    const std::string words = words_json(calc.path_words());
    if (!shown)
        return object({{"read", boolean(false)},
                       {"words", words},
                       {"table", null()},
                       {"csv", string("")},
                       {"stopOut", null()},
                       {"chart", null()}});
    const dz::price_path& path = *shown;
    const dz::money_settings& money = calc.run().money;
    // Counts on the calculator having a table for a path it shows: the result is dereferenced
    // without a test, which holds only below the return above.
    const dz::view_table shown_table = *calc.table_of("path");
    std::vector<std::string> marks;
    // Status and note share an index, so `notes` must be at least as long as `statuses`. Each mark
    // belongs to the table row of the same position, and the page gets them beside the table and
    // not inside its rows.
    for (std::size_t i = 0; i < shown_table.statuses.size(); ++i)
        marks.push_back(object({{"status", string(shown_table.statuses[i])}, {"note", string(shown_table.notes[i])}}));
    const std::string table = table_json(shown_table);
    // Stays null unless the path stopped out and the core has words for that row; an empty row
    // text counts as nothing to show.
    std::string stop_out = null();
    if (path.stop_out) {
        const std::string row = dz::path_stop_out_row(path, money);
        if (!row.empty())
            stop_out = object({{"ordersOpen", std::to_string(path.stop_out->orders_open)},
                               {"rowsBefore", std::to_string(dz::orders_before_stop_out(path))},
                               {"words", string(row)}});
    }
    std::string chart = null();
    // A path may be shown without a chart: when the core returns no model, the table and the CSV
    // still go out and "chart" is null.
    if (const std::optional<dz::path_chart_model> c = dz::path_chart_of(path, money)) {
        std::vector<std::string> level_ticks, texts;
        // Both ends are included, so a range from -1 to 2 gives the four ticks -1, 0, 1 and 2. The
        // labels come ready-made from the model and must match these ticks in number and order.
        for (int power = c->level_low; power <= c->level_high; ++power) level_ticks.push_back(std::to_string(power));
        // One triple of texts for each equity text, in the fixed order pips, equity, margin level.
        // The three lists are read with one index, so the other two may not be shorter than
        // `equity_texts`, and the page tells the texts apart by position alone.
        for (std::size_t i = 0; i < c->equity_texts.size(); ++i)
            texts.push_back(strings({c->pips_texts[i], c->equity_texts[i], c->level_texts[i]}));
        chart = object({{"equity", json_points(c->equity)},
                        {"texts", array(texts)},
                        {"balanceText", string(c->balance_text)},
                        {"stopOutLevelText", string(c->stop_out_level_text)},
                        {"marginLevel", json_points(c->margin_level)},
                        {"opens", json_points(c->opens)},
                        {"balance", number(c->balance)},
                        {"stopOutPips", optional_number(c->stop_out_pips)},
                        {"stopOutLevel", optional_number(c->stop_out_level)},
                        {"pips", json_axis(c->pips, dz::axis_title(c->pips_title, c->pips))},
                        {"money", json_axis(c->money, c->money_title)},
                        {"levels", object({{"title", string(c->level_title)},
                                           {"ticks", array(level_ticks)},
                                           {"labels", strings(c->level_labels)}})},
                        {"names", path_chart_names()}});
    }
    return object({{"read", boolean(true)},
                   {"words", words},
                   {"table", table},
                   {"marks", array(marks)},
                   {"csv", string(dz::path_csv(path))},
                   {"stopOut", stop_out},
                   {"chart", chart}});
}

// Answers a bare JSON null before the first run, since everything below reads the run or its rows.
// Afterwards it gives the full table, the columns to show, the points with their chart scales, the
// CSV and the answers about the balance.
std::string ladder_document(dz::calculator& calc) {
    if (!calc.has_run()) return "null";
    const dz::money_settings& money = calc.run().money;
    const std::vector<dz::ladder_row>& rows = calc.rows();
    using namespace dz::json;
    // Holds 0, 1, 2 and so on up to ladder_columns - 1, so that `each` can walk over column
    // numbers as it walks over any other range. Titles, tips, cells and the `shown` flags all use
    // this list and so stay in the same column order.
    std::vector<int> columns(static_cast<std::size_t>(dz::ladder_columns));
    std::iota(columns.begin(), columns.end(), 0);
    const std::vector<std::string> lines = each(rows, [&](const dz::ladder_row& row) {
        return strings(each(columns, [&](int c) { return dz::ladder_cell(row, c, money); }));
    });
    const std::string table =
        object({{"titles", strings(each(columns, [](int c) { return std::string(dz::ladder_column_title(c)); }))},
                {"tips", strings(each(columns, [](int c) { return std::string(dz::ladder_column_tip(c)); }))},
                {"rows", array(lines)}});
    // Carries each figure twice: as a raw number to plot, and as the text of the table's cell, so
    // that chart and table read alike. The texts are picked by column number, 1 for the lot, 7 for
    // the equity and 8 for the equity of all pairs; moving a ladder column means changing these
    // numbers too.
    const std::vector<std::string> points = each(rows, [&](const dz::ladder_row& row) {
        return object({{"level", std::to_string(row.level)},
                       {"lot", number(row.lot)},
                       {"equity", number(row.total_equity_required)},
                       {"equityAllPairs", number(static_cast<double>(row.total_equity_all_pairs))},
                       {"lotText", string(dz::ladder_cell(row, 1, money))},
                       {"equityText", string(dz::ladder_cell(row, 7, money))},
                       {"equityAllPairsText", string(dz::ladder_cell(row, 8, money))}});
    });
    const dz::ladder_chart_model chart = calc.ladder_chart();
    // The table above is sent with all its columns, and these flags, one for each column, say
    // which to display for the run's number of pairs. The CSV is made from the rows alone, so the
    // flags do not affect it.
    const std::vector<std::string> shown =
        each(columns, [&](int c) { return boolean(dz::ladder_column_shown(c, calc.run().inputs.numpairs)); });
    return object(
        {{"table", table},
         {"shown", array(shown)},
         {"account", string(calc.account_words())},
         {"csv", string(dz::ladder_csv(rows))},
         {"points", array(points)},
         {"chart", object({{"allPairs", boolean(chart.all_pairs)},
                           {"names", ladder_chart_names()},
                           {"balance", optional_number(chart.balance)},
                           // The legend's balance as the path's chart writes it, not as typed.
                           {"balanceText",
                            string(chart.balance ? dz::render_money(dz::ext(*chart.balance), money) : std::string())},
                           {"money", json_axis(chart.money, chart.money_title)},
                           {"lots", json_axis(chart.lots, chart.lots_title)}})},
         {"balance",
          object({{"read", boolean(calc.balance().has_value())}, {"answers", strings(calc.balance_lines())}})}});
}

// Categories, closes, stopped and texts come from one model and belong together by position.
// "names" is positional too: the closes' name first, the stopped one second.
std::string odds_chart_json(const dz::ladder_odds& odds, const dz::money_settings& money) {
    using namespace dz::json;
    const dz::odds_chart_model c = dz::odds_chart_of(odds, money);
    return object({{"categories", strings(c.categories)},
                   {"closes", json_numbers(c.closes)},
                   {"stopped", json_numbers(c.stopped)},
                   {"texts", strings(c.texts)},
                   {"names", strings({c.closes_name, c.stopped_name})},
                   {"title", string(c.categories_title)},
                   {"shares", json_axis(c.shares, c.shares_title)}});
}

// Needs the odds and the path both, because the CSV is written from the two together; if either is
// missing the page gets the empty shape with the words that explain it.
std::string odds_document(dz::calculator& calc) {
    using namespace dz::json;
    const std::optional<dz::ladder_odds>& odds = calc.odds();
    const std::optional<dz::price_path>& path = calc.path();
    if (!odds || !path)
        return object({{"read", boolean(false)},
                       {"words", words_json(calc.odds_words())},
                       {"table", null()},
                       {"chart", null()},
                       {"csv", string("")}});
    const dz::money_settings& money = calc.run().money;
    const std::string table = table_json(*calc.table_of("odds"));
    return object({{"read", boolean(true)},
                   {"words", words_json(calc.odds_words())},
                   {"table", table},
                   {"chart", odds_chart_json(*odds, money)},
                   {"csv", string(dz::odds_csv(*path, *odds))}});
}

std::string history_chart_json(const dz::history_chart_model& c) {
    using namespace dz::json;
    std::vector<std::string> texts;
    // One triple for each time text, in the order time, balance, equity. The balance and equity
    // texts are read with the same index and may not be shorter than `time_texts`.
    for (std::size_t i = 0; i < c.time_texts.size(); ++i)
        texts.push_back(strings({c.time_texts[i], c.balance_texts[i], c.equity_texts[i]}));
    const dz::history_chart_names& n = dz::history_chart_words;
    // The time axis is written out by hand and not by json_axis, since it carries one value more,
    // "end". The "bars" part is a second chart, with its own categories and its own count axis.
    return object(
        {{"balance", json_points(c.balance)},
         {"equity", json_points(c.equity)},
         {"stopOuts", json_points(c.stop_outs)},
         {"texts", array(texts)},
         {"time", object({{"title", string(c.time_title)},
                          {"ticks", json_numbers(c.time_ticks)},
                          {"labels", strings(c.time_labels)},
                          {"end", number(c.time_end)}})},
         {"money", json_axis(c.money, c.money_title)},
         {"names",
          object({{"balance", string(n.balance)}, {"equity", string(n.equity)}, {"stopOuts", string(n.stop_outs)}})},
         {"bars", object({{"categories", strings(c.categories)},
                          {"takeProfits", json_numbers(c.take_profits)},
                          {"stopped", json_numbers(c.stopped)},
                          {"names", strings({std::string(n.take_profits), std::string(n.stopped)})},
                          {"title", string(c.orders_title)},
                          {"counts", json_axis(c.counts, c.counts_title)}})}});
}

// Gives the history view in a filled or an empty shape, both with the same keys. "needsReading"
// can be true only in the empty one: once there is an answer to show, the filled shape states
// false outright.
std::string history_document(dz::calculator& calc) {
    using namespace dz::json;
    const bool needs_reading = calc.history_needs_reading();
    const std::optional<dz::history_answer>& shown = calc.history();
    const std::string words = words_json(calc.history_words());
    if (!shown)
        return object({{"file", string(calc.history_name())},
                       {"needsReading", boolean(needs_reading)},
                       {"words", words},
                       {"table", null()},
                       {"tableWords", string("")},
                       {"chart", null()}});
    const dz::money_settings& money = calc.run().money;
    std::string table_words;
    // The note appears only when the table has to leave baskets out. With exactly
    // shown_history_rows baskets the table is complete and the words stay empty.
    if (shown->baskets.size() > dz::shown_history_rows) {
        // Writes a basket count with no decimal places, using the run's money settings for its
        // grouping, so that the counts in the note look like the other figures of the view.
        const auto count = [&](std::size_t n) {
            return dz::render_grouped_places(dz::ext(static_cast<double>(n)), 0, money);
        };
        table_words = "The table shows baskets 1 to " + count(dz::shown_history_rows) + " of " +
                      count(shown->baskets.size()) + ": Export CSV writes them all.";
    }
    const std::optional<dz::history_chart_model> chart = calc.history_chart();
    return object({{"file", string(calc.history_name())},
                   {"needsReading", boolean(false)},
                   {"words", words},
                   {"table", table_json(*calc.table_of("history"))},
                   {"tableWords", string(table_words)},
                   {"chart", chart ? history_chart_json(*chart) : null()}});
}

// Gives the survival grid with a fill, an ink and the facts of each cell, or a null map with the
// reason. "why" is sent in both shapes. Colouring by odds has two stages, asked for and available,
// which the page can tell apart from "byOdds".
std::string survival_document(dz::calculator& calc) {
    const bool by_odds = calc.colouring_by_odds();
    const dz::survival_map* shown = calc.survival();
    using namespace dz::json;
    if (shown == nullptr) return object({{"map", null()}, {"why", string(calc.survival_why())}});
    const dz::survival_map& map = *shown;
    const dz::money_settings& money = calc.run().money;
    // May be null even when `by_odds` is true: the choice has been made but there are no odds to
    // colour with. The tests for null below keep the two cases apart.
    const dz::survival_odds* coloured_by = calc.coloured_by_odds();
    std::string odds = null();
    // "byOdds" is null when the map is not coloured by odds. When it is, the object is there at
    // once, with "available" false, no best cell and empty texts until the odds exist.
    if (by_odds) {
        std::string best = null(), best_line = string(""), top = string(""), bottom = string("");
        if (coloured_by != nullptr) {
            // `best` is an index into map.cells, not a column or a row, so it is looked up there
            // before it is sent. With no best cell the JSON null stays.
            if (coloured_by->best)
                best = json_cell(map.cells[*coloured_by->best].column, map.cells[*coloured_by->best].row);
            best_line = string(dz::survival_odds_line(map, *coloured_by, money));
            const auto [high, low] = dz::survival_odds_scale_ends(*coloured_by, money);
            top = string(high);
            bottom = string(low);
        }
        odds = object({{"available", boolean(coloured_by != nullptr)},
                       {"best", best},
                       {"bestLine", best_line},
                       {"top", top},
                       {"bottom", bottom}});
    }
    std::vector<std::string> cells, boosters, pipstarters;
    // The index matters, not just the cell: survival_shade takes `i` to find the cell's shade in
    // the map or in the odds. The order of map.cells must therefore not be changed on the way out.
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const dz::survival_cell& c = map.cells[i];
        const std::optional<double> shade = dz::survival_shade(map, coloured_by, i);
        // The 0 only gives the function something to work on when there is no shade. That colour
        // is not sent: "fill" and "ink" both test `shade` and go out as null.
        const dz::colour fill = dz::survival_colour(shade.value_or(0));
        cells.push_back(
            object({{"column", std::to_string(c.column)},
                    {"row", std::to_string(c.row)},
                    {"deepestLadder", std::to_string(c.deepest_ladder)},
                    {"pipsSurvived", std::to_string(c.pips_survived)},
                    {"atLimit", boolean(c.at_limit)},
                    {"stopOutPips", c.stop_out_pips ? number(static_cast<double>(*c.stop_out_pips)) : null()},
                    {"ordersOpenAtStopOut", std::to_string(c.orders_open_at_stop_out)},
                    {"neverStoppedOut", boolean(c.never_stopped_out())},
                    {"opensAnOrder", boolean(c.opens_an_order())},
                    {"shade", optional_number(shade)},
                    {"fill", shade ? string(hex_of(fill)) : null()},
                    {"ink", shade ? string(dz::dark_ink_on(fill) ? "#000" : "#fff") : null()}}));
    }
    // The page receives the palette as hex texts, so it needs no copy of the colours. The limit's
    // own fill, below, is the palette's last entry.
    const std::vector<std::string> palette = each(dz::survival_palette, hex_of);
    for (int c = 0; c < dz::survival_boosters; ++c) boosters.push_back(dz::survival_booster_text(c));
    for (int r = 0; r < dz::survival_pipstarters; ++r)
        pipstarters.push_back(std::to_string(dz::survival_pipstarter(r)));
    // The run's own settings are ringed where they fall, between the grid's lines too.
    const dz::survival_place run_place = dz::survival_place_of(calc.run().inputs);
    return object(
        {{"map",
          object({{"columns", std::to_string(dz::survival_boosters)},
                  {"rows", std::to_string(dz::survival_pipstarters)},
                  {"boosters", strings(boosters)},
                  {"pipstarters", strings(pipstarters)},
                  {"best", map.best ? json_cell(map.cells[*map.best].column, map.cells[*map.best].row) : null()},
                  {"runCell", array({optional_number(run_place.column), optional_number(run_place.row)})},
                  {"maxorders", string(std::to_string(map.orders))},
                  {"mostPips", string(dz::render_digits(dz::render_int(map.most_pips), "", money))},
                  {"palette", strings(palette)},
                  {"limit", object({{"fill", string(hex_of(dz::survival_palette.back()))},
                                    {"ink", string(dz::dark_ink_on(dz::survival_palette.back()) ? "#000" : "#fff")}})},
                  {"cells", array(cells)},
                  {"byOdds", odds},
                  {"legend", legend_json(calc.survival_legend_now())},
                  {"csv", string(dz::survival_csv(map, coloured_by))}})},
         {"why", string(calc.survival_why())}});
}

std::string survival_cell_document(dz::calculator& calc, int column, int row) {
    // Tests the map and the position before anything else, as dz_view passes on the script's
    // column and row unchecked. Off the grid, or with no map, the answer is a JSON null and the
    // calls below are not made.
    if (calc.survival() == nullptr || !dz::survival_index(column, row)) return "null";
    using namespace dz::json;
    // The form texts that would take over this cell's settings. They are only offered here; to use
    // them the page has to send them back through dz_set. None gives a null "use".
    const std::optional<dz::form_settings> use = calc.survival_use(column, row);
    return object({{"words", strings(calc.survival_words(column, row, false))},
                   {"cell", string(calc.survival_cell_words(column, row))},
                   {"tip", string(calc.survival_cell_tip(column, row))},
                   {"use", use ? object({{"booster", string(use->booster)},
                                         {"pipstarter", string(use->pipstarter)},
                                         {"maxorders", string(use->maxorders)}})
                               : null()}});
}

// The setting beside the form whose text is refused: its element's id and
// why, for the page to mark its field as it marks the form's.
std::string refused_document(dz::calculator& calc) {
    using namespace dz::json;
    // Empty when nothing is refused, and then "element" and "why" are both empty too. For a
    // setting from the table the element comes from its entry; for "balance" the id itself serves
    // as the element.
    const std::string id = calc.refused_setting();
    // The balance is no setting of the table: its field and words are its own.
    const dz::setting* refused = id.empty() || id == "balance" ? nullptr : dz::setting_named(id);
    std::string why;
    // Tested for emptiness first, because front() of an empty list is undefined. Only the first of
    // the balance's lines is given as the reason.
    if (id == "balance" && !calc.balance_lines().empty()) why = calc.balance_lines().front();
    // Only two views supply reasons here: a setting of the odds view takes the odds' words, and a
    // setting of whatever other view takes the path's.
    if (refused != nullptr) why = refused->view == "odds" ? calc.odds_words().why_empty : calc.path_words().why_empty;
    return object({{"element", string(refused != nullptr ? std::string(refused->element) : id)}, {"why", string(why)}});
}

}  // namespace

extern "C" {

// Starts the page afresh and returns all the fixed texts it is built from: form, help, views,
// settings and offers. It reopens the calculator and resets the form texts, but leaves the money
// format, the instrument form last read and a price file in progress as they are.
const char* dz_create() {
    page& p = the_page();
    // A window opened afresh has no run to show, and its fields' opening texts.
    p.calc.open();
    // Needed before the loop: emplace leaves an existing key alone, so without the clear a text
    // typed earlier would survive in place of the default. The same defaults are sent to the page
    // below, so its fields and `typed` start out equal.
    p.typed.clear();
    for (const dz::form_field& f : dz::form_fields) p.typed.emplace(f.control, f.default_text);
    using namespace dz::json;
    const std::vector<std::string> help = each(dz::help_entries(), [](const dz::help_entry& e) {
        return strings({e.term, e.meaning});
    });
    const std::vector<std::string> form = each(dz::form_fields, [](const dz::form_field& f) {
        return object({{"control", string(f.control)},
                       {"label", string(f.label)},
                       {"text", string(f.default_text)},
                       {"maxLength", std::to_string(f.max_length)}});
    });
    const std::vector<std::string> views = each(dz::views(), [](const dz::view_entry& v) {
        return object({{"id", string(v.id)}, {"title", string(dz::plain_title(v.title))}, {"intro", string(v.intro)}});
    });
    const std::vector<std::string> settings = each(dz::setting_table(), [](const dz::setting& s) {
        const std::vector<std::string> choices = each(s.choices, [](const dz::setting_choice& c) {
            return object({{"text", string(c.text)}, {"label", string(c.label)}});
        });
        return object({{"id", string(s.id)},
                       {"element", string(s.element)},
                       {"view", string(s.view)},
                       {"label", string(s.page_label)},
                       {"name", string(s.name)},
                       {"initial", string(s.initial)},
                       {"placeholder", string(s.placeholder)},
                       {"tip", string(s.tip)},
                       {"choices", array(choices)},
                       {"decimalKeys", boolean(s.decimal_keys)},
                       {"needsPrices", boolean(s.needs_prices)},
                       {"kept", boolean(s.kept)},
                       {"group", string(s.group)}});
    });
    return hand_out(
        object({{"form", array(form)},
                {"notes", strings(p.calc.notes())},
                {"help", array(help)},
                {"views", array(views)},
                {"words", object({{"changedSinceRun", string(dz::changed_since_run)}})},
                {"settings", array(settings)},
                {"offers", object({{"pairs", strings({std::begin(dz::offered_pairs), std::end(dz::offered_pairs)})},
                                   {"currencies", strings({std::begin(dz::offered_account_currencies),
                                                           std::end(dz::offered_account_currencies)})}})}}));
}

// Takes the browser's money format and currency, and returns a sample amount for the page to show.
// The strings must be non-null and end in a zero byte; they are stored in the page, where later
// calls read them.
const char* dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals,
                         const char* code, int code_layout) {
    page& p = the_page();
    p.desktop_money = dz::money_settings{symbol, layout, thousands, decimal, decimals};
    p.desktop = dz::desktop_currency{code, code_layout, page_currency};
    p.calc.set_typed_format(p.desktop_money);
    // Sets the instrument already traded once more, because its money was derived from the old
    // format. This has to follow the two assignments above, which `trade` reads. Passing by value
    // gives `trade` a copy of its own, so the calculator is not handed a reference to what it is
    // replacing.
    trade(p, p.calc.traded());
    // The sample is 123456 / 100 = 1234.56, large enough to show the thousands separator as well
    // as the decimals. The division is done in the extended type, so the value does not start from
    // a rounded double.
    return hand_out(
        dz::json::object({{"sample", dz::json::string(dz::render_money(dz::ext(123456) / 100, p.desktop_money))}}));
}

const char* dz_instrument_form(const char* pair, const char* account_currency, const char* price, const char* rate_pair,
                               const char* rate, const char* pip_value, const char* lot_margin,
                               const char* standardlot) {
    page& p = the_page();
    // Read with the desktop's currency and money as they stand now; after dz_set_money the page
    // has to call this again for the form to follow. The reading replaces the previous one even
    // when it is not usable, so an older good reading cannot be applied by mistake.
    p.form = dz::read_instrument_form({pair, account_currency, price, rate_pair, rate, pip_value, lot_margin},
                                      p.desktop, p.desktop_money, dz::reads_as_yes(standardlot));
    using namespace dz::json;
    return hand_out(
        object({{"usable", boolean(p.form.usable)},
                {"ratePairs", p.form.rate_pairs ? strings({(*p.form.rate_pairs)[0], (*p.form.rate_pairs)[1]}) : null()},
                {"ratePair", string(p.form.rate_pair)},
                {"words", strings(dz::lines_of(p.form.words))}}));
}

// Applies "form" or "none". Another word, or "form" while the last reading is not usable, changes
// nothing and answers "taken" false; "line" then still describes the instrument in force.
const char* dz_instrument(const char* choice, const char* standardlot) {
    page& p = the_page();
    const std::string_view chosen = choice;
    bool taken = false;
    if (chosen == "form" && p.form.usable) {
        trade(p, p.form.chosen);
        taken = true;
    } else if (chosen == "none") {
        trade(p, std::nullopt);
        taken = true;
    }
    // Looked up after the change, so the line describes what the next run will trade; it is empty
    // when there is no instrument.
    const std::optional<dz::instrument>& traded = p.calc.traded();
    const std::string line =
        traded ? dz::instrument_line(*traded, dz::figures_of(*traded, dz::reads_as_yes(standardlot)), p.calc.money())
               : std::string();
    return hand_out(dz::json::object({{"taken", dz::json::boolean(taken)}, {"line", dz::json::string(line)}}));
}

const char* dz_yes_no_note(const char* text) {
    return hand_out(dz::json::object({{"note", dz::json::string(dz::yes_no_note(text))}}));
}

// Runs the calculator on the texts collected by dz_set and reports how it went. The views are not
// part of the answer: the page fetches them with dz_view afterwards.
const char* dz_calculate() {
    page& p = the_page();
    // Has to come first, since the state, the refusal, the notes and the report file read below
    // are those this call leaves behind.
    const dz::run_outcome outcome = p.calc.calculate(p.typed);
    using namespace dz::json;
    // The report's bytes travel inside JSON, so they go as base64 text. With file output off the
    // answer holds null and not this empty string, which lets the page tell "no file" from an
    // empty one.
    const std::string file = p.calc.last_state().fileoutput ? base64(p.report_file.contents()) : std::string();
    std::string refusal = null();
    std::string announce;
    // "announce" is the report's last line after a completed run and the refusal's line after a
    // refused one. If the run neither completed nor left a refusal, the text is empty and
    // "refusal" is null.
    if (outcome == dz::run_outcome::completed) {
        announce = dz::last_report_line(p.calc.last_state(), p.calc.money());
    } else if (const std::optional<dz::field_refusal>& why = p.calc.refusal()) {
        announce = dz::refusal_line(*why);
        refusal = object({{"control", string(why->control)},
                          {"name", string(why->name)},
                          {"reason", string(dz::field_reason_words(why->reason))},
                          {"words", string(announce)}});
    }
    // "pathHasPrices" asks has_run() first, so run() is reached only when there is a run to ask.
    return hand_out(
        object({{"completed", boolean(outcome == dz::run_outcome::completed)},
                {"notes", strings(p.calc.notes())},
                {"refusal", refusal},
                {"announce", string(announce)},
                {"reportFile", p.calc.last_state().fileoutput ? string(file) : null()},
                {"reportFileName", string(dz::report_file_name)},
                {"pathHasPrices", boolean(p.calc.has_run() && dz::quote_of(p.calc.run().traded).has_value())}}));
}

// One entry for two kinds of text. A name among the form's controls is stored as typed, unchecked,
// and judged only when dz_calculate runs; all other names go to the calculator, whose answer
// becomes "set". Both pointers must be non-null.
const char* dz_set(const char* id, const char* text) {
    page& p = the_page();
    const std::string_view name = id;
    const bool of_form = std::any_of(std::begin(dz::form_fields), std::end(dz::form_fields),
                                     [&](const dz::form_field& f) { return f.control == name; });
    if (of_form) p.typed.insert_or_assign(std::string(name), std::string(text));
    // The order of the || matters: for a form control the right side is skipped, so the calculator
    // never sees that text as a setting.
    return hand_out(dz::json::object({{"set", dz::json::boolean(of_form || p.calc.set(id, text))}}));
}

// Picks the document by name, built anew from the calculator on each call. Column and row count
// only for "survival_cell"; the other views ignore them. A name that matches nothing gives a JSON
// null.
const char* dz_view(const char* id, int column, int row) {
    dz::calculator& calc = the_page().calc;
    const std::string_view view = id;
    if (view == "ladder") return hand_out(ladder_document(calc));
    if (view == "path") return hand_out(path_document(calc));
    if (view == "odds") return hand_out(odds_document(calc));
    if (view == "survival") return hand_out(survival_document(calc));
    if (view == "survival_cell") return hand_out(survival_cell_document(calc, column, row));
    if (view == "refused") return hand_out(refused_document(calc));
    if (view == "history") return hand_out(history_document(calc));
    // An `if` with an initializer, tested at run time; only the prefix is a constant. The rest of
    // the name is the view to export: "export/path" loses its first 7 characters and leaves
    // "path".
    if (constexpr std::string_view exported = "export/"; view.starts_with(exported)) {
        const dz::view_export out = calc.export_of(view.substr(exported.size()));
        using namespace dz::json;
        return hand_out(object({{"csv", string(out.csv)}, {"name", string(out.file_name)}}));
    }
    return hand_out("null");
}

const char* dz_history_open(const char* name) {
    page& p = the_page();
    // A reading still in progress is destroyed here and the new one takes its place. Nothing of
    // the file is shown until dz_history_close hands it to the calculator.
    p.reading = p.calc.history_reading(name);
    return hand_out(dz::json::object({{"opened", dz::json::boolean(true)}}));
}

// Takes the next piece of the file; the page calls it as often as it has pieces, in file order.
// The reading outlives a refusal, so the page still ends it with dz_history_close.
const char* dz_history_feed(const char* bytes, int size) {
    page& p = the_page();
    using namespace dz::json;
    if (!p.reading) return hand_out(object({{"refused", string("no price file is being read")}}));
    // A size of zero or less counts as an empty piece; without the test a negative size would turn
    // into a huge length in the cast.
    p.reading->feed(std::string_view(bytes, size > 0 ? static_cast<std::size_t>(size) : 0));
    const std::optional<dz::history_refusal>& refused = p.reading->refusal();
    return hand_out(object({{"refused", refused ? string(p.reading->name() + ": " + refused->words()) : null()}}));
}

// Ends the reading: a non-zero `keep` finishes and shows it, 0 drops it. "shown" is true even for
// a refused file, with the reason in "refused", because the calculator is given the reading either
// way.
const char* dz_history_close(int keep) {
    page& p = the_page();
    using namespace dz::json;
    // Taken out of the page first, so that each return below frees it and a later dz_history_feed
    // finds no file being read.
    std::unique_ptr<dz::history_file> read = std::move(p.reading);
    if (!read || keep == 0) return hand_out(object({{"shown", boolean(false)}, {"refused", null()}}));
    // Comes before show_history and before the refusal is read, so that both see the file as ended
    // and not as still growing.
    read->finish();
    p.calc.show_history(*read);
    const std::optional<dz::history_refusal>& refused = read->refusal();
    return hand_out(object(
        {{"shown", boolean(true)}, {"refused", refused ? string(read->name() + ": " + refused->words()) : null()}}));
}
}
