#include "doz/utils/IntIntMap.h"

#include "doz/utils/JavaNumbers.h"

namespace doz::utils {

namespace detail {
template class KeyedTable<NumberKeySlots<int32_t>, int32_t>;
}

void IntIntMap::put(int32_t key, int32_t value) { put(key, value, 0); }

int32_t IntIntMap::put(int32_t key, int32_t value, int32_t defaultValue) {
    if (key == 0) {
        const int32_t old = hasZeroValue ? zeroValue : defaultValue;
        zeroValue = value;
        if (!hasZeroValue) {
            hasZeroValue = true;
            size++;
        }
        return old;
    }
    const int32_t slot = locateKey(key);
    if (slot >= 0) {
        const int32_t old = valueTable[slot];
        valueTable[slot] = value;
        return old;
    }
    insertAt(-(slot + 1), key, value);
    return defaultValue;
}

void IntIntMap::putAll(const IntIntMap& map) {
    ensureCapacity(map.size);
    if (map.hasZeroValue) put(0, map.zeroValue);
    for (int32_t slot = 0, n = map.tableLength(); slot < n; slot++) {
        if (map.occupied(slot)) put(map.keyTable[slot], map.valueTable[slot]);
    }
}

int32_t IntIntMap::get(int32_t key, int32_t defaultValue) const {
    if (key == 0) return hasZeroValue ? zeroValue : defaultValue;
    const int32_t slot = locateKey(key);
    return slot >= 0 ? valueTable[slot] : defaultValue;
}

int32_t IntIntMap::getAndIncrement(int32_t key, int32_t defaultValue, int32_t increment) {
    if (key == 0) {
        if (hasZeroValue) {
            const int32_t old = zeroValue;
            zeroValue = wrapAdd(old, increment);
            return old;
        }
        hasZeroValue = true;
        zeroValue = wrapAdd(defaultValue, increment);
        size++;
        return defaultValue;
    }
    const int32_t slot = locateKey(key);
    if (slot >= 0) {
        const int32_t old = valueTable[slot];
        valueTable[slot] = wrapAdd(old, increment);
        return old;
    }
    insertAt(-(slot + 1), key, wrapAdd(defaultValue, increment));
    return defaultValue;
}

int32_t IntIntMap::remove(int32_t key, int32_t defaultValue) {
    if (key == 0) {
        if (!hasZeroValue) return defaultValue;
        const int32_t old = zeroValue;
        removeZeroKey();
        return old;
    }
    const int32_t slot = locateKey(key);
    if (slot < 0) return defaultValue;
    const int32_t old = valueTable[slot];
    removeAt(slot);
    return old;
}

bool IntIntMap::containsKey(int32_t key) const { return key == 0 ? hasZeroValue : locateKey(key) >= 0; }

bool IntIntMap::containsValue(int32_t value) const {
    if (hasZeroValue && zeroValue == value) return true;
    for (int32_t slot = tableLength() - 1; slot >= 0; slot--) {
        if (occupied(slot) && valueTable[slot] == value) return true;
    }
    return false;
}

int32_t IntIntMap::findKey(int32_t value, int32_t notFound) const {
    if (hasZeroValue && zeroValue == value) return 0;
    for (int32_t slot = tableLength() - 1; slot >= 0; slot--) {
        if (occupied(slot) && valueTable[slot] == value) return keyTable[slot];
    }
    return notFound;
}

int32_t IntIntMap::hashCode() const {
    int32_t h = size;
    if (hasZeroValue) h = wrapAdd(h, zeroValue);
    for (int32_t slot = 0, n = tableLength(); slot < n; slot++) {
        if (occupied(slot)) h = wrapAdd(h, wrapAdd(wrapMul(keyTable[slot], 31), valueTable[slot]));
    }
    return h;
}

bool IntIntMap::equals(const IntIntMap& other) const {
    if (this == &other) return true;
    if (other.size != size || other.hasZeroValue != hasZeroValue) return false;
    if (hasZeroValue && other.zeroValue != zeroValue) return false;
    for (int32_t slot = 0, n = tableLength(); slot < n; slot++) {
        if (!occupied(slot)) continue;
        const int32_t theirs = other.locateKey(keyTable[slot]);
        if (theirs < 0 || other.valueTable[theirs] != valueTable[slot]) return false;
    }
    return true;
}

std::string IntIntMap::toString() const {
    if (size == 0) return "[]";
    std::string out;
    out.reserve(32);
    out += '[';
    const char* separator = "";
    if (hasZeroValue) {
        out += "0=";
        out += std::to_string(zeroValue);
        separator = ", ";
    }
    for (int32_t slot = tableLength() - 1; slot >= 0; slot--) {
        if (!occupied(slot)) continue;
        out += separator;
        separator = ", ";
        out += std::to_string(keyTable[slot]);
        out += '=';
        out += std::to_string(valueTable[slot]);
    }
    out += ']';
    return out;
}

}  // namespace doz::utils
