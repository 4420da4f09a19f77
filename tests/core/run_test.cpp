// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run.h"

#include "core/fields.h"
#include "core/memory_report_file.h"

#include "support/fake_view.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

using test::after_banner;
using test::fake_view;

// Drives whole runs of calc_run against a fake_view, whose texts stand for the form's fields and
// whose notes collect the output. A run replaces the notes with the banner, reads the fields in
// turn, and then writes either the report or one line for the first field it refuses. The state
// outlives a run, so several tests click twice to see what carries over. These are the lines for
// the default fields, used as a base by the tests below.
const std::vector<std::string> default_report = {
    "Values per currency pair", "negative pips 378",    "total lots is play 3.36",         "margin required $672.00",
    "drawdown $705.60",         "safety net $1,377.60", "total equity required $2,755.20",
};

// Takes the first list by value, so appending to it leaves default_report as it was.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The test framework builds a new fixture for every test, so notes and state never pass from one
// test to another.
class Run : public ::testing::Test {
protected:
    fake_view view;
    memory_report_file file;
    // Must stay below view and file: members are constructed in the order they are declared, and
    // the run is given both. Texts changed later in the view are seen by the next click.
    calc_run run{view, test::us_money(), file};

    // Holds after a run only if the sink was written to, as the lines are kept in memory.
    bool wrote_a_file() const { return !file.lines().empty(); }
};

TEST_F(Run, OpeningShowsTheBanner) {
    run.on_create();
    EXPECT_EQ(view.notes, after_banner({}));
    EXPECT_FALSE(run.state().fileoutput);
}

TEST_F(Run, DefaultsReportOnePair) {
    EXPECT_EQ(run.calculateClick(), run_outcome::completed);
    EXPECT_EQ(view.notes, after_banner(default_report));
    EXPECT_FALSE(wrote_a_file());
}

// The second section is the first one times the number of pairs, for example 378 * 3 = 1134 pips,
// and an empty line parts the two.
TEST_F(Run, SeveralPairsAddTheAllPairsSection) {
    view.texts["numpairs"] = "3";
    run.calculateClick();
    EXPECT_EQ(view.notes, after_banner(with(default_report, {
                                                                "",
                                                                "For all currency pairs",
                                                                "negative pips 1134",
                                                                "total lots in play 10.08",
                                                                "margin required $2,016.00",
                                                                "drawdown $2,116.80",
                                                                "safety net $4,132.80",
                                                                "total equity required $8,265.60",
                                                            })));
}

// A net of 0 leaves the line out of both sections instead of writing $0.00, and the equity is then
// margin plus drawdown alone: 672.00 + 705.60 = 1377.60.
TEST_F(Run, NoSafetyNetWritesNoSafetyLines) {
    view.texts["numpairs"] = "2";
    view.texts["safetynet"] = "0";
    run.calculateClick();
    EXPECT_EQ(view.notes, after_banner({
                              "Values per currency pair",
                              "negative pips 378",
                              "total lots is play 3.36",
                              "margin required $672.00",
                              "drawdown $705.60",
                              "total equity required $1,377.60",
                              "",
                              "For all currency pairs",
                              "negative pips 756",
                              "total lots in play 6.72",
                              "margin required $1,344.00",
                              "drawdown $1,411.20",
                              "total equity required $2,755.20",
                          }));
}

TEST_F(Run, YesMustBeExact) {
    for (const char* text : {"yes", "Yes ", " Yes", "YES"}) {
        SCOPED_TRACE(text);
        view.texts["fileoutput"] = text;
        view.texts["standardlot"] = text;  // not "Yes": a 10K account
        run.calculateClick();
        EXPECT_FALSE(run.state().fileoutput);
        EXPECT_FALSE(run.state().standardlot);
        // Five banner lines come first, so index 8 is the fourth report line. The margin is a
        // tenth of the standard account's $672.00, which shows that the text counted as No.
        EXPECT_EQ(view.notes.at(8), "margin required $67.20");
        EXPECT_FALSE(wrote_a_file());
        EXPECT_EQ(yes_no_note(text), "reads as No: only Yes, with a capital Y, counts");
    }
    for (const char* text : {"Yes", "No"}) EXPECT_EQ(yes_no_note(text), "");
}

