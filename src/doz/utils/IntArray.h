#pragma once

#include <cstdint>

#include "doz/utils/NumberArray.h"

namespace doz::utils {

/// Growable array of 32-bit ints with public `items` and `size`; arithmetic wraps.
class IntArray : public NumberArray<int32_t, IntArray> {
public:
    using NumberArray::NumberArray;
};

}  // namespace doz::utils
