#pragma once

// Equality of two texts' bytes, tuned for the short texts that keys and member names are.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace doz::utils::detail {

template <typename Word>
Word loadBytesAs(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Whether `size` bytes at `a` and at `b` are equal. From 4 to 16 bytes they compare as two
/// words that overlap in the middle, without a call into the C library.
inline bool sameBytes(const char* a, const char* b, size_t size) {
    if (size >= 8 && size <= 16) {
        return loadBytesAs<uint64_t>(a) == loadBytesAs<uint64_t>(b) &&
               loadBytesAs<uint64_t>(a + size - 8) == loadBytesAs<uint64_t>(b + size - 8);
    }
    if (size >= 4 && size < 8) {
        return loadBytesAs<uint32_t>(a) == loadBytesAs<uint32_t>(b) &&
               loadBytesAs<uint32_t>(a + size - 4) == loadBytesAs<uint32_t>(b + size - 4);
    }
    return size == 0 || std::memcmp(a, b, size) == 0;
}

}  // namespace doz::utils::detail
