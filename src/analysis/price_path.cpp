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

}  // namespace

std::optional<path_settings> read_path_settings(const path_texts& texts, std::optional<double> balance,
                                                std::optional<path_refusal>& refusal) {
    refusal.reset();
    // A text that is not what the option takes.
    const auto refuse = [&refusal](const char* option, const std::string& text, const char* wanted) {
        refusal = path_refusal{option, path_refusal::reason::unreadable, text, wanted, {}, {}};
        return std::optional<path_settings>();
    };
    path_settings settings;
    settings.balance = balance;
    if (texts.level_orders) {
        std::int32_t orders = 0;
        if (read_int_field(*texts.level_orders, 1, 2, orders) != field_ok)
            return refuse("level-orders", *texts.level_orders, "1 or 2");
        settings.level_orders = orders;
    }
    if (texts.side) {
        const std::string_view side = trimmed(*texts.side);
        if (side == "buy") {
            settings.side = ladder_side::buy;
        } else if (side == "sell") {
            settings.side = ladder_side::sell;
        } else {
            return refuse("side", *texts.side, "buy or sell");
        }
    }
    if (texts.spread && read_figure(*texts.spread, settings.spread, 0, largest_spread) != field_ok)
        return refuse("spread", *texts.spread, "a number of pips from 0 to 100");
    if (texts.commission && read_figure(*texts.commission, settings.commission, 0, largest_commission) != field_ok) {
        return refuse("commission", *texts.commission, "an amount from 0 to 1000");
    }
    if (texts.commission_per) {
        const std::string_view per = trimmed(*texts.commission_per);
        if (per == "round-turn") {
            settings.commission_per = commission_charge::round_turn;
        } else if (per == "side") {
            settings.commission_per = commission_charge::per_side;
        } else {
            return refuse("commission-per", *texts.commission_per, "round-turn or side");
        }
    }
    if (texts.stop_out) {
        double level = 0;
        if (read_figure(*texts.stop_out, level, 0, largest_stop_out_level) != field_ok || !(level > 0)) {
            return refuse("stop-out", *texts.stop_out, "a percentage above 0 and at most 1000");
        }
        if (!balance) {
            refusal = path_refusal{"stop-out", path_refusal::reason::needs_other,    {}, {},
                                   "balance",  "the stop-out depends on the balance"};
            return std::nullopt;
        }
        settings.stop_out_level = level;
    }
    return settings;
}

