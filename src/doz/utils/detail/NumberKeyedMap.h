#pragma once

// The body shared by IntMap and LongMap: number keys, with key 0 kept beside the table, mapped to
// values that may be null.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeyedTable.h"

namespace doz::utils::detail {

/// Map from 32- or 64-bit keys to values of type V; a value type's "null" is V{}. Iteration
/// visits key 0 first, then ascending slots; the text form lists key 0 first, then the slots from
/// the highest down. Not safe for concurrent use.
template <typename K, typename V, typename KeyArray>
class NumberKeyedMap : public KeyedTable<NumberKeySlots<K>, V> {
    using Table = KeyedTable<NumberKeySlots<K>, V>;

public:
    using Entry = typename Table::Entry;
    using Entries = EntryCursor<Table>;
    using Keys = KeyCursor<Table, KeyArray>;
    using Values = ValueCursor<Table, Array<V>>;

    using Table::Table;

    /// Maps key to value; returns the previous value, or null when the key was absent.
    V put(K key, V value) {
        if (key == 0) {
            V old = std::exchange(this->zeroValue, std::move(value));
            if (this->hasZeroValue) return old;
            this->hasZeroValue = true;
            this->size++;
            return V{};
        }
        const int32_t slot = this->locateKey(key);
        if (slot >= 0) {
            V old = std::move(this->valueTable[slot]);
            this->valueTable[slot] = std::move(value);
            return old;
        }
        this->insertAt(-(slot + 1), key, std::move(value));
        return V{};
    }

    /// Adds or replaces every entry of map: key 0 first, then its slots in ascending order.
    void putAll(const NumberKeyedMap& map) {
        this->ensureCapacity(map.size);
        if (map.hasZeroValue) put(0, map.zeroValue);
        for (int32_t slot = 0, n = map.tableLength(); slot < n; slot++) {
            if (map.occupied(slot)) put(map.keyTable[slot], map.valueTable[slot]);
        }
    }

    /// The value, or null when the key is absent.
    V get(K key) const { return get(key, V{}); }

    /// The value, or defaultValue when the key is absent.
    V get(K key, V defaultValue) const {
        if (key == 0) return this->hasZeroValue ? this->zeroValue : defaultValue;
        const int32_t slot = this->locateKey(key);
        return slot >= 0 ? this->valueTable[slot] : defaultValue;
    }

    /// Removes the key; returns its value, or null when it was absent.
    V remove(K key) {
        if (key == 0) {
            if (!this->hasZeroValue) return V{};
            V old = std::move(this->zeroValue);
            this->removeZeroKey();
            return old;
        }
        const int32_t slot = this->locateKey(key);
        if (slot < 0) return V{};
        V old = std::move(this->valueTable[slot]);
        this->removeAt(slot);
        return old;
    }

    bool containsKey(K key) const { return key == 0 ? this->hasZeroValue : this->locateKey(key) >= 0; }

    /// Whether some entry holds value: by identity when asked or when value is null, else by
    /// value's equality.
    bool containsValue(const V& value, bool identity) const { return findValue(value, identity) != kNotFound; }

    /// A key holding value (key 0 first, then from the highest slot down), or notFound.
    K findKey(const V& value, bool identity, K notFound) const {
        const int32_t position = findValue(value, identity);
        return position == kNotFound ? notFound : this->keyAt(position);
    }

    /// size, plus each key times 31 (low 32 bits) and each non-null value's hash; wrapping.
    int32_t hashCode() const {
        int32_t h = this->size;
        if (this->hasZeroValue && !isNull(this->zeroValue)) h = wrapAdd(h, elementHash(this->zeroValue));
        for (int32_t slot = 0, n = this->tableLength(); slot < n; slot++) {
            if (!this->occupied(slot)) continue;
            h = wrapAdd(h, static_cast<int32_t>(wrapMul(this->keyTable[slot], K{31})));
            const V& value = this->valueTable[slot];
            if (!isNull(value)) h = wrapAdd(h, elementHash(value));
        }
        return h;
    }

    /// Same keys, each mapped to an equal value; a key mapped to null differs from an absent key.
    bool equals(const NumberKeyedMap& other) const {
        return sameEntries(other, [](const V& mine, const V& theirs) {
            return isNull(mine) ? isNull(theirs) : elementEquals(mine, theirs);
        });
    }

    /// Same keys, each mapped to the same object.
    bool equalsIdentity(const NumberKeyedMap& other) const {
        return sameEntries(other, [](const V& mine, const V& theirs) { return elementIdentical(mine, theirs); });
    }

    /// "[0=v, k=v, ...]": key 0 first, then the slots from the highest down; "[]" when empty.
    std::string toString() const {
        if (this->size == 0) return "[]";
        std::string out;
        out.reserve(32);
        out += '[';
        const char* separator = "";
        if (this->hasZeroValue) {
            out += "0=";
            appendElement(out, this->zeroValue);
            separator = ", ";
        }
        for (int32_t slot = this->tableLength() - 1; slot >= 0; slot--) {
            if (!this->occupied(slot)) continue;
            out += separator;
            separator = ", ";
            appendElement(out, this->keyTable[slot]);
            out += '=';
            appendElement(out, this->valueTable[slot]);
        }
        out += ']';
        return out;
    }

    Entries& iterator() { return entries(); }
    Entries& entries() { return entryIterators.obtain([this] { return std::make_unique<Entries>(table()); }); }
    Values& values() { return valueIterators.obtain([this] { return std::make_unique<Values>(table()); }); }
    Keys& keys() { return keyIterators.obtain([this] { return std::make_unique<Keys>(table()); }); }

    IterationCursor<Entries> begin() { return IterationCursor<Entries>(entries()); }
    IterationEnd end() { return {}; }

private:
    static constexpr int32_t kNotFound = -2;

    Table& table() { return *this; }

    int32_t findValue(const V& value, bool identity) const {
        if (this->hasZeroValue && elementMatches(value, this->zeroValue, identity)) return Table::INDEX_ZERO;
        for (int32_t slot = this->tableLength() - 1; slot >= 0; slot--) {
            if (this->occupied(slot) && elementMatches(value, this->valueTable[slot], identity)) return slot;
        }
        return kNotFound;
    }

    template <typename Same>
    bool sameEntries(const NumberKeyedMap& other, Same same) const {
        if (this == &other) return true;
        if (other.size != this->size || other.hasZeroValue != this->hasZeroValue) return false;
        // The value of key 0 is compared by the other map's value's equality.
        if (this->hasZeroValue && !same(other.zeroValue, this->zeroValue)) return false;
        for (int32_t slot = 0, n = this->tableLength(); slot < n; slot++) {
            if (!this->occupied(slot)) continue;
            const int32_t theirs = other.locateKey(this->keyTable[slot]);
            if (theirs < 0 || !same(this->valueTable[slot], other.valueTable[theirs])) return false;
        }
        return true;
    }

    IteratorPair<Entries> entryIterators;
    IteratorPair<Values> valueIterators;
    IteratorPair<Keys> keyIterators;
};

}  // namespace doz::utils::detail
