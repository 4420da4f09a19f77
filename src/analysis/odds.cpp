// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/odds.h"

#include "core/fields.h"
#include "math/exponential.h"
#include "math/flmath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace dz {
namespace {

// As the path's own figures: the decimal fields' syntax, with a digit.
bool read_figure(const std::string& text, double& out, double lower, double upper) {
    return read_path_figure(text, out, lower, upper) == field_ok;
}

// Chances below 2^-6000 (about 10^-1806) count as 0: their products then
// stay within the extended type's range, and their digits can be written.
ext flushed(const ext& chance) {
    static const ext least = [] {
        ext value = 1;
        for (int i = 0; i < 6; ++i) value *= ext(std::ldexp(1.0, -1000));
        return value;
    }();
    return chance < least ? ext(0) : chance;
}

// One order's step of the walk: the take-profit `a` pips away with the
// walk, the next bound `b` pips against it, and, once worked out, the step.
struct order_walk {
    ext a = 0;
    ext b = 0;
    walk_step step;
    ext lots = 0;  // open then, which the odds' sums weigh by
};

constexpr std::size_t time_terms = 30;

// 1 / (n + 3) at [n], worked out once.
const std::array<ext, time_terms>& time_reciprocals() {
    static const std::array<ext, time_terms> table = [] {
        std::array<ext, time_terms> values{};
        for (std::size_t n = 0; n < time_terms; ++n) values[n] = ext(1) / ext(static_cast<double>(n + 3));
        return values;
    }();
    return table;
}

// The series of the expected time below: sum (-x)^n / (n + 2)! h_n, with
// h_n = 1 + r h_(n-1), until a term no longer reaches the sum's last bit.
ext time_series(const ext& x, const ext& r) {
    const std::array<ext, time_terms>& reciprocal = time_reciprocals();
    ext sum = 0;
    ext h = 1;
    ext term = ext(1) / 2;                                      // (-x)^n / (n + 2)!
    const ext last_bit = ext(1) / ext(18446744073709551616.0);  // 2^-64
    for (std::size_t n = 0; n < time_terms; ++n) {
        const ext add = term * h;
        sum += add;
        if ((add < 0 ? -add : add) <= sum * last_bit) break;
        h = 1 + r * h;
        term = term * -x * reciprocal[n];
    }
    return sum;
}

// Walks with a drift toward the bound `b` away (theta = 2 drift / variance,
// above 0) from their start, the other bound `a` away: the chances of
// either bound first and the expected time to one, times the drift, each
// written so that nothing cancels.
void toward_bounds(std::span<order_walk> walks, const ext& theta) {
    const std::size_t count = walks.size();
    // The take-profits' e^-(theta a), a few at a time.
    constexpr std::size_t chunk = 6;
    std::array<ext, chunk> ys{};
    std::array<decay, chunk> decays_a{};
    decay db{};
    std::optional<ext> db_of;
    for (std::size_t k = 0; k < count; ++k) {
        if (k % chunk == 0) {
            const std::size_t n = std::min(chunk, count - k);
            for (std::size_t i = 0; i < n; ++i) ys[i] = theta * walks[k + i].a;
            decays_of(std::span(ys).first(n), std::span(decays_a).first(n));
        }
        const ext& a = walks[k].a;
        const ext& b = walks[k].b;
        if (a == 0 || b == 0) continue;  // a bound where the walk starts: no walk
        const ext c = a + b;
        const ext x = theta * c;
        // The orders of a ladder are most often a pipstarter apart, and the
        // bound against the walk with them.
        const ext yb = theta * b;
        if (!db_of || yb != *db_of) {
            db = decay_of(yb);
            db_of = yb;
        }
        // e^-(theta a) and e^-(theta b) with their complements; e^-(theta c)
        // is their product, and 1 - e^-(theta c) = ga + gb - ga gb, while
        // neither is so small that the product would leave the type's range.
        const decay& da = decays_a[k % chunk];
        const ext& ea = da.left;
        const bool tiny = theta * a > 5000 || yb > 5000;
        const ext ec = tiny ? exp_minus(x) : ea * db.left;
        const ext whole = tiny ? 1 - ec : da.gone + db.gone - da.gone * db.gone;
        const ext per_whole = 1 / whole;
        walk_step& step = walks[k].step;
        // Each at most 1, which the rounding of `whole` could otherwise pass by a unit in the last place.
        step.against = std::min(ext(1), da.gone * per_whole);
        step.with = std::min(ext(1), ea * db.gone * per_whole);
        // E[time] drift = c P(b first) - a = (b - c e^-(theta a) + a e^-(theta c)) / whole;
        // for x up to 1 as its series theta^2 a b c sum (-theta)^n h_n / (n + 2)!,
        // h_n = sum c^i a^(n - i) = c^n (1 + r + ... + r^n) with r = a / c.
        step.days =
            x > 1 ? (b - c * ea + a * ec) * per_whole : theta * theta * a * b * c * time_series(x, a / c) * per_whole;
    }
}

}  // namespace

