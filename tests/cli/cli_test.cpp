// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line front end, run as a shell would run it.

#include "core/run.h"
#include "formats/ladder_csv.h"
#include "support/child.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include "support/test_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace dz {
namespace {

using test::process_result;

// The path comes from a macro the build defines, so the tests run the program just built. It is
// also the source of the copy that CliReportFile makes, and its parent directory is where the
// refusal tests look for a stray report file.
const std::string cli = DZ_CLI_PATH;

// LC_ALL overrides the other locale variables, so it alone decides decimal signs and money format.
// The default is the C locale, where amounts show as plain figures such as 672.00 with no
// currency; a test about money format passes its locale explicitly.
process_result run_cli(const std::vector<std::string>& args, const std::string& locale = "C") {
    return test::run_process(cli, args, {"LC_ALL=" + locale});
}

// Built from the program's own banner_lines, so a reworded banner does not break these tests. Each
// line gets its newline here, and the result can be compared with the start of standard output
// byte for byte.
std::string banner_text() {
    std::string text;
    for (const std::string_view line : banner_lines) text += std::string(line) + "\n";
    return text;
}

// One row of the locale table: the LC_ALL value and the whole text expected after the banner.
// Keeping the complete report, not samples of it, makes spacing, blank lines and separators part
// of the check.
struct locale_report {
    const char* locale;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    const char* report;  // after the banner
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// locale_report. Without it a failing case would be printed as the raw bytes of the two pointers
// instead of by its locale.
void PrintTo(const locale_report& c, std::ostream* os) { *os << c.locale; }

// The figures are the same run in each locale. The nine lots add up to 1.68, two orders a level
// make 3.36; margin is 3.36 x 100,000 / 500 = 672, drawdown 3.36 x 10 x 21 = 705.60, the safety
// net their sum and the equity twice that. The second part is three times the first. Yen has no
// decimals and rounds each amount by itself: 1377.60 shows as 1,378 but its double, 2755.20, as
// 2,755, not 2,756.
const locale_report three_pairs_by_locale[] = {
    {"C",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3.36\nmargin required 672.00\n"
     "drawdown 705.60\nsafety net 1377.60\ntotal equity required 2755.20\n\nFor all currency pairs\n"
     "negative pips 1134\ntotal lots in play 10.08\nmargin required 2016.00\ndrawdown 2116.80\n"
     "safety net 4132.80\ntotal equity required 8265.60\n"},
    {"en_US.UTF-8",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3.36\nmargin required $672.00\n"
     "drawdown $705.60\nsafety net $1,377.60\ntotal equity required $2,755.20\n\nFor all currency pairs\n"
     "negative pips 1134\ntotal lots in play 10.08\nmargin required $2,016.00\ndrawdown $2,116.80\n"
     "safety net $4,132.80\ntotal equity required $8,265.60\n"},
    {"de_DE.UTF-8",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3,36\nmargin required 672,00 €\n"
     "drawdown 705,60 €\nsafety net 1.377,60 €\ntotal equity required 2.755,20 €\n\nFor all currency pairs\n"
     "negative pips 1134\ntotal lots in play 10,08\nmargin required 2.016,00 €\ndrawdown 2.116,80 €\n"
     "safety net 4.132,80 €\ntotal equity required 8.265,60 €\n"},
    {"fr_FR.UTF-8",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3,36\nmargin required 672,00 €\n"
     "drawdown 705,60 €\nsafety net 1\u202f377,60 €\ntotal equity required 2\u202f755,20 €\n\nFor all currency pairs\n"
     "negative pips 1134\ntotal lots in play 10,08\nmargin required 2\u202f016,00 €\ndrawdown 2\u202f116,80 €\n"
     "safety net 4\u202f132,80 €\ntotal equity required 8\u202f265,60 €\n"},
    {"de_CH.UTF-8",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3.36\nmargin required CHF 672.00\n"
     "drawdown CHF 705.60\nsafety net CHF 1\u2019377.60\ntotal equity required CHF 2\u2019755.20\n\n"
     "For all currency pairs\nnegative pips 1134\ntotal lots in play 10.08\nmargin required CHF 2\u2019016.00\n"
     "drawdown CHF 2\u2019116.80\nsafety net CHF 4\u2019132.80\ntotal equity required CHF 8\u2019265.60\n"},
    {"ja_JP.UTF-8",
     "Values per currency pair\nnegative pips 378\ntotal lots is play 3.36\nmargin required ￥672\n"
     "drawdown ￥706\nsafety net ￥1,378\ntotal equity required ￥2,755\n\nFor all currency pairs\n"
     "negative pips 1134\ntotal lots in play 10.08\nmargin required ￥2,016\ndrawdown ￥2,117\n"
     "safety net ￥4,133\ntotal equity required ￥8,266\n"},
};

// It adds nothing to the GoogleTest base; TEST_P needs a fixture type that carries the
// locale_report parameter.
class CliLocale : public ::testing::TestWithParam<locale_report> {};

// Compares all of standard output with the banner plus the row's text, and wants standard error
// empty, so a warning about the locale would fail it too. With three pairs the report has its
// second part, the totals for all pairs.
TEST_P(CliLocale, ThreePairsInTheUsersMoneyFormat) {
    const process_result r = run_cli({"--numpairs", "3"}, GetParam().locale);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, banner_text() + GetParam().report);
    EXPECT_EQ(r.err, "");
}

// The generator turns the locale into a test name, because GoogleTest accepts letters, digits and
// underscores there and a name such as en_US.UTF-8 has a dot and a hyphen. The names must also
// stay distinct, or the suite is rejected when it is registered.
INSTANTIATE_TEST_SUITE_P(Locales, CliLocale, ::testing::ValuesIn(three_pairs_by_locale),
                         [](const auto& p) { return test::test_name(p.param.locale); });

// An empty command line must give the same first part as the en_US row of the table above. One
// pair is the default, so the part for all currency pairs does not appear at all, not even as a
// heading.
TEST(Cli, DefaultsAreTheWindowsDefaults) {
    const process_result r = run_cli({}, "en_US.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, banner_text() +
                         "Values per currency pair\nnegative pips 378\ntotal lots is play 3.36\n"
                         "margin required $672.00\ndrawdown $705.60\nsafety net $1,377.60\n"
                         "total equity required $2,755.20\n");
}

// The option parser passes a field's text on untouched, and the field itself refuses it. That is
// why an empty text, stray bytes, 10,000 digits or a value with its own equals sign end with
// status 1 and a field message, not with the usage status 64. Only the first equals sign separates
// option and value: --booster=a=b gives booster the text a=b.
TEST(Cli, TextsAreTakenAsTyped) {
    const struct {
        std::vector<std::string> args;
        // The refusal as the report shows it. The same words appear twice in the expected output:
        // alone after the banner on standard output, and behind the option's name on standard
        // error.
        const char* line;
    } cases[] = {
        {{"--maxorders", "x"}, "max orders is not a valid number"},
        {{"--maxorders=x"}, "max orders is not a valid number"},
        {{"--numpairs="}, "number of currency pairs is not a valid number"},
        {{"--numpairs", ""}, "number of currency pairs is not a valid number"},
        {{"--numpairs", "-5"}, "number of currency pairs is out of range"},
        {{"--booster=a=b"}, "booster is not a valid number"},
        {{"--startlot", std::string(10000, '7')}, "starting lot size is not a valid number"},
        {{"--pipstarter", "\xff\xfe"}, "pipstarter is not a valid number"},
        {{"--safetynet", " \t1001\n"}, "safety net percent is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const process_result r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 1);
        // A refused field is still a run with a report: the banner stands and the message takes
        // the place of the figures. Usage errors differ, as they leave standard output empty.
        EXPECT_EQ(r.out, banner_text() + c.line + "\n");
        // Standard error names the option the refused text came from.
        const std::string option = c.args.front().substr(0, c.args.front().find('='));
        // The option is cut at the first equals sign, so --maxorders=x is expected as --maxorders.
        // For the two-word form find returns npos, and substr then keeps the whole word.
        EXPECT_EQ(r.err, "dadavuziri-cli: " + option + ": " + c.line + "\n");
    }
}

// Lines a shell user gets wrong: each is a usage error that names its
// option and says why, with nothing on standard output, whatever it asks for.
TEST(Cli, HostileLinesAreRefusedByName) {
    // These cases also fix which complaint wins. A repeated option is reported before its bad
    // value, as with --balance abc given twice, and a price that is no price is reported before
    // the clash with --pip-value, while a well-formed 1.1 gets the clash. Reordering the program's
    // checks changes these texts.
    const struct {
        std::vector<std::string> args;
        // The text after the program's name, up to the end of the first line. Echoed values are
        // cut after 80 characters: of the tiny pip value, 0. and 78 zeros remain. An escaped
        // control character counts once, so \xc2\x9b, 2J and 77 nines also make 80, although the
        // escape itself is longer on screen.
        std::string reason;
    } cases[] = {
        {{"--numpairs", "2", "--numpairs", "3"}, "--numpairs: given twice"},
        {{"--balance", "abc", "--balance", "100"}, "--balance: given twice"},
        {{"--path", "--path"}, "--path: given twice"},
        {{"--ladder=1"}, "--ladder: takes no value: give it alone, as --ladder"},
        {{"--path=yes"}, "--path: takes no value: give it alone, as --path"},
        {{"--balance"}, "--balance: needs an AMOUNT"},
        {{"--format"}, "--format: needs a FORMAT"},
        {{"--price", "abc", "--pip-value", "10", "--lot-margin", "100000"},
         "--price: 'abc' is not a price above 0 and at most 10^15"},
        {{"--price", "1.1", "--pip-value", "10", "--lot-margin", "100000"},
         "--price: is not used with --pip-value and --lot-margin"},
        {{"--rate", "USDJPY=abc", "--pip-value", "10", "--lot-margin", "100000"},
         "--rate: is not used with --pip-value and --lot-margin"},
        {{"--pip-value", "0." + std::string(299, '0') + "1", "--lot-margin", "100000"},
         "--pip-value: '0." + std::string(78, '0') + "...' is out of range: the smallest amount is 0.000001"},
        {{"--pip-value", "10", "--lot-margin", "0.0000009"},
         "--lot-margin: '0.0000009' is out of range: the smallest amount is 0.000001"},
        {{"--pair", "EURUSD", "--account-currency", "USD", "--price", "1e15"},
         "--price: '1e15' is not a price above 0 and at most 10^15"},
        {{"--pair", "EURUSD", "--account-currency", "USD", "--price", "1000000000000001"},
         "--price: '1000000000000001' is out of range: a price is at most 10^15"},
        {{"--pair", "EURJPY", "--account-currency", "USD", "--price", "163.45", "--rate", "USDJPY=0.0000000001"},
         "--rate: '0.0000000001' is out of range: a price is at least 10^-9"},
        {{"--path", "--side", "sell"}, "--side: needs --pair and --price: without a price the side changes nothing"},
        {{"--path", "--spread", "."}, "--spread: '.' is not a number of pips from 0 to 100"},
        {{"--path", "--commission", "-."}, "--commission: '-.' is not an amount from 0 to 1000"},
        {{"--path", "--balance", "100", "--stop-out", "."},
         "--stop-out: '.' is not a percentage above 0 and at most 1000"},
        // A value that is itself an option was lost, not chosen.
        {{"--numpairs", "--booster"},
         "--numpairs: needs a value, and '--booster' is an option of its own (--numpairs=TEXT takes any text)"},
        {{"--odds", "--balance", "100", "--stop-out", "50", "--take-profit", "--odds"},
         "--take-profit: needs a value, and '--odds' is an option of its own (--take-profit=TEXT takes any text)"},
        {{"--path", "5"}, "--path: takes no value, and '5' follows it"},
        {{"--booster", "1", "2"}, "--booster: takes one value, and '2' follows it"},
        // What a message echoes cannot steer the terminal, nor run on.
        {{"--pair", "EURUSD", "--account-currency", "USD", "--price", "\x1b[31m1\x9b"},
         "--price: '\\x1b[31m1\\x9b' is not a price above 0 and at most 10^15"},
        {{"--pair", "EURUSD", "--account-currency", "USD", "--price",
          "\xc2\x9b"
          "2J" +
              std::string(100000, '9')},
         "--price: '\\xc2\\x9b"
         "2J" +
             std::string(77, '9') + "...' is not a price above 0 and at most 10^15"},
        {{"--format", "CSV"}, "--format: 'CSV' is not a format: report, csv or json"},
        // A price and a rate far apart would report figures of no meaning.
        {{"--path", "--pair", "EURJPY", "--price", "555555555555555", "--account-currency", "USD", "--rate",
          "USDJPY=0.002440"},
         "--price: EURJPY at 555555555555555 with USDJPY=0.002440 makes 1.0 lot's margin more than 10^12: check the "
         "price and the rate"},
        {{"--pair", "EURUSD", "--price", "999999999999999", "--account-currency", "USD"},
         "--price: EURUSD at 999999999999999 makes 1.0 lot's margin more than 10^12: check the price"},
        {{"--odds", "--balance", "1000", "--stop-out", "50", "--take-profit", "10", "--volatility", "0.05"},
         "--volatility: '0.05' is not a volatility a market has: at least 0.1 pips a day, at most 10000"},
        {{"--format", ""}, "--format: '' is not a format: report, csv or json"},
    };
    // Each line must stop before a single byte of report is written, whichever output it asked
    // for, so a script reading standard output never takes half a result for a whole one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const process_result r = run_cli(c.args);
        // 64 is EX_USAGE of sysexits.h. It keeps a wrong command line apart from a refused field,
        // which ends with 1, and from a report file that cannot be written, which ends with 2.
        EXPECT_EQ(r.exit_code, 64);
        EXPECT_EQ(r.out, "");
        // The newline belongs to the compared prefix, so the reason must be the complete first
        // line. What may follow, such as a usage line, is left open here, and the whole of
        // standard error is printed on failure.
        EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: " + c.reason + "\n")) << r.err;
    }
    // The field syntax of the nine fields stands: "." is 0, in range for the safety net.
    EXPECT_EQ(run_cli({"--safetynet", "."}).exit_code, 0);
}

// The odds' options: what each needs, and its range, refused by name
// before anything is computed.
TEST(Cli, OddsLinesAreRefusedByName) {
    // A command line complete but for its take-profit. Taken alone it is itself a case, refused
    // for that one lack; each addition then brings in just the fault under test.
    const std::vector<std::string> ready = {"--odds", "--balance", "2755.20", "--stop-out", "50"};
    // The ready words go in front of the added ones, so an option passed last really ends the
    // line. That is what makes the case with a bare --take-profit one of a missing value. The
    // lambda takes its argument by value and returns the longer list, leaving ready unchanged for
    // the next case.
    const auto with = [&ready](std::vector<std::string> more) {
        more.insert(more.begin(), ready.begin(), ready.end());
        return more;
    };
    const struct {
        std::vector<std::string> args;
        // Ranges are met at their edges here: 1000.01 pips against a limit of 1000, 10001 against
        // 10000, and 0 where the value must be above 0. A reason names the option to correct,
        // which for a missing companion is the one given, not the one lacking.
        std::string reason;
    } cases[] = {
        {{"--take-profit", "10"}, "--take-profit: needs --odds"},
        {{"--odds", "--take-profit", "10", "--stop-out", "50"}, "--odds: needs --balance and --stop-out"},
        {{"--odds", "--take-profit", "10", "--balance", "100"},
         "--odds: needs --stop-out: the odds are those of the broker's stop-out"},
        {ready, "--odds: needs --take-profit PIPS or --take-profit-money AMOUNT"},
        {with({"--take-profit", "10", "--take-profit-money", "5"}),
         "--take-profit-money: a take-profit in pips or in money, not both: --take-profit is given"},
        {with({"--take-profit", "1000.01"}),
         "--take-profit: '1000.01' is not a number of pips above 0 and at most 1000"},
        {with({"--take-profit", "0"}), "--take-profit: '0' is not a number of pips above 0 and at most 1000"},
        {with({"--take-profit-money", "abc"}),
         "--take-profit-money: 'abc' is not an amount above 0 and at most 10000000"},
        {with({"--take-profit", "10", "--volatility", "10001"}),
         "--volatility: '10001' is not a number of pips above 0 and at most 10000"},
        {with({"--take-profit", "10", "--drift", "5"}),
         "--drift: needs --volatility: a drift moves a walk of a given volatility"},
        {with({"--take-profit", "10", "--volatility", "60", "--drift", "1e4"}),
         "--drift: '1e4' is not a number of pips from -1000 to 1000"},
        {with({"--take-profit", "10", "--swap-long", "1"}),
         "--swap-long: needs --volatility: the swap is paid by the day, and the days need it"},
        {with({"--take-profit", "10", "--volatility", "60", "--swap-short", "-1000.5"}),
         "--swap-short: '-1000.5' is not an amount from -1000 to 1000"},
        {with({"--take-profit", "10", "--volatility", "60", "--swap", "1"}), "--swap: unknown option"},
        {with({"--take-profit"}), "--take-profit: needs a PIPS"},
        {with({"--odds"}), "--odds: given twice"},
    };
    // Status, empty standard output and a full first line are checked together. A case that
    // slipped through would compute odds and print them, and so fail on all three.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const process_result r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: " + c.reason + "\n")) << r.err;
    }
}

