// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/calculator.h"

#include "analysis/affordability.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

// The path's fields with a stop-out level and a spread typed, or not.
path_texts path_fields(const char* stop_out, const char* spread = nullptr) {
    // Null leaves the optional empty, while "" or "   " fills it with blank text.
    // ABlankFieldIsOneNotGiven relies on that difference, so a blank must not be turned into null
    // here.
    path_texts texts;
    if (stop_out != nullptr) texts.stop_out = stop_out;
    if (spread != nullptr) texts.spread = spread;
    return texts;
}

// The odds' fields with a take-profit of 10 pips, and one more typed.
odds_texts odds_fields(std::optional<std::string> odds_texts::*field = nullptr, const char* text = "") {
    odds_texts texts;
    // Set before the chosen field is written, so a case may replace it:
    // odds_fields(&odds_texts::take_profit, "0") ends with "0", not "10".
    texts.take_profit = "10";
    if (field != nullptr) texts.*field = text;
    return texts;
}

// EURUSD at 1.1 in a USD account.
std::optional<instrument> eurusd_in_usd() {
    instrument_texts texts;
    texts.pair = "EURUSD";
    texts.account_currency = "USD";
    texts.price = "1.1";
    std::optional<instrument_refusal> refusal;
    return read_instrument(texts, "USD", refusal);
}

// The default form's run, shown.
calculator shown(const test::field_texts& changes = {}, view_places places = page_places) {
    // Only the run is shown. The calculator comes back with no balance and no path or odds fields,
    // so each test sets the ones its case depends on.
    calculator calc(places, money_settings{});
    calc.show_run(completed_run_of(test::completed_run(changes)));
    return calc;
}

TEST(Calculator, TheBalanceAnswersInTheRunsWords) {
    calculator calc(page_places, money_settings{});
    calc.set_balance("3000");
    EXPECT_EQ(calc.balance(), 3000);
    EXPECT_TRUE(calc.balance_lines().empty());  // no run to carry yet
    const completed_run run = completed_run_of(test::completed_run());
    calc.show_run(run);
    const std::vector<std::string> measured = affordability_lines(afford(run.inputs, 3000), run.state(), run.money);
    const std::vector<std::string>& lines = calc.balance_lines();
    ASSERT_EQ(lines.size(), measured.size() + 1);
    EXPECT_TRUE(std::equal(measured.begin(), measured.begin() + 2, lines.begin()));
    // Without an instrument the lots' line says what the figures stand for.
    EXPECT_EQ(lines[2], measured[2].substr(0, measured[2].size() - 1) + "; " + no_instrument_words + ")");
    const struct {
        const char* typed;
        std::vector<std::string> lines;
    } refused[] = {
        {"", {"Type a balance to see whether it covers this ladder."}},
        {"  ", {"Type a balance to see whether it covers this ladder."}},
        {"abc", {"balance is not a valid number"}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        calc.set_balance(c.typed);
        EXPECT_FALSE(calc.balance().has_value());
        EXPECT_EQ(calc.balance_lines(), c.lines);
        EXPECT_EQ(calc.survival(), nullptr);
    }
}

// The balance's last answer is the broker's stop-out where the price path
// puts it: the path's fields' level (50% where none is given), and a word
// of why while a field is refused.
TEST(Calculator, TheBalanceAnswersFollowThePathsStopOut) {
    calculator calc = shown();
    calc.set_balance("2755.20");
    const auto stop_out_words = [&calc] {
        const std::optional<price_path>& path = calc.path();
        const std::optional<affordability>& carried = calc.carried();
        EXPECT_TRUE(carried && carried->broker && carried->broker->stop_out);
        EXPECT_TRUE(path && path->stop_out);
        if (!path || !path->stop_out || !carried || !carried->broker || !carried->broker->stop_out)
            return std::string();
        EXPECT_EQ(carried->broker->stop_out->pips, path->stop_out->pips);
        EXPECT_EQ(carried->broker->stop_out->orders_open, path->stop_out->orders_open);
        return calc.balance_lines().back();
    };
    calc.set_path_fields(path_fields(nullptr));
    EXPECT_FALSE(calc.path()->settings.stop_out_level.has_value());
    EXPECT_EQ(calc.balance_lines().back().substr(0, 53), "the broker's 50% stop-out comes at 211.5 pips, with 9");
    calc.set_path_fields(path_fields("50"));
    EXPECT_EQ(stop_out_words().substr(0, 53), "the broker's 50% stop-out comes at 211.5 pips, with 9");
    calc.set_path_fields(path_fields("100", "2"));
    EXPECT_TRUE(stop_out_words().starts_with("the broker's 100% stop-out comes at "));
    calc.set_path_fields(path_fields("50", "abc"));
    EXPECT_EQ(calc.balance_lines().back().substr(0, 81),
              "the broker's 50% stop-out is not found: the Price path tab's fields first: spread");
}

// A buy ladder whose pair would reach a price of 0 has no path: the
// balance's answers say why, whether the settings came from the fields or
// from the command line, and the map keeps the cells whose prices stay above 0.
TEST(Calculator, TheBalanceAnswersOfALadderBelowAPriceOfZero) {
    instrument eurusd;
    eurusd.pair = currency_pair{"EUR", "USD"};
    eurusd.account_currency = "USD";
    eurusd.price = 0.0021;
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        calculator calc(given ? command_line_places : page_places, money_settings{});
        calc.show_run(completed_run_of(test::completed_run(), eurusd));
        if (given) {
            calc.set_balance(1000);
            calc.set_path_settings(path_settings{});
        } else {
            calc.set_balance("1000");
        }
        EXPECT_TRUE(calc.balance_lines().back().starts_with(
            "the broker's 50% stop-out is not found: a buy ladder of EURUSD from 0.0021 would open order 2, 21 pips "
            "lower, at a price at or below 0"))
            << calc.balance_lines().back();
        const survival_map* map = calc.survival();
        ASSERT_NE(map, nullptr);
        // At pipstarter 10 order 4 would open 30 pips lower, below 0: that cell is refused as well.
        EXPECT_TRUE(map->at(0, 0).below_zero);
        EXPECT_FALSE(map->at(0, 0).opens_an_order());
    }
}

