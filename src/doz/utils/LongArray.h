#pragma once

#include <cstdint>

#include "doz/utils/NumberArray.h"

namespace doz::utils {

/// Growable array of 64-bit ints with public `items` and `size`; arithmetic wraps.
class LongArray : public NumberArray<int64_t, LongArray> {
public:
    using NumberArray::NumberArray;
};

}  // namespace doz::utils
