// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/axis_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace dz {
namespace {

const money_settings us{"$", symbol_before, ",", ".", 2};
const money_settings german{"€", symbol_after_spaced, ".", ",", 2};

using labels = std::vector<std::string>;

TEST(AxisScale, RoundTicksInTheUsersFormatAndUnit) {
    const struct {
        double highest;
        const money_settings& money;
        labels expected;
        const char* unit;
    } cases[] = {
        {0.011, us, {"0.000", "0.005", "0.010", "0.015"}, ""},  // the smallest lot, with headroom
        {0.011, german, {"0,000", "0,005", "0,010", "0,015"}, ""},
        {0.4, us, {"0.0", "0.1", "0.2", "0.3", "0.4"}, ""},  // exactly at a tick: no extra step
        {8.82, us, {"0", "2", "4", "6", "8", "10"}, ""},
        {7400, german, {"0", "2.000", "4.000", "6.000", "8.000"}, ""},
        {9999, us, {"0", "2", "4", "6", "8", "10"}, "thousands"},  // a top of 10,000 counts in thousands
        {57671680, us, {"0", "20", "40", "60"}, "millions"},       // 100 lots doubled 19 times, with headroom
        {4.9e15,
         german,
         {"0", "1.000", "2.000", "3.000", "4.000", "5.000"},
         "trillions"},  // 20 pairs at the largest inputs
        {1.5e9, us, {"0", "500", "1,000", "1,500"}, "millions"},
        {2.1e10, us, {"0", "5", "10", "15", "20", "25"}, "billions"},
        {0, us, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}, ""},  // nothing to show: a unit range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        const axis_scale scale = axis_scale_for(c.highest, c.money);
        EXPECT_EQ(scale.labels, c.expected);
        EXPECT_EQ(scale.unit, c.unit);
    }
    EXPECT_EQ(axis_scale_for(9999, us).ticks.back(), 10000);  // ticks in the figures' own units
}

// Characters, not bytes: a separator may be UTF-8.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every magnitude the program can show, in fine steps: the ticks start at
// 0, are equal and round, reach the figure, and no label runs long.
TEST(AxisScale, EveryMagnitudeKeepsShortRoundLabels) {
    const money_settings french{"€", symbol_after_spaced, "\u202f", ",", 2};
    const std::vector<money_settings> formats = {us, french};
    // 0.005 to 2 * 10^16 in steps of about 1.4 %.
    for (int n = 0; n < 2976; ++n) {
        const double highest = 0.005 * std::pow(10.0, n / 160.0);
        for (const money_settings& money : formats) {
            const axis_scale scale = axis_scale_for(highest, money);
            ASSERT_GE(scale.ticks.size(), 4U) << highest;
            ASSERT_LE(scale.ticks.size(), 6U) << highest;
            ASSERT_EQ(scale.labels.size(), scale.ticks.size());
            EXPECT_EQ(scale.ticks.front(), 0);
            EXPECT_GE(scale.top(), highest);
            const double step = scale.ticks[1];
            EXPECT_LT(scale.top() - step, highest) << highest;  // no tick wasted past the figure
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
                << highest << " step " << step;
            for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
                EXPECT_NEAR(scale.ticks[i], step * static_cast<double>(i), step * 1e-9);
                EXPECT_LE(characters(scale.labels[i]), 7U);
            }
        }
    }
}

// The ends of the doubles (a chart of an equity of 10^-323, or of a figure
// that overflowed) still give a finite scale from 0, ticks rising, with no
// conversion out of range on the way (the sanitized build checks that).
TEST(AxisScale, ExtremeValuesGiveAFiniteScale) {
    for (const double highest : {std::numeric_limits<double>::max(), 1e300, 1e-300, std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(), 1e-323, -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(highest);
        const axis_scale scale = axis_scale_for(highest, us);
        ASSERT_GE(scale.ticks.size(), 2U);
        ASSERT_EQ(scale.labels.size(), scale.ticks.size());
        EXPECT_EQ(scale.ticks.front(), 0);
        for (std::size_t i = 1; i < scale.ticks.size(); ++i) {
            EXPECT_TRUE(std::isfinite(scale.ticks[i]));
            EXPECT_GT(scale.ticks[i], scale.ticks[i - 1]);
        }
    }
}

TEST(AxisScale, TitleNamesTheUnit) {
    EXPECT_EQ(axis_title("lot", axis_scale_for(5e7, us)), "lot, millions");
    EXPECT_EQ(axis_title("lot", axis_scale_for(5, us)), "lot");
    // An axis of money names its currency, before the unit.
    EXPECT_EQ(money_axis_title("equity", axis_scale_for(5e4, us), us), "equity ($), thousands");
    const money_settings yen{"JPY ", symbol_before_spaced, ",", ".", 0};
    EXPECT_EQ(money_axis_title("equity", axis_scale_for(50, yen), yen), "equity (JPY)");
    EXPECT_EQ(money_axis_title("equity", axis_scale_for(50, money_settings{}), money_settings{}), "equity");
}

}  // namespace
}  // namespace dz
