// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder level by level and what a balance carries, checked against the
// report itself: row k must read as the report of a run with max orders k.

#include "analysis/ladder_table.h"
#include "analysis/affordability.h"
#include "analysis/price_path.h"
#include "core/fields.h"
#include "core/instrument.h"
#include "core/ladder.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace dz {
namespace {

using texts = std::map<std::string, std::string, std::less<>>;

const money_settings plain{"", symbol_before, "", ".", 2};

// The report lines after the banner of one run with the given texts changed.
std::vector<std::string> report_of(const texts& changes) {
    test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    memory_report_file report_file;
    calc_run run(view, plain, report_file);
    run.calculateClick();
    return {view.notes.begin() + 5, view.notes.end()};
}

// The inputs a completed run of those texts has accepted.
void accept(const texts& changes, calc_state& out) {
    test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    memory_report_file report_file;
    calc_run run(view, plain, report_file);
    ASSERT_EQ(run.calculateClick(), run_outcome::completed);
    out = state_of(run.state());
}

// The report lines a row stands for, as a run with max orders k writes them.
std::vector<std::string> report_lines_of(const ladder_row& r, const calc_state& in) {
    std::vector<std::string> lines = {"Values per currency pair", "negative pips " + render_int(r.pips_against),
                                      "total lots is play " + plain_amount(r.lots_in_play),
                                      "margin required " + plain_amount(r.margin_required),
                                      "drawdown " + plain_amount(r.drawdown)};
    if (in.safetynet > 0) lines.push_back("safety net " + plain_amount(r.safety_net));
    lines.push_back("total equity required " + plain_amount(r.total_equity_required));
    return lines;
}

// Every input at its largest, 20 pairs.
const texts largest = {{"startlot", "100"},      {"booster", "2"},      {"pipstarter", "200"}, {"maxorders", "20"},
                       {"accountleverage", "1"}, {"safetynet", "1000"}, {"numpairs", "20"}};

const texts scenarios[] = {
    {},
    {{"numpairs", "3"}},
    {{"booster", "1.5"}},
    {{"startlot", "0.015"}, {"standardlot", "No"}},
    {{"safetynet", "0"}, {"numpairs", "20"}, {"maxorders", "20"}},
    largest,
    {{"startlot", "7.77"},
     {"booster", "1.333"},
     {"pipstarter", "37"},
     {"maxorders", "13"},
     {"accountleverage", "333"},
     {"safetynet", "12.5"},
     {"numpairs", "7"}},
};

TEST(LadderRows, EachRowIsTheReportOfThatDepth) {
    for (const texts& scenario : scenarios) {
        calc_state in;
        accept(scenario, in);
        SCOPED_TRACE(in.maxorders);
        const std::vector<ladder_row> rows = ladder_rows(in);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(in.maxorders));
        for (std::int32_t k = 2; k <= in.maxorders; ++k) {
            texts at_k = scenario;
            at_k["maxorders"] = std::to_string(k);
            const std::vector<std::string> report = report_of(at_k);
            const ladder_row& row = rows[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(row.level, k);
            const std::vector<std::string> per_pair(report.begin(), report.begin() + (in.safetynet > 0 ? 7 : 6));
            EXPECT_EQ(report_lines_of(row, in), per_pair) << "level " << k;
            // The report's last line is the all-pairs total when there are several pairs.
            if (in.numpairs > 1)
                EXPECT_EQ("total equity required " + plain_amount(row.total_equity_all_pairs), report.back());
            else
                EXPECT_EQ(plain_amount(row.total_equity_all_pairs), plain_amount(row.total_equity_required));
        }
    }
}

TEST(LadderRows, LotsAndTheFirstLevel) {
    calc_state in;
    accept({{"booster", "1.5"}}, in);
    const std::vector<ladder_row> rows = ladder_rows(in);
    std::vector<std::string> lots(rows.size());
    std::transform(rows.begin(), rows.end(), lots.begin(), [](const ladder_row& r) { return plain_amount(r.lot); });
    // The second level's 0.015 lies just below the half and rounds down.
    EXPECT_EQ(lots, (std::vector<std::string>{"0.01", "0.01", "0.02", "0.03", "0.05", "0.08", "0.11", "0.17", "0.26"}));

    // One order, which the field itself does not accept: 0.01 lot counted twice.
    accept({}, in);
    const ladder_row first = ladder_rows(in).front();
    EXPECT_EQ(report_lines_of(first, in),
              (std::vector<std::string>{"Values per currency pair", "negative pips 42", "total lots is play 0.02",
                                        "margin required 4.00", "drawdown 4.20", "safety net 8.20",
                                        "total equity required 16.40"}));
}

TEST(Balance, ReadWithTheDecimalFieldsSyntax) {
    const struct {
        const char* text;
        int code;
        double value;
    } cases[] = {
        {"2755.20", field_ok, 2755.2},
        {" 12.5\t", field_ok, 12.5},
        {"1000000000000000", field_ok, 1e15},
        {".01", field_ok, 0.01},
        {"0", field_out_of_range, 0},
        {"-.", field_out_of_range, 0},
        {"-5", field_out_of_range, 0},
        {"1000000000000000.2", field_out_of_range, 0},
        {"1000000000000000.01", field_ok, 1e15},  // the nearest double is the bound itself
        {"", field_not_a_number, 0},
        {"1,5", field_not_a_number, 0},
        {"1e5", field_not_a_number, 0},
        {"+5", field_not_a_number, 0},
        {"5 000", field_not_a_number, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(read_balance(c.text, value), c.code);
        EXPECT_EQ(value, c.value);
    }
}

// The answers a scan gives: every depth, every starting lot, each one a run.
affordability scanned(const texts& scenario, double balance) {
    calc_state in;
    accept(scenario, in);
    affordability a;
    a.balance = balance;
    calc_state run;
    run = state_of(in);
    compute_per_pair(run);
    a.covers_this_ladder = fits(run, balance);
    for (std::int32_t k = 1; k <= deepest_ladder_searched; ++k) {
        run = state_of(in);
        run.maxorders = k;
        compute_per_pair(run);
        if (fits(run, balance)) a.deepest_ladder = k;
    }
    for (int n = 1; n <= 10000; ++n) {
        texts at = scenario;
        at["startlot"] = std::to_string(n / 100) + "." + (n % 100 < 10 ? "0" : "") + std::to_string(n % 100);
        accept(at, run);
        compute_per_pair(run);
        if (fits(run, balance)) a.largest_startlot = run.startlot;
    }
    return a;
}

TEST(Affordability, SameAnswersAsAScan) {
    const struct {
        texts scenario;
        double balance;
    } cases[] = {
        {{}, 2755.20},   // exactly the requirement
        {{}, 2755.19},   // a cent short
        {{}, 2755.195},  // shown as 2755.20
        {{}, 1e15},      //
        {{}, 16.39},     // not even one order
        {{{"numpairs", "3"}, {"booster", "1.5"}}, 10000},
        {{{"numpairs", "20"}, {"safetynet", "0"}, {"standardlot", "No"}}, 123456.78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        calc_state in;
        accept(c.scenario, in);
        const affordability got = afford(in, c.balance);
        const affordability want = scanned(c.scenario, c.balance);
        EXPECT_EQ(got.covers_this_ladder, want.covers_this_ladder);
        EXPECT_EQ(got.deepest_ladder, want.deepest_ladder);
        EXPECT_EQ(got.largest_startlot, want.largest_startlot);
    }
}

// A ladder of more cents than 2^64 (an instrument with an absurd rate can
// make one) is more than any balance, not nothing.
TEST(Affordability, AFigurePastTheCentsCountIsMoreThanAnyBalance) {
    EXPECT_EQ(hundredths(ext(2755.2)), 275520U);
    EXPECT_EQ(hundredths(ext(1e18)), std::numeric_limits<std::uint64_t>::max());
    calc_state huge;
    huge.numpairs = 1;
    huge.margin_required = 1e18;
    EXPECT_FALSE(fits(huge, 5000));
    huge.margin_required = 4999.99;
    EXPECT_TRUE(fits(huge, 5000));
}

TEST(Affordability, InWords) {
    calc_state in;
    accept({{"numpairs", "2"}}, in);
    calc_state run;
    run = state_of(in);
    compute_per_pair(run);
    const money_settings us = test::us_money();
    EXPECT_EQ(affordability_lines(afford(in, 6000), run, us),
              (std::vector<std::string>{
                  "balance $6,000.00 covers this ladder by the report's measure, which requires $5,510.40",
                  "deepest ladder it covers by that measure: 9 orders",
                  "largest starting lot it covers with 9 orders: 0.01 (standard account, 1.0 lot is 100K)"}));
    EXPECT_EQ(affordability_lines(afford(in, 20), run, us),
              (std::vector<std::string>{
                  "balance $20.00 does not cover this ladder by the report's measure, which requires $5,510.40",
                  "deepest ladder it covers by that measure: none, not even 1 order",
                  "largest starting lot it covers with 9 orders: none, not even 0.01 (standard account, 1.0 lot is "
                  "100K)"}));
}

// Where the broker's stop-out comes, or why it does not, beside the
// report's measure.
TEST(Affordability, TheBrokersStopOutInWords) {
    calc_state in;
    accept({}, in);
    const calc_state run = [&] {
        calc_state s = state_of(in);
        compute_per_pair(s);
        return s;
    }();
    const money_settings us = test::us_money();
    const auto line = [&](double balance, double level, const std::optional<instrument>& traded = std::nullopt) {
        path_settings settings;
        settings.balance = balance;
        settings.stop_out_level = level;
        affordability a = afford(in, balance);
        a.broker = broker_stop_out_of(path_of(in, settings, traded));
        return affordability_lines(a, run, us).back();
    };
    EXPECT_EQ(line(2755.20, 50),
              "the broker's 50% stop-out comes at 211.5 pips, with 9 orders open; the report's 378 negative pips "
              "count each level's pipstarter twice");
    // Orders 1 to 6 hold 0.66 lots (margin $132), 52.5 lot-pips from the first
    // open: 300 - 10 (0.66 x - 52.5) = 20% of 132 at x = 121.0, before order 7.
    EXPECT_EQ(line(300, 20),
              "the broker's 20% stop-out comes at 121.0 pips, with 6 orders open (of 9); the report's 378 negative "
              "pips count each level's pipstarter twice");
    instrument eurusd;
    eurusd.pair = currency_pair{"EUR", "USD"};
    eurusd.account_currency = "USD";
    eurusd.price = 1.08;
    // The margin at the current price, above $200 a lot: a little sooner.
    EXPECT_EQ(line(2755.20, 50, eurusd).substr(0, 75),
              "the broker's 50% stop-out comes at 210.9 pips, price 1.05891, with 9 orders");
    // Without an instrument the answers say what the figures stand for, once.
    path_settings settings;
    settings.balance = 2755.20;
    settings.stop_out_level = 50;
    affordability a = afford(in, 2755.20);
    a.broker = broker_stop_out_of(path_of(in, settings, std::nullopt));
    EXPECT_EQ(affordability_lines(a, run, us)[2],
              "largest starting lot it covers with 9 orders: 0.01 (standard account, 1.0 lot is 100K; no instrument: "
              "the figures of a pair quoted in the account's currency at a price of 1)");
    a.broker = broker_stop_out_of(path_of(in, settings, eurusd));
    EXPECT_EQ(affordability_lines(a, run, us)[2],
              "largest starting lot it covers with 9 orders: 0.01 (standard account, 1.0 lot is 100K)");
    EXPECT_EQ(line(1, 50),
              "the broker's 50% stop-out does not come: not even the first order opens; the report's 378 negative "
              "pips count each level's pipstarter twice");
}

}  // namespace
}  // namespace dz
