// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a run trades and in which currency its account is kept: a currency
// pair with its price (and, for a cross, one conversion rate), or the
// broker's own pip value and margin of 1.0 lot. They give the two figures
// every money amount rests on; with no instrument those are the account
// type's own (10 or 1 per pip, 100,000 or 10,000 of margin).

#include "core/calc_state.h"
#include "math/extended.h"

#include <array>
#include <optional>
#include <string>

namespace dz {

// The texts as given; an empty optional is a text not given.
struct instrument_texts {
    std::optional<std::string> pair;
    std::optional<std::string> account_currency;
    std::optional<std::string> price;
    std::optional<std::string> rate;  // "USDJPY=151.20"
    std::optional<std::string> pip_value;
    std::optional<std::string> lot_margin;
};

struct currency_pair {
    std::string base, quote;  // ISO 4217 codes in capital letters
    std::string name() const { return base + quote; }
};

struct conversion_rate {
    currency_pair pair;  // the quote currency and the account's, in either order
    double price = 0;
};

inline constexpr double largest_broker_figure = 1e9;
// Below a millionth a pip value or lot margin turns every figure into 0.00
// and the break-even into hundreds of digits: no broker quotes one.
inline constexpr double smallest_broker_figure = 0.000001;
// The prices and rates the figures stay exact and finite for: a rate of
// 10^-300 would make a pip worth more than any double.
inline constexpr double smallest_price = 1e-9;
inline constexpr double largest_price = 1e15;

struct instrument {
    std::optional<currency_pair> pair;  // none when the broker's figures are given
    std::string account_currency;       // empty only with the broker's figures and no desktop currency
    std::optional<double> price;
    std::optional<conversion_rate> rate;
    // The broker's figures, when given; otherwise the pair gives them.
    std::optional<double> broker_pip_value;
    std::optional<double> broker_lot_margin;
};

// A refused text of the instrument, as data: the option it came in, which
// names its field too ("pair", "rate", ...), and why. The command line and
// the instrument form word it each their own way: instrument_option_words()
// and instrument_field_words().
struct instrument_refusal {
    enum class reason {
        unreadable,           // `text` is not what the option takes: `wanted` says why
        one_currency_twice,   // `pair` names one currency twice
        metal,                // `text` is a metal (`wanted` names it): only the broker's figures stand for it
        needs_pair,           // given without a pair (an account currency: nor the broker's figures)
        needs_other,          // one of the broker's figures without the other, `needed`
        not_with_broker,      // a price or a rate beside the broker's figures
        needs_account,        // `pair` needs an account currency, and the desktop names none
        needs_price,          // `pair` needs a price
        needs_no_rate,        // `pair` in an `account` account needs no conversion rate
        needs_rate,           // `pair` in an `account` account needs a rate of its quote and the account
        rate_not_code_price,  // `text` is not CODE=PRICE; and as needs_rate
        rate_not_linking,     // the rate's pair `text` does not link the quote and the account; and as needs_rate
        // The price (and rate) make a pip value or a lot margin no broker
        // lists: outside the broker's figures' own range, for either
        // account type. `wanted` names which.
        figures_out_of_range,
    };
    std::string option;
    reason why = reason::unreadable;
    std::string text;    // as typed, or the rate's pair
    std::string wanted;  // after the text: "is not a price above 0", ...
    std::string needed;  // the option needed too
    std::optional<currency_pair> pair;
    std::string account;    // the account's currency
    std::string rate_text;  // figures_out_of_range: the rate as typed, if any
};

// "--pair EURUSD needs --price PRICE": the command line's words.
std::string instrument_option_words(const instrument_refusal& refusal);
// "pair EURUSD needs a price": the form's words, naming its fields.
std::string instrument_field_words(const instrument_refusal& refusal);

// Reads the texts; `desktop_currency` is the desktop's own code, or empty.
// Returns none when no instrument is given at all.
std::optional<instrument> read_instrument(const instrument_texts& texts, const std::string& desktop_currency,
                                          std::optional<instrument_refusal>& refusal);

// The metal a pair's text names ("gold" for XAUUSD or xau/usd), whose
// contract and pip differ by broker; none for any other text.
std::optional<std::string> metal_of(const std::string& text);

// Whether the pair needs a conversion rate in an account of that currency:
// when neither of its currencies is the account's.
bool needs_rate(const currency_pair& pair, const std::string& account_currency);

// A pair typed as "EURJPY", "EUR/JPY" or "eurjpy": two known, different codes.
std::optional<currency_pair> read_currency_pair(const std::string& text);

// The pip value of 1.0 lot and the margin of 1.0 lot at leverage 1, in the
// account's currency, for a standard (100K) or a 10K account.
struct instrument_figures {
    double pip_value = 0;
    double lot_margin = 0;
};
instrument_figures figures_of(const instrument& i, bool standardlot);

// The same two figures from the prices as they were typed (see
// typed_decimal), before they are stored as doubles: a margin of 100,000
// times 0.61125 is then 61,125 and not a hair below it.
struct typed_figures {
    ext pip_value = 0;
    ext lot_margin = 0;
};
typed_figures typed_figures_of(const instrument& i, bool standardlot);

// The account type a run's figures are for: "standard account, 1.0 lot is
// 100K" or "nano account, 1.0 lot is 10K".
std::string account_type_words(bool standardlot);
// What figures without an instrument stand for.
inline constexpr const char* no_instrument_words =
    "no instrument: the figures of a pair quoted in the account's currency at a price of 1";

// Sets the run's two figures from the instrument, or from the account type
// alone when there is none.
void apply_instrument(const std::optional<instrument>& i, calc_state& s);

// One line naming the instrument and the figures of 1.0 lot, money in
// `money` (the account's currency): "EURJPY 163.45, USDJPY 151.2, USD
// account: pip value $6.61, lot margin $108,101.85".
std::string instrument_line(const instrument& i, const instrument_figures& f, const struct money_settings& money);
// The same in the report's two lines, each narrow enough for its area: the
// instrument ("EURJPY 163.45, USDJPY 151.2, USD account:"), then the figures.
std::array<std::string, 2> instrument_report_lines(const instrument& i, const instrument_figures& f,
                                                   const struct money_settings& money);

}  // namespace dz
