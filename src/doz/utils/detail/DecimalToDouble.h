#pragma once

// Decimal digits and doubles without text in between: a reader that has gathered a number's
// digits as one integer and knows where the point stood gets the correctly rounded double from
// them (an exact division when both parts are exact doubles, else one or two 64-bit products with
// a 128-bit power of five); and a double is rounded exactly to a number of decimal places, so a
// number's text can be told to follow from its value.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace doz::utils::detail {

/// Whether the 8 bytes are all decimal digits.
inline bool eightDigits(uint64_t bytes) {
    return (((bytes & 0xF0F0F0F0F0F0F0F0) | (((bytes + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ==
            0x3333333333333333);
}

/// The value of 8 decimal digits, the first in the lowest byte.
inline uint32_t valueOfEightDigits(uint64_t bytes) {
    constexpr uint64_t kMask = 0x000000FF000000FF;
    constexpr uint64_t kHigh = 100 + (uint64_t{1000000} << 32);
    constexpr uint64_t kLow = 1 + (uint64_t{10000} << 32);
    bytes -= 0x3030303030303030;
    bytes = (bytes * 10) + (bytes >> 8);
    return static_cast<uint32_t>((((bytes & kMask) * kHigh) + (((bytes >> 16) & kMask) * kLow)) >> 32);
}

/// Reads decimal digits from `at` up to `end` into `value` (which wraps past 19 digits); where
/// they end.
inline const char* readDigits(const char* at, const char* end, uint64_t& value) {
    static_assert(std::endian::native == std::endian::little);
    while (end - at >= 8) {
        uint64_t bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        if (!eightDigits(bytes)) break;
        value = value * 100000000 + valueOfEightDigits(bytes);
        at += 8;
    }
    for (; at < end && static_cast<unsigned>(*at - '0') <= 9; ++at) value = value * 10 + static_cast<uint64_t>(*at - '0');
    return at;
}

namespace decimal_to_double {

inline constexpr int32_t kSmallestPower = -27;
inline constexpr int32_t kLargestPower = 27;

struct Power {
    uint64_t high;
    uint64_t low;
};

/// 5^q for q in [kSmallestPower, kLargestPower] to 128 bits, shifted so the top bit is set: cut
/// for q >= 0 (where it is exact), one above the cut for q < 0, so that a product from an exact
/// halfway value shows as one.
constexpr std::array<Power, kLargestPower - kSmallestPower + 1> kPowersOfFive = [] {
    std::array<Power, kLargestPower - kSmallestPower + 1> powers{};
    for (int32_t q = kSmallestPower; q <= kLargestPower; ++q) {
        uint64_t five = 1;
        for (int32_t i = 0; i < (q < 0 ? -q : q); ++i) five *= 5;
        unsigned __int128 value = 0;
        if (q >= 0) {
            value = static_cast<unsigned __int128>(five) << 64;
            while ((value >> 127) == 0) value <<= 1;
        } else {
            // 2^k / 5^-q by long division, k chosen so the quotient has 128 bits.
            const int32_t bits = 64 - std::countl_zero(five);
            const int32_t k = bits + 127;
            unsigned __int128 rest = 0;
            for (int32_t bit = k; bit >= 0; --bit) {
                rest = rest * 2 + (bit == k ? 1 : 0);
                value = value * 2 + (rest >= five ? 1 : 0);
                if (rest >= five) rest -= five;
            }
            value += 1;
        }
        powers[static_cast<size_t>(q - kSmallestPower)] = {static_cast<uint64_t>(value >> 64), static_cast<uint64_t>(value)};
    }
    return powers;
}();

inline unsigned __int128 product(uint64_t a, uint64_t b) { return static_cast<unsigned __int128>(a) * b; }

}  // namespace decimal_to_double

/// digits × 10^power10, correctly rounded (to nearest, ties to even); nullopt when the power is
/// outside [-27, 27]. `digits` is not 0.
inline std::optional<double> decimalToDouble(uint64_t digits, int32_t power10) {
    using namespace decimal_to_double;
    constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Both parts exact doubles: one correctly rounded operation.
    if (digits <= (uint64_t{1} << 53) && power10 >= -22 && power10 <= 22) {
        const auto value = static_cast<double>(digits);
        return power10 < 0 ? value / kExactPowersOfTen[static_cast<size_t>(-power10)]
                           : value * kExactPowersOfTen[static_cast<size_t>(power10)];
    }
    if (power10 < kSmallestPower || power10 > kLargestPower) return std::nullopt;
    const int32_t leadingZeros = std::countl_zero(digits);
    const uint64_t normalized = digits << leadingZeros;
    const Power& power = kPowersOfFive[static_cast<size_t>(power10 - kSmallestPower)];
    unsigned __int128 first = product(normalized, power.high);
    auto high = static_cast<uint64_t>(first >> 64);
    auto low = static_cast<uint64_t>(first);
    // The 55 bits kept are certain unless every bit below them is set: then the next 64 bits of
    // the power decide.
    if ((high & 0x1FF) == 0x1FF) {
        const auto second = static_cast<uint64_t>(product(normalized, power.low) >> 64);
        low += second;
        if (second > low) ++high;
    }
    const auto upperBit = static_cast<int32_t>(high >> 63);
    const int32_t shift = upperBit + 9;
    uint64_t mantissa = high >> shift;
    int32_t exponent = (((152170 + 65536) * power10) >> 16) + 63 + upperBit - leadingZeros + 1023;
    // Exactly halfway between two doubles: round to the even one.
    if (low <= 1 && power10 >= -4 && power10 <= 23 && (mantissa & 3) == 1 && (mantissa << shift) == high) {
        mantissa &= ~uint64_t{1};
    }
    mantissa += mantissa & 1;
    mantissa >>= 1;
    if (mantissa >= (uint64_t{2} << 52)) {
        mantissa = uint64_t{1} << 52;
        ++exponent;
    }
    mantissa &= ~(uint64_t{1} << 52);
    // Within [1e-27 × 1, 1e27 × 2^64]: never subnormal nor infinite.
    return std::bit_cast<double>(mantissa | static_cast<uint64_t>(exponent) << 52);
}

namespace decimal_to_double {

/// 5^n exactly, for n up to 27 (the largest below 2^63).
constexpr std::array<uint64_t, 28> kExactPowersOfFive = [] {
    std::array<uint64_t, 28> powers{};
    uint64_t power = 1;
    for (auto& slot : powers) {
        slot = power;
        power *= 5;
    }
    return powers;
}();

}  // namespace decimal_to_double

/// |value| × 10^places rounded half to even, exactly; nullopt when it is not finite, places is
/// above 27 or the result does not fit 64 bits.
inline std::optional<uint64_t> scaledDigits(double value, uint32_t places) {
    using decimal_to_double::kExactPowersOfFive;
    if (places >= kExactPowersOfFive.size()) return std::nullopt;
    const auto bits = std::bit_cast<uint64_t>(value);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    const auto biased = static_cast<int32_t>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF) return std::nullopt;
    if (biased == 0 && mantissa == 0) return 0;
    if (biased != 0) mantissa |= uint64_t{1} << 52;
    // |value| × 10^places = mantissa × 5^places × 2^shift, the product below 2^116.
    const int32_t shift = (biased == 0 ? 1 : biased) - 1075 + static_cast<int32_t>(places);
    const unsigned __int128 product = decimal_to_double::product(mantissa, kExactPowersOfFive[places]);
    if (shift >= 0) {
        if (shift >= 64 || (product >> (64 - shift)) != 0) return std::nullopt;
        return static_cast<uint64_t>(product << shift);
    }
    const int32_t drop = -shift;
    if (drop >= 120) return 0;  // below 2^-4: rounds to 0
    unsigned __int128 kept = product >> drop;
    const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << drop) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if ((kept >> 64) != 0) return std::nullopt;
    return static_cast<uint64_t>(kept);
}

/// Whether |value| rounded to `places` decimal places (exactly, half to even) gives `digits`.
inline bool roundsTo(double value, uint64_t digits, uint32_t places) { return scaledDigits(value, places) == digits; }

}  // namespace doz::utils::detail
