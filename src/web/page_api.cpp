// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include "analysis/affordability.h"
#include "analysis/axis_scale.h"
#include "analysis/ladder_chart_model.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/path_chart_model.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "core/completed_run.h"
#include "core/currency.h"
#include "core/fields.h"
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
#include <optional>
#include <string>
#include <string_view>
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
    std::string joined_notes() const {
        std::string text;
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            if (i > 0) text += '\n';
            text += notes_[i];
        }
        return text;
    }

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
    std::string handed_out;    // the latest text handed to the script
    std::string file_bytes;
    // The latest completed run and its ladder. Its figures stay in the money
    // and for the instrument it ran with.
    std::optional<dz::completed_run> completed;
    std::vector<dz::ladder_row> rows;
    std::optional<double> balance;
    std::string balance_refusal;
    std::string balance_words;  // how the balance's text was read
    std::optional<dz::price_path> path;
    std::string path_refusal;
    std::string path_read_words;                     // how the path's texts were read
    std::optional<dz::ladder_odds> odds;             // of that path
    std::optional<dz::odds_settings> odds_settings;  // as read last
    std::optional<dz::survival_odds> map_odds;       // the map by odds, once asked for
    std::string odds_words;                          // the odds in words, or why there are none
    std::optional<dz::survival_map> map;             // for the balance, once asked for
};

page& the_page() {
    static page p;
    return p;
}

// The survival map of the latest completed run for the balance read last,
// computed once for both; none without a run or a balance.
const dz::survival_map* survival_map_of(page& p) {
    if (!p.completed || !p.balance) return nullptr;
    if (!p.map) p.map = dz::survival(p.completed->inputs, *p.balance);
    return &*p.map;
}

const char* hand_out(std::string text) {
    page& p = the_page();
    p.handed_out = std::move(text);
    return p.handed_out.c_str();
}

// A number as the chart reads it (15 significant digits, a point, "1.5E-5"
// for the smallest), which JavaScript's Number() reads back.
std::string plain_number(double value) { return dz::render_general(value, dz::money_settings{}); }

std::string tab_separated(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += '\t';
        line += cells[i];
    }
    return line;
}

// A line of column titles and a line per row, cells separated by tabs.
template <typename Title, typename Cell>
std::string tab_separated_table(std::size_t rows, std::size_t columns, Title title, Cell cell) {
    std::string text;
    for (std::size_t c = 0; c < columns; ++c) text += (c > 0 ? "\t" : "") + std::string(title(c));
    for (std::size_t r = 0; r < rows; ++r) {
        text += '\n';
        for (std::size_t c = 0; c < columns; ++c) text += (c > 0 ? "\t" : "") + cell(r, c);
    }
    return text;
}

// As tab_separated_table, with a line of the columns' units (most of them
// empty) after the titles.
template <typename Title, typename Unit, typename Cell>
std::string tab_separated_table(std::size_t rows, std::size_t columns, Title title, Unit unit, Cell cell) {
    std::string units;
    for (std::size_t c = 0; c < columns; ++c) units += (c > 0 ? "\t" : "") + std::string(unit(c));
    std::string text = tab_separated_table(rows, columns, title, cell);
    const std::size_t end_of_titles = text.find('\n');
    text.insert(end_of_titles == std::string::npos ? text.size() : end_of_titles, '\n' + units);
    return text;
}

// A JSON string: the labels and titles are plain text, but a quote, a
// backslash or a control character must not end it.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + '"';
}

// A finite number as JSON writes it; null for any other.
std::string json_number(double value) { return std::isfinite(value) ? plain_number(value) : std::string("null"); }

std::string json_points(const std::vector<dz::chart_point>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i)
        out += (i > 0 ? ",[" : "[") + json_number(points[i].x) + ',' + json_number(points[i].y) + ']';
    return out + ']';
}

