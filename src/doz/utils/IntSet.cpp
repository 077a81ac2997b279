#include "doz/utils/IntSet.h"

#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::utils {

namespace detail {
template class KeyedTable<NumberKeySlots<int32_t>, void>;
}

IntSet IntSet::with(std::span<const int32_t> keys) {
    IntSet set;
    set.addAll(keys);
    return set;
}

bool IntSet::add(int32_t key) {
    if (key == 0) {
        if (hasZeroValue) return false;
        hasZeroValue = true;
        size++;
        return true;
    }
    const int32_t slot = locateKey(key);
    if (slot >= 0) return false;
    insertAt(-(slot + 1), key);
    return true;
}

void IntSet::addAll(const IntArray& array) { addAll(std::span<const int32_t>(array.items), 0, array.size); }

void IntSet::addAll(const IntArray& array, int32_t offset, int32_t length) {
    if (int64_t{offset} + length > array.size) {
        throw IllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
                                       std::to_string(length) + " <= " + std::to_string(array.size));
    }
    addAll(std::span<const int32_t>(array.items), offset, length);
}

void IntSet::addAll(std::span<const int32_t> array) { addAll(array, 0, static_cast<int32_t>(array.size())); }

void IntSet::addAll(std::span<const int32_t> array, int32_t offset, int32_t length) {
    if (length > 0 && (offset < 0 || int64_t{offset} + length > static_cast<int64_t>(array.size()))) {
        throw ArrayIndexOutOfBoundsException("range [" + std::to_string(offset) + ", " + std::to_string(offset) + " + " +
                                             std::to_string(length) + ") out of bounds for length " +
                                             std::to_string(array.size()));
    }
    ensureCapacity(length);
    for (int32_t i = 0; i < length; i++) add(array[static_cast<size_t>(offset + i)]);
}

void IntSet::addAll(const IntSet& set) {
    ensureCapacity(set.size);
    if (set.hasZeroValue) add(0);
    for (int32_t slot = 0, n = set.tableLength(); slot < n; slot++) {
        if (set.occupied(slot)) add(set.keyTable[slot]);
    }
}

bool IntSet::remove(int32_t key) {
    if (key == 0) {
        if (!hasZeroValue) return false;
        removeZeroKey();
        return true;
    }
    const int32_t slot = locateKey(key);
    if (slot < 0) return false;
    removeAt(slot);
    return true;
}

bool IntSet::contains(int32_t key) const { return key == 0 ? hasZeroValue : locateKey(key) >= 0; }

int32_t IntSet::first() const {
    if (hasZeroValue) return 0;
    for (int32_t slot = 0, n = tableLength(); slot < n; slot++) {
        if (occupied(slot)) return keyTable[slot];
    }
    throw IllegalStateException("IntSet is empty.");
}

int32_t IntSet::hashCode() const {
    int32_t h = size;
    for (const int32_t key : keyTable) h = wrapAdd(h, key);
    return h;
}

bool IntSet::equals(const IntSet& other) const {
    if (other.size != size || other.hasZeroValue != hasZeroValue) return false;
    for (int32_t slot = 0, n = tableLength(); slot < n; slot++) {
        if (occupied(slot) && !other.contains(keyTable[slot])) return false;
    }
    return true;
}

std::string IntSet::toString() const {
    if (size == 0) return "[]";
    std::string out;
    out.reserve(32);
    out += '[';
    const char* separator = "";
    if (hasZeroValue) {
        out += '0';
        separator = ", ";
    }
    for (int32_t slot = tableLength() - 1; slot >= 0; slot--) {
        if (!occupied(slot)) continue;
        out += separator;
        separator = ", ";
        out += std::to_string(keyTable[slot]);
    }
    out += ']';
    return out;
}

}  // namespace doz::utils
