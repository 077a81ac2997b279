#pragma once

#include <cstdint>

#include "doz/utils/NumberArray.h"

namespace doz::utils {

/// Growable array of 16-bit ints with public `items` and `size`; arithmetic keeps the low 16 bits.
class ShortArray : public NumberArray<int16_t, ShortArray> {
public:
    using NumberArray::NumberArray;
    using NumberArray::add;

    /// Appends the low 16 bits of value (70000 appends 4464).
    void add(int32_t value) { NumberArray::add(static_cast<int16_t>(value)); }
};

}  // namespace doz::utils
