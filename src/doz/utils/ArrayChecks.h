#pragma once

// The one bounds check for float and other arrays handed to the engine by span: a range that
// does not fit fails with ArrayIndexOutOfBoundsException "Index n out of bounds for length L"
// before anything is written.

#include <cstddef>
#include <cstdint>

namespace doz::utils {

/// Throws ArrayIndexOutOfBoundsException "Index <index> out of bounds for length <length>".
[[noreturn]] void throwArrayIndexOutOfBounds(int64_t index, std::size_t length);

namespace array_checks_detail {
[[noreturn]] void throwArrayRange(std::size_t length, int64_t begin);
}  // namespace array_checks_detail

/// Fails unless indexes begin to end - 1 lie in an array of the given length; an empty range
/// always passes. The message names begin when it is negative, else the first missing index.
inline void checkArrayRange(std::size_t length, int64_t begin, int64_t end) {
    if (end > begin && (begin < 0 || end > static_cast<int64_t>(length))) {
        array_checks_detail::throwArrayRange(length, begin);
    }
}

}  // namespace doz::utils
