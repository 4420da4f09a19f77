// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dz {
namespace {

// Checks how numbers become text: whole numbers, amounts with fixed decimals, money with symbol
// and grouping, and a short general form. Tables pair a value or a setting with the exact text
// expected, so a change in rounding or placement shows up as one differing string. Most cases
// start from the dollar settings here, and those that need another layout or precision alter a
// copy, which leaves this constant the same for every test.
const money_settings us{"$", symbol_before, ",", ".", 2};

TEST(RenderInt, PlainDecimal) {
    EXPECT_EQ(render_int(0), "0");
    EXPECT_EQ(render_int(378), "378");
    EXPECT_EQ(render_int(160000), "160000");
    // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an int,
    // so a minus before it would not give an int literal.
    EXPECT_EQ(render_int(-2147483647 - 1), "-2147483648");
}

TEST(RenderFixed, TwoDecimalsNoGrouping) {
    // Rounding takes two steps: to 18 significant digits, a tie going to the even digit, then to
    // two decimals, a half going up. So 123456789012345678.5 first becomes ...678 and
    // 123456789012345677.5 also becomes ...678, while 0.125 is short enough to reach the second
    // step unchanged and gives 0.13.
    const struct {
        ext value;
        const char* text;
    } cases[] = {
        {3.36, "3.36"},
        {0.04, "0.04"},
        {0, "0.00"},
        {-0.0, "0.00"},
        {1234567.891, "1234567.89"},
        {0.125, "0.13"},                                           // exact half: up
        {0.005, "0.01"},                                           // the double lies just above the half
        {2.675, "2.67"},                                           // the double lies below the half
        {999.995, "1000.00"},                                      // 999.995000000000004547... rounds up and carries
        {ext(15) / 1000 - ext(1) / 1e20, "0.02"},                  // 18 digits read 0.0150000..., then half up
        {ext(1234567890123456785) / 10, "123456789012345678.00"},  // 18-digit tie goes to even
        {ext(1234567890123456775) / 10, "123456789012345678.00"},
        {209715000, "209715000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render_fixed(c.value, us), c.text);
    }
    EXPECT_EQ(render_fixed(3.36, {"", 0, ".", ",", 2}), "3,36");
}

TEST(RenderMoney, GroupsAndPlacesTheSymbol) {
    EXPECT_EQ(render_money(2755.2, us), "$2,755.20");
    EXPECT_EQ(render_money(672, us), "$672.00");
    EXPECT_EQ(render_money(0, us), "$0.00");
    // Rounding comes before grouping: 999999.999 carries to 1000000.00, and only then are the
    // commas set, two of them instead of one.
    EXPECT_EQ(render_money(999999.999, us), "$1,000,000.00");
    EXPECT_EQ(render_money(ext(4706004600000000.0), us), "$4,706,004,600,000,000.00");

    // A layout beyond the four known ones is placed as layout 3, as 7 shows.
    const struct {
        int layout;
        const char* text;
    } layouts[] = {{0, "$1,377.60"}, {1, "1,377.60$"}, {2, "$ 1,377.60"}, {3, "1,377.60 $"}, {7, "1,377.60 $"}};
    for (const auto& c : layouts) {
        money_settings s = us;
        s.layout = c.layout;
        EXPECT_EQ(render_money(1377.6, s), c.text);
    }
}

// An answer's loss or result: the sign before the whole amount, in every
// layout, and none on an amount that rounds to nothing.
TEST(RenderMoney, ANegativeAmountHasItsSignFirst) {
    // The sign is decided on the rounded amount: -0.004 has become 0.00 by then and shows none.
    const struct {
        int layout;
        ext value;
        const char* text;
    } cases[] = {{0, -0.99, "-$0.99"},
                 {1, -1377.6, "-1,377.60$"},
                 {2, -0.99, "-$ 0.99"},
                 {3, -0.99, "-0.99 $"},
                 {0, -0.004, "$0.00"},
                 {3, -0.004, "0.00 $"},
                 {0, -999999.999, "-$1,000,000.00"}};
    for (const auto& c : cases) {
        money_settings s = us;
        s.layout = c.layout;
        EXPECT_EQ(render_money(c.value, s), c.text) << c.layout;
    }
}

TEST(RenderMoney, CurrencyDecimals) {
    money_settings yen{"\uffe5", symbol_before, ",", ".", 0};
    EXPECT_EQ(render_money(2755.2, yen), "\uffe52,755");
    EXPECT_EQ(render_money(705.6, yen), "\uffe5706");
    // With no decimals the half still goes up, 0.5 to 1, and no decimal separator is left behind.
    EXPECT_EQ(render_money(0.5, yen), "\uffe51");
    money_settings three = us;
    three.currency_decimals = 3;
    EXPECT_EQ(render_money(70.56, three), "$70.560");
}

TEST(RenderMoney, Separators) {
    // Length is counted in characters, not bytes. A separator of two characters is not used: "ab"
    // gives way to a comma and "::" to a point.
    const struct {
        const char* thousands;
        const char* decimal;
        const char* text;
    } cases[] = {
        {".", ",", "1.377,60"},
        {"\u202f", ",", "1\u202f377,60"},  // one character, three bytes
        {"\u2019", ".", "1\u2019377.60"},
        {"", ".", "1377.60"},
        {"ab", "::", "1,377.60"},  // longer settings fall back
        {" ", "", "1 377.60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render_money(1377.6, {"", symbol_before, c.thousands, c.decimal, 2}), c.text);
    }
}

TEST(RenderGeneral, ShortestUpToFifteenDigits) {
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 reads 0.3. They
    // also make 999999999999999.9 carry to 1E15, where the exponent form begins; at the small end
    // it begins below 0.0001.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.01, "0.01"},
        {1.7, "1.7"},
        {100, "100"},
        {1.5, "1.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000015, "1.5E-5"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"},
        {999999999999999.9, "1E15"},
        {1000, "1000"},
        {-2.5, "-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render_general(c.value, us), c.text);
    }
    EXPECT_EQ(render_general(1.7, {"", 0, ".", ",", 2}), "1,7");
}

}  // namespace
}  // namespace dz
