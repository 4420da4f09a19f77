// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a run (the nine control texts), an instrument (six
// texts), a balance, the price path's five texts, a money format, how the
// path's commission is charged, the odds' five texts (a take-profit of
// 10 pips where neither is given) and the ladder's shape's eight, split at
// newlines; the bytes after them,
// as doubles, are where the path's curve ends and a figure for a chart
// axis. Through the path's and the odds' readers, the path's figures
// (prices, margin levels, costs), its curve, its tables, its odds and the
// axis scale. Aborts on a broken invariant.

#include "analysis/affordability.h"
#include "analysis/axis_scale.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "core/fields.h"
#include "core/instrument.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "fuzz_support.h"
#include "math/flmath.h"
#include "support/fake_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using dz::fuzz::require;

const char* const controls[] = {"fileoutput", "standardlot", "numpairs",        "startlot", "booster",
                                "pipstarter", "maxorders",   "accountleverage", "safetynet"};

// The doubles the bytes past the texts hold, 0 where they run out.
double double_at(const std::string& bytes, std::size_t from) {
    double value = 0;
    if (from + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + from, sizeof value);
    return value;
}

std::size_t line_count(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Any finite figure (and any other) gives ticks from 0, rising, finite,
// labelled one each, the last at or past a figure within the doubles' range.
void check_axis(double highest, const dz::money_settings& money) {
    const dz::axis_scale scale = dz::axis_scale_for(highest, money);
    require(scale.ticks.size() >= 2 && scale.ticks.size() <= 6, "two to six ticks");
    require(scale.labels.size() == scale.ticks.size(), "a label per tick");
    require(scale.ticks.front() == 0, "ticks from 0");
    for (std::size_t i = 1; i < scale.ticks.size(); ++i)
        require(std::isfinite(scale.ticks[i]) && scale.ticks[i] > scale.ticks[i - 1], "ticks rise");
    if (highest >= 1e-300 && highest <= 1e300) require(scale.top() >= highest, "the last tick reaches the figure");
}

// A shape read is in its ranges, one step and one lot kind.
void check_shape(const dz::ladder_shape& shape) {
    using kind = dz::ladder_shape::step_kind;
    if (shape.step == kind::multiplier) {
        // Exactly, as the digits typed: a double can round 1 + 10^-17 to 1.
        require(shape.factor_scale >= 0 && shape.factor_scale <= 17, "a factor of at most 17 decimals");
        std::int64_t one = 1;
        for (std::int32_t i = 0; i < shape.factor_scale; ++i) one *= 10;
        require(shape.factor_digits > one && shape.factor_digits <= 3 * one, "a factor above 1, at most 3");
    }
    if (shape.step == kind::add)
        require(shape.step_add >= -10000 && shape.step_add <= 10000, "an add within 1000 pips");
    for (const std::int64_t step : shape.steps) require(step >= 10 && step <= 100000, "listed steps 1 to 10000 pips");
    require(shape.steps.size() <= dz::longest_shape_list && shape.lots.size() <= dz::longest_shape_list,
            "lists of at most 19");
    require((shape.step == kind::list) == !shape.steps.empty(), "steps listed exactly for a list");
    for (const std::int64_t lot : shape.lots) require(lot >= 1 && lot <= 10000, "listed lots 0.01 to 100");
    if (shape.max_lot) require(*shape.max_lot >= 1 && *shape.max_lot <= 10000, "a cap of 0.01 to 100");
    require(shape.every >= 1 && shape.every <= 19, "N of 1 to 19");
}

// The prices run one way and stay above 0; the orders that open come
// first, each with free margin left as it opens, and the first refused
// one has none; the margin level is the equity over the margin; the first
// order's loss is its costs. Rows past the stop-out hold no figures.
void check_figures(const dz::price_path& path, const dz::calc_state& run) {
    require(path.orders.size() == static_cast<std::size_t>(run.maxorders), "one order per level");
    const dz::path_settings& s = path.settings;
    const dz::ext balance = s.balance ? dz::typed_decimal(*s.balance) : dz::ext(0);
    for (std::size_t k = 0; k < path.orders.size(); ++k) {
        const dz::path_order& o = path.orders[k];
        if (!s.shape) require(o.opens_tenths == static_cast<std::int64_t>(k) * run.pipstarter * 10, "a pipstarter on");
        if (k > 0) require(o.opens_tenths >= path.orders[k - 1].opens_tenths + 10, "a step of at least 1 pip");
        const dz::ext tenths = dz::ext(o.opens_tenths) / 10;
        require(o.opens_at - tenths <= tenths / 1e15L && tenths - o.opens_at <= tenths / 1e15L, "opens in tenths");
        require(o.lot_hundredths >= 1, "a lot of at least 0.01");
        if (s.shape && s.shape->max_lot) require(o.lot_hundredths <= *s.shape->max_lot, "no lot above the cap");
        require(o.price.has_value() == path.quote.has_value(), "a price exactly with a quote");
        if (o.price) {
            require(*o.price > 0, "every price above 0");
            if (k > 0) {
                const bool falls = *o.price < *path.orders[k - 1].price;
                require(falls == (s.side == dz::ladder_side::buy), "prices run against the ladder");
            }
        }
        const bool opened = o.order <= path.orders_opened;
        require(opened == (o.status == dz::order_status::open), "the orders that open come first");
        if (o.status == dz::order_status::after_stop_out) {
            require(path.stop_out && o.opens_at > path.stop_out->pips && !o.has_figures(), "nothing past the stop-out");
            continue;
        }
        require(o.orders_open == std::min(o.order, path.orders_opened), "the figures of the orders open");
        if (!o.has_figures()) continue;
        require(o.margin > 0 && o.open_lots > 0, "margin and lots above 0");
        require(o.margin_level.has_value() == s.balance.has_value(), "a margin level exactly with a balance");
        if (opened && s.balance) {
            const dz::ext free = balance - o.floating_loss - o.margin;
            require(free >= -(o.margin / 1e15L), "an open order leaves free margin");
        }
        if (o.margin_level) {
            const dz::ext expected = (balance - o.floating_loss) / o.margin * 100;
            const dz::ext slack = (expected < 0 ? -expected : expected) / 1e12L + 1e-9L;
            require(*o.margin_level - expected <= slack && expected - *o.margin_level <= slack,
                    "margin level is equity over margin");
        }
        // Where a pip is converted at the price (USDJPY in USD), the spread
        // already paid is worth less as the price rises: at a price of a few
        // pips a sell ladder's loss can fall. Elsewhere it only grows.
        if (k > 0 && path.orders[k - 1].has_figures() && path.money.how != dz::path_money::kind::base_account)
            require(o.floating_loss >= path.orders[k - 1].floating_loss, "the loss grows order by order");
    }
    if (path.orders_opened < run.maxorders)
        require(path.refused || path.stop_out, "fewer orders open only for a refusal or a stop-out");
    if (path.refused) {
        require(s.balance.has_value() && path.refused->order == path.orders_opened + 1, "the first refused order");
        const dz::order_refusal& r = *path.refused;
        require(r.equity - r.margin_in_use - r.margin < r.margin / 1e15L, "a refused order lacks free margin");
    }
    const dz::path_order& first = path.orders.front();
    if (!first.has_figures()) return;
    const dz::ext costs =
        first.open_lots * (dz::typed_decimal(s.spread) * path.pip_value + dz::typed_decimal(s.commission));
    const dz::ext slack = costs / 1e12L + 1e-12L;
    require(first.floating_loss - costs <= slack && costs - first.floating_loss <= slack,
            "the first loss is its costs");
}

// The curve rises in pips within [0, end] and its equity never rises (but
// where a pip is converted at the price); it stops where the equity reaches 0.
void check_curve(const dz::price_path& path, double end) {
    const int between = 3;
    const std::vector<dz::path_point> curve = dz::path_curve(path, end, between);
    if (!path.settings.balance) {
        require(curve.empty(), "no curve without a balance");
        return;
    }
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const dz::path_point& p = curve[i];
        require(std::isfinite(p.pips) && std::isfinite(p.equity), "finite points");
        require(p.pips >= 0 && (p.pips <= end || p.pips == 0), "points within the run");
        if (i > 0) {
            require(p.pips >= curve[i - 1].pips, "pips rise");
            // As the loss, where a pip is converted at the price (see check_figures).
            if (path.money.how != dz::path_money::kind::base_account)
                require(p.equity <= curve[i - 1].equity + std::abs(curve[i - 1].equity) * 1e-12, "equity never rises");
        }
        if (i + 1 < curve.size()) require(p.equity > 0, "the curve stops at an equity of 0");
    }
}

