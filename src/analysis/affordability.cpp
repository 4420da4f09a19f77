// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/affordability.h"

#include "analysis/ladder_table.h"
#include "core/fields.h"
#include "core/ladder.h"
#include "core/parse.h"
#include "core/render.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

namespace dz {
namespace {

bool run_fits(calc_state& s, std::uint64_t balance_hundredths) {
    compute_per_pair(s);
    return covers(s, balance_hundredths);
}

// The starting lot the field reads from the text of n hundredths ("0.07").
double startlot_of(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", n / 100, n % 100);
    double value = 0;
    get_real(text, value);
    return value;
}

constexpr int smallest_startlot_step = 1;     // 0.01
constexpr int largest_startlot_step = 10000;  // 100.00

// `s` holds the inputs; its max orders is changed.
std::int32_t deepest_fitting(calc_state& s, std::uint64_t cents) {
    return deepest_by_bisection([&](std::int32_t depth) {
        s.maxorders = depth;
        return run_fits(s, cents);
    });
}

}  // namespace

bool covers(const calc_state& run, std::uint64_t balance_hundredths) {
    const ext figure = equity_to_cover(run);
    // Shown with 2 decimals a figure moves by at most half a cent (its 18
    // digits reach the cents for every figure this program computes), so
    // only one within a few cents of the balance needs the rendering itself.
    const ext balance = static_cast<ext>(balance_hundredths) / 100;
    const ext slack = ext(2) / 100 + balance * (ext(1) / 1e15);  // 0.02 and 10^-15, each rounded once
    if (figure < balance - slack) return true;
    if (figure > balance + slack) return false;
    return hundredths(figure) <= balance_hundredths;
}

std::uint64_t hundredths(ext amount) {
    std::string text = render_fixed(amount, money_settings{});
    std::erase(text, '.');
    std::uint64_t value = 0;
    // An amount past 2^64 hundredths is more than any balance: it stays the
    // most, rather than reading as nothing.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return std::numeric_limits<std::uint64_t>::max();
    return value;
}

int read_balance(std::string_view text, double& out) {
    out = 0;
    double value = 0;
    if (!get_real(trimmed(text), value)) return field_not_a_number;
    if (!(value > 0) || value > largest_balance) return field_out_of_range;
    out = value;
    return field_ok;
}

broker_stop_out broker_stop_out_of(const price_path& path) {
    broker_stop_out b;
    b.level = path.settings.stop_out_level.value_or(default_stop_out_level);
    b.stop_out = path.stop_out;
    b.without = path.without_stop_out;
    b.orders = static_cast<std::int32_t>(path.orders.size());
    b.quote = path.quote;
    b.no_instrument = path.no_instrument;
    return b;
}

bool fits(const calc_state& run, double balance) { return hundredths(equity_to_cover(run)) <= hundredths(balance); }

std::int32_t deepest_ladder(const ladder_inputs& inputs, double balance) {
    calc_state s = state_of(inputs);
    return deepest_fitting(s, hundredths(balance));
}

affordability afford(const ladder_inputs& inputs, double balance) {
    affordability a;
    a.balance = balance;
    const std::uint64_t cents = hundredths(balance);
    calc_state s = state_of(inputs);
    a.covers_this_ladder = run_fits(s, cents);

    a.deepest_ladder = deepest_fitting(s, cents);

    // The figure grows with the starting lot too: the lot is found by
    // bisection as well.
    s.maxorders = inputs.maxorders;
    const auto lot_fits = [&](int step) {
        s.startlot = startlot_of(step);
        return run_fits(s, cents);
    };
    if (!lot_fits(smallest_startlot_step)) return a;
    int good = smallest_startlot_step;    // fits
    int bad = largest_startlot_step + 1;  // does not fit, or past the range
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (lot_fits(mid) ? good : bad) = mid;
    }
    a.largest_startlot = startlot_of(good);
    return a;
}

}  // namespace dz
