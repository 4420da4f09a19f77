// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/instrument.h"

#include "math/flmath.h"

#include "core/currency.h"
#include "core/market_quote.h"
#include "core/parse.h"
#include "core/render.h"
#include "core/shown_text.h"
#include "math/extended.h"
#include "math/flmath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace dz {
namespace {

// An amount above 0 read with the decimal fields' syntax, or why not: a
// text that is no such amount, or one below `smallest` or above `largest`.
struct amount_reading {
    // Empty exactly when `why` holds the refusal, so callers test this and then pass `why` on.
    std::optional<double> value;
    std::string why;  // empty when read
};

// Each text starts at its verb, because refusal_words puts the option's name and the quoted input
// in front of it.
struct amount_words {
    const char* not_one;
    const char* too_small;
    const char* too_large;
};

amount_reading read_amount(const std::string& text, double smallest, double largest, const amount_words& words) {
    double value = 0;
    // Written as !(value > 0) so that a NaN is refused too. Zero and negative amounts end here
    // with `not_one`, and `too_small` is left for amounts above 0 but under the limit; both limits
    // themselves are accepted.
    if (!get_real(trimmed(text), value) || !(value > 0)) return {std::nullopt, words.not_one};
    if (value < smallest) return {std::nullopt, words.too_small};
    if (value > largest) return {std::nullopt, words.too_large};
    return {value, {}};
}

// Named because refusal_words compares against it to add the upper limit on the command line; the
// price reader and that comparison have to share one wording.
constexpr const char* not_a_price = "is not a price above 0";

amount_reading read_price(const std::string& text) {
    // The limits are spelled out in words here and held as numbers in smallest_price and
    // largest_price, so the two change together.
    constexpr amount_words words{not_a_price, "is out of range: a price is at least 10^-9",
                                 "is out of range: a price is at most 10^15"};
    return read_amount(text, smallest_price, largest_price, words);
}

amount_reading read_broker_figure(const std::string& text) {
    // Too large reads the same as not an amount, since that wording already names the upper limit.
    constexpr amount_words words{"is not an amount above 0 and at most 10^9",
                                 "is out of range: the smallest amount is 0.000001",
                                 "is not an amount above 0 and at most 10^9"};
    return read_amount(text, smallest_broker_figure, largest_broker_figure, words);
}

using reason = instrument_refusal::reason;

// The name of an option's field in the form.
std::string field_name(std::string_view option) {
    if (option == "account-currency") return "account currency";
    if (option == "pip-value") return "pip value";
    if (option == "lot-margin") return "lot margin";
    if (option == "rate") return "conversion rate";
    // "pair" and "price" come through here: their option names are also the form's names.
    return std::string(option);
}

// A refusal in words; `on_command_line` for the options' words, otherwise
// the form's.
std::string refusal_words(const instrument_refusal& r, bool on_command_line) {
    const auto name = [&](std::string_view option) {
        return on_command_line ? "--" + std::string(option) : field_name(option);
    };
    // The option leads its refusal on the command line: "--pair: ...".
    const auto lead = [&](std::string_view option) { return name(option) + (on_command_line ? ": " : " "); };
    // Empty when the refusal was raised before a pair was read, as for a price given alone.
    const std::string pair = r.pair ? r.pair->name() : std::string();
    // "EURJPY in a USD account needs --rate USDJPY=PRICE or JPYUSD=PRICE",
    // the pair first as the market quotes it.
    const auto rate_wanted = [&] {
        // Reads r.pair without a check, so rate_wanted may be called only for the three reasons
        // about a missing or wrong rate, which are raised once the pair is known. That is why it
        // is a lambda and not a string built up front.
        const currency_pair quoted = market_pair(r.pair->quote, r.account);
        const std::string one = quoted.name(), other = quoted.quote + quoted.base;
        return pair + " in a " + r.account + " account needs " +
               (on_command_line ? "--rate " + one + "=PRICE or " + other + "=PRICE"
                                : "the price of " + one + " or of " + other);
    };
    // There is no default, so a compiler that warns of unhandled enumerators points here when a
    // reason is added.
    switch (r.why) {
        case reason::unreadable:
            // A shell user may have typed 1e15: the option says its limit too.
            return name(r.option) + ": " + quoted_text(r.text) + " " + r.wanted +
                   (on_command_line && r.wanted == not_a_price ? " and at most 10^15" : "");
        case reason::one_currency_twice:
            return name(r.option) + ": " + pair + " names one currency twice";
        case reason::metal:
            // For this reason `text` is the pair as typed and `wanted` the metal's name: XAUUSD
            // gives "XAUUSD is gold, whose contract ...".
            return lead(r.option) + shown_text(r.text) + " is " + r.wanted +
                   ", whose contract and pip differ by broker: give " + name("pip-value") + " and " +
                   name("lot-margin") + " as the broker lists them for 1.0 lot";
        case reason::needs_pair:
            // Only an account currency can go with the broker's figures in place of a pair; a
            // price or a rate beside them is refused, so those two are told of the pair alone.
            return lead(r.option) + "needs " + name("pair") +
                   (r.option == "account-currency" ? ", or " + name("pip-value") + " and " + name("lot-margin") : "");
        case reason::needs_other:
            return lead(r.option) + "needs " + name(r.needed) + " too";
        case reason::not_with_broker:
            return lead(r.option) + "is not used with " + name("pip-value") + " and " + name("lot-margin");
        case reason::needs_account:
            // The words open with the pair, which is what needs the currency, though the refusal's
            // option is account-currency.
            return lead("pair") + pair + " needs " +
                   (on_command_line ? "--account-currency CODE" : "an account currency") +
                   ": the desktop names no currency";
        case reason::needs_price:
            return lead("pair") + pair + " needs " + (on_command_line ? "--price PRICE" : "a price");
        case reason::needs_no_rate:
            return name(r.option) + ": " + pair + " in a " + r.account + " account needs no conversion rate";
        case reason::needs_rate:
            // In the form no field name leads, as rate_wanted already begins with the pair.
            return (on_command_line ? "--pair: " : "") + rate_wanted();
        case reason::rate_not_code_price:
            return name(r.option) + ": " + quoted_text(r.text) + " is not CODE=PRICE; " + rate_wanted();
        case reason::figures_out_of_range:
            // Here `text` is the price, `rate_text` the whole CODE=PRICE for a cross and empty
            // otherwise, and `wanted` the figure that went out of range.
            return lead(r.option) + pair + " at " + shown_text(r.text) + (r.rate_text.empty() ? "" : " with ") +
                   shown_text(r.rate_text) + " makes " + r.wanted + ": check the price" +
                   (r.rate_text.empty() ? "" : " and the rate");
        case reason::rate_not_linking:
            return name(r.option) + ": " + shown_text(r.text) + " does not link " + r.pair->quote + " and " +
                   r.account + "; " + rate_wanted();
    }
    // Reached only by a value with no case above; its refusal would have no words.
    return {};
}

}  // namespace

