/*
 * Holds the throwing half of the range check, so the inline check only compares and calls.
 */
#include "doz/utils/ArrayChecks.h"

#include <string>

#include "doz/utils/Exceptions.h"

namespace doz::utils {

void throwArrayIndexOutOfBounds(int64_t index, std::size_t length) {
    throw ArrayIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " +
                                         std::to_string(length));
}

namespace array_checks_detail {

void throwArrayRange(std::size_t length, int64_t begin) {
    const auto size = static_cast<int64_t>(length);
    // With length 4, range 2 to 6 reports index 4, but 6 to 8 reports 6.
    throwArrayIndexOutOfBounds(begin < 0 || begin > size ? begin : size, length);
}

}  // namespace array_checks_detail

}  // namespace doz::utils
