// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The report file, written for real into scratch directories, and every
// failure the program names, produced for real.

#include "core/run.h"
#include "platform/posix/disk_report_file.h"

#include "platform/posix/locale_money.h"
#include "support/child.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace dz {
namespace {

namespace fs = std::filesystem;
using test::after_banner;
using test::fake_view;
using test::file_bytes;

// Runs calculations against real files in scratch directories and compares the bytes written, the
// notes shown and the errors raised. Expected files are joined from blocks of lines (banner, input
// echo, results) and given CRLF endings; the notes leave out the echo and end by naming the file.
// A fixture supplies directory, view, file and run, with file output switched on. Failures come
// from the system itself, and tests that lower process limits or drop privileges do so in a child
// process.
std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> banner() { return after_banner({}); }

// Takes a by value, so the shared constant blocks are never changed by a chain of additions. Both
// operands are standard library types, so only code inside this namespace finds the operator.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The empty last entry is the blank line between the echo and the results.
const std::vector<std::string> default_echo = {
    "Input values:",
    "standard account(1.0 lot is 100K)",
    "one currency pair",
    "starting lot size 0.01",
    "booster 1.7",
    "pipstarter 21",
    "max orders 9",
    "account leverage 500",
    "safety net percent 100",
    "",
};

// The figures follow from the echoed inputs: 3.36 lots of 100,000 at leverage 500 need 672.00 of
// margin. Margin and drawdown add up to 1,377.60, a safety net of 100 percent adds the same again,
// and the total is 2,755.20.
const std::vector<std::string> default_report = {
    "Values per currency pair", "negative pips 378",    "total lots is play 3.36",         "margin required $672.00",
    "drawdown $705.60",         "safety net $1,377.60", "total equity required $2,755.20",
};

const std::vector<std::string> file_named = {
    "results also output to file DadavuZiri.txt",
    "located in the same directory as this program",
};

// Members are built in the order declared: file needs the path of dir, and run needs view and
// file. The run reads the view at each click, so a test may change texts between clicks.
class ReportFile : public ::testing::Test {
protected:
    test::temp_dir dir;
    fake_view view;
    disk_report_file file{dir.str()};
    calc_run run{view, test::us_money(), file};

    fs::path report() const { return dir.path() / "DadavuZiri.txt"; }
    void SetUp() override { view.texts["fileoutput"] = "Yes"; }
};

TEST_F(ReportFile, DefaultsWriteTwentyTwoLines) {
    EXPECT_EQ(run.calculateClick(), run_outcome::completed);
    // Five banner lines, ten of echo and seven of results make the twenty-two.
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + default_echo + default_report));
    EXPECT_EQ(view.notes, banner() + default_report + file_named);
    EXPECT_FALSE(run.state().report_file.is_open());
}

TEST_F(ReportFile, TwoPairsEchoAndAllPairsSection) {
    view.texts["numpairs"] = "2";
    view.texts["standardlot"] = "No";
    view.texts["booster"] = "1.50";
    view.texts["safetynet"] = ".5";
    run.calculateClick();
    // Inputs are echoed as numbers, so 1.50 reads 1.5 and .5 reads 0.5. The totals for all pairs
    // are rounded from unrounded values, not doubled from the printed ones: half a percent of
    // 60.68 is 0.3034, shown as 0.30, while for two pairs 0.6068 shows as 0.61. Likewise the total
    // is 121.97 and not twice 60.98.
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + std::vector<std::string>{
                                                              "Input values:",
                                                              "nano account(1.0 lot is 10K)",
                                                              "2 currency pairs",
                                                              "starting lot size 0.01",
                                                              "booster 1.5",
                                                              "pipstarter 21",
                                                              "max orders 9",
                                                              "account leverage 500",
                                                              "safety net percent 0.5",
                                                              "",
                                                              "Values per currency pair",
                                                              "negative pips 378",
                                                              "total lots is play 1.48",
                                                              "margin required $29.60",
                                                              "drawdown $31.08",
                                                              "safety net $0.30",
                                                              "total equity required $60.98",
                                                              "",
                                                              "For all currency pairs",
                                                              "negative pips 756",
                                                              "total lots in play 2.96",
                                                              "margin required $59.20",
                                                              "drawdown $62.16",
                                                              "safety net $0.61",
                                                              "total equity required $121.97",
                                                          }));
}

