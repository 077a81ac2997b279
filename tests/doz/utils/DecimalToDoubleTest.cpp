#include "doz/utils/detail/DecimalToDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace doz::utils::detail {
namespace {

/// What the standard library reads from the same digits and power.
double standardReading(uint64_t digits, int32_t power10) {
    const std::string text = std::to_string(digits) + "e" + std::to_string(power10);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(DecimalToDoubleTest, GivesTheCorrectlyRoundedDoubleOfAnyDigitsAndPower) {
    struct Case {
        uint64_t digits;
        int32_t power10;
    };
    const Case cases[] = {
        {1, 0},
        {3, -1},
        {65613616999999977, -15},                 // seventeen digits, as coordinates are written
        {9007199254740993, 0},                    // halfway between two doubles: the even one
        {9007199254740995, 0},                    // halfway again: rounds up to the even one
        {9007199254740993, -4},                   // halfway, then divided
        {18446744073709551615ull, 0},             // the largest digits
        {18446744073709551615ull, -27},
        {18446744073709551615ull, 27},
        {1, -27},
        {1, 27},
        {30000000000000004, -17},
        {9999999999999999999ull, -19},
        {4503599627370497, -1},                   // beyond 2^52 with a fraction
        {1000000000000000000, -18},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = decimalToDouble(c.digits, c.power10);
        ASSERT_TRUE(value.has_value()) << c.digits << "e" << c.power10;
        EXPECT_EQ(std::bit_cast<uint64_t>(*value), std::bit_cast<uint64_t>(standardReading(c.digits, c.power10)))
            << c.digits << "e" << c.power10;
    }
    EXPECT_FALSE(decimalToDouble(12345678901234567890ull, -28).has_value());

    std::mt19937_64 random(55);
    // Values exactly halfway between two doubles, whose spacing is 2^-j: (2m + 1) × 2^-(j + 1),
    // which is (2m + 1) × 5^(j + 1) × 10^-(j + 1).
    for (int round = 0; round < 20000; ++round) {
        const uint64_t mantissa = (uint64_t{1} << 52) + random() % (uint64_t{1} << 52);
        const auto j = static_cast<int32_t>(random() % 4);
        uint64_t digits = 2 * mantissa + 1;
        for (int32_t i = 0; i <= j; ++i) digits *= 5;
        const std::optional<double> value = decimalToDouble(digits, -(j + 1));
        ASSERT_TRUE(value.has_value());
        ASSERT_EQ(std::bit_cast<uint64_t>(*value), std::bit_cast<uint64_t>(standardReading(digits, -(j + 1))))
            << digits << "e" << -(j + 1);
    }

    // Every count of digits with every power, the digits drawn at random.
    for (int round = 0; round < 200000; ++round) {
        const int count = 1 + static_cast<int>(random() % 19);
        uint64_t digits = 0;
        for (int i = 0; i < count; ++i) digits = digits * 10 + random() % 10;
        if (digits == 0) continue;
        const auto power10 = static_cast<int32_t>(random() % 55) - 27;
        const std::optional<double> value = decimalToDouble(digits, power10);
        ASSERT_TRUE(value.has_value());
        ASSERT_EQ(std::bit_cast<uint64_t>(*value), std::bit_cast<uint64_t>(standardReading(digits, power10)))
            << digits << "e" << power10;
    }
}

TEST(DecimalToDoubleTest, RoundsADoubleExactlyToDecimalPlaces) {
    // 0.1 is 0.1000000000000000055511151231257827...: exact at 20 places, 1 at one place.
    EXPECT_EQ(scaledDigits(0.1, 1), 1u);
    EXPECT_EQ(scaledDigits(0.1, 17), 10000000000000001u);
    EXPECT_EQ(scaledDigits(0.1, 19), 1000000000000000056u);
    EXPECT_EQ(scaledDigits(-65.613616999999977, 15), 65613616999999977u);
    // 0.125 at two places is a tie: to the even 12.
    EXPECT_EQ(scaledDigits(0.125, 2), 12u);
    EXPECT_EQ(scaledDigits(0.375, 2), 38u);
    EXPECT_EQ(scaledDigits(0.0, 3), 0u);
    EXPECT_EQ(scaledDigits(1e300, 0), std::nullopt);
    EXPECT_EQ(scaledDigits(1.5, 28), std::nullopt);
    EXPECT_TRUE(roundsTo(1.5, 150, 2));
    EXPECT_FALSE(roundsTo(1.5, 151, 2));
    // Seventeen digits that read as the same double as others: only the rounding of the double
    // is its text.
    EXPECT_TRUE(roundsTo(43.420273000000009, 43420273000000009, 15));
    EXPECT_FALSE(roundsTo(43.420273000000008, 43420273000000008, 15));
}

TEST(DecimalToDoubleTest, ReadsRunsOfDigitsEightAtATime) {
    const std::string text = "1234567890123456789x";
    for (size_t length = 0; length <= 19; ++length) {
        uint64_t value = 0;
        const char* end = readDigits(text.data(), text.data() + length, value);
        EXPECT_EQ(end, text.data() + length);
        EXPECT_EQ(value, length == 0 ? 0 : std::stoull(text.substr(0, length))) << length;
    }
    uint64_t value = 7;
    EXPECT_EQ(readDigits(text.data() + 19, text.data() + 20, value), text.data() + 19);
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(eightDigits(0x3031323334353637));
    EXPECT_FALSE(eightDigits(0x3031323334353637 + 0x0A));  // a letter among them
}

}  // namespace
}  // namespace doz::utils::detail