std::string instrument_option_words(const instrument_refusal& refusal) { return refusal_words(refusal, true); }

std::string instrument_field_words(const instrument_refusal& refusal) { return refusal_words(refusal, false); }

// The sizes match the contracts of 100000 and 10000 units in pair_figures.
std::string account_type_words(bool standardlot) {
    return standardlot ? "standard account, 1.0 lot is 100K" : "nano account, 1.0 lot is 10K";
}

// Goes by the first three letters alone and does not look at the rest, so "XAUUSD" and "xau/usd"
// both give "gold".
std::optional<std::string> metal_of(const std::string& text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> metals{
        {{"XAU", "gold"}, {"XAG", "silver"}, {"XPT", "platinum"}, {"XPD", "palladium"}}};
    const std::string_view t = trimmed(text);
    // The length is tested before t[3] is read, which keeps a short text from being indexed past
    // its end.
    if (!(t.size() == 6 || (t.size() == 7 && t[3] == '/'))) return std::nullopt;
    std::string code(t.substr(0, 3));
    // ASCII capitals, whatever the C locale says.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    for (const auto& [metal, named] : metals)
        if (code == metal) return std::string(named);
    return std::nullopt;
}

// True for a cross: EURJPY needs a rate in a USD account but not in a EUR or JPY one. An empty
// account currency would make any pair a cross, so read_instrument refuses it before asking.
bool needs_rate(const currency_pair& pair, const std::string& account_currency) {
    return pair.base != account_currency && pair.quote != account_currency;
}

