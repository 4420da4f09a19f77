// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fields.h"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// Runs tables of typed texts through the integer and real field readers and checks both the
// returned code and the number written out, then checks the message built from a code. Bounds are
// inclusive: 1 and 20 both pass for the range 1 to 20. The output variable starts at 77, a value
// no row expects, so the refusal rows prove that a reader writes 0 on failure instead of leaving
// the caller's variable alone.
struct int_field_case {
    std::string text;
    std::int32_t lower, upper;
    int code;
    std::int32_t value;
};

TEST(ReadIntField, CodesAndValues) {
    // A minus sign is parsed, so "-5" is a number that misses the range, while a plus sign, inner
    // space or decimal point makes the text no number at all.
    const int_field_case cases[] = {
        {" 12 ", 1, 20, field_ok, 12},
        {"1", 1, 20, field_ok, 1},
        {"20", 1, 20, field_ok, 20},
        {"007", 2, 20, field_ok, 7},
        {"0", 1, 20, field_out_of_range, 0},
        {"21", 1, 20, field_out_of_range, 0},
        {"-5", 1, 20, field_out_of_range, 0},
        {"-", 1, 20, field_not_a_number, 0},
        {"", 1, 20, field_not_a_number, 0},
        {"  ", 1, 20, field_not_a_number, 0},
        {"1 2", 1, 20, field_not_a_number, 0},
        {"+5", 1, 20, field_not_a_number, 0},
        {"5.0", 2, 20, field_not_a_number, 0},
        {"x", 2, 20, field_not_a_number, 0},
        {"4294967297", 1, 1000, field_not_a_number, 0},  // would wrap to 1 in 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        std::int32_t out = 77;
        EXPECT_EQ(read_int_field(c.text, c.lower, c.upper, out), c.code);
        EXPECT_EQ(out, c.value);
    }
}

struct real_field_case {
    std::string text;
    double lower, upper;
    int code;
    double value;
};

TEST(ReadRealField, CodesAndValues) {
    // A point without digits reads as zero: "." is refused as out of range for 1 to 2 but accepted
    // for 0 to 1000. A lone "-" has no point and is not a number.
    const real_field_case cases[] = {
        {"0.01", 0.01, 100, field_ok, 0.01},
        {" 100 ", 0.01, 100, field_ok, 100},
        {"0.009", 0.01, 100, field_out_of_range, 0},
        {"100.001", 0.01, 100, field_out_of_range, 0},
        {".", 0.01, 100, field_out_of_range, 0},
        {"2", 1, 2, field_ok, 2},
        {"1.", 1, 2, field_ok, 1},
        {"2.01", 1, 2, field_out_of_range, 0},
        {"-.", 1, 2, field_out_of_range, 0},
        {".", 0, 1000, field_ok, 0},
        {"-.", 0, 1000, field_ok, 0},
        {".5", 0, 1000, field_ok, 0.5},
        {"1000", 0, 1000, field_ok, 1000},
        {"-1", 0, 1000, field_out_of_range, 0},
        {"", 0, 1000, field_not_a_number, 0},
        {" \t ", 0, 1000, field_not_a_number, 0},
        {"-", 0, 1000, field_not_a_number, 0},
        {"1e3", 0, 1000, field_not_a_number, 0},
        {"1,5", 1, 2, field_not_a_number, 0},
        {"1.7.1", 1, 2, field_not_a_number, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        double out = 77;
        // The output argument comes before the bounds here, unlike in read_int_field.
        EXPECT_EQ(read_real_field(c.text, out, c.lower, c.upper), c.code);
        EXPECT_EQ(out, c.value);
    }
}

TEST(FieldMessage, NamesTheFieldAndTheFault) {
    EXPECT_EQ(field_message(field_out_of_range, "booster"), "booster is out of range");
    EXPECT_EQ(field_message(field_not_a_number, "max orders"), "max orders is not a valid number");
    EXPECT_EQ(field_message(field_ok, "booster"), "");
    // A code of 3 gives the same empty text as field_ok, so an empty message alone does not prove
    // success.
    EXPECT_EQ(field_message(3, "booster"), "");
}

}  // namespace
}  // namespace dz
