// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map's colours, which the window and the page both draw.

#include "analysis/survival_palette.h"
#include "analysis/survival_odds.h"

#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dz {
namespace {

TEST(SurvivalPalette, ColoursAlongTheScaleAndTheInkOnThem) {
    const struct {
        double t;
        colour fill;
        bool dark_ink;
    } cases[] = {
        {0, {0x44, 0x01, 0x54}, false},  // the dark end
        {1, {0xfd, 0xe7, 0x25}, true},   // the light end
        {-3, {0x44, 0x01, 0x54}, false},
        {7, {0xfd, 0xe7, 0x25}, true},
        {std::numeric_limits<double>::quiet_NaN(), {0x44, 0x01, 0x54}, false},
        {0.5, {0x21, 0x91, 0x8c}, false},       // a stop itself
        {1.0 / 16, {0x46, 0x17, 0x68}, false},  // halfway between the first two stops, rounded
        {0.875, {0xad, 0xdc, 0x30}, false},     // light green still takes white ink
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(survival_colour(c.t), c.fill);
        EXPECT_EQ(dark_ink_on(c.fill), c.dark_ink);
    }
}

TEST(SurvivalPalette, ShadesByTheStopOutAgainstTheFurthestAndNoneWhereNoOrderOpens) {
    const survival_map map = survival(test::completed_run(), 10, path_settings{}, std::nullopt);
    ext most = 0;
    for (const survival_cell& c : map.cells) most = std::max(most, c.stop_out_pips.value_or(0));
    ASSERT_GT(most, 0);
    EXPECT_EQ(map.most_stop_out_pips, most);
    EXPECT_EQ(map.most_pips, static_cast<std::int32_t>(std::lround(static_cast<double>(most))));
    bool hatched = false, lightest = false;
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const survival_cell& cell = map.cells[i];
        const std::optional<double> shade = survival_shade(map, nullptr, i);
        ASSERT_EQ(shade.has_value(), cell.opens_an_order()) << i;
        if (!shade) {
            hatched = true;
            continue;
        }
        ASSERT_TRUE(cell.stop_out_pips.has_value()) << i;
        EXPECT_DOUBLE_EQ(*shade, static_cast<double>(*cell.stop_out_pips / most));
        lightest = lightest || *shade == 1;
    }
    EXPECT_FALSE(hatched);  // every cell's first order is the same 0.01 lot, $4 of margin twice over
    EXPECT_TRUE(lightest);  // the furthest stop-out is the scale's light end
    EXPECT_FALSE(survival_shade(map, nullptr, map.cells.size()).has_value());
    // A balance of 3 opens no cell's first order: no cell has a colour.
    const survival_map none = survival(test::completed_run(), 3, path_settings{}, std::nullopt);
    for (std::size_t i = 0; i < none.cells.size(); ++i) EXPECT_FALSE(survival_shade(none, nullptr, i).has_value());
}

// Map ends that differ only in the last bits of the extended type have the
// same logarithm as a double: every cell takes the one shade, never NaN
// (which the page would have drawn with a colour and no shade).
TEST(SurvivalPalette, OddsWhoseEndsDifferInTheLastBitsShadeAlike) {
    survival_odds odds;
    const ext least = ext(1) / 177;
    const ext greatest = least + least * ext(std::ldexp(1.0, -62));
    ASSERT_TRUE(greatest > least);
    odds.least = least;
    odds.greatest = greatest;
    odds.stop_out_probability = {least, greatest};
    for (std::size_t cell = 0; cell < 2; ++cell) {
        const std::optional<double> shade = survival_odds_shade(odds, cell);
        ASSERT_TRUE(shade.has_value());
        EXPECT_EQ(*shade, 1.0) << cell;
    }
}

}  // namespace
}  // namespace dz