// Takes six letters, or seven characters with a slash in the middle, and gives both codes in
// capitals. One currency twice, as EUREUR, is still a pair here; read_instrument refuses it.
std::optional<currency_pair> read_currency_pair(const std::string& text) {
    std::string_view t = trimmed(text);
    std::string letters;
    if (t.size() == 7 && t[3] == '/') {
        letters = std::string(t.substr(0, 3)) + std::string(t.substr(4));
    } else if (t.size() == 6) {
        letters = std::string(t);
    } else {
        return std::nullopt;
    }
    const std::optional<std::string> base = currency_code(letters.substr(0, 3));
    const std::optional<std::string> quote = currency_code(letters.substr(3));
    if (!base || !quote) return std::nullopt;
    return currency_pair{*base, *quote};
}

namespace {

// Both figures of 1.0 lot in the account's currency, the margin at leverage 1, kept in extended
// precision until a caller stores them.
struct worth {
    ext pip_value;
    ext lot_margin;
};

// Declared ahead because the range check below needs it; the definition has to stay in the unnamed
// namespace as well.
worth pair_figures(const instrument& i, bool standardlot, const ext& price, const ext& rate);

// Which figure lies, for a standard or a nano account, outside the range
// of the broker's figures widened a thousandfold either way (an inverted
// rate is warned of, not refused), in words; none where both lie within it.
std::optional<std::string> figures_out_of_range(const instrument& i) {
    // The 0 is never divided by: pair_figures uses the rate only for a cross, and read_instrument
    // has set one by then.
    const ext rate = i.rate ? typed_decimal(i.rate->price) : ext(0);
    const worth standard = pair_figures(i, true, typed_decimal(*i.price), rate);
    const worth nano = pair_figures(i, false, typed_decimal(*i.price), rate);
    const ext least = ext(smallest_broker_figure) / 1000;
    const ext most = ext(largest_broker_figure) * 1000;
    // A standard lot's figures are ten times a nano lot's, so testing the standard ones against
    // the top and the nano ones against the bottom covers both account types.
    if (standard.lot_margin > most) return "1.0 lot's margin more than 10^12";
    if (nano.lot_margin < least) return "1.0 lot's margin less than 10^-9";
    if (standard.pip_value > most) return "a pip of 1.0 lot worth more than 10^12";
    if (nano.pip_value < least) return "a pip of 1.0 lot worth less than 10^-9";
    return std::nullopt;
}

}  // namespace

