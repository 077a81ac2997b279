#pragma once

#include "doz/utils/FloatArray.h"
#include "doz/utils/detail/ObjectNumberMap.h"

namespace doz::utils {

/// Hash map from keys of type K to unboxed 32-bit floats (weights, factors). Every read takes a
/// default for an absent key; values compare by float equality (0.0 equals -0.0, NaN equals
/// nothing), and -0.0 hashes as 0.0 so that equal maps hash alike. Keys follow the element rules
/// of Elements.h; a null key is refused. Not safe for concurrent use.
template <typename K>
class ObjectFloatMap : public detail::ObjectNumberMap<K, float, FloatArray> {
public:
    using detail::ObjectNumberMap<K, float, FloatArray>::ObjectNumberMap;
};

}  // namespace doz::utils
