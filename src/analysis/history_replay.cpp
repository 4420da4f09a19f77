// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/history_replay.h"

#include "math/flmath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dz {
namespace {

constexpr double ms_per_day = 86400000.0;

// Within this many pips of a level a price touches it: files are in whole
// points, and binary rounding must not decide whether a level is met.
const ext touch = ext(1) / 1000000;

ext magnitude(const ext& x) { return x < 0 ? -x : x; }

// A square root to the extended type's precision: Newton's steps from the
// double's, which is correctly rounded on every machine.
ext square_root(const ext& x) {
    if (!(x > 0)) return 0;
    ext y = std::sqrt(static_cast<double>(x));
    for (int i = 0; i < 3; ++i) y = (y + x / y) / 2;
    return y;
}

// A figure of the basket that is a + b * P, or a + b / P, in the price P
// (in pips): the equity above the stop-out, or the profit above the target.
struct line_in_price {
    ext a = 0, b = 0;
    bool inverse = false;
    ext at(const ext& p) const { return inverse ? a + b / p : a + b * p; }
    // The price where it is 0; none where it never is.
    std::optional<ext> root() const {
        if (inverse) {
            if (a == 0) return std::nullopt;
            const ext r = -b / a;
            return r > 0 ? std::optional<ext>(r) : std::nullopt;
        }
        if (b == 0) return std::nullopt;
        return -a / b;
    }
};

// A figure with its root, worked out once for as long as the basket stays.
struct level_line {
    line_in_price f;
    std::optional<ext> root;
    explicit level_line(const line_in_price& line) : f(line), root(line.root()) {}
};

// Where, moving from `from` to `to`, the figure first holds (is at or below
// 0 for `at_most`, at or above otherwise), a price within `touch` of its
// root counting; none where it does not on the way. Across a gap what
// fires is filled at `to`, and so only fires where it holds there.
std::optional<ext> first_holding(const level_line& line, bool at_most, const ext& from, const ext& to, bool gap) {
    const line_in_price& f = line.f;
    const std::optional<ext>& root = line.root;
    const auto holds = [&](const ext& p) {
        if (root && magnitude(p - *root) <= touch) return true;
        const ext v = f.at(p);
        return at_most ? v <= 0 : v >= 0;
    };
    if (gap && !holds(to)) return std::nullopt;
    if (holds(from)) return from;
    if (!holds(to) || !root) return std::nullopt;
    // Between the two, and on the way.
    const ext lo = std::min(from, to);
    const ext hi = std::max(from, to);
    return std::clamp(*root, lo, hi);
}

}  // namespace

ext history_basket::days() const {
    return closed ? ext(static_cast<double>(*closed - opened)) / ext(ms_per_day) : ext(0);
}

double history_pip(const history_settings& settings) {
    const std::optional<path_quote> quote = quote_of(settings.traded);
    if (quote) return quote->jpy_quote ? 0.01 : 0.0001;
    return settings.pip_size.value_or(0.0001);
}

struct history_replay::state {
    history_settings settings;
    price_path path;  // the ladder's orders and money, as the path has them
    ext per_unit = 10000;
    ext direction = 1;  // +1 a buy ladder, -1 a sell: a buy loses as price falls
    ext level = 0;      // the stop-out's share of the margin
    ext commission = 0;
    bool per_side = false;
    ext swap_charge = 0;  // a day of 1.0 lot, above 0 a charge
    ext default_spread = 0;
    // The money: a pip of 1.0 lot (fixed, or the contract where a pip is
    // converted at the price), and a lot's margin as mA + mB * P.
    bool base_account = false;
    ext pip_value = 0;
    ext margin_a = 0, margin_b = 0;
    std::size_t max_orders = 0;

    // The file as it goes.
    bool started = false;
    ext cur = 0;  // in pips
    std::int64_t cur_time = 0;
    ext last_close = 0;
    std::int64_t first_time = 0;
    std::int64_t last_time = 0;
    ext spread_sum = 0;
    std::int64_t spread_rows = 0;
    bool carries_spread = false;
    ext sum_squares = 0, sum_moves = 0, sum_days = 0;
    std::int64_t gaps = 0;
    std::optional<ext> largest_gap;