TEST(Calculator, ThePathFollowsTheBalanceAndTheRun) {
    calculator calc = shown();
    calc.set_path_fields(path_fields("50"));
    // Without a balance the stop-out level waits, and the words say what it needs.
    ASSERT_TRUE(calc.path().has_value());
    // The level typed as 50 is held back from the settings rather than refused, so there is still
    // a path to draw.
    EXPECT_FALSE(calc.path()->settings.stop_out_level.has_value());
    const view_words& waiting = calc.path_words();
    EXPECT_EQ(waiting.why_empty, "Type a balance above: the margin level, the stop-out and the chart follow it.");
    // The reason is added after the path's own words, which still open with its heading. A refused
    // field differs: there the reason is the only line.
    EXPECT_EQ(waiting.lines.back(), waiting.why_empty);
    EXPECT_EQ(waiting.lines.front(), path_heading(*calc.path(), calc.run().money));

    calc.set_balance("2755.20");
    ASSERT_TRUE(calc.path().has_value());
    // The path fields are not handed over again: setting the balance alone works the path out anew
    // and lets the waiting 50 into its settings.
    EXPECT_EQ(calc.path()->settings.balance, 2755.20);
    EXPECT_EQ(calc.path()->settings.stop_out_level, 50);
    EXPECT_TRUE(calc.path_words().why_empty.empty());
    // Copied as a number, because the next show_run replaces the path it is read from.
    const std::size_t orders = calc.path()->orders.size();

    // A deeper run: the path is worked out again, for its orders.
    calc.show_run(completed_run_of(test::completed_run({{"maxorders", "5"}})));
    ASSERT_TRUE(calc.path().has_value());
    EXPECT_NE(calc.path()->orders.size(), orders);
    // The typed balance outlives the change of run.
    EXPECT_EQ(calc.path()->settings.balance, 2755.20);
}

TEST(Calculator, ARefusedFieldLeavesNoPathAndSaysWhy) {
    calculator calc = shown();
    // No balance is set either, yet the odds name the refused spread and not the balance: a
    // refusal in the path's fields is reported first.
    calc.set_path_fields(path_fields(nullptr, "abc"));
    EXPECT_FALSE(calc.path().has_value());
    const std::vector<std::string> why{"spread: 'abc' is not a number of pips from 0 to 100"};
    EXPECT_EQ(calc.path_words().lines, why);
    EXPECT_EQ(calc.path_words().why_empty, why.front());
    // The odds send the trader to the path's view, in the front end's words.
    EXPECT_EQ(calc.odds_words().lines, std::vector<std::string>{"The Price path tab's fields first: " + why.front()});
    EXPECT_FALSE(calc.odds().has_value());
    // Empty texts clear the refusal, and the path comes back even with no balance and no stop-out
    // level.
    calc.set_path_fields({});
    EXPECT_TRUE(calc.path().has_value());
}