std::optional<std::int32_t> order_below_zero(const ladder_inputs& run, const path_quote& quote, ladder_side side) {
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

std::optional<std::string> price_refusal(const ladder_inputs& run, const std::optional<instrument>& traded,
                                         ladder_side side) {
    const std::optional<path_quote> quote = quote_of(traded);
    if (!quote) return std::nullopt;
    const std::optional<std::int32_t> order = order_below_zero(run, *quote, side);
    if (!order) return std::nullopt;
    return "a buy ladder of " + traded->pair->name() + " from " + render_general(quote->price, money_settings{}) +
           " would open order " + std::to_string(*order) + ", " + std::to_string((*order - 1) * run.pipstarter) +
           " pips lower, at a price at or below 0";
}

namespace {

// The first order's open price in pips. A price as typed has few decimals
// and is then a whole number of 1/1024 pips: it is kept exact, so that a
// margin at a price is as exact as the price.
ext first_price_pips(double price, const ext& per_unit) {
    const ext pips = typed_decimal(price) * per_unit;
    const ext snapped = truncated(pips * 1024 + ext(1) / 2) / 1024;
    const ext gap = snapped > pips ? snapped - pips : pips - snapped;
    return gap <= pips / ext(1152921504606846976ULL) ? snapped : pips;  // 2^60
}

path_money money_of(const ladder_inputs& run, const std::optional<instrument>& traded, ladder_side side) {
    path_money m;
    const typed_figures figures = traded ? typed_figures_of(*traded, run.standardlot)
                                         : typed_figures{ext(lot_unit(run)), ext(contract_size(run))};
    m.pip_value = figures.pip_value;
    m.lot_margin = figures.lot_margin;
    const std::optional<path_quote> quote = quote_of(traded);
    if (!quote) return m;
    const instrument& i = *traded;
    m.contract = ext(contract_size(run));
    m.per_unit = pips_per_unit(*quote);
    m.first_pips = first_price_pips(*i.price, m.per_unit);
    m.toward = side == ladder_side::buy ? -1 : 1;
    if (i.pair->quote == i.account_currency) {
        m.how = path_money::kind::quote_account;
    } else if (i.pair->base == i.account_currency) {
        m.how = path_money::kind::base_account;
    } else {
        m.how = path_money::kind::cross;
        const ext rate = typed_decimal(i.rate->price);
        m.quote_worth = i.rate->pair.base == i.pair->quote ? rate : 1 / rate;
    }
    return m;
}

// The orders 1..count of a path at `pips`: their lots, loss and margin.
struct open_orders {
    const price_path& path;
    std::size_t count;  // 1 or more

    ext lots() const { return ext(path.lots_held[count - 1]); }  // hundredths, for one pair's level order
    ext weighted() const { return ext(path.lots_weighted[count - 1]); }
    ext per_level() const { return ext(path.per_level); }

    // The lots times the pips each stands behind its open, with the spread;
    // exact for whole pips.
    ext behind(const ext& pips) const {
        const ext spread = lots() * typed_decimal(path.settings.spread);
        // Only a pip count within 2^40 is taken as an integer: a far stop-out
        // of a tiny pip value is beyond what an integer holds.
        const double near = static_cast<double>(pips);
        if (near >= 0 && near < 1099511627776.0) {  // 2^40
            const auto whole = static_cast<std::int64_t>(near);
            if (ext(whole) == pips)
                return ext(path.lots_held[count - 1] * whole - path.lots_weighted[count - 1]) + spread;
        }
        return lots() * pips - weighted() + spread;
    }

    ext loss(const ext& pips) const {
        const path_money& m = path.money;
        const ext commission = lots() * typed_decimal(path.settings.commission);
        if (m.how == path_money::kind::base_account)
            return (behind(pips) * m.contract / m.price_pips(pips) + commission) * per_level() / 100;
        return (behind(pips) * m.pip_value + commission) * per_level() / 100;
    }

    // Products before the one division: lots times a margin are often
    // exact, and a half cent then stays a half.
    ext margin(const ext& pips) const {
        const path_money& m = path.money;
        const ext open = lots() * per_level();
        const ext hundredths_per_margin = ext(path.leverage) * 100;
        switch (m.how) {
            case path_money::kind::fixed:
                return open * m.lot_margin / hundredths_per_margin;
            case path_money::kind::quote_account:
                return open * m.contract * m.price_pips(pips) / (m.per_unit * hundredths_per_margin);
            case path_money::kind::base_account:
                return open * m.contract / hundredths_per_margin;
            case path_money::kind::cross:
                return open * m.contract * m.price_pips(pips) * m.quote_worth / (m.per_unit * hundredths_per_margin);
        }
        return 0;
    }

    // Where the orders' profit, less the commission still to pay as they
    // close, is 0: the lots' weighted open less what they cost in pips,
    // where a pip is converted at the current price a line of its own.
    ext break_even() const {
        const path_money& m = path.money;
        const ext spread = typed_decimal(path.settings.spread);
        ext costs = typed_decimal(path.settings.commission);
        if (path.settings.commission_per == commission_charge::per_side) costs *= 2;
        if (m.how == path_money::kind::base_account) {
            return (m.contract * (weighted() - lots() * spread) - lots() * costs * m.first_pips) /
                   (lots() * (m.contract + m.toward * costs));
        }
        return weighted() / lots() - (spread + costs / m.pip_value);
    }
};

}  // namespace

price_path path_of(const ladder_inputs& run, const path_settings& settings, const std::optional<instrument>& traded) {
    price_path path;
    path.settings = settings;
    path.numpairs = run.numpairs;
    path.pipstarter = run.pipstarter;
    path.standardlot = run.standardlot;
    path.no_instrument = !traded.has_value();
    path.quote = quote_of(traded);
    path.money = money_of(run, traded, settings.side);
    path.pip_value = path.money.how == path_money::kind::base_account ? path.money.contract / path.money.first_pips
                                                                      : path.money.pip_value;
    path.per_level = static_cast<std::int64_t>(settings.level_orders) * run.numpairs;
    path.leverage = run.accountleverage;
    const std::size_t n = static_cast<std::size_t>(run.maxorders > 0 ? run.maxorders : 0);
    path.orders.reserve(n);
    // Lots in hundredths, which the rounded lots are exactly: the sums of
    // the lots and of the lots times their pips are then exact integers.
    std::int64_t lots = 0;
    std::int64_t weighted = 0;
    walk_levels(run, [&](std::int32_t level, double lot, double, double) {
        const std::int64_t hundredths = std::llround(lot * 100);
        const std::int32_t opens_at = (level - 1) * run.pipstarter;
        lots += hundredths;
        weighted += hundredths * opens_at;
        path.lots_held.push_back(lots);
        path.lots_weighted.push_back(weighted);
        path_order o;
        o.order = level;
        o.opens_at = opens_at;
        if (path.quote) o.price = path.money.price_pips(ext(opens_at)) / path.money.per_unit;
        path.orders.push_back(o);
    });
    if (path.orders.empty()) return path;

    const bool has_balance = settings.balance.has_value();
    const ext balance = has_balance ? typed_decimal(*settings.balance) : ext(0);
    // The share of the margin the broker keeps, with a balance and a level.
    const bool kept = has_balance && settings.stop_out_level.has_value();
    const ext kept_share = kept ? typed_decimal(*settings.stop_out_level) / 100 : ext(0);
    const auto orders = [&](std::size_t count) { return open_orders{path, count}; };
    const auto equity = [&](std::size_t count, const ext& pips) { return balance - orders(count).loss(pips); };

    // Where the stop-out comes while `count` orders are open, from `from`
    // pips on: the equity is a line in the pips between two opens (times
    // the price, where a pip is converted at it), so it is solved exactly.
    const auto stop_from = [&](std::size_t count, const ext& from) -> std::optional<ext> {
        const open_orders open = orders(count);
        const path_money& m = path.money;
        const ext level = kept_share;
        const ext room = equity(count, from) - level * open.margin(from);
        if (room <= 0) return from;
        const ext held_lots = open.lots() * open.per_level() / 100;
        ext at = room;
        ext slope = 0;
        switch (m.how) {
            case path_money::kind::fixed:
                slope = -held_lots * m.pip_value;
                break;
            case path_money::kind::quote_account:
            case path_money::kind::cross:
                slope = -held_lots * m.pip_value -
                        level * held_lots * m.contract * m.quote_worth * m.toward / (m.per_unit * run.accountleverage);
                break;
            case path_money::kind::base_account: {
                const ext commission = held_lots * typed_decimal(settings.commission);
                const ext held = balance - commission - level * held_lots * m.contract / run.accountleverage;
                at = room * m.price_pips(from);
                slope = held * m.toward - m.contract * held_lots;
                break;
            }
        }
        if (!(slope < 0)) {
            path.without_stop_out = no_stop_out::equity_stays;
            return std::nullopt;
        }
        const ext pips = from + at / -slope;
        if (path.quote && !(m.price_pips(pips) > 0)) {
            path.without_stop_out = no_stop_out::price_zero;
            return std::nullopt;
        }
        return pips;
    };

    std::optional<ext> stop_pips;
    std::size_t opened = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const ext at = ext(path.orders[k - 1].opens_at);
        // Free margin must cover the order's margin once it is open, with
        // its spread and commission charged.
        if (has_balance && !reaches(equity(k, at), orders(k).margin(at))) {
            order_refusal why;
            why.order = static_cast<std::int32_t>(k);
            why.equity = equity(k, at);
            why.margin_in_use = k > 1 ? orders(k - 1).margin(at) : ext(0);
            why.margin = orders(k).margin(at) - why.margin_in_use;
            path.refused = why;
            if (kept && opened > 0) stop_pips = stop_from(opened, at);
            break;
        }
        opened = k;
        if (!kept) continue;
        // Price opens the next order first when the room lasts to its open;
        // at exactly that pip the next order is open.
        if (k < n) {
            const ext next = ext(path.orders[k].opens_at);
            if (reaches(equity(k, next), kept_share * orders(k).margin(next))) continue;
        }
        stop_pips = stop_from(k, at);
        break;
    }
    path.orders_opened = static_cast<std::int32_t>(opened);
    if (kept && opened == 0) path.without_stop_out = no_stop_out::no_order;

    for (path_order& o : path.orders) {
        const ext at = ext(o.opens_at);
        const auto k = static_cast<std::size_t>(o.order);
        if (k <= opened) {
            o.status = order_status::open;
        } else if (stop_pips && at > *stop_pips) {
            o.status = order_status::after_stop_out;
            continue;
        } else {
            o.status = order_status::refused;
        }
        const std::size_t count = std::min(k, opened);
        o.orders_open = static_cast<std::int32_t>(count);
        if (count == 0) continue;
        const open_orders open = orders(count);
        o.open_lots = open.lots() * open.per_level() / 100;
        o.floating_loss = open.loss(at);
        o.margin = open.margin(at);
        if (has_balance) o.margin_level = (balance - o.floating_loss) / o.margin * 100;
        o.break_even = open.break_even();
        o.retrace = at - o.break_even;
    }
    if (opened > 0) {
        const path_order& last = path.orders[opened - 1];
        path.break_even = last.break_even;
        path.break_even_retrace = last.retrace;
        if (path.quote) path.break_even_price = path.money.price_pips(last.break_even) / path.money.per_unit;
    }
    if (stop_pips) {
        path_stop_out stop;
        stop.pips = *stop_pips;
        stop.orders_open = static_cast<std::int32_t>(opened);
        stop.before_last_order = opened < n;
        if (!stop.before_last_order) stop.beyond_last_order = *stop_pips - ext(path.orders.back().opens_at);
        if (path.quote) stop.price = path.money.price_pips(*stop_pips) / path.money.per_unit;
        path.stop_out = stop;
        path.without_stop_out = no_stop_out::none;
    }
    return path;
}

