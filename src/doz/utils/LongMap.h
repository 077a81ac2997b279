#pragma once

#include <cstdint>

#include "doz/utils/LongArray.h"
#include "doz/utils/detail/NumberKeyedMap.h"

namespace doz::utils {

/// Hash map from 64-bit long keys to values of type V, keys stored unboxed; values may be null
/// (V{} for a value type). Key 0 lives beside the table, so it is iterated first and printed
/// first. Lookups, insertions and removals allocate nothing but a grown table; iterators follow
/// the reuse rule of Iteration.h. Not safe for concurrent use.
template <typename V>
class LongMap : public detail::NumberKeyedMap<int64_t, V, LongArray> {
public:
    using detail::NumberKeyedMap<int64_t, V, LongArray>::NumberKeyedMap;
};

}  // namespace doz::utils
