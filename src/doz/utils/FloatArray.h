#pragma once

#include <cmath>
#include <cstdint>

#include "doz/utils/NumberArray.h"

namespace doz::utils {

/// Growable array of 32-bit floats with public `items` and `size`. Searches and equality use
/// IEEE equality: 0.0 finds -0.0 and NaN is never found.
class FloatArray : public NumberArray<float, FloatArray> {
public:
    using NumberArray::NumberArray;
    using NumberArray::equals;

    /// Equal within epsilon at every position (a NaN difference passes); both arrays ordered.
    bool equals(const FloatArray& other, float epsilon) const {
        if (&other == this) return true;
        if (other.size != size || !ordered || !other.ordered) return false;
        for (int32_t i = 0; i < size; i++) {
            if (std::abs(items[i] - other.items[i]) > epsilon) return false;
        }
        return true;
    }
};

}  // namespace doz::utils