    // The replay.
    ext balance = 0;
    std::vector<history_basket> baskets;
    std::vector<std::int64_t> by_orders;
    std::int64_t take_profits = 0, stop_outs = 0;
    std::optional<std::int64_t> ruined_at;
    std::int32_t max_orders_open = 0;
    std::optional<ext> longest_days;
    std::optional<ext> largest_loss;
    std::optional<ext> lowest_level;

    // The basket open: its orders' sums.
    bool open = false;
    std::size_t count = 0;  // orders open
    bool refused = false;
    ext first = 0;  // the first order's open, in pips
    std::int64_t opened = 0;
    ext lots = 0;
    ext weighted = 0;  // the lots times (direction * open + spread)
    ext charged = 0;   // commission paid
    ext swap = 0;      // swap charged, above 0 a charge
    ext target = 0;    // the take-profit, in money
    ext basket_loss = 0;
    std::optional<history_refusal> refused_line;
    std::int64_t line = 0;
    // The stop-out's and the take-profit's figures of the basket as it
    // stands; reset whenever an order opens, the basket closes or swap is charged.
    std::optional<std::pair<level_line, level_line>> lines;

    // The curve: points of `stride` observations each, the lowest equity kept.
    std::vector<history_point> curve;
    std::size_t stride = 1;
    std::size_t gathered = 0;
    history_point pending{};

    explicit state(const history_settings& given) : settings(given) {
        path = path_of(settings.run, settings.path, settings.traded);
        const path_money& m = path.money;
        per_unit = path.quote ? m.per_unit : ext(1) / typed_decimal(history_pip(settings));
        direction = settings.path.side == ladder_side::buy ? ext(1) : ext(-1);
        level = typed_decimal(settings.path.stop_out_level.value_or(0)) / 100;
        commission = typed_decimal(settings.path.commission);
        per_side = settings.path.commission_per == commission_charge::per_side;
        const std::optional<double> listed = swap_of_side(settings.odds, settings.path.side);
        swap_charge = listed ? -typed_decimal(*listed) : ext(0);
        default_spread = typed_decimal(settings.path.spread);
        const ext leverage = ext(path.leverage);
        switch (m.how) {
            case path_money::kind::fixed:
                pip_value = m.pip_value;
                margin_a = m.lot_margin / leverage;
                break;
            case path_money::kind::quote_account:
                pip_value = m.pip_value;
                margin_b = m.contract / (m.per_unit * leverage);
                break;
            case path_money::kind::base_account:
                base_account = true;
                pip_value = m.contract;
                margin_a = m.contract / leverage;
                break;
            case path_money::kind::cross:
                pip_value = m.pip_value;
                margin_b = m.contract * m.quote_worth / (m.per_unit * leverage);
                break;
        }
        balance = typed_decimal(settings.path.balance.value_or(0));
        max_orders = path.orders.size();
        by_orders.assign(max_orders, 0);
    }

    ext pips_of(const ext& price) const { return price * per_unit; }

    // The profit of the orders open at price p: lots * (direction * p) - weighted, in pips.
    line_in_price profit_line() const {
        if (base_account) return {pip_value * direction * lots, -pip_value * weighted, true};
        return {-pip_value * weighted, pip_value * direction * lots, false};
    }
    ext profit(const ext& p) const { return profit_line().at(p); }
    ext equity(const ext& p) const { return balance - charged - swap + profit(p); }
    ext margin(const ext& p) const { return lots * (margin_a + margin_b * p); }
    // The equity less the stop-out level's share of the margin.
    line_in_price stop_line() const {
        line_in_price f = profit_line();
        f.a += balance - charged - swap - level * lots * margin_a;
        if (f.inverse) return f;  // the margin is fixed where a pip follows the price
        f.b -= level * lots * margin_b;
        return f;
    }
    ext closing_commission() const { return per_side ? lots * commission : ext(0); }
    // The profit, every commission paid, less the target.
    line_in_price target_line() const {
        line_in_price g = profit_line();
        g.a -= charged + closing_commission() + target;
        return g;
    }
    // Pips against the first order's open.
    ext against(const ext& p) const { return direction * (first - p); }
    ext order_lots(std::size_t k) const { return ext(path.orders[k - 1].lot_hundredths) * ext(path.per_level) / 100; }
    ext order_open(std::size_t k) const { return ext(path.orders[k - 1].opens_tenths) / 10; }

