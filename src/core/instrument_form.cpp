// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/instrument_form.h"

#include "core/local_number.h"
#include "core/market_quote.h"
#include "core/parse.h"

#include <string_view>
#include <utility>

namespace dz {
namespace {

// Turns the form's raw texts into what is shown: the rate to ask for, the instrument chosen and
// the words beneath the fields. read_instrument_form() drops blank texts, reads the amounts in the
// local number format and decides whether a rate applies, then leaves the verdict to
// read_instrument(). The words are filled in for each outcome: a refusal, no instrument, or the
// figures of 1.0 lot.
std::optional<std::string> given(const std::string& text) {
    const std::string_view t = trimmed(text);
    return t.empty() ? std::nullopt : std::optional<std::string>(t);
}

std::string figures_words(const instrument& chosen, bool standardlot, const money_settings& money) {
    const instrument_figures f = figures_of(chosen, standardlot);
    return "pip value of 1.0 lot: " + render_money(f.pip_value, money) +
           "\nmargin of 1.0 lot at leverage 1: " + render_money(f.lot_margin, money) + "\n(" +
           (standardlot ? "standard, 1.0 lot is 100K" : "nano, 1.0 lot is 10K") + " account)";
}

// What the conversion rate means, and a warning for a price or a rate far
// from where its pair trades: a line each, after the figures.
std::string price_words(const instrument& chosen, const money_settings& money) {
    std::string words;
    if (chosen.pair && chosen.price) {
        if (std::optional<std::string> warning = implausible_price_words(*chosen.pair, *chosen.price, "price", money))
            words += "\n" + *warning;
    }
    if (chosen.rate) {
        const conversion_rate& rate = *chosen.rate;
        words += "\nconversion rate: " + price_meaning(rate.pair, rate.price, money);
        if (std::optional<std::string> warning =
                implausible_price_words(rate.pair, rate.price, "conversion rate", money))
            words += "\n" + *warning;
    }
    return words;
}

}  // namespace

instrument_form read_instrument_form(const instrument_form_texts& texts, const desktop_currency& desktop,
                                     const money_settings& desktop_money, bool standardlot) {
    instrument_texts read;
    read.pair = given(texts.pair);
    read.account_currency = given(texts.account_currency);
    read.pip_value = given(texts.pip_value);
    read.lot_margin = given(texts.lot_margin);
    // In the form the broker's figures take the pair's place: its price
    // field stays as typed but is not read (the command line refuses both).
    if (!read.pip_value && !read.lot_margin) read.price = given(texts.price);
    // The figures are typed in the money format's way ("163,45" in German).
    std::string read_words;
    read_local_given(read.price, desktop_money, "price", read_words);
    read_local_given(read.pip_value, desktop_money, "pip value", read_words);
    read_local_given(read.lot_margin, desktop_money, "lot margin", read_words);

    instrument_form form;
    // A rate only for a cross, and only when the broker's figures are not given.
    const std::optional<currency_pair> pair = read.pair ? read_currency_pair(*read.pair) : std::nullopt;
    const std::optional<std::string> account =
        read.account_currency ? currency_code(*read.account_currency)
                              : (desktop.code.empty() ? std::nullopt : std::optional<std::string>(desktop.code));
    const bool broker = read.pip_value || read.lot_margin;
    if (!broker && pair && account && needs_rate(*pair, *account)) {
        // The market's order first: GBPUSD, not USDGBP.
        const currency_pair quoted = market_pair(pair->quote, *account);
        form.rate_pairs = std::array<std::string, 2>{quoted.name(), quoted.quote + quoted.base};
        form.rate_pair = texts.rate_pair == (*form.rate_pairs)[1] ? (*form.rate_pairs)[1] : (*form.rate_pairs)[0];
        std::optional<std::string> rate = given(texts.rate);
        read_local_given(rate, desktop_money, "conversion rate", read_words);
        if (rate) read.rate = form.rate_pair + "=" + *rate;
    }

    std::optional<instrument_refusal> refusal;
    form.chosen = read_instrument(read, desktop.code, refusal);
    form.usable = !refusal;
    if (refusal) {
        form.chosen.reset();
        form.words = instrument_field_words(*refusal);
    } else if (!form.chosen) {
        form.words = std::string("No instrument: a pip of 1.0 lot is worth ") + (standardlot ? "10" : "1") +
                     " and 1.0 lot ties up " + (standardlot ? "100,000" : "10,000") + " at leverage 1, in " +
                     desktop.named + ".";
    } else {
        form.words = figures_words(*form.chosen, standardlot,
                                   account_money(desktop_money, desktop, form.chosen->account_currency));
        form.words += price_words(*form.chosen, desktop_money);
    }
    if (!read_words.empty()) form.words += "\n" + read_words;
    return form;
}

}  // namespace dz
