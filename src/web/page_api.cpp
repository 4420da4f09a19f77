// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include "web/json_text.h"

#include "analysis/affordability.h"
#include "analysis/axis_scale.h"
#include "analysis/ladder_chart_model.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/path_chart_model.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "analysis/survival_palette.h"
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
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// The form's controls as the script last set them, and the report area.
class page_view final : public dz::run_view {
public:
    std::string control_text(std::string_view control) const override {
        const auto it = texts_.find(control);
        return it == texts_.end() ? std::string() : it->second;
    }
    void clear_notes() override { notes_.clear(); }
    void append_note(std::string_view line) override { notes_.emplace_back(line); }

    void set_text(std::string control, std::string text) { texts_[std::move(control)] = std::move(text); }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> notes_;
};

// The currency of the page's money format, as the instrument form names it.
constexpr const char* page_currency = "the currency of this page's money format";

// The browser saves the file among its downloads; the report says so.
constexpr const char* in_the_downloads = "located in your browser's downloads";

struct page {
    page_view view;
    dz::memory_report_file report_file{in_the_downloads};
    dz::money_settings desktop_money{"$", dz::symbol_before, ",", ".", 2};
    dz::desktop_currency desktop{"USD", dz::symbol_before_spaced, page_currency};
    dz::calc_run run{view, desktop_money, report_file};
    dz::instrument_form form;  // the instrument form as read last
    std::string handed_out;    // the latest answer handed to the script
    // The latest completed run and its ladder. Its figures stay in the money
    // and for the instrument it ran with.
    std::optional<dz::completed_run> completed;
    std::vector<dz::ladder_row> rows;
    std::optional<double> balance;                   // as read last
    std::optional<dz::price_path> path;              // as read last
    std::string path_refusal;                        // why there is none
    std::optional<dz::ladder_odds> odds;             // of that path
    std::optional<dz::odds_settings> odds_settings;  // as read last
    std::optional<dz::survival_map> map;             // for the balance, once asked for
    std::optional<dz::survival_odds> map_odds;       // the map by odds, once asked for
};

page& the_page() {
    static page p;
    return p;
}

const char* hand_out(std::string text) {
    page& p = the_page();
    p.handed_out = std::move(text);
    return p.handed_out.c_str();
}

// Texts of the views' number fields, read in the page's money format
// ("2.755,20" in German): what the core's readers take, with the words on
// how they were read joined to `words`.
std::string local_text(const char* typed, std::string_view label, std::string& words) {
    std::string text = typed;
    dz::read_local_text(text, the_page().desktop_money, label, words);
    return text;
}

// A text left empty is a field not given.
std::optional<std::string> given(std::string_view text) {
    return dz::trimmed(text).empty() ? std::nullopt : std::optional<std::string>(text);
}

// Lines of words, one text: how the fields were read, then what follows.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The JSON of each element of `range`, as `to_json` writes it.
template <typename Range, typename ToJson>
std::vector<std::string> each(const Range& range, ToJson to_json) {
    std::vector<std::string> out(std::size(range));
    std::transform(std::begin(range), std::end(range), out.begin(), to_json);
    return out;
}

std::string json_axis(const dz::axis_scale& scale, std::string_view title) {
    const std::vector<std::string> ticks = each(scale.ticks, [](double tick) { return dz::json::number(tick); });
    return dz::json::object({{"title", dz::json::string(title)},
                             {"ticks", dz::json::array(ticks)},
                             {"labels", dz::json::strings(scale.labels)}});
}

std::string json_points(const std::vector<dz::chart_point>& points) {
    return dz::json::array(each(points, [](const dz::chart_point& point) {
        return dz::json::array({dz::json::number(point.x), dz::json::number(point.y)});
    }));
}

std::string json_cell(int column, int row) { return dz::json::array({std::to_string(column), std::to_string(row)}); }

