// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The software extended type against the x87's long double, bit for bit: a
// table of hard cases through every operation, then random operands.
// DZ_DIFFERENTIAL_OPERANDS sets how many per operation (10^6 unless set) and
// DZ_DIFFERENTIAL_SEED the seed, for longer runs from the command line.

#include "math/soft_extended.h"
#include "math/extended.h"
#include "math/wide_uint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace dz {
namespace {

// Holds two implementations to the same bits. The x87 tests build an operand as a soft_ext, carry
// its bits into a long double, run the operation on both sides and compare sign, exponent and
// significand, so no decimal text or tolerance comes between them. The check_ helpers do this for
// one operand or pair, and the tests feed them from a fixed list of hard cases or from a seeded
// generator. Integer and range tests run on any platform, while the x87 ones are compiled just
// where long double has a 64-bit significand. The constant below is that significand's integer
// bit, set in every nonzero operand.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Text that is no number reads as 0, and the random loops then run no rounds. The decimal tests
// divide this count by ten or more, so a small count can leave them empty too.
std::uint64_t operand_count() {
    const char* text = std::getenv("DZ_DIFFERENTIAL_OPERANDS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 1000000;
}

// The generators start from this value, some with a small offset, so a failure is replayed by
// setting the same seed.
std::uint64_t seed() {
    const char* text = std::getenv("DZ_DIFFERENTIAL_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261216;
}

TEST(WideUint, PortableFormsAgreeWithTheCompilers) {
    std::mt19937_64 random(seed());
    const std::uint64_t n = operand_count();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t a = random();
        // Even rounds set the divisor's top bit, odd rounds its lowest, so it is never zero and
        // both normalized and short divisors occur.
        const std::uint64_t b = random() | (i % 2 == 0 ? top : 1);
        const wide::u128 p = wide::multiply(a, b);
        const wide::u128 q = wide::multiply_portable(a, b);
        ASSERT_TRUE(p.hi == q.hi && p.lo == q.lo) << a << " * " << b;
        // A high word below the divisor keeps the quotient within 64 bits; at or above it the
        // quotient would need a 65th.
        const wide::u128 numerator{a % b, random()};
        std::uint64_t r1 = 0;
        std::uint64_t r2 = 0;
        ASSERT_EQ(wide::divide(numerator, b, r1), wide::divide_portable(numerator, b, r2)) << a << " / " << b;
        ASSERT_EQ(r1, r2);
        // The reciprocal form is given a divisor with its top bit set, and the numerator's high
        // word is reduced again by that divisor.
        const std::uint64_t normal = b | top;
        const wide::u128 below{a % normal, numerator.lo};
        std::uint64_t r3 = 0;
        // This overwrites r2, so the comparison of r1 with r2 has to come before it.
        ASSERT_EQ(wide::divide_by_reciprocal(below, normal, wide::reciprocal(normal), r3),
                  wide::divide_portable(below, normal, r2))
            << a << " / " << normal;
        ASSERT_EQ(r3, r2);
    }
}

TEST(SoftExt, FailsLoudlyOutsideItsRange) {
    const soft_ext largest = soft_ext::from_parts(false, soft_ext::highest_exponent, ~std::uint64_t{0});
    const soft_ext smallest = soft_ext::from_parts(false, soft_ext::lowest_exponent, top);
    // The sum carries into an exponent one above the highest, and there is no infinity to return,
    // so it throws.
    EXPECT_THROW(largest + largest, std::range_error);
    EXPECT_THROW(largest * 2, std::range_error);
    // Half the smallest value would need an exponent below the lowest; the type throws instead of
    // going subnormal.
    EXPECT_THROW(smallest / 2, std::range_error);
    EXPECT_THROW(smallest * smallest, std::range_error);
    EXPECT_THROW(soft_ext(1) / soft_ext(0), std::range_error);
    EXPECT_THROW(soft_ext{std::numeric_limits<double>::infinity()}, std::range_error);
    EXPECT_THROW(soft_ext{std::numeric_limits<double>::quiet_NaN()}, std::range_error);
    EXPECT_THROW(soft_expand(smallest, 18), std::range_error);
    EXPECT_EQ(static_cast<double>(largest), std::numeric_limits<double>::infinity());  // as a double: inf
    // The largest value is about 1.19 * 10^4932, so 10^4933 does not fit. The power and decimal
    // readers report this with an empty optional, not an exception.
    EXPECT_FALSE(soft_power_of_ten(4933).has_value());
    EXPECT_FALSE(soft_decimal_integer(std::string(4934, '9')).has_value());
}

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64

// The x87 format: the significand with its integer bit, then sign and a
// 15-bit exponent biased by 16383.
soft_ext soft_of(long double x) {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    // The value fills the first ten bytes: eight of significand, then two of sign and exponent.
    // What follows is padding and is not read.
    std::memcpy(&significand, &x, 8);
    std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
    const bool negative = (sign_exponent & 0x8000) != 0;
    const int biased = sign_exponent & 0x7FFF;
    // Zero has a biased exponent of 0, which would come out as -16383; it is given exponent 0
    // instead, and its sign is kept.
    if (significand == 0) return soft_ext::from_parts(negative, 0, 0);
    // For 1.0 the biased exponent is 16383 and the significand is top, which gives exponent 0.
    return soft_ext::from_parts(negative, biased - 16383, significand);
}

// The inverse of soft_of. For 0.5 the exponent -1 is stored as 16382.
long double x87_of(const soft_ext& x) {
    long double out = 0;
    // Clears the padding as well, since the copies below write just ten bytes.
    std::memset(&out, 0, sizeof out);
    const std::uint64_t significand = x.significand();
    const auto biased = static_cast<std::uint16_t>(x.is_zero() ? 0 : x.exponent() + 16383);
    const auto sign_exponent = static_cast<std::uint16_t>(biased | (x.negative() ? 0x8000 : 0));
    std::memcpy(&out, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&out) + 8, &sign_exponent, 2);
    return out;
}

// Both a normal x87 number (or zero) and the same bits.
bool same(const soft_ext& s, long double x) {
    if (!std::isfinite(x)) return false;
    // A subnormal lacks the integer bit that a nonzero soft_ext carries, so it counts as a
    // mismatch.
    if (x != 0 && std::fabs(x) < std::numeric_limits<long double>::min()) return false;  // subnormal
    const soft_ext t = soft_of(x);
    // Signs are compared for zeros too, so -0 does not match +0; the exponent of a zero is left
    // out because it carries no value.
    return s.negative() == t.negative() && s.significand() == t.significand() &&
           (s.is_zero() || s.exponent() == t.exponent());
}

// Hexadecimal floating point shows every bit of the significand, so a failing operand can be
// copied exactly.
std::string shown(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// Operands that meet at the 64th bit: ties, carries and borrows.
std::vector<soft_ext> hard_cases() {
    std::vector<soft_ext> v;
    // Each pattern goes in with both signs, so addition and subtraction each meet carries and
    // borrows.
    const auto add = [&](bool negative, int exponent, std::uint64_t significand) {
        v.push_back(soft_ext::from_parts(negative, exponent, significand));
        v.push_back(soft_ext::from_parts(!negative, exponent, significand));
    };
    // The exponents are chosen by their distance from 0. One ulp of 1 is 2^-63, so adding 2^-64 is
    // a tie that rounds to even and gives 1. Below 1 the spacing is 2^-64, so subtracting 2^-65 is
    // the tie.
    for (const int e : {0, 1, -1, 62, 63, 64, -63, -64, -65, -66, 127, -128}) {
        add(false, e, top);                             // a power of two
        add(false, e, top | 1);                         // one ulp above it
        add(false, e, ~std::uint64_t{0});               // one ulp below the next
        // Rounding to double drops 64 - 53 = 11 bits, and bit 10 alone is exactly half of the last
        // one kept. Here the kept part is even and the tie rounds down; in the next line bit 11
        // makes it odd and the tie rounds up.
        add(false, e, top | (std::uint64_t{1} << 10));  // a tie when rounded to double
        add(false, e, top | (std::uint64_t{3} << 10));  // a tie, odd, when rounded to double
        add(false, e, top | (std::uint64_t{1} << 11));  // exact in double
        add(false, e, top | 0x5555555555555555u);
        add(false, e, 0xFFFFFFFF00000000u);
    }
    // These are rounded to double before they are converted: 9007199254740993.0, which is 2^53 +
    // 1, arrives as 2^53. The smallest subnormal double is a normal number in the extended format.
    for (const double d : {0.015,
                           0.005,
                           2.675,
                           999.995,
                           0.5,
                           1.0,
                           100.0,
                           1e15,
                           1e14,
                           1e-15,
                           1.05,
                           0.01,
                           3.0,
                           10.0,
                           2147483648.0,
                           4503599627370496.5,
                           9007199254740993.0,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           0.0,
                           -0.0}) {
        v.emplace_back(d);
    }
    // Long double literals fill all 64 bits, unlike the doubles above, whose low 11 bits are zero.
    v.push_back(soft_of(0.015L));
    v.push_back(soft_of(0.02L));
    v.push_back(soft_of(1e-15L));
    v.push_back(soft_of(1e15L * 100000));
    return v;
}

// One operation in both arithmetics. check_binary reads the first character of the name to
// recognize a division, so a new division's name must begin with '/'.
struct binary_op {
    const char* name;
    std::function<soft_ext(const soft_ext&, const soft_ext&)> soft;
    std::function<long double(long double, long double)> x87;
};

// The last row divides through a precomputed soft_divisor but has the plain x87 quotient as its
// reference, so both ways of dividing must round alike.
const binary_op binary_ops[] = {
    {"+", [](const soft_ext& a, const soft_ext& b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"-", [](const soft_ext& a, const soft_ext& b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"*", [](const soft_ext& a, const soft_ext& b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"/", [](const soft_ext& a, const soft_ext& b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
    {"/ (by its reciprocal)", [](const soft_ext& a, const soft_ext& b) { return a / soft_divisor(b); },
     [](long double a, long double b) { return a / b; }},
};

// Checks a op b where the x87 result is a normal number or zero; elsewhere
// the software type must throw.
void check_binary(const binary_op& op, const soft_ext& a, const soft_ext& b) {
    const long double expected = op.x87(x87_of(a), x87_of(b));
    // An exact zero, such as a - a, is in range and must match with its sign. A nonzero result
    // below LDBL_MIN is subnormal and counts as out of range.
    const bool in_range = std::isfinite(expected) && !(expected != 0 && std::fabs(expected) < LDBL_MIN) &&
                          !(op.name[0] == '/' && b.is_zero());
    if (!in_range) {
        EXPECT_THROW(op.soft(a, b), std::range_error) << shown(x87_of(a)) << " " << op.name << " " << shown(x87_of(b));
        return;
    }
    const soft_ext got = op.soft(a, b);
    // A failed ASSERT leaves just this helper, so the caller's loop goes on to the next pair. The
    // same holds for the other check_ helpers, which must return void for it.
    ASSERT_TRUE(same(got, expected)) << shown(x87_of(a)) << " " << op.name << " " << shown(x87_of(b)) << " = "
                                     << shown(expected) << ", not " << shown(x87_of(got));
}

// The x87 type's own truncation is the library's, bit for bit, sign of
// zero and all.
void check_x87_truncation([[maybe_unused]] long double x) {
#if defined(DZ_X87_EXTENDED)
    const long double got = dz::truncated(x);
    const long double expected = std::trunc(x);
    // Ten bytes are compared because the padding after them may differ. Two NaNs pass whatever
    // their payloads.
    ASSERT_TRUE(std::memcmp(&got, &expected, 10) == 0 || (std::isnan(got) && std::isnan(expected)))
        << "trunc " << shown(x);
#endif
}

void check_unary(const soft_ext& a) {
    const long double x = x87_of(a);
    ASSERT_TRUE(same(truncated(a), std::trunc(x))) << "trunc " << shown(x);
    check_x87_truncation(x);
    const double d = static_cast<double>(a);
    const double expected = static_cast<double>(x);
    // Comparing the bits tells -0 from +0, and covers overflow to infinity and rounding into
    // double's subnormals.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(expected))
        << "double " << shown(x) << ": " << d << " vs " << expected;
    ASSERT_TRUE(same(-a, -x));
}

// No operand here is a NaN, so the six operators have one consistent answer. -0 and +0 must
// compare equal though their bits differ.
void check_compare(const soft_ext& a, const soft_ext& b) {
    const long double x = x87_of(a);
    const long double y = x87_of(b);
    ASSERT_EQ(a < b, x < y) << shown(x) << " < " << shown(y);
    ASSERT_EQ(a == b, x == y) << shown(x) << " == " << shown(y);
    ASSERT_EQ(a >= b, x >= y) << shown(x) << " >= " << shown(y);
    ASSERT_EQ(a > b, x > y);
    ASSERT_EQ(a <= b, x <= y);
    ASSERT_EQ(a != b, x != y);
}

TEST(SoftExtAgainstX87, TruncationAtTheEdgesOfTheIntegerPath) {
    // Just below 2^63 the spacing is 0.5, so two_to_63 - 0.5 is exact and must truncate to 2^63 -
    // 1, the largest signed 64-bit integer. From 2^62 * 2 upwards every value is already whole and
    // must come back unchanged.
    const long double two_to_63 = 9223372036854775808.0L;
    for (const long double x : {0.0L,
                                -0.0L,
                                0.5L,
                                -0.5L,
                                0.999L,
                                -0.999L,
                                1.5L,
                                -2.5L,
                                two_to_63,
                                -two_to_63,
                                two_to_63 - 1,
                                -two_to_63 + 1,
                                two_to_63 - 0.5L,
                                std::nextafter(two_to_63, 0.0L),
                                -std::nextafter(two_to_63, 0.0L),
                                two_to_63 * 2,
                                1e30L,
                                -1e30L,
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::denorm_min()})
        check_x87_truncation(x);
}

TEST(SoftExtAgainstX87, HardCasesThroughEveryOperation) {
    const std::vector<soft_ext> cases = hard_cases();
    for (const soft_ext& a : cases) {
        check_unary(a);
        // Every ordered pair is run, since subtraction and division depend on the order: 218 cases
        // make 47,524 pairs. The zeros in the list, as divisors, reach the branch that expects a
        // throw.
        for (const soft_ext& b : cases) {
            for (const binary_op& op : binary_ops) check_binary(op, a, b);
            check_compare(a, b);
        }
    }
}

// Random operands, many of them close to each other or to a rounding point.
class operands {
public:
    explicit operands(std::uint64_t seed) : random_(seed) {}

    std::uint64_t significand() {
        const std::uint64_t bits = random_();
        // Three of the eight outcomes make a special pattern, the other five a uniform one. Each
        // sets the top bit, so no significand is zero or unnormalized.
        switch (bits % 8) {
            case 0:  // a run of ones or zeros below the top: ties and carries
                // Shifting right by 60 leaves four ones, and then left by 4 gives top | 0xF0.
                return top | ((~std::uint64_t{0} >> (random_() % 64)) << (random_() % 12));
            case 1:  // a double's significand, maybe with a tie below it
                // The shift by 11 leaves the 53 bits a double keeps; the optional bit 10 is half
                // of its last place.
                return (top | (random_() << 11)) | ((random_() % 2) << 10);
            case 2:
                return top | (random_() % 16);
            default:
                return top | random_();
        }
    }

    soft_ext value(int spread) {
        // The remainder runs from 0 to 2 * spread, so the exponent covers -spread to spread
        // inclusive: for 80, 161 values. The result is never zero.
        const int exponent = static_cast<int>(random_() % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
        return soft_ext::from_parts((random_() % 2) != 0, exponent, significand());
    }

    // Close to x: the same or a nearby exponent, some bits changed.
    soft_ext near(const soft_ext& x) {
        // A zero has no bits to vary, so an ordinary value stands in.
        if (x.is_zero()) return value(70);
        // The remainder 0 to 6, less 3, moves the exponent by at most 3 either way.
        const int exponent = x.exponent() + static_cast<int>(random_() % 7) - 3;
        // A shift of 1 to 63 lets between 63 and 1 of the low bits change, so the operands share a
        // leading run of varying length, and subtracting them cancels that much.
        std::uint64_t s = x.significand() ^ (random_() >> (random_() % 63 + 1));
        s |= top;
        // One time in four the sign flips, so that addition, too, meets operands that cancel.
        return soft_ext::from_parts((random_() % 4) == 0 ? !x.negative() : x.negative(), exponent, s);
    }

    std::uint64_t raw() { return random_(); }

private:
    std::mt19937_64 random_;
};

TEST(SoftExtAgainstX87, RandomOperandsThroughEveryOperation) {
    const std::uint64_t n = operand_count();
    operands random(seed());
    for (const binary_op& op : binary_ops) {
        SCOPED_TRACE(op.name);
        for (std::uint64_t i = 0; i < n; ++i) {
            // Even the wide spread stays within the format: near adds at most 3, so a product's
            // exponent reaches at most 8000 + 8003 + 1 = 16004, below 16383.
            const int spread = (i % 16 == 0) ? 8000 : 80;  // now and then far apart
            const soft_ext a = random.value(spread);
            const soft_ext b = (i % 2 == 0) ? random.near(a) : random.value(spread);
            check_binary(op, a, b);
        }
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        // Doubles end just under 2^1024 and their smallest subnormal is 2^-1074, so exponents up
        // to 1100 either way pass both ends.
        const soft_ext a = random.value(i % 4 == 0 ? 1100 : 70);  // doubles' whole range, subnormals, overflow
        check_unary(a);
        check_compare(a, i % 2 == 0 ? random.near(a) : random.value(70));
    }
}

TEST(SoftExtAgainstX87, ConversionsFromIntegersAndDoubles) {
    const std::uint64_t n = operand_count();
    // The offset gives this test a stream other than the one the arithmetic test draws.
    operands random(seed() + 1);
    // The smallest int is written as a difference because 2147483648 does not fit an int. 16777217
    // is 2^24 + 1, one bit more than a float holds.
    const std::int32_t edges[] = {0, 1, -1, 2147483647, -2147483647 - 1, 100, 16777217, -16777217};
    for (const std::int32_t i : edges) ASSERT_TRUE(same(soft_ext(i), static_cast<long double>(i))) << i;
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto i32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(random.raw()));
        ASSERT_TRUE(same(soft_ext(i32), static_cast<long double>(i32))) << i32;
        // The random shift spreads the values over all bit lengths; unshifted, half of them would
        // have the top bit set. Any 64-bit integer fits the significand exactly.
        const std::uint64_t u64 = random.raw() >> (random.raw() % 64);
        ASSERT_TRUE(same(soft_ext(u64), static_cast<long double>(u64))) << u64;
        double d = 0;
        const std::uint64_t bits = random.raw();
        std::memcpy(&d, &bits, sizeof d);
        // Random bits also give infinities and NaNs, for which the conversion throws.
        if (!std::isfinite(d)) continue;
        ASSERT_TRUE(same(soft_ext(d), static_cast<long double>(d))) << d;
        // Every finite double is exact in the extended format, so the way back must restore the
        // original bits, the sign of zero included.
        const double back = static_cast<double>(soft_ext(d));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), bits) << d;
    }
}

// The program writes a decimal constant as a quotient of exact numbers: one
// rounding, so the same bits as the compiler's literal.
TEST(SoftExtAgainstX87, QuotientsAreTheCompilersLiterals) {
    const soft_ext ten_to_the_20 = *soft_power_of_ten(20);
    // The operands must be exact or there would be two roundings. 10^27 is the highest power of
    // ten that is: 5^27 is about 7.45 * 10^18 and fits in 64 bits, while 5^28 does not.
    const struct {
        soft_ext quotient;
        long double literal;
    } cases[] = {
        {soft_ext(2) / 100, 0.02L},
        {soft_ext(1) / 1e15, 1e-15L},
        {soft_ext(15) / 1000, 0.015L},
        {soft_ext(1) / ten_to_the_20, 1e-20L},
        {soft_ext(1234567890123456785) / 10, 123456789012345678.5L},
        {soft_ext(1234567890123456775) / 10, 123456789012345677.5L},
        {soft_ext(900004) / 1000, 900.004L},
        {soft_ext(899996) / 1000, 899.996L},
        {soft_ext(1234565) / 1000, 1234.565L},
        {soft_ext(1) / *soft_power_of_ten(27), 1e-27L},
    };
    for (const auto& c : cases) EXPECT_TRUE(same(c.quotient, c.literal)) << shown(c.literal);
}

// Text above the range comes back as infinity, which the callers take to mean that the software
// must return an empty optional.
long double strtold_c(const std::string& text) {
    // The digits carry no point and no sign, so the locale plays no part.
    return std::strtold(text.c_str(), nullptr);
}

TEST(SoftExtAgainstX87, DecimalIntegersAndPowersOfTen) {
    operands random(seed() + 2);
    const auto check = [](const std::string& digits) {
        const std::optional<soft_ext> got = soft_decimal_integer(digits);
        const long double expected = strtold_c(digits.empty() ? "0" : digits);
        if (!std::isfinite(expected)) {
            ASSERT_FALSE(got.has_value()) << digits.substr(0, 40) << "... (" << digits.size() << " digits)";
        } else {
            ASSERT_TRUE(got && same(*got, expected)) << digits.substr(0, 40) << " (" << digits.size() << " digits)";
        }
    };
    const std::uint64_t n = operand_count() / 10;
    for (std::uint64_t i = 0; i < n; ++i) {
        std::string digits;
        // Numbers past 20 digits exceed 64 bits, so lengths up to 45 cover both exact and rounded
        // results. Leading zeros can occur.
        const std::uint64_t length = 1 + random.raw() % 45;
        for (std::uint64_t k = 0; k < length; ++k) digits.push_back(static_cast<char>('0' + random.raw() % 10));
        check(digits);
    }
    // Ties at the 64th bit: 2^64 + 1, 2^65 + 2 (+ 1 beyond the tie), and the
    // largest texts around the top of the range.
    for (const char* digits : {"18446744073709551617", "36893488147419103234", "36893488147419103235",
                               "36893488147419103233", "18446744073709551616", "00000000000000000000000123"}) {
        // Above 2^64 the spacing is 2, so 2^64 + 1 is a tie and goes to the even 2^64. Above 2^65
        // it is 4: 2^65 + 2 ties back to 2^65, and 2^65 + 3 rounds up to 2^65 + 4.
        check(digits);
    }
    for (const char* head :
         {"118973149535723176502", "118973149535723176508", "11897314953572317650", "1189731495357231765", "9", "1"}) {
        // A 21-digit head with 4912 zeros has 4933 digits, as the largest value does. There the
        // head ending in 502 still fits and the one ending in 508 overflows; one more zero takes
        // both out of range.
        for (const std::size_t zeros : {4910u, 4911u, 4912u, 4913u, 4914u}) check(head + std::string(zeros, '0'));
        check(head + std::string(4912, '9'));
    }
    // Every power up to 400 is tried, then every 97th, the last being 4862. The highest power in
    // range, 10^4932, is therefore checked on its own after the loop.
    for (std::size_t k = 0; k <= 4933; k += (k < 400 ? 1 : 97)) {
        const std::optional<soft_ext> got = soft_power_of_ten(k);
        const long double expected = strtold_c("1e" + std::to_string(k));
        if (!std::isfinite(expected)) {
            ASSERT_FALSE(got.has_value()) << k;
        } else {
            ASSERT_TRUE(got && same(*got, expected)) << "10^" << k;
        }
    }
    EXPECT_TRUE(same(*soft_power_of_ten(4932), 1e4932L));
}

TEST(SoftExtAgainstX87, ExpansionsArePrintfs) {
    operands random(seed() + 3);
    const auto check = [](const soft_ext& x, int count) {
        char text[128];
        // The precision counts digits after the point, so count significant digits need count - 1.
        std::snprintf(text, sizeof text, "%.*Le", count - 1, x87_of(x));
        std::vector<decimal_digits> expansions{soft_expand(x, count)};
#if defined(DZ_X87_EXTENDED)
        // The x87's, which reads the 80 bits of a normal number itself.
        expansions.push_back(expand(x87_of(x), count));
        // Zero has no binary exponent, and ilogb returns a special value for it.
        if (!x.is_zero()) {
            ASSERT_EQ(binary_exponent(x87_of(x)), std::ilogb(x87_of(x)));
        }
#endif
        for (const decimal_digits& d : expansions) {
            // The digits come without a point, so one is put after the first: "125" with exponent
            // 0 becomes 1.25e+00. For a single digit printf writes no point, so none is added.
            const std::string mine = std::string(d.negative ? "-" : "") + d.digits.substr(0, 1) +
                                     (count > 1 ? "." : "") + d.digits.substr(1);
            char exponent[16];
            // Like printf, this writes a sign and at least two exponent digits: e+00, e-07,
            // e+4932.
            std::snprintf(exponent, sizeof exponent, "e%+03d", d.exponent);
            ASSERT_EQ(mine + exponent, text);
        }
    };
    const std::uint64_t n = operand_count() / 10;
    for (std::uint64_t i = 0; i < n; ++i) check(random.value(i % 8 == 0 ? 1100 : 70), 18);
    // Every count of digits, where they are written two at a time.
    for (std::uint64_t i = 0; i < n / 10; ++i) check(random.value(70), 1 + static_cast<int>(i % 18));
    for (const soft_ext& x : hard_cases()) {
        check(x, 18);
        check(x, 15);
        check(x, 3);
    }
    // Decimal ties that the 18 digits see exactly.
    check(soft_ext(1234567890123456785) / 10, 18);
    // The quotient 123456789012345677.5 is exact, so 18 digits meet a true tie, which goes to the
    // even ...678. The quotient before it, ending in 678.5, goes down to the same digits.
    check(soft_ext(1234567890123456775) / 10, 18);
    // Two digits of 0.125 tie between 1.2e-01 and 1.3e-01 and take the even 1.2; 0.375 goes up to
    // 3.8e-01 by the same rule.
    check(soft_ext(0.125), 2);
    check(soft_ext(0.375), 2);
}

#endif

}  // namespace
}  // namespace dz
