// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The exponentials worked out several at a time: each the same bits as on
// its own, whatever arguments share the run.

#include "math/exponential.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace dz {
namespace {

TEST(Exponential, SeveralAtOnceAreEachOnItsOwn) {
    // Small arguments, those about the series' limit and past it, and
    // those whose exponential counts as 0.
    const std::vector<ext> arguments = {
        ext(0),      ext(1) / 1000, ext(117) / 1000, ext(35) / 100, ext(351) / 1000, ext(1) / 3, ext(2),
        ext(69) / 2, ext(5001),     ext(12000),      ext(1) / 7,    ext(3) / 10,     ext(7),     ext(1) / 1024,
    };
    for (std::size_t count = 1; count <= arguments.size(); ++count) {
        for (std::size_t first = 0; first + count <= arguments.size(); ++first) {
            const std::span<const ext> some(arguments.data() + first, count);
            std::vector<decay> together(count);
            decays_of(some, together);
            for (std::size_t i = 0; i < count; ++i) {
                const decay alone = decay_of(some[i]);
                EXPECT_EQ(together[i].left, alone.left) << first << "+" << i << " of " << count;
                EXPECT_EQ(together[i].gone, alone.gone) << first << "+" << i << " of " << count;
            }
        }
    }
}

}  // namespace
}  // namespace dz