namespace {

// The orders open at `pips`: those opened at or before it.
std::size_t open_at(const price_path& path, const ext& pips) {
    std::size_t count = 0;
    for (const path_order& o : path.orders) {
        if (o.order > path.orders_opened || ext(o.opens_at) > pips) break;
        count = static_cast<std::size_t>(o.order);
    }
    return count;
}

}  // namespace

ext floating_loss_at(const price_path& path, const ext& pips) {
    const std::size_t count = open_at(path, pips);
    return count == 0 ? ext(0) : open_orders{path, count}.loss(pips);
}

ext margin_at(const price_path& path, const ext& pips) {
    const std::size_t count = open_at(path, pips);
    return count == 0 ? ext(0) : open_orders{path, count}.margin(pips);
}

ext closing_commission(const price_path& path, std::size_t count) {
    if (path.settings.commission_per != commission_charge::per_side) return 0;
    const open_orders open{path, count};
    return open.lots() * typed_decimal(path.settings.commission) * open.per_level() / 100;
}

ext pips_earning(const price_path& path, std::size_t count, const ext& target) {
    const open_orders open{path, count};
    const path_money& m = path.money;
    const ext spread = typed_decimal(path.settings.spread);
    ext costs = typed_decimal(path.settings.commission);
    if (path.settings.commission_per == commission_charge::per_side) costs *= 2;
    // What the lots of one level order must earn in the quote, per lot in hundredths.
    const ext owed = target * 100 / open.per_level() + open.lots() * costs;
    if (m.how == path_money::kind::base_account) {
        // The profit converted at the closing price: still one line in the pips.
        return (m.contract * (open.weighted() - open.lots() * spread) - owed * m.first_pips) /
               (open.lots() * m.contract + owed * m.toward);
    }
    return (open.weighted() - open.lots() * spread - owed / m.pip_value) / open.lots();
}