// The ladder's shape: each option in its syntax and range, one of a kind,
// only with the path or the odds, a flag without a value, and a step that
// shrinks below 1 pip named by its order.
TEST(Cli, ShapeLinesAreRefusedByName) {
    // Two cases rest on arithmetic. With --step-add -3 the steps from 21 pips are 21, 18, 15, 12,
    // 9, 6, 3 for orders 2 to 8, and 0 for order 9. With a multiplier of 2 the first steps are 21
    // and 42 pips, so order 3 of USDJPY lies 63 pips, or 0.63, below 0.5 and would have a negative
    // price.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--step-multiplier", "1.25"},
         "--step-multiplier: needs --path or --odds: the report, --ladder and --survival keep the fields' "
         "ladder"},
        {{"--balance", "2755.20", "--survival", "--lot-sum"},
         "--lot-sum: needs --path or --odds: the report, --ladder and --survival keep the fields' ladder"},
        {{"--path", "--lot-sum=1"}, "--lot-sum: takes no value: give it alone, as --lot-sum"},
        {{"--path", "--lot-sum", "--lot-sum"}, "--lot-sum: given twice"},
        {{"--path", "--steps"}, "--steps: needs a LIST"},
        {{"--path", "--step-multiplier", "1"}, "--step-multiplier: '1' is not a factor above 1 and at most 3"},
        {{"--path", "--step-add", "5", "--step-multiplier", "1.5"},
         "--step-add: the ladder takes one step option: --step-multiplier is given"},
        {{"--path", "--lots", "0.1", "--booster-every", "2"},
         "--lots: the ladder takes one lot option: --booster-every is given"},
        {{"--path", "--steps", "20,30,"},
         "--steps: '20,30,' is not at most 19 steps of 1 to 10000 pips, comma-separated"},
        {{"--path", "--max-lot", "0"}, "--max-lot: '0' is not a lot from 0.01 to 100"},
        {{"--path", "--step-add", "-3"}, "--step-add: the step of order 9 would be 0 pips: a step is at least 1 pip"},
        {{"--path", "--pair", "USDJPY", "--price", "0.5", "--account-currency", "USD", "--step-multiplier", "2"},
         "--price: a buy ladder of USDJPY from 0.5 would open order 3, 63 pips lower, at a price at or below 0"},
    };
    // The shape options are checked against each other and against the ladder before anything is
    // printed, so a conflict of two step or lot options leaves no report behind either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const process_result r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: " + c.reason + "\n")) << r.err;
    }
}

