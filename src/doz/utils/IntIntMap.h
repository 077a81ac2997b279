#pragma once

#include <cstdint>

#include "doz/utils/IntArray.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/NumberKeyedMap.h"

namespace doz::utils {

namespace detail {
extern template class KeyedTable<NumberKeySlots<int32_t, int32_t>>;
extern template class MapTable<NumberKeySlots<int32_t, int32_t>>;
extern template class NumberKeyedMapBase<int32_t, int32_t, IntArray, IntArray>;
}  // namespace detail

/// Hash map from 32-bit int keys to 32-bit int values, both stored unboxed. Every read takes a
/// default for an absent key; getAndIncrement counts in one probe, wrapping. Key 0 lives beside
/// the table, so it is iterated first and printed first. Not safe for concurrent use.
class IntIntMap : public detail::NumberKeyedMapBase<int32_t, int32_t, IntArray, IntArray> {
    using Base = detail::NumberKeyedMapBase<int32_t, int32_t, IntArray, IntArray>;

public:
    using Base::Base;

    void put(int32_t key, int32_t value);
    /// Maps key to value; returns the previous value, or defaultValue when the key was absent.
    int32_t put(int32_t key, int32_t value, int32_t defaultValue);
    /// Returns the value (defaultValue when absent) and stores it plus increment.
    int32_t getAndIncrement(int32_t key, int32_t defaultValue, int32_t increment);
    /// Removes the key; returns its value, or defaultValue when it was absent.
    int32_t remove(int32_t key, int32_t defaultValue);
    bool containsValue(int32_t value) const;
    /// A key holding value (key 0 first, then from the highest slot down), or notFound.
    int32_t findKey(int32_t value, int32_t notFound) const;
};

}  // namespace doz::utils