namespace {

// The walk's figures as the steps use them, read once for all of them.
struct walk_model {
    std::optional<ext> variance;  // a day's, with a volatility
    ext drift = 0;                // 0: none
    ext theta = 0;                // 2 drift / variance
};

walk_model model_of(std::optional<double> volatility, std::optional<double> drift) {
    walk_model m;
    if (!volatility) return m;
    const ext sigma = typed_decimal(*volatility);
    m.variance = sigma * sigma;
    if (drift && *drift != 0) {
        m.drift = typed_decimal(*drift);
        m.theta = 2 * m.drift / *m.variance;
    }
    return m;
}

// Each walk's step.
void steps_in(const walk_model& m, std::span<order_walk> walks) {
    if (m.drift != 0) {
        // A drift with the ladder is the mirror of one against it.
        const bool mirrored = m.theta < 0;
        if (mirrored) {
            for (order_walk& w : walks) std::swap(w.a, w.b);
        }
        toward_bounds(walks, mirrored ? -m.theta : m.theta);
        for (order_walk& w : walks) {
            if (mirrored) {
                std::swap(w.a, w.b);
                std::swap(w.step.against, w.step.with);
            }
            if (w.step.days) *w.step.days = *w.step.days / (mirrored ? -m.drift : m.drift);
        }
    }
    for (order_walk& w : walks) {
        walk_step& step = w.step;
        if (w.b == 0) {  // the bound is where the walk starts
            step.against = 1;
            step.with = 0;
            step.days.reset();
            if (m.variance) step.days = ext(0);
        } else if (m.drift == 0) {
            const ext c = w.a + w.b;
            step.against = w.a / c;
            step.with = w.b / c;
            if (m.variance) step.days = w.a * w.b / *m.variance;
        }
    }
}

// 2 atanh z = ln((1 + z) / (1 - z)) for 0 <= z <= 1/3, summed in the
// extended type's own arithmetic: the same bits on every machine.
ext two_atanh(const ext& z) {
    // Below 2^-34 the second term, z^3 / 3, is under half the first's last
    // place, and so is every later one: the sum is z. A tiny z's square
    // could otherwise leave the type's range, which the software type
    // refuses.
    if (z < ext(0x1p-34)) return 2 * z;
    const ext z2 = z * z;
    ext term = z;
    ext sum = 0;
    for (int k = 1;; k += 2) {
        const ext next = sum + term / ext(k);
        if (next == sum) break;
        sum = next;
        term *= z2;
    }
    return 2 * sum;
}

// -ln(1 - p) for 0 < p < 1, exact to the last bits even for a tiny p,
// where 1 - p itself would round to 1.
ext minus_log_complement(const ext& p) {
    if (p <= ext(1) / 2) return two_atanh(p / (2 - p));
    // 1 - p is exact here; scaled by 2 into [1/2, 1) it is m * 2^-e, and
    // -ln(1 - p) = e ln 2 - ln m.
    ext m = 1 - p;
    int e = 0;
    while (m < ext(1) / 2) {
        m *= 2;
        ++e;
    }
    return ext(e) * two_atanh(ext(1) / 3) + two_atanh((1 - m) / (1 + m));
}

// The share of runs that must be stopped out: half, or one in ten.
enum share { half, tenth };

// The fewest baskets n within which `share` of runs are stopped out, with
// a chance p a basket: 1 - (1 - p)^n >= share. `lost` is -ln(1 - p), which
// both shares divide (minus_log_complement()).
ext baskets_until_stopped_out(const ext& p, const ext& lost, share of) {
    if (!(p < 1)) return 1;
    // -ln(1 - 1/2) = 2 atanh(1/3); -ln(1 - 1/10) = ln(10/9) = 2 atanh(1/19),
    // each summed once.
    static const ext half_wanted = two_atanh(ext(1) / 3);
    static const ext tenth_wanted = two_atanh(ext(1) / 19);
    const ext n = (of == half ? half_wanted : tenth_wanted) / lost;
    const ext whole = truncated(n);
    return whole < n ? whole + 1 : std::max(whole, ext(1));
}

}  // namespace

