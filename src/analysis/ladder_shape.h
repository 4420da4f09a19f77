// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder a trader's program runs, where it is not the report's: each
// order's step from the one before (a factor, a few pips more or fewer, or a
// list) and its lot (the booster every N orders, a fixed increase, the sum
// of the two before, or a list), with a cap on the lot. The price path, its
// chart and its odds follow the shape; the report, its ladder table and the
// survival map keep the nine fields' ladder.

#include "core/calc_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz {

struct path_refusal;

inline constexpr double largest_step_multiplier = 3;
inline constexpr double largest_step_add = 1000;      // pips, either way
inline constexpr double largest_listed_step = 10000;  // pips
inline constexpr double largest_shape_lot = 100;
inline constexpr std::size_t longest_shape_list = 19;

struct ladder_shape {
    enum class step_kind { report, multiplier, add, list };
    enum class lot_kind { report, every, add, sum, list };
    step_kind step = step_kind::report;
    // The factor as typed, with its decimal digits: 1.25 is 125 and 2.
    std::int64_t factor_digits = 0;
    std::int32_t factor_scale = 0;
    std::int64_t step_add = 0;        // tenths of a pip, either way
    std::vector<std::int64_t> steps;  // tenths of a pip, orders 2, 3, ...
    lot_kind lot = lot_kind::report;
    std::int32_t every = 1;               // orders a level lot lasts
    std::int64_t lot_add = 0;             // hundredths of a lot
    std::vector<std::int64_t> lots;       // hundredths, orders 1, 2, ...
    std::optional<std::int64_t> max_lot;  // hundredths
};

// The texts as given; an empty optional is a text not given. `lot_sum` is
// given by any text, as a flag is.
struct shape_texts {
    std::optional<std::string> step_multiplier;
    std::optional<std::string> step_add;
    std::optional<std::string> steps;
    std::optional<std::string> booster_every;
    std::optional<std::string> lot_add;
    std::optional<std::string> lot_sum;
    std::optional<std::string> lots;
    std::optional<std::string> max_lot;
    bool any() const {
        return step_multiplier || step_add || steps || booster_every || lot_add || lot_sum || lots || max_lot;
    }
};

// Reads the texts with the path's figures' syntax: at most one step option
// and one lot option, each in its range (a factor above 1 and at most 3,
// -1000 to 1000 pips more, listed steps of 1 to 10,000 pips, N of 1 to 19,
// lots of 0.01 to 100; lists comma-separated, at most 19 entries), steps
// rounded to 0.1 pip and lots to 0.01, halves away from 0. None, with
// `refusal` naming the option, where a text is refused; none without
// `refusal` where no shape is given.
std::optional<ladder_shape> read_ladder_shape(const shape_texts& texts, std::optional<path_refusal>& refusal);

// One order of a shaped ladder: where it opens against the first order's
// open, in tenths of a pip, and its lot in hundredths, before the orders of
// a level and the pairs multiply it.
struct shaped_order {
    std::int64_t opens_tenths = 0;
    std::int64_t lot_hundredths = 0;
};

// The orders 1 to max orders of `run` with `shape` (none: the report's
// ladder, a step of pipstarter and the level lots).
std::vector<shaped_order> shaped_orders(const ladder_inputs& run, const std::optional<ladder_shape>& shape);

// The report's level lots in hundredths, which its rounded lots are
// exactly: levels 1 to max orders.
std::vector<std::int64_t> level_lot_hundredths(const ladder_inputs& run);
// The report's ladder of those lots: its orders a pipstarter apart.
void report_orders(const std::vector<std::int64_t>& level_lots, std::int32_t pipstarter,
                   std::vector<shaped_order>& out);

// Why `shape` cannot run with the run's pipstarter and max orders: a step
// that falls below 1 pip ("the step of order 7 would be 0.5 pips: ...");
// none when it can.
std::optional<std::string> shape_refusal(const ladder_inputs& run, const ladder_shape& shape);

// The shape in words, with the run's pipstarter: "steps × 1.25 from 21
// pips, lots the sum of the two before, at most 1.00", with `decimal` as
// the decimal sign.
std::string shape_words(const ladder_shape& shape, std::int32_t pipstarter, const std::string& decimal = ".");

// "0", "21", "47.3": tenths of a pip, with a decimal only where they have one.
std::string tenths_text(std::int64_t tenths, const std::string& decimal = ".");
// "0.10": hundredths of a lot.
std::string hundredths_text(std::int64_t hundredths, const std::string& decimal = ".");
// The factor as it was typed: "1.25".
std::string factor_text(const ladder_shape& shape, const std::string& decimal = ".");

}  // namespace dz
