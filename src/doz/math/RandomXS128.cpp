/*
 * Implements the generator's draws: nextLong() advances two 64-bit state words, and the other
 * draws cut, scale or reduce its result. Normal values are built in pairs on nextDouble() with one
 * kept back, so code that replaces the state must also call forgetGaussian(). A single seed is
 * hashed by seedFrom(), while a pair of words is stored as given.
 */
#include "doz/math/RandomXS128.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// 2^-53 and 2^-24 match the 53 and 24 bits that the shifts keep, so the largest double drawn,
// (2^53 - 1) / 2^53, stays below 1.
constexpr double kNormDouble = 1.0 / (1LL << 53);
constexpr double kNormFloat = 1.0 / (1LL << 24);

uint64_t murmurHash3(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// Clock-based seed; the counter keeps generators made within one clock tick apart.
int64_t clockSeed() {
    static std::atomic<uint64_t> made{0};
    const auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The multiplier is odd, so distinct counts give distinct products modulo 2^64 and equal ticks
    // cannot give equal seeds.
    return static_cast<int64_t>(ticks ^ (made.fetch_add(1) * 0x9E3779B97F4A7C15ull));
}

}  // namespace

double RandomBase::nextGaussian() {
    if (haveNextGaussian) {
        haveNextGaussian = false;
        return nextGaussian_;
    }
    double v1, v2, s;
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
    } while (s >= 1 || s == 0);
    // s must lie strictly between 0 and 1 here: log(0) is infinite, and above 1 the root would
    // take a negative number.
    const double multiplier = std::sqrt(-2 * std::log(s) / s);
    nextGaussian_ = v2 * multiplier;
    haveNextGaussian = true;
    return v1 * multiplier;
}

RandomXS128::RandomXS128() { seedFrom(clockSeed()); }

RandomXS128::RandomXS128(int64_t seed) { seedFrom(seed); }

RandomXS128::RandomXS128(int64_t seed0, int64_t seed1)
    : seed0(static_cast<uint64_t>(seed0)), seed1(static_cast<uint64_t>(seed1)) {}

int64_t RandomXS128::nextLong() {
    uint64_t s1 = seed0;
    const uint64_t s0 = seed1;
    seed0 = s0;
    s1 ^= s1 << 23;
    seed1 = s1 ^ s0 ^ (s0 >> 26) ^ (s1 >> 17);
    return static_cast<int64_t>(seed1 + s0);
}

int32_t RandomXS128::next(int32_t bits) {
    const uint64_t mask = (uint64_t{1} << (bits & 63)) - 1;
    return static_cast<int32_t>(static_cast<uint64_t>(nextLong()) & mask);
}

int32_t RandomXS128::nextInt() { return static_cast<int32_t>(nextLong()); }

int32_t RandomXS128::nextInt(int32_t n) { return static_cast<int32_t>(nextLong(static_cast<int64_t>(n))); }

int64_t RandomXS128::nextLong(int64_t n) {
    if (n <= 0) utils::throwIllegalArgumentException("n must be positive");
    // Rejects draws from the incomplete top bucket, which would favour small values.
    for (;;) {
        const auto bits = static_cast<int64_t>(static_cast<uint64_t>(nextLong()) >> 1);
        const int64_t value = bits % n;
        // The sum is the last number of the bucket; past 2^63 - 1 it turns negative when cast, and
        // the draw is repeated. For n = 10, 9223372036854775805 is rejected because its bucket
        // would end at 9223372036854775809.
        if (static_cast<int64_t>(static_cast<uint64_t>(bits - value) + static_cast<uint64_t>(n - 1)) >= 0) return value;
    }
}

double RandomXS128::nextDouble() { return static_cast<double>(static_cast<uint64_t>(nextLong()) >> 11) * kNormDouble; }

float RandomXS128::nextFloat() {
    return static_cast<float>(static_cast<double>(static_cast<uint64_t>(nextLong()) >> 40) * kNormFloat);
}

bool RandomXS128::nextBoolean() { return (nextLong() & 1) != 0; }

void RandomXS128::nextBytes(std::span<int8_t> bytes) {
    // From the end down: each draw fills up to eight bytes, lowest byte first.
    size_t i = bytes.size();
    while (i != 0) {
        size_t n = i < 8 ? i : 8;
        auto bits = static_cast<uint64_t>(nextLong());
        for (; n-- > 0; bits >>= 8) bytes[--i] = static_cast<int8_t>(bits & 0xFF);
    }
}

void RandomXS128::setSeed(int64_t seed) { seedFrom(seed); }

void RandomXS128::seedFrom(int64_t seed) {
    // The hash maps only 0 to 0, so a nonzero start makes both words nonzero; an all-zero state
    // would return 0 forever.
    const uint64_t s = seed == 0 ? uint64_t{1} << 63 : static_cast<uint64_t>(seed);
    seed0 = murmurHash3(s);
    seed1 = murmurHash3(seed0);
    forgetGaussian();
}

void RandomXS128::setState(int64_t seed0, int64_t seed1) {
    this->seed0 = static_cast<uint64_t>(seed0);
    this->seed1 = static_cast<uint64_t>(seed1);
    forgetGaussian();
}

int64_t RandomXS128::getState(int32_t which) const { return static_cast<int64_t>(which == 0 ? seed0 : seed1); }

}  // namespace doz::math