// The window and the page hand over their fields as typed: a blank one is
// the field not given, whichever it is, and nothing is refused for it.
TEST(Calculator, ABlankFieldIsOneNotGiven) {
    calculator calc = shown();
    calc.set_balance("3000");
    calc.set_path_fields(path_fields("50"));
    const std::vector<std::string> path_words = calc.path_words().lines;
    calc.set_odds_fields(odds_fields());
    ASSERT_TRUE(calc.odds().has_value());
    const std::vector<std::string> odds_words = calc.odds_words().lines;
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        for (std::optional<std::string> path_texts::*field :
             {&path_texts::spread, &path_texts::commission, &path_texts::side, &path_texts::level_orders,
              &path_texts::commission_per}) {
            path_texts texts = path_fields("50");
            texts.*field = blank;
            calc.set_path_fields(texts);
            ASSERT_TRUE(calc.path().has_value());
            EXPECT_EQ(calc.path_words().lines, path_words);
        }
        calc.set_path_fields(path_fields("50"));
        for (std::optional<std::string> odds_texts::*field :
             {&odds_texts::take_profit_money, &odds_texts::volatility, &odds_texts::drift, &odds_texts::swap_long,
              &odds_texts::swap_short}) {
            calc.set_odds_fields(odds_fields(field, blank));
            ASSERT_TRUE(calc.odds().has_value());
            EXPECT_EQ(calc.odds_words().lines, odds_words);
        }
        // A blank stop-out level is none: the path without one.
        calc.set_path_fields(path_fields(blank));
        ASSERT_TRUE(calc.path().has_value());
        EXPECT_FALSE(calc.path()->settings.stop_out_level.has_value());
    }
}

