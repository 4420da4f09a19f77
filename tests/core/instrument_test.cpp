// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The instrument: pip value and lot margin for pairs in accounts of several
// currencies against figures worked out by hand, the default model kept,
// money in the account's currency and every refusal.

#include "core/instrument.h"
#include "core/memory_report_file.h"

#include "analysis/ladder_table.h"
#include "core/currency.h"
#include "core/instrument_form.h"
#include "core/ladder.h"
#include "core/parse.h"
#include "core/run.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace dz {
namespace {

// A null rate leaves t.rate unset, which read_instrument tells apart from a rate that was typed.
// The test keeps std::string from being built out of a null pointer, and the two broker fields
// stay unset for every caller.
instrument_texts pair_texts(const char* pair, const char* account, const char* price, const char* rate = nullptr) {
    instrument_texts t;
    t.pair = pair;
    t.account_currency = account;
    t.price = price;
    if (rate != nullptr) t.rate = rate;
    return t;
}

// Turns a refusal into an exception, so that a wrong row ends the test with the refusal's own
// words instead of reading an empty optional. The refusal is looked at first because an empty
// result without one means something else: nothing was given. The desktop currency passed is
// empty, so texts with a pair must name the account currency themselves.
instrument read_or_fail(const instrument_texts& texts) {
    std::optional<instrument_refusal> refusal;
    const std::optional<instrument> i = read_instrument(texts, "", refusal);
    if (refusal) throw std::runtime_error(instrument_option_words(*refusal));
    if (!i) throw std::runtime_error("no instrument");
    return *i;
}

// Each row is read by read_instrument and priced by figures_of, in the account's currency. The
// sums start from the quote currency: a standard lot is 100,000 of the base, a pip is 0.0001 of
// the quote or 0.01 when that is JPY, giving 10 or 1000 a pip. EURJPY in USD at USDJPY 151.2 then
// divides, 1000 / 151.2 = 6.61, while JPYUSD 0.0066 multiplies, 1000 x 0.0066 = 6.6.
TEST(Instrument, FiguresOfPairsInAccountsOfEveryKind) {
    const struct {
        instrument_texts texts;
        // True prices a lot of 100,000 units, false one of 10,000, so the same texts give a tenth
        // of both figures: EURUSD at 1.08 goes from 10 and 108000 to 1 and 10800.
        bool standardlot;
        double pip_value;
        double lot_margin;
    } cases[] = {
        // Quoted in the account's currency: 10 a pip, the price's worth of margin.
        {pair_texts("EURUSD", "USD", "1.08"), true, 10, 108000},
        {pair_texts("EURUSD", "USD", "1.08"), false, 1, 10800},
        {pair_texts("GBPUSD", "USD", "1.27"), true, 10, 127000},
        {pair_texts("EURGBP", "GBP", "0.85"), true, 10, 85000},
        {pair_texts("USDJPY", "JPY", "151.2"), true, 1000, 15119999.999999998},  // 100,000 x the double of 151.2
        {pair_texts("USDJPY", "JPY", "151.2"), false, 100, 1512000},
        // The base is the account's: a pip is worth 1/price, the margin is the contract.
        {pair_texts("USDJPY", "USD", "151.2"), true, 6.613756613756614, 100000},  // 1000 / 151.2
        {pair_texts("EURGBP", "EUR", "0.85"), true, 11.764705882352942, 100000},  // 10 / 0.85
        {pair_texts("USDCHF", "USD", "0.88"), true, 11.363636363636363, 100000},
        {pair_texts("USDCHF", "USD", "0.88"), false, 1.1363636363636365, 10000},
        // Crosses, the rate in both orders.
        {pair_texts("EURJPY", "USD", "163.45", "USDJPY=151.2"), true, 6.613756613756614, 108101.85185185185},
        {pair_texts("EURJPY", "USD", "163.45", "JPYUSD=0.0066"), true, 6.6, 107876.99999999999},
        {pair_texts("EURGBP", "USD", "0.85", "GBPUSD=1.27"), true, 12.7, 107950},
        {pair_texts("USDCHF", "EUR", "0.88", "EURCHF=0.95"), true, 10.526315789473685, 92631.57894736843},
        {pair_texts("AUDNZD", "USD", "1.09", "NZDUSD=0.59"), true, 5.8999999999999995, 64310},
        {pair_texts("AUDNZD", "JPY", "1.09", "NZDJPY=89"), true, 890, 9701000},
        {pair_texts("AUDNZD", "JPY", "1.09", "NZDJPY=89"), false, 89, 970100.00000000012},
        {pair_texts("eur/jpy", "gbp", "163.45", "gbpjpy=200"), true, 5, 81725},  // 1000/200, 163.45 x 100,000/200
    };
    for (const auto& c : cases) {
        // The trace dereferences the pair and the account currency, so every row has to set both.
        // That is why the broker's figures, which come without a pair, are checked after the loop
        // and not in the table.
        SCOPED_TRACE(*c.texts.pair + " in " + *c.texts.account_currency + (c.standardlot ? " 100K" : " 10K"));
        const instrument_figures f = figures_of(read_or_fail(c.texts), c.standardlot);
        // The doubles are compared exactly, not within a tolerance, so the expected values carry
        // their last-digit rounding. Changing the order of the multiplications and divisions in
        // the calculation can fail a row even where the mathematics stays the same.
        EXPECT_EQ(f.pip_value, c.pip_value);
        EXPECT_EQ(f.lot_margin, c.lot_margin);
    }
    // Typed figures come back as they are: the call asks for the 10K lot, yet 2.5 and 5000 are not
    // cut to a tenth as a pair's figures would be. Neither a pair nor an account currency is
    // needed for them.
    instrument_texts broker;
    broker.pip_value = "2.5";
    broker.lot_margin = "5000";
    const instrument_figures f = figures_of(read_or_fail(broker), false);
    EXPECT_EQ(f.pip_value, 2.5);
    EXPECT_EQ(f.lot_margin, 5000);
}

// The inputs a run of those texts accepted, with an instrument or none.
void run_with(const std::map<std::string, std::string, std::less<>>& changes, const std::optional<instrument>& traded,
              calc_state& out) {
    test::fake_view view;
    // Only the controls named in changes are overwritten; the others keep the text the fake view
    // starts with, so an empty map runs the view's own inputs.
    for (const auto& [control, text] : changes) view.texts[control] = text;
    memory_report_file report_file;
    calc_run run(view, test::us_money(), report_file);
    // The instrument has to be in place before the click that calculates. Passing nullopt selects
    // the default model, which lets one helper produce both sides of a comparison.
    run.set_instrument(traded, test::us_money());
    // ASSERT_EQ needs a function returning void, hence the out parameter. On failure it leaves
    // this helper alone: out stays as the caller made it and the caller's own checks still run.
    ASSERT_EQ(run.calculateClick(), run_outcome::completed);
    out = state_of(run.state());
    compute_per_pair(out);
}

// At price 1 a standard lot of EURUSD in USD is worth 10 a pip and ties up 1 x 100,000, and the
// 10K lot 1 and 10,000. Those are the default model's figures, so two runs on the same inputs must
// agree to the last bit.
TEST(Instrument, APairQuotedInTheAccountsCurrencyAtPriceOneIsTheDefaultModel) {
    // The sets cover the view's own inputs, the 10K lot, and large values at leverage 1, where the
    // margin is not divided down.
    const std::map<std::string, std::string, std::less<>> inputs[] = {
        {},
        {{"standardlot", "No"}, {"numpairs", "7"}, {"booster", "1.33"}},
        {{"numpairs", "20"}, {"startlot", "100"}, {"booster", "2"}, {"maxorders", "20"}, {"accountleverage", "1"}},
    };
    for (const auto& changes : inputs) {
        calc_state plain, priced;
        run_with(changes, std::nullopt, plain);
        run_with(changes, read_or_fail(pair_texts("EURUSD", "USD", "1")), priced);
        EXPECT_EQ(priced.drawdown, plain.drawdown);
        EXPECT_EQ(priced.margin_required, plain.margin_required);
        EXPECT_EQ(priced.safety_amount, plain.safety_amount);
        EXPECT_EQ(equity_to_cover(priced), equity_to_cover(plain));
        // The price scales the margin alone.
        calc_state dear;
        // The account holds the quote currency, so the price does not enter the pip value and the
        // drawdown must stay equal. The margin of a lot grows to 1.5 x 100,000 = 150,000, or
        // 15,000 for the 10K lot.
        run_with(changes, read_or_fail(pair_texts("EURUSD", "USD", "1.5")), dear);
        EXPECT_EQ(dear.drawdown, plain.drawdown);
        const ext margin_of_a_lot = plain.standardlot ? ext(150000.0) : ext(15000.0);
        // The expected margin is worked out in ext and narrowed to double once, at the end.
        // Narrowing an intermediate result could round twice and miss the exact comparison.
        EXPECT_EQ(dear.margin_required,
                  static_cast<double>(static_cast<ext>(plain.total_lots) * margin_of_a_lot / plain.accountleverage));
    }
}

TEST(Instrument, ReportNamesItBeforeTheFigures) {
    test::fake_view view;
    view.texts["fileoutput"] = "No";
    memory_report_file report_file;
    calc_run run(view, test::us_money(), report_file);
    // The rate is typed as 151.20 and reported as 151.2, so the note is rendered from the number
    // read and not from the text.
    run.set_instrument(read_or_fail(pair_texts("EURJPY", "USD", "163.45", "USDJPY=151.20")), test::us_money());
    ASSERT_EQ(run.calculateClick(), run_outcome::completed);
    // Stops the test before the fixed indexes below, up to 9, could reach past the end. A note
    // added to or taken from the start of the report shifts all of these positions.
    ASSERT_GE(view.notes.size(), 10U);
    EXPECT_EQ(view.notes[5], "EURJPY 163.45, USDJPY 151.2, USD account:");
    // 1000 / 151.2 = 6.6138 and 163.45 x 100,000 / 151.2 = 108,101.8519, each shown with the two
    // decimals of the dollar.
    EXPECT_EQ(view.notes[6], "pip value $6.61, lot margin $108,101.85");
    EXPECT_EQ(view.notes[7], "Values per currency pair");
    EXPECT_EQ(view.notes[9], "total lots is play 3.36");  // the lots do not change
}

TEST(Instrument, DecimalsOfTheAccountsCurrency) {
    EXPECT_EQ(currency_decimals("JPY"), 0);
    EXPECT_EQ(currency_decimals("KWD"), 3);
    // An unknown code yields no value rather than a usual count such as 2, so a caller has to
    // decide what to do without one.
    EXPECT_EQ(currency_decimals("XYZ"), std::nullopt);
}

// Every row must give no instrument, name the option at fault and produce the exact command-line
// words.
TEST(Instrument, RefusalsNameTheOption) {
    // Builds the texts from option names, leaving those not listed unset, since an absent option
    // and an empty one are different input. The last branch of the choice has no test of its own:
    // a name that matches none of the others is stored as the lot margin.
    const auto texts = [](std::initializer_list<std::pair<const char*, const char*>> given) {
        instrument_texts t;
        for (const auto& [name, value] : given) {
            // The copy into std::string makes == compare characters; two const char pointers would
            // compare addresses. The chain of conditions yields the chosen field itself, so the
            // assignment writes into t.
            const std::string n = name;
            (n == "pair"               ? t.pair
             : n == "account-currency" ? t.account_currency
             : n == "price"            ? t.price
             : n == "rate"             ? t.rate
             : n == "pip-value"        ? t.pip_value
                                       : t.lot_margin) = value;
        }
        return t;
    };
    const struct {
        instrument_texts given;
        // The option to correct, which need not be the one the message opens with: EURGBP in a USD
        // account without a rate reports "rate", though its words begin with --pair.
        const char* option;
        const char* message;
    } cases[] = {
        {texts({{"pair", "EURXYZ"}, {"price", "1"}, {"account-currency", "USD"}}), "pair",
         "--pair: 'EURXYZ' is not a pair of two known ISO 4217 codes, as EURUSD or EUR/USD"},
        {texts({{"pair", "EUR-USD"}, {"price", "1"}, {"account-currency", "USD"}}), "pair",
         "--pair: 'EUR-USD' is not a pair of two known ISO 4217 codes, as EURUSD or EUR/USD"},
        {texts({{"pair", "usdusd"}, {"price", "1"}, {"account-currency", "USD"}}), "pair",
         "--pair: USDUSD names one currency twice"},
        {texts({{"pair", "XAUUSD"}, {"price", "2350"}, {"account-currency", "USD"}}), "pair",
         "--pair: XAUUSD is gold, whose contract and pip differ by broker: give --pip-value and --lot-margin as the "
         "broker lists them for 1.0 lot"},
        {texts({{"pair", "EURGBP"}, {"price", "0.85"}, {"account-currency", "USD"}}), "rate",
         "--pair: EURGBP in a USD account needs --rate GBPUSD=PRICE or USDGBP=PRICE"},
        {texts({{"pair", "EURUSD"}, {"price", "1"}}), "account-currency",
         "--pair: EURUSD needs --account-currency CODE: the desktop names no currency"},
        {texts({{"pair", "EURUSD"}, {"price", "1"}, {"account-currency", "US"}}), "account-currency",
         "--account-currency: 'US' is not a known ISO 4217 code"},
        {texts({{"account-currency", "USD"}}), "account-currency",
         "--account-currency: needs --pair, or --pip-value and --lot-margin"},
        {texts({{"pair", "EURUSD"}, {"account-currency", "USD"}}), "price", "--pair: EURUSD needs --price PRICE"},
        {texts({{"pair", "EURUSD"}, {"price", "0"}, {"account-currency", "USD"}}), "price",
         "--price: '0' is not a price above 0 and at most 10^15"},
        {texts({{"pair", "EURUSD"}, {"price", "1,08"}, {"account-currency", "USD"}}), "price",
         "--price: '1,08' is not a price above 0 and at most 10^15"},
        {texts({{"pair", "EURJPY"}, {"price", "163"}, {"account-currency", "USD"}}), "rate",
         "--pair: EURJPY in a USD account needs --rate USDJPY=PRICE or JPYUSD=PRICE"},
        {texts({{"pair", "EURJPY"}, {"price", "163"}, {"account-currency", "USD"}, {"rate", "EURUSD=1.08"}}), "rate",
         "--rate: EURUSD does not link JPY and USD; EURJPY in a USD account needs --rate USDJPY=PRICE or "
         "JPYUSD=PRICE"},
        {texts({{"pair", "EURJPY"}, {"price", "163"}, {"account-currency", "USD"}, {"rate", "USDJPY"}}), "rate",
         "--rate: 'USDJPY' is not CODE=PRICE; EURJPY in a USD account needs --rate USDJPY=PRICE or JPYUSD=PRICE"},
        {texts({{"pair", "EURJPY"}, {"price", "163"}, {"account-currency", "USD"}, {"rate", "USDJPY=-1"}}), "rate",
         "--rate: '-1' is not a price above 0 and at most 10^15"},
        {texts({{"pair", "EURUSD"}, {"price", "1.08"}, {"account-currency", "USD"}, {"rate", "USDJPY=150"}}), "rate",
         "--rate: EURUSD in a USD account needs no conversion rate"},
        {texts({{"price", "1.08"}}), "price", "--price: needs --pair"},
        {texts({{"rate", "USDJPY=150"}}), "rate", "--rate: needs --pair"},
        {texts({{"pip-value", "10"}}), "pip-value", "--pip-value: needs --lot-margin too"},
        {texts({{"lot-margin", "10"}}), "lot-margin", "--lot-margin: needs --pip-value too"},
        {texts({{"pip-value", "0"}, {"lot-margin", "10"}}), "pip-value",
         "--pip-value: '0' is not an amount above 0 and at most 10^9"},
        {texts({{"pip-value", "1"}, {"lot-margin", "1000000000.01"}}), "lot-margin",
         "--lot-margin: '1000000000.01' is not an amount above 0 and at most 10^9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh refusal for each row, so one left by an earlier row cannot satisfy the checks of
        // this one.
        std::optional<instrument_refusal> refusal;
        // The desktop currency is empty here. With "USD" the row of EURUSD without an account
        // currency would be accepted instead of refused.
        EXPECT_EQ(read_instrument(c.given, "", refusal), std::nullopt);
        // Has to be an ASSERT, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->option, c.option);
        EXPECT_EQ(instrument_option_words(*refusal), c.message);
    }
    // Nothing given is no instrument, and no refusal; the desktop's currency
    // stands in for a missing account currency.
    std::optional<instrument_refusal> refusal;
    EXPECT_EQ(read_instrument({}, "USD", refusal), std::nullopt);
    EXPECT_FALSE(refusal.has_value());
    // The second argument supplies the account currency that the texts leave out. EURUSD is quoted
    // in it, so no rate is needed either.
    const std::optional<instrument> desktop =
        read_instrument(texts({{"pair", "EURUSD"}, {"price", "1.1"}}), "USD", refusal);
    ASSERT_TRUE(desktop.has_value());
    EXPECT_EQ(desktop->account_currency, "USD");
    // Gold with the broker's figures is what the broker's figures are for.
    const std::optional<instrument> gold =
        read_instrument(texts({{"pair", "XAUUSD"}, {"pip-value", "1"}, {"lot-margin", "235000"}}), "USD", refusal);
    // The table above refuses the same pair when only a price is given. Here the two broker
    // figures replace the price, and the pair is kept as a name.
    ASSERT_TRUE(gold.has_value());
    EXPECT_FALSE(refusal.has_value());
    EXPECT_EQ(gold->broker_pip_value, 1);
}

// The refusals come from the same read_instrument as the command line's; only the function that
// words them differs. These words name the form's fields and must not mention options with dashes,
// which a user of the form never typed.
TEST(InstrumentForm, RefusalsInTheFieldsWords) {
    const auto texts = [](std::optional<std::string> pair, std::optional<std::string> account,
                          std::optional<std::string> price, std::optional<std::string> rate,
                          std::optional<std::string> pip_value = {}, std::optional<std::string> lot_margin = {}) {
        // The values are placed by position, so this order has to match the order in which
        // instrument_texts declares its fields. All of them are optional strings, and a swap there
        // would still compile.
        return instrument_texts{std::move(pair), std::move(account),   std::move(price),
                                std::move(rate), std::move(pip_value), std::move(lot_margin)};
    };
    // The rows also fix how typed text is echoed: " xag/usd " loses its outer spaces but keeps its
    // case, while usdusd is shown as USDUSD. A price given beside the broker's figures is refused,
    // not silently ignored.
    const struct {
        instrument_texts given;
        const char* words;
    } cases[] = {
        {texts("EURUSD", {}, "1", {}), "pair EURUSD needs an account currency: the desktop names no currency"},
        {texts({}, "USD", {}, {}), "account currency needs pair, or pip value and lot margin"},
        {texts({}, {}, "1.1", {}), "price needs pair"},
        {texts({}, {}, {}, "USDJPY=150"), "conversion rate needs pair"},
        {texts("EURUSD", "USD", {}, {}), "pair EURUSD needs a price"},
        {texts("usdusd", "USD", "1", {}), "pair: USDUSD names one currency twice"},
        {texts(" xag/usd ", "USD", "29.5", {}),
         "pair xag/usd is silver, whose contract and pip differ by broker: give pip value and lot margin as the "
         "broker lists them for 1.0 lot"},
        {texts("EURJPY", "USD", "163", {}), "EURJPY in a USD account needs the price of USDJPY or of JPYUSD"},
        {texts("EURJPY", "USD", "163", "USDJPY"),
         "conversion rate: 'USDJPY' is not CODE=PRICE; EURJPY in a USD account needs the price of USDJPY or of "
         "JPYUSD"},
        {texts("EURJPY", "USD", "163", "EURUSD=1.08"),
         "conversion rate: EURUSD does not link JPY and USD; EURJPY in a USD account needs the price of USDJPY or "
         "of JPYUSD"},
        {texts("EURUSD", "USD", "1.08", "USDJPY=150"),
         "conversion rate: EURUSD in a USD account needs no conversion rate"},
        {texts({}, {}, {}, {}, "10"), "pip value needs lot margin too"},
        {texts({}, {}, "1.1", {}, "10", "1000"), "price is not used with pip value and lot margin"},
        {texts({}, {}, {}, {}, "1", "1000000000.01"),
         "lot margin: '1000000000.01' is not an amount above 0 and at most 10^9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        std::optional<instrument_refusal> refusal;
        EXPECT_EQ(read_instrument(c.given, "", refusal), std::nullopt);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(instrument_field_words(*refusal), c.words);
    }
}

// The rate's pair is offered first as the market quotes it, whatever the
// account: the base is the first of EUR, GBP, AUD, NZD, USD, CAD, CHF, any
// other, JPY.
TEST(InstrumentForm, OffersTheRatesPairAsTheMarketQuotesIt) {
    // The rate links the pair's quote currency to the account's. EURGBP in USD needs GBP and USD,
    // and GBP ranks first, so GBPUSD is offered; USDSEK in JPY needs SEK and JPY, and JPY ranks
    // last, so SEKJPY is. No row has the account's currency inside its pair, since such a pair
    // needs no rate.
    const struct {
        const char* pair;
        const char* account;
        const char* offered;
    } cases[] = {
        {"EURGBP", "USD", "GBPUSD"}, {"EURJPY", "USD", "USDJPY"}, {"GBPJPY", "USD", "USDJPY"},
        {"EURUSD", "CHF", "USDCHF"}, {"EURUSD", "CAD", "USDCAD"}, {"GBPUSD", "JPY", "USDJPY"},
        {"EURGBP", "JPY", "GBPJPY"}, {"AUDNZD", "USD", "NZDUSD"}, {"AUDNZD", "EUR", "EURNZD"},
        {"EURCHF", "GBP", "GBPCHF"}, {"USDCAD", "AUD", "AUDCAD"}, {"EURJPY", "NZD", "NZDJPY"},
        {"USDSEK", "JPY", "SEKJPY"}, {"EURSEK", "USD", "USDSEK"}, {"CADCHF", "EUR", "EURCHF"},
    };
    const desktop_currency desktop{"USD", symbol_before};
    for (const auto& c : cases) {
        instrument_form_texts texts;
        texts.pair = c.pair;
        texts.account_currency = c.account;
        // One price serves all rows, however far it is from the pair's market, because the order
        // offered depends on the currencies alone. The rate stays empty, so the test looks at what
        // is offered and not at whether the form is usable.
        texts.price = "1.1";
        const instrument_form form = read_instrument_form(texts, desktop, money_settings{"$"}, true);
        ASSERT_TRUE(form.rate_pairs.has_value()) << c.pair << " " << c.account;
        // No order was chosen in the texts, so the form must select the first one offered by
        // itself.
        EXPECT_EQ(form.rate_pair, c.offered) << c.pair << " in " << c.account;
        const std::string& offered = (*form.rate_pairs)[0];
        EXPECT_EQ(offered, c.offered);
        // The second offer is the first with its three-letter codes swapped: GBPUSD gives "USD" +
        // "GBP".
        EXPECT_EQ((*form.rate_pairs)[1], offered.substr(3) + offered.substr(0, 3));
    }
}

// What the typed rate means, and a warning (not a refusal) where a price
// or a rate is far from where its pair trades, with the order it looks
// typed in.
TEST(InstrumentForm, SaysWhatTheRateMeansAndWarnsOfAnImplausibleOne) {
    const desktop_currency desktop{"USD", symbol_before};
    const money_settings money{"$"};
    const struct {
        const char* pair;
        const char* price;
        const char* rate_pair;
        const char* rate;
        // The lines expected after the first three, in order: a doubt about the price, the meaning
        // of the rate, a doubt about the rate. For GBPUSD 0.787 the reverse is 1 / 0.787 = 1.27,
        // inside 1.00 to 2.20, so the other order is suggested. For EURJPY 1.6345 the reverse is
        // about 0.61, outside its range as well, and the line suggests nothing.
        std::vector<std::string> after_figures;
    } cases[] = {
        {"EURGBP", "0.85", "GBPUSD", "1.27", {"conversion rate: 1 GBP = 1.27 USD"}},
        {"EURGBP",
         "0.85",
         "GBPUSD",
         "0.787",
         {"conversion rate: 1 GBP = 0.787 USD",
          "check the conversion rate: GBPUSD 0.787 is far from where it trades (about 1.00 to 2.20); it looks like "
          "the price of USDGBP, where GBPUSD would be about 1.27"}},
        {"EURGBP",
         "0.85",
         "USDGBP",
         "1.27",
         {"conversion rate: 1 USD = 1.27 GBP",
          "check the conversion rate: USDGBP 1.27 is far from where it trades (about 0.455 to 1.00); it looks like "
          "the price of GBPUSD, where USDGBP would be about 0.787"}},
        {"EURJPY",
         "1.6345",
         "USDJPY",
         "151.2",
         {"check the price: EURJPY 1.6345 is far from where it trades (about 55.2 to 300)",
          "conversion rate: 1 USD = 151.2 JPY"}},
        {"EURJPY",
         "163.45",
         "USDJPY",
         "0.0066",
         {"conversion rate: 1 USD = 0.0066 JPY",
          "check the conversion rate: USDJPY 0.0066 is far from where it trades (about 69.0 to 182); it looks like "
          "the price of JPYUSD, where USDJPY would be about 152"}},
    };
    for (const auto& c : cases) {
        instrument_form_texts texts;
        texts.pair = c.pair;
        texts.account_currency = "USD";
        texts.price = c.price;
        texts.rate_pair = c.rate_pair;
        texts.rate = c.rate;
        const instrument_form form = read_instrument_form(texts, desktop, money, true);
        // Must hold for the doubtful rows too: a warning is added to the words but does not block
        // the instrument.
        ASSERT_TRUE(form.usable) << form.words;
        std::vector<std::string> lines = lines_of(form.words);
        // Guards the iterator arithmetic below, as begin() + 3 on a shorter vector is undefined.
        // The three lines skipped are the pip value, the margin and the account type.
        ASSERT_GE(lines.size(), 3U);
        // Compares the whole remainder, so an extra warning fails as surely as a missing one.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.after_figures) << c.rate;
    }
}

// One texts object is edited from step to step, and what a step does not change carries over to
// the next. The steps therefore depend on their order.
TEST(InstrumentForm, AsksForTheRateOfACrossOnlyAndKeepsTheOrderChosen) {
    const desktop_currency desktop{"EUR", symbol_after_spaced};
    // The separators are a point for thousands and a comma for decimals, the reverse of the typed
    // input: 0.00582 is read with a point and shown as 0,00582.
    const money_settings money{"€", symbol_after_spaced, ".", ",", 2};
    instrument_form_texts texts;
    texts.pair = " gbpjpy ";
    texts.price = "191.37";
    texts.account_currency = "chf";
    texts.rate = "0.00582";
    // The second of the two orders offered. The form has to keep it, because the rate was typed
    // for it: read as CHFJPY, 0.00582 would be divided by and not multiplied with.
    texts.rate_pair = "JPYCHF";
    instrument_form form = read_instrument_form(texts, desktop, money, true);
    ASSERT_TRUE(form.usable) << form.words;
    ASSERT_TRUE(form.rate_pairs.has_value());
    EXPECT_EQ((*form.rate_pairs)[0], "CHFJPY");
    EXPECT_EQ((*form.rate_pairs)[1], "JPYCHF");
    EXPECT_EQ(form.rate_pair, "JPYCHF");
    // Both optionals are checked in one ASSERT, the outer one first, since the next line reads
    // through the two of them.
    ASSERT_TRUE(form.chosen && form.chosen->rate);
    EXPECT_EQ(form.chosen->rate->pair.name(), "JPYCHF");
    // 1000 yen a pip, at 0.00582 francs each; the account's money is the desktop's separators with its code.
    EXPECT_EQ(form.words,
              "pip value of 1.0 lot: 5,82 CHF\nmargin of 1.0 lot at leverage 1: 111.377,34 CHF\n"
              "(standard, 1.0 lot is 100K account)\nconversion rate: 1 JPY = 0,00582 CHF");

    // A pair the rate pair does not belong to: the first order of the new one.
    texts.pair = "EURJPY";
    texts.account_currency = "USD";
    // The texts still hold JPYCHF from the step before, but the link needed now is between JPY and
    // USD. The stale choice must give way to USDJPY and not be kept or refused.
    form = read_instrument_form(texts, desktop, money, false);
    ASSERT_TRUE(form.rate_pairs.has_value());
    EXPECT_EQ(form.rate_pair, "USDJPY");

    // The broker's figures take the pair's place: no rate is asked for or read.
    texts.pip_value = "1";
    texts.lot_margin = "10000";
    // The pair and price are emptied because a price beside the broker's figures is refused. The
    // old rate and its order stay in the texts on purpose: the form must be usable in spite of
    // them.
    texts.pair.clear();
    texts.price.clear();
    form = read_instrument_form(texts, desktop, money, false);
    EXPECT_FALSE(form.rate_pairs.has_value());
    EXPECT_TRUE(form.usable) << form.words;

    // Nothing typed: no instrument, in the account type's own figures.
    form = read_instrument_form({}, desktop, money, false);
    EXPECT_TRUE(form.usable);
    // An empty form is usable and yet has no chosen instrument, so usable alone does not tell a
    // caller that there is one to read.
    EXPECT_FALSE(form.chosen.has_value());
    // The last argument was false, so the sentence gives the 10K lot's figures, 1 and 10,000. They
    // are written with a comma for thousands, not with the separators in money, which would show
    // 10.000.
    EXPECT_EQ(form.words,
              "No instrument: a pip of 1.0 lot is worth 1 and 1.0 lot ties up 10,000 at leverage 1, in "
              "the desktop's currency.");
}

}  // namespace
}  // namespace dz