std::string json_axis(const dz::axis_scale& scale, std::string_view title) {
    std::string out = "{\"title\":" + json_string(title) + ",\"ticks\":[";
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) out += (i > 0 ? "," : "") + json_number(scale.ticks[i]);
    out += "],\"labels\":[";
    for (std::size_t i = 0; i < scale.labels.size(); ++i) out += (i > 0 ? "," : "") + json_string(scale.labels[i]);
    return out + "]}";
}

// Texts of the views' number fields, read in the page's money format
// ("2.755,20" in German): what the core's readers take, with the words on
// how they were read joined to `words`.
std::string local_text(const char* typed, std::string_view label, std::string& words) {
    std::string text = typed;
    dz::read_local_text(text, the_page().desktop_money, label, words);
    return text;
}

}  // namespace

extern "C" {

void dz_create() {
    page& p = the_page();
    p.run.on_create();
    // A window opened afresh has no run to show.
    p.completed.reset();
    p.rows.clear();
    p.path.reset();
    p.odds.reset();
    p.map.reset();
    p.map_odds.reset();
}

void dz_set_text(const char* control, const char* text) { the_page().view.set_text(control, text); }

namespace {

// Later runs trade `traded`, with money in its account's currency.
void trade(page& p, std::optional<dz::instrument> traded) {
    const dz::money_settings money =
        dz::account_money(p.desktop_money, p.desktop, traded ? traded->account_currency : std::string());
    p.run.set_instrument(std::move(traded), money);
}

}  // namespace

void dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals) {
    page& p = the_page();
    p.desktop_money = dz::money_settings{symbol, layout, thousands, decimal, decimals};
    trade(p, p.run.traded());
}

void dz_set_desktop_currency(const char* code, int layout) {
    page& p = the_page();
    p.desktop = dz::desktop_currency{code, layout, page_currency};
    trade(p, p.run.traded());
}

const char* dz_instrument_form(const char* pair, const char* account_currency, const char* price, const char* rate_pair,
                               const char* rate, const char* pip_value, const char* lot_margin,
                               const char* standardlot) {
    page& p = the_page();
    p.form = dz::read_instrument_form({pair, account_currency, price, rate_pair, rate, pip_value, lot_margin},
                                      p.desktop, p.desktop_money, dz::reads_as_yes(standardlot));
    std::string text = p.form.usable ? "ok\nrate" : "refused\nrate";
    if (p.form.rate_pairs)
        text += '\t' + (*p.form.rate_pairs)[0] + '\t' + (*p.form.rate_pairs)[1] + '\t' + p.form.rate_pair;
    return hand_out(text + '\n' + p.form.words);
}

int dz_take_instrument() {
    page& p = the_page();
    if (!p.form.usable) return 1;
    trade(p, p.form.chosen);
    return 0;
}

void dz_no_instrument() {
    page& p = the_page();
    trade(p, std::nullopt);
}

const char* dz_instrument_line(const char* standardlot) {
    const page& p = the_page();
    const std::optional<dz::instrument>& traded = p.run.traded();
    if (!traded) return hand_out({});
    return hand_out(
        dz::instrument_line(*traded, dz::figures_of(*traded, dz::reads_as_yes(standardlot)), p.run.money()));
}

const char* dz_instrument_offers() {
    const auto line = [](const auto& codes) { return tab_separated({std::begin(codes), std::end(codes)}); };
    return hand_out(line(dz::offered_pairs) + '\n' + line(dz::offered_account_currencies));
}

const char* dz_money_sample() { return hand_out(dz::render_money(dz::ext(123456) / 100, the_page().desktop_money)); }

int dz_calculate() {
    page& p = the_page();
    const dz::run_outcome outcome = p.run.calculateClick();
    p.file_bytes = p.run.state().fileoutput ? p.report_file.contents() : std::string();
    if (outcome != dz::run_outcome::completed) return 1;
    p.completed = dz::completed_run_of(p.run);
    p.rows = dz::ladder_rows(p.completed->inputs);
    p.map.reset();
    p.map_odds.reset();
    return 0;
}