TEST_F(ReportFile, EchoUsesTheLocaleDecimalSeparator) {
    disk_report_file report_file(dir.str());
    calc_run german(view, {"\xe2\x82\xac", symbol_after_spaced, ".", ",", 2}, report_file);
    german.calculateClick();
    const std::string text = file_bytes(report());
    // The leading line break makes the match start at the beginning of a line.
    EXPECT_NE(text.find("\r\nstarting lot size 0,01\r\nbooster 1,7\r\n"), std::string::npos) << text;
}

TEST_F(ReportFile, RefusedFieldLeavesBannerAndOneLine) {
    view.texts["booster"] = "2.5";
    EXPECT_EQ(run.calculateClick(), run_outcome::field_refused);
    // The refusal takes the place of both echo and results.
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + std::vector<std::string>{"booster is out of range"}));
    EXPECT_EQ(view.notes, banner() + std::vector<std::string>{"booster is out of range"});
    EXPECT_FALSE(run.state().report_file.is_open());

    // The same run object must recover: the next click replaces the short file with a full report.
    view.texts["booster"] = "1.7";
    run.calculateClick();
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + default_echo + default_report));
}

TEST_F(ReportFile, RunWithoutFileOutputLeavesTheFileAlone) {
    run.calculateClick();
    const std::string before = file_bytes(report());
    view.texts["fileoutput"] = "No";
    // Changed so that a report written by mistake would differ from the first.
    view.texts["numpairs"] = "5";
    run.calculateClick();
    EXPECT_EQ(file_bytes(report()), before);
    // Five banner lines, seven for one pair and eight for all pairs, counting the blank line
    // between. The first run's notes are gone, not added to.
    EXPECT_EQ(view.notes.size(), 5u + 7u + 8u);  // no lines naming the file
}

TEST_F(ReportFile, EarlierContentsAreNeverKept) {
    // Without truncation, old text longer than the new report would leave a tail of x behind it.
    std::ofstream(report()) << std::string(5000, 'x');
    run.calculateClick();
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + default_echo + default_report));
}

TEST_F(ReportFile, NoDescriptorOutlivesARun) {
    const int before = test::open_descriptor_count();
    for (int i = 0; i < 1000; ++i) {
        // Every third run is refused, so both the early and the normal way out are tried for
        // leaks.
        view.texts["booster"] = i % 3 == 0 ? "x" : "1.7";
        run.calculateClick();
    }
    fs::create_directory(report().string() + ".d");
    // The parent directory exists but "missing" does not, so each of these runs fails on opening
    // the file.
    disk_report_file report_file(report().string() + ".d/missing");
    calc_run failing(view, test::us_money(), report_file);
    for (int i = 0; i < 1000; ++i) EXPECT_THROW(failing.calculateClick(), report_file_error);
    EXPECT_EQ(test::open_descriptor_count(), before);
}

// One failing run: the message it raised, or what went wrong instead.
std::string failure_of(calc_run& run) {
    try {
        run.calculateClick();
        return "no failure";
    } catch (const report_file_error& e) {
        // The message counts only if the file was closed on the way out; any other exception type
        // passes through and fails the test.
        return run.state().report_file.is_open() ? "left open" : e.what();
    }
}