    void observe(const ext& p, std::int64_t time) {
        ext eq = balance;
        if (open) {
            eq = equity(p);
            const ext loss = balance - eq;
            basket_loss = std::max(basket_loss, loss);
            const ext used = margin(p);
            if (used > 0) {
                const ext ml = eq / used * 100;
                if (!lowest_level || ml < *lowest_level) lowest_level = ml;
            }
        }
        add_point({time, static_cast<double>(balance), static_cast<double>(eq), false});
    }

    void add_point(const history_point& p) {
        if (gathered == 0) {
            pending = p;
        } else {
            pending.equity = std::min(pending.equity, p.equity);
            pending.stop_out = pending.stop_out || p.stop_out;
            pending.time = p.time;
            pending.balance = p.balance;
        }
        if (++gathered < stride) return;
        curve.push_back(pending);
        gathered = 0;
        if (curve.size() >= 2 * largest_history_curve) halve_curve();
    }

    void halve_curve() {
        std::vector<history_point> halved;
        halved.reserve(curve.size() / 2 + 1);
        for (std::size_t i = 0; i < curve.size(); i += 2) {
            history_point p = curve[i];
            if (i + 1 < curve.size()) {
                const history_point& q = curve[i + 1];
                p.equity = std::min(p.equity, q.equity);
                p.stop_out = p.stop_out || q.stop_out;
                p.time = q.time;
                p.balance = q.balance;
            }
            halved.push_back(p);
        }
        curve = std::move(halved);
        stride *= 2;
    }

    // Adds order k at price p; false (nothing added) where free margin
    // does not cover it.
    bool add_order(std::size_t k, const ext& p, const ext& spread) {
        const ext l = order_lots(k);
        const ext saved_lots = lots, saved_weighted = weighted, saved_charged = charged;
        lots += l;
        weighted += l * (direction * p + spread);
        charged += l * commission;
        const ext eq = equity(p);
        const ext used = margin(p);
        const ext slack = magnitude(used) / ext(1152921504606846976ULL);  // 2^-60 of it
        if (!(eq >= used - slack)) {
            lots = saved_lots;
            weighted = saved_weighted;
            charged = saved_charged;
            return false;
        }
        count = k;
        set_target();
        lines.reset();
        return true;
    }

    void open_basket(const ext& p, std::int64_t time, const ext& spread) {
        open = true;
        count = 0;
        refused = false;
        first = p;
        opened = time;
        lots = weighted = charged = swap = 0;
        basket_loss = 0;
        if (!add_order(1, p, spread)) {
            open = false;
            ruined_at = time;
            return;
        }
        observe(p, time);
        // Stopped out as it opens: no level would ever hold it.
        const std::optional<ext> stopped = first_holding(level_line(stop_line()), true, p, p, false);
        if (stopped) {
            close(p, time, basket_outcome::stop_out);
            ruined_at = time;
        }
    }

    // The take-profit in money: the pips given of the lots open, a pip as
    // at the first open, or the amount given.
    void set_target() {
        const ext tp = typed_decimal(settings.odds.take_profit);
        if (settings.odds.kind == take_profit_kind::money) {
            target = tp;
            return;
        }
        const ext pv = base_account ? pip_value / first : pip_value;
        target = tp * pv * lots;
    }

    void close(const ext& p, std::int64_t time, basket_outcome outcome) {
        const ext result = equity(p) - closing_commission() - balance;
        // A take-profit earns its target with every cost paid, and only
        // swap can take that back. One that earns nothing is a price so
        // large that its rounding swallowed the target (a misplaced point,
        // most often): such baskets would only repeat, and the replay stops
        // at the line.
        if (outcome == basket_outcome::take_profit && swap == 0 && !(result > 0) && !refused_line) {
            refused_line = history_refusal{line,
                                           "a take-profit that earns nothing: a price this large leaves no "
                                           "digits for the take-profit's pips; is its decimal point misplaced?"};
        }
        balance += result;
        history_basket b;
        b.basket = static_cast<std::int32_t>(baskets.size() + 1);
        b.opened = opened;
        b.closed = time;
        b.orders = static_cast<std::int32_t>(count);
        b.outcome = outcome;
        b.result = result;
        b.balance = balance;
        b.largest_floating_loss = basket_loss;
        record(b);
        if (outcome == basket_outcome::take_profit) {
            ++take_profits;
            ++by_orders[count - 1];
        } else {
            ++stop_outs;
        }
        open = false;
        lines.reset();
        add_point(
            {time, static_cast<double>(balance), static_cast<double>(balance), outcome == basket_outcome::stop_out});
    }

