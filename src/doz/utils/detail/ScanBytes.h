#pragma once

// A run of text bytes looked at together: 16 at a time where the target has vector
// instructions, 8 at a time in a word elsewhere. Each question answers with a mask of the bytes
// of the run that match, bit i for byte i. Reading a run needs kScanWidth readable bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace doz::utils::detail {

/// The shortest text ScanBytes::ends reads.
inline constexpr size_t kShortestEnds = 4;

#if defined(__SSE2__)
inline constexpr size_t kScanWidth = 16;

struct ScanBytes {
    __m128i bytes;
    explicit ScanBytes(const char* at) : bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {}
    explicit ScanBytes(__m128i bytes) : bytes(bytes) {}
    /// A text of kShortestEnds to kScanWidth bytes, read as its first and its last 8 or 4 bytes
    /// (which overlap when it is shorter, and repeat to fill the run): every byte is looked at,
    /// so a mask tells whether any byte of the text matches, though not which one.
    static ScanBytes ends(const char* at, size_t size) {
        if (size >= 8) {
            return ScanBytes(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + size - 8))));
        }
        int32_t first;
        int32_t last;
        std::memcpy(&first, at, sizeof first);
        std::memcpy(&last, at + size - sizeof last, sizeof last);
        return ScanBytes(_mm_setr_epi32(first, last, first, last));
    }
    uint32_t equal(char c) const {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    }
    /// Bytes below 0x20 (control characters).
    uint32_t controls() const {
        const __m128i limit = _mm_set1_epi8(0x1F);
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, limit), limit)));
    }
    uint32_t beyondAscii() const { return static_cast<uint32_t>(_mm_movemask_epi8(bytes)); }
};
#else
inline constexpr size_t kScanWidth = 8;

struct ScanBytes {
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHighs = 0x8080808080808080ull;
    uint64_t bytes;
    explicit ScanBytes(const char* at) {
        std::memcpy(&bytes, at, sizeof bytes);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    }
    explicit ScanBytes(uint64_t bytes) : bytes(bytes) {}
    /// A text of kShortestEnds to kScanWidth bytes, read as its first and its last 4 bytes (which
    /// overlap when it is shorter): every byte is looked at, so a mask tells whether any byte of
    /// the text matches, though not which one.
    static ScanBytes ends(const char* at, size_t size) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, at, sizeof first);
        std::memcpy(&last, at + size - sizeof last, sizeof last);
        return ScanBytes(first | static_cast<uint64_t>(last) << 32);
    }
    uint32_t equal(char c) const { return zeros(bytes ^ (kOnes * static_cast<unsigned char>(c))); }
    /// Bytes below 0x20 (control characters).
    uint32_t controls() const { return zeros(bytes & (kOnes * 0xE0)); }
    uint32_t beyondAscii() const { return packed(bytes & kHighs); }
    /// Exact: each byte is tested on its own (no borrow crosses bytes).
    static uint32_t zeros(uint64_t x) { return packed(~(((x & ~kHighs) + ~kHighs) | x) & kHighs); }
    /// The high bit of each byte gathered into the low eight bits.
    static uint32_t packed(uint64_t highs) { return static_cast<uint32_t>(((highs >> 7) * 0x0102040810204080ull) >> 56); }
};
#endif

}  // namespace doz::utils::detail