// A table as the views draw it: column titles, their tooltips, (their
// units,) and a row of cells per line.
template <typename Column, typename Cell>
std::string json_table(const std::vector<Column>& columns, std::size_t rows, Cell cell,
                       std::type_identity_t<const char* (*)(Column)> title,
                       std::type_identity_t<const char* (*)(Column)> tip,
                       std::type_identity_t<const char* (*)(Column)> unit) {
    std::vector<std::string> titles, tips, units, lines;
    for (const Column c : columns) {
        titles.emplace_back(title(c));
        tips.emplace_back(tip(c));
        if (unit != nullptr) units.emplace_back(unit(c));
    }
    for (std::size_t r = 0; r < rows; ++r) {
        lines.push_back(dz::json::strings(each(columns, [&](Column c) { return cell(r, c); })));
    }
    if (unit == nullptr)
        return dz::json::object({{"titles", dz::json::strings(titles)},
                                 {"tips", dz::json::strings(tips)},
                                 {"rows", dz::json::array(lines)}});
    return dz::json::object({{"titles", dz::json::strings(titles)},
                             {"units", dz::json::strings(units)},
                             {"tips", dz::json::strings(tips)},
                             {"rows", dz::json::array(lines)}});
}

// Later runs trade `traded`, with money in its account's currency.
void trade(page& p, std::optional<dz::instrument> traded) {
    const dz::money_settings money =
        dz::account_money(p.desktop_money, p.desktop, traded ? traded->account_currency : std::string());
    p.run.set_instrument(std::move(traded), money);
}

// The survival map of the latest completed run for the balance read last,
// computed once for both; none without a run or a balance.
const dz::survival_map* survival_map_of(page& p) {
    if (!p.completed || !p.balance) return nullptr;
    if (!p.map) p.map = dz::survival(p.completed->inputs, *p.balance);
    return &*p.map;
}

// The line a screen reader reads out after a run: the refusal, or the
// ladder's last total equity required.
std::string announcement(const std::vector<std::string>& notes) {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if (it->starts_with("total equity required")) return *it;
    return {};
}

std::string hex_of(dz::colour c) {
    constexpr const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (const std::uint8_t channel : {c.red, c.green, c.blue}) {
        out += digits[channel >> 4U];
        out += digits[channel & 15U];
    }
    return out;
}

std::string path_document(const page& p, bool read, const std::string& words) {
    using namespace dz::json;
    if (!read || !p.path)
        return object({{"read", boolean(false)},
                       {"words", strings(lines_of(words))},
                       {"table", null()},
                       {"csv", string("")},
                       {"stopOut", null()},
                       {"chart", null()}});
    const dz::price_path& path = *p.path;
    const dz::money_settings& money = p.completed->money;
    const std::vector<std::string> marks = each(path.orders, [&](const dz::path_order& o) {
        return object(
            {{"status", string(dz::order_status_word(o.status))}, {"note", string(dz::path_row_note(path, o, money))}});
    });
    const std::vector<dz::path_column> columns = dz::shown_path_columns(path);
    std::string table = json_table(
        columns, path.orders.size(),
        [&](std::size_t r, dz::path_column c) { return dz::path_cell(path, path.orders[r], c, money); },
        &dz::path_column_title, &dz::path_column_tip, &dz::path_column_unit);
    table.pop_back();
    table += ",\"marks\":" + array(marks) + '}';
    std::string stop_out = null();
    if (path.stop_out) {
        const std::string row = dz::path_stop_out_row(path, money);
        if (!row.empty())
            stop_out = object({{"ordersOpen", std::to_string(path.stop_out->orders_open)}, {"words", string(row)}});
    }
    std::string chart = null();
    if (const std::optional<dz::path_chart_model> c = dz::path_chart_of(path, money)) {
        std::vector<std::string> level_ticks, texts;
        for (int power = c->level_low; power <= c->level_high; ++power) level_ticks.push_back(std::to_string(power));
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
                                           {"labels", strings(c->level_labels)}})}});
    }
    return object({{"read", boolean(true)},
                   {"words", strings(lines_of(words))},
                   {"table", table},
                   {"csv", string(dz::path_csv(path))},
                   {"stopOut", stop_out},
                   {"chart", chart}});
}

}  // namespace