const char* dz_notes() { return hand_out(the_page().view.joined_notes()); }

const char* dz_refused_control() { return hand_out(std::string(the_page().run.refused_control())); }

const char* dz_yes_no_note(const char* text) { return hand_out(dz::yes_no_note(text)); }

const char* dz_help() {
    std::string out = "[";
    for (const dz::help_entry& e : dz::help_entries())
        out += (out.size() > 1 ? ",[" : "[") + json_string(e.term) + ',' + json_string(e.meaning) + ']';
    return hand_out(out + ']');
}

int dz_report_file_written() { return the_page().run.state().fileoutput ? 1 : 0; }

const char* dz_report_file() { return the_page().file_bytes.c_str(); }

int dz_report_file_size() { return static_cast<int>(the_page().file_bytes.size()); }

const char* dz_ladder_table() {
    const page& p = the_page();
    if (!p.completed) return hand_out({});
    const auto columns = static_cast<std::size_t>(dz::ladder_columns);
    return hand_out(tab_separated_table(
        p.rows.size(), columns, [](std::size_t c) { return dz::ladder_column_title(static_cast<int>(c)); },
        [&p](std::size_t r, std::size_t c) {
            return dz::ladder_cell(p.rows[r], static_cast<int>(c), p.completed->money);
        }));
}

const char* dz_ladder_csv() {
    const page& p = the_page();
    return hand_out(p.completed ? dz::ladder_csv(p.rows) : std::string());
}

const char* dz_ladder_points() {
    const page& p = the_page();
    std::string text;
    for (const dz::ladder_row& row : p.rows) {
        if (!text.empty()) text += '\n';
        // The figures, then the lot and the two totals as the table shows them.
        text += tab_separated(
            {std::to_string(row.level), plain_number(row.lot), plain_number(row.total_equity_required),
             plain_number(static_cast<double>(row.total_equity_all_pairs)), dz::ladder_cell(row, 1, p.completed->money),
             dz::ladder_cell(row, 7, p.completed->money), dz::ladder_cell(row, 8, p.completed->money)});
    }
    return hand_out(std::move(text));
}

const char* dz_ladder_chart() {
    const page& p = the_page();
    if (!p.completed) return hand_out({});
    const dz::ladder_chart_model chart =
        dz::ladder_chart_of(p.rows, p.completed->inputs.numpairs, p.balance, p.completed->money);
    return hand_out(std::string("{\"allPairs\":") + (chart.all_pairs ? "true" : "false") +
                    ",\"balance\":" + (chart.balance ? json_number(*chart.balance) : std::string("null")) +
                    ",\"money\":" + json_axis(chart.money, chart.money_title) +
                    ",\"lots\":" + json_axis(chart.lots, chart.lots_title) + "}");
}

int dz_set_balance(const char* text) {
    page& p = the_page();
    p.map.reset();
    p.map_odds.reset();
    p.balance_words.clear();
    const std::string local = local_text(text, "balance", p.balance_words);
    double amount = 0;
    const int code = dz::read_balance(local, amount);
    p.balance = code == dz::field_ok ? std::optional<double>(amount) : std::nullopt;
    p.balance_refusal = code == dz::field_ok ? std::string() : dz::field_message(code, "balance");
    return code;
}

