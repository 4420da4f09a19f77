// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The price path: what happens if price runs straight through the ladder,
// as a broker computes it. Order i opens (i - 1) * pipstarter pips against
// the first order's open and holds level orders * pairs times level i's
// lot. With a pair and its price, money is converted and margin tied up at
// the current price (a cross's conversion rate held); without one, or with
// the broker's figures, a pip and a lot's margin are fixed figures. With a
// balance an order opens only when free margin covers its margin, and no
// later order opens once one is refused; with a stop-out level, the pip at
// which the broker closes the basket. For each order as it opens: the lots
// then open, the floating loss, the margin, the margin level and the
// break-even of the orders then open. The report's figures are not touched
// by any of this.

#include "analysis/ladder_shape.h"
#include "core/calc_state.h"
#include "core/instrument.h"
#include "math/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz {

enum class ladder_side { buy, sell };
// When the commission is charged: once as an order opens, or as it opens
// and again as it closes.
enum class commission_charge { round_turn, per_side };

inline constexpr double largest_spread = 100;           // pips
inline constexpr double largest_commission = 1000;      // per 1.0 lot and order
inline constexpr double largest_stop_out_level = 1000;  // percent

struct path_settings {
    std::int32_t level_orders = 2;  // orders a level holds: 2 as the report counts them, or 1
    ladder_side side = ladder_side::buy;
    double spread = 0;      // pips each order opens worse
    double commission = 0;  // per 1.0 lot and order (per side, with per_side), in the account's currency
    commission_charge commission_per = commission_charge::round_turn;
    std::optional<double> balance;
    std::optional<double> stop_out_level;  // percent of margin; needs a balance
    // The ladder the trader's program runs; none for the report's.
    std::optional<ladder_shape> shape;
};

// The texts as given; an empty optional is a text not given.
struct path_texts {
    std::optional<std::string> stop_out;
    std::optional<std::string> spread;
    std::optional<std::string> commission;
    std::optional<std::string> side;
    std::optional<std::string> level_orders;
    std::optional<std::string> commission_per;  // "round-turn" or "side"
    shape_texts shape;
};

// A refused text of the path's or the odds' settings, as data: the option
// it came in, which names its field too ("spread", "stop-out", ...), and
// why. The command line and the forms word it each their own way
// (formats/path_text.h, formats/odds_text.h).
struct path_refusal {
    enum class reason {
        unreadable,   // `text` is not `wanted` ("1 or 2")
        needs_other,  // it needs the option `needed` first, `because` ...
        both_given,   // it and the option `needed` are one choice, given twice
        none_given,   // neither it nor its alternative is given
    };
    std::string option;
    reason why = reason::unreadable;
    std::string text;
    std::string wanted;
    std::string needed;
    std::string because;
};

// A figure of the path's, the odds' or the shape's settings: the decimal
// fields' syntax, but not their reading of "." or "-." as 0 (a text
// without a digit is no figure at all), and the field's range. A field
// result: field_ok or why not.
int read_path_figure(const std::string& text, double& out, double lower, double upper);

// Reads the texts: decimals with the decimal fields' syntax (but at least
// one digit), a stop-out level above 0 and at most 1000 (and only with a
// balance), a spread of 0 to 100 pips, a commission of 0 to 1000, side "buy"
// or "sell", level orders "1" or "2", the commission per "round-turn" or
// "side", and the ladder's shape (read_ladder_shape). None with `refusal`
// set when a text is refused.
std::optional<path_settings> read_path_settings(const path_texts& texts, std::optional<double> balance,
                                                std::optional<path_refusal>& refusal);

// The first order's open price, for a pair with a price: a pip is 0.01 of a
// JPY quote and 0.0001 of any other.
struct path_quote {
    double price = 0;
    bool jpy_quote = false;
    std::int32_t price_decimals() const { return jpy_quote ? 3 : 5; }
    // The least price the pair is quoted at: its last decimal, 0.001 of a
    // yen quote and 0.00001 of any other. A stop-out or take-profit below
    // it is out of reach.
    ext smallest_price() const;
};
// The quote of a pair with a price; none for the broker's figures or none.
std::optional<path_quote> quote_of(const std::optional<instrument>& traded);

enum class order_status {
    open,            // it opens
    refused,         // free margin does not cover it, or an earlier order was refused
    after_stop_out,  // the basket was closed before price got there
};