// A shaped path names its shape and gives each order its own lot; the
// report before it is the fields' ladder's, as without a shape.
TEST(CliPath, AShapedLadderKeepsTheReportAndNamesItsShape) {
    // The shaped line is a copy of the plain one with options appended, so any difference between
    // the two outputs comes from the shape alone.
    const std::vector<std::string> plain = {"--balance", "2755.20", "--path", "--stop-out", "50"};
    std::vector<std::string> shaped = plain;
    shaped.insert(shaped.end(), {"--step-multiplier", "1.25", "--lot-sum", "--max-lot", "1"});
    const process_result before = run_cli(plain);
    const process_result r = run_cli(shaped);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The leading newline ties the search to the start of a line. Everything in front of it is the
    // report and the balance's answers, which both runs must share; the assertion on npos guards
    // the two substr calls that follow.
    const std::size_t path_at = before.out.find("\nprice path");
    ASSERT_NE(path_at, std::string::npos);
    EXPECT_EQ(r.out.substr(0, path_at), before.out.substr(0, path_at)) << "the report and the balance's answers";
    // The heading spells out the shape in use: the multiplier with the first step it starts from,
    // the lot rule and the cap. Someone reading the table later can tell from it that these are
    // not the plain ladder's steps.
    EXPECT_NE(r.out.find("price path, if price runs straight through the ladder, steps × 1.25 from 21 pips, lots the "
                         "sum of the two before, at most 1.00: 2 orders a level"),
              std::string::npos)
        << r.out;
    std::vector<std::string> csv = shaped;
    csv.insert(csv.end(), {"--format", "csv"});
    const process_result table = run_cli(csv);
    // A shaped table has a lot column, which the plain path's CSV lacks. The first order has a lot
    // of 0.01 and 0.02 lots open, because each level opens two orders. The price stays empty
    // without an instrument, and distances carry a decimal since shaped steps need not be whole
    // pips.
    EXPECT_TRUE(table.out.starts_with(
        "order,opens_at,price,lot,open_lots,floating_loss,margin,margin_level,break_even,retrace,status\n"
        "1,0.0,,0.01,0.02,"))
        << table.out;
    // Order 3 opens after steps of 21 and 21 x 1.25 = 26.25 pips, at 47.25, shown as 47.3. Its lot
    // is the sum of the two before it, 0.01 + 0.01 = 0.02.
    EXPECT_NE(table.out.find("\n3,47.3,,0.02,"), std::string::npos) << table.out;
}