walk_step step_of(const ext& a, const ext& b, std::optional<double> volatility, std::optional<double> drift) {
    std::array<order_walk, 1> walk{{{a, b, {}, 0}}};
    steps_in(model_of(volatility, drift), walk);
    return walk[0].step;
}

std::optional<odds_settings> read_odds_settings(const odds_texts& texts, std::optional<path_refusal>& refusal,
                                                bool days_known) {
    refusal.reset();
    const auto refuse = [&refusal](const char* option, const std::string& text, const char* wanted) {
        refusal = path_refusal{option, path_refusal::reason::unreadable, text, wanted, {}, {}};
        return std::optional<odds_settings>();
    };
    const auto needs = [&refusal](const char* option, const char* needed, const char* because) {
        refusal = path_refusal{option, path_refusal::reason::needs_other, {}, {}, needed, because};
        return std::optional<odds_settings>();
    };
    odds_settings settings;
    if (texts.take_profit && texts.take_profit_money) {
        refusal = path_refusal{"take-profit-money", path_refusal::reason::both_given, {}, {}, "take-profit", {}};
        return std::nullopt;
    }
    if (texts.take_profit) {
        if (!read_figure(*texts.take_profit, settings.take_profit, 0, largest_take_profit_pips) ||
            !(settings.take_profit > 0)) {
            return refuse("take-profit", *texts.take_profit, "a number of pips above 0 and at most 1000");
        }
        settings.kind = take_profit_kind::pips;
    } else if (texts.take_profit_money) {
        if (!read_figure(*texts.take_profit_money, settings.take_profit, 0, largest_take_profit_money) ||
            !(settings.take_profit > 0)) {
            return refuse("take-profit-money", *texts.take_profit_money, "an amount above 0 and at most 10000000");
        }
        settings.kind = take_profit_kind::money;
    } else {
        refusal = path_refusal{"take-profit", path_refusal::reason::none_given, {}, {}, "take-profit-money", {}};
        return std::nullopt;
    }
    double value = 0;
    if (texts.volatility) {
        if (!read_figure(*texts.volatility, value, 0, largest_volatility) || !(value > 0)) {
            return refuse("volatility", *texts.volatility, "a number of pips above 0 and at most 10000");
        }
        // A walk of a hair above 0 keeps a basket open for ages: its days,
        // lot-days and swap would be digits of no meaning.
        if (value < least_volatility) {
            return refuse("volatility", *texts.volatility,
                          "a volatility a market has: at least 0.1 pips a day, at most 10000");
        }
        settings.volatility = value;
    }
    if (texts.drift) {
        if (!read_figure(*texts.drift, value, -largest_drift, largest_drift))
            return refuse("drift", *texts.drift, "a number of pips from -1000 to 1000");
        if (!settings.volatility) return needs("drift", "volatility", "a drift moves a walk of a given volatility");
        settings.drift = value;
    }
    for (const auto& [text, option, swap] : {std::tuple{&texts.swap_long, "swap-long", &settings.swap_long},
                                             {&texts.swap_short, "swap-short", &settings.swap_short}}) {
        if (!*text) continue;
        if (!read_figure(**text, value, -largest_swap, largest_swap))
            return refuse(option, **text, "an amount from -1000 to 1000");
        if (!settings.volatility && !days_known)
            return needs(option, "volatility", "the swap is paid by the day, and the days need it");
        *swap = value;
    }
    return settings;
}

std::optional<double> swap_of_side(const odds_settings& settings, ladder_side side) {
    return side == ladder_side::buy ? settings.swap_long : settings.swap_short;
}

