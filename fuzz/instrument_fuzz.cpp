// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the "Instrument and account" form: the texts of its
// seven fields (pair, account currency, price, the rate's pair, the rate,
// pip value, lot margin), the desktop's currency code and a money format,
// split at newlines; the first byte chooses the account type. The same
// texts also go to the command line's reader. Aborts on a broken invariant.

#include "core/currency.h"
#include "core/instrument.h"
#include "core/instrument_form.h"
#include "core/render.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using dz::fuzz::require;

// No figure shows as "nan" or "inf" (as a word: "nano" is an account type).
bool finite_words(const std::string& words) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const std::string_view word : {"nan", "inf", "NAN", "INF"}) {
        for (std::size_t at = words.find(word); at != std::string::npos; at = words.find(word, at + 1)) {
            const bool starts = at == 0 || !letter(words[at - 1]);
            const bool ends = at + word.size() == words.size() || !letter(words[at + word.size()]);
            if (starts && ends) return false;
        }
    }
    return true;
}

// Accepted figures are finite, above 0 and the broker's within their bounds.
void check_figures(const dz::instrument& chosen, bool standardlot) {
    const dz::instrument_figures f = dz::figures_of(chosen, standardlot);
    require(std::isfinite(f.pip_value) && f.pip_value > 0, "a pip value above 0");
    require(std::isfinite(f.lot_margin) && f.lot_margin > 0, "a lot margin above 0");
    if (chosen.broker_pip_value) {
        require(!chosen.pair && !chosen.price && !chosen.rate, "the broker's figures alone");
        for (const double figure : {f.pip_value, f.lot_margin})
            require(figure >= dz::smallest_broker_figure && figure <= dz::largest_broker_figure,
                    "a broker's figure within its bounds");
    } else {
        require(
            chosen.pair && chosen.price && *chosen.price >= dz::smallest_price && *chosen.price <= dz::largest_price,
            "a pair with its price");
        if (chosen.rate)
            require(chosen.rate->price >= dz::smallest_price && chosen.rate->price <= dz::largest_price,
                    "a rate within the prices' bounds");
        require(chosen.rate.has_value() == dz::needs_rate(*chosen.pair, chosen.account_currency),
                "a rate exactly for a cross");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool standardlot = size > 0 && (data[0] & 1) != 0;
    dz::fuzz::texts input(data, size);
    dz::instrument_form_texts form_texts;
    for (std::string* text : {&form_texts.pair, &form_texts.account_currency, &form_texts.price, &form_texts.rate_pair,
                              &form_texts.rate, &form_texts.pip_value, &form_texts.lot_margin})
        *text = input.next();
    const std::optional<std::string> desktop_code = dz::currency_code(input.next());
    const dz::desktop_currency desktop{desktop_code.value_or(""), dz::symbol_before_spaced};
    const dz::money_settings money = dz::fuzz::money_from(input.next());

    // The form: OK exactly when the texts can be taken, words beneath the
    // fields either way, in the fields' words rather than options'.
    const dz::instrument_form form = dz::read_instrument_form(form_texts, desktop, money, standardlot);
    require(!form.words.empty(), "words beneath the fields");
    if (form.usable) require(finite_words(form.words), "finite words");  // a refusal quotes what was typed
    if (!form.usable) require(!form.chosen, "nothing chosen from a refused form");
    if (form.rate_pairs) {
        require(form.rate_pair == (*form.rate_pairs)[0] || form.rate_pair == (*form.rate_pairs)[1],
                "the rate is for one of the offered pairs");
    }
    const std::string* const typed[] = {&form_texts.pair, &form_texts.account_currency, &form_texts.price,
                                        &form_texts.rate, &form_texts.pip_value,        &form_texts.lot_margin};
    const bool typed_dashes = std::any_of(std::begin(typed), std::end(typed), [](const std::string* text) {
        return text->find("--") != std::string::npos;
    });
    if (!typed_dashes) require(form.words.find("--") == std::string::npos, "no option in the form's words");
    if (form.chosen) {
        check_figures(*form.chosen, standardlot);
        const dz::money_settings account = dz::account_money(money, desktop, form.chosen->account_currency);
        const std::string line = dz::instrument_line(*form.chosen, dz::figures_of(*form.chosen, standardlot), account);
        require(!line.empty() && finite_words(line), "the instrument line");
        require(line.find(": pip value ") != std::string::npos, "the line names the pip value");
    }

    // The command line's reader: an instrument or a refusal that names its
    // option, never both.
    dz::instrument_texts texts;
    texts.pair = form_texts.pair.empty() ? std::nullopt : std::optional<std::string>(form_texts.pair);
    texts.account_currency =
        form_texts.account_currency.empty() ? std::nullopt : std::optional<std::string>(form_texts.account_currency);
    texts.price = form_texts.price.empty() ? std::nullopt : std::optional<std::string>(form_texts.price);
    texts.rate = form_texts.rate.empty() ? std::nullopt : std::optional<std::string>(form_texts.rate);
    texts.pip_value = form_texts.pip_value.empty() ? std::nullopt : std::optional<std::string>(form_texts.pip_value);
    texts.lot_margin = form_texts.lot_margin.empty() ? std::nullopt : std::optional<std::string>(form_texts.lot_margin);
    std::optional<dz::instrument_refusal> refusal;
    const std::optional<dz::instrument> read = dz::read_instrument(texts, desktop.code, refusal);
    require(!(read && refusal), "an instrument or a refusal");
    if (refusal) {
        require(!refusal->option.empty(), "a refusal names its option");
        const std::string options = dz::instrument_option_words(*refusal);
        const std::string fields = dz::instrument_field_words(*refusal);
        require(options.find("--" + refusal->option) != std::string::npos, "the command line's words name the option");
        require(!fields.empty() && !fields.starts_with("--"), "the form's words name its field, not the option");
    }
    if (read) check_figures(*read, standardlot);
    return 0;
}