// After the report and the path, the odds in lines of their own; the
// report's own lines are those of a run without them.
TEST(Cli, OddsFollowTheReportAndThePath) {
    // This run is the yardstick: the same line without the odds options. The second run must begin
    // with exactly its output, which lets the test take the remainder as the odds' own text.
    const process_result plain = run_cli({"--balance", "2755.20", "--path", "--stop-out", "50"});
    const process_result r = run_cli(
        {"--balance", "2755.20", "--path", "--stop-out", "50", "--odds", "--take-profit", "10", "--volatility", "60"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // An assertion, not an expectation, because the next statement cuts the output at the length
    // of the plain one; without a common start that cut would fall at an arbitrary place.
    ASSERT_TRUE(r.out.starts_with(plain.out)) << r.out;
    const std::string odds = r.out.substr(plain.out.size());
    EXPECT_TRUE(odds.starts_with("\nodds, if price walks at random without drift")) << odds;
    // At 211.5 pips the loss is 957.60, the floating loss when order 9 opens at 168, plus 33.60 a
    // pip over another 43.5 pips: 2419.20. The equity left, 336.00, is half of the 672.00 margin.
    // The chance and the count say the same thing: 1 / 0.003310 is about 302.1.
    EXPECT_NE(odds.find("stopped out: 0.3310% of baskets, about 1 in 302.1, at 211.5 pips, with all 9 orders open, "
                        "losing 2419.20\n"),
              std::string::npos)
        << odds;
    // One basket in 302.1 is stopped out, so 301.1 close at their take-profit before it on
    // average. Without drift their gains together equal the loss of the one stop-out, which is why
    // 2419.20 appears again.
    EXPECT_NE(odds.find("before a stop-out: 301.1 baskets on average, earning 2419.20 together"), std::string::npos);
    // Without --path the path's table is not shown, and the odds stay the same.
    const process_result alone =
        run_cli({"--balance", "2755.20", "--stop-out", "50", "--odds", "--take-profit", "10", "--volatility", "60"});
    // The odds text is compared whole with that of the run that had --path. It therefore may not
    // depend on whether the path was shown, not even in its opening blank line.
    EXPECT_TRUE(alone.out.ends_with(odds)) << alone.out;
    EXPECT_EQ(alone.out.find("price path, if price runs"), std::string::npos);
}

// Figures a trader cannot act on are said in words: a count past 10^15
// (null in JSON, with the words beside it), a stop-out or take-profit
// below the pair's smallest price, a price below its last decimal; odds
// that are not there still fill standard output.
TEST(Cli, FiguresAtTheExtremesAreReadable) {
    // USDJPY at 150 has a pip of 0.01 and a smallest price of 0.001. A buy ladder can thus fall by
    // just under 15,000 pips before there is no price left, which is what puts a huge balance's
    // stop-out out of reach.
    const std::vector<std::string> yen = {"--pair", "USDJPY", "--price", "150", "--account-currency", "USD"};
    // Here the case's own words come first and the instrument after them, the reverse of the
    // helper in the odds test. The trace in the loop relies on that order when it picks the third
    // word.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        // Each entry must occur somewhere in standard output, in no particular order. With a
        // balance of 5,000,000,000 the stop-out still exists: 14,999 pips below 150 is 150 -
        // 149.99 = 0.01, just above the smallest price. In the last case the margin is a few
        // millionths of a dollar, shown as 0.00, so the level passes 10^15%.
        std::vector<std::string> lines;  // each found in standard output
    } cases[] = {
        {{"--odds", "--balance", "2755.20", "--stop-out", "50", "--take-profit", "10", "--volatility", "5", "--drift",
          "-50"},
         {"stopped out: 0.0000% of baskets, less than 1 in 10^15, at 211.5 pips",
          "before a stop-out: more than 10^15 baskets on average, too many to count on, against the stop-out's loss "
          "of 2419.20\n"}},
        {{"--odds", "--balance", "2755.20", "--stop-out", "50", "--take-profit", "10", "--booster", "1", "--volatility",
          "30", "--drift", "-1000", "--format", "json"},
         {"\"one_in\":null}", "\"baskets_before_stop_out\":null,\"earned_before_stop_out\":null",
          "\"one_in_reason\":\"more than 10^15\",\"baskets_before_stop_out_reason\":\"more than 10^15\""}},
        {with({"--path", "--balance", "1000000000000", "--stop-out", "50"}, yen),
         {"stop-out at 50% margin level: none within reach: it would need a price at or below 0.001, the pair's "
          "smallest\n"}},
        {with({"--odds", "--balance", "1000000000000000", "--stop-out", "1", "--take-profit", "10"}, yen),
         {"odds: none: no stop-out within reach: it would need a price at or below 0.001, the pair's smallest\n",
          "the broker's 1% stop-out does not come: it would need a price at or below the pair's smallest;"}},
        {with({"--path", "--balance", "5000000000", "--stop-out", "50"}, yen),
         {"stop-out at 50% margin level: 14999.0 pips against the first order's open (at 0.010)"}},
        {{"--odds", "--balance", "2755.20", "--stop-out", "50", "--pair", "USDJPY", "--price", "2",
          "--account-currency", "USD", "--side", "sell", "--take-profit-money", "10000000", "--format", "csv"},
         {"reason\n\"odds: none: the take-profit of order 1 is out of reach: it would need a price at or below "
          "0.001, the pair's smallest\"\n"}},
        {{"--path", "--balance", "1000000000000000", "--stop-out", "50", "--pair", "EURUSD", "--price", "0.0000012",
          "--account-currency", "USD", "--side", "sell"},
         {"    1         0  0.000001200       0.02       USD 0.00   USD 0.00   over 10^15%"}},
    };
    for (const auto& c : cases) {
        // The third word is the balance in each of these cases, and together with --odds or --path
        // it helps tell them apart. A new case needs at least three words, or the index runs past
        // the end.
        SCOPED_TRACE(c.args.front() + " " + c.args[2]);
        const process_result r = run_cli(c.args);
        // Having no stop-out or no odds within reach is an answer, not an error: the status is 0,
        // standard error is empty and the words stand where the figures would be.
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

// Covers lines whose form is wrong before any value matters: an unknown option, an option without
// its value, a word that is no option. Short options do not exist, so -h is refused like any loose
// word.
TEST(Cli, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--colour", "red"}, "dadavuziri-cli: --colour: unknown option\n"},
        {{"--booster"}, "dadavuziri-cli: --booster: needs a TEXT\n"},
        {{"1.7"}, "dadavuziri-cli: '1.7': not an option: each option starts with --\n"},
        {{"-h"}, "dadavuziri-cli: '-h': not an option: each option starts with --\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const process_result r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 64);
        EXPECT_EQ(r.out, "");
        // An assertion, because the next line cuts standard error at the length of the reason to
        // reach the usage line.
        ASSERT_TRUE(r.err.starts_with(c.reason)) << r.err;
        const std::string usage = r.err.substr(std::string(c.reason).size());
        EXPECT_TRUE(usage.starts_with("usage: dadavuziri-cli [--fileoutput TEXT]")) << usage;
        // Two line ends mean one line for the reason and one for the usage. The usage stays on a
        // single line, so the reason is not pushed out of sight.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2);
    }
}

// Help that was asked for is a result: status 0, standard output, nothing on standard error. The
// same usage line after a mistake goes to standard error with status 64, as UsageErrors shows.
TEST(Cli, HelpGoesToStandardOutput) {
    const process_result r = run_cli({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.out.starts_with("usage: dadavuziri-cli [--fileoutput TEXT] [--standardlot TEXT]")) << r.out;
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

namespace fs = std::filesystem;

// A copy of the program in a scratch directory, started from elsewhere: the
// report file must land beside the program, not in the working directory.
class CliReportFile : public ::testing::Test {
protected:
    // It must stay the first member: program and report are initialised from it, and members are
    // initialised in the order of their declaration.
    test::temp_dir dir;
    fs::path program = dir.path() / "dadavuziri-cli";
    fs::path report = dir.path() / "DadavuZiri.txt";

    void SetUp() override { fs::copy_file(cli, program); }
    // What the program says on standard error when the report file fails.
    std::string failure(const char* reason) const {
        // The path is the one inside the scratch directory, so the message is expected to name the
        // full place of the file, not just DadavuZiri.txt. The reason is the system's English text
        // for the error, which fits the en_US locale that run sets.
        return "dadavuziri-cli: cannot write the report file " + report.string() + ": " + reason + "\n";
    }
    // Starts the copy, not the built program, since the report's place follows from the program's
    // own. Asking for the file comes first, so a test's own words follow and need not repeat it;
    // run({}) is thus a full run with a report file.
    process_result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--fileoutput", "Yes"});
        return test::run_process(program.string(), args, {"LC_ALL=en_US.UTF-8"});
    }
};

TEST_F(CliReportFile, WritesBesideTheProgram) {
    const process_result r = run({"--numpairs", "2"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(
        r.out.ends_with("results also output to file DadavuZiri.txt\n"
                        "located in the same directory as this program\n"))
        << r.out;
    // The file is read as bytes because it ends its lines with a carriage return and a newline,
    // while standard output uses the newline alone. It also starts with an echo of the input
    // values that standard output does not need to match.
    const std::string text = test::file_bytes(report);
    EXPECT_NE(text.find("\r\nInput values:\r\nstandard account(1.0 lot is 100K)\r\n2 currency pairs\r\n"),
              std::string::npos);
    // Two pairs at 2,755.20 each make 5,510.40, and with CRLF that is the last line of the file.
    EXPECT_TRUE(text.ends_with("\r\ntotal equity required $5,510.40\r\n")) << text;
    // The child's working directory differs from the scratch directory, so a report written
    // relative to it would show up here.
    EXPECT_FALSE(fs::exists(fs::current_path() / "DadavuZiri.txt"));
}

TEST_F(CliReportFile, FailureGoesToStandardErrorWithStatusTwo) {
    // A directory with the report's name makes opening the file fail whatever user runs the test,
    // which a change of permissions would not do for root.
    fs::create_directory(report);
    const process_result r = run({});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, failure("Is a directory"));
    EXPECT_EQ(r.out, banner_text());  // the notes as the window opened them

    // The directory is empty, so fs::remove takes it away and frees the name for the link. Writing
    // through the link reaches /dev/full, which opens normally and refuses the data with a
    // full-disk error: the second way to fail, after a successful open.
    fs::remove(report);
    fs::create_symlink("/dev/full", report);
    const process_result full = run({});
    EXPECT_EQ(full.exit_code, 2);
    EXPECT_EQ(full.err, failure("No space left on device"));
    // A failure while writing leaves just the first banner line, where a failure to open left the
    // whole banner. Both end with status 2, so the two runs differ in their notes and in the
    // reason, not in the status.
    EXPECT_EQ(full.out, std::string(banner_lines[0]) + "\n");
}

// A field out of range ends with status 1, but the file is written all the same and closes with
// the refusal where the figures would be. Status 1 therefore does not mean that no file was left
// behind.
TEST_F(CliReportFile, RefusedFieldStillWritesTheFile) {
    const process_result r = run({"--booster", "9"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(test::file_bytes(report).ends_with("\r\n\r\nbooster is out of range\r\n"));
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// Spelled out here instead of taken from the program, so a renamed or moved column is noticed. It
// includes its final newline, unlike ladder_csv_header, after which the expected text has to begin
// with one.
const char* const csv_header =
    "level,lot,pips_against,lots_in_play,margin_required,drawdown,safety_net,total_equity_required,"
    "total_equity_all_pairs\n";

// The German and French locales write a decimal comma, which in a CSV would split one figure into
// two columns. The same bytes are expected in each locale, and for --format csv as well as
// --format=csv.
TEST(CliLadder, CsvIsPlainWhateverTheLocale) {
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--format=csv"}, std::vector<std::string>{"--format", "csv"}}) {
            std::vector<std::string> all = args;
            // The start lot has to be the last word, because the second half of the loop replaces
            // it through all.back() and keeps the rest of the line.
            all.insert(all.end(), {"--numpairs", "2", "--maxorders", "2", "--startlot", "1234.5"});
            // A start lot the field refuses is named on standard error alone.
            const process_result refused = run_cli(all, locale);
            EXPECT_EQ(refused.exit_code, 1);
            // In CSV a refusal cannot stand among the rows, so standard output stays empty, with
            // no banner and no header; the report format prints the banner and the message there.
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(refused.err, "dadavuziri-cli: --startlot: starting lot size is out of range\n");

            all.back() = "12.5";
            const process_result r = run_cli(all, locale);
            EXPECT_EQ(r.exit_code, 0);
            // Level 1 has two orders of 12.5 lots: 25 x 100,000 / 500 = 5000 margin, 25 x 10 x 21
            // = 5250 drawdown, 10250 together, twice that with the safety net, and 41000 for two
            // pairs. Level 2 adds two of 12.5 x 1.7 = 21.25, which makes 67.50 lots.
            EXPECT_EQ(r.out, std::string(csv_header) +
                                 "1,12.50,42,25.00,5000.00,5250.00,10250.00,20500.00,41000.00\n"
                                 "2,21.25,84,67.50,13500.00,14175.00,27675.00,55350.00,110700.00\n");
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(CliLadder, JsonKeysInOrderAndNumbersAsCsvWritesThem) {
    const process_result r =
        run_cli({"--format", "json", "--numpairs", "2", "--maxorders", "2", "--booster", "1.50", "--balance", "100"},
                "de_DE.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\"inputs\":{\"standardlot\":true,\"numpairs\":2,\"startlot\":0.01,\"booster\":1.5,\"pipstarter\":21,"
              "\"maxorders\":2,\"accountleverage\":500,\"safetynet\":100},"
              "\"per_pair\":{\"negative_pips\":84,\"total_lots\":0.04,\"margin_required\":8.00,\"drawdown\":8.40,"
              "\"safety_net\":16.40,\"total_equity_required\":32.80},"
              "\"all_pairs\":{\"negative_pips\":168,\"total_lots\":0.08,\"margin_required\":16.00,"
              "\"drawdown\":16.80,\"safety_net\":32.80,\"total_equity_required\":65.60},"
              "\"levels\":[{\"level\":1,\"lot\":0.01,\"pips_against\":42,\"lots_in_play\":0.02,"
              "\"margin_required\":4.00,\"drawdown\":4.20,\"safety_net\":8.20,\"total_equity_required\":16.40,"
              "\"total_equity_all_pairs\":32.80},"
              "{\"level\":2,\"lot\":0.01,\"pips_against\":84,\"lots_in_play\":0.04,\"margin_required\":8.00,"
              "\"drawdown\":8.40,\"safety_net\":16.40,\"total_equity_required\":32.80,"
              "\"total_equity_all_pairs\":65.60}],"
              "\"affordability\":{\"balance\":100.00,\"covers_this_ladder\":true,\"deepest_ladder\":2,"
              "\"largest_startlot\":0.01,"
              // 4 orders of 0.01 lot at 0 and 21 pips, margin 16: 100 - 0.8 x + 8.4 = 8 at x = 125.5.
              "\"broker_stop_out\":{\"level\":50.0,\"pips\":125.5,\"price\":null,\"orders_open\":2}}}\n");

    // One pair leaves out the all_pairs object instead of filling it with zeros. A balance of 1.00
    // does not reach even the first level, which requires 16.40 and 4.00 of margin; the depth is
    // then 0, and what has no answer is null with its key kept.
    const process_result one = run_cli({"--format", "json", "--balance", "1"});
    EXPECT_EQ(one.exit_code, 0);
    EXPECT_EQ(one.out.find("\"all_pairs\""), std::string::npos);
    EXPECT_TRUE(
        one.out.ends_with("\"affordability\":{\"balance\":1.00,\"covers_this_ladder\":false,\"deepest_ladder\":0,"
                          "\"largest_startlot\":null,\"broker_stop_out\":{\"level\":50.0,\"pips\":null,"
                          "\"price\":null,\"orders_open\":null}}}\n"))
        << one.out;
}

// The table and the balance's answers are appended to an unchanged report, which the first run
// supplies. The spaces around 50 are accepted. Two orders require 0.06 lots x 820 = 49.20, just
// within the balance, so the answer is yes with the smallest starting lot of 0.01.
TEST(CliLadder, ReportThenTableAndBalanceInWords) {
    const process_result plain = run_cli({"--maxorders", "2"}, "en_US.UTF-8");
    const process_result r = run_cli({"--maxorders", "2", "--ladder", "--balance", " 50 "}, "en_US.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, plain.out +
                         "\n"
                         "level   lot  pips against  lots in play  margin required  drawdown  safety net  "
                         "total equity required  total equity all pairs\n"
                         "    1  0.01            42          0.02            $4.00     $4.20       $8.20  "
                         "               $16.40                  $16.40\n"
                         "    2  0.02            84          0.06           $12.00    $12.60      $24.60  "
                         "               $49.20                  $49.20\n"
                         "\n"
                         "balance $50.00 covers this ladder by the report's measure, which requires $49.20\n"
                         "deepest ladder it covers by that measure: 2 orders\n"
                         "largest starting lot it covers with 2 orders: 0.01 (standard account, 1.0 lot is 100K; "
                         "no instrument: the figures of a pair quoted in the account's currency at a price of 1)\n"
                         // 0.02 and 0.04 lots at 0 and 21 pips, margin $12: 50 - 0.6 x + 8.4 = 6 at x = 87.3.
                         "the broker's 50% stop-out comes at 87.3 pips, with 2 orders open; the report's 84 "
                         "negative pips count each level's pipstarter twice\n");
}

// Unlike the texts of the form's fields, a bad balance is a mistake in the command line: status
// 64, nothing on standard output and a usage line. That holds for an empty text, for a decimal
// comma, for 0, and for one above 10^15, in each of the three formats.
TEST(CliLadder, BadBalanceIsAUsageError) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid number"}, {"1,5", "'1,5' is not a valid number"},
        {"", "'' is not a valid number"},       {"0", "'0' is out of range"},
        {"-20", "'-20' is out of range"},       {"1000000000000001", "'1000000000000001' is out of range"},
    };
    for (const char* format : {"report", "csv", "json"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format) + " " + c.text);
            const process_result r = run_cli({"--format", format, "--balance", c.text});
            EXPECT_EQ(r.exit_code, 64);
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: --balance: " + std::string(c.message) +
                                          ": an amount above 0 and at most 10^15\nusage: dadavuziri-cli "))
                << r.err;
        }
    }
    const process_result bad_format = run_cli({"--format", "xml"});
    EXPECT_EQ(bad_format.exit_code, 64);
    EXPECT_TRUE(bad_format.err.starts_with("dadavuziri-cli: --format: 'xml' is not a format: report, csv or json\n"))
        << bad_format.err;
}

// The map is drawn for a given balance, so the option is refused without one even in formats that
// would print the map alone. A balance of 0 is refused as well, before any map is computed.
TEST(CliSurvival, NeedsABalanceInEveryFormat) {
    for (const char* format : {"report", "csv", "json"}) {
        SCOPED_TRACE(format);
        const process_result r = run_cli({"--format", format, "--survival"});
        EXPECT_EQ(r.exit_code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: --survival: needs --balance\nusage: ")) << r.err;
    }
    const process_result refused = run_cli({"--survival", "--balance", "0"});
    EXPECT_EQ(refused.exit_code, 64);
    EXPECT_EQ(refused.out, "");
}

TEST(CliSurvival, ReportEndsWithTheBestSettingsAndTheMap) {
    const process_result before = run_cli({"--balance", "10000"}, "en_US.UTF-8");
    const process_result r = run_cli({"--balance", "10000", "--survival"}, "en_US.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    // Everything printed without --survival must come first and unchanged. It is asserted because
    // the rest of the test works on what follows that part.
    ASSERT_TRUE(r.out.starts_with(before.out)) << r.out;
    const std::string added = r.out.substr(before.out.size());
    // The run's 3.36 lots held at the widest step: 2 x (0.02 x 200 + ... + 0.70 x 1600) = 4,464 lot-pips,
    // and 10000 - 10 (3.36 x - 4464) = 50% of $672 at x = 1616.2.
    EXPECT_TRUE(
        added.starts_with("\nbooster 1.70 and pipstarter 200: the broker's 50% stop-out comes at 1616.2 pips, with 9 "
                          "orders open; by the report's measure it covers 8 orders, 3,200 negative pips; the furthest "
                          "stop-out of those that hold this run's 3.36 lots in play or more\n\n"
                          "pipstarter  1.00  1.05  1.10  1.15  1.20"))
        << added;
    // Booster 1.70 (the default) at pipstarter 20: 446.4 lot-pips, 3.36 x = 966.4 + 446.4 at x = 420.5.
    EXPECT_NE(added.find("\n        20  5626  5626  3932  3030  2595  2022  1664  1423  1110   961   792   660   557   "
                         "486   420   371"),
              std::string::npos)
        << added;
    // Counts the line ends of the whole addition: the blank line it opens with, the sentence on
    // the best settings, the blank line after it, 21 for the map and one more at the end. A row
    // lost or added in the map changes the sum.
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1 + 1 + 1 + 21 + 1);
}

TEST(CliSurvival, CsvIsTheMapAndJsonCarriesItAfterTheBalance) {
    // In CSV the map replaces the ladder's table, and the German locale leaves its numbers alone.
    // First cell: 20 orders, the most a ladder takes, reach 20 x 10 x 2 = 400 pips with 0.40 lots;
    // margin 80 and drawdown 40, doubled, require 240. The stop-out columns use the run's own 9
    // orders instead: 0.18 lots bring it at 5585.6 pips.
    const process_result csv = run_cli({"--format=csv", "--balance", "10000", "--survival"}, "de_DE.UTF-8");
    EXPECT_EQ(csv.exit_code, 0);
    EXPECT_TRUE(
        csv.out.starts_with("booster,pipstarter,deepest_ladder,pips_survived,total_equity_required,at_limit,"
                            "stop_out_pips,orders_open_at_stop_out\n"
                            "1.00,10,20,400,240.00,true,5585.6,9\n"))
        << csv.out.substr(0, 200);
    EXPECT_NE(csv.out.find("\n1.70,20,11,440,"), std::string::npos);
    EXPECT_NE(csv.out.find(",false,420.5,9\n"), std::string::npos);
    // One line for the header and 420 for the cells. Each cell has its row, those the balance
    // cannot cover included.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 421);

    const process_result json = run_cli({"--format", "json", "--balance", "10000", "--survival"});
    EXPECT_EQ(json.exit_code, 0);
    const std::size_t balance = json.out.find("\"affordability\":");
    // The leading comma shows that survival is a further member of the same object, after an
    // earlier one. Its best entry reads like the report's sentence: 8 orders at pipstarter 200
    // give 8 x 200 x 2 = 3200 pips.
    const std::size_t map = json.out.find(
        ",\"survival\":{\"best\":{\"booster\":1.70,\"pipstarter\":200,"
        "\"deepest_ladder\":8,\"pips_survived\":3200,\"total_equity_required\":"
        "8624.00,\"stop_out_pips\":1616.2,\"orders_open_at_stop_out\":9},\"cells\":[{\"booster\":1.00,\"pipstarter\":"
        "10,"
        "\"deepest_ladder\":20,\"pips_survived\":400,\"total_equity_required\":"
        "240.00,\"at_limit\":true,\"stop_out_pips\":5585.6,\"orders_open_at_stop_out\":9},");
    EXPECT_NE(balance, std::string::npos);
    EXPECT_NE(map, std::string::npos) << json.out.substr(0, 2000);
    EXPECT_LT(balance, map);
    // The last cell is followed by the brackets that close the list, the map and the document, so
    // nothing may come after survival.
    EXPECT_TRUE(json.out.ends_with("\"at_limit\":false,\"stop_out_pips\":1394.7,\"orders_open_at_stop_out\":7}]}}\n"))
        << json.out.substr(json.out.size() - 200);

    // A balance that covers nothing keeps the map's form: best is null, and the cells are still
    // listed with depth 0 and null where a figure does not exist. A reader can loop over the cells
    // without a special case.
    const process_result none = run_cli({"--format", "json", "--balance", "1", "--survival"});
    EXPECT_NE(none.out.find("\"survival\":{\"best\":null,\"cells\":[{\"booster\":1.00,\"pipstarter\":10,"
                            "\"deepest_ladder\":0,\"pips_survived\":0,\"total_equity_required\":null,"
                            "\"at_limit\":false,\"stop_out_pips\":null,\"orders_open_at_stop_out\":null}"),
              std::string::npos);
}

// Without an instrument the report, its CSV and JSON are as they always
// were; only the balance's answers say, once, what the figures stand for.
TEST(CliInstrument, WithoutOneEveryOutputIsAsItWas) {
    for (const char* format : {"report", "csv", "json"}) {
        const process_result r = run_cli({"--format", format, "--numpairs", "3", "--balance", "900"}, "en_US.UTF-8");
        // Cuts the report before the balance's answers, where the note on the missing instrument
        // is allowed. CSV and JSON have no such line; find then returns npos and the whole output
        // is searched.
        const std::string report = r.out.substr(0, r.out.find("\nbalance "));
        EXPECT_EQ(report.find("instrument"), std::string::npos) << format;
        EXPECT_EQ(r.out.find("lot margin"), std::string::npos) << format;
        const std::string said =
            "no instrument: the figures of a pair quoted in the account's currency at a price of 1";
        const std::size_t at = r.out.find(said);
        // The note must be present in the report and absent from the other two formats, which one
        // comparison of two booleans states. The search after it makes sure that it is said a
        // single time.
        EXPECT_EQ(at != std::string::npos, std::string_view(format) == "report") << format;
        if (at != std::string::npos) {
            EXPECT_EQ(r.out.find(said, at + 1), std::string::npos);
        }
    }
}

TEST(CliInstrument, ReportJsonAndCsvFollowTheInstrument) {
    // The words are given loosely on purpose: a slash in the pair, a lower-case currency, and
    // --rate joined to a value that has an equals sign of its own. The output names them EURJPY,
    // USD and JPYUSD.
    const std::vector<std::string> cross = {
        "--pair", "EUR/JPY", "--price", "163.45", "--account-currency", "usd", "--rate=JPYUSD=0.0066"};
    std::vector<std::string> args = cross;
    const process_result report = run_cli(args, "en_US.UTF-8");
    EXPECT_EQ(report.exit_code, 0);
    // A pip of one lot is 1,000 yen, x 0.0066 = 6.60 dollars; one lot is 100,000 x 163.45 x 0.0066
    // = 107,877 dollars. From these follow the margin, 3.36 x 107,877 / 500 = 724.93, and the
    // drawdown, 3.36 x 6.60 x 21 = 465.70.
    EXPECT_NE(report.out.find("\nEURJPY 163.45, JPYUSD 0.0066, USD account:\npip value $6.60, lot margin "
                              "$107,877.00\nValues per currency pair\nnegative pips 378\ntotal lots is play 3.36\n"
                              "margin required $724.93\ndrawdown $465.70\n"),
              std::string::npos)
        << report.out;

    args.insert(args.end(), {"--format", "json"});
    const process_result json = run_cli(args);
    // The lot margin appears here as the computed double, 107876.99999999999, where the report
    // rounds it to 107,877.00. Multiplying price, rate and lot size in another order can change
    // its last digits and so this text; the money amounts after it are rounded to two decimals.
    EXPECT_NE(
        json.out.find("\"safetynet\":100},\"instrument\":{\"pair\":\"EURJPY\",\"account_currency\":\"USD\","
                      "\"price\":163.45,\"rate\":{\"pair\":\"JPYUSD\",\"price\":0.0066},\"pip_value\":6.6,"
                      "\"lot_margin\":107876.99999999999},\"per_pair\":{\"negative_pips\":378,\"total_lots\":3.36,"
                      "\"margin_required\":724.93,\"drawdown\":465.70,"),
        std::string::npos)
        << json.out;

    // The broker's figures in a JPY account: money with no decimals in the
    // report, still 2 in the CSV.
    const std::vector<std::string> broker = {"--pip-value",        "1000", "--lot-margin", "15000000",
                                             "--account-currency", "JPY"};
    const process_result yen = run_cli(broker, "en_US.UTF-8");
    EXPECT_NE(yen.out.find("\nbroker's figures, JPY account:\npip value JPY 1,000, lot margin JPY 15,000,000\n"),
              std::string::npos)
        << yen.out;
    EXPECT_NE(yen.out.find("\nmargin required JPY 100,800\n"), std::string::npos) << yen.out;
    args = broker;
    args.insert(args.end(), {"--format", "csv", "--maxorders", "2"});
    const process_result csv = run_cli(args, "en_US.UTF-8");
    // The broker's figures replace pair and price: 0.02 lots need 0.02 x 15,000,000 / 500 = 600 of
    // margin and lose 0.02 x 1000 x 21 = 420. With one pair the last two columns agree.
    EXPECT_EQ(csv.out, std::string(ladder_csv_header) +
                           "\n1,0.01,42,0.02,600.00,420.00,1020.00,2040.00,2040.00\n"
                           "2,0.02,84,0.06,1800.00,1260.00,3060.00,6120.00,6120.00\n");
    args = broker;
    args.insert(args.end(), {"--format", "json"});
    // The instrument object keeps its keys when the broker's figures are used; pair, price and
    // rate are null because none was given.
    EXPECT_NE(run_cli(args).out.find("\"instrument\":{\"pair\":null,\"account_currency\":\"JPY\",\"price\":null,"
                                     "\"rate\":null,\"pip_value\":1000,\"lot_margin\":15000000},"),
              std::string::npos);

    // The desktop's currency when none is given; a pair in the C locale needs one.
    const process_result desktop = run_cli({"--pair", "EURUSD", "--price", "1.1"}, "de_DE.UTF-8");
    // The account currency comes from the German locale, and the price is written with its comma.
    // A pip of one lot, 10 dollars, is 10 / 1.1 = 9.09 euros, and one lot of EURUSD is 100,000
    // euros at any price.
    EXPECT_NE(desktop.out.find("\nEURUSD 1,1, EUR account:\npip value 9,09 €, lot margin 100.000,00 €\n"),
              std::string::npos)
        << desktop.out;
}

TEST(CliInstrument, RefusalsAreUsageErrorsInEveryFormat) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--pair", "EURJPY", "--price", "163"},
         "--pair: EURJPY needs --account-currency CODE: the desktop names no currency"},
        {{"--account-currency", "EUR"}, "--account-currency: needs --pair, or --pip-value and --lot-margin"},
        {{"--pair", "EURJPY", "--price", "163", "--account-currency", "USD"},
         "--pair: EURJPY in a USD account needs --rate USDJPY=PRICE or JPYUSD=PRICE"},
        {{"--pair", "EURJPY", "--price", "163", "--account-currency", "USD", "--rate", "GBPUSD=1.27"},
         "--rate: GBPUSD does not link JPY and USD; EURJPY in a USD account needs --rate USDJPY=PRICE or JPYUSD=PRICE"},
        {{"--pip-value", "10"}, "--pip-value: needs --lot-margin too"},
        {{"--price", "1.1"}, "--price: needs --pair"},
        {{"--pair", "EURUSD", "--price", "x", "--account-currency", "USD"},
         "--price: 'x' is not a price above 0 and at most 10^15"},
    };
    for (const char* format : {"report", "csv", "json"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format) + ": " + c.message);
            std::vector<std::string> args = c.args;
            // The report file is asked for on purpose: the check after the loops then proves that
            // a refused instrument stops the run before the file is written beside the built
            // program.
            args.insert(args.end(), {"--format", format, "--fileoutput", "Yes"});
            const process_result r = run_cli(args);
            EXPECT_EQ(r.exit_code, 64);
            EXPECT_EQ(r.out, "");
            // Compared whole, so these refusals consist of their one line without the usage after
            // it. The message already says which option to add or correct.
            EXPECT_EQ(r.err, std::string("dadavuziri-cli: ") + c.message + "\n");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cli).parent_path() / "DadavuZiri.txt"));
}

