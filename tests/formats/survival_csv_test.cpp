// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map as CSV: a row per cell, booster then pipstarter.

#include "formats/survival_text.h"

#include "analysis/survival_map.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dz {
namespace {

TEST(SurvivalMap, CsvOfTheDefaultRun) {
    const calc_state in = test::completed_run();
    const std::string csv = survival_csv(survival(in, 10000, path_settings{}, std::nullopt));
    // Booster 1.00 at pipstarter 10: 9 orders of 0.02 lots, 0.18 lots with $36 of margin, 0.02 x (0 + 10 + ...
    // + 80) = 7.2 lot-pips: 10000 - 10 (0.18 x - 7.2) = 18 at x = 5,585.6 pips.
    EXPECT_TRUE(
        csv.starts_with("booster,pipstarter,deepest_ladder,pips_survived,total_equity_required,at_limit,"
                        "stop_out_pips,orders_open_at_stop_out\n"
                        "1.00,10,20,400,240.00,true,5585.6,9\n"))
        << csv.substr(0, 200);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 421);
    // 1.70 at pipstarter 20: the default ladder's shape, 11 orders deep as the
    // balance answers say for pipstarter 21 (the 12th needs more than 10,000).
    EXPECT_NE(csv.find("\n1.70,20,11,440,"), std::string::npos);
}

}  // namespace
}  // namespace dz
