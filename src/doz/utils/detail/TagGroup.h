#pragma once

// A run of slot tags read at once. Linear probing visits consecutive slots, so a probe reads
// the tags of the slots ahead of it in one load and learns, without a branch per slot, which
// of them may hold the searched key and where the first empty slot is.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace doz::utils::detail {

/// The tag of an empty slot. An occupied slot's tag is 7 bits of its key's hash, so only an
/// empty slot has the high bit set.
inline constexpr uint8_t kEmptyTag = 0x80;

#if defined(__SSE2__)

/// Sixteen tags; bit i of a mask stands for the slot i places after the first.
class TagGroup {
public:
    static constexpr int32_t kWidth = 16;

    explicit TagGroup(const uint8_t* tags) : tags(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tags))) {}

    /// The slots whose tag is `tag`.
    uint32_t matching(uint8_t tag) const {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(tags, _mm_set1_epi8(static_cast<char>(tag)))));
    }

    /// The empty slots.
    uint32_t empties() const { return static_cast<uint32_t>(_mm_movemask_epi8(tags)); }

    /// The occupied slots.
    uint32_t occupied() const { return ~empties() & 0xFFFFu; }

private:
    __m128i tags;
};

#else

/// Eight tags in a word; bit i of a mask stands for the slot i places after the first.
class TagGroup {
public:
    static constexpr int32_t kWidth = 8;

    explicit TagGroup(const uint8_t* tags) { std::memcpy(&word, tags, sizeof word); }

    /// The slots whose tag is `tag`, and possibly a few more above a real match (a borrow
    /// spills into the next byte): callers compare the keys anyway.
    uint32_t matching(uint8_t tag) const {
        const uint64_t differences = word ^ (kOnes * tag);
        return packed((differences - kOnes) & ~differences);
    }

    uint32_t empties() const { return packed(word); }

    uint32_t occupied() const { return ~empties() & 0xFFu; }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHighs = 0x8080808080808080ull;

    /// The high bit of each byte, gathered into the low eight bits (byte i to bit i).
    static uint32_t packed(uint64_t bytes) {
        uint64_t highs = bytes & kHighs;
        if constexpr (std::endian::native == std::endian::big) highs = __builtin_bswap64(highs);
        return static_cast<uint32_t>(((highs >> 7) * 0x0102040810204080ull) >> 56);
    }

    uint64_t word;
};

#endif

}  // namespace doz::utils::detail
