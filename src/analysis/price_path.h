// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The price path: what happens if price runs straight through the ladder.
// Order i opens (i - 1) * pipstarter pips against the first order's open and
// holds level orders * pairs times level i's lot. For each order as it opens:
// the lots then open, the floating loss, the margin (every order at the first
// order's price), the margin level for a balance, and the break-even of the
// orders then open; for a stop-out level, the pip at which the broker closes
// the basket. The report's figures are not touched by any of this.

#include "core/calc_state.h"
#include "core/instrument.h"
#include "math/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz {

enum class ladder_side { buy, sell };

inline constexpr double largest_spread = 100;           // pips
inline constexpr double largest_commission = 1000;      // per 1.0 lot and order
inline constexpr double largest_stop_out_level = 1000;  // percent

struct path_settings {
    std::int32_t level_orders = 2;  // orders a level holds: 2 as the report counts them, or 1
    ladder_side side = ladder_side::buy;
    double spread = 0;      // pips each order opens worse
    double commission = 0;  // per 1.0 lot and order, in the account's currency
    std::optional<double> balance;
    std::optional<double> stop_out_level;  // percent of margin; needs a balance
};

// The texts as given; an empty optional is a text not given.
struct path_texts {
    std::optional<std::string> stop_out;
    std::optional<std::string> spread;
    std::optional<std::string> commission;
    std::optional<std::string> side;
    std::optional<std::string> level_orders;
};

// A refused text: the option it came in ("spread", "stop-out", ...) and why.
struct path_refusal {
    std::string option;
    std::string message;
};

// Reads the texts: decimals with the decimal fields' syntax, a stop-out
// level above 0 and at most 1000 (and only with a balance), a spread of 0 to
// 100 pips, a commission of 0 to 1000, side "buy" or "sell", level orders
// "1" or "2". None with `refusal` set when a text is refused.
std::optional<path_settings> read_path_settings(const path_texts& texts, std::optional<double> balance,
                                                std::optional<path_refusal>& refusal);

// A refusal in the words of a form whose fields stand beside it, named as
// they are labelled ("spread: 'x' is ...", "stop-out level: ..."), rather
// than by their command-line options.
std::string path_field_words(const path_refusal& refusal);

// The first order's open price, for a pair with a price: a pip is 0.01 of a
// JPY quote and 0.0001 of any other.
struct path_quote {
    double price = 0;
    bool jpy_quote = false;
    std::int32_t price_decimals() const { return jpy_quote ? 3 : 5; }
};
// The quote of a pair with a price; none for the broker's figures or none.
std::optional<path_quote> quote_of(const std::optional<instrument>& traded);

struct path_order {
    std::int32_t order = 0;
    std::int32_t opens_at = 0;  // pips against the first order's open
    std::optional<ext> price;   // where it opens
    ext open_lots = 0;          // the lots open once it has opened
    ext floating_loss = 0;      // as it opens
    ext margin = 0;
    std::optional<ext> margin_level;  // percent, for the balance
    ext break_even = 0;               // pips against the first order's open
    ext retrace = 0;                  // how far price must come back from this open to break even
};

struct path_stop_out {
    ext pips = 0;                   // against the first order's open
    std::optional<ext> price;       // above 0; none without a price or past a price of 0
    bool below_price_zero = false;  // a buy ladder's stop-out past a price of 0, which the pair cannot reach
    std::int32_t orders_open = 0;
    bool before_last_order = false;
    ext beyond_last_order = 0;  // pips past the last order's open, when every order is open
};

struct price_path {
    path_settings settings;
    std::int32_t numpairs = 1;  // every pair runs the same ladder against the one account
    std::optional<path_quote> quote;
    std::vector<path_order> orders;
    std::optional<ext> break_even_price;  // of the full ladder
    std::optional<path_stop_out> stop_out;
    ext pip_value = 0;  // of 1.0 lot, in the account's currency
    std::int32_t pipstarter = 0;
};

// The order of `run` that would open at a price at or below 0, the first
// such; none when every order opens above 0.
std::optional<std::int32_t> order_below_zero(const calc_state& run, const path_quote& quote, ladder_side side);
// Why the path of `run` is refused, in words ("a buy ladder of EURUSD from
// 0.0021 would open order 2, ..."); none when it is not. `run` needs only
// its pipstarter and max orders.
std::optional<std::string> price_refusal(const calc_state& run, const std::optional<instrument>& traded,
                                         ladder_side side);

// `run` holds the validated inputs of a completed run and `traded` what it
// traded (none for the account type's own figures); with a pair, no order
// of the run may open at or below 0 (see above). The pip value and lot
// margin are the run's, taken from the prices as typed (typed_figures_of).
price_path path_of(const calc_state& run, const path_settings& settings, const std::optional<instrument>& traded);

// The floating loss with price `pips` against the first order's open (0 or
// more), every order that opens at or before it open.
ext floating_loss_at(const price_path& path, const ext& pips);

// The equity (balance less floating loss) and margin level as price runs
// from the first order's open to `end` pips: a point as each order opens,
// just before it and just after (where the loss and margin step), and
// `between` more between two opens. Needs a balance; stops where the
// equity reaches 0.
struct path_point {
    double pips = 0;
    double equity = 0;
    double margin_level = 0;  // percent
};
std::vector<path_point> path_curve(const price_path& path, double end, int between);

// The pip of a price in the path: 1 / 100 of a JPY quote, 1 / 10,000 otherwise.
ext pip_size(const path_quote& quote);

}  // namespace dz
