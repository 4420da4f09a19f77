// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace dz {
namespace {

// Pins how typed text becomes lines, integers and reals. Integers are judged twice: int_text_ok
// looks at the form alone, and get_int also demands that the value fit 32 bits, so 2147483648
// passes the first and fails the second. get_real does both in one call and, unlike the integer
// functions, does not trim. Both converters write 0 to their output when they refuse a text.
struct int_case {
    std::string text;
    bool syntax;  // int_text_ok
    bool ok;      // get_int
    std::int32_t value;
};

TEST(LinesOf, SplitsAtEachNewlineWithNoEmptyLastLine) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\ntwo\n", {"", "", "two"}},
        {"a\r\nb", {"a\r", "b"}},  // only '\n' ends a line
    };
    // An empty text gives no lines at all, while an empty line between newlines is kept.
    for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << c.text;
}

TEST(ParseInt, SyntaxAndConversion) {
    // The text with a NUL is built with its length, as a plain literal would end at that byte. The
    // no-break space is split from the 5 because a hex escape would otherwise take the digit as
    // part of itself.
    const int_case cases[] = {
        {" 12 ", true, true, 12},
        {"\t\r\n7\x01", true, true, 7},  // every byte up to 32 is trimmed
        {"007", true, true, 7},
        {"-0", true, true, 0},
        {"-5", true, true, -5},
        {"2147483647", true, true, 2147483647},
        {"-2147483648", true, true, std::numeric_limits<std::int32_t>::min()},
        {"0000000000000000000000000042", true, true, 42},
        {std::string("5\0", 2), true, true, 5},
        {"2147483648", true, false, 0},
        {"-2147483649", true, false, 0},
        {"99999999999999999999999", true, false, 0},
        {std::string(10000, '9'), true, false, 0},
        {"1 2", false, false, 0},
        {"", false, false, 0},
        {"   ", false, false, 0},
        {"-", false, false, 0},
        {"--5", false, false, 0},
        {"5-", false, false, 0},
        {"+5", false, false, 0},
        {"5.0", false, false, 0},
        {"1e3", false, false, 0},
        {"0x10", false, false, 0},
        {"\xc2\xa0"
         "5",
         false, false, 0},  // a no-break space is not trimmed
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that a failure on the 10000-digit text stays readable.
        SCOPED_TRACE("text '" + c.text.substr(0, 40) + "'");
        EXPECT_EQ(int_text_ok(c.text), c.syntax);
        // Starts at a value no case expects, so a refusal that left the output untouched would
        // show up as 99 instead of 0.
        std::int32_t out = 99;
        EXPECT_EQ(get_int(c.text, out), c.ok);
        EXPECT_EQ(out, c.value);
    }
}

// No separate syntax flag here: a malformed text and one too large for a double are both just
// refused.
struct real_case {
    std::string text;
    bool ok;
    double value;
};

// The form is an optional minus, digits and at most one point, and the digits may be missing on
// either side or on both. The two ends of the range differ: a value too large is refused, one too
// small is accepted as 0.
TEST(ParseReal, SyntaxAndConversion) {
    const real_case cases[] = {
        {".", true, 0.0},
        {"1.", true, 1.0},
        {".5", true, 0.5},
        {"0.01", true, 0.01},
        {"1.7", true, 1.7},
        {"100", true, 100.0},
        {"-2.5", true, -2.5},
        {"007.50", true, 7.5},
        {"1." + std::string(10000, '0'), true, 1.0},
        {"0." + std::string(10000, '0') + "1", true, 0.0},  // far below the smallest double
        {"", false, 0.0},
        {"-", false, 0.0},
        {"1,5", false, 0.0},
        {"1.7.1", false, 0.0},
        {"..", false, 0.0},
        {"1e3", false, 0.0},
        {"+1", false, 0.0},
        {"1-", false, 0.0},
        {" 1", false, 0.0},  // callers trim first
        {"inf", false, 0.0},
        {"nan", false, 0.0},
        {std::string(400, '9'), false, 0.0},  // beyond the range of a double
        {std::string(10000, '1'), false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text.substr(0, 40) + "'");
        double out = 99;
        EXPECT_EQ(get_real(c.text, out), c.ok);
        EXPECT_EQ(out, c.value);
    }
}

TEST(ParseReal, MinusPointIsNegativeZero) {
    double out = 1;
    ASSERT_TRUE(get_real("-.", out));
    EXPECT_EQ(out, 0.0);
    // Negative zero compares equal to 0.0, so only the sign bit can tell the two apart.
    EXPECT_TRUE(std::signbit(out));
}

}  // namespace
}  // namespace dz
