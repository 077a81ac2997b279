/*
 * Checks conversions between floating-point values and their bit patterns, and the packing of a
 * 32-bit colour into a float. Packing clears the lowest alpha bit so that no colour becomes a NaN,
 * and unpacking makes up for it at full opacity.
 */
#include "doz/utils/NumberUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace doz::utils {
namespace {

TEST(NumberUtilsTest, FloatBitPatterns) {
    const float quietNaNWithPayload = NumberUtils::intBitsToFloat(0x7FC00123);
    // The canonical form folds every NaN into 0x7FC00000, while the raw form keeps its sign and
    // payload. The casts are needed because a literal such as 0xC0000000 is unsigned, and braces
    // do not allow narrowing it to int32_t.
    const struct { float value; int32_t canonical; int32_t raw; } cases[] = {
        {1.0f, 0x3F800000, 0x3F800000},
        {-2.0f, static_cast<int32_t>(0xC0000000), static_cast<int32_t>(0xC0000000)},
        {-0.0f, static_cast<int32_t>(0x80000000), static_cast<int32_t>(0x80000000)},
        {std::numeric_limits<float>::infinity(), 0x7F800000, 0x7F800000},
        {quietNaNWithPayload, 0x7FC00000, 0x7FC00123},
        {-std::numeric_limits<float>::quiet_NaN(), 0x7FC00000, static_cast<int32_t>(0xFFC00000)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtils::floatToIntBits(c.value), c.canonical) << c.value;
        EXPECT_EQ(NumberUtils::floatToRawIntBits(c.value), c.raw) << c.value;
    }
    EXPECT_EQ(NumberUtils::intBitsToFloat(0x40490FDB), 3.14159274f);
}

TEST(NumberUtilsTest, DoubleBitPatterns) {
    EXPECT_EQ(NumberUtils::doubleToLongBits(1.0), INT64_C(0x3FF0000000000000));
    // Negative zero has only the sign bit set, which read as a signed integer is the minimum.
    EXPECT_EQ(NumberUtils::doubleToLongBits(-0.0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NumberUtils::doubleToLongBits(NumberUtils::longBitsToDouble(INT64_C(0x7FF8000000000042))),
              INT64_C(0x7FF8000000000000));
    EXPECT_EQ(NumberUtils::longBitsToDouble(INT64_C(0x4000000000000000)), 2.0);
}

TEST(NumberUtilsTest, OpaqueWhiteSurvivesPacking) {
    const float packed = NumberUtils::intToFloatColor(-1);
    // Left as 0xFFFFFFFF, the bits would be a NaN. Clearing the lowest alpha bit gives 0xFEFFFFFF,
    // a finite float; unpacking reads alpha 254 and raises it to 255, which restores -1.
    EXPECT_EQ(NumberUtils::floatToRawIntBits(packed), static_cast<int32_t>(0xFEFFFFFF));
    EXPECT_FALSE(std::isnan(packed));
    EXPECT_EQ(NumberUtils::floatToIntColor(packed), -1);
}

// Packing loses the lowest alpha bit; unpacking restores 254 to 255 and leaves every other
// alpha (including 255 read from raw bits) as it was.
TEST(NumberUtilsTest, EveryAlphaRoundTrips) {
    for (uint32_t alpha = 0; alpha <= 255; ++alpha) {
        const auto color = static_cast<int32_t>(alpha << 24 | 0x123456u);
        const float packed = NumberUtils::intToFloatColor(color);
        EXPECT_TRUE(std::isfinite(packed)) << "alpha " << alpha;
        // Alpha 255 is stored as 254 and comes back as 255, but 127 is stored as 126 and stays
        // 126. Input 254 also returns as 255.
        const uint32_t stored = alpha & 0xFEu;
        const uint32_t restored = stored == 254 ? 255 : stored;
        EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(packed)), restored << 24 | 0x123456u) << "alpha " << alpha;

        // Here the bits skip packing, so an odd alpha such as 253 survives and only 254 changes.
        // The byte 0x12 below alpha has its top bit clear, so the exponent is never all ones and
        // even alpha 255 forms an ordinary number.
        const uint32_t fromRaw = alpha == 254 ? 255 : alpha;
        EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(NumberUtils::intBitsToFloat(color))),
                  fromRaw << 24 | 0x123456u)
            << "raw alpha " << alpha;
    }
}

}  // namespace
}  // namespace doz::utils
