#pragma once

// The bodies of the maps with number keys: NumberKeyedMapBase holds what IntMap, LongMap and
// IntIntMap share, NumberKeyedMap adds the nullable values of IntMap and LongMap.

#include <cstdint>
#include <string>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/TableIterators.h"

namespace doz::utils::detail {

/// Map from 32- or 64-bit keys to values of type V, key 0 kept beside the table. Iteration
/// visits key 0 first, then ascending slots; the text form lists key 0 first, then the slots from
/// the highest down. Not safe for concurrent use.
template <typename K, typename V, typename KeyArray, typename ValueArray>
class NumberKeyedMapBase : public IterableMap<MapTable<NumberKeySlots<K, V>>, KeyArray, ValueArray> {
    using Base = IterableMap<MapTable<NumberKeySlots<K, V>>, KeyArray, ValueArray>;

public:
    using Base::Base;

    /// Adds or replaces every entry of map: key 0 first, then its slots in ascending order.
    void putAll(const NumberKeyedMapBase& map) {
        this->ensureCapacity(map.size);
        map.forEachPosition([&](int32_t position) { this->putValue(map.keyAt(position), map.valueAt(position), V{}); });
    }

    /// The value, or defaultValue when the key is absent.
    V get(K key, V defaultValue) const { return this->getOr(key, std::move(defaultValue)); }

    bool containsKey(K key) const { return this->hasKey(key); }

    /// size, plus each key times 31 (low 32 bits) and each non-null value's hash; wrapping.
    int32_t hashCode() const {
        int32_t h = this->size;
        this->forEachPosition([&](int32_t position) {
            h = wrapAdd(h, static_cast<int32_t>(wrapMul(this->keyAt(position), K{31})));
            const V& value = this->valueAt(position);
            if (!isNull(value)) h = wrapAdd(h, elementHash(value));
        });
        return h;
    }

    /// Same keys, each mapped to an equal value; a key mapped to null differs from an absent key.
    bool equals(const NumberKeyedMapBase& other) const
        requires Equatable<V>
    {
        return this->sameEntries(other, [](const V& mine, const V& theirs) {
            return isNull(mine) ? isNull(theirs) : elementEquals(mine, theirs);
        });
    }

    /// "[0=v, k=v, ...]": key 0 first, then the slots from the highest down; "[]" when empty.
    std::string toString() const
        requires Printable<V>
    {
        return this->joinDescending("[", ", ", "]", [this](std::string& out, int32_t position) {
            appendElement(out, this->keyAt(position));
            out += '=';
            appendElement(out, this->valueAt(position));
        });
    }

protected:
    /// A key whose value `matches` (key 0 first, then from the highest slot down), or notFound.
    template <typename Matches>
    K findKeyOf(Matches&& matches, K notFound) const {
        const int32_t position = this->findValue(matches);
        return position == Base::NO_POSITION ? notFound : this->keyAt(position);
    }
};

/// Map from 32- or 64-bit keys to values that may be null; a value type's "null" is V{}.
template <typename K, typename V, typename KeyArray>
class NumberKeyedMap : public NumberKeyedMapBase<K, V, KeyArray, Array<V>> {
    using Base = NumberKeyedMapBase<K, V, KeyArray, Array<V>>;

public:
    using Base::Base;
    using Base::get;

    /// Maps key to value; returns the previous value, or null when the key was absent.
    V put(K key, V value) { return this->putValue(key, std::move(value), V{}); }

    /// The value, or null when the key is absent.
    V get(K key) const { return this->getOr(key, V{}); }

    /// Removes the key; returns its value, or null when it was absent.
    V remove(K key) { return this->removeValue(key, V{}); }

    /// Whether some entry holds value: by identity when asked or when value is null, else by
    /// value's equality.
    bool containsValue(const V& value, bool identity) const
        requires Equatable<V>
    {
        return this->findValue(matching(value, identity)) != Base::NO_POSITION;
    }

    /// A key holding value (key 0 first, then from the highest slot down), or notFound.
    K findKey(const V& value, bool identity, K notFound) const
        requires Equatable<V>
    {
        return this->findKeyOf(matching(value, identity), notFound);
    }

    /// Same keys, each mapped to the same object.
    bool equalsIdentity(const NumberKeyedMap& other) const {
        return this->sameEntries(other, [](const V& mine, const V& theirs) { return elementIdentical(mine, theirs); });
    }

private:
    static auto matching(const V& value, bool identity) {
        return [&value, identity](const V& stored) { return elementMatches(value, stored, identity); };
    }
};

}  // namespace doz::utils::detail