const char* dz_balance_answers() {
    const page& p = the_page();
    if (!p.balance) return hand_out(p.balance_refusal);
    if (!p.completed) return hand_out(p.balance_words);
    std::string text = p.balance_words;
    for (const std::string& line : dz::affordability_lines(dz::afford(p.completed->inputs, *p.balance),
                                                           p.completed->state(), p.completed->money)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return hand_out(std::move(text));
}

int dz_set_path(const char* stop_out, const char* spread, const char* commission, const char* commission_per,
                const char* level_orders, const char* side) {
    page& p = the_page();
    p.path.reset();
    p.path_refusal.clear();
    p.path_read_words.clear();
    if (!p.completed) return 0;
    const auto given = [](std::string_view text) {
        return dz::trimmed(text).empty() ? std::nullopt : std::optional<std::string>(text);
    };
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
        return 1;
    }
    if (const std::optional<std::string> why =
            dz::price_refusal(p.completed->inputs, p.completed->traded, settings->side)) {
        p.path_refusal = *why;
        return 1;
    }
    p.path = dz::path_of(p.completed->inputs, *settings, p.completed->traded);
    p.path_read_words = std::move(read_words);
    return 0;
}

int dz_path_has_prices() {
    const page& p = the_page();
    return p.completed && dz::quote_of(p.completed->traded).has_value() ? 1 : 0;
}

const char* dz_path_table() {
    const page& p = the_page();
    if (!p.path) return hand_out({});
    const std::vector<dz::path_column> columns = dz::shown_path_columns(*p.path);
    return hand_out(tab_separated_table(
        p.path->orders.size(), columns.size(), [&columns](std::size_t c) { return dz::path_column_title(columns[c]); },
        [&columns](std::size_t c) { return dz::path_column_unit(columns[c]); },
        [&p, &columns](std::size_t r, std::size_t c) {
            return dz::path_cell(*p.path, p.path->orders[r], columns[c], p.completed->money);
        }));
}

const char* dz_path_csv() {
    const page& p = the_page();
    return hand_out(p.path ? dz::path_csv(*p.path) : std::string());
}

const char* dz_path_words() {
    const page& p = the_page();
    if (!p.path) return hand_out(p.path_refusal);
    std::string text = p.path_read_words.empty() ? std::string() : p.path_read_words + '\n';
    text += dz::path_heading(*p.path, p.completed->money);
    for (const std::string& line : dz::path_summary_lines(*p.path, p.completed->money)) text += '\n' + line;
    return hand_out(std::move(text));
}

const char* dz_path_marks() {
    const page& p = the_page();
    std::string text;
    if (p.path) {
        for (const dz::path_order& o : p.path->orders) {
            if (!text.empty()) text += '\n';
            text +=
                std::string(dz::order_status_word(o.status)) + '\t' + dz::path_row_note(*p.path, o, p.completed->money);
        }
    }
    return hand_out(std::move(text));
}

const char* dz_path_stop_out() {
    const page& p = the_page();
    if (!p.path || !p.path->stop_out) return hand_out({});
    const std::string row = dz::path_stop_out_row(*p.path, p.completed->money);
    return hand_out(row.empty() ? row : std::to_string(p.path->stop_out->orders_open) + '\t' + row);
}

const char* dz_path_chart() {
    const page& p = the_page();
    const std::optional<dz::path_chart_model> chart =
        p.path ? dz::path_chart_of(*p.path, p.completed->money) : std::nullopt;
    if (!chart) return hand_out("null");
    std::string levels = "{\"title\":" + json_string(chart->level_title) + ",\"ticks\":[";
    for (int power = chart->level_low; power <= chart->level_high; ++power)
        levels += (power > chart->level_low ? "," : "") + std::to_string(power);
    levels += "],\"labels\":[";
    for (std::size_t i = 0; i < chart->level_labels.size(); ++i)
        levels += (i > 0 ? "," : "") + json_string(chart->level_labels[i]);
    levels += "]}";
    const auto optional_number = [](const std::optional<double>& value) {
        return value ? json_number(*value) : std::string("null");
    };
    std::string texts = "[";
    for (std::size_t i = 0; i < chart->equity_texts.size(); ++i) {
        texts += (i > 0 ? ",[" : "[") + json_string(chart->pips_texts[i]) + ',' + json_string(chart->equity_texts[i]) +
                 ',' + json_string(chart->level_texts[i]) + ']';
    }
    texts += ']';
    return hand_out("{\"equity\":" + json_points(chart->equity) + ",\"texts\":" + texts +
                    ",\"balanceText\":" + json_string(chart->balance_text) + ",\"stopOutLevelText\":" +
                    json_string(chart->stop_out_level_text) + ",\"marginLevel\":" + json_points(chart->margin_level) +
                    ",\"opens\":" + json_points(chart->opens) + ",\"balance\":" + json_number(chart->balance) +
                    ",\"stopOutPips\":" + optional_number(chart->stop_out_pips) +
                    ",\"stopOutLevel\":" + optional_number(chart->stop_out_level) +
                    ",\"pips\":" + json_axis(chart->pips, dz::axis_title(chart->pips_title, chart->pips)) +
                    ",\"money\":" + json_axis(chart->money, chart->money_title) + ",\"levels\":" + levels + "}");
}

