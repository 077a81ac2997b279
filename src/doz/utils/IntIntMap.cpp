/*
 * Gives the int-to-int map its public operations by passing each one to the shared table base, and
 * instantiates that base's templates for this key and value type.
 */
#include "doz/utils/IntIntMap.h"

namespace doz::utils {

namespace detail {
// These definitions answer the extern template declarations in the header; without them, sources
// that include it would not link.
template class KeyedTable<NumberKeySlots<int32_t, int32_t>>;
template class MapTable<NumberKeySlots<int32_t, int32_t>>;
template class NumberKeyedMapBase<int32_t, int32_t, IntArray, IntArray>;
}  // namespace detail

// The previous value is dropped, so the default passed here does not matter.
void IntIntMap::put(int32_t key, int32_t value) { putValue(key, value, 0); }

int32_t IntIntMap::put(int32_t key, int32_t value, int32_t defaultValue) { return putValue(key, value, defaultValue); }

int32_t IntIntMap::getAndIncrement(int32_t key, int32_t defaultValue, int32_t increment) {
    return incrementValue(key, defaultValue, increment);
}

int32_t IntIntMap::remove(int32_t key, int32_t defaultValue) { return removeValue(key, defaultValue); }

bool IntIntMap::containsValue(int32_t value) const {
    return findValue([value](int32_t stored) { return stored == value; }) != NO_POSITION;
}

int32_t IntIntMap::findKey(int32_t value, int32_t notFound) const {
    return findKeyOf([value](int32_t stored) { return stored == value; }, notFound);
}

}  // namespace doz::utils
