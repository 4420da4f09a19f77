// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The report file kept in memory holds the bytes the disk writer writes.

#include "core/memory_report_file.h"

#include "core/run.h"
#include "platform/platform.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace dz {
namespace {

using test::fake_view;
using texts = std::map<std::string, std::string, std::less<>>;

// Runs the same calculation into a report file on disk and into one held in memory, and requires
// equal outcomes, notes and bytes. Each case gives field texts to replace the fake view's own, and
// the money settings to print with. A second run with file output off must then leave both
// contents untouched.
struct run_result {
    run_outcome outcome;
    std::vector<std::string> notes;
};

// Each call builds a new view and run, so the sink is all that carries over from one call to the
// next. The file must be closed again by the time the click returns, for refused fields as well.
run_result run_with(report_sink& sink, const texts& changes, const money_settings& money) {
    fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    calc_run run(view, money, sink);
    const run_outcome outcome = run.calculateClick();
    EXPECT_FALSE(run.state().report_file.is_open());
    return {outcome, view.notes};
}

TEST(MemoryReportFile, HoldsTheBytesTheDiskWriterWrites) {
    const money_settings german{"\xe2\x82\xac", symbol_after_spaced, ".", ",", 2};
    const struct {
        const char* what;
        texts changes;
        money_settings money;
    } cases[] = {
        {"defaults", {}, test::us_money()},
        {"three pairs, 10K lots", {{"numpairs", "3"}, {"standardlot", "No"}, {"booster", "1.50"}}, test::us_money()},
        {"no safety net, euro", {{"numpairs", "2"}, {"safetynet", "0"}, {"startlot", "1.5"}}, german},
        {"largest", {{"numpairs", "20"}, {"startlot", "100"}, {"booster", "2"}, {"maxorders", "20"}}, german},
        {"refused booster", {{"booster", "3"}}, test::us_money()},
        {"refused max orders", {{"maxorders", "x"}}, test::us_money()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        texts changes = c.changes;
        changes["fileoutput"] = "Yes";
        const test::temp_dir dir;
        disk_report_file disk(dir.str());
        memory_report_file memory;
        const run_result on_disk = run_with(disk, changes, c.money);
        const run_result in_memory = run_with(memory, changes, c.money);
        EXPECT_EQ(in_memory.outcome, on_disk.outcome);
        EXPECT_EQ(in_memory.notes, on_disk.notes);
        // Two empty reports would also compare equal and prove nothing.
        ASSERT_FALSE(memory.lines().empty());
        EXPECT_EQ(memory.contents(), test::file_bytes(disk.path()));

        // A run without file output leaves both files as they were.
        changes["fileoutput"] = "No";
        // No case above uses four pairs, so in the cases that complete, a report written by
        // mistake would differ from the earlier one.
        changes["numpairs"] = "4";
        run_with(disk, changes, c.money);
        run_with(memory, changes, c.money);
        EXPECT_EQ(memory.contents(), test::file_bytes(disk.path()));
    }
}

}  // namespace
}  // namespace dz