TEST(Calculator, TheOddsSayWhatTheyNeedInTheFrontEndsPlaces) {
    const struct {
        view_places places;
        const char* balance;
        path_texts path;
        odds_texts odds;
        const char* first_line;
    } cases[] = {
        {page_places, "", {}, odds_fields(), "Type a balance above: the odds are those of its stop-out."},
        {window_places, "", {}, odds_fields(), "Type a balance beneath: the odds are those of its stop-out."},
        {window_places,
         "2755.20",
         {},
         odds_fields(),
         "Give a stop-out level on the Price path page: the odds are those of its stop-out."},
        {page_places, "2755.20", path_fields("50"), odds_fields(&odds_texts::take_profit, "0"),
         "take-profit: '0' is not a number of pips above 0 and at most 1000"},
        {page_places, "2755.20", path_fields("50"), odds_fields(&odds_texts::swap_short, "1"),
         "swap short needs a volatility: the swap is paid by the day, and the days need it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        calculator calc = shown({}, c.places);
        calc.set_balance(c.balance);
        calc.set_path_fields(c.path);
        calc.set_odds_fields(c.odds);
        EXPECT_FALSE(calc.odds().has_value());
        EXPECT_EQ(calc.odds_words().lines, std::vector<std::string>{c.first_line});
        EXPECT_EQ(calc.odds_words().why_empty, c.first_line);
    }
}

TEST(Calculator, TheOddsAndTheMapByOddsFollowTheirFields) {
    calculator calc = shown();
    calc.set_balance("2755.20");
    calc.set_path_fields(path_fields("50"));
    calc.set_odds_fields(odds_fields());
    ASSERT_TRUE(calc.odds().has_value());
    EXPECT_EQ(calc.odds_words().lines.back(),
              "The stop-out level, spread, commission, orders a level and side are the Price path tab's.");
    ASSERT_NE(calc.survival(), nullptr);
    EXPECT_EQ(calc.coloured_by_odds(), nullptr);  // not asked for
    calc.colour_by_odds(true);
    ASSERT_NE(calc.coloured_by_odds(), nullptr);
    EXPECT_EQ(calc.survival_why(), "");

    // The map's own 50% where the path has no level; the words say what the colouring assumes.
    calc.set_path_fields({});
    ASSERT_NE(calc.coloured_by_odds(), nullptr);
    std::vector<std::string> words = calc.survival_words(0, 0, true);
    ASSERT_GE(words.size(), 3U);
    EXPECT_EQ(words[2],
              "coloured by the odds of a 10-pip take-profit (beyond the break-even) against the broker's 50% "
              "stop-out, with a spread of 0 pips and a commission of 0.00 per lot, without drift");

    // The odds' fields refused: the map, without its colouring by odds.
    calc.set_path_fields(path_fields("50"));
    calc.set_odds_fields(odds_fields(&odds_texts::volatility, "x"));
    const std::string odds_refused =
        "The Odds tab's fields first: volatility: 'x' is not a number of pips above 0 and at most 10000";
    EXPECT_EQ(calc.coloured_by_odds(), nullptr);
    EXPECT_EQ(calc.survival_why(), odds_refused);
    words = calc.survival_words(0, 0, true);
    ASSERT_GE(words.size(), 2U);
    EXPECT_EQ(words[1], odds_refused);

    // The path's fields refused: each cell's path has them, so there is no map.
    calc.set_path_fields(path_fields("0"));
    calc.set_odds_fields(odds_fields());
    EXPECT_EQ(calc.survival(), nullptr);
    EXPECT_EQ(calc.coloured_by_odds(), nullptr);
    EXPECT_EQ(calc.survival_why(),
              "The Price path tab's fields first: stop-out level: '0' is not a percentage above 0 and at most 1000");
    EXPECT_TRUE(calc.survival_words(0, 0, true).empty());
}

// The command line reads its options itself; what it hands over gives what
// the same texts typed into the fields give.
TEST(Calculator, SettingsReadElsewhereGiveWhatTheFieldsGive) {
    calculator typed = shown();
    typed.set_balance("2755.20");
    typed.set_path_fields(path_fields("50", "1.5"));
    typed.set_odds_fields(odds_fields(&odds_texts::volatility, "40"));
    calculator given = shown({}, command_line_places);
    given.set_balance(2755.20);
    std::optional<path_refusal> refused;
    // The path settings carry a balance of their own, so the reader is given the same 2755.20 that
    // was set on the calculator.
    const std::optional<path_settings> path = read_path_settings(path_fields("50", "1.5"), 2755.20, refused);
    const std::optional<odds_settings> odds = read_odds_settings(odds_fields(&odds_texts::volatility, "40"), refused);
    // Both are dereferenced next, so a refusal has to end the test here.
    ASSERT_TRUE(path && odds);
    given.set_path_settings(*path);
    given.set_odds_settings(*odds);

    EXPECT_EQ(given.balance_lines(), typed.balance_lines());
    ASSERT_TRUE(given.carried().has_value());
    EXPECT_EQ(given.carried()->deepest_ladder, afford(given.run().inputs, 2755.20).deepest_ladder);
    ASSERT_TRUE(given.path() && typed.path());
    EXPECT_EQ(path_text_table(*given.path(), given.run().money), path_text_table(*typed.path(), typed.run().money));
    ASSERT_TRUE(given.odds_outcome() && given.odds() && typed.odds());
    EXPECT_EQ(given.odds()->orders.size(), typed.odds()->orders.size());
    // An exact comparison of the probabilities, with no tolerance: both routes must reach the same
    // settings and the same arithmetic, not merely close figures.
    EXPECT_EQ(given.odds()->stop_out.probability, typed.odds()->stop_out.probability);
    // A balance typed afterwards takes the place of the one handed over.
    given.set_balance("");
    EXPECT_FALSE(given.balance().has_value());
    EXPECT_FALSE(given.carried().has_value());
}

TEST(Calculator, TheMapIsTheBalancesAndSaysWhyThereIsNone) {
    calculator calc = shown();
    EXPECT_EQ(calc.survival(), nullptr);
    EXPECT_EQ(calc.survival_why(),
              "Type a balance above: the map shows which booster and pipstarter carry it furthest.");
    calc.set_balance("-5");
    EXPECT_EQ(calc.survival_why(),
              "balance is out of range. Type a balance above: the map shows which booster and pipstarter carry it "
              "furthest.");
    calc.set_balance("3000");
    const survival_map* map = calc.survival();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->balance, 3000);
    ASSERT_TRUE(map->best.has_value());
    const survival_cell& best = map->cells[*map->best];
    // The best cell is said once, then the run's own settings; another cell
    // is said as the selected one.
    const std::vector<std::string> at_best = calc.survival_words(best.column, best.row, true);
    ASSERT_EQ(at_best.size(), 2U);
    // The same stop-out as the balance's answers name (218.8 pips for $3,000).
    const std::string stop_out = "the broker's 50% stop-out comes at 218.8 pips, with 9 orders open";
    EXPECT_EQ(at_best[1], "This run, booster 1.7 and pipstarter 21: " + stop_out);
    EXPECT_TRUE(calc.balance_lines().back().starts_with(stop_out + ";"));
    const int other = best.column == 0 ? 1 : 0;
    const std::vector<std::string> words = calc.survival_words(other, best.row, true);
    ASSERT_EQ(words.size(), 3U);
    EXPECT_EQ(words[2], "Selected: " + calc.survival_cell_words(other, best.row));
    EXPECT_EQ(calc.survival_cell_words(-1, 0), "");
    calc.set_balance("4000");
    EXPECT_EQ(calc.survival()->balance, 4000);
}