extern "C" {

const char* dz_create() {
    page& p = the_page();
    p.run.on_create();
    // A window opened afresh has no run to show.
    p.completed.reset();
    p.rows.clear();
    p.balance.reset();
    p.path.reset();
    p.path_refusal.clear();
    p.odds.reset();
    p.odds_settings.reset();
    p.map.reset();
    p.map_odds.reset();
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
    return hand_out(
        object({{"form", array(form)},
                {"notes", strings(p.view.notes())},
                {"help", array(help)},
                {"offers", object({{"pairs", strings({std::begin(dz::offered_pairs), std::end(dz::offered_pairs)})},
                                   {"currencies", strings({std::begin(dz::offered_account_currencies),
                                                           std::end(dz::offered_account_currencies)})}})}}));
}

const char* dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals,
                         const char* code, int code_layout) {
    page& p = the_page();
    p.desktop_money = dz::money_settings{symbol, layout, thousands, decimal, decimals};
    p.desktop = dz::desktop_currency{code, code_layout, page_currency};
    trade(p, p.run.traded());
    return hand_out(
        dz::json::object({{"sample", dz::json::string(dz::render_money(dz::ext(123456) / 100, p.desktop_money))}}));
}

const char* dz_instrument_form(const char* pair, const char* account_currency, const char* price, const char* rate_pair,
                               const char* rate, const char* pip_value, const char* lot_margin,
                               const char* standardlot) {
    page& p = the_page();
    p.form = dz::read_instrument_form({pair, account_currency, price, rate_pair, rate, pip_value, lot_margin},
                                      p.desktop, p.desktop_money, dz::reads_as_yes(standardlot));
    using namespace dz::json;
    return hand_out(
        object({{"usable", boolean(p.form.usable)},
                {"ratePairs", p.form.rate_pairs ? strings({(*p.form.rate_pairs)[0], (*p.form.rate_pairs)[1]}) : null()},
                {"ratePair", string(p.form.rate_pair)},
                {"words", strings(lines_of(p.form.words))}}));
}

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
    const std::optional<dz::instrument>& traded = p.run.traded();
    const std::string line =
        traded ? dz::instrument_line(*traded, dz::figures_of(*traded, dz::reads_as_yes(standardlot)), p.run.money())
               : std::string();
    return hand_out(dz::json::object({{"taken", dz::json::boolean(taken)}, {"line", dz::json::string(line)}}));
}

const char* dz_yes_no_note(const char* text) {
    return hand_out(dz::json::object({{"note", dz::json::string(dz::yes_no_note(text))}}));
}

const char* dz_calculate(const char* fileoutput, const char* standardlot, const char* numpairs, const char* startlot,
                         const char* booster, const char* pipstarter, const char* maxorders,
                         const char* accountleverage, const char* safetynet) {
    page& p = the_page();
    const std::pair<const char*, const char*> texts[] = {
        {"fileoutput", fileoutput}, {"standardlot", standardlot},
        {"numpairs", numpairs},     {"startlot", startlot},
        {"booster", booster},       {"pipstarter", pipstarter},
        {"maxorders", maxorders},   {"accountleverage", accountleverage},
        {"safetynet", safetynet},
    };
    for (const auto& [control, text] : texts) p.view.set_text(control, text);
    const dz::run_outcome outcome = p.run.calculateClick();
    using namespace dz::json;
    const std::string file = p.run.state().fileoutput ? base64(p.report_file.contents()) : std::string();
    std::string refusal = null();
    std::string announce;
    if (outcome == dz::run_outcome::completed) {
        p.completed = dz::completed_run_of(p.run);
        p.rows = dz::ladder_rows(p.completed->inputs);
        p.map.reset();
        p.map_odds.reset();
        announce = announcement(p.view.notes());
    } else if (const std::optional<dz::field_refusal>& why = p.run.refusal()) {
        announce = dz::refusal_line(*why);
        refusal = object({{"control", string(why->control)},
                          {"name", string(why->name)},
                          {"reason", string(dz::field_reason_words(why->reason))},
                          {"words", string(announce)}});
    }
    return hand_out(object({{"completed", boolean(outcome == dz::run_outcome::completed)},
                            {"notes", strings(p.view.notes())},
                            {"refusal", refusal},
                            {"announce", string(announce)},
                            {"reportFile", p.run.state().fileoutput ? string(file) : null()},
                            {"pathHasPrices", boolean(p.completed && dz::quote_of(p.completed->traded).has_value())}}));
}

