// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's table: its numeric fields are those a run reads, in its order,
// and each label's range is the range the run enforces.

#include "core/form_fields.h"

#include "core/input_fields.h"
#include "core/render.h"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

TEST(FormFields, LabelsStateTheBoundsTheRunEnforces) {
    ASSERT_EQ(form_fields.size(), numeric_fields.size() + 2);  // the two Yes/No choices first
    for (std::size_t i = 0; i < numeric_fields.size(); ++i) {
        const numeric_field& read = numeric_fields[i];
        const form_field& shown = form_fields[i + 2];
        SCOPED_TRACE(std::string(read.control));
        EXPECT_EQ(shown.control, read.control);
        const std::string range = "(" + render_general(read.lower, money_settings{}) + "-" +
                                  render_general(read.upper, money_settings{}) + ")";
        EXPECT_TRUE(shown.label.ends_with(range)) << shown.label;
        EXPECT_GE(static_cast<std::size_t>(shown.max_length), render_general(read.upper, money_settings{}).size());
        EXPECT_EQ(&form_field_of(read.control), &shown);
    }
    EXPECT_EQ(form_fields[0].max_length, 0);
    EXPECT_EQ(form_fields[1].default_text, "Yes");
}

}  // namespace
}  // namespace dz