// Export CSV writes what the view shown has, and the ladder's where it has
// nothing; the file's name says which.
TEST(Calculator, ExportWritesTheViewShownOrTheLadder) {
    calculator empty(window_places, money_settings{});
    EXPECT_TRUE(empty.export_of("path").csv.empty()) << "nothing before a run";
    calculator calc = shown();
    const std::string ladder = ladder_csv(calc.rows());
    const struct {
        const char* view;
        const char* balance;
        const char* name;
    } cases[] = {
        {"chart", "2755.20", "DadavuZiri-ladder.csv"},
        {"survival", "", "DadavuZiri-ladder.csv"},
        {"survival", "2755.20", "DadavuZiri-survival.csv"},
        {"path", "", "DadavuZiri-path.csv"},
        {"odds", "", "DadavuZiri-ladder.csv"},
        {"odds", "2755.20", "DadavuZiri-odds.csv"},
        {"no such view", "2755.20", "DadavuZiri-ladder.csv"},
    };
    calc.set_path_fields(path_fields("50"));
    calc.set_odds_fields(odds_fields());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " with balance '" + c.balance + "'");
        calc.set_balance(c.balance);
        const view_export out = calc.export_of(c.view);
        EXPECT_EQ(out.file_name, c.name);
        const std::string expected = out.file_name == "DadavuZiri-path.csv"   ? path_csv(*calc.path())
                                     : out.file_name == "DadavuZiri-odds.csv" ? odds_csv(*calc.path(), *calc.odds())
                                     : out.file_name == "DadavuZiri-survival.csv"
                                         ? survival_csv(*calc.survival(), nullptr)
                                         : ladder;
        EXPECT_EQ(out.csv, expected);
    }
}

// A view's table is its model's columns and rows in the run's money, each
// order of the path marked with its status; none where the view has nothing.
TEST(Calculator, TablesAreTheViewsColumnsAndRows) {
    calculator calc = shown({{"maxorders", "12"}});
    calc.set_path_fields(path_fields("50"));
    calc.set_odds_fields(odds_fields());
    EXPECT_FALSE(calc.table_of("odds").has_value()) << "no odds without a balance";
    calc.set_balance("900");  // too little for all 12 orders
    const std::optional<view_table> path = calc.table_of("path");
    ASSERT_TRUE(path.has_value());
    const std::vector<path_column> columns = shown_path_columns(*calc.path());
    ASSERT_EQ(path->titles.size(), columns.size());
    EXPECT_EQ(path->units.size(), columns.size());
    EXPECT_EQ(path->titles.back(), path_column_title(columns.back()));
    ASSERT_EQ(path->rows.size(), calc.path()->orders.size());
    ASSERT_EQ(path->statuses.size(), path->rows.size());
    const auto refused =
        std::find_if(path->statuses.begin(), path->statuses.end(), [](const std::string& s) { return s != "open"; });
    ASSERT_NE(refused, path->statuses.end()) << "the balance refuses the deepest orders";
    EXPECT_FALSE(path->notes[static_cast<std::size_t>(refused - path->statuses.begin())].empty());
    EXPECT_EQ(path->rows[0][0], path_cell(*calc.path(), calc.path()->orders[0], columns[0], calc.run().money));
    const std::optional<view_table> odds = calc.table_of("odds");
    ASSERT_TRUE(odds.has_value());
    EXPECT_EQ(odds->rows.size(), calc.odds()->orders.size());
    EXPECT_TRUE(odds->statuses.empty()) << "the odds mark no row";
    EXPECT_FALSE(calc.table_of("no such view").has_value());
}