TEST(CliPath, RefusedOptionsLeaveNothingBehind) {
    const struct {
        std::vector<std::string> args;
        // Among these, a buy ladder of EURUSD from 0.0021 is refused at order 2: 21 pips are
        // 0.0021, which brings the price to exactly 0, and 0 is no price. Option values are
        // matched in their exact case, so Side is not side.
        const char* message;  // the first line on standard error
    } cases[] = {
        {{"--spread", "1"}, "--spread: needs --path or --balance"},
        {{"--side", "sell"}, "--side: needs --path or --balance"},
        {{"--side", "sell", "--balance", "100"},
         "--side: needs --pair and --price: without a price the side changes nothing"},
        {{"--path", "--spread", "abc"}, "--spread: 'abc' is not a number of pips from 0 to 100"},
        {{"--path", "--spread", "100.5"}, "--spread: '100.5' is not a number of pips from 0 to 100"},
        {{"--path", "--commission", "-1"}, "--commission: '-1' is not an amount from 0 to 1000"},
        {{"--path", "--level-orders", "3"}, "--level-orders: '3' is not 1 or 2"},
        {{"--path", "--side", "long"}, "--side: 'long' is not buy or sell"},
        {{"--commission-per", "side"}, "--commission-per: needs --path or --balance"},
        {{"--path", "--commission-per", "both"}, "--commission-per: 'both' is not round-turn or side"},
        {{"--path", "--commission-per", "Side"}, "--commission-per: 'Side' is not round-turn or side"},
        {{"--path", "--commission-per", ""}, "--commission-per: '' is not round-turn or side"},
        {{"--path", "--stop-out", "50"}, "--stop-out: needs --balance: the stop-out depends on the balance"},
        {{"--path", "--balance", "1000", "--stop-out", "0"},
         "--stop-out: '0' is not a percentage above 0 and at most 1000"},
        {{"--path", "--pair", "EURUSD", "--account-currency", "USD", "--price", "0.0021"},
         "--price: a buy ladder of EURUSD from 0.0021 would open order 2, 21 pips lower, at a price at or below 0"},
    };
    for (const char* format : {"report", "csv", "json"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format) + ": " + c.message);
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--format", format, "--fileoutput", "Yes"});
            const process_result r = run_cli(args);
            EXPECT_EQ(r.exit_code, 64);
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(r.err.starts_with(std::string("dadavuziri-cli: ") + c.message + "\n")) << r.err;
        }
    }
    // The path and the survival map would both be the CSV's table, and one file holds one, so the
    // pair of options is refused together in this format.
    const process_result both = run_cli({"--path", "--survival", "--balance", "1000", "--format", "csv"});
    EXPECT_EQ(both.exit_code, 64);
    EXPECT_EQ(both.out, "");
    // Covers all runs of the loops above, each of which asked for the report file. It can fail
    // because of a file left beside the program by something else, so that directory has to stay
    // free of one.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cli).parent_path() / "DadavuZiri.txt"));
    // A sell ladder never runs below 0, so the same price is taken.
    EXPECT_EQ(
        run_cli({"--path", "--pair", "EURUSD", "--account-currency", "USD", "--price", "0.0021", "--side", "sell"})
            .exit_code,
        0);
}

