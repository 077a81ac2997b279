/*
 * Fills, reads and compares a set of ints on top of the shared hash table. The bulk adds over
 * arrays end in one loop that checks each index, and the bulk adds reserve room before adding keys
 * one by one.
 */
#include "doz/utils/IntSet.h"

#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace detail {
template class KeyedTable<NumberKeySlots<int32_t, void>>;
}  // namespace detail

IntSet IntSet::with(std::span<const int32_t> keys) {
    IntSet set;
    set.addAll(keys);
    return set;
}

bool IntSet::add(int32_t key) { return addKey(key); }

// The span covers the whole backing storage, which may be longer than the array's size, so size is
// passed as the length.
void IntSet::addAll(const IntArray& array) { addAll(std::span<const int32_t>(array.items), 0, array.size); }

void IntSet::addAll(const IntArray& array, int32_t offset, int32_t length) {
    // The sum is taken in 64 bits: offset 2147483647 with length 1 gives 2147483648 and is refused
    // instead of wrapping negative. A negative offset can pass here and fails in the loop.
    if (int64_t{offset} + length > array.size) {
        throwIllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
                                      std::to_string(length) + " <= " + std::to_string(array.size));
    }
    addAll(std::span<const int32_t>(array.items), offset, length);
}

void IntSet::addAll(std::span<const int32_t> array) { addAll(array, 0, static_cast<int32_t>(array.size())); }

void IntSet::addAll(std::span<const int32_t> array, int32_t offset, int32_t length) {
    ensureCapacity(length);
    // The range is checked as the keys are added: the keys before the first index outside the
    // array stay added.
    for (int64_t i = offset, end = int64_t{offset} + length; i < end; i++) {
        if (i < 0 || i >= static_cast<int64_t>(array.size())) throwArrayIndexOutOfBounds(i, array.size());
        add(array[static_cast<size_t>(i)]);
    }
}

void IntSet::addAll(const IntSet& set) {
    ensureCapacity(set.size);
    set.forEachPosition([&](int32_t position) { add(set.keyAt(position)); });
}

bool IntSet::remove(int32_t key) { return removeKey(key); }

int32_t IntSet::first() const {
    const int32_t position = firstPosition();
    if (position == NO_POSITION) throwIllegalStateException("IntSet is empty.");
    return keyAt(position);
}

int32_t IntSet::hashCode() const {
    // Starting from size makes key 0 count although it adds nothing to the sum: {5} gives 1 + 5 =
    // 6, {0, 5} gives 2 + 5 = 7.
    int32_t h = size;
    for (const int32_t key : keyTable) h = wrapAdd(h, key);
    return h;
}

bool IntSet::equals(const IntSet& other) const { return sameKeys(other); }

std::string IntSet::toString() const {
    return joinDescending("[", ", ", "]",
                          [this](std::string& out, int32_t position) { out += std::to_string(keyAt(position)); });
}

}  // namespace doz::utils