// Use these settings runs a cell's booster and pipstarter with the run's
// max orders, and no cell off the map or whose path opens no order; the
// legend's scale is there where a cell has something to scale.
TEST(Calculator, TheMapsCellsRunWithTheRunsMaxOrders) {
    calculator calc = shown({{"maxorders", "7"}});
    calc.set_path_fields(path_fields("50"));
    EXPECT_FALSE(calc.survival_use(0, 0)) << "no map without a balance";
    EXPECT_FALSE(calc.survival_legend_now().has_scale);
    calc.set_balance("10000");
    const std::optional<form_settings> use = calc.survival_use(3, 4);
    ASSERT_TRUE(use.has_value());
    EXPECT_EQ(use->booster, survival_booster_text(3));
    EXPECT_EQ(use->pipstarter, std::to_string(survival_pipstarter(4)));
    EXPECT_EQ(use->maxorders, "7");
    EXPECT_FALSE(calc.survival_use(survival_boosters, 0)) << "off the map";
    EXPECT_TRUE(calc.survival_legend_now().has_scale);
    EXPECT_EQ(calc.survival_legend_now().title, "pips to the stop-out");
    calc.set_balance("1");  // not even 1 order opens anywhere
    EXPECT_FALSE(calc.survival_use(3, 4));
    EXPECT_FALSE(calc.survival_legend_now().has_scale);
}

// A map whose every cell rides out the price, the pair reaching 0 first,
// is coloured at the top of its scale: the legend shows the scale, not the
// words of a map where no order opens.
TEST(Calculator, ALegendOfAMapNeverStoppedOutHasItsScale) {
    const std::optional<instrument> eurusd = eurusd_in_usd();
    ASSERT_TRUE(eurusd.has_value());
    calculator calc(window_places, money_settings{});
    calc.show_run(completed_run_of(test::completed_run({{"numpairs", "20"},
                                                        {"startlot", "100"},
                                                        {"booster", "2"},
                                                        {"pipstarter", "200"},
                                                        {"maxorders", "20"},
                                                        {"accountleverage", "1"},
                                                        {"safetynet", "1000"}},
                                                       eurusd),
                                   eurusd));
    calc.set_path_fields(path_fields("50"));
    calc.set_balance("1000000000000");
    ASSERT_NE(calc.survival(), nullptr);
    ASSERT_TRUE(std::all_of(calc.survival()->cells.begin(), calc.survival()->cells.end(),
                            [](const survival_cell& c) { return c.never_stopped_out(); }));
    EXPECT_TRUE(calc.survival_legend_now().has_scale);
}

// A saved report names its settings: the report area's lines with the
// inputs the report file echoes, in the file's order; a refused run, whose
// file echoes nothing, saves its lines as shown.
TEST(Calculator, ASavedReportHasTheReportFilesInputsAndLines) {
    calculator calc(window_places, money_settings{});
    calc.set_instrument(eurusd_in_usd(), money_settings{});
    form_texts texts;
    for (const form_field& field : form_fields) texts.emplace(field.control, field.default_text);
    texts["fileoutput"] = "Yes";
    texts["numpairs"] = "3";
    ASSERT_EQ(calc.calculate(texts), run_outcome::completed);
    const std::vector<std::string>& file = calc.kept_report_file().lines();
    std::string expected;
    for (const std::string& line : file) expected += line + "\n";
    // The area adds where the file went, after what the file has.
    const std::vector<std::string>& notes = calc.notes();
    ASSERT_GE(notes.size(), 2U);
    expected += notes[notes.size() - 2] + "\n" + notes.back() + "\n";
    EXPECT_EQ(calc.saved_report(), expected);
    EXPECT_NE(expected.find("\nbooster 1.7\n"), std::string::npos);
    EXPECT_NE(expected.find("\nEURUSD 1.1, USD account: pip value"), std::string::npos);

    texts["booster"] = "3";
    ASSERT_EQ(calc.calculate(texts), run_outcome::field_refused);
    std::string as_shown;
    for (const std::string& line : calc.notes()) as_shown += line + "\n";
    EXPECT_EQ(calc.saved_report(), as_shown);
}