    void record(const history_basket& b) {
        if (baskets.size() >= settings.most_baskets && !refused_line) {
            refused_line = history_refusal{line, "more than " + std::to_string(settings.most_baskets) +
                                                     " baskets: a price this far from the last, or a take-profit "
                                                     "this close, makes more than a replay can show"};
        }
        max_orders_open = std::max(max_orders_open, b.orders);
        const ext days = b.outcome == basket_outcome::open
                             ? ext(static_cast<double>(last_time - b.opened)) / ext(ms_per_day)
                             : b.days();
        if (!longest_days || days > *longest_days) longest_days = days;
        if (!largest_loss || b.largest_floating_loss > *largest_loss) largest_loss = b.largest_floating_loss;
        baskets.push_back(b);
    }

    // Price moves from the current point to `to` at `time` (the later
    // point's), with the later row's spread; across a gap, everything on
    // the way is filled at `to`.
    void move(const ext& to, std::int64_t time, const ext& spread) {
        const bool gap = time - cur_time > history_gap_ms;
        if (open && time > cur_time) {
            swap += swap_charge * lots * ext(static_cast<double>(time - cur_time)) / ext(ms_per_day);
            if (swap_charge != 0) lines.reset();
        }
        cur_time = time;
        while (!ruined_at && !refused_line) {
            if (!open) {
                open_basket(gap ? to : cur, time, spread);
                if (gap) cur = to;
                continue;
            }
            enum kind { order, stop, take } found = order;
            std::optional<ext> at;
            const auto consider = [&](const std::optional<ext>& where, kind what) {
                if (!where) return;
                if (!at || magnitude(*where - cur) < magnitude(*at - cur)) {
                    at = where;
                    found = what;
                }
            };
            if (count < max_orders && !refused) {
                const ext level_at = order_open(count + 1);
                const ext price = first - direction * level_at;
                if (against(cur) >= level_at - touch) {
                    consider(cur, order);
                } else if (against(to) >= level_at - touch) {
                    consider(price, order);
                }
            }
            if (!lines) lines = {level_line(stop_line()), level_line(target_line())};
            consider(first_holding(lines->first, true, cur, to, gap), stop);
            consider(first_holding(lines->second, false, cur, to, gap), take);
            if (!at) break;
            const ext fill = gap ? to : *at;
            cur = *at;
            if (found == order) {
                if (!add_order(count + 1, fill, spread)) {
                    refused = true;
                } else if (!gap) {
                    observe(fill, time);
                }
                continue;
            }
            if (gap) cur = to;
            if (found == stop) {
                observe(fill, time);
                close(fill, time, basket_outcome::stop_out);
            } else {
                close(fill, time, basket_outcome::take_profit);
            }
        }
        cur = to;
        observe(cur, time);
    }
};

history_replay::history_replay(const history_settings& settings) : s_(std::make_unique<state>(settings)) {}
history_replay::~history_replay() = default;

const std::optional<history_refusal>& history_replay::refusal() const { return s_->refused_line; }

