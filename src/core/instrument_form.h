// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The "Instrument and account" form as every front end shows it: from the
// texts of its fields, whether a conversion rate is asked for and of which
// pair, what the texts give, and the words beneath the fields (why a text
// cannot be used, or the figures of 1.0 lot that follow).

#include "core/currency.h"
#include "core/instrument.h"
#include "core/render.h"

#include <array>
#include <optional>
#include <string>

namespace dz {

// The texts of the form's fields, as typed; an empty or blank text is a
// field left empty. The rate is the price alone; its pair is chosen beside it.
struct instrument_form_texts {
    std::string pair, account_currency, price, rate_pair, rate, pip_value, lot_margin;
};

struct instrument_form {
    // The pair a cross's conversion rate is the price of, in both orders
    // (first as the market quotes it: GBPUSD, USDJPY), when the form asks
    // for one.
    std::optional<std::array<std::string, 2>> rate_pairs;
    std::string rate_pair;             // the one of them the rate is taken for
    bool usable = false;               // whether the texts can be taken (OK)
    std::optional<instrument> chosen;  // none for no instrument
    // Shown beneath the fields: why the texts cannot be used, or the
    // figures of 1.0 lot, what the conversion rate means ("1 GBP = 1.27
    // USD") and a warning for a price or rate far from where its pair
    // trades.
    std::string words;
};

// What the form offers to pick from; any other known code can be typed.
inline constexpr std::array<const char*, 12> offered_pairs{"EURUSD", "GBPUSD", "USDJPY", "USDCHF", "AUDUSD", "NZDUSD",
                                                           "USDCAD", "EURJPY", "EURGBP", "EURCHF", "GBPJPY", "AUDNZD"};
inline constexpr std::array<const char*, 8> offered_account_currencies{"USD", "EUR", "JPY", "GBP",
                                                                       "CHF", "AUD", "NZD", "CAD"};

// `desktop` and `desktop_money`: the desktop's currency and money format;
// `standardlot`: the account type the figures are shown for.
instrument_form read_instrument_form(const instrument_form_texts& texts, const desktop_currency& desktop,
                                     const money_settings& desktop_money, bool standardlot);

}  // namespace dz
