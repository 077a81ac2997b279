#pragma once

#include <cstdint>

#include "doz/utils/IntArray.h"
#include "doz/utils/detail/ObjectNumberMap.h"

namespace doz::utils {

/// Hash map from keys of type K to unboxed 32-bit ints (counters, codes, locations). Every read
/// takes a default for an absent key and getAndIncrement counts in one probe; int arithmetic
/// wraps. Keys follow the element rules of Elements.h; a null key is refused. Not safe for
/// concurrent use.
template <typename K>
class ObjectIntMap : public detail::ObjectNumberMap<K, int32_t, IntArray> {
public:
    using detail::ObjectNumberMap<K, int32_t, IntArray>::ObjectNumberMap;
};

}  // namespace doz::utils
