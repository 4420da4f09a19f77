// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/price_path.h"

#include "analysis/quick_room.h"

#include "core/fields.h"
#include "core/ladder.h"
#include "core/parse.h"
#include "core/render.h"
#include "math/flmath.h"

#include <algorithm>
#include <cmath>

namespace dz {
namespace {

// How close two extended figures must come to count as equal where a tie
// decides between two outcomes (the stop-out at an order's open or just
// before it): 2^-60 of their size, a few hundred units of the last place.
bool reaches(const ext& value, const ext& mark) {
    // Times 2^-60, exactly as divided by 2^60: a scaling by a power of two
    // is rounded once either way, and a multiplication costs less.
    const ext slack = mark * ext(0x1p-60);
    return value >= mark - (slack < 0 ? -slack : slack);
}

ext pips_per_unit(const path_quote& quote) { return quote.jpy_quote ? 100 : 10000; }

}  // namespace

int read_path_figure(const std::string& text, double& out, double lower, double upper) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        out = 0;
        return field_not_a_number;
    }
    return read_real_field(text, out, lower, upper);
}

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
    if (texts.spread && read_path_figure(*texts.spread, settings.spread, 0, largest_spread) != field_ok)
        return refuse("spread", *texts.spread, "a number of pips from 0 to 100");
    if (texts.commission &&
        read_path_figure(*texts.commission, settings.commission, 0, largest_commission) != field_ok) {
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
    settings.shape = read_ladder_shape(texts.shape, refusal);
    if (refusal) return std::nullopt;
    if (texts.stop_out) {
        double level = 0;
        if (read_path_figure(*texts.stop_out, level, 0, largest_stop_out_level) != field_ok || !(level > 0)) {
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

namespace {

std::optional<std::int32_t> first_below_zero(const std::vector<shaped_order>& orders, const path_quote& quote,
                                             ladder_side side) {
    if (side == ladder_side::sell) return std::nullopt;
    const ext first = typed_decimal(quote.price) * pips_per_unit(quote);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // At or below 0 counts a price that is 0 but for the last unit of
        // the extended type as 0.
        if (reaches(ext(orders[i].opens_tenths) / 10, first)) return static_cast<std::int32_t>(i + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> order_below_zero(const ladder_inputs& run, const path_quote& quote, ladder_side side,
                                             const std::optional<ladder_shape>& shape) {
    if (side == ladder_side::sell) return std::nullopt;
    return first_below_zero(shaped_orders(run, shape), quote, side);
}

ext path_quote::smallest_price() const { return jpy_quote ? ext(1) / 1000 : ext(1) / 100000; }

std::optional<path_quote> quote_of(const std::optional<instrument>& traded) {
    if (!traded || !traded->pair || !traded->price) return std::nullopt;
    return path_quote{*traded->price, traded->pair->quote == "JPY"};
}

std::optional<std::string> price_refusal(const ladder_inputs& run, const std::optional<instrument>& traded,
                                         ladder_side side, const std::optional<ladder_shape>& shape) {
    if (shape)
        if (std::optional<std::string> step = shape_refusal(run, *shape)) return step;
    const std::optional<path_quote> quote = quote_of(traded);
    if (!quote) return std::nullopt;
    const std::optional<std::int32_t> order = order_below_zero(run, *quote, side, shape);
    if (!order) return std::nullopt;
    const std::int64_t tenths = shaped_orders(run, shape)[static_cast<std::size_t>(*order - 1)].opens_tenths;
    return "a buy ladder of " + traded->pair->name() + " from " + render_general(quote->price, money_settings{}) +
           " would open order " + std::to_string(*order) + ", " + tenths_text(tenths) +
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

// The orders 1..count of a path at `at`, in the path's units (whole pips,
// or tenths where the steps have them): their lots, loss and margin. Each
// product comes before its one division, and counting in units multiplies
// and divides by exactly 1 for a ladder of whole pips.
struct open_orders {
    const price_path& path;
    std::size_t count;  // 1 or more

    ext lots() const { return ext(path.lots_held[count - 1]); }     // hundredths, for one pair's level order
    ext weighted() const { return path.lots_weighted[count - 1]; }  // hundredths times units
    ext per_level() const { return ext(path.per_level); }
    ext units() const { return ext(path.units_per_pip); }
    // The price in the path's units.
    ext price_units(const ext& at) const { return path.money.first_pips * units() + path.money.toward * at; }

    // The lots times the units each stands behind its open, with the
    // spread; exact for whole units.
    ext behind(const ext& at) const {
        const ext spread = lots() * path.typed_spread * units();
        // Only a count within 2^40 is taken as an integer: a far stop-out
        // of a tiny pip value is beyond what an integer holds.
        const double near = static_cast<double>(at);
        if (near >= 0 && near < 1099511627776.0) {  // 2^40
            const auto whole = static_cast<std::int64_t>(near);
            if (ext(whole) == at) return (lots() * ext(whole) - weighted()) + spread;
        }
        return lots() * at - weighted() + spread;
    }

    ext loss(const ext& at) const {
        const path_money& m = path.money;
        const ext commission = lots() * path.typed_commission;
        if (m.how == path_money::kind::base_account) {
            return (behind(at) * m.contract / price_units(at) + commission) * per_level() / 100;
        }
        return (behind(at) * m.pip_value + commission * units()) * per_level() / (units() * 100);
    }

    // Lots times a margin are often exact, and a half cent then stays a half.
    ext margin(const ext& at) const {
        const path_money& m = path.money;
        const ext open = lots() * per_level();
        const ext hundredths_per_margin = ext(path.leverage) * 100;
        switch (m.how) {
            case path_money::kind::fixed:
                return open * m.lot_margin / hundredths_per_margin;
            case path_money::kind::quote_account:
                return open * m.contract * price_units(at) / (m.per_unit * units() * hundredths_per_margin);
            case path_money::kind::base_account:
                return open * m.contract / hundredths_per_margin;
            case path_money::kind::cross:
                return open * m.contract * price_units(at) * m.quote_worth /
                       (m.per_unit * units() * hundredths_per_margin);
        }
        return 0;
    }

    // Where the orders' profit, less the commission still to pay as they
    // close, is 0, in pips: the lots' weighted open less what they cost in
    // pips, where a pip is converted at the current price a line of its own.
    ext break_even() const {
        const path_money& m = path.money;
        const ext spread = path.typed_spread;
        ext costs = path.typed_commission;
        if (path.settings.commission_per == commission_charge::per_side) costs *= 2;
        if (m.how == path_money::kind::base_account) {
            return (m.contract * (weighted() - lots() * spread * units()) - lots() * costs * m.first_pips * units()) /
                   (lots() * (m.contract + m.toward * costs) * units());
        }
        return weighted() / (lots() * units()) - (spread + costs / m.pip_value);
    }
};

// A whole path, or (for the survival map) only as far as its stop-out.
enum class path_detail { table, stop_out };

// What a path holds that its orders leave alone: its settings and money.
price_path path_frame(const ladder_inputs& run, const path_settings& settings,
                      const std::optional<instrument>& traded) {
    price_path path;
    path.settings = settings;
    path.typed_spread = typed_decimal(settings.spread);
    path.typed_commission = typed_decimal(settings.commission);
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
    if (settings.balance) path.typed_balance = typed_decimal(*settings.balance);
    // The share of the margin the broker keeps, with a balance and a level.
    if (settings.balance && settings.stop_out_level) path.kept_share = typed_decimal(*settings.stop_out_level) / 100;
    return path;
}

// The orders into `path`, and each one's open in the path's units into
// `opens`; with path_detail::stop_out, their lots alone.
void place_orders(price_path& path, const std::vector<shaped_order>& shaped, path_detail detail,
                  std::vector<std::int64_t>& opens) {
    const std::size_t n = shaped.size();
    // Lots in hundredths, which the rounded lots are exactly, and opens in
    // the path's units: the sums of the lots and of the lots times their
    // opens are then exact integers.
    const bool tenths =
        std::any_of(shaped.begin(), shaped.end(), [](const shaped_order& o) { return o.opens_tenths % 10 != 0; });
    path.units_per_pip = tenths ? 10 : 1;
    const std::int64_t tenths_per_unit = tenths ? 1 : 10;
    const ext units = ext(path.units_per_pip);
    std::int64_t lots = 0;
    ext weighted = 0;
    path.orders.clear();
    path.lots_held.clear();
    path.lots_weighted.clear();
    opens.clear();
    if (detail == path_detail::table) path.orders.reserve(n);
    path.lots_held.reserve(n);
    path.lots_weighted.reserve(n);
    opens.reserve(n);
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const std::int64_t hundredths = shaped[i].lot_hundredths;
        const std::int64_t units_open = shaped[i].opens_tenths / tenths_per_unit;
        lots += hundredths;
        weighted += ext(hundredths) * ext(units_open);
        path.lots_held.push_back(lots);
        path.lots_weighted.push_back(weighted);
        opens.push_back(units_open);
        if (detail == path_detail::stop_out) continue;
        path_order o;
        o.order = static_cast<std::int32_t>(i + 1);
        o.opens_tenths = shaped[i].opens_tenths;
        o.lot_hundredths = hundredths;
        o.opens_at = ext(units_open) / units;
        if (path.quote) o.price = path.money.price_pips(o.opens_at) / path.money.per_unit;
        path.orders.push_back(o);
    }
}

// Price running through the orders placed, opening at `opens`: the orders
// that open, the refusal, the stop-out or why none comes, and with
// path_detail::table each order's figures and the break-even.
void walk_orders(price_path& path, const std::vector<std::int64_t>& opens, path_detail detail) {
    const std::size_t n = opens.size();
    if (n == 0) return;
    const path_settings& settings = path.settings;
    const ext units = ext(path.units_per_pip);
    const bool has_balance = settings.balance.has_value();
    const ext& balance = path.typed_balance;
    const bool kept = has_balance && settings.stop_out_level.has_value();
    const ext& kept_share = path.kept_share;
    const auto orders = [&](std::size_t count) { return open_orders{path, count}; };
    const auto equity = [&](std::size_t count, const ext& pips) { return balance - orders(count).loss(pips); };

    // The least price in the path's units, below which nothing is quoted.
    const ext least_units = path.quote ? path.quote->smallest_price() * path.money.per_unit * units : ext(0);
    // Where the stop-out comes while `count` orders are open, from `from`
    // (in the path's units) on: the equity is a line in the pips between
    // two opens (times the price, where a pip is converted at it), so it is
    // solved exactly. The answer is in units too, with its price in units
    // and the floating loss there where it is solved for the price.
    struct stop_solution {
        ext at;
        ext price_units;
        std::optional<ext> loss;
    };
    const auto out_of_reach = [&](const ext& price_units) {
        if (!path.quote || price_units > least_units) return false;
        path.without_stop_out = price_units > 0 ? no_stop_out::price_least : no_stop_out::price_zero;
        return true;
    };
    const auto stop_from = [&](std::size_t count, const ext& from) -> std::optional<stop_solution> {
        const open_orders open = orders(count);
        const path_money& m = path.money;
        const ext level = kept_share;
        const ext room = equity(count, from) - level * open.margin(from);
        if (room <= 0) return stop_solution{from, open.price_units(from), std::nullopt};
        const ext held_lots = open.lots() * open.per_level() / 100;
        if (m.how == path_money::kind::base_account && m.toward < 0) {
            // A buy ladder whose pip is converted at the price loses as
            // 1/price: with a large balance the stop-out comes near a price
            // of 0, where the pips against the first open hold no bits of
            // the price left. Solved for the price instead, the loss there
            // is the balance less the margin the broker keeps, to the cent.
            // loss = (behind * contract / price + commission) * per level / 100,
            // behind = opens' lots times price less the lots times price.
            const ext kept_loss = balance - level * open.margin(from);
            const ext first_units = m.first_pips * units;
            const ext spread = open.lots() * path.typed_spread * units;
            const ext behind_at_zero = open.lots() * first_units - open.weighted() + spread;
            const ext commission = open.lots() * path.typed_commission;
            const ext per_price = kept_loss * 100 / open.per_level() + open.lots() * m.contract - commission;
            if (!(per_price > 0)) return stop_solution{from, open.price_units(from), std::nullopt};
            const ext price_units = behind_at_zero * m.contract / per_price;
            if (out_of_reach(price_units)) return std::nullopt;
            return stop_solution{first_units - price_units, price_units, kept_loss};
        }
        ext at = room;
        ext slope = 0;
        switch (m.how) {
            case path_money::kind::fixed:
                slope = -held_lots * m.pip_value;
                break;
            case path_money::kind::quote_account:
            case path_money::kind::cross:
                slope = -held_lots * m.pip_value -
                        level * held_lots * m.contract * m.quote_worth * m.toward / (m.per_unit * path.leverage);
                break;
            case path_money::kind::base_account: {
                const ext commission = held_lots * path.typed_commission;
                const ext held = balance - commission - level * held_lots * m.contract / path.leverage;
                at = room * open.price_units(from) / units;
                slope = held * m.toward - m.contract * held_lots;
                break;
            }
        }
        if (!(slope < 0)) {
            path.without_stop_out = no_stop_out::equity_stays;
            return std::nullopt;
        }
        const ext at_units = from + at * units / -slope;
        const ext price_units = open.price_units(at_units);
        if (out_of_reach(price_units)) return std::nullopt;
        return stop_solution{at_units, price_units, std::nullopt};
    };

    // The checks below, each decided in doubles where they leave no doubt.
    const quick_room quick(path);
    const double kept_share_near = static_cast<double>(kept_share);
    const auto margin_covered = [&](std::size_t count, std::int64_t at_units) {
        if (const std::optional<bool> sure = quick.reaches(count, at_units, 1)) return *sure;
        const ext at = ext(at_units);
        return reaches(equity(count, at), orders(count).margin(at));
    };
    const auto room_lasts = [&](std::size_t count, std::int64_t at_units) {
        if (const std::optional<bool> sure = quick.reaches(count, at_units, kept_share_near)) return *sure;
        const ext at = ext(at_units);
        return reaches(equity(count, at), kept_share * orders(count).margin(at));
    };

    std::optional<stop_solution> stop;
    std::size_t opened = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const ext at = ext(opens[k - 1]);
        // Free margin must cover the order's margin once it is open, with
        // its spread and commission charged.
        if (has_balance && !margin_covered(k, opens[k - 1])) {
            order_refusal why;
            why.order = static_cast<std::int32_t>(k);
            why.equity = equity(k, at);
            why.margin_in_use = k > 1 ? orders(k - 1).margin(at) : ext(0);
            why.margin = orders(k).margin(at) - why.margin_in_use;
            path.refused = why;
            if (kept && opened > 0) stop = stop_from(opened, at);
            break;
        }
        opened = k;
        if (!kept) continue;
        // Price opens the next order first when the room lasts to its open;
        // at exactly that pip the next order is open.
        if (k < n && room_lasts(k, opens[k])) continue;
        stop = stop_from(k, at);
        break;
    }
    path.orders_opened = static_cast<std::int32_t>(opened);
    if (kept && opened == 0) path.without_stop_out = no_stop_out::no_order;

    for (path_order& o : path.orders) {
        const auto k = static_cast<std::size_t>(o.order);
        const ext at = ext(opens[k - 1]);
        if (k <= opened) {
            o.status = order_status::open;
        } else if (stop && at > stop->at) {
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
        o.retrace = o.opens_at - o.break_even;
    }
    if (opened > 0 && detail == path_detail::table) {
        const path_order& last = path.orders[opened - 1];
        path.break_even = last.break_even;
        path.break_even_retrace = last.retrace;
        if (path.quote) path.break_even_price = path.money.price_pips(last.break_even) / path.money.per_unit;
    }
    if (stop) {
        path_stop_out out;
        out.pips = stop->at / units;
        out.orders_open = static_cast<std::int32_t>(opened);
        out.before_last_order = opened < n;
        if (!out.before_last_order) out.beyond_last_order = (stop->at - ext(opens.back())) / units;
        if (path.quote) out.price = stop->price_units / (path.money.per_unit * units);
        path.stop_out = out;
        path.without_stop_out = no_stop_out::none;
        path.stop_out->loss = stop->loss ? *stop->loss : floating_loss_at(path, out.pips);
    }
}

}  // namespace

price_path path_of(const ladder_inputs& run, const path_settings& settings, const std::optional<instrument>& traded) {
    price_path path = path_frame(run, settings, traded);
    std::vector<std::int64_t> opens;
    place_orders(path, shaped_orders(run, settings.shape), path_detail::table, opens);
    walk_orders(path, opens, path_detail::table);
    return path;
}

stop_out_paths::stop_out_paths(const ladder_inputs& run, const path_settings& settings,
                               const std::optional<instrument>& traded)
    : frame_(path_frame(run, settings, traded)) {}

const price_path* stop_out_paths::of(const std::vector<std::int64_t>& level_lots, std::int32_t pipstarter) {
    report_orders(level_lots, pipstarter, shaped_);
    if (frame_.quote && first_below_zero(shaped_, *frame_.quote, frame_.settings.side)) return nullptr;
    path_ = frame_;
    path_.pipstarter = pipstarter;
    place_orders(path_, shaped_, path_detail::stop_out, opens_);
    walk_orders(path_, opens_, path_detail::stop_out);
    return &path_;
}

namespace {

// A pip count in the path's units.
ext units_of(const price_path& path, const ext& pips) { return pips * ext(path.units_per_pip); }

// An order's open in the path's units.
ext open_units(const price_path& path, const path_order& o) {
    const std::int64_t at = path.units_per_pip == 1 ? o.opens_tenths / 10 : o.opens_tenths;
    return ext(at);
}

// The orders open at `at` (in units): those opened at or before it.
std::size_t open_at(const price_path& path, const ext& at) {
    std::size_t count = 0;
    for (const path_order& o : path.orders) {
        if (o.order > path.orders_opened || open_units(path, o) > at) break;
        count = static_cast<std::size_t>(o.order);
    }
    return count;
}

}  // namespace

ext floating_loss_at(const price_path& path, const ext& pips) {
    const ext at = units_of(path, pips);
    const std::size_t count = open_at(path, at);
    return count == 0 ? ext(0) : open_orders{path, count}.loss(at);
}

ext margin_at(const price_path& path, const ext& pips) {
    const ext at = units_of(path, pips);
    const std::size_t count = open_at(path, at);
    return count == 0 ? ext(0) : open_orders{path, count}.margin(at);
}

ext closing_commission(const price_path& path, std::size_t count) {
    if (path.settings.commission_per != commission_charge::per_side) return 0;
    const open_orders open{path, count};
    return open.lots() * path.typed_commission * open.per_level() / 100;
}

ext pips_earning(const price_path& path, std::size_t count, const ext& target) {
    const open_orders open{path, count};
    const path_money& m = path.money;
    const ext spread = path.typed_spread;
    ext costs = path.typed_commission;
    if (path.settings.commission_per == commission_charge::per_side) costs *= 2;
    // What the lots of one level order must earn in the quote, per lot in hundredths.
    const ext owed = target * 100 / open.per_level() + open.lots() * costs;
    const ext units = open.units();
    if (m.how == path_money::kind::base_account) {
        // The profit converted at the closing price: still one line in the pips.
        return (m.contract * (open.weighted() - open.lots() * spread * units) - owed * m.first_pips * units) /
               ((open.lots() * m.contract + owed * m.toward) * units);
    }
    return (open.weighted() - open.lots() * spread * units - owed * units / m.pip_value) / (open.lots() * units);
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
        const ext at = units_of(path, ext(pips));
        const ext equity = balance - open.loss(at);
        points.push_back({pips, static_cast<double>(equity), static_cast<double>(equity / open.margin(at) * 100)});
        return equity > 0;
    };
    const auto opened = static_cast<std::size_t>(path.orders_opened);
    for (std::size_t k = 1; k <= opened; ++k) {
        // From order k's open up to the next one's, with orders 1 to k open:
        // the loss grows by the lots then open at every pip.
        const auto from = static_cast<double>(path.orders[k - 1].opens_at);
        if (from > end) break;
        const double to = k < opened ? std::min(static_cast<double>(path.orders[k].opens_at), end) : end;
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
                                                  [&](const path_order& o) { return o.opens_at <= stop_out; }));
}

}  // namespace dz
