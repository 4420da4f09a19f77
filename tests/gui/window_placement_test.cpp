// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window_placement.h"

#include <gtest/gtest.h>

namespace {

// The ladder window's opening size, on the screens a trader has.
TEST(PlacedBeside, InsideTheScreenAndBesideTheMainWindowWhereItFits) {
    const QMargins frame(1, 30, 1, 1);  // a title bar and thin borders
    const QSize ladder(900, 640);
    const int least_width = 640;
    const struct {
        const char* name;
        QRect main, available, placed;
    } cases[] = {
        // Room to the right of the main window.
        {"wide screen", {0, 0, 520, 610}, {0, 0, 1920, 1050}, {520, 0, 902, 671}},
        // Room only to its left.
        {"main window on the right", {1400, 100, 520, 610}, {0, 0, 1920, 1050}, {498, 100, 902, 671}},
        // Short of room for its width: narrower beside it, on the side
        // with more room, down to its least width; never taller than the
        // area below the panels.
        {"1366x768", {0, 0, 520, 610}, {0, 0, 1366, 740}, {520, 0, 846, 671}},
        {"1366x768, main window right of centre", {700, 80, 375, 577}, {0, 0, 1366, 740}, {0, 69, 700, 671}},
        // No side with room even for that: as far right as the screen goes.
        {"1024x600", {0, 0, 520, 610}, {0, 0, 1024, 576}, {122, 0, 902, 576}},
        {"1024x600, main window centred", {192, 0, 375, 577}, {0, 0, 1024, 576}, {122, 0, 902, 576}},
        // A main window low on the screen: the window moves up to fit.
        {"main window low", {0, 400, 520, 610}, {0, 24, 1366, 744}, {520, 97, 846, 671}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect got = placed_beside(c.main, ladder, c.available, frame, least_width);
        EXPECT_EQ(got, c.placed);
        EXPECT_TRUE(c.available.contains(got)) << "inside the screen";
    }
}

}  // namespace
