// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ladder_json.h"

#include "core/ladder.h"
#include "core/render.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/odds_json.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/shape_json.h"
#include "formats/survival_text.h"
#include "math/flmath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace dz {
namespace {

using json = nlohmann::ordered_json;

// Figures must appear as the CSV writes them ("672.00"), which a JSON
// library's own number output would turn into 672.0. The document therefore
// holds each decimal figure as its text, tagged, and the writer below emits
// that text as the number it is.
constexpr char number_tag = '\x01';

// The text goes out verbatim later, so it must already be valid JSON on its own. Whole documents
// pass through here as well as figures, and an empty text would leave a key with no value.
json number(const std::string& text) { return std::string(1, number_tag) + text; }
json amount(ext value) { return number(plain_amount(value)); }
// Renders with default money settings rather than the desktop's, so the host's money format does
// not reach the document.
json general(double value) { return number(render_general(value, money_settings{})); }

// The shortest text that reads back as the same double.
json shortest(double value) {
    char text[32];
    // Fixed notation keeps exponents out: 0.00001 is written in full and not as 1e-05. With no
    // precision given, to_chars picks the fewest digits that still read back as the same double,
    // so 1.10 becomes 1.1.
    const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    return number(std::string(text, result.ptr));
}

// Walks the tree depth first and appends compact JSON to `out`, with no spaces or line breaks.
// Objects and arrays recurse; everything else is a leaf. Members come out in the order they were
// added, because the document is an ordered_json.
void write(const json& value, std::string& out) {
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                // Going through a json string gives the key its quotes and escapes.
                out += json(key).dump() + ':';
                write(item, out);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                write(value[i], out);
            }
            out += ']';
            break;
        }
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            // A tagged string loses its first character and goes out bare: the tag followed by
            // 0.10 becomes 0.10, while buy becomes "buy" in quotes. The empty test has to come
            // first, since front() on an empty string is undefined.
            out += !text.empty() && text.front() == number_tag ? text.substr(1) : value.dump();
            break;
        }
        default:
            // Integers, booleans and null take the library's own form. A double stored untagged
            // would land here too and lose its fixed decimals, which is why decimal figures go in
            // through number().
            out += value.dump();
    }
}

// Shared by per_pair and all_pairs, so both objects carry the same keys in the same order.
json figures(std::int32_t negative_pips, ext lots, ext margin, ext drawdown, ext safety, ext equity) {
    json f;
    f["negative_pips"] = negative_pips;
    f["total_lots"] = amount(lots);
    f["margin_required"] = amount(margin);
    f["drawdown"] = amount(drawdown);
    f["safety_net"] = amount(safety);
    f["total_equity_required"] = amount(equity);
    return f;
}

// `chance` has three states: a null pointer leaves stop_out_probability out, a pointer to an empty
// optional writes null, and a pointer to a value writes the figure. `with_limit` adds at_limit,
// which the full cell list has and the best cells do not.
json survival_cell_json(const survival_cell& c, bool with_limit, const std::optional<ext>* chance = nullptr) {
    json cell;
    cell["booster"] = number(survival_booster_text(c.column));
    cell["pipstarter"] = survival_pipstarter(c.row);
    cell["deepest_ladder"] = c.deepest_ladder;
    cell["pips_survived"] = c.pips_survived;
    cell["total_equity_required"] = c.total_equity_required ? amount(*c.total_equity_required) : json(nullptr);
    if (with_limit) cell["at_limit"] = c.at_limit;
    // Where the broker's stop-out comes on the cell's path; null where it never does.
    cell["stop_out_pips"] = c.stop_out_pips ? number(path_plain_pips(*c.stop_out_pips)) : json(nullptr);
    // The count is a plain field with no empty state of its own, so it follows stop_out_pips:
    // without a stop-out it is written as null rather than as a misleading number.
    cell["orders_open_at_stop_out"] = c.stop_out_pips ? json(c.orders_open_at_stop_out) : json(nullptr);
    if (chance != nullptr) cell["stop_out_probability"] = *chance ? number(odds_plain_chance(**chance)) : json(nullptr);
    return cell;
}