const char* dz_ladder(const char* balance) {
    page& p = the_page();
    p.map.reset();
    p.map_odds.reset();
    std::string words;  // how the balance's text was read
    const std::string local = local_text(balance, "balance", words);
    double amount = 0;
    const int code = dz::read_balance(local, amount);
    p.balance = code == dz::field_ok ? std::optional<double>(amount) : std::nullopt;
    if (!p.completed) return hand_out("null");
    const dz::money_settings& money = p.completed->money;
    using namespace dz::json;
    std::vector<std::string> answers;
    if (!p.balance) {
        answers.push_back(dz::field_message(code, "balance"));
    } else {
        answers = lines_of(words);
        const std::vector<std::string> carried =
            dz::affordability_lines(dz::afford(p.completed->inputs, amount), p.completed->state(), money);
        answers.insert(answers.end(), carried.begin(), carried.end());
    }
    std::vector<int> columns(static_cast<std::size_t>(dz::ladder_columns));
    std::iota(columns.begin(), columns.end(), 0);
    const std::string table = json_table(
        columns, p.rows.size(), [&](std::size_t r, int c) { return dz::ladder_cell(p.rows[r], c, money); },
        &dz::ladder_column_title, &dz::ladder_column_tip, nullptr);
    const std::vector<std::string> points = each(p.rows, [&](const dz::ladder_row& row) {
        return object({{"level", std::to_string(row.level)},
                       {"lot", number(row.lot)},
                       {"equity", number(row.total_equity_required)},
                       {"equityAllPairs", number(static_cast<double>(row.total_equity_all_pairs))},
                       {"lotText", string(dz::ladder_cell(row, 1, money))},
                       {"equityText", string(dz::ladder_cell(row, 7, money))},
                       {"equityAllPairsText", string(dz::ladder_cell(row, 8, money))}});
    });
    const dz::ladder_chart_model chart = dz::ladder_chart_of(p.rows, p.completed->inputs.numpairs, p.balance, money);
    return hand_out(
        object({{"table", table},
                {"csv", string(dz::ladder_csv(p.rows))},
                {"points", array(points)},
                {"chart", object({{"allPairs", boolean(chart.all_pairs)},
                                  {"balance", optional_number(chart.balance)},
                                  {"money", json_axis(chart.money, chart.money_title)},
                                  {"lots", json_axis(chart.lots, chart.lots_title)}})},
                {"balance", object({{"read", boolean(p.balance.has_value())}, {"answers", strings(answers)}})}}));
}