// The setting refused is named by its id, for a front end to mark its
// field: the balance first, then the path's fields, then the odds'; a
// take-profit left empty is to be filled in, not refused.
TEST(Calculator, NamesTheSettingRefused) {
    calculator calc = shown();
    const struct {
        const char* balance;
        const char* id;
        const char* text;
        const char* refused;
    } cases[] = {
        {"3000", "spread", "1.5", ""},
        {"abc", "spread", "1.5", "balance"},
        {"3000", "spread", "x", "spread"},
        {"3000", "stop_out_level", "-5", "stop_out_level"},
        {"3000", "commission", "1,2,3", "commission"},
        {"3000", "volatility", "fast", "volatility"},
        {"3000", "take_profit", "", ""},
        {"3000", "take_profit", "-3", "take_profit"},
        {"3000", "swap_short", "?", "swap_short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.text);
        calculator fresh = shown();
        fresh.set_balance(c.balance);
        fresh.set("take_profit", "10");
        fresh.set(c.id, c.text);
        EXPECT_EQ(fresh.refused_setting(), c.refused);
    }
    EXPECT_EQ(calc.refused_setting(), "");
}

// The ladder's shape names its value field, or the max lot, or, for a step
// that would shrink below 1 pip, the step's; a kind without a value is no
// refusal where it takes none.
TEST(Calculator, NamesTheShapesSettingRefused) {
    const struct {
        const char* step_kind;
        const char* step_value;
        const char* lot_kind;
        const char* lot_value;
        const char* max_lot;
        const char* refused;
    } cases[] = {
        {"multiplier", "1.25", "sum", "", "", ""},       {"multiplier", "1", "report", "", "", "step_value"},
        {"list", "", "report", "", "", "step_value"},    {"add", "-3", "report", "", "", "step_value"},
        {"report", "9", "every", "20", "", "lot_value"}, {"report", "", "list", "0.1;0.2", "0", "max_lot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step_kind) + " " + c.step_value + " " + c.lot_kind + " " + c.lot_value);
        calculator calc = shown();
        calc.set_balance("3000");
        for (const auto& [id, text] : {std::pair{"step_kind", c.step_kind},
                                       {"step_value", c.step_value},
                                       {"lot_kind", c.lot_kind},
                                       {"lot_value", c.lot_value},
                                       {"max_lot", c.max_lot}})
            calc.set(id, text);
        EXPECT_EQ(calc.refused_setting(), c.refused);
        EXPECT_EQ(calc.path().has_value(), std::string_view(c.refused).empty());
    }
}

// A walk of one price a row: down 30 pips and back, four times, then down
// far enough for the stop-out.
std::string walk_file() {
    std::string text = "time,price\n";
    int minute = 0;
    const auto row = [&](double price) {
        char line[64];
        std::snprintf(line, sizeof line, "2001-03-02 %02d:%02d,%.4f\n", 10 + minute / 60, minute % 60, price);
        text += line;
        ++minute;
    };
    for (int round = 0; round < 4; ++round) {
        for (int p = 0; p <= 30; p += 5) row(1.1000 - p * 0.0001);
        for (int p = 30; p >= 0; p -= 5) row(1.1000 - p * 0.0001);
    }
    for (int p = 0; p <= 900; p += 100) row(1.1000 - p * 0.0001);
    return text;
}

// The file read into the calculator in two chunks, cut inside a line.
void read_into(calculator& calc, const std::string& text, std::size_t most_kept = most_kept_history_rows) {
    std::unique_ptr<history_file> file = calc.history_reading("walk.csv", most_kept);
    ASSERT_TRUE(file->feed(std::string_view(text).substr(0, 100)));
    ASSERT_TRUE(file->feed(std::string_view(text).substr(100)));
    file->finish();
    calc.show_history(*file);
}

// The replay of `text` at the settings the command line would read.
std::string replayed_json(const calculator& calc, const std::string& text, double take_profit) {
    path_settings path;
    path.balance = 2755.20;
    path.stop_out_level = 50;
    odds_settings odds;
    odds.take_profit = take_profit;
    history_replay replay({calc.run().inputs, path, odds, std::nullopt, std::nullopt});
    history_reader reader(replay);
    reader.feed(text);
    reader.finish();
    return history_json(replay.answer(reader, "walk.csv"));
}

TEST(Calculator, TheHistoryReplaysItsFileAtTheOtherViewsSettings) {
    calculator calc(page_places, money_settings{});
    EXPECT_EQ(calc.history_words().why_empty.substr(0, 17), "Open a price file");
    const std::string text = walk_file();
    read_into(calc, text);
    EXPECT_EQ(calc.history_name(), "walk.csv");
    EXPECT_EQ(calc.history_words().why_empty,
              "Press Calculate first: the replay runs the shown run's ladder over the file.");
    calc.show_run(completed_run_of(test::completed_run({})));
    EXPECT_EQ(calc.history_words().why_empty, "Type a balance above: the replay starts from it.");
    calc.set_balance("2755.20");
    calc.set_path_fields(path_fields(nullptr));
    EXPECT_EQ(calc.history_words().why_empty,
              "Give a stop-out level on the Price path tab: the broker's stop-out closes a basket there.");
    calc.set_path_fields(path_fields("50"));
    EXPECT_EQ(calc.history_words().why_empty, "Give a take-profit on the Odds tab: each basket closes there.");
    EXPECT_FALSE(calc.history().has_value());

    // Settings given after the reading: the kept rows are replayed, as the
    // command line replays the file.
    calc.set_odds_fields(odds_fields());
    ASSERT_TRUE(calc.history().has_value());
    EXPECT_FALSE(calc.history_needs_reading());
    EXPECT_EQ(history_json(*calc.history()), replayed_json(calc, text, 10));
    EXPECT_GT(calc.history()->take_profits, 3);
    EXPECT_GE(calc.history()->stop_outs, 1);
    EXPECT_EQ(calc.history_words().lines.front(), history_heading(*calc.history(), money_settings{}));
    EXPECT_EQ(calc.export_of("history").csv, history_csv(*calc.history()));
    EXPECT_EQ(calc.export_of("history").file_name, "DadavuZiri-history.csv");
    const std::optional<view_table> table = calc.table_of("history");
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->rows.size(), calc.history()->baskets.size());
    EXPECT_EQ(table->rows[0][4], "take-profit");
    EXPECT_EQ(calc.history_cell(0, 4), "take-profit");
    ASSERT_TRUE(calc.history_chart().has_value());

    calc.set("take_profit", "25");
    ASSERT_TRUE(calc.history().has_value());
    EXPECT_EQ(history_json(*calc.history()), replayed_json(calc, text, 25));

    // A pip size without a pair moves every pip; a refused one says so.
    calc.set("pip_size", "0.001");
    ASSERT_TRUE(calc.history().has_value());
    EXPECT_DOUBLE_EQ(calc.history()->pip, 0.001);
    calc.set("pip_size", "-1");
    EXPECT_EQ(calc.history_words().why_empty, "pip size: '-1' is not a pip above 0 and at most 1000");
    calc.set("pip_size", "");

    // A refused file replaces the one shown, in the reader's words.
    std::unique_ptr<history_file> bad = calc.history_reading("bad.csv");
    bad->feed("time,price\n2001-03-02 10:00,1.1\n2001-03-02 10:30,abc\n");
    bad->finish();
    calc.show_history(*bad);
    EXPECT_FALSE(calc.history().has_value());
    EXPECT_EQ(calc.history_words().why_empty, "bad.csv: line 3: 'abc' is not a price");
    // A price far off makes baskets by the hundred thousand: the view stops at its own cap.
    std::unique_ptr<history_file> far = calc.history_reading("far.csv");
    far->feed("time,price\n2001-03-02 10:00,1.1000\n2001-03-02 10:04,1000\n");
    far->finish();
    calc.show_history(*far);
    EXPECT_FALSE(calc.history().has_value());
    EXPECT_TRUE(calc.history_words().why_empty.starts_with("far.csv: line 3: more than 100000 baskets"))
        << calc.history_words().why_empty;
    calc.forget_history();
    EXPECT_EQ(calc.history_name(), "");
}

// A file of more rows than are kept is replayed as it is read, and must be
// read again once a setting it follows changes.
TEST(Calculator, AHistoryTooLongToKeepIsReadAgainForNewSettings) {
    calculator calc = shown();
    calc.set_balance("2755.20");
    calc.set("stop_out_level", "50");
    calc.set("take_profit", "10");
    const std::string text = walk_file();
    read_into(calc, text, 5);
    EXPECT_FALSE(calc.history_needs_reading());
    ASSERT_TRUE(calc.history().has_value());
    EXPECT_EQ(history_json(*calc.history()), replayed_json(calc, text, 10));
    // The fields handed over again as they are: the reading stays current.
    calc.set("take_profit", "10");
    calc.set("stop_out_level", "50");
    EXPECT_FALSE(calc.history_needs_reading());
    calc.set("take_profit", "25");
    EXPECT_TRUE(calc.history_needs_reading());
    EXPECT_FALSE(calc.history().has_value());
    EXPECT_EQ(calc.history_words().why_empty,
              "Reading walk.csv again for these settings: it has more rows than are kept between replays.");
    read_into(calc, text, 5);
    EXPECT_FALSE(calc.history_needs_reading());
    ASSERT_TRUE(calc.history().has_value());
    EXPECT_EQ(history_json(*calc.history()), replayed_json(calc, text, 25));

    // A setting changed while the file was being read: its replay is not shown.
    std::unique_ptr<history_file> file = calc.history_reading("walk.csv", 5);
    calc.set("take_profit", "10");
    file->feed(text);
    file->finish();
    calc.show_history(*file);
    EXPECT_TRUE(calc.history_needs_reading());
}

}  // namespace
}  // namespace dz