// The table has a line per order under its titles, the CSV a row per order
// of the header's columns; the summary names the break-even and, for a
// shaped ladder, that the report keeps the fields' ladder.
void check_formats(const dz::price_path& path, const dz::money_settings& money) {
    require(dz::path_text_table(path, money).size() == path.orders.size() + 1, "a table line per order");
    const std::string csv = dz::path_csv(path);
    require(line_count(csv) == path.orders.size() + 1, "a CSV row per order");
    const std::string_view header = dz::is_shaped(path) ? dz::shaped_path_csv_header : dz::path_csv_header;
    require(csv.starts_with(std::string(header) + "\n"), "the CSV's header, a lot column for a shaped ladder");
    const auto columns = static_cast<std::size_t>(std::count(header.begin(), header.end(), ','));
    std::size_t commas = static_cast<std::size_t>(std::count(csv.begin(), csv.end(), ','));
    require(commas == columns * (path.orders.size() + 1), "every CSV row has the header's columns");
    const std::vector<std::string> summary = dz::path_summary_lines(path, money);
    if (path.break_even)
        require(summary[path.refused ? 1 : 0].starts_with("break-even with "), "the summary's break-even");
    const std::size_t expected_lines = (path.break_even ? 1U : 0U) + (path.refused ? 1U : 0U) +
                                       (dz::is_shaped(path) ? 1U : 0U) + (path.settings.stop_out_level ? 1U : 0U);
    require(summary.size() == expected_lines,
            "a line for the refusal, the break-even, a shape's report ladder and the stop-out level");
    if (path.stop_out && path.stop_out->price) require(*path.stop_out->price > 0, "no stop-out price at or below 0");
    require(!dz::path_heading(path, money).empty(), "a heading");
}