int dz_set_odds(const char* take_profit, const char* take_profit_kind, const char* volatility, const char* drift,
                const char* swap) {
    page& p = the_page();
    p.odds.reset();
    p.odds_settings.reset();
    p.odds_words.clear();
    if (!p.completed) return 1;
    if (!p.path) {
        p.odds_words = "The price path's fields first: " + p.path_refusal;
        return 1;
    }
    if (!p.path->settings.balance) {
        p.odds_words = "Type a balance above: the odds are those of its stop-out.";
        return 1;
    }
    if (!p.path->settings.stop_out_level) {
        p.odds_words = "Give a stop-out level on the Price path tab: the odds are those of its stop-out.";
        return 1;
    }
    const auto given = [](std::string_view text) {
        return dz::trimmed(text).empty() ? std::nullopt : std::optional<std::string>(text);
    };
    std::string read_words;
    dz::odds_texts texts;
    (std::string_view(take_profit_kind) == "money" ? texts.take_profit_money : texts.take_profit) =
        given(local_text(take_profit, "take-profit", read_words));
    texts.volatility = given(local_text(volatility, "volatility", read_words));
    texts.drift = given(local_text(drift, "drift", read_words));
    texts.swap = given(local_text(swap, "swap", read_words));
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::odds_settings> settings = dz::read_odds_settings(texts, refusal);
    if (!settings) {
        p.odds_words = dz::odds_field_words(*refusal);
        return 1;
    }
    p.odds_settings = settings;
    const dz::odds_answer answer = dz::odds_of(*p.path, *settings);
    if (!answer.odds) {
        p.odds_words = dz::odds_refusal_line(*p.path, answer);
        return 1;
    }
    p.odds = answer.odds;
    p.odds_words = read_words.empty() ? std::string() : read_words + '\n';
    p.odds_words += dz::odds_heading(*p.path, *settings, p.completed->money);
    for (const std::string& line : dz::odds_summary_lines(*p.path, *p.odds, p.completed->money))
        p.odds_words += '\n' + line;
    return 0;
}

const char* dz_odds_table() {
    const page& p = the_page();
    if (!p.odds) return hand_out({});
    const std::vector<dz::odds_column> columns = dz::shown_odds_columns(*p.path);
    return hand_out(tab_separated_table(
        p.odds->orders.size(), columns.size(), [&columns](std::size_t c) { return dz::odds_column_title(columns[c]); },
        [&columns](std::size_t c) { return dz::odds_column_unit(columns[c]); },
        [&p, &columns](std::size_t r, std::size_t c) {
            return dz::odds_cell(*p.path, p.odds->orders[r], columns[c], p.completed->money);
        }));
}

const char* dz_odds_csv() {
    const page& p = the_page();
    return hand_out(p.odds ? dz::odds_csv(*p.path, *p.odds) : std::string());
}

const char* dz_odds_words() { return hand_out(the_page().odds_words); }