TEST_F(Run, RefusedFieldEndsTheRunWithOneLine) {
    // A lone point reads as the number 0, so as a lot it is out of range, while an empty text is
    // no number at all.
    const struct {
        const char* control;
        const char* text;
        const char* line;
    } cases[] = {
        {"numpairs", "-5", "number of currency pairs is out of range"},
        {"numpairs", "", "number of currency pairs is not a valid number"},
        {"startlot", "0.009", "starting lot size is out of range"},
        {"startlot", ".", "starting lot size is out of range"},
        {"booster", "2.01", "booster is out of range"},
        {"booster", "1,5", "booster is not a valid number"},
        {"pipstarter", "5.0", "pipstarter is not a valid number"},
        {"maxorders", "x", "max orders is not a valid number"},
        {"accountleverage", "0", "account leverage is out of range"},
        {"safetynet", "-", "safety net percent is not a valid number"},
        {"safetynet", "1000.5", "safety net percent is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Own objects for each case, so one refusal cannot affect the next.
        fake_view v;
        memory_report_file report_file;
        calc_run r(v, test::us_money(), report_file);
        v.texts[c.control] = c.text;
        EXPECT_EQ(r.calculateClick(), run_outcome::field_refused);
        EXPECT_EQ(v.notes, after_banner({c.line}));
        EXPECT_EQ(r.refused_control(), c.control);  // the field a form marks
        // Puts back the default text of this one field, taken from a new view. The second click
        // then shows that a refusal does not stick: the run completes and the marked control is
        // cleared.
        v.texts[c.control] = fake_view().texts[c.control];
        EXPECT_EQ(r.calculateClick(), run_outcome::completed);
        EXPECT_EQ(r.refused_control(), "");
    }
}

// Fields are stored one by one as they are read, so a refusal leaves a mixed state: new values
// before it, 0 in the refused field, old values after it. The figures are old too: 378 is 21 * 2 *
// 9, where a pipstarter of 50 would give 900.
TEST_F(Run, FieldsAfterARefusedOneKeepThePreviousRun) {
    run.calculateClick();
    view.texts["numpairs"] = "4";
    view.texts["startlot"] = "0.02";
    view.texts["booster"] = "3";
    view.texts["pipstarter"] = "50";
    run.calculateClick();
    const calc_state& s = run.state();
    EXPECT_EQ(s.numpairs, 4);
    EXPECT_EQ(s.startlot, 0.02);
    EXPECT_EQ(s.booster, 0.0);    // refused: left at 0
    EXPECT_EQ(s.pipstarter, 21);  // not read: the previous run's value
    EXPECT_EQ(s.negative_pips, 378);
}

TEST_F(Run, EachRunReplacesTheNotes) {
    // The longer report goes first, so that lines left over from it would show up in the shorter
    // one.
    view.texts["numpairs"] = "3";
    run.calculateClick();
    view.texts["numpairs"] = "1";
    run.calculateClick();
    EXPECT_EQ(view.notes, after_banner(default_report));
}

// Code 1 writes the range message, while 0 and 3 write nothing. Called directly, err adds its line
// without a banner.
TEST_F(Run, ErrWritesOnlyForRefusals) {
    run.err(0, "booster");
    run.err(3, "booster");
    EXPECT_TRUE(view.notes.empty());
    run.err(1, "booster");
    EXPECT_EQ(view.notes, std::vector<std::string>{"booster is out of range"});
}

// A point is added after a letter or a digit, both of which sort after '.'. An empty text has no
// last character to look at and stays empty.
TEST(ErrorBoxText, AddsAClosingPoint) {
    EXPECT_EQ(error_box_text("File access denied"), "File access denied.");
    EXPECT_EQ(error_box_text("I/O error 28"), "I/O error 28.");
    EXPECT_EQ(error_box_text("Done."), "Done.");
    EXPECT_EQ(error_box_text("Why!"), "Why!");  // '!' sorts before '.'
    EXPECT_EQ(error_box_text(""), "");
}

}  // namespace
}  // namespace dz
