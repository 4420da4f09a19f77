// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/settings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dz {

namespace {

constexpr std::array<setting_choice, 2> commission_charges{{{"round-turn", "once"}, {"side", "per side"}}};
constexpr std::array<setting_choice, 2> orders_a_level{{{"2", "2, as the report counts them"}, {"1", "1"}}};
constexpr std::array<setting_choice, 2> sides{{{"buy", "buy"}, {"sell", "sell"}}};
constexpr std::array<setting_choice, 2> colourings{
    {{"pips", "pips to the stop-out"}, {"odds", "fewest stop-outs (odds)"}}};
constexpr std::array<setting_choice, 2> take_profit_kinds{
    {{"pips", "pips beyond the break-even"}, {"money", "money earned"}}};
constexpr std::array<setting_choice, 4> step_kinds{
    {{"report", "as the report's"}, {"multiplier", "× a factor"}, {"add", "+ pips each order"}, {"list", "a list"}}};
constexpr std::array<setting_choice, 5> lot_kinds{{{"report", "as the report's"},
                                                   {"every", "booster every N orders"},
                                                   {"add", "+ a lot each order"},
                                                   {"sum", "sum of the two before"},
                                                   {"list", "a list"}}};

// The window shows the fields row by row; a row stays narrow enough for a
// small screen.
constexpr std::array<setting, 20> table{{
    {.id = "balance",
     .element = "balance",
     .view = "ladder",
     .label = "&balance",
     .page_label = "balance",
     .name = "balance",
     .placeholder = "your account balance",
     .decimal_keys = true},
    // A way of looking, as the tab shown is: each start colours by the pips.
    // Its tip names the views it takes the odds from (calculator::colour_by_odds_tip).
    {.id = "colour_by",
     .element = "survival-colour",
     .view = "survival",
     .label = "colour b&y",
     .page_label = "colour by",
     .name = "colour the map by",
     .choices = colourings,
     .kept = false},
    {.id = "stop_out_level",
     .element = "stop-out",
     .view = "path",
     .label = "s&top-out level",
     .page_label = "stop-out level, %",
     .name = "stop-out level, percent",
     .after = "%",
     .initial = "50",
     .placeholder = "none",
     .tip = "The margin level, in percent, at which your broker closes the orders",
     .decimal_keys = true},
    {.id = "spread",
     .element = "spread",
     .view = "path",
     .label = "sprea&d",
     .page_label = "spread, pips",
     .name = "spread, pips",
     .after = "pips",
     .initial = "0",
     .placeholder = "0",
     .tip = "Each order opens this many pips worse (0 to 100)",
     .decimal_keys = true},
    {.id = "commission",
     .element = "commission",
     .view = "path",
     .label = "commission per &lot",
     .page_label = "commission per lot",
     .name = "commission per lot",
     .initial = "0",
     .placeholder = "0",
     .tip = "Paid per 1.0 lot and order, in the account's currency (0 to 1000)",
     .decimal_keys = true},
    {.id = "commission_per",
     .element = "commission-per",
     .view = "path",
     .row = 1,
     .label = "char&ged",
     .page_label = "charged",
     .name = "commission charged",
     .tip = "Once as an order opens, or as it opens and again as it closes (the break-even earns both)",
     .choices = commission_charges},
    {.id = "level_orders",
     .element = "level-orders",
     .view = "path",
     .row = 1,
     .label = "orders a le&vel",
     .page_label = "orders a level",
     .name = "orders a level",
     .choices = orders_a_level},
    {.id = "side",
     .element = "side",
     .view = "path",
     .row = 1,
     .label = "s&ide",
     .page_label = "side",
     .name = "side",
     .choices = sides,
     .needs_prices = true},
    // The ladder the trader's program runs, for the path and the odds: the
    // report and the survival map keep the fields' ladder.
    {.id = "step_kind",
     .element = "step-kind",
     .view = "path",
     .row = 2,
     .label = "st&ep",
     .page_label = "step",
     .name = "each order's step",
     .tip = "How far each order opens beyond the one before: pipstarter as the report, pipstarter grown by a factor "
            "each order, pipstarter and a few pips more (or fewer) each order, or the steps listed",
     .choices = step_kinds,
     .group = "Ladder"},
    {.id = "step_value",
     .element = "step-value",
     .view = "path",
     .row = 2,
     .label = "&with",
     .page_label = "with",
     .name = "step factor, pips or list",
     .placeholder = "factor, pips or list",
     .tip = "The factor (above 1, at most 3), the pips added each order (-1000 to 1000), or the steps of orders 2, 3, "
            "... (1 to 10,000 pips, at most 19, separated by ; or commas; the last repeats); steps round to 0.1 pip",
     .group = "Ladder"},
    {.id = "lot_kind",
     .element = "lot-kind",
     .view = "path",
     .row = 2,
     .label = "lot&s",
     .page_label = "lots",
     .name = "each order's lot",
     .tip = "Each order's lot: the report's level lots, the booster applied every N orders, the first lot and a "
            "fixed increase each order, the sum of the two before, or the lots listed (the starting lot and booster "
            "then play no part)",
     .choices = lot_kinds,
     .group = "Ladder"},
    {.id = "lot_value",
     .element = "lot-value",
     .view = "path",
     .row = 2,
     .label = "&at",
     .page_label = "at",
     .name = "lot N, increase or list",
     .placeholder = "N, lot or list",
     .tip = "N orders a lot lasts (1 to 19), the lot added each order (0.01 to 100), or the lots of orders 1, 2, ... "
            "(0.01 to 100, at most 19, separated by ; or commas; the last repeats)",
     .group = "Ladder"},
    {.id = "max_lot",
     .element = "max-lot",
     .view = "path",
     .row = 2,
     .label = "ma&x lot",
     .page_label = "max lot",
     .name = "max lot",
     .placeholder = "none",
     .tip = "No order's lot above it (0.01 to 100)",
     .decimal_keys = true,
     .group = "Ladder"},
    {.id = "take_profit",
     .element = "take-profit",
     .view = "odds",
     .label = "take-pro&fit",
     .page_label = "take-profit",
     .name = "take-profit",
     .initial = "10",
     .tip = "Where a basket closes: pips beyond the break-even of its open orders (above 0, at most 1000), or what "
            "they have earned (at most 10,000,000)",
     .decimal_keys = true},
    {.id = "take_profit_kind",
     .element = "take-profit-kind",
     .view = "odds",
     .label = "i&n",
     .page_label = "in",
     .name = "take-profit in",
     .choices = take_profit_kinds},
    {.id = "volatility",
     .element = "volatility",
     .view = "odds",
     .row = 1,
     .label = "volatilit&y",
     .page_label = "volatility, pips a day",
     .name = "volatility, pips a day",
     .after = "pips a day",
     .placeholder = "none",
     .tip = "The standard deviation of one day's price change, in pips (above 0, at most 10,000): for the days",
     .decimal_keys = true},
    {.id = "drift",
     .element = "drift",
     .view = "odds",
     .row = 1,
     .label = "d&rift",
     .page_label = "drift, pips a day against",
     .name = "drift, pips a day against",
     .after = "pips a day",
     .placeholder = "none",
     .tip = "Pips a day price drifts against the ladder (-1000 to 1000; below 0: with it)"},
    // The swaps on a row of their own, long and short as the broker lists them.
    {.id = "swap_long",
     .element = "swap-long",
     .view = "odds",
     .row = 2,
     .label = "s&wap long",
     .page_label = "swap long per lot and day",
     .name = "swap long per lot and day",
     .placeholder = "none",
     .tip = "The broker's swap of 1.0 lot held a day for a buy, as the broker lists it (-1000 to 1000; below 0: a "
            "charge), the triple day averaged"},
    {.id = "swap_short",
     .element = "swap-short",
     .view = "odds",
     .row = 2,
     .label = "swap &short",
     .page_label = "swap short per lot and day",
     .name = "swap short per lot and day",
     .after = "per lot and day, below 0 a charge",
     .placeholder = "none",
     .tip = "The broker's swap of 1.0 lot held a day for a sell, as the broker lists it (-1000 to 1000; below 0: a "
            "charge), the triple day averaged"},
    // A pair's pip is its own: the field is for the account type's figures.
    {.id = "pip_size",
     .element = "pip-size",
     .view = "history",
     .label = "pip si&ze",
     .page_label = "pip size, without a pair",
     .name = "pip size, without a pair",
     .placeholder = "0.0001",
     .tip = "The price change of one pip in the file, where the run trades no pair (above 0, at most 1000); a pair's "
            "pip is its own: 0.01 for a yen quote, else 0.0001",
     .decimal_keys = true},
}};

using path_text = std::optional<std::string> path_texts::*;
using odds_text = std::optional<std::string> odds_texts::*;

// Where the readers take each setting's text.
constexpr std::array<std::pair<std::string_view, path_text>, 6> path_fields{{
    {"stop_out_level", &path_texts::stop_out},
    {"spread", &path_texts::spread},
    {"commission", &path_texts::commission},
    {"commission_per", &path_texts::commission_per},
    {"level_orders", &path_texts::level_orders},
    {"side", &path_texts::side},
}};
constexpr std::array<std::pair<std::string_view, odds_text>, 5> odds_fields{{
    {"take_profit", &odds_texts::take_profit},
    {"volatility", &odds_texts::volatility},
    {"drift", &odds_texts::drift},
    {"swap_long", &odds_texts::swap_long},
    {"swap_short", &odds_texts::swap_short},
}};

using shape_text = std::optional<std::string> shape_texts::*;

struct option_row {
    setting_option option;
    path_text path = nullptr;
    odds_text odds = nullptr;
    shape_text shape = nullptr;
};

// In the order the usage line lists them.
constexpr std::array<option_row, 20> option_rows{{
    {{"stop-out", "PERCENT", "path"}, &path_texts::stop_out},
    {{"spread", "PIPS", "path"}, &path_texts::spread},
    {{"commission", "AMOUNT", "path"}, &path_texts::commission},
    {{"side", "buy|sell", "path"}, &path_texts::side},
    {{"level-orders", "1|2", "path"}, &path_texts::level_orders},
    {{"commission-per", "round-turn|side", "path"}, &path_texts::commission_per},
    {{"take-profit", "PIPS", "odds"}, nullptr, &odds_texts::take_profit},
    {{"take-profit-money", "AMOUNT", "odds"}, nullptr, &odds_texts::take_profit_money},
    {{"volatility", "PIPS", "odds"}, nullptr, &odds_texts::volatility},
    {{"drift", "PIPS", "odds"}, nullptr, &odds_texts::drift},
    {{"swap-long", "AMOUNT", "odds"}, nullptr, &odds_texts::swap_long},
    {{"swap-short", "AMOUNT", "odds"}, nullptr, &odds_texts::swap_short},
    {{"step-multiplier", "F", "shape"}, nullptr, nullptr, &shape_texts::step_multiplier},
    {{"step-add", "PIPS", "shape"}, nullptr, nullptr, &shape_texts::step_add},
    {{"steps", "LIST", "shape"}, nullptr, nullptr, &shape_texts::steps},
    {{"booster-every", "N", "shape"}, nullptr, nullptr, &shape_texts::booster_every},
    {{"lot-add", "LOT", "shape"}, nullptr, nullptr, &shape_texts::lot_add},
    {{"lot-sum", "", "shape"}, nullptr, nullptr, &shape_texts::lot_sum},
    {{"lots", "LIST", "shape"}, nullptr, nullptr, &shape_texts::lots},
    {{"max-lot", "LOT", "shape"}, nullptr, nullptr, &shape_texts::max_lot},
}};

// The options alone, for the command line to list and look up.
const std::array<setting_option, option_rows.size()>& options_only() {
    static const std::array<setting_option, option_rows.size()> options = [] {
        std::array<setting_option, option_rows.size()> only{};
        std::transform(option_rows.begin(), option_rows.end(), only.begin(),
                       [](const option_row& row) { return row.option; });
        return only;
    }();
    return options;
}

const option_row& row_of(const setting_option& option) {
    return option_rows[static_cast<std::size_t>(&option - options_only().data())];
}

constexpr std::string_view path_help =
    "  --path           after the report, the price path: each order's open, floating loss,\n"
    "                   margin, margin level (with --balance) and break-even, if price runs\n"
    "                   straight through the ladder (csv: this table alone; json: \"path\").\n"
    "                   With a pair and its price, money is converted and margin tied up at the\n"
    "                   current price (a cross's --rate held); without one, or with the broker's\n"
    "                   figures, a pip and a lot's margin are fixed. With --balance an order opens\n"
    "                   only when free margin covers its margin; once one is refused, no later\n"
    "                   order opens\n"
    "  --stop-out PERCENT  with --path or --odds, and --balance: where the broker's stop-out\n"
    "                   level (above 0, at most 1000) closes the basket\n"
    "  --spread PIPS --commission AMOUNT  with --path or --odds: each order opens PIPS (0 to\n"
    "                   100) worse and pays AMOUNT (0 to 1000) per 1.0 lot\n"
    "  --commission-per round-turn|side  with --path or --odds: the commission once, as an\n"
    "                   order opens (default), or per side: as it opens and again as it closes\n"
    "  --side buy|sell  with --path or --odds, and --price: the ladder's side, for the prices\n"
    "                   (default buy)\n"
    "  --level-orders 1|2  with --path or --odds: the orders of a level; 2 as the report\n"
    "                   counts them (default)\n";

constexpr std::string_view shape_help =
    "  The ladder the path and the odds run, where it is not the report's (the report, --ladder and\n"
    "  --survival keep the fields' ladder); with --path or --odds, one step and one lot option:\n"
    "  --step-multiplier F  order k opens pipstarter * F^(k-2) pips (1 < F <= 3) beyond the one\n"
    "                   before, each step rounded to 0.1 pip\n"
    "  --step-add PIPS  each step PIPS (-1000 to 1000) more than the one before, from pipstarter;\n"
    "                   every step must stay at least 1 pip\n"
    "  --steps LIST     the steps of orders 2, 3, ... (1 to 10000 pips, comma-separated, at most 19;\n"
    "                   the last repeats)\n"
    "  --booster-every N  the report's level lots, the booster applied every N (1 to 19) orders\n"
    "  --lot-add LOT    the report's first lot and LOT (0.01 to 100) more each order\n"
    "  --lot-sum        the report's first lot for orders 1 and 2, then the sum of the two before\n"
    "  --lots LIST      the lots of orders 1, 2, ... (0.01 to 100, comma-separated, at most 19; the\n"
    "                   last repeats; the starting lot and booster then play no part)\n"
    "  --max-lot LOT    no order's lot above LOT (0.01 to 100)\n";

constexpr std::string_view odds_help =
    "  --odds           with --balance and --stop-out: after the report (and the path), how often\n"
    "                   a basket closes at its take-profit and how often it is stopped out, if\n"
    "                   price walks at random along the path (the path's options apply; csv:\n"
    "                   the odds' table alone; json: \"odds\")\n"
    "  --take-profit PIPS  with --odds: a basket closes PIPS (above 0, at most 1000) beyond the\n"
    "                   break-even of its open orders; or --take-profit-money AMOUNT (above 0, at\n"
    "                   most 10000000) once they have earned AMOUNT, every cost paid\n"
    "  --volatility PIPS  with --odds: one day's price change, its standard deviation (above 0,\n"
    "                   at most 10000), for the days a basket stays open\n"
    "  --drift PIPS     with --volatility: pips a day against the ladder (-1000 to 1000;\n"
    "                   below 0: with it)\n"
    "  --swap-long AMOUNT, --swap-short AMOUNT  with --volatility: the broker's swap of 1.0 lot a\n"
    "                   day for a buy and for a sell, as the broker lists it (-1000 to 1000;\n"
    "                   below 0: a charge); the side picks which\n";

}  // namespace