TEST(CliPath, ReportGoesOnWithThePathInTheLocalesMoney) {
    const std::vector<std::string> args = {"--balance", "2755.20", "--ladder"};
    const process_result before = run_cli(args, "en_US.UTF-8");
    std::vector<std::string> with_path = args;
    with_path.insert(with_path.end(), {"--path", "--stop-out", "50"});
    const process_result r = run_cli(with_path, "en_US.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    // The added newline is the blank line between the ladder's answers and the path. It is part of
    // the assertion, so the text compared next begins with the path's heading.
    ASSERT_TRUE(r.out.starts_with(before.out + "\n")) << r.out;
    const std::string added = r.out.substr(before.out.size() + 1);
    // Row 2 shows how the columns hang together: 0.02 lots at 0 and 0.04 at 21 pips break even at
    // 0.84 / 0.06 = 14.0, a retrace of 7.0 from the last open; equity 2755.20 - 4.20 over a margin
    // of 12.00 is 22,925%. The stop-out is 43.5 pips past order 9's 168, hence 211.5.
    EXPECT_EQ(added,
              "price path, if price runs straight through the ladder: 2 orders a level, spread 0 pips, commission "
              "$0.00 per lot and order; no instrument: the figures of a pair quoted in the account's currency at a "
              "price of 1; an order opens only when free margin covers its margin; standard account, 1.0 lot is "
              "100K\n"
              "order  opens at  open lots  floating loss   margin  margin level  break-even  retrace\n"
              "    1         0       0.02          $0.00    $4.00    68,880.00%         0.0      0.0\n"
              "    2        21       0.06          $4.20   $12.00    22,925.00%        14.0      7.0\n"
              "    3        42       0.12         $16.80   $24.00    11,410.00%        28.0     14.0\n"
              "    4        63       0.22         $42.00   $44.00     6,166.36%        43.9     19.1\n"
              "    5        84       0.38         $88.20   $76.00     3,509.21%        60.8     23.2\n"
              "    6       105       0.66        $168.00  $132.00     1,960.00%        79.5     25.5\n"
              "    7       126       1.14        $306.60  $228.00     1,073.95%        99.1     26.9\n"
              "    8       147       1.96        $546.00  $392.00       563.57%       119.1     27.9\n"
              "    9       168       3.36        $957.60  $672.00       267.50%       139.5     28.5\n"
              "break-even with all 9 orders open: 139.5 pips against the first order's open, 28.5 pips back from "
              "the last order's open\n"
              "stop-out at 50% margin level: 211.5 pips against the first order's open, with all 9 orders open, "
              "43.5 pips beyond the last order's open\n");
}

// With 1500 the window's defaults cannot open order 9: the words say why,
// the table marks it, and the 8 orders open run on to the stop-out.
TEST(CliPath, ARefusedOrderIsNamedAndMarked) {
    // At 168 pips the equity is 1500 - 957.60 = 542.40 against 392.00 of margin, so 150.40 is free
    // and order 9, 1.40 lots, needs 280.00. Its row keeps the 1.96 lots of eight orders. From
    // there 19.60 a pip uses up the 346.40 above half the margin in 17.7 pips: stop-out at 185.7.
    const process_result r = run_cli({"--path", "--balance", "1500", "--stop-out", "50"}, "en_US.UTF-8");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("\n    9       168       1.96        $957.60  $392.00       138.37%       119.1     "
                         "48.9  refused\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with(
        "order 9 is refused: free margin $150.40 (equity $542.40 less margin $392.00) does not cover its margin "
        "$280.00\n"
        "break-even with the 8 orders that open: 119.1 pips against the first order's open, 27.9 pips back from "
        "order 8's open\n"
        "stop-out at 50% margin level: 185.7 pips against the first order's open, with 8 of 9 orders open: order 9 "
        "is refused\n"))
        << r.out;
    // The same row in CSV: status refused, figures without currency or grouping, and an empty
    // price as no instrument is given. The retrace of 48.9 counts from order 9's 168 pips, while
    // the report's 27.9 counts from order 8's 147.
    const process_result csv = run_cli({"--path", "--balance", "1500", "--stop-out", "50", "--format", "csv"});
    EXPECT_TRUE(csv.out.ends_with("\n9,168,,1.96,957.60,392.00,138.37,119.1,48.9,refused\n")) << csv.out;
}