ext pip_value_at(const price_path& path, const ext& pips) {
    const path_money& m = path.money;
    return m.how == path_money::kind::base_account ? m.contract / m.price_pips(pips) : m.pip_value;
}

ext order_lots(const price_path& path, std::size_t k) {
    const std::int64_t held = path.lots_held[k - 1] - (k > 1 ? path.lots_held[k - 2] : 0);
    return ext(held) * ext(path.per_level) / 100;
}

ext orders_lots(const price_path& path, std::size_t count) {
    return ext(path.lots_held[count - 1]) * ext(path.per_level) / 100;
}

std::vector<path_point> path_curve(const price_path& path, double end, int between) {
    std::vector<path_point> points;
    if (!path.settings.balance || path.orders_opened == 0) return points;
    const ext balance = typed_decimal(*path.settings.balance);
    // The basket is closed at the stop-out: the curve ends there.
    if (path.stop_out) end = std::min(end, static_cast<double>(path.stop_out->pips));
    // A falling price ends at 0, and a pip is worth nothing past it: the
    // curve ends before a price of 0.
    const bool falls_to_zero = path.quote && path.money.toward < 0;
    if (falls_to_zero) end = std::min(end, static_cast<double>(path.money.first_pips));
    const auto point = [&](std::size_t count, double pips) {
        if (falls_to_zero && !(path.money.price_pips(ext(pips)) > 0)) return false;
        const open_orders open{path, count};
        const ext equity = balance - open.loss(ext(pips));
        points.push_back(
            {pips, static_cast<double>(equity), static_cast<double>(equity / open.margin(ext(pips)) * 100)});
        return equity > 0;
    };
    const auto opened = static_cast<std::size_t>(path.orders_opened);
    for (std::size_t k = 1; k <= opened; ++k) {
        // From order k's open up to the next one's, with orders 1 to k open:
        // the loss grows by the lots then open at every pip.
        const double from = path.orders[k - 1].opens_at;
        if (from > end) break;
        const double to = k < opened ? std::min<double>(path.orders[k].opens_at, end) : end;
        const int steps = to > from ? between + 1 : 0;
        for (int step = 0; step <= steps; ++step) {
            // The last step lands on `to` itself: from + (to - from) may round past it.
            const double pips = steps == 0 ? from : step == steps ? to : from + (to - from) * step / steps;
            if (!point(k, pips)) return points;
        }
    }
    return points;
}

std::size_t orders_before_stop_out(const price_path& path) {
    if (!path.stop_out) return 0;
    const ext stop_out = path.stop_out->pips;
    return static_cast<std::size_t>(std::count_if(path.orders.begin(), path.orders.end(),
                                                  [&](const path_order& o) { return ext(o.opens_at) <= stop_out; }));
}

}  // namespace dz
