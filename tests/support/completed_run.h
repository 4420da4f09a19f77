// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The validated inputs of a completed run, as the views made from a run
// (the path, the odds, the charts) take them.

#include "analysis/ladder_table.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "support/fake_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace dz::test {

using field_texts = std::map<std::string, std::string, std::less<>>;

// The window's defaults with `changes` (by the fields' names), run through
// Calculate, `traded` the instrument.
inline calc_state completed_run(const field_texts& changes = {}, const std::optional<instrument>& traded = {}) {
    fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    memory_report_file report_file;
    calc_run run(view, money_settings{}, report_file);
    run.set_instrument(traded, money_settings{});
    EXPECT_EQ(run.calculateClick(), run_outcome::completed);
    return state_of(run.state());
}

}  // namespace dz::test