const char* dz_path(const char* stop_out, const char* spread, const char* commission, const char* commission_per,
                    const char* level_orders, const char* side) {
    page& p = the_page();
    p.path.reset();
    p.path_refusal.clear();
    if (!p.completed) return hand_out(path_document(p, false, {}));
    std::string read_words;
    dz::path_texts texts;
    texts.stop_out = given(local_text(p.balance ? stop_out : "", "stop-out level", read_words));
    texts.spread = given(local_text(spread, "spread", read_words));
    texts.commission = given(local_text(commission, "commission", read_words));
    texts.commission_per = given(commission_per);
    texts.level_orders = given(level_orders);
    texts.side = given(side);
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::path_settings> settings = dz::read_path_settings(texts, p.balance, refusal);
    if (!settings) {
        p.path_refusal = dz::path_field_words(*refusal);
        return hand_out(path_document(p, false, p.path_refusal));
    }
    if (const std::optional<std::string> why =
            dz::price_refusal(p.completed->inputs, p.completed->traded, settings->side)) {
        p.path_refusal = *why;
        return hand_out(path_document(p, false, p.path_refusal));
    }
    p.path = dz::path_of(p.completed->inputs, *settings, p.completed->traded);
    std::string words = read_words.empty() ? std::string() : read_words + '\n';
    words += dz::path_heading(*p.path, p.completed->money);
    for (const std::string& line : dz::path_summary_lines(*p.path, p.completed->money)) words += '\n' + line;
    return hand_out(path_document(p, true, words));
}

const char* dz_odds(const char* take_profit, const char* take_profit_kind, const char* volatility, const char* drift,
                    const char* swap) {
    page& p = the_page();
    p.odds.reset();
    p.odds_settings.reset();
    using namespace dz::json;
    const auto none = [](const std::string& why) {
        return hand_out(object(
            {{"read", boolean(false)}, {"words", strings(lines_of(why))}, {"table", null()}, {"csv", string("")}}));
    };
    if (!p.completed) return none({});
    if (!p.path) return none("The price path's fields first: " + p.path_refusal);
    if (!p.path->settings.balance) return none("Type a balance above: the odds are those of its stop-out.");
    if (!p.path->settings.stop_out_level)
        return none("Give a stop-out level on the Price path tab: the odds are those of its stop-out.");
    std::string read_words;
    dz::odds_texts texts;
    (std::string_view(take_profit_kind) == "money" ? texts.take_profit_money : texts.take_profit) =
        given(local_text(take_profit, "take-profit", read_words));
    texts.volatility = given(local_text(volatility, "volatility", read_words));
    texts.drift = given(local_text(drift, "drift", read_words));
    texts.swap = given(local_text(swap, "swap", read_words));
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::odds_settings> settings = dz::read_odds_settings(texts, refusal);
    if (!settings) return none(dz::odds_field_words(*refusal));
    p.odds_settings = settings;
    const dz::odds_answer answer = dz::odds_of(*p.path, *settings);
    if (!answer.odds) return none(dz::odds_refusal_line(*p.path, answer));
    p.odds = answer.odds;
    const dz::money_settings& money = p.completed->money;
    std::string words = read_words.empty() ? std::string() : read_words + '\n';
    words += dz::odds_heading(*p.path, *settings, money);
    for (const std::string& line : dz::odds_summary_lines(*p.path, *p.odds, money)) words += '\n' + line;
    const std::string table = json_table(
        dz::shown_odds_columns(*p.path), p.odds->orders.size(),
        [&](std::size_t r, dz::odds_column c) { return dz::odds_cell(*p.path, p.odds->orders[r], c, money); },
        &dz::odds_column_title, &dz::odds_column_tip, &dz::odds_column_unit);
    return hand_out(object({{"read", boolean(true)},
                            {"words", strings(lines_of(words))},
                            {"table", table},
                            {"csv", string(dz::odds_csv(*p.path, *p.odds))}}));
}

