/*
 * Pins down number helpers that follow Java's rules where C++ differs or leaves the result
 * undefined: text of floats and doubles, saturating casts, wrapping integer arithmetic, hashes,
 * float parsing, and min and max. Most tests run a table of inputs and expected results and print
 * the failing input. Wherever the sign of zero matters, raw bits are compared, because 0.0f ==
 * -0.0f holds.
 */
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/StringHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace doz::utils {
namespace {

TEST(JavaNumbersTest, FloatTextIsShortestWithJavaShape) {
    // The notation changes at two bounds: 0.001 is plain while 0.0001 becomes 1.0E-4, and 1234567
    // is plain while 1.0e7 becomes 1.0E7. At least one digit follows the point, hence "1.0".
    const struct { float value; const char* text; } cases[] = {
        {1.0f, "1.0"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {-0.0f, "-0.0"}, {0.0f, "0.0"},
        {100.0f, "100.0"}, {0.001f, "0.001"}, {0.0001f, "1.0E-4"}, {1234567.0f, "1234567.0"},
        {1.0e7f, "1.0E7"}, {1.2345e10f, "1.2345E10"}, {-3.25f, "-3.25"}, {1.1f, "1.1"},
        {std::numeric_limits<float>::max(), "3.4028235E38"}, {1.4e-45f, "1.0E-45"},
        {NAN, "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(floatToString(c.value), c.text) << "value " << c.value;
}

TEST(JavaNumbersTest, DoubleTextIsShortestWithJavaShape) {
    // The digits are the fewest that still identify the double, so the longer literal
    // -65.613616999999977 prints as -65.61361699999998. The bounds match the float ones: 9999999.0
    // is plain and 1e7 is 1.0E7.
    const struct { double value; const char* text; } cases[] = {
        {1.0, "1.0"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {1e-3, "0.001"},
        {9999999.0, "9999999.0"}, {1e7, "1.0E7"}, {1.1102230246251565E-16, "1.1102230246251565E-16"},
        {-1e100, "-1.0E100"}, {-65.613616999999977, "-65.61361699999998"}, {9999999.999999998, "9999999.999999998"},
        {0.00099, "9.9E-4"}, {0.0012345678901234567, "0.0012345678901234567"}, {-123456.0, "-123456.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(doubleToString(c.value), c.text) << "value " << c.value;
}

TEST(JavaNumbersTest, ConversionsSaturateAndMapNaNToZero) {
    EXPECT_EQ(f2i(3.99f), 3);
    // Truncation goes toward zero; rounding down would give -4.
    EXPECT_EQ(f2i(-3.99f), -3);
    EXPECT_EQ(f2i(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(f2i(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(f2i(NAN), 0);
    EXPECT_EQ(f2l(1e30f), std::numeric_limits<int64_t>::max());
    // 2147483648 is one above the largest int32_t and exact as a double, so this is the first
    // whole value that must saturate. A plain C++ cast would be undefined here.
    EXPECT_EQ(d2i(2147483648.0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(d2l(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(JavaNumbersTest, WrappingArithmeticAndHashes) {
    EXPECT_EQ(wrapAdd(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
    // 65536 * 65536 is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(wrapMul(int32_t{65536}, int32_t{65536}), 0);
    // The smallest int32_t has no positive counterpart, so its negation wraps back to itself.
    EXPECT_EQ(wrapNeg(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    // -1 has all 32 bits set; shifting in zeros from the left by 28 leaves four ones, 15. A
    // sign-extending shift would leave -1.
    EXPECT_EQ(ushr(int32_t{-1}, 28), 15);
    // 4294967296 is 2^32, with a high half of 1 and a low half of 0. A hash that looked only at
    // the low half would give 0.
    EXPECT_EQ(hashOf(int64_t{4294967296}), 1);
    EXPECT_EQ(floatToIntBits(NAN), 0x7FC00000);
    EXPECT_EQ(doubleToLongBits(NAN), INT64_C(0x7FF8000000000000));
    EXPECT_EQ(stringHash(""), 0);
    EXPECT_EQ(stringHash("a"), 97);
    EXPECT_EQ(stringHash("hello"), 99162322);
    // "é" is one UTF-16 unit (0xE9) but two UTF-8 bytes: the hash counts units.
    EXPECT_EQ(stringHash("\xC3\xA9"), 0xE9);
    // Every length and a non-ASCII unit at every position agree with the unit-by-unit hash.
    const std::string base = "the quick brown fox \xC3\xA9\xF0\x9F\x8E\xB2 jumps";
    // Lengths count bytes, so some prefixes end in the middle of a multi-byte character. Both
    // sides receive the same cut text and must treat the broken tail alike.
    for (size_t len = 0; len <= base.size(); ++len) {
        uint32_t expected = 0;
        // Unsigned arithmetic makes the overflow wrap by definition; the sum is cast to signed
        // only for the comparison. "ab" gives 97, then 31 * 97 + 98 = 3105.
        for (char16_t unit : utf8ToUtf16(base.substr(0, len))) expected = 31 * expected + unit;
        EXPECT_EQ(stringHash(base.substr(0, len)), static_cast<int32_t>(expected)) << "length " << len;
    }
}

TEST(JavaNumbersTest, ParseFloatReadsDecimalTextRoundedOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    // At the upper end, 3.4028235e38 rounds to the largest float, while 3.4028236e38 lies past the
    // midpoint between that float and 2^128 and so becomes infinity.
    const struct { const char* text; std::optional<float> expected; } cases[] = {
        {"1.5", 1.5f}, {"+3", 3.0f}, {"-0", -0.0f}, {".5", 0.5f}, {"1.", 1.0f}, {"1e+5", 1e5f}, {"2E-3", 2e-3f},
        // Characters up to the space around the number are ignored; one type suffix is allowed.
        {"  2.5 ", 2.5f}, {"\t7\n", 7.0f}, {"1.5f", 1.5f}, {"5D", 5.0f}, {"-2d", -2.0f},
        {"Infinity", inf}, {"-Infinity", -inf}, {"+Infinity", inf},
        // One rounding from the decimal: just above the midpoint of 1 and the next float goes
        // up, the exact midpoint goes to the even one.
        {"1.00000005960464477539062500000001", 1.0000001f}, {"1.000000059604644775390625", 1.0f},
        {"3.4028235e38", std::numeric_limits<float>::max()}, {"1e-40", 1e-40f},
        // Out of range: infinity of the sign when large, a zero of the sign when small.
        {"1e400", inf}, {"-1e400", -inf}, {"10e38", inf}, {"3.4028236e38", inf},
        {"1e-50", 0.0f}, {"-1e-50", -0.0f}, {"0.001e-44", 0.0f}, {"123e-9999999999999", 0.0f}, {"0.000e50", 0.0f},
        // Anything else is not a float.
        {"", std::nullopt}, {"  ", std::nullopt}, {"1,5", std::nullopt}, {"1 2", std::nullopt}, {"--1", std::nullopt},
        {".", std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {"0x10", std::nullopt},
        {"1.5ff", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"Infinityf", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<float> parsed = parseFloat(c.text);
        // Fatal, because the bit comparison below dereferences both optionals once `parsed` holds
        // a value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "text \"" << c.text << '"';
        if (parsed) {
            // Bits tell "-1e-50", which must give -0.0f, from "1e-50", which must give 0.0f.
            EXPECT_EQ(floatToRawIntBits(*parsed), floatToRawIntBits(*c.expected)) << "text \"" << c.text << '"';
        }
    }
    // NaN is kept out of the table because only its being NaN is required, not a particular bit
    // pattern.
    for (const char* text : {"NaN", "-NaN", " +NaN "}) {
        const std::optional<float> parsed = parseFloat(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_TRUE(std::isnan(*parsed)) << text;
    }
}

TEST(JavaNumbersTest, FloatMinMaxSpreadNaNAndOrderSignedZeros) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct { float a; float b; float min; float max; } cases[] = {
        {1.0f, 2.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 1.0f, 2.0f}, {-3.0f, -5.0f, -5.0f, -3.0f},
        {-inf, inf, -inf, inf}, {4.0f, 4.0f, 4.0f, 4.0f},
        {0.0f, -0.0f, -0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f, -0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatToRawIntBits(floatMin(c.a, c.b)), floatToRawIntBits(c.min)) << c.a << ", " << c.b;
        EXPECT_EQ(floatToRawIntBits(floatMax(c.a, c.b)), floatToRawIntBits(c.max)) << c.a << ", " << c.b;
    }
    // NaN is tried in both positions: comparisons with NaN are false, so a min or max built on a
    // bare `<` would return NaN for one order and the number for the other.
    for (const float other : {1.0f, -inf, 0.0f}) {
        EXPECT_TRUE(std::isnan(floatMin(nan, other))) << other;
        EXPECT_TRUE(std::isnan(floatMin(other, nan))) << other;
        EXPECT_TRUE(std::isnan(floatMax(nan, other))) << other;
        EXPECT_TRUE(std::isnan(floatMax(other, nan))) << other;
    }
}

}  // namespace
}  // namespace doz::utils