const char* dz_survival() {
    page& p = the_page();
    const dz::survival_map* shown = survival_map_of(p);
    if (shown == nullptr) return hand_out({});
    const dz::survival_map& map = *shown;
    const dz::money_settings& money = p.completed->money;
    std::string text = "best";
    if (map.best)
        text += '\t' + std::to_string(map.cells[*map.best].column) + '\t' + std::to_string(map.cells[*map.best].row);
    text += "\nrun";
    if (const std::optional<std::pair<int, int>> cell = dz::survival_cell_of(p.completed->inputs))
        text += '\t' + std::to_string(cell->first) + '\t' + std::to_string(cell->second);
    std::int32_t most = 0;
    for (const dz::survival_cell& c : map.cells) most = std::max(most, c.pips_survived);
    text += '\n' + dz::survival_best_line(map, money) + "\nmost\t" +
            dz::render_digits(dz::render_int(most), "", money) + "\nboosters";
    for (int c = 0; c < dz::survival_boosters; ++c) text += '\t' + dz::survival_booster_text(c);
    text += "\npipstarters";
    for (int r = 0; r < dz::survival_pipstarters; ++r) text += '\t' + std::to_string(dz::survival_pipstarter(r));
    for (const dz::survival_cell& c : map.cells) {
        text += '\n' + std::to_string(c.column) + '\t' + std::to_string(c.row) + '\t' +
                std::to_string(c.deepest_ladder) + '\t' + std::to_string(c.pips_survived) + '\t' +
                (c.at_limit ? "1" : "0");
    }
    return hand_out(std::move(text));
}

const char* dz_survival_cell(int column, int row) {
    const page& p = the_page();
    if (!p.map || column < 0 || column >= dz::survival_boosters || row < 0 || row >= dz::survival_pipstarters)
        return hand_out({});
    const auto index = static_cast<std::size_t>(column) * dz::survival_pipstarters + static_cast<std::size_t>(row);
    std::string words = dz::survival_cell_words(p.map->at(column, row), p.completed->money);
    if (p.map_odds) words += "; " + dz::survival_odds_cell_words(*p.map, *p.map_odds, index, p.completed->money);
    const std::string tip =
        dz::survival_cell_tip(*p.map, p.map_odds ? &*p.map_odds : nullptr, index, p.completed->money);
    return hand_out("{\"words\":" + json_string(words) + ",\"tip\":" + json_string(tip) + "}");
}

const char* dz_survival_csv() {
    page& p = the_page();
    const dz::survival_map* map = survival_map_of(p);
    return hand_out(map != nullptr ? dz::survival_csv(*map, p.map_odds ? &*p.map_odds : nullptr) : std::string());
}

int dz_survival_by_odds(int on) {
    page& p = the_page();
    p.map_odds.reset();
    if (on == 0) return 0;
    const dz::survival_map* map = survival_map_of(p);
    if (map == nullptr || !p.path || !p.path->settings.stop_out_level || !p.odds_settings) return 1;
    p.map_odds =
        dz::survival_by_odds(*map, p.completed->inputs, p.path->settings, p.completed->traded, *p.odds_settings);
    return 0;
}

const char* dz_survival_odds() {
    page& p = the_page();
    const dz::survival_map* map = survival_map_of(p);
    if (map == nullptr || !p.map_odds) return hand_out({});
    const dz::survival_odds& odds = *p.map_odds;
    std::string text = "best";
    if (odds.best)
        text +=
            '\t' + std::to_string(map->cells[*odds.best].column) + '\t' + std::to_string(map->cells[*odds.best].row);
    text += '\n' + dz::survival_odds_line(*map, odds, p.completed->money);
    const auto [top, bottom] = dz::survival_odds_scale_ends(odds, p.completed->money);
    text += "\nends\t" + top + '\t' + bottom;
    for (std::size_t i = 0; i < map->cells.size(); ++i) {
        const std::optional<double> shade = dz::survival_odds_shade(odds, i);
        text += '\n' + (shade ? plain_number(*shade) : std::string());
    }
    return hand_out(std::move(text));
}
}