const char* dz_survival(int by_odds) {
    page& p = the_page();
    p.map_odds.reset();
    const dz::survival_map* shown = survival_map_of(p);
    if (shown == nullptr) return hand_out("null");
    const dz::survival_map& map = *shown;
    const dz::money_settings& money = p.completed->money;
    using namespace dz::json;
    std::string odds = null();
    if (by_odds != 0) {
        const bool available = p.path && p.path->settings.stop_out_level && p.odds_settings;
        if (available)
            p.map_odds =
                dz::survival_by_odds(map, p.completed->inputs, p.path->settings, p.completed->traded, *p.odds_settings);
        std::string best = null(), best_line = string(""), top = string(""), bottom = string("");
        if (p.map_odds) {
            if (p.map_odds->best)
                best = json_cell(map.cells[*p.map_odds->best].column, map.cells[*p.map_odds->best].row);
            best_line = string(dz::survival_odds_line(map, *p.map_odds, money));
            const auto [high, low] = dz::survival_odds_scale_ends(*p.map_odds, money);
            top = string(high);
            bottom = string(low);
        }
        odds = object({{"available", boolean(available)},
                       {"why", string(available ? ""
                                                : "The map by odds needs a stop-out level on the Price path tab "
                                                  "and readable Odds fields.")},
                       {"best", best},
                       {"bestLine", best_line},
                       {"top", top},
                       {"bottom", bottom}});
    }
    const dz::survival_odds* coloured_by = p.map_odds ? &*p.map_odds : nullptr;
    std::vector<std::string> cells, boosters, pipstarters;
    std::int32_t most = 0;
    for (const dz::survival_cell& c : map.cells) most = std::max(most, c.pips_survived);
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const dz::survival_cell& c = map.cells[i];
        const std::optional<double> shade = dz::survival_shade(map, coloured_by, i);
        const dz::colour fill = dz::survival_colour(shade.value_or(0));
        cells.push_back(object({{"column", std::to_string(c.column)},
                                {"row", std::to_string(c.row)},
                                {"deepestLadder", std::to_string(c.deepest_ladder)},
                                {"pipsSurvived", std::to_string(c.pips_survived)},
                                {"atLimit", boolean(c.at_limit)},
                                {"shade", optional_number(shade)},
                                {"fill", shade ? string(hex_of(fill)) : null()},
                                {"ink", shade ? string(dz::dark_ink_on(fill) ? "#000" : "#fff") : null()}}));
    }
    const std::vector<std::string> palette = each(dz::survival_palette, hex_of);
    for (int c = 0; c < dz::survival_boosters; ++c) boosters.push_back(dz::survival_booster_text(c));
    for (int r = 0; r < dz::survival_pipstarters; ++r)
        pipstarters.push_back(std::to_string(dz::survival_pipstarter(r)));
    const std::optional<std::pair<int, int>> run_cell = dz::survival_cell_of(p.completed->inputs);
    return hand_out(
        object({{"columns", std::to_string(dz::survival_boosters)},
                {"rows", std::to_string(dz::survival_pipstarters)},
                {"boosters", strings(boosters)},
                {"pipstarters", strings(pipstarters)},
                {"best", map.best ? json_cell(map.cells[*map.best].column, map.cells[*map.best].row) : null()},
                {"runCell", run_cell ? json_cell(run_cell->first, run_cell->second) : null()},
                {"bestLine", string(dz::survival_best_line(map, money))},
                {"mostPips", string(dz::render_digits(dz::render_int(most), "", money))},
                {"palette", strings(palette)},
                {"limit", object({{"fill", string(hex_of(dz::survival_palette.back()))},
                                  {"ink", string(dz::dark_ink_on(dz::survival_palette.back()) ? "#000" : "#fff")}})},
                {"cells", array(cells)},
                {"byOdds", odds},
                {"csv", string(dz::survival_csv(map, coloured_by))}}));
}

const char* dz_survival_cell(int column, int row) {
    const page& p = the_page();
    if (!p.map || column < 0 || column >= dz::survival_boosters || row < 0 || row >= dz::survival_pipstarters)
        return hand_out("null");
    const auto index = static_cast<std::size_t>(column) * dz::survival_pipstarters + static_cast<std::size_t>(row);
    std::string words = dz::survival_cell_words(p.map->at(column, row), p.completed->money);
    if (p.map_odds) words += "; " + dz::survival_odds_cell_words(*p.map, *p.map_odds, index, p.completed->money);
    const std::string tip =
        dz::survival_cell_tip(*p.map, p.map_odds ? &*p.map_odds : nullptr, index, p.completed->money);
    return hand_out(dz::json::object({{"words", dz::json::string(words)}, {"tip", dz::json::string(tip)}}));
}
}
