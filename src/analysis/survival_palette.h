// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The survival map's colours, the same in the window and on the page: each
// cell's place on the scale, the scale's colour there and the ink that
// reads on it. The scale is viridis: even in lightness from dark to light,
// told apart with every common form of colour blindness, and its ends stay
// clear of both a light and a dark window.

#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dz {

struct colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const colour&, const colour&) = default;
};

// The scale's stops, from its dark end (0) to its light end (1).
inline constexpr std::array<colour, 9> survival_palette = {{
    {0x44, 0x01, 0x54},
    {0x47, 0x2d, 0x7b},
    {0x3b, 0x52, 0x8b},
    {0x2c, 0x72, 0x8e},
    {0x21, 0x91, 0x8c},
    {0x28, 0xae, 0x80},
    {0x5e, 0xc9, 0x62},
    {0xad, 0xdc, 0x30},
    {0xfd, 0xe7, 0x25},
}};

// The scale's colour at `t`, clamped to 0 to 1, between its two nearest stops.
colour survival_colour(double t);
// Black ink reads on `fill` (white otherwise): by its lightness, the mean of
// its strongest and weakest channel.
bool dark_ink_on(colour fill);

// Where a cell lies on the scale: by where the broker's stop-out comes
// against the furthest any cell's comes (1 where none comes), or by its
// odds when `odds` is given (survival_odds_shade); none for a cell whose
// path opens no order, or without odds.
std::optional<double> survival_shade(const survival_map& map, const survival_odds* odds, std::size_t cell);

}  // namespace dz
