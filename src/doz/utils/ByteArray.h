#pragma once

#include <cstdint>

#include "doz/utils/NumberArray.h"

namespace doz::utils {

/// Growable array of 8-bit ints with public `items` and `size`; arithmetic keeps the low 8 bits.
class ByteArray : public NumberArray<int8_t, ByteArray> {
public:
    using NumberArray::NumberArray;

    /// Removes the element at index and returns it sign-extended.
    int32_t removeIndex(int32_t index) { return NumberArray::removeIndex(index); }
};

}  // namespace doz::utils
