#pragma once

// Number rules the engine shares with its data formats and peers: saturating float-to-int
// conversion, wrapping integer arithmetic, bit patterns and hashes of numbers, and the shortest
// decimal text of floats and doubles, the float text reader, and float min/max. Every container,
// formatter and message uses these helpers instead of re-typing the rules. The hash of texts, with
// its vector arithmetic, is in doz/utils/detail/StringHash.h, for the sources that hash texts.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace doz::utils {

// Saturating conversions toward zero; NaN gives 0 (plain casts are undefined out of range).
int32_t f2i(float value);
int64_t f2l(float value);
int32_t d2i(double value);
int64_t d2l(double value);

// Wrapping two's-complement arithmetic (signed overflow is undefined in C++).
inline int32_t wrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t wrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t wrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t wrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int64_t wrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t wrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t wrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
inline int64_t wrapNeg(int64_t a) { return static_cast<int64_t>(0u - static_cast<uint64_t>(a)); }

/// Unsigned right shift of the bit pattern (the ">>>" of the data formats).
inline int32_t ushr(int32_t value, int bits) { return static_cast<int32_t>(static_cast<uint32_t>(value) >> (bits & 31)); }
inline int64_t ushr(int64_t value, int bits) { return static_cast<int64_t>(static_cast<uint64_t>(value) >> (bits & 63)); }

// Bit patterns: the canonical forms fold every NaN into one pattern; the raw forms keep it.
inline int32_t floatToRawIntBits(float value) { return std::bit_cast<int32_t>(value); }
inline int32_t floatToIntBits(float value) { return value != value ? 0x7FC00000 : std::bit_cast<int32_t>(value); }
inline float intBitsToFloat(int32_t bits) { return std::bit_cast<float>(bits); }
inline int64_t doubleToRawLongBits(double value) { return std::bit_cast<int64_t>(value); }
inline int64_t doubleToLongBits(double value) {
    return value != value ? INT64_C(0x7FF8000000000000) : std::bit_cast<int64_t>(value);
}
inline double longBitsToDouble(int64_t bits) { return std::bit_cast<double>(bits); }

// Hash codes of single numbers, as the data formats and text forms define them.
inline int32_t hashOf(int64_t value) { return static_cast<int32_t>(value ^ ushr(value, 32)); }
inline int32_t hashOf(float value) { return floatToIntBits(value); }
inline int32_t hashOf(double value) { return hashOf(doubleToLongBits(value)); }
inline int32_t hashOf(bool value) { return value ? 1231 : 1237; }

/// Shortest round-trip decimal text: at least one digit after the point, plain notation for
/// 1e-3 <= |v| < 1e7, otherwise "d.dddE<exp>"; "-0.0", "NaN", "Infinity", "-Infinity".
std::string floatToString(float value);
std::string doubleToString(double value);

/// Reads one float: surrounding characters up to the space are ignored, then an optional sign and
/// "NaN", "Infinity" or a decimal number with an optional exponent and an optional f, F, d or D
/// suffix, rounded once to the nearest float. Too large gives the infinity of the sign, too small
/// a zero. Any other text gives nullopt.
std::optional<float> parseFloat(std::string_view text);
/// The same rules, rounded once to the nearest double.
std::optional<double> parseDouble(std::string_view text);
/// An optional sign and at least one decimal digit, within the 64-bit range; nothing else.
std::optional<int64_t> parseLong(std::string_view text);

/// Minimum that lets a NaN through and puts -0 below +0.
inline float floatMin(float a, float b) {
    if (a != a || b != b) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return floatToRawIntBits(a) < 0 ? a : b;
    return a < b ? a : b;
}

/// Maximum that lets a NaN through and puts +0 above -0.
inline float floatMax(float a, float b) {
    if (a != a || b != b) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return floatToRawIntBits(a) < 0 ? b : a;
    return a > b ? a : b;
}

}  // namespace doz::utils
