#pragma once

#include <cstdint>

#include "doz/utils/IntArray.h"
#include "doz/utils/detail/NumberKeyedMap.h"

namespace doz::utils {

/// Hash map from 32-bit int keys to values of type V, keys stored unboxed; values may be null
/// (V{} for a value type). Key 0 lives beside the table, so it is iterated first and printed
/// first. Lookups, insertions and removals allocate nothing but a grown table; iterators follow
/// the reuse rule of Iteration.h. Not safe for concurrent use.
template <typename V>
class IntMap : public detail::NumberKeyedMap<int32_t, V, IntArray> {
public:
    using detail::NumberKeyedMap<int32_t, V, IntArray>::NumberKeyedMap;
};

}  // namespace doz::utils
