// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What every fuzz target shares: the input as texts split at newlines, a
// money format made from one of them, and an invariant that aborts.

#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "core/instrument.h"
#include "core/memory_report_file.h"
#include "core/render.h"
#include "core/run.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace dz::fuzz {

inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The input's texts in turn: up to the next newline, empty past the end.
class texts {
public:
    texts(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

    std::string next() {
        const std::size_t end = std::min(bytes_.find('\n', start_), bytes_.size());
        std::string text = start_ < bytes_.size() ? bytes_.substr(start_, end - start_) : std::string();
        start_ = end + 1;
        return text;
    }
    // An empty text is one not given.
    std::optional<std::string> next_given() {
        std::string text = next();
        return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t start_ = 0;
};

inline bool is_digit(std::string_view text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The longest run of digits in a number, its decimal point and, where
// `grouped` (a report in the United States' format), its groups of three
// skipped: a figure of more than 24 digits holds digits of no meaning. CSV
// and JSON separate their numbers by commas.
inline std::size_t most_digits(std::string_view text, bool grouped) {
    std::size_t most = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = is_digit(text, i);
        const bool group = grouped && c == ',' && is_digit(text, i + 1) && is_digit(text, i + 2) &&
                           is_digit(text, i + 3) && !is_digit(text, i + 4);
        const bool joins = digits > 0 && ((c == '.' && is_digit(text, i + 1)) || group);
        if (digit) {
            most = std::max(most, ++digits);
        } else if (!joins) {
            digits = 0;
        }
    }
    return most;
}

// A money format from a text: its first bytes choose the layout, the
// separators, the decimals and the symbol among those desktops have. An
// empty text is the United States' format.
inline money_settings money_from(const std::string& text) {
    money_settings money{"$", symbol_before, ",", ".", 2};
    if (text.empty()) return money;
    constexpr const char* groupings[] = {",", ".", " ", "\u202f", "'", "", "\u00a0"};
    constexpr const char* points[] = {".", ",", "\u066b"};
    constexpr const char* symbols[] = {"$", "\u20ac", "\u00a3", "\u00a5", "CHF", "kr", "", "US$", "Fr.", "\u20b9"};
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
    money.layout = static_cast<int>(byte(0) % 4);
    money.thousands_separator = groupings[byte(1) % std::size(groupings)];
    money.decimal_separator = points[byte(2) % std::size(points)];
    money.currency_decimals = static_cast<int>(byte(3) % 4);
    money.currency_symbol = symbols[byte(4) % std::size(symbols)];
    return money;
}

// The instrument's six texts in turn: pair, account currency, price, rate,
// pip value, lot margin.
inline instrument_texts next_instrument(texts& input) {
    instrument_texts given;
    for (std::optional<std::string>* text :
         {&given.pair, &given.account_currency, &given.price, &given.rate, &given.pip_value, &given.lot_margin})
        *text = input.next_given();
    return given;
}

// The price path's five texts in turn: stop-out level, spread, commission,
// side, level orders (how the commission is charged comes on its own).
inline path_texts next_path(texts& input) {
    path_texts given;
    for (std::optional<std::string>* text :
         {&given.stop_out, &given.spread, &given.commission, &given.side, &given.level_orders})
        *text = input.next_given();
    return given;
}

// The ladder's shape's eight texts in turn: three step options, four lot
// options and the max lot (a flag's text is any text given).
inline shape_texts next_shape(texts& input) {
    shape_texts given;
    for (std::optional<std::string>* text :
         {&given.step_multiplier, &given.step_add, &given.steps, &given.booster_every, &given.lot_add, &given.lot_sum,
          &given.lots, &given.max_lot})
        *text = input.next_given();
    return given;
}

// The odds' six texts in turn: take-profit in pips, in money, volatility,
// drift, swap long and short.
inline odds_texts next_odds(texts& input) {
    odds_texts given;
    for (std::optional<std::string>* text : {&given.take_profit, &given.take_profit_money, &given.volatility,
                                             &given.drift, &given.swap_long, &given.swap_short})
        *text = input.next_given();
    return given;
}

// A run of a window's texts trading what `traded` names, in `money`,
// with its report file kept in memory.
class traded_run {
public:
    traded_run(run_view& view, const money_settings& money, const std::optional<instrument>& traded)
        : run_(view, money, file_) {
        run_.set_instrument(traded, money);
        completed_ = run_.calculateClick() == run_outcome::completed;
    }
    bool completed() const { return completed_; }
    const calc_state& state() const { return run_.state(); }

private:
    memory_report_file file_;
    calc_run run_;
    bool completed_ = false;
};

}  // namespace dz::fuzz
