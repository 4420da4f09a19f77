// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes through the page's C functions, compiled natively: the
// nine control texts, a money format, the instrument form's seven texts,
// a balance, the path's six texts and the odds' five (the take-profit of a
// kind "pips" or "money") and the history's pip size, split at newlines, and a
// price file after a form feed; the bytes past them choose
// the map's colouring, a survival map cell and a chart axis's figure. Each
// answer is one JSON document, as the script parses it. Aborts on a broken
// invariant.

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

using json = nlohmann::json;

// Every answer is one JSON document.
json answer(const char* text) {
    require(json::accept(text), "an answer is JSON");
    return json::parse(text);
}

std::size_t lines_of(const std::string& text) {
    return text.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::fuzz::texts input(data, size);
    const json opened = answer(dz_create());
    require(opened["notes"].size() == 5 && opened["help"].size() >= 7, "the banner, and the help's terms");
    require(opened["form"].size() == std::size(controls), "the form's fields");
    require(!opened["settings"].empty() && opened["views"].size() == 5, "the settings' table, and the views");
    std::string texts[std::size(controls)];
    for (std::string& text : texts) text = input.next();
    const dz::money_settings money = dz::fuzz::money_from(input.next());
    const json sample =
        answer(dz_set_money(money.currency_symbol.c_str(), money.layout, money.thousands_separator.c_str(),
                            money.decimal_separator.c_str(), money.currency_decimals, "USD", 2));
    require(!sample["sample"].get<std::string>().empty(), "a money sample");

    std::string form[7];
    for (std::string& text : form) text = input.next();
    const json form_answer =
        answer(dz_instrument_form(form[0].c_str(), form[1].c_str(), form[2].c_str(), form[3].c_str(), form[4].c_str(),
                                  form[5].c_str(), form[6].c_str(), texts[1].c_str()));
    const bool usable = form_answer["usable"].get<bool>();
    const json taken = answer(dz_instrument("form", texts[1].c_str()));
    require(taken["taken"].get<bool>() == usable, "a usable form is taken");

    for (std::size_t i = 0; i < std::size(controls); ++i)
        require(answer(dz_set(controls[i], texts[i].c_str()))["set"].get<bool>(), "every field of the form is set");
    const json run = answer(dz_calculate());
    const bool completed = run["completed"].get<bool>();
    const json& notes = run["notes"];
    require(notes[0].get<std::string>().starts_with("Dadavu Ziri"), "the banner first");
    require(run["refusal"].is_null() == completed, "a refused run names its field, a completed one none");
    if (!completed) {
        const json& refusal = run["refusal"];
        require(notes.back() == refusal["words"] && run["announce"] == refusal["words"],
                "the refusal is the report's last line, and is announced");
        require(refusal["words"].get<std::string>() ==
                    refusal["name"].get<std::string>() + " is " + refusal["reason"].get<std::string>(),
                "the refusal's words are its name and reason");
    }
    for (const std::string& typed : {texts[0], texts[1]}) {  // the Yes/No choices
        const std::string text = typed.c_str();              // as the page passes it
        const bool plain = text == "Yes" || text == "No";
        require(plain == answer(dz_yes_no_note(text.c_str()))["note"].get<std::string>().empty(),
                "a note beneath any other text");
    }
    require(run["reportFile"].is_null() == (std::string(texts[0].c_str()) != "Yes"), "a file for Yes only");

    const json ladder = answer(dz_view("ladder", 0, 0));
    if (completed) {
        const json& table = ladder["table"];
        // The CSV: its header and a row per level, each ending in a newline.
        require(table["rows"].size() + 2 == lines_of(ladder["csv"].get<std::string>()),
                "the table and the CSV have a row per level");
        require(table["titles"].size() == table["tips"].size(), "a tip per column");
        require(ladder["points"].size() == table["rows"].size(), "a chart point per level");
        bool all_pairs = false;
        for (const auto& line : notes) all_pairs = all_pairs || line == "For all currency pairs";
        require(ladder["chart"]["allPairs"].get<bool>() == all_pairs,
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
    require(answer(dz_set("balance", balance.c_str()))["set"].get<bool>(), "the balance is a setting");
    const json read = answer(dz_view("ladder", 0, 0));
    require(read.is_null() != completed, "a ladder after any completed run");
    const bool balance_read = !read.is_null() && read["balance"]["read"].get<bool>();
    if (!read.is_null()) {
        require(balance_read || read["balance"]["answers"].size() == 1, "a refused balance says why, in one line");
        // The ladder's chart: the balance's line exactly for a balance
        // read, within the money axis, and a label for every tick.
        const json& ladder_chart = read["chart"];
        require(ladder_chart["balance"].is_null() != balance_read, "the balance's line for a balance read");
        for (const char* axis : {"money", "lots"}) {
            require(ladder_chart[axis]["ticks"].size() >= 2 &&
                        ladder_chart[axis]["ticks"].size() == ladder_chart[axis]["labels"].size(),
                    "ticks, each labelled");
        }
        if (balance_read)
            require(ladder_chart["money"]["ticks"].back().get<double>() >= ladder_chart["balance"].get<double>(),
                    "the money axis reaches the balance");
    }

    // Each field of a view as the page hands them over: every setting of
    // the table, by its id, as typed.
    const auto set_view = [&](std::string_view view, auto text_of) {
        for (const auto& setting : opened["settings"]) {
            if (setting["view"] != view) continue;
            const std::string id = setting["id"].get<std::string>();
            const std::string text = text_of(setting);
            require(answer(dz_set(id.c_str(), text.c_str()))["set"].get<bool>(), "every setting of the table is set");
        }
    };
    set_view("path", [&](const json&) { return input.next(); });
    const json path_answer = answer(dz_view("path", 0, 0));
    const bool path_read = path_answer["read"].get<bool>();
    const json& path_words = path_answer["words"];
    if (!path_read) {
        require(!completed || (path_words["lines"].size() == 1 && path_words["lines"][0] == path_words["whyEmpty"] &&
                               !path_words["whyEmpty"].get<std::string>().empty()),
                "a refused path says why, in one line");
        require(path_answer["table"].is_null() && path_answer["chart"].is_null(), "no path, no table or chart");
    } else {
        const json& table = path_answer["table"];
        require(path_answer["marks"].size() == table["rows"].size(), "a mark per order");
        require(path_words["whyEmpty"].get<std::string>().empty() == balance_read &&
                    (balance_read || path_words["lines"].back() == path_words["whyEmpty"]),
                "a path without a balance says what one would add, last");
        require(table["rows"].size() + 2 == lines_of(path_answer["csv"].get<std::string>()),
                "the CSV's header and a row per order");
        require(table["titles"].size() == table["units"].size() && table["titles"].size() == table["tips"].size(),
                "a unit and a tip per column");
    }
    // The path's chart: a curve running forward with its equity never below
    // 0 and ending by the stop-out, and a label for every tick.
    const json& chart = path_answer["chart"];
    require(chart.is_null() == (!path_read || !balance_read), "a chart with a path and a balance");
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

    // A list's text is one of its choices, as the page's lists give them.
    set_view("odds", [&](const json& setting) {
        std::string text = input.next();
        const json& choices = setting["choices"];
        if (choices.empty()) return text;
        const std::size_t pick = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % choices.size();
        return choices[pick]["text"].get<std::string>();
    });
    const json odds_answer = answer(dz_view("odds", 0, 0));
    if (completed) require(!odds_answer["words"]["lines"].empty(), "the odds in words, or why there are none");
    if (odds_answer["read"].get<bool>()) {
        // The CSV: its header, a row per order and the stop-out's, each
        // ending in a newline.
        require(odds_answer["table"]["rows"].size() + 3 == lines_of(odds_answer["csv"].get<std::string>()),
                "an odds CSV row per table row and the stop-out's");
        // The chart: a bar per order of the table and the stop-out's, each with its share in words.
        const json& bars = odds_answer["chart"];
        const std::size_t n = odds_answer["table"]["rows"].size() + 1;
        require(bars["categories"].size() == n && bars["closes"].size() == n && bars["stopped"].size() == n &&
                    bars["texts"].size() == n && bars["categories"].back() == "S",
                "a bar per order and one for the stop-out");
        double top = 0;
        for (const char* series : {"closes", "stopped"})
            for (const auto& share : bars[series]) {
                require(share.get<double>() >= 0 && share.get<double>() <= 100, "a share in percent");
                top = std::max(top, share.get<double>());
            }
        require(bars["shares"]["ticks"].size() == bars["shares"]["labels"].size() &&
                    bars["shares"]["ticks"].back().get<double>() >= top,
                "the share axis reaches the highest bar, each tick labelled");
    } else {
        require(odds_answer["table"].is_null() && odds_answer["chart"].is_null() &&
                    odds_answer["csv"].get<std::string>().empty(),
                "no odds, no table or chart");
    }

    set_view("history", [&](const json&) { return input.next(); });
    // A price file: what follows the input's first form feed (all of it
    // without one), fed in chunks of a size its first byte chooses; a
    // reading dropped (Cancel) leaves the file shown.
    const std::size_t feed_at = input.bytes().find('\f');
    const std::string file = feed_at == std::string::npos ? input.bytes() : input.bytes().substr(feed_at + 1);
    const std::string shown_before = answer(dz_view("history", 0, 0))["file"].get<std::string>();
    answer(dz_history_open("dropped.csv"));
    require(!answer(dz_history_close(0))["shown"].get<bool>(), "a dropped reading is not shown");
    require(answer(dz_view("history", 0, 0))["file"] == shown_before, "a dropped reading leaves the file shown");
    require(answer(dz_history_open("fuzz.csv"))["opened"].get<bool>(), "a reading opens");
    const std::size_t chunk = file.empty() ? 1 : 1 + static_cast<unsigned char>(file[0]) % 64;
    bool refused_file = false;
    for (std::size_t at = 0; at < file.size(); at += chunk) {
        const std::string part = file.substr(at, chunk);
        const json fed = answer(dz_history_feed(part.data(), static_cast<int>(part.size())));
        require(fed["refused"].is_null() != refused_file || !refused_file, "a refusal stays");
        if (!fed["refused"].is_null()) {
            require(fed["refused"].get<std::string>().starts_with("fuzz.csv: "), "a refusal names the file");
            refused_file = true;
        }
    }
    const json closed = answer(dz_history_close(1));
    require(closed["shown"].get<bool>(), "a finished reading is shown");
    refused_file = !closed["refused"].is_null();
    const json history = answer(dz_view("history", 0, 0));
    require(history["file"] == "fuzz.csv", "the file shown is the one read");
    const json& history_words = history["words"];
    if (refused_file)
        require(history["table"].is_null() && history["chart"].is_null() &&
                    history_words["whyEmpty"] == closed["refused"] && history_words["lines"].size() == 1,
                "a refused file: why, and nothing drawn");
    require(history["table"].is_null() == !history_words["whyEmpty"].get<std::string>().empty(),
            "a replay shown, or why not");
    if (!history["table"].is_null()) {
        const json& table = history["table"];
        require(table["titles"].size() == 9 && table["rows"].size() <= 1000, "nine columns, at most 1000 rows");
        for (const auto& r : table["rows"]) require(r.size() == 9, "a cell per column");
        const std::string csv = answer(dz_view("export/history", 0, 0))["csv"].get<std::string>();
        require(lines_of(csv) >= table["rows"].size() + 2, "the CSV has every basket the table shows");
        const json& drawn = history["chart"];
        if (!drawn.is_null()) {
            const double end = drawn["time"]["end"].get<double>();
            double last_tick = -1;
            for (const auto& tick : drawn["time"]["ticks"]) {
                require(tick.get<double>() > last_tick && tick.get<double>() <= end + 1e-9,
                        "time ticks ascending on the axis");
                last_tick = tick.get<double>();
            }
            require(drawn["time"]["ticks"].size() == drawn["time"]["labels"].size(), "a label for every tick");
            require(drawn["texts"].size() == drawn["balance"].size() &&
                        drawn["equity"].size() == drawn["balance"].size() && drawn["balance"].size() <= 2000,
                    "a text for each of at most 2000 points");
            for (const auto& point : drawn["equity"]) require(point[1].get<double>() >= 0, "equity from 0 up");
            const json& bars = drawn["bars"];
            require(bars["categories"].size() == bars["takeProfits"].size() &&
                        bars["stopped"].size() == bars["takeProfits"].size() && bars["categories"].back() == "S",
                    "a bar per order and the stop-outs'");
        }
    }

    const std::string& bytes = input.bytes();
    const bool by_odds = !bytes.empty() && (bytes[0] & 1) != 0;
    require(answer(dz_set("colour_by", by_odds ? "odds" : "pips"))["set"].get<bool>(), "the map's colouring is set");
    require(!answer(dz_set("no such setting", ""))["set"].get<bool>(), "an id the table has not changes nothing");
    const json survival = answer(dz_view("survival", 0, 0));
    const json& map = survival["map"];
    // Every cell's path has the price path's fields: a map for a balance and fields read, none
    // without a balance. (A path refused only because the run's own prices reach 0 still
    // has a map: each cell checks its own.)
    if (balance_read && path_read) require(!map.is_null(), "a map for a balance and path fields read");
    if (!balance_read) require(map.is_null(), "no map without a balance");
    require(!map.is_null() || !completed || !survival["why"].get<std::string>().empty(), "no map, and why");
    if (!map.is_null() && by_odds)
        require(map["byOdds"]["available"].get<bool>() == survival["why"].get<std::string>().empty(),
                "the map by odds, or why not");
    if (!map.is_null()) {
        require(map["cells"].size() == map["columns"].get<std::size_t>() * map["rows"].get<std::size_t>(),
                "a cell per booster and pipstarter");
        const bool coloured_by_odds = by_odds && map["byOdds"]["available"].get<bool>();
        for (const auto& c : map["cells"]) {
            const bool hatched = c["shade"].is_null();
            require(c["fill"].is_null() == hatched && c["ink"].is_null() == hatched, "colours exactly where shaded");
            if (!hatched)
                require(c["shade"].get<double>() >= 0 && c["shade"].get<double>() <= 1, "a shade on the scale");
            if (!by_odds) require(hatched == !c["opensAnOrder"].get<bool>(), "hatched where no order opens");
            // Never stopped out: at the top of the scale by the pips; by the
            // odds there is no stop-out to count, and the cell is hatched.
            if (c["neverStoppedOut"].get<bool>())
                require(c["stopOutPips"].is_null() && hatched == coloured_by_odds,
                        "never stopped out: no stop-out, at the pips' scale's top, without odds");
        }
        require(map["byOdds"].is_null() != by_odds, "the odds' colouring exactly when asked for");
        const json& legend = map["legend"];
        require(!legend["scaleWords"].get<std::string>().empty() && !legend["emptyWords"].get<std::string>().empty() &&
                    !legend["limit"].get<std::string>().empty(),
                "the legend in words");
    }
    // The field refused: the balance where it is not read, a field of the
    // path or the odds only where that view reads none, and always its words.
    const json refused = answer(dz_view("refused", 0, 0));
    const std::string refused_element = refused["element"].get<std::string>();
    require(refused_element.empty() == refused["why"].get<std::string>().empty() || refused_element != "balance",
            "a refused field says why");
    // The page hands the balance over as a C string: it ends at a NUL.
    if (completed && !balance_read && !dz::trimmed(balance.c_str()).empty())
        require(refused_element == "balance", "an unread balance is the field refused");
    if (refused_element != "" && refused_element != "balance")
        require(!path_answer["read"].get<bool>() || !odds_answer["read"].get<bool>(),
                "a refused path or odds field leaves its view unread");

    const int column = bytes.size() >= 2 ? static_cast<signed char>(bytes[bytes.size() - 2]) : 0;
    const int row = bytes.empty() ? 0 : static_cast<signed char>(bytes.back());
    const json cell = answer(dz_view("survival_cell", column, row));
    if (map.is_null() || column < 0 || column > 20 || row < 0 || row > 19) {
        require(cell.is_null(), "no words for a cell not on the map");
    } else {
        require(cell["tip"].get<std::string>().starts_with("booster ") &&
                    cell["cell"].get<std::string>().starts_with("booster "),
                "a cell's words and tip name its booster");
        require(cell["words"][0].get<std::string>().starts_with("Best: "), "the map's words name its best first");
        const json& at = map["cells"][static_cast<std::size_t>(column * map["rows"].get<int>() + row)];
        require(cell["use"].is_null() == !at["opensAnOrder"].get<bool>(),
                "a cell's settings exactly where an order opens");
        if (!cell["use"].is_null())
            require(cell["use"]["maxorders"] == map["maxorders"], "the cell's run keeps the map's max orders");
    }

    double highest = 0;
    if (bytes.size() >= 8) std::memcpy(&highest, bytes.data() + bytes.size() - 8, sizeof highest);
    // The charts' axes, for any figure: ticks, each with its label.
    const dz::axis_scale axis = dz::axis_scale_for(highest, money);
    require(axis.ticks.size() >= 2 && axis.labels.size() == axis.ticks.size(), "an axis has ticks, each labelled");
    require(dz::money_axis_title("total equity required", axis, money).starts_with("total equity required"),
            "the axis's title first");
    return 0;
}
