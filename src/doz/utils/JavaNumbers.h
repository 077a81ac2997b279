#pragma once

// Number rules the engine shares with its data formats and peers: saturating float-to-int
// conversion, wrapping integer arithmetic, bit patterns and hashes of numbers, and the shortest
// decimal text of floats and doubles, the float text reader, and float min/max. Every container,
// formatter and message uses these helpers instead of re-typing the rules.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace string_hash_detail {

// The hash of ASCII text goes a chunk of bytes at a time: the chunk's units weighted by powers
// of 31 and summed, as lanes of vector or word arithmetic, instead of one dependent
// multiplication per unit. A chunk holds its bytes at its top, the last one weighted 1, and
// zeros below; a text with a byte past ASCII goes unit by unit instead.

constexpr uint32_t powerOf31(int n) { return n == 0 ? 1u : 31u * powerOf31(n - 1); }

/// Eight bytes of text, the first in the lowest byte of the word.
inline uint64_t loadWord(const char* bytes) {
    uint64_t word;
    __builtin_memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

inline uint64_t loadHalf(const char* bytes) {
    uint32_t half;
    __builtin_memcpy(&half, bytes, sizeof half);
    if constexpr (std::endian::native == std::endian::big) half = __builtin_bswap32(half);
    return half;
}

/// A text of 1 to 8 bytes at the top of a word: whole, in two overlapping halves, or as three
/// single bytes, never reading outside the text.
inline uint64_t topWord(const char* text, size_t size) {
    if (size == 8) return loadWord(text);
    const size_t low = 8 * (8 - size);
    if (size >= 4) return loadHalf(text) << low | loadHalf(text + size - 4) << 32;
    const auto byte = [text](size_t i) { return uint64_t{static_cast<unsigned char>(text[i])}; };
    return byte(0) << low | byte(size / 2) << (low + 8 * (size / 2)) | byte(size - 1) << 56;
}

#if defined(__SSE2__)

struct Chunk {
    static constexpr size_t kBytes = 16;
    __m128i bytes;

    static Chunk at(const char* text) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(text))}; }

    /// The last `left` (1 to 16) bytes of a text of at least 16.
    static Chunk last(const char* text, size_t size, size_t left) {
        alignas(16) static constexpr uint8_t kKeep[32] = {0,    0,    0,    0,    0,    0,    0,    0,
                                                          0,    0,    0,    0,    0,    0,    0,    0,
                                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + left));
        return {_mm_and_si128(at(text + size - 16).bytes, keep)};
    }

    /// A whole text of 1 to 15 bytes.
    static Chunk whole(const char* text, size_t size) {
        if (size <= 8) return {_mm_set_epi64x(static_cast<int64_t>(topWord(text, size)), 0)};
        // The first bytes of the text rise above the low word; the last 8 fill the high one.
        const uint64_t first = loadWord(text) << (8 * (16 - size));
        return {_mm_set_epi64x(static_cast<int64_t>(loadWord(text + size - 8)), static_cast<int64_t>(first))};
    }

    bool ascii() const { return _mm_movemask_epi8(bytes) == 0; }

    /// Sum of byte i times 31^(15 - i), modulo 2^32: pairs and quads of units as 16-bit
    /// multiply-adds (8160 * 962 < 2^31), the four quads by 32-bit multiplications.
    uint32_t sum() const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i byThirtyOne = _mm_set1_epi32(0x0001001F);
        const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), byThirtyOne),
                                              _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), byThirtyOne));
        const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010000 | (31 * 31)));
        const __m128i even = _mm_mul_epu32(quads, _mm_set_epi32(0, static_cast<int>(powerOf31(4)), 0,
                                                                static_cast<int>(powerOf31(12))));
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(quads, 32), _mm_set_epi32(0, 1, 0, static_cast<int>(powerOf31(8))));
        const __m128i both = _mm_add_epi64(even, odd);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(both)) +
               static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(both, both)));
    }
};

#else

struct Chunk {
    static constexpr size_t kBytes = 8;
    uint64_t bytes;

    static Chunk at(const char* text) { return {loadWord(text)}; }

    /// The last `left` (1 to 8) bytes of a text of at least 8.
    static Chunk last(const char* text, size_t size, size_t left) {
        return {loadWord(text + size - 8) & (~uint64_t{0} << (8 * (8 - left)))};
    }

    /// A whole text of 1 to 7 bytes.
    static Chunk whole(const char* text, size_t size) { return {topWord(text, size)}; }

    bool ascii() const { return (bytes & 0x8080808080808080ull) == 0; }

    /// Sum of byte i times 31^(7 - i), modulo 2^32, on lanes of 16, 32 and 64 bits: no lane
    /// overflows (255 * 32 < 2^16, 8160 * 962 < 2^32).
    uint32_t sum() const {
        constexpr uint64_t kBytes = 0x00FF00FF00FF00FFull;
        constexpr uint64_t kPairs = 0x0000FFFF0000FFFFull;
        const uint64_t pairs = (bytes & kBytes) * 31 + ((bytes >> 8) & kBytes);
        const uint64_t quads = (pairs & kPairs) * (31 * 31) + ((pairs >> 16) & kPairs);
        return static_cast<uint32_t>(quads) * powerOf31(4) + static_cast<uint32_t>(quads >> 32);
    }
};

#endif

inline constexpr uint32_t kPowers[17] = {
    powerOf31(0),  powerOf31(1),  powerOf31(2),  powerOf31(3),  powerOf31(4),  powerOf31(5),
    powerOf31(6),  powerOf31(7),  powerOf31(8),  powerOf31(9),  powerOf31(10), powerOf31(11),
    powerOf31(12), powerOf31(13), powerOf31(14), powerOf31(15), powerOf31(16)};

/// The hash of a text that holds a byte past ASCII, unit by unit.
int32_t hashBeyondAscii(std::string_view utf8);
/// The hash of a text of a chunk or more. Kept out of line, so that the short texts' hash, the
/// common case of keys, is small enough to inline into every probe.
int32_t hashOfLong(std::string_view utf8);

}  // namespace string_hash_detail

/// Hash of a text over its UTF-16 code units: h = 31 h + unit, from h = 0.
inline int32_t stringHash(std::string_view utf8) {
    using namespace string_hash_detail;
    const char* text = utf8.data();
    const size_t size = utf8.size();
    if (size == 0) return 0;
    if (size < Chunk::kBytes) {
        const Chunk chunk = Chunk::whole(text, size);
        return chunk.ascii() ? static_cast<int32_t>(chunk.sum()) : hashBeyondAscii(utf8);
    }
    return hashOfLong(utf8);
}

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
