// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A failure raised by any report sink ends the run at that point, as a disk
// failure does, and the next run writes the whole file afresh.

#include "core/memory_report_file.h"

#include "core/run.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

using test::fake_view;

// A sink that fails at one of its calls (0 is open(), then every line, then
// close()), as a disk does, and otherwise keeps the lines in memory.
class failing_sink final : public report_sink {
public:
    explicit failing_sink(int failing_call) : failing_call_(failing_call) {}
    void open() override {
        step();
        file_.open();
    }
    void write_line(std::string_view line) override {
        step();
        file_.write_line(line);
    }
    void close() override {
        step();
        file_.close();
    }
    void discard() noexcept override { file_.discard(); }
    bool is_open() const override { return file_.is_open(); }
    const memory_report_file& file() const { return file_; }
    void mend() { failing_call_ = -1; }

private:
    void step() {
        if (calls_++ == failing_call_) throw report_file_error("I/O error 5");
    }
    memory_report_file file_;
    int failing_call_;
    int calls_ = 0;
};

TEST(ReportSink, AFailureEndsTheRunAtThatPoint) {
    const std::vector<std::string> report = {
        "Values per currency pair",        "negative pips 378", "total lots is play 3.36",
        "margin required $672.00",         "drawdown $705.60",  "safety net $1,377.60",
        "total equity required $2,755.20",
    };
    std::vector<std::string> completed = test::after_banner(report);
    completed.emplace_back("results also output to file DadavuZiri.txt");
    completed.emplace_back("located in the same directory as this program");
    const struct {
        const char* what;
        int failing_call;
        std::vector<std::string> notes;  // what the run leaves in the notes
    } cases[] = {
        {"open", 0, {"an earlier run's line"}},  // the banner is not yet written
        {"first banner line", 1, {"Dadavu Ziri, by the Dadavu Ziri authors"}},
        {"first echo line", 6, test::after_banner({})},
        {"first report line", 16, test::after_banner({report[0]})},
        {"last report line", 22, test::after_banner(report)},
        {"close", 23, completed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        failing_sink sink(c.failing_call);
        fake_view view;
        view.texts["fileoutput"] = "Yes";
        view.notes = {"an earlier run's line"};
        calc_run run(view, test::us_money(), sink);
        try {
            run.calculateClick();
            ADD_FAILURE() << "the run completed";
        } catch (const report_file_error& e) {
            EXPECT_STREQ(e.what(), "I/O error 5");
        }
        EXPECT_FALSE(run.state().report_file.is_open());
        EXPECT_EQ(view.notes, c.notes);

        // The next run starts afresh and writes the whole file.
        sink.mend();
        EXPECT_EQ(run.calculateClick(), run_outcome::completed);
        EXPECT_EQ(view.notes, completed);
        EXPECT_EQ(sink.file().lines().size(), 22U);
    }
}

}  // namespace
}  // namespace dz