json path_json(const price_path& path) {
    // An empty cell text means the order has no such figure. It must become null here, because an
    // empty tagged text would be written as nothing after the colon and break the document.
    const auto cell = [&path](const path_order& o, path_column column) {
        const std::string text = path_plain_cell(path, o, column);
        return text.empty() ? json(nullptr) : number(text);
    };
    json p;
    p["level_orders"] = path.settings.level_orders;
    p["side"] = path.settings.side == ladder_side::buy ? "buy" : "sell";
    p["spread"] = number(path_plain_pips(typed_decimal(path.settings.spread)));
    p["commission"] = number(path_plain_money(typed_decimal(path.settings.commission)));
    p["commission_per"] = path.settings.commission_per == commission_charge::per_side ? "side" : "round-turn";
    p["stop_out_level"] = path.settings.stop_out_level
                              ? number(path_plain_pips(typed_decimal(*path.settings.stop_out_level)))
                              : json(nullptr);
    p["money"] = path.money.how == path_money::kind::fixed ? "fixed" : "current price";
    // A shaped ladder names its shape and each order's own lot.
    const bool shaped = path.settings.shape.has_value();
    // shape_json already returns JSON text, so tagging it nests it as it stands instead of quoting
    // it as a string.
    if (shaped) p["shape"] = number(shape_json(*path.settings.shape));
    json& orders = p["orders"] = json::array();
    for (const path_order& o : path.orders) {
        json order;
        order["order"] = o.order;
        // Unlike the cells below, this one has no fallback to null, so it relies on the text never
        // being empty.
        order["opens_at"] = number(path_plain_cell(path, o, path_opens_at));
        if (shaped) order["lot"] = cell(o, path_lot);
        order["price"] = cell(o, path_price);
        order["open_lots"] = cell(o, path_open_lots);
        order["floating_loss"] = cell(o, path_floating_loss);
        order["margin"] = cell(o, path_margin);
        order["margin_level"] = cell(o, path_margin_level);
        order["break_even"] = cell(o, path_break_even);
        order["retrace"] = cell(o, path_retrace);
        order["status"] = order_status_word(o.status);
        orders.push_back(std::move(order));
    }
    // Built once and written twice, at the top of the path and inside stop_out, so that the two
    // always agree.
    const json refused_from = path.refused ? json(path.refused->order) : json(nullptr);
    // Without a break-even the whole object is null. With one, the price alone may still be null,
    // while the distance in pips is known.
    if (path.break_even) {
        json& b = p["break_even"];
        b["orders_open"] = path.orders_opened;
        b["pips"] = number(path_plain_pips(*path.break_even));
        b["price"] = path.break_even_price ? number(path_plain_price(path, *path.break_even_price)) : json(nullptr);
        b["retrace"] = number(path_plain_pips(path.break_even_retrace));
    } else {
        p["break_even"] = nullptr;
    }
    p["refused_from"] = refused_from;
    if (path.stop_out) {
        const path_stop_out& stop = *path.stop_out;
        json& s = p["stop_out"];
        s["pips"] = number(path_plain_pips(stop.pips));
        s["price"] = stop.price ? number(path_plain_price(path, *stop.price)) : json(nullptr);
        s["orders_open"] = stop.orders_open;
        s["before_last_order"] = stop.before_last_order;
        // The distance past the last order only has meaning when the stop-out comes after it; a
        // stop-out before the last order writes null here and true in before_last_order.
        s["beyond_last_order"] =
            stop.before_last_order ? json(nullptr) : number(path_plain_pips(stop.beyond_last_order));
        s["refused_from"] = refused_from;
    } else {
        p["stop_out"] = nullptr;
    }
    return p;
}

}  // namespace