struct path_order {
    std::int32_t order = 0;
    ext opens_at = 0;                 // pips against the first order's open
    std::int64_t opens_tenths = 0;    // the same, exactly, in tenths of a pip
    std::int64_t lot_hundredths = 0;  // its own lot, before the orders of a level and the pairs
    std::optional<ext> price;         // where it opens
    order_status status = order_status::open;
    // The orders open at this pip: this one and those before it when it
    // opens, those before the refused one otherwise; 0 after a stop-out.
    // The figures below are theirs, and hold nothing when it is 0.
    std::int32_t orders_open = 0;
    ext open_lots = 0;
    ext floating_loss = 0;  // as it opens: what has been charged, spread and commission
    ext margin = 0;
    std::optional<ext> margin_level;  // percent, for the balance
    ext break_even = 0;               // pips against the first order's open
    ext retrace = 0;                  // how far price must come back from this open to break even
    bool has_figures() const { return orders_open > 0; }
};

// Why an order was refused: as it would open, the equity (its spread and
// commission charged), the margin already in use, and its own margin.
struct order_refusal {
    std::int32_t order = 0;
    ext equity = 0;
    ext margin_in_use = 0;
    ext margin = 0;
};

struct path_stop_out {
    ext pips = 0;  // against the first order's open
    std::optional<ext> price;
    ext loss = 0;  // the floating loss there, spread and commission charged
    std::int32_t orders_open = 0;
    bool before_last_order = false;
    ext beyond_last_order = 0;  // pips past the last order's open, when every order is open
};

// Why a stop-out level gives no stop-out.
enum class no_stop_out {
    none,          // there is one, or no level was given
    no_order,      // not even the first order opens
    price_zero,    // a buy ladder's pair would reach a price of 0 first
    price_least,   // it would need a price above 0 but at or below the pair's smallest
    equity_stays,  // the equity stays above the level however far price runs
};

// How money is counted along the path (see above): how a pip of 1.0 lot
// and the margin of 1.0 lot at leverage 1 follow the price.
struct path_money {
    enum class kind {
        fixed,          // no pair, or the broker's figures
        quote_account,  // EURUSD in USD: a pip fixed, margin at the current price
        base_account,   // USDJPY in USD: a pip converted at the current price, margin fixed
        cross,          // EURJPY in USD: both at the conversion rate held
    };
    kind how = kind::fixed;
    ext pip_value = 0;    // fixed: of 1.0 lot
    ext lot_margin = 0;   // fixed: of 1.0 lot at leverage 1
    ext contract = 0;     // with a pair: units of the base in 1.0 lot
    ext per_unit = 0;     // pips in a unit of price: 10,000, or 100 for a yen quote
    ext first_pips = 0;   // the first order's open price in pips
    ext toward = 0;       // -1 for a buy ladder (price falls), +1 for a sell
    ext quote_worth = 1;  // a unit of the quote currency in the account's (a cross's rate)
    // The price in pips `pips` against the first order's open.
    ext price_pips(const ext& pips) const { return first_pips + toward * pips; }
};

struct price_path {
    path_settings settings;
    // The spread, the commission and the balance as typed (typed_decimal),
    // read once, and the share of the margin the broker keeps (with a
    // balance and a stop-out level; 0 without).
    ext typed_spread = 0;
    ext typed_commission = 0;
    ext typed_balance = 0;
    ext kept_share = 0;
    std::int32_t numpairs = 1;   // every pair runs the same ladder against the one account
    bool standardlot = true;     // the account type its lots are of
    bool no_instrument = false;  // the account type's own figures, with no instrument
    std::optional<path_quote> quote;
    path_money money;
    std::vector<path_order> orders;
    std::int32_t orders_opened = 0;        // before any refusal
    std::optional<order_refusal> refused;  // the first refused order
    // The break-even of the orders that open (all of them when none is
    // refused), and its price with a quote.
    std::optional<ext> break_even;
    std::optional<ext> break_even_price;
    ext break_even_retrace = 0;  // back from the last open order's open
    std::optional<path_stop_out> stop_out;
    no_stop_out without_stop_out = no_stop_out::none;
    ext pip_value = 0;  // of 1.0 lot at the first order's open, in the account's currency
    std::int32_t pipstarter = 0;
    // Where the orders open: in whole pips (1), or in tenths of a pip (10)
    // where a shaped step has a tenth; the path counts in these units.
    std::int32_t units_per_pip = 1;
    // Per order, the lots (in hundredths, for one order of a level on one
    // pair) and the lots times the units they open at, summed to it: whole
    // numbers, exact in the extended type up to 2^64.
    std::vector<std::int64_t> lots_held;
    std::vector<ext> lots_weighted;
    std::int64_t per_level = 1;
    std::int32_t leverage = 1;
};

