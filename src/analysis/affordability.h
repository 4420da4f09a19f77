// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a balance carries: whether it covers the run's ladder, the deepest
// ladder it covers and the largest starting lot it covers at the run's max
// orders. A run fits a balance when its last "total equity required", shown
// with 2 decimals, is at most the balance shown with 2 decimals.

#include "analysis/price_path.h"
#include "core/calc_state.h"
#include "math/extended.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace dz {

inline constexpr double largest_balance = 1e15;

// Reads a balance with the decimal fields' syntax; it must lie in
// (0, 10^15]. Returns a field result code; the output is 0 unless accepted.
int read_balance(std::string_view text, double& out);

// Whether the per-pair figures in `run` (see compute_per_pair) fit `balance`.
bool fits(const calc_state& run, double balance);

// Where the broker's stop-out closes the run's ladder on the price path for
// the balance: the report's measure counts each level's pipstarter twice
// and every order open, the broker counts what price really runs.
inline constexpr double default_stop_out_level = 50;  // percent, where no level is given
struct broker_stop_out {
    double level = default_stop_out_level;
    std::optional<path_stop_out> stop_out;  // none where none comes
    no_stop_out without = no_stop_out::none;
    std::int32_t orders = 0;  // the path's orders
    std::optional<path_quote> quote;
    std::string refused;         // why the path is refused (a buy ladder below a price of 0), in words
    bool no_instrument = false;  // the account type's own figures
};
// The stop-out of `path`, which has a balance and a stop-out level.
broker_stop_out broker_stop_out_of(const price_path& path);

struct affordability {
    double balance = 0;
    bool covers_this_ladder = false;
    std::int32_t deepest_ladder = 0;         // 1 to 20, or 0 when not even one order fits
    std::optional<double> largest_startlot;  // 0.01 to 100 in steps of 0.01
    std::optional<broker_stop_out> broker;   // where the front end has a path for it
};

inline constexpr std::int32_t deepest_ladder_searched = 20;

// `inputs` holds the validated inputs of a run.
affordability afford(const ladder_inputs& inputs, double balance);

// The deepest ladder `balance` covers, 1 to 20 orders (0 when not even one
// order fits), as afford() answers it; max orders in `inputs` is not read.
std::int32_t deepest_ladder(const ladder_inputs& inputs, double balance);

// Whether the per-pair figures in `run` fit a balance of `cents` hundredths.
bool covers(const calc_state& run, std::uint64_t cents);

// The deepest of 1 to 20 orders that fits (0 when none does), found by
// bisection from whether a depth fits: the figure grows with the depth, so
// that gives what a scan from 1 order up to the first misfit would.
template <typename Fits>
std::int32_t deepest_by_bisection(Fits fits) {
    std::int32_t good = 0;                           // fits, or no ladder at all
    std::int32_t bad = deepest_ladder_searched + 1;  // does not fit, or past the search
    while (bad - good > 1) {
        const std::int32_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

// An amount in hundredths, as the report shows it with 2 decimals.
std::uint64_t hundredths(ext amount);

}  // namespace dz
