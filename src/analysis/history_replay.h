// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder replayed over a price file: basket after basket, each opening
// its first order where the last closed and its orders as the price path
// opens them (its spread, commission, free margin and money at the current
// price), closed at its take-profit (as the odds define it) or at the
// broker's stop-out, whichever price reaches first. Price moves straight
// between the file's points; across a gap of more than 6 hours whatever
// lies inside is filled at the price after it. Swap accrues with time for
// the lots open. The file's own walk (volatility and drift) gives the odds
// of the same ladder, to be held against what happened.

#include "analysis/history_reader.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "core/calc_state.h"
#include "core/instrument.h"
#include "math/extended.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dz {

struct history_settings {
    ladder_inputs run;
    path_settings path;  // with its balance and stop-out level
    odds_settings odds;  // the take-profit and the swap
    std::optional<instrument> traded;
    // The pip without a pair (0.0001 when none is given).
    std::optional<double> pip_size;
    // More baskets than this stop the replay: a price far off (a misplaced
    // point) or a take-profit at a hair makes more than a table can show.
    std::size_t most_baskets = 1000000;
};

enum class basket_outcome { take_profit, stop_out, open };

struct history_basket {
    std::int32_t basket = 0;
    std::int64_t opened = 0;
    std::optional<std::int64_t> closed;  // none for the basket open at the end
    std::int32_t orders = 0;
    basket_outcome outcome = basket_outcome::open;
    ext result = 0;   // every cost and swap paid; the open basket's at the last price
    ext balance = 0;  // after it; the open basket's the balance before it
    ext largest_floating_loss = 0;
    ext days() const;
};

// The balance and the equity through time, thinned.
struct history_point {
    std::int64_t time = 0;
    double balance = 0;
    double equity = 0;
    bool stop_out = false;  // a basket was stopped out here
};
inline constexpr std::size_t largest_history_curve = 2000;

struct history_odds {
    std::optional<ext> volatility;
    std::optional<ext> drift;
    std::optional<ext> stop_out_probability;  // none where the path gives no odds
    std::optional<ext> expected_stop_outs;    // in as many baskets as were closed
};

struct history_answer {
    std::string file;
    std::string layout;
    std::int64_t rows = 0;
    std::int64_t first = 0, last = 0;
    double pip = 0.0001;
    ladder_side side = ladder_side::buy;
    ext start_balance = 0;
    std::int64_t gaps = 0;
    std::optional<ext> largest_gap_pips;
    std::optional<ext> volatility;  // pips a day
    std::optional<ext> drift;       // pips a day against the ladder
    std::vector<history_basket> baskets;
    std::int64_t closed = 0;
    std::int64_t take_profits = 0;
    std::vector<std::int64_t> take_profits_by_orders;  // [k - 1]: closed at the take-profit with k orders
    std::int64_t stop_outs = 0;
    std::optional<std::int64_t> ruined_at;
    ext balance_end = 0;
    ext result = 0;
    std::optional<ext> result_per_basket;
    std::int32_t max_orders_open = 0;
    std::optional<ext> longest_days;
    std::optional<ext> largest_floating_loss;
    std::optional<ext> lowest_margin_level;
    history_odds odds_at_history;
    std::vector<history_point> curve;
    const history_basket* open_basket() const {
        return !baskets.empty() && baskets.back().outcome == basket_outcome::open ? &baskets.back() : nullptr;
    }
};

// Fed the reader's rows as they come; answer() once the file is read. The
// settings must give a balance, a stop-out level and a take-profit.
class history_replay : public history_sink {
public:
    explicit history_replay(const history_settings& settings);
    ~history_replay() override;
    history_replay(const history_replay&) = delete;
    history_replay& operator=(const history_replay&) = delete;
    history_replay(history_replay&&) = delete;
    history_replay& operator=(history_replay&&) = delete;
    void row(const history_row& row) override;
    // The line where the baskets passed most_baskets, refused as the
    // reader refuses a line; none while the replay goes on.
    const std::optional<history_refusal>& refusal() const;
    history_answer answer(const history_reader& reader, const std::string& file) {
        return answer(reader.layout_name(), reader.rows(), file);
    }
    // The same for rows kept from a reading: its layout's name and how many.
    history_answer answer(const std::string& layout, std::int64_t rows, const std::string& file);

private:
    struct state;
    std::unique_ptr<state> s_;
};

// The pip of a replay: the pair's (0.01 for a yen quote), the one given
// without a pair, or 0.0001.
double history_pip(const history_settings& settings);

}  // namespace dz