// The order of `run` (with `shape`) that would open at a price at or below
// 0, the first such; none when every order opens above 0.
std::optional<std::int32_t> order_below_zero(const ladder_inputs& run, const path_quote& quote, ladder_side side,
                                             const std::optional<ladder_shape>& shape = std::nullopt);
// Why the path of `run` is refused, in words ("a buy ladder of EURUSD from
// 0.0021 would open order 2, ..."), a price at or below 0 or (with a shape)
// a step below 1 pip; none when it is not. `run` needs only its
// pipstarter, max orders and what its lots are made of.
std::optional<std::string> price_refusal(const ladder_inputs& run, const std::optional<instrument>& traded,
                                         ladder_side side, const std::optional<ladder_shape>& shape = std::nullopt);

// `run` holds the validated inputs of a completed run and `traded` what it
// traded (none for the account type's own figures); with a pair, no order
// of the run may open at or below 0 (see above). The pip value and lot
// margin are the run's, taken from the prices as typed (typed_figures_of).
price_path path_of(const ladder_inputs& run, const path_settings& settings, const std::optional<instrument>& traded);

// The stop-outs of the report's ladders of one run at other boosters and
// pipstarters (the survival map's cells): each path holds its orders' lots,
// the orders opened, the refusal and the stop-out (or why none comes), the
// same as path_of() gives for that ladder, and no more: no orders, and no
// break-even. What the ladders share (the settings, the money)
// is read once, and every path reuses the last one's room.
class stop_out_paths {
public:
    // `settings` without a shape: the report's ladder.
    stop_out_paths(const ladder_inputs& run, const path_settings& settings, const std::optional<instrument>& traded);
    // The path of the ladder with these level lots (level_lot_hundredths()
    // of its booster) and `pipstarter`, which holds until the next call;
    // none where the ladder would open an order at a price at or below 0
    // (price_refusal() has words for it).
    const price_path* of(const std::vector<std::int64_t>& level_lots, std::int32_t pipstarter);

private:
    price_path frame_;
    price_path path_;
    std::vector<shaped_order> shaped_;
    std::vector<std::int64_t> opens_;
};

// How many of the path's orders open at or before its stop-out's pips: where
// the stop-out falls among the table's rows, orders that are refused
// included; 0 without a stop-out.
std::size_t orders_before_stop_out(const price_path& path);

// The floating loss with price `pips` against the first order's open (0 or
// more), every order that opens at or before it open (and none refused).
ext floating_loss_at(const price_path& path, const ext& pips);
// The margin of those orders at that pip.
ext margin_at(const price_path& path, const ext& pips);

// The orders 1..count of a path (1 to the orders it holds): the commission
// still to pay as they close (none with a round-turn commission), and the
// pips where, closed, they have earned `target` with every cost paid (the
// break-even for 0), a pip converted at the closing price where it follows
// the price.
ext closing_commission(const price_path& path, std::size_t count);
ext pips_earning(const price_path& path, std::size_t count, const ext& target);
// The pip value of 1.0 lot `pips` against the first order's open.
ext pip_value_at(const price_path& path, const ext& pips);
// Whether the path runs a shaped ladder rather than the report's.
inline bool is_shaped(const price_path& path) { return path.settings.shape.has_value(); }
// The lots order k (1 on) holds: its own lot times the level's orders and the pairs.
ext order_lots(const price_path& path, std::size_t k);
// The lots of orders 1..count.
ext orders_lots(const price_path& path, std::size_t count);

// The equity (balance less floating loss) and margin level as price runs
// from the first order's open to `end` pips: a point as each order opens,
// just before it and just after (where the loss and margin step), and
// `between` more between two opens. Needs a balance; stops at the stop-out,
// where the equity reaches 0, or before a falling price reaches 0.
struct path_point {
    double pips = 0;
    double equity = 0;
    double margin_level = 0;  // percent
};
std::vector<path_point> path_curve(const price_path& path, double end, int between);

}  // namespace dz