void history_replay::row(const history_row& row) {
    state& s = *s_;
    if (s.refused_line) return;
    s.line = row.line;
    ext spread = s.default_spread;
    if (row.spread == history_row::spread_kind::points) spread = row.spread_value / 10;
    if (row.spread == history_row::spread_kind::price) spread = s.pips_of(row.spread_value);
    if (row.spread != history_row::spread_kind::none) {
        s.carries_spread = true;
        s.spread_sum += spread;
        ++s.spread_rows;
    }
    // A bar's points: its open, the extreme against the ladder, the other, its close.
    const bool buy = s.settings.path.side == ladder_side::buy;
    const ext points[4] = {s.pips_of(row.open), s.pips_of(buy ? row.low : row.high),
                           s.pips_of(buy ? row.high : row.low), s.pips_of(row.close)};
    const bool bar = !(row.open == row.close && row.high == row.close && row.low == row.close);
    const std::size_t n = bar ? 4 : 1;
    const ext close = points[3];
    if (!s.started) {
        s.started = true;
        s.cur = points[0];
        s.cur_time = row.time;
        s.first_time = row.time;
        s.open_basket(points[0], row.time, spread);
    } else {
        // The file's own walk, between rows not a gap apart.
        const std::int64_t apart = row.time - s.last_time;
        if (apart > history_gap_ms) {
            ++s.gaps;
            const ext size = magnitude(points[0] - s.cur);
            if (!s.largest_gap || size > *s.largest_gap) s.largest_gap = size;
        } else {
            const ext change = s.direction * (s.last_close - close);
            s.sum_squares += change * change;
            s.sum_moves += change;
            s.sum_days += ext(static_cast<double>(apart)) / ext(ms_per_day);
        }
        s.move(points[0], row.time, spread);
    }
    for (std::size_t i = 1; i < n; ++i) s.move(points[i], row.time, spread);
    s.last_close = close;
    s.last_time = row.time;
}

history_answer history_replay::answer(const std::string& layout, std::int64_t rows, const std::string& file) {
    state& s = *s_;
    history_answer a;
    a.file = file;
    a.layout = layout;
    a.rows = rows;
    a.pip = history_pip(s.settings);
    a.side = s.settings.path.side;
    a.start_balance = typed_decimal(s.settings.path.balance.value_or(0));
    a.gaps = s.gaps;
    a.largest_gap_pips = s.largest_gap;
    if (s.sum_days > 0) {
        a.volatility = square_root(s.sum_squares / s.sum_days);
        a.drift = s.sum_moves / s.sum_days;
    }
    a.closed = static_cast<std::int64_t>(s.baskets.size());
    a.balance_end = s.balance;
    // The basket open at the end, valued at the last price.
    if (s.open) {
        history_basket b;
        b.basket = static_cast<std::int32_t>(s.baskets.size() + 1);
        b.opened = s.opened;
        b.orders = static_cast<std::int32_t>(s.count);
        b.outcome = basket_outcome::open;
        b.result = s.equity(s.cur) - s.balance;
        b.balance = s.balance;
        b.largest_floating_loss = s.basket_loss;
        s.record(b);
    }
    if (s.gathered > 0) {
        s.curve.push_back(s.pending);
        s.gathered = 0;
    }
    while (s.curve.size() > largest_history_curve) s.halve_curve();
    a.take_profits = s.take_profits;
    a.take_profits_by_orders = s.by_orders;
    a.stop_outs = s.stop_outs;
    a.ruined_at = s.ruined_at;
    a.result = s.balance - a.start_balance;
    if (a.closed > 0) a.result_per_basket = a.result / ext(static_cast<double>(a.closed));
    a.max_orders_open = s.max_orders_open;
    a.longest_days = s.longest_days;
    a.largest_floating_loss = s.largest_loss;
    a.lowest_margin_level = s.lowest_level;
    a.first = s.first_time;
    a.last = s.last_time;
    a.baskets = std::move(s.baskets);
    a.curve = std::move(s.curve);

    // The odds of the same ladder at the file's walk, with its mean spread.
    history_odds& o = a.odds_at_history;
    o.volatility = a.volatility;
    o.drift = a.drift;
    path_settings with = s.settings.path;
    if (s.carries_spread && s.spread_rows > 0)
        with.spread = static_cast<double>(s.spread_sum / ext(static_cast<double>(s.spread_rows)));
    odds_settings walk = s.settings.odds;
    walk.volatility.reset();
    walk.drift.reset();
    if (a.volatility && *a.volatility > 0) {
        walk.volatility = static_cast<double>(*a.volatility);
        walk.drift = static_cast<double>(*a.drift);
    }
    if (!walk.volatility) {
        walk.swap_long.reset();
        walk.swap_short.reset();
    }
    const price_path odds_path = path_of(s.settings.run, with, s.settings.traded);
    const odds_answer odds = odds_of(odds_path, walk);
    if (odds.odds) {
        o.stop_out_probability = odds.odds->stop_out.probability;
        o.expected_stop_outs = odds.odds->stop_out.probability * ext(static_cast<double>(a.closed));
    }
    return a;
}

}  // namespace dz
