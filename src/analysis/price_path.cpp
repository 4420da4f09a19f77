// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/price_path.h"

#include "core/fields.h"
#include "core/ladder.h"
#include "core/parse.h"
#include "core/render.h"
#include "math/flmath.h"

#include <algorithm>
#include <cmath>

namespace dz {
namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The path's own figures take the decimal fields' syntax, but not their
// reading of "." or "-." as 0: a text without a digit is no figure at all.
int read_figure(const std::string& text, double& out, double lower, double upper) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        out = 0;
        return field_not_a_number;
    }
    return read_real_field(text, out, lower, upper);
}

// How close two extended figures must come to count as equal where a tie
// decides between two outcomes (the stop-out at an order's open or just
// before it): 2^-60 of their size, a few hundred units of the last place.
bool reaches(const ext& value, const ext& mark) {
    const ext slack = mark / ext(1152921504606846976ULL);  // 2^60
    return value >= mark - (slack < 0 ? -slack : slack);
}

ext pips_per_unit(const path_quote& quote) { return quote.jpy_quote ? 100 : 10000; }

// The price `pips` against the first order's open.
ext price_at(const path_quote& quote, ladder_side side, const ext& pips) {
    const ext units = pips_per_unit(quote);
    const ext first = typed_decimal(quote.price) * units;
    return (side == ladder_side::buy ? first - pips : first + pips) / units;
}

}  // namespace

ext pip_size(const path_quote& quote) { return ext(1) / pips_per_unit(quote); }

std::string path_field_words(const path_refusal& refusal) {
    std::string words = refusal.message.rfind("--", 0) == 0 ? refusal.message.substr(2) : refusal.message;
    constexpr std::string_view option = "stop-out:";
    if (const std::size_t at = words.find(option); at != std::string::npos)
        words.replace(at, option.size(), "stop-out level:");
    return words;
}

std::optional<path_settings> read_path_settings(const path_texts& texts, std::optional<double> balance,
                                                std::optional<path_refusal>& refusal) {
    refusal.reset();
    const auto refuse = [&refusal](const char* option, std::string message) {
        refusal = path_refusal{option, std::move(message)};
        return std::optional<path_settings>();
    };
    path_settings settings;
    settings.balance = balance;
    if (texts.level_orders) {
        std::int32_t orders = 0;
        if (read_int_field(*texts.level_orders, 1, 2, orders) != field_ok)
            return refuse("level-orders", "--level-orders: " + quoted(*texts.level_orders) + " is not 1 or 2");
        settings.level_orders = orders;
    }
    if (texts.side) {
        const std::string_view side = trimmed(*texts.side);
        if (side == "buy") {
            settings.side = ladder_side::buy;
        } else if (side == "sell") {
            settings.side = ladder_side::sell;
        } else {
            return refuse("side", "--side: " + quoted(*texts.side) + " is not buy or sell");
        }
    }
    if (texts.spread && read_figure(*texts.spread, settings.spread, 0, largest_spread) != field_ok)
        return refuse("spread", "--spread: " + quoted(*texts.spread) + " is not a number of pips from 0 to 100");
    if (texts.commission && read_figure(*texts.commission, settings.commission, 0, largest_commission) != field_ok) {
        return refuse("commission", "--commission: " + quoted(*texts.commission) + " is not an amount from 0 to 1000");
    }
    if (texts.stop_out) {
        double level = 0;
        if (read_figure(*texts.stop_out, level, 0, largest_stop_out_level) != field_ok || !(level > 0)) {
            return refuse("stop-out",
                          "--stop-out: " + quoted(*texts.stop_out) + " is not a percentage above 0 and at most 1000");
        }
        if (!balance) return refuse("stop-out", "--stop-out needs --balance: the stop-out depends on the balance");
        settings.stop_out_level = level;
    }
    return settings;
}

std::optional<std::int32_t> order_below_zero(const calc_state& run, const path_quote& quote, ladder_side side) {
    if (side == ladder_side::sell) return std::nullopt;
    const ext first = typed_decimal(quote.price) * pips_per_unit(quote);
    for (std::int32_t order = 1; order <= run.maxorders; ++order) {
        // At or below 0 counts a price that is 0 but for the last unit of
        // the extended type as 0.
        if (reaches(ext((order - 1) * run.pipstarter), first)) return order;
    }
    return std::nullopt;
}

std::optional<path_quote> quote_of(const std::optional<instrument>& traded) {
    if (!traded || !traded->pair || !traded->price) return std::nullopt;
    return path_quote{*traded->price, traded->pair->quote == "JPY"};
}

std::optional<std::string> price_refusal(const calc_state& run, const std::optional<instrument>& traded,
                                         ladder_side side) {
    const std::optional<path_quote> quote = quote_of(traded);
    if (!quote) return std::nullopt;
    const std::optional<std::int32_t> order = order_below_zero(run, *quote, side);
    if (!order) return std::nullopt;
    return "a buy ladder of " + traded->pair->name() + " from " + render_general(quote->price, money_settings{}) +
           " would open order " + std::to_string(*order) + ", " + std::to_string((*order - 1) * run.pipstarter) +
           " pips lower, at a price at or below 0";
}