TEST_F(ReportFile, CannotCreateTheFile) {
    std::ofstream(dir.path() / "plain") << "x";
    // A directory now occupies the report's own name, for the last case below.
    fs::create_directory(report());
    const struct {
        std::string directory;
        const char* message;
    } cases[] = {
        {dir.str() + "/missing", "File not found"},
        {dir.str() + "/plain", "Invalid filename"},  // a path through a regular file
        {dir.str() + "/" + std::string(5000, 'n'), "Invalid filename"},
        {dir.str(), "I/O error 21"},  // the report name is a directory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fake_view v;
        v.texts["fileoutput"] = "Yes";
        disk_report_file report_file(c.directory);
        calc_run r(v, test::us_money(), report_file);
        // Puts the banner in the notes before any click, giving them known contents to keep.
        r.on_create();
        // This text would be refused if the run got as far as reading fields. Notes that still
        // hold just the banner show that the file is opened before they are touched.
        v.texts["numpairs"] = "x";  // the notes must stay as they were
        EXPECT_EQ(failure_of(r), c.message);
        EXPECT_EQ(v.notes, banner());
    }
}

TEST_F(ReportFile, FullDiskEndsTheRunAtTheFirstLine) {
    // /dev/full can be opened, but every write to it fails with "no space left on device", which
    // is error 28 on Linux.
    fs::create_symlink("/dev/full", report());
    EXPECT_EQ(failure_of(run), "I/O error 28");
    // The first line is noted although its write failed, so a line goes to the notes before it
    // goes to the file.
    EXPECT_EQ(view.notes, std::vector<std::string>{std::string(banner_lines[0])});

    // Removes the link and not the device it points to, so the next run creates a regular file.
    fs::remove(report());
    EXPECT_EQ(run.calculateClick(), run_outcome::completed);  // fault gone, file written
    EXPECT_EQ(file_bytes(report()), crlf_lines(banner() + default_echo + default_report));
}

TEST_F(ReportFile, ReadOnlyDirectoryIsAccessDenied) {
    DZ_SKIP_UNLESS_FORK_WORKS();
    // Nobody keeps the write bit: the directory can be entered and listed, but no file can be
    // created in it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string result = test::in_child([&] {
        // Root is not bound by permission bits, so the child has to give up its privileges first.
        if (!test::drop_privileges()) return std::string("cannot drop privileges");
        run.on_create();
        std::string message = failure_of(run);
        // What the child does to run and view stays in the child, so the check on the notes has to
        // travel back inside the string.
        return message + (view.notes == banner() ? "" : " (notes changed)");
    });
    EXPECT_EQ(result, "File access denied");
}

TEST_F(ReportFile, TooManyOpenFiles) {
    DZ_SKIP_UNLESS_FORK_WORKS();
    const std::string result = test::in_child([&] {
        // Use up every descriptor the limit allows, and give them back only
        // once the run has failed (the sanitizers' runtime needs some too).
        const int lowest_free = dup(0);
        close(lowest_free);
        // The limit is one above the highest descriptor allowed, so with lowest_free at 5 it is 21
        // and numbers up to 20 can still be opened.
        const rlimit limit{static_cast<rlim_t>(lowest_free) + 16, static_cast<rlim_t>(lowest_free) + 16};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit failed");
        std::vector<int> fillers;
        // Ends when dup returns -1, with no descriptor left for the report file.
        for (int fd = dup(0); fd >= 0; fd = dup(0)) fillers.push_back(fd);
        std::string message = "no failure";
        try {
            run.calculateClick();
        } catch (const report_file_error& e) {
            for (const int fd : fillers) close(fd);
            message = run.state().report_file.is_open() ? "left open" : e.what();
        }
        return message;
    });
    EXPECT_EQ(result, "Too many open files");
}

TEST_F(ReportFile, ShortWriteIsDiskFull) {
    DZ_SKIP_UNLESS_FORK_WORKS();
    const std::string result = test::in_child([&] {
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // it lets the write report its failure to the program instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{60, 60};  // the second banner line crosses it
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        const std::string message = failure_of(run);
        return message + " after " + std::to_string(view.notes.size()) + " lines";
    });
    EXPECT_EQ(result, "Disk full after 2 lines");
    // The file outlives the child, cut off exactly at the limit: the part of the second line that
    // fitted was written.
    EXPECT_EQ(fs::file_size(report()), 60u);
}

}  // namespace
}  // namespace dz
