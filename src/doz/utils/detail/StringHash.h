#pragma once

// The hash of texts over their UTF-16 code units, with its vector arithmetic: a header of its own,
// so that the SIMD intrinsics reach only the hash tables and the few sources that hash texts, not
// every user of the number rules (doz/utils/JavaNumbers.h).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace doz::utils {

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

}  // namespace doz::utils