price_path path_of(const calc_state& run, const path_settings& settings, const std::optional<instrument>& traded) {
    const std::optional<path_quote> quote = quote_of(traded);
    price_path path;
    path.settings = settings;
    path.numpairs = run.numpairs;
    path.pipstarter = run.pipstarter;
    path.quote = quote;
    const typed_figures figures = traded ? typed_figures_of(*traded, run.standardlot)
                                         : typed_figures{ext(lot_unit(run)), ext(contract_size(run))};
    const ext& pip = figures.pip_value;
    path.pip_value = pip;
    const ext& margin_of_lot = figures.lot_margin;
    const ext spread = typed_decimal(settings.spread);
    const ext commission = typed_decimal(settings.commission);
    const ext cost_in_pips = spread + commission / pip;  // what a basket pays before it gains
    const std::int64_t per_level = static_cast<std::int64_t>(settings.level_orders) * run.numpairs;
    const ext hundredths_per_margin = ext(run.accountleverage) * 100;
    const bool has_balance = settings.balance.has_value();
    const ext balance = has_balance ? typed_decimal(*settings.balance) : ext(0);

    // Lots in hundredths, which the rounded lots are exactly: the sums of
    // the lots and of the lots times their pips are then exact integers.
    std::int64_t lots = 0;
    std::int64_t weighted = 0;
    path.orders.reserve(static_cast<std::size_t>(run.maxorders > 0 ? run.maxorders : 0));
    walk_levels(run, [&](std::int32_t level, double lot, double, double) {
        const std::int64_t hundredths = std::llround(lot * 100);
        const std::int32_t opens_at = (level - 1) * run.pipstarter;
        lots += hundredths;
        weighted += hundredths * opens_at;
        const ext open = ext(lots * per_level);              // in hundredths of a lot
        const ext behind = ext(lots * opens_at - weighted);  // the lots times the pips each stands behind
        path_order o;
        o.order = level;
        o.opens_at = opens_at;
        if (quote) o.price = price_at(*quote, settings.side, ext(opens_at));
        o.open_lots = open / 100;
        o.floating_loss = ((behind + ext(lots) * spread) * pip + ext(lots) * commission) * ext(per_level) / 100;
        // Products before the one division: lots times an instrument's
        // margin are often exact, and a half cent then stays a half.
        o.margin = open * margin_of_lot / hundredths_per_margin;
        if (has_balance) o.margin_level = (balance - o.floating_loss) / o.margin * 100;
        o.break_even = ext(weighted) / ext(lots) - cost_in_pips;
        o.retrace = behind / ext(lots) + cost_in_pips;
        path.orders.push_back(o);
    });
    if (quote && !path.orders.empty())
        path.break_even_price = price_at(*quote, settings.side, path.orders.back().break_even);

    if (!has_balance || !settings.stop_out_level || path.orders.empty()) return path;
    const ext kept = typed_decimal(*settings.stop_out_level) / 100;  // of the margin, at the stop-out
    const std::size_t last = path.orders.size() - 1;
    for (std::size_t k = 0; k <= last; ++k) {
        const path_order& o = path.orders[k];
        // The equity above the stop-out as order k opens, and what each pip
        // further takes of it while no other order opens.
        const ext room = balance - o.floating_loss - kept * o.margin;
        const ext per_pip = o.open_lots * pip;
        path_stop_out stop;
        stop.orders_open = o.order;
        stop.before_last_order = k < last;
        if (room <= 0) {
            stop.pips = o.opens_at;
        } else {
            // Price opens the next order first when the room lasts the
            // pipstarter's pips; at exactly that pip the next order is open.
            if (k < last && reaches(room, per_pip * run.pipstarter)) continue;
            stop.pips = ext(o.opens_at) + room / per_pip;
            if (k == last) stop.beyond_last_order = room / per_pip;
        }
        if (quote) {
            const ext price = price_at(*quote, settings.side, stop.pips);
            stop.below_price_zero = !(price > 0);
            if (!stop.below_price_zero) stop.price = price;
        }
        path.stop_out = stop;
        break;
    }
    return path;
}

ext floating_loss_at(const price_path& path, const ext& pips) {
    // The last order open at `pips`, and its loss as it opened plus what
    // each pip since has cost the lots then open.
    const path_order* open = nullptr;
    for (const path_order& o : path.orders) {
        if (ext(o.opens_at) > pips) break;
        open = &o;
    }
    if (open == nullptr) return 0;
    return open->floating_loss + (pips - open->opens_at) * open->open_lots * path.pip_value;
}

std::vector<path_point> path_curve(const price_path& path, double end, int between) {
    std::vector<path_point> points;
    if (!path.settings.balance || path.orders.empty()) return points;
    const ext balance = typed_decimal(*path.settings.balance);
    for (std::size_t k = 0; k < path.orders.size(); ++k) {
        // From order k's open up to the next one's, with orders 1 to k open:
        // the loss grows by the lots then open at every pip.
        const path_order& o = path.orders[k];
        const double from = o.opens_at;
        if (from > end) break;
        const double to = k + 1 < path.orders.size() ? std::min<double>(path.orders[k + 1].opens_at, end) : end;
        const int steps = to > from ? between + 1 : 0;
        for (int step = 0; step <= steps; ++step) {
            const double pips = steps == 0 ? from : from + (to - from) * step / steps;
            const ext equity = balance - (o.floating_loss + (ext(pips) - o.opens_at) * o.open_lots * path.pip_value);
            points.push_back({pips, static_cast<double>(equity), static_cast<double>(equity / o.margin * 100)});
            if (!(equity > 0)) return points;
        }
    }
    return points;
}

}  // namespace dz
