#pragma once

#include <cstdint>
#include <initializer_list>

namespace doz::math {

/// Static numeric helpers and the engine's shared random numbers.
class MathUtils {
public:
    MathUtils() = delete;

    /// The smallest power of two not below value: 1 for 0 and 1; negative values give 0 and
    /// values above 2^30 wrap to the most negative int, so callers limit the value first.
    static constexpr int32_t nextPowerOfTwo(int32_t value) {
        if (value == 0) return 1;
        uint32_t v = static_cast<uint32_t>(value) - 1u;
        // Arithmetic shifts: a negative v keeps its sign bits.
        const bool negative = (v & 0x80000000u) != 0;
        for (int s : {1, 2, 4, 8, 16}) v |= negative ? ~(~v >> s) : (v >> s);
        return static_cast<int32_t>(v + 1u);
    }
};

}  // namespace doz::math
