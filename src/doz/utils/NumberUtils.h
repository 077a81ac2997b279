#pragma once

// Floating-point numbers and their bit patterns, and the ABGR colour that vertex data packs
// into one float.

#include <cstdint>

#include "doz/utils/JavaNumbers.h"

namespace doz::utils {

class NumberUtils {
public:
    NumberUtils() = delete;

    /// Every NaN gives 0x7FC00000.
    static int32_t floatToIntBits(float value) { return ::doz::utils::floatToIntBits(value); }
    /// The bits as stored, NaN payloads included.
    static int32_t floatToRawIntBits(float value) { return ::doz::utils::floatToRawIntBits(value); }
    static float intBitsToFloat(int32_t bits) { return ::doz::utils::intBitsToFloat(bits); }
    /// Every NaN gives 0x7FF8000000000000.
    static int64_t doubleToLongBits(double value) { return ::doz::utils::doubleToLongBits(value); }
    static double longBitsToDouble(int64_t bits) { return ::doz::utils::longBitsToDouble(bits); }

    /// Clears the lowest alpha bit so the float is never NaN or infinite: alpha 255 is stored as 254.
    static float intToFloatColor(int32_t value) {
        return ::doz::utils::intBitsToFloat(static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFEFFFFFFu));
    }

    /// The packed colour back: alpha 254 becomes 255 again, every other alpha is unchanged.
    static int32_t floatToIntColor(float value) {
        const int32_t bits = ::doz::utils::floatToRawIntBits(value);
        // 32-bit float arithmetic: 254 * (255/254) is exactly 255; a product of 256 shifts out.
        const int32_t alpha = f2i(static_cast<float>(ushr(bits, 24)) * (255.0f / 254.0f));
        return bits | static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24);
    }
};

}  // namespace doz::utils