// Has three outcomes: an instrument; nothing with `refusal` set; or nothing with `refusal` empty,
// when no text was given at all. Callers have to look at `refusal` to tell the last two apart. The
// checks run in a fixed order and the first failure is the one reported.
std::optional<instrument> read_instrument(const instrument_texts& texts, const std::string& desktop_currency,
                                          std::optional<instrument_refusal>& refusal) {
    refusal.reset();
    instrument i;
    std::optional<currency_pair> pair;
    // Captures by reference, so a refusal carries the pair and account currency as far as they are
    // known when it is raised. Its nullopt can be returned directly, or ignored where a further
    // field of the refusal is still to be filled in.
    const auto refuse = [&](const char* option, reason why, std::string text = {}, std::string wanted = {}) {
        refusal = instrument_refusal{option, why, std::move(text), std::move(wanted), {}, pair, i.account_currency, {}};
        return std::nullopt;
    };
    // Either figure alone chooses the broker's way, so that the missing one is asked for by name
    // below.
    const bool broker = texts.pip_value || texts.lot_margin;
    if (!texts.pair && !broker) {
        if (texts.price) return refuse("price", reason::needs_pair);
        if (texts.rate) return refuse("rate", reason::needs_pair);
        if (texts.account_currency) return refuse("account-currency", reason::needs_pair);
        return std::nullopt;
    }

    if (texts.account_currency) {
        const std::optional<std::string> code = currency_code(trimmed(*texts.account_currency));
        if (!code) {
            return refuse("account-currency", reason::unreadable, *texts.account_currency,
                          "is not a known ISO 4217 code");
        }
        i.account_currency = *code;
    } else {
        // May be empty. The broker's figures do without a currency; a pair does not, and is
        // refused further down.
        i.account_currency = desktop_currency;
    }

    if (texts.pair) {
        pair = read_currency_pair(*texts.pair);
        // A metal's contract and pip differ by broker: only the broker's
        // figures can stand for it.
        if (const std::optional<std::string> metal = metal_of(*texts.pair)) {
            // With the broker's figures a metal passes, even where `pair` came back empty, since
            // nothing after this reads the pair on that way.
            if (!broker) return refuse("pair", reason::metal, std::string(trimmed(*texts.pair)), *metal);
        } else if (!pair) {
            return refuse("pair", reason::unreadable, *texts.pair,
                          "is not a pair of two known ISO 4217 codes, as EURUSD or EUR/USD");
        } else if (pair->base == pair->quote) {
            return refuse("pair", reason::one_currency_twice);
        }
    }

    // On this way the pair has been checked but i.pair, i.price and i.rate stay unset, which is
    // how instrument_report_lines comes to name the broker's figures instead of a pair.
    if (broker) {
        if (!texts.pip_value) {
            refuse("lot-margin", reason::needs_other);
            refusal->needed = "pip-value";
            return std::nullopt;
        }
        if (!texts.lot_margin) {
            refuse("pip-value", reason::needs_other);
            refusal->needed = "lot-margin";
            return std::nullopt;
        }
        const amount_reading pip_value = read_broker_figure(*texts.pip_value);
        if (!pip_value.value) return refuse("pip-value", reason::unreadable, *texts.pip_value, pip_value.why);
        const amount_reading lot_margin = read_broker_figure(*texts.lot_margin);
        if (!lot_margin.value) return refuse("lot-margin", reason::unreadable, *texts.lot_margin, lot_margin.why);
        i.broker_pip_value = pip_value.value;
        i.broker_lot_margin = lot_margin.value;
        // The broker's figures take the pair's place: a price or a rate
        // given beside them would be silently dropped, so it is refused.
        if (texts.price) {
            // The price is read first, so a mistyped one is told what is wrong with its text
            // before the user hears that it does not belong here.
            const amount_reading price = read_price(*texts.price);
            if (!price.value) return refuse("price", reason::unreadable, *texts.price, price.why);
            return refuse("price", reason::not_with_broker);
        }
        if (texts.rate) return refuse("rate", reason::not_with_broker);
        return i;
    }

    if (i.account_currency.empty()) return refuse("account-currency", reason::needs_account);
    if (!texts.price) return refuse("price", reason::needs_price);
    const amount_reading price = read_price(*texts.price);
    if (!price.value) return refuse("price", reason::unreadable, *texts.price, price.why);
    i.price = price.value;

    if (!needs_rate(*pair, i.account_currency)) {
        if (texts.rate) return refuse("rate", reason::needs_no_rate);
    } else {
        if (!texts.rate) return refuse("rate", reason::needs_rate);
        // Once rate_pair holds a value an equals sign was found, which is what lets substr(equals
        // + 1) below go unchecked.
        const std::size_t equals = texts.rate->find('=');
        const std::optional<currency_pair> rate_pair =
            equals == std::string::npos ? std::nullopt : read_currency_pair(texts.rate->substr(0, equals));
        if (!rate_pair) return refuse("rate", reason::rate_not_code_price, *texts.rate);
        // Either direction will do: for EURJPY in a USD account both USDJPY and JPYUSD link, and
        // pair_figures inverts the price where needed.
        const bool links = (rate_pair->base == pair->quote && rate_pair->quote == i.account_currency) ||
                           (rate_pair->base == i.account_currency && rate_pair->quote == pair->quote);
        if (!links) return refuse("rate", reason::rate_not_linking, rate_pair->name());
        const amount_reading rate_price = read_price(texts.rate->substr(equals + 1));
        if (!rate_price.value)
            return refuse("rate", reason::unreadable, texts.rate->substr(equals + 1), rate_price.why);
        i.rate = conversion_rate{*rate_pair, *rate_price.value};
    }
    // Has to come before the range check, whose pair_figures reads *i.pair.
    i.pair = pair;
    // A price and a rate far apart make figures past any broker's: a
    // report of them would be digits of no meaning.
    const std::optional<std::string> out_of_range = figures_out_of_range(i);
    if (out_of_range) {
        refuse("price", reason::figures_out_of_range, std::string(trimmed(*texts.price)), *out_of_range);
        if (i.rate) refusal->rate_text = std::string(trimmed(*texts.rate));
        return std::nullopt;
    }
    return i;
}