odds_answer odds_of(const price_path& path, const odds_settings& settings) {
    odds_answer answer;
    if (!path.stop_out) {
        answer.why_not = no_odds::no_stop_out;
        return answer;
    }
    const path_stop_out& stop = *path.stop_out;
    const auto j = static_cast<std::size_t>(stop.orders_open);
    ladder_odds odds;
    odds.settings = settings;
    const ext target = typed_decimal(settings.take_profit);
    const ext spread = path.typed_spread;
    ext commission = path.typed_commission;
    if (path.settings.commission_per == commission_charge::per_side) commission *= 2;
    const walk_model model = model_of(settings.volatility, settings.drift);
    odds.orders.assign(j, odds_order{});
    std::vector<order_walk> walks(j, order_walk{});

    // Each order's take-profit, and the walk's bounds from its open.
    for (std::size_t k = 1; k <= j; ++k) {
        const path_order& o = path.orders[k - 1];
        odds_order& step = odds.orders[k - 1];
        step.order = o.order;
        step.opens_at = o.opens_at;
        step.opens_tenths = o.opens_tenths;
        const ext lots = walks[k - 1].lots = orders_lots(path, k);
        if (settings.kind == take_profit_kind::pips) {
            // PIPS beyond the break-even earn PIPS pips of the lots open.
            // Where a pip is converted at the price, that is with a pip of
            // the first order's open, and the level is where the profit,
            // converted at the closing price, reaches it.
            step.profit = target * path.pip_value * lots;
            step.take_profit_at = path.money.how == path_money::kind::base_account ? pips_earning(path, k, step.profit)
                                                                                   : o.break_even - target;
        } else {
            step.take_profit_at = pips_earning(path, k, target);
            step.profit = target;
        }
        const ext opens = o.opens_at;
        if (!(step.take_profit_at < opens)) {
            answer.why_not = no_odds::take_profit_out_of_reach;
            answer.order = o.order;
            return answer;
        }
        if (path.quote) {
            const ext price_pips = path.money.price_pips(step.take_profit_at);
            if (!(price_pips > path.quote->smallest_price() * path.money.per_unit)) {
                answer.why_not = price_pips > 0 ? no_odds::take_profit_at_least : no_odds::take_profit_at_zero;
                answer.order = o.order;
                return answer;
            }
            step.take_profit_price = price_pips / path.money.per_unit;
        }
        const ext bound = k < j ? path.orders[k].opens_at : stop.pips;
        walks[k - 1].a = opens - step.take_profit_at;
        walks[k - 1].b = bound - opens;
    }
    steps_in(model, walks);

    // How many baskets reach each order, and what they earn and cost.
    ext reach = 1;
    ext earned = 0;
    ext costs = 0;
    ext days = 0;
    ext lot_days = 0;
    for (std::size_t k = 1; k <= j; ++k) {
        odds_order& step = odds.orders[k - 1];
        const walk_step& walk = walks[k - 1].step;
        const ext& lots = walks[k - 1].lots;
        step.reach = reach;
        step.closes_here = flushed(reach * flushed(walk.with));
        earned += step.closes_here * step.profit;
        costs += reach * order_lots(path, k) * (spread * pip_value_at(path, step.opens_at) + commission);
        if (walk.days) {
            days += reach * *walk.days;
            lot_days += reach * *walk.days * lots;
        }
        reach = flushed(reach * flushed(walk.against));
    }

    odds_stop_out& out = odds.stop_out;
    out.pips = stop.pips;
    out.price = stop.price;
    out.orders_open = stop.orders_open;
    out.loss = stop.loss + closing_commission(path, j);
    out.probability = reach;
    if (reach > 0) out.one_in = 1 / reach;
    odds.take_profit_probability = 1 - reach;
    odds.earned_at_take_profit = earned;
    odds.expected_costs = costs;
    odds.expected_result = earned - reach * out.loss;
    if (settings.volatility) {
        odds.expected_days = days;
        odds.expected_lot_days = lot_days;
        // A broker lists a charge below 0: holding costs its opposite.
        if (const std::optional<double> swap = swap_of_side(settings, path.settings.side)) {
            odds.expected_swap = -(typed_decimal(*swap) * lot_days);
            odds.expected_result -= *odds.expected_swap;
        }
    }
    if (reach > 0) {
        odds.baskets_before_stop_out = (1 - reach) / reach;
        odds.earned_before_stop_out = (earned - odds.expected_swap.value_or(0)) / reach;
        const ext lost = reach < 1 ? minus_log_complement(reach) : ext(0);
        odds.baskets_half_stopped_out = baskets_until_stopped_out(reach, lost, half);
        odds.baskets_tenth_stopped_out = baskets_until_stopped_out(reach, lost, tenth);
    }
    answer.odds = std::move(odds);
    return answer;
}

}  // namespace dz