// Builds the whole document as a tree, then writes it in one pass. Inputs, per_pair and levels are
// always present. An optional part that was not passed leaves its key out, whereas odds asked for
// but not obtained appear as null, so a reader can tell the two apart.
std::string run_json(const calc_state& run, const std::vector<ladder_row>& rows,
                     const std::optional<affordability>& balance, const survival_map* survival,
                     const std::optional<instrument>& traded, const price_path* path,
                     const std::optional<odds_part>& odds, const history_answer* history) {
    json doc;
    // ordered_json keeps an object's members in a vector, so adding a key to `doc` can move the
    // earlier ones. References such as this one are therefore used up before the next key is added
    // to the same object.
    json& in = doc["inputs"];
    in["standardlot"] = run.standardlot;
    in["numpairs"] = run.numpairs;
    in["startlot"] = general(run.startlot);
    in["booster"] = general(run.booster);
    in["pipstarter"] = run.pipstarter;
    in["maxorders"] = run.maxorders;
    in["accountleverage"] = run.accountleverage;
    in["safetynet"] = general(run.safetynet);
    if (traded) {
        json& i = doc["instrument"];
        i["pair"] = traded->pair ? json(traded->pair->name()) : json(nullptr);
        i["account_currency"] = traded->account_currency.empty() ? json(nullptr) : json(traded->account_currency);
        i["price"] = traded->price ? shortest(*traded->price) : json(nullptr);
        if (traded->rate) {
            // A braced list whose elements are all pairs starting with a string is taken by the
            // library as an object, so this gives {"pair": ..., "price": ...} and not nested
            // arrays.
            i["rate"] = {{"pair", traded->rate->pair.name()}, {"price", shortest(traded->rate->price)}};
        } else {
            i["rate"] = nullptr;
        }
        i["pip_value"] = shortest(run.pip_value);
        i["lot_margin"] = shortest(run.lot_margin);
    }

    doc["per_pair"] = figures(run.negative_pips, run.total_lots, run.margin_required, run.drawdown, run.safety_amount,
                              total_equity_one_pair(run));
    // A run of one pair has no all_pairs object, though each level below still carries
    // total_equity_all_pairs.
    if (run.numpairs > 1) {
        const all_pairs_figures all = all_pairs(run);
        doc["all_pairs"] = figures(all.negative_pips, all.total_lots, all.margin_required, all.drawdown,
                                   all.safety_amount, all.total_equity);
    }

    json& levels = doc["levels"] = json::array();
    for (const ladder_row& r : rows) {
        json level;
        level["level"] = r.level;
        level["lot"] = amount(r.lot);
        level["pips_against"] = r.pips_against;
        level["lots_in_play"] = amount(r.lots_in_play);
        level["margin_required"] = amount(r.margin_required);
        level["drawdown"] = amount(r.drawdown);
        level["safety_net"] = amount(r.safety_net);
        level["total_equity_required"] = amount(r.total_equity_required);
        level["total_equity_all_pairs"] = amount(r.total_equity_all_pairs);
        levels.push_back(std::move(level));
    }

    if (balance) {
        json& a = doc["affordability"];
        a["balance"] = amount(balance->balance);
        a["covers_this_ladder"] = balance->covers_this_ladder;
        a["deepest_ladder"] = balance->deepest_ladder;
        a["largest_startlot"] = balance->largest_startlot ? amount(*balance->largest_startlot) : json(nullptr);
        if (balance->broker) {
            // Where the broker closes the ladder on the price path; nulls where no stop-out comes.
            const broker_stop_out& broker = *balance->broker;
            const std::optional<path_stop_out>& stop = broker.stop_out;
            json& b = a["broker_stop_out"];
            b["level"] = number(path_plain_pips(typed_decimal(broker.level)));
            // Here a missing stop-out nulls the single fields and keeps the object, because the
            // level is still worth reporting; in the path, stop_out as a whole becomes null.
            b["pips"] = stop ? number(path_plain_pips(stop->pips)) : json(nullptr);
            // Three things must be present: the stop-out, its price, and the quote that the price
            // is formatted with.
            b["price"] = stop && stop->price && broker.quote
                             ? number(quote_price_text(*broker.quote, *stop->price, money_settings{}))
                             : json(nullptr);
            b["orders_open"] = stop ? json(stop->orders_open) : json(nullptr);
        }
    }
    if (survival != nullptr) {
        json& map = doc["survival"];
        // `best` is an optional index into cells. The test asks whether it is set, not whether it
        // is nonzero, so the first cell, index 0, can be the best.
        map["best"] = survival->best ? survival_cell_json(survival->cells[*survival->best], false) : json(nullptr);
        const survival_odds* by_odds = odds ? odds->map : nullptr;
        // stop_out_probability is read with the same index as cells, so the two must run in
        // parallel and be equally long. Without a map by odds the null pointer makes each cell
        // leave its probability out.
        const auto chance = [by_odds](std::size_t i) {
            return by_odds != nullptr ? &by_odds->stop_out_probability[i] : nullptr;
        };
        if (by_odds != nullptr) {
            map["best_by_odds"] =
                by_odds->best ? survival_cell_json(survival->cells[*by_odds->best], false, chance(*by_odds->best))
                              : json(nullptr);
        }
        json& cells = map["cells"] = json::array();
        for (std::size_t i = 0; i < survival->cells.size(); ++i)
            cells.push_back(survival_cell_json(survival->cells[i], true, chance(i)));
    }

    if (path != nullptr) doc["path"] = path_json(*path);
    // The odds as the core writes them, taken in as they are.
    if (odds) doc["odds"] = odds->odds != nullptr ? number(odds_json(odds->path, *odds->odds)) : json(nullptr);
    // Null odds say why, in the report's words.
    if (odds && odds->odds == nullptr && odds->answer != nullptr)
        doc["odds_reason"] =
            odds_refusal_line(odds->path, *odds->answer).substr(std::string_view("odds: none: ").size());
    if (history != nullptr) doc["history"] = number(history_json(*history));

    std::string out;
    // The library's own dump() would quote the tagged figures and escape their tag, so the tree
    // has to go through write().
    write(doc, out);
    return out + '\n';
}

}  // namespace dz