namespace {

// The two figures of a pair from its price and, for a cross, the rate.
worth pair_figures(const instrument& i, bool standardlot, const ext& price, const ext& rate) {
    const currency_pair& pair = *i.pair;
    const ext contract = standardlot ? 100000 : 10000;
    // A pip is 0.01 of a yen and 0.0001 of any other quote currency, so a standard lot's pip is
    // 1000 yen, or 10 units of the others.
    const ext pips_per_unit = pair.quote == "JPY" ? 100 : 10000;
    // The worth of one unit of the quote currency in the account's.
    ext quote_worth = 1;
    if (pair.base == i.account_currency) {
        // USDJPY at 150 in a USD account: one yen is 1/150 dollar, so a standard lot's pip is 1000
        // / 150, about 6.67 dollars, and its margin stays 100000.
        quote_worth = 1 / price;
    } else if (pair.quote != i.account_currency) {
        // For EURJPY with USDJPY=150 the rate's base is not the yen, so a yen is 1/150 dollar; a
        // JPYUSD price would be used as it is.
        quote_worth = i.rate->pair.base == pair.quote ? rate : 1 / rate;
    }
    // The worth of one unit of the base currency in the account's.
    ext base_worth = 1;
    if (pair.quote == i.account_currency) {
        base_worth = price;
    } else if (pair.base != i.account_currency) {
        // EURJPY at 160 with USDJPY at 150: one euro is 160 / 150 dollars, so a standard lot's
        // margin is about 106666.67.
        base_worth = price * quote_worth;
    }
    return {contract / pips_per_unit * quote_worth, contract * base_worth};
}

}  // namespace

instrument_figures figures_of(const instrument& i, bool standardlot) {
    // The broker's figures are already for 1.0 lot of the user's account, so `standardlot` does
    // not scale them.
    if (i.broker_pip_value && i.broker_lot_margin) return {*i.broker_pip_value, *i.broker_lot_margin};
    const worth w = pair_figures(i, standardlot, *i.price, i.rate ? ext(i.rate->price) : ext(0));
    return {static_cast<double>(w.pip_value), static_cast<double>(w.lot_margin)};
}

// Follows the same formulas as figures_of, but passes each input through typed_decimal and returns
// the results without rounding them to double.
typed_figures typed_figures_of(const instrument& i, bool standardlot) {
    if (i.broker_pip_value && i.broker_lot_margin)
        return {typed_decimal(*i.broker_pip_value), typed_decimal(*i.broker_lot_margin)};
    const worth w =
        pair_figures(i, standardlot, typed_decimal(*i.price), i.rate ? typed_decimal(i.rate->price) : ext(0));
    return {w.pip_value, w.lot_margin};
}

// s.standardlot must already hold this run's choice, as it sets the contract size. Without an
// instrument both figures become 0, which clears an earlier run's values and stands for the
// account type's own.
void apply_instrument(const std::optional<instrument>& i, calc_state& s) {
    const instrument_figures f = i ? figures_of(*i, s.standardlot) : instrument_figures{};
    s.pip_value = f.pip_value;
    s.lot_margin = f.lot_margin;
}

std::array<std::string, 2> instrument_report_lines(const instrument& i, const instrument_figures& f,
                                                   const money_settings& money) {
    std::string name;
    // A pair is stored only together with its price, so *i.price needs no check of its own.
    if (i.pair) {
        name = i.pair->name() + " " + render_general(*i.price, money);
        if (i.rate) name += ", " + i.rate->pair.name() + " " + render_general(i.rate->price, money);
    } else {
        name = "broker's figures";
    }
    if (!i.account_currency.empty()) name += ", " + i.account_currency + " account";
    return {name + ":",
            "pip value " + render_money(f.pip_value, money) + ", lot margin " + render_money(f.lot_margin, money)};
}

std::string instrument_line(const instrument& i, const instrument_figures& f, const money_settings& money) {
    // Joins the two report lines with a space, so both forms keep the same wording.
    const std::array<std::string, 2> lines = instrument_report_lines(i, f, money);
    return lines[0] + " " + lines[1];
}

}  // namespace dz