TEST(CliPath, CsvIsThePathAndJsonEndsWithIt) {
    const std::vector<std::string> pair = {"--path", "--pair",    "EURUSD", "--account-currency", "USD", "--price",
                                           "1.08",   "--balance", "10000",  "--stop-out",         "50",  "--maxorders",
                                           "3"};
    std::vector<std::string> csv = pair;
    csv.insert(csv.end(), {"--format", "csv"});
    const process_result table = run_cli(csv);
    EXPECT_EQ(table.exit_code, 0);
    // The margin follows the price at each order's open, so it grows by a little less than the
    // lots do. Levels are computed before rounding: order 3 has 9983.20 of equity over 25.8192,
    // which gives 38665.80, where the printed 25.82 would give 38664.6.
    EXPECT_EQ(table.out,
              "order,opens_at,price,open_lots,floating_loss,margin,margin_level,break_even,retrace,status\n"
              "1,0,1.08000,0.02,0.00,4.32,231481.48,0.0,0.0,open\n"
              "2,21,1.07790,0.06,4.20,12.93,77278.35,14.0,7.0,open\n"  // margin at 1.0779: 0.06 * 107,790 / 500
              "3,42,1.07580,0.12,16.80,25.82,38665.80,28.0,14.0,open\n");

    std::vector<std::string> json = pair;
    json.insert(json.end(), {"--format", "json"});
    const process_result doc = run_cli(json);
    std::vector<std::string> plain = json;
    // Turns the JSON line into the one without a path. --path must be the first word, and
    // --maxorders must directly follow the stop-out's value, since the second erase removes the
    // words from --stop-out up to it.
    plain.erase(plain.begin());  // without --path
    plain.erase(std::find(plain.begin(), plain.end(), "--stop-out"),
                std::find(plain.begin(), plain.end(), "--maxorders"));
    const process_result without = run_cli(plain);
    EXPECT_EQ(doc.exit_code, 0);
    ASSERT_EQ(without.exit_code, 0) << without.err;
    ASSERT_TRUE(without.out.ends_with("}\n"));
    // Drops the closing brace and the newline, which leaves the document open at its end. The path
    // must continue from exactly there with a comma, so the members before it are the same as
    // without the option.
    const std::string head = without.out.substr(0, without.out.size() - 2);
    ASSERT_TRUE(doc.out.starts_with(head + ",\"path\":{")) << doc.out;
    // The last order and the summary agree: break-even 28 pips below 1.08 is 1.07720, and the
    // stop-out 8358.9 pips below is 0.24411, which lies 8358.9 - 42 = 8316.9 beyond order 3.
    // Nothing was refused, so both refused_from members are null.
    EXPECT_TRUE(doc.out.ends_with(
        "{\"order\":3,\"opens_at\":42,\"price\":1.07580,\"open_lots\":0.12,\"floating_loss\":16.80,"
        "\"margin\":25.82,\"margin_level\":38665.80,\"break_even\":28.0,\"retrace\":14.0,\"status\":\"open\"}],"
        "\"break_even\":{\"orders_open\":3,\"pips\":28.0,\"price\":1.07720,\"retrace\":14.0},\"refused_from\":null,"
        "\"stop_out\":{\"pips\":8358.9,\"price\":0.24411,\"orders_open\":3,\"before_last_order\":false,"
        "\"beyond_last_order\":8316.9,\"refused_from\":null}}}\n"))
        << doc.out;
}

TEST(CliLadder, VersionFromTheBuild) {
    const process_result r = run_cli({"--version"});
    EXPECT_EQ(r.exit_code, 0);
    // DZ_VERSION has to be a string literal, because it is joined to its neighbours by the
    // compiler. The program and this test take it from the same build, so a new version needs no
    // change here.
    EXPECT_EQ(r.out, "dadavuziri-cli " DZ_VERSION "\n");
}

// Standard output on a full disk: the run must not pass for one whose
// output was read. A refusal keeps its own status.
TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
    struct output_case {
        std::vector<std::string> args;
        int status;
        // Empty for a run that has no complaint of its own. A refused field is reported before the
        // failed output, and its status 1 is kept instead of 74, which is EX_IOERR of sysexits.h.
        std::string refused;  // the refused field's line on standard error first
    };
    const output_case cases[] = {
        {{"--numpairs", "3"}, 74, ""},
        {{"--format", "csv"}, 74, ""},
        {{"--format", "json"}, 74, ""},
        {{"--ladder", "--balance", "5000"}, 74, ""},
        {{"--version"}, 74, ""},
        {{"--help"}, 74, ""},
        {{"--numpairs", "33"}, 1, "dadavuziri-cli: --numpairs: number of currency pairs is out of range\n"},
    };
    const std::string full_disk_message = "dadavuziri-cli: cannot write the output: No space left on device\n";
    for (const output_case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // The shell is there just to point standard output at /dev/full. The word sh after the
        // script becomes $0, so the command starts at $1; the quoted "$@" keeps each word whole,
        // and exec hands the program's own exit status to the test.
        std::vector<std::string> args{"-c", "exec \"$@\" >/dev/full", "sh"};
        // The program may take several words to start, so they are inserted as a list in front of
        // the case's own. The shell itself runs on the host, which is why the call below is
        // run_host_process.
        const std::vector<std::string> command = test::target_command(cli);
        args.insert(args.end(), command.begin(), command.end());
        args.insert(args.end(), c.args.begin(), c.args.end());
        const process_result r = test::run_host_process("/bin/sh", args, {"LC_ALL=C"});
        EXPECT_EQ(r.exit_code, c.status);
        // The message on the output comes last, after the field's own line if there is one. Help
        // and version are held to the same rule: a text that did not arrive is a failure.
        EXPECT_EQ(r.err, c.refused + full_disk_message);
    }
}

TEST_F(CliReportFile, SameFileWhateverTheFormat) {
    ASSERT_EQ(run({"--numpairs", "2"}).exit_code, 0);
    const std::string written_by_report = test::file_bytes(report);
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        // Without removing the first file, a run that wrote nothing would pass on the old content.
        fs::remove(report);
        const process_result r = run({"--numpairs", "2", "--format", format, "--balance", "9"});
        EXPECT_EQ(r.exit_code, 0);
        // One side is made a std::string so that the texts are compared; two character pointers
        // would be compared by address.
        EXPECT_TRUE(r.out.starts_with(format == std::string("csv") ? "level," : "{\"inputs\"")) << r.out;
        // The file is the report's text even when standard output carries CSV or JSON, and
        // --balance, whose answers go to standard output, adds nothing to it.
        EXPECT_EQ(test::file_bytes(report), written_by_report);
    }
    fs::remove(report);
    fs::create_directory(report);
    const process_result failed = run({"--format", "csv"});
    EXPECT_EQ(failed.exit_code, 2);
    // When the file cannot be opened, CSV prints nothing, where the report format still shows its
    // banner. A reader of the table never meets lines that are not rows.
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, failure("Is a directory"));
}