std::span<const setting> setting_table() { return table; }

const setting* setting_named(std::string_view id) {
    const auto* found = std::find_if(table.begin(), table.end(), [&](const setting& s) { return s.id == id; });
    return found == table.end() ? nullptr : found;
}

std::vector<const setting*> settings_of(std::string_view view) {
    std::vector<const setting*> of_view;
    for (const setting& s : table)
        if (s.view == view) of_view.push_back(&s);
    return of_view;
}

path_texts path_texts_of(const setting_texts& texts) {
    path_texts path;
    for (const auto& [id, field] : path_fields)
        if (const auto text = texts.find(id); text != texts.end()) path.*field = text->second;
    path.shape = shape_texts_of(texts);
    return path;
}

odds_texts odds_texts_of(const setting_texts& texts) {
    odds_texts odds;
    for (const auto& [id, field] : odds_fields)
        if (const auto text = texts.find(id); text != texts.end()) odds.*field = text->second;
    // One take-profit field, read as pips or as money by the list beside it.
    if (const auto kind = texts.find("take_profit_kind"); kind != texts.end() && kind->second == "money")
        std::swap(odds.take_profit, odds.take_profit_money);
    return odds;
}

shape_texts shape_texts_of(const setting_texts& texts) {
    shape_texts shape;
    const auto text_of = [&texts](std::string_view id) -> std::optional<std::string> {
        const auto found = texts.find(id);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // The kind chooses the option; an empty value is a value not typed, which its reader refuses.
    const std::optional<std::string> step_kind = text_of("step_kind");
    const std::string step_value = text_of("step_value").value_or("");
    if (step_kind == "multiplier") shape.step_multiplier = step_value;
    if (step_kind == "add") shape.step_add = step_value;
    if (step_kind == "list") shape.steps = step_value;
    const std::optional<std::string> lot_kind = text_of("lot_kind");
    const std::string lot_value = text_of("lot_value").value_or("");
    if (lot_kind == "every") shape.booster_every = lot_value;
    if (lot_kind == "add") shape.lot_add = lot_value;
    if (lot_kind == "sum") shape.lot_sum = "";
    if (lot_kind == "list") shape.lots = lot_value;
    if (const std::optional<std::string> most = text_of("max_lot"); most && !most->empty()) shape.max_lot = most;
    return shape;
}

std::span<const setting_option> setting_options() { return options_only(); }

const setting_option* setting_option_named(std::string_view name) {
    const auto& options = options_only();
    const auto* found =
        std::find_if(options.begin(), options.end(), [&](const setting_option& o) { return o.name == name; });
    return found == options.end() ? nullptr : found;
}

void take_option_text(const setting_option& option, std::string text, path_texts& path, odds_texts& odds) {
    const option_row& row = row_of(option);
    if (row.path != nullptr) {
        path.*row.path = std::move(text);
    } else if (row.odds != nullptr) {
        odds.*row.odds = std::move(text);
    } else {
        path.shape.*row.shape = std::move(text);
    }
}

const setting_option* first_given_option(std::string_view view, const path_texts& path, const odds_texts& odds) {
    for (const option_row& row : option_rows) {
        if (row.option.view != view) continue;
        const bool given = row.path != nullptr   ? (path.*row.path).has_value()
                           : row.odds != nullptr ? (odds.*row.odds).has_value()
                                                 : (path.shape.*row.shape).has_value();
        if (given) return &options_only()[static_cast<std::size_t>(&row - option_rows.data())];
    }
    return nullptr;
}

std::string_view command_line_help(std::string_view view) {
    return view == "path" ? path_help : view == "odds" ? odds_help : view == "shape" ? shape_help : std::string_view();
}

std::string_view setting_of_option(std::string_view name) {
    const auto* row = std::find_if(option_rows.begin(), option_rows.end(),
                                   [&](const option_row& r) { return r.option.name == name; });
    if (row == option_rows.end()) return {};
    if (row->odds == &odds_texts::take_profit_money) return "take_profit";
    if (row->shape != nullptr) {
        if (row->shape == &shape_texts::max_lot) return "max_lot";
        const bool of_step = row->shape == &shape_texts::step_multiplier || row->shape == &shape_texts::step_add ||
                             row->shape == &shape_texts::steps;
        return of_step ? "step_value" : row->shape == &shape_texts::lot_sum ? "lot_kind" : "lot_value";
    }
    for (const auto& [id, member] : path_fields)
        if (row->path != nullptr && member == row->path) return id;
    for (const auto& [id, member] : odds_fields)
        if (row->odds != nullptr && member == row->odds) return id;
    return {};
}

}  // namespace dz
