#pragma once

// The open-addressing scheme shared by every hash container: table sizes from a capacity and a
// load factor, growth thresholds, the multiplicative slot function and the slot tags.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "doz/math/MathUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils::hashtables {

/// Slots needed for `capacity` entries at `loadFactor`: a power of two from 2 to 2^30.
inline int32_t tableSize(int32_t capacity, float loadFactor) {
    if (capacity < 0) throwIllegalArgumentException("capacity must be >= 0: " + std::to_string(capacity));
    const float required = static_cast<float>(capacity) / loadFactor;
    const int64_t ceiling = f2l(std::ceil(required));
    const int32_t needed = static_cast<int32_t>(ceiling > INT32_MAX ? INT32_MAX : (ceiling < 2 ? 2 : ceiling));
    if (ceiling > (int64_t{1} << 30)) {
        throwIllegalArgumentException("The required capacity is too large: " + std::to_string(capacity));
    }
    return doz::math::MathUtils::nextPowerOfTwo(needed);
}

/// Checks a load factor is strictly between 0 and 1 (NaN fails).
inline void checkLoadFactor(float loadFactor) {
    if (!(loadFactor > 0 && loadFactor < 1)) {
        throwIllegalArgumentException("loadFactor must be > 0 and < 1: " + floatToString(loadFactor));
    }
}

/// Entries a table of `tableLength` slots holds before it doubles (32-bit float product).
inline int32_t threshold(int32_t tableLength, float loadFactor) {
    return f2i(static_cast<float>(tableLength) * loadFactor);
}

/// Leading zero bits of the 64-bit mask: the shift that leaves log2(table size) top bits.
inline int32_t shiftFor(int32_t mask) {
    return std::countl_zero(static_cast<uint64_t>(static_cast<int64_t>(mask)));
}

/// A 32-bit hash spread over 64 bits: sign-extended, times 0x9E3779B97F4A7C15. A table's home
/// slot for the hash is the top bits of the product.
inline uint64_t spread(int32_t hash) {
    return static_cast<uint64_t>(static_cast<int64_t>(hash)) * UINT64_C(0x9E3779B97F4A7C15);
}

/// A 64-bit key spread over 64 bits: the high half is folded into the low one first, so keys
/// that differ only there spread too; then multiplied as above.
inline uint64_t spread(int64_t key) { return static_cast<uint64_t>(key ^ ushr(key, 32)) * UINT64_C(0x9E3779B97F4A7C15); }

/// Home slot of a 32-bit hash.
inline int32_t place(int32_t hash, int32_t shift) { return static_cast<int32_t>(spread(hash) >> shift); }

/// Home slot of a 64-bit key.
inline int32_t place(int64_t key, int32_t shift) { return static_cast<int32_t>(spread(key) >> shift); }

/// The 7 bits of a spread hash a table keeps per slot to pass over most other keys without
/// comparing them: bits 26 to 32, below the home bits of any table (at most 2^30 slots).
inline uint8_t tagOf(uint64_t spread) { return static_cast<uint8_t>((spread >> 26) & 0x7F); }

}  // namespace doz::utils::hashtables