// Chances within [0, 1] that add up to 1, the reach falling order by
// order, take-profits with the walk from each open and a stop-out past the
// last; days with a volatility, at least 0. Without drift or swap, where a
// pip's worth is fixed, the result is minus the costs; the table, the CSV
// and the words hold a line each.
void check_odds(const dz::price_path& path, const dz::odds_texts& texts, const dz::money_settings& money) {
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::odds_settings> settings = dz::read_odds_settings(texts, refusal);
    require(settings.has_value() != refusal.has_value(), "odds settings or a refusal");
    if (refusal) {
        require(dz::option_refusal_words(*refusal).starts_with("--"), "an odds refusal names its option");
        require(dz::odds_field_words(*refusal).find("--") != 0, "an odds refusal in the fields' words");
        return;
    }
    const dz::odds_answer answer = dz::odds_of(path, *settings);
    require(answer.odds.has_value() == (answer.why_not == dz::no_odds::none), "odds or why not");
    require(answer.odds.has_value() || !dz::odds_refusal_line(path, answer).empty(), "why there are no odds");
    if (!answer.odds) {
        if (answer.why_not == dz::no_odds::no_stop_out) require(!path.stop_out, "no odds only without a stop-out");
        return;
    }
    const dz::ladder_odds& odds = *answer.odds;
    require(odds.orders.size() == static_cast<std::size_t>(path.stop_out->orders_open), "a step per open order");
    const auto chance = [](const dz::ext& p) { return p >= 0 && p <= 1; };
    dz::ext total = odds.stop_out.probability;
    for (std::size_t k = 0; k < odds.orders.size(); ++k) {
        const dz::odds_order& o = odds.orders[k];
        require(chance(o.reach) && chance(o.closes_here), "chances within [0, 1]");
        require(k == 0 ? o.reach == 1 : o.reach <= odds.orders[k - 1].reach, "the reach falls");
        require(o.take_profit_at < o.opens_at, "a take-profit with the walk");
        require(o.profit > 0, "a take-profit earns");
        require(o.take_profit_price.has_value() == path.quote.has_value(), "a take-profit price with a quote");
        total += o.closes_here;
    }
    require(total > 1 - 1e-12L && total < 1 + 1e-12L, "the chances add up to 1");
    require(odds.stop_out.pips >= odds.orders.back().opens_at, "the stop-out past the last open order");
    require(odds.expected_days.has_value() == settings->volatility.has_value(), "days with a volatility");
    if (odds.expected_days) require(*odds.expected_days >= 0 && *odds.expected_lot_days >= 0, "days at least 0");
    if (!settings->drift && !dz::swap_of_side(*settings, path.settings.side) &&
        path.money.how != dz::path_money::kind::base_account) {
        const dz::ext scale = odds.earned_at_take_profit + odds.stop_out.probability * odds.stop_out.loss + 1;
        const dz::ext gap = odds.expected_result + odds.expected_costs;
        require((gap < 0 ? -gap : gap) <= scale / 1e12L, "without drift the result is minus the costs");
    }
    if (odds.baskets_before_stop_out) {
        require(
            *odds.baskets_tenth_stopped_out >= 1 && *odds.baskets_half_stopped_out >= *odds.baskets_tenth_stopped_out,
            "one in ten stopped out no later than half");
    }
    require(dz::odds_text_table(path, odds, money).size() == odds.orders.size() + 1, "an odds line per order");
    require(line_count(dz::odds_csv(path, odds)) == odds.orders.size() + 2, "an odds CSV row per order");
    require(dz::odds_summary_lines(path, odds, money).size() >= 4, "the odds in words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::fuzz::texts input(data, size);
    dz::test::fake_view view;
    for (const char* control : controls) view.texts[control] = input.next();
    const dz::instrument_texts instrument = dz::fuzz::next_instrument(input);
    const std::string balance_text = input.next();
    dz::path_texts texts = dz::fuzz::next_path(input);
    const dz::money_settings money = dz::fuzz::money_from(input.next());
    texts.commission_per = input.next_given();
    dz::odds_texts odds = dz::fuzz::next_odds(input);
    if (!odds.take_profit && !odds.take_profit_money) odds.take_profit = "10";
    texts.shape = dz::fuzz::next_shape(input);
    const std::string& bytes = input.bytes();
    const std::size_t past_texts =
        std::min(bytes.size(), bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1);
    const double end = double_at(bytes, past_texts);
    check_axis(double_at(bytes, past_texts + 8), money);
    check_axis(end, money);

    double balance = 0;
    const bool has_balance = dz::read_balance(balance_text, balance) == dz::field_ok;
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::path_settings> settings =
        dz::read_path_settings(texts, has_balance ? std::optional<double>(balance) : std::nullopt, refusal);
    require(settings.has_value() != refusal.has_value(), "settings or a refusal");
    if (refusal) {
        require(dz::option_refusal_words(*refusal).starts_with("--" + refusal->option), "a refusal names its option");
        require(dz::path_field_words(*refusal).find("--") != 0, "a field's refusal in the fields' words");
        return 0;
    }
    require(settings->spread >= 0 && settings->spread <= dz::largest_spread, "spread in range");
    require(settings->commission >= 0 && settings->commission <= dz::largest_commission, "commission in range");
    if (settings->stop_out_level)
        require(*settings->stop_out_level > 0 && *settings->stop_out_level <= dz::largest_stop_out_level,
                "stop-out level in range");

    std::optional<dz::instrument_refusal> refused;
    const std::optional<dz::instrument> traded = dz::read_instrument(instrument, "USD", refused);
    const dz::fuzz::traded_run run(view, money, traded);
    if (!run.completed()) return 0;
    if (settings->shape) check_shape(*settings->shape);
    if (dz::price_refusal(run.state(), traded, settings->side, settings->shape)) return 0;
    const dz::price_path path = dz::path_of(run.state(), *settings, traded);
    check_figures(path, run.state());
    check_curve(path, std::isfinite(end) ? std::clamp(std::abs(end), 0.0, 1e6) : 0.0);
    check_formats(path, money);
    check_odds(path, odds, money);
    return 0;
}