TEST_F(CliReportFile, EchoAndReportNameTheInstrument) {
    const process_result r = run({"--pair", "GBPUSD", "--price", "1.27", "--account-currency", "USD"});
    EXPECT_EQ(r.exit_code, 0);
    // One line in the echo; in the report, two lines that fit the window's report area.
    const std::string name = "GBPUSD 1.27, USD account:";
    const std::string figures = "pip value $10.00, lot margin $127,000.00";
    EXPECT_NE(test::file_bytes(report).find("\r\nsafety net percent 100\r\n" + name + " " + figures + "\r\n\r\n"),
              std::string::npos)
        << test::file_bytes(report);
    EXPECT_NE(test::file_bytes(report).find("\r\n" + name + "\r\n" + figures + "\r\nValues per currency pair\r\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("\n" + name + "\n" + figures + "\nValues per currency pair\n"), std::string::npos);
}

// An installed copy run by an ordinary user: the directory beside the
// program belongs to someone else.
TEST_F(CliReportFile, UnwritableDirectorySaysHowToKeepTheReport) {
    DZ_SKIP_UNLESS_FORK_WORKS();
    // The run happens in a child process, because giving up privileges cannot be undone in the
    // test itself. The child reports back one string of status, output and errors, and the
    // expectations are made in the parent, where GoogleTest records them.
    const std::string seen = test::in_child([&] {
        // The permissions are set before the privileges are dropped, since changing them takes the
        // owner. Others may enter the directory and read it, so the program can start, but they
        // may not create a file there.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        // Returned as text instead of asserted: the comparison in the parent then fails and shows
        // this sentence as what was seen.
        if (!test::drop_privileges()) return std::string("cannot drop privileges");
        const process_result r = run({"--numpairs", "2"});
        return std::to_string(r.exit_code) + "|" + r.out + "|" + r.err;
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    // The usual message is followed by a second line with a way to keep the report. A directory in
    // the file's place or a full disk does not bring that line, as the exact comparisons in the
    // other failure tests show.
    EXPECT_EQ(seen, "2|" + banner_text() + "|" + failure("Permission denied") +
                        "dadavuziri-cli: " + dir.path().string() +
                        " cannot be written; --fileoutput No with a redirection (> report.txt) keeps the report\n");
    EXPECT_FALSE(fs::exists(report));
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// A price file in a directory of its own.
struct price_file {
    // Declared before path, whose initialiser asks it for the directory. As a member it lives as
    // long as the object, so a test keeps its price_file until the last run that reads it.
    test::temp_dir dir;
    std::string path;
    explicit price_file(const std::string& text) : path((dir.path() / "prices.csv").string()) {
        // Binary mode writes the text byte for byte, so the line numbers and line ends the program
        // sees are those of the string in the test.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

// Made to cover a weekend gap and a stop-out in three rows: from Friday evening to Monday the
// price drops by 50 pips, past the opens of orders 2 and 3, and a minute later by another 150.
const std::string falling = "time,price\n2020-01-03 21:00,1.1000\n2020-01-06 00:00,1.0950\n2020-01-06 00:01,1.0800\n";

// A small ladder that can be followed by hand: lots 0.1, 0.2 and 0.4, two orders a level, 10 pips
// apart. The list must end with the stop-out, the take-profit and the history, three options of
// two words each, because the replay test cuts off the last six words.
std::vector<std::string> history_args(const std::string& file, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--fileoutput", "No",   "--startlot",  "0.1", "--booster",         "2",
                                  "--pipstarter", "10",   "--maxorders", "3",   "--accountleverage", "100",
                                  "--balance",    "2000", "--stop-out",  "50",  "--take-profit",     "10",
                                  "--history",    file};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliHistory, AFileThatCannotBeReadIsRefusedWithItsLineAndNothingWritten) {
    // The third line, counting the heading, is half an hour earlier than the second. The same file
    // also serves cases with a faulty command line: they end with 64 and their own reason, so
    // options are checked before the file's content is judged.
    const price_file back("time,price\n2001-03-02 10:30,1.07\n2001-03-02 10:00,1.07\n");
    const price_file empty("time,price\n");
    const struct {
        std::vector<std::string> args;
        // The statuses follow sysexits.h and tell a script where to look: 64 for the command line,
        // 65 for a file whose content is wrong or has no prices, 66 for a file that cannot be
        // opened.
        int status;
        std::string err;
    } cases[] = {
        {history_args(back.path), 65,
         back.path + ": line 3: the time goes back (2001-03-02 10:00 after 2001-03-02 10:30)"},
        {history_args(empty.path, {"--format", "json"}), 65, empty.path + ": no prices"},
        {history_args(back.dir.path().string() + "/none.csv"), 66,
         back.dir.path().string() + "/none.csv: No such file or directory"},
        {{"--balance", "2000", "--take-profit", "10", "--history", back.path},
         64,
         "--history: needs --stop-out: a basket closes at its take-profit or the stop-out"},
        {{"--pip-size", "0.01"}, 64, "--pip-size: needs --history"},
        {history_args(back.path,
                      {"--pip-size", "0.01", "--pair", "EURUSD", "--price", "1.1", "--account-currency", "USD"}),
         64, "--pip-size: the pair sets the pip (0.01 of a yen quote, 0.0001 of any other)"},
        {history_args(back.path, {"--pip-size", "0"}), 64, "--pip-size: '0' is not a pip above 0 and at most 1000"},
        {{"--balance", "2000", "--stop-out", "50", "--history", back.path},
         64,
         "--history: needs --take-profit PIPS or --take-profit-money AMOUNT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const process_result r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, c.status);
        // Holds for the bad files too: the report that could have been printed without any history
        // is held back, so output never ends halfway through.
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("dadavuziri-cli: " + c.err + "\n")) << r.err;
    }
}

TEST(CliHistory, TheReportThenTheReplayInEveryFormat) {
    const price_file file(falling);
    const process_result plain = run_cli(history_args(file.path, {}), "C");
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    // The report stands as it does without a file, the history after it.
    std::vector<std::string> without = history_args(file.path);
    // Takes off the stop-out, the take-profit and the history with their values. What is left is
    // the plain report with its balance, which must open the output of the full run.
    without.resize(without.size() - 6);
    const process_result report = run_cli(without);
    ASSERT_EQ(report.exit_code, 0) << report.err;
    EXPECT_TRUE(plain.out.starts_with(report.out));
    EXPECT_NE(plain.out.find("\nHistory of " + file.path +
                             ": prices, 3 rows from 2020-01-03 21:00:00 to "
                             "2020-01-06 00:01:00, pip 0.0001, a buy ladder\n"
                             "baskets closed: 1, 0 at the take-profit and 1 stopped out; basket 2 is open at the end"),
              std::string::npos)
        << plain.out;

    const process_result csv = run_cli(history_args(file.path, {"--format", "csv"}));
    EXPECT_EQ(csv.exit_code, 0);
    // Orders 2 and 3 fill at the gap's 1.0950, with a loss of 100.00 by then. The stop-out comes
    // when equity is half the margin of 1,400, at a loss of 1,300: 1,200 / 14 = 85.7 pips lower,
    // at 1.08643. Basket 2 starts there with 700.00, cannot afford order 3, and at 1.0800, 64.3
    // pips on, floats at 2 x 64.29 + 4 x 54.29 = 345.71. The first basket's 2 days 3 hours are
    // 2.13 days.
    EXPECT_EQ(csv.out,
              "basket,opened,closed,orders,outcome,result,balance,days,largest_floating_loss\n"
              "1,2020-01-03 21:00:00,2020-01-06 00:01:00,3,stop-out,-1300.00,700.00,2.13,1300.00\n"
              "2,2020-01-06 00:01:00,,2,open,-345.71,700.00,0.00,345.71\n");

    const process_result json = run_cli(history_args(file.path, {"--format", "json"}));
    EXPECT_EQ(json.exit_code, 0);
    // Pieces are searched instead of the whole document because it contains the scratch file's
    // path. An open basket has closed as null and keeps the balance at 700.00, its floating result
    // not booked; the totals count the one closed basket alone.
    for (const char* member :
         {"\"history\":{\"file\":", "\"layout\":\"prices\",\"rows\":3,\"first\":\"2020-01-03 21:00:00\"",
          "\"gaps\":1,\"largest_gap_pips\":50.0,",
          "{\"basket\":2,\"opened\":\"2020-01-06 00:01:00\",\"closed\":null,\"orders\":2,\"outcome\":\"open\","
          "\"result\":-345.71,\"balance\":700.00,\"days\":0.00,\"largest_floating_loss\":345.71}",
          "\"closed\":1,\"take_profits\":0,\"take_profits_by_orders\":[0,0,0],\"stop_outs\":1,\"ruined_at\":null,"
          "\"balance_end\":700.00,\"result\":-1300.00,\"result_per_basket\":-1300.00,\"max_orders_open\":3,"}) {
        EXPECT_NE(json.out.find(member), std::string::npos) << member << "\n" << json.out;
    }

    // Standard input reads as the file does.
    std::vector<std::string> words = test::target_command(cli);
    std::string command = "exec";
    for (const std::string& w : words) command += " '" + w + "'";
    std::vector<std::string> args = history_args("-", {"--format", "csv"});
    for (const std::string& a : args) command += " '" + a + "'";
    const process_result piped = test::run_host_process("/bin/sh", {"-c", command + " < '" + file.path + "'"});
    // The basket table does not name its source, so the two outputs can be compared whole. This
    // run sets no locale, and the CSV must not need one.
    EXPECT_EQ(piped.out, csv.out);
}

}  // namespace
}  // namespace dz
