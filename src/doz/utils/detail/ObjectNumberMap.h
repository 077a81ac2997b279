#pragma once

// The body shared by ObjectIntMap and ObjectFloatMap: object keys mapped to unboxed numbers, every
// read taking the caller's default for an absent key.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/detail/KeyedTable.h"

namespace doz::utils::detail {

/// Object keys in the slot form every object-keyed table uses (KeySlot): a nullable key type
/// marks an empty slot with null and refuses null as a key; any other key sits in an optional.
/// Keys match by the stored key's equality given the searched key.
template <typename K>
class ObjectKeySlots {
public:
    using Key = K;
    using KeyParam = const K&;
    using KeyRef = const K&;
    static constexpr bool kZeroKeyBeside = false;

    /// One key per slot; null is an empty slot.
    std::vector<KeySlot<K>> keyTable;

protected:
    template <typename, typename>
    friend class KeyedTable;

    static void checkKey(const K& key) {
        if constexpr (Nullable<K>) {
            if (isNull(key)) throw IllegalArgumentException("key cannot be null.");
        }
    }
    static int32_t homeOf(const K& key, int32_t shift) { return hashtables::place(elementHash(key), shift); }
    bool occupied(int32_t slot) const { return !isNull(keyTable[slot]); }
    const K& keyIn(int32_t slot) const { return HashKeys<K>::keyOf(keyTable[slot]); }
    bool holds(int32_t slot, const K& key) const { return elementEquals(keyIn(slot), key); }
    void store(int32_t slot, const K& key) { keyTable[slot] = KeySlot<K>(key); }
    void moveFrom(ObjectKeySlots& source, int32_t from, int32_t to) { keyTable[to] = std::move(source.keyTable[from]); }
    void vacate(int32_t slot) { keyTable[slot] = KeySlot<K>{}; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), KeySlot<K>{}); }
    void allocateKeys(int32_t length) { keyTable.assign(static_cast<size_t>(length), KeySlot<K>{}); }
};

/// Map from keys of type K to numbers of type N (int32_t or float). A nullable key type refuses
/// null with "key cannot be null."; "no key" is K{}. Iteration visits ascending slots; the text
/// form lists the slots from the highest down. Not safe for concurrent use.
template <typename K, typename N, typename ValueArray>
class ObjectNumberMap : public KeyedTable<ObjectKeySlots<K>, N> {
    static_assert(std::is_same_v<N, int32_t> || std::is_same_v<N, float>);
    using Table = KeyedTable<ObjectKeySlots<K>, N>;

public:
    using Entry = typename Table::Entry;
    using Entries = EntryCursor<Table>;
    using Keys = KeyCursor<Table, Array<K>>;
    using Values = ValueCursor<Table, ValueArray>;

    using Table::Table;

    void put(const K& key, N value) { put(key, value, N{}); }

    /// Maps key to value; returns the previous value, or defaultValue when the key was absent.
    N put(const K& key, N value, N defaultValue) {
        const int32_t slot = this->locateKey(key);
        if (slot >= 0) return std::exchange(this->valueTable[slot], value);
        this->insertAt(-(slot + 1), key, value);
        return defaultValue;
    }

    /// Adds or replaces every entry of map, in its ascending slot order.
    void putAll(const ObjectNumberMap& map) {
        this->ensureCapacity(map.size);
        for (int32_t slot = 0, n = map.tableLength(); slot < n; slot++) {
            if (map.occupied(slot)) put(map.keyIn(slot), map.valueTable[slot]);
        }
    }

    /// The value, or defaultValue when the key is absent.
    N get(const K& key, N defaultValue) const {
        const int32_t slot = this->locateKey(key);
        return slot >= 0 ? this->valueTable[slot] : defaultValue;
    }

    /// Returns the value (defaultValue when absent) and stores it plus increment, in one probe.
    N getAndIncrement(const K& key, N defaultValue, N increment) {
        const int32_t slot = this->locateKey(key);
        if (slot >= 0) {
            const N old = this->valueTable[slot];
            this->valueTable[slot] = sum(old, increment);
            return old;
        }
        this->insertAt(-(slot + 1), key, sum(defaultValue, increment));
        return defaultValue;
    }

    /// Removes the key; returns its value, or defaultValue when it was absent.
    N remove(const K& key, N defaultValue) {
        const int32_t slot = this->locateKey(key);
        if (slot < 0) return defaultValue;
        const N old = this->valueTable[slot];
        this->removeAt(slot);
        return old;
    }

    bool containsKey(const K& key) const { return this->locateKey(key) >= 0; }

    /// Whether some entry holds exactly value (for floats: NaN never matches, 0.0 matches -0.0).
    bool containsValue(N value) const {
        return findSlot([value](N stored) { return stored == value; }) >= 0;
    }

    /// A key holding exactly value, from the highest slot down, or no key.
    K findKey(N value) const {
        return keyOrNone(findSlot([value](N stored) { return stored == value; }));
    }

    /// Whether some value lies within epsilon of value.
    bool containsValue(N value, N epsilon) const
        requires std::is_floating_point_v<N>
    {
        return findSlot(near(value, epsilon)) >= 0;
    }

    /// A key whose value lies within epsilon of value, from the highest slot down, or no key.
    K findKey(N value, N epsilon) const
        requires std::is_floating_point_v<N>
    {
        return keyOrNone(findSlot(near(value, epsilon)));
    }

    /// size plus, for each entry, the key's hash and the value (a float's bits); wrapping.
    int32_t hashCode() const {
        int32_t h = this->size;
        for (int32_t slot = 0, n = this->tableLength(); slot < n; slot++) {
            if (!this->occupied(slot)) continue;
            h = wrapAdd(h, wrapAdd(elementHash(this->keyIn(slot)), valueHash(this->valueTable[slot])));
        }
        return h;
    }

    /// Same keys, each mapped to an equal number; a key mapped to 0 differs from an absent key.
    bool equals(const ObjectNumberMap& other) const {
        if (this == &other) return true;
        if (other.size != this->size) return false;
        for (int32_t slot = 0, n = this->tableLength(); slot < n; slot++) {
            if (!this->occupied(slot)) continue;
            const int32_t theirs = other.locateKey(this->keyIn(slot));
            if (theirs < 0 || other.valueTable[theirs] != this->valueTable[slot]) return false;
        }
        return true;
    }

    /// "{k=v, ...}" from the highest slot down.
    std::string toString() const { return toString(", ", true); }

    /// The entries joined by separator, without braces; empty text when empty.
    std::string toString(std::string_view separator) const { return toString(separator, false); }

    Entries& iterator() { return entries(); }
    Entries& entries() { return entryIterators.obtain([this] { return std::make_unique<Entries>(table()); }); }
    Values& values() { return valueIterators.obtain([this] { return std::make_unique<Values>(table()); }); }
    Keys& keys() { return keyIterators.obtain([this] { return std::make_unique<Keys>(table()); }); }

    IterationCursor<Entries> begin() { return IterationCursor<Entries>(entries()); }
    IterationEnd end() { return {}; }

private:
    Table& table() { return *this; }

    static N sum(N a, N b) {
        if constexpr (std::is_integral_v<N>) return wrapAdd(a, b);
        else return a + b;
    }

    // -0.0 hashes as 0.0: the two compare equal, so equal maps must hash alike.
    static int32_t valueHash(N value) {
        if constexpr (std::is_integral_v<N>) return value;
        else return value == 0.0f ? 0 : floatToRawIntBits(value);
    }

    static auto near(N value, N epsilon) {
        return [value, epsilon](N stored) { return std::abs(stored - value) <= epsilon; };
    }

    template <typename Matches>
    int32_t findSlot(Matches matches) const {
        for (int32_t slot = this->tableLength() - 1; slot >= 0; slot--) {
            if (this->occupied(slot) && matches(this->valueTable[slot])) return slot;
        }
        return -1;
    }

    K keyOrNone(int32_t slot) const { return slot >= 0 ? this->keyIn(slot) : K{}; }

    std::string toString(std::string_view separator, bool braces) const {
        if (this->size == 0) return braces ? "{}" : "";
        std::string out;
        out.reserve(32);
        if (braces) out += '{';
        bool first = true;
        for (int32_t slot = this->tableLength() - 1; slot >= 0; slot--) {
            if (!this->occupied(slot)) continue;
            if (!first) out += separator;
            first = false;
            appendElement(out, this->keyIn(slot));
            out += '=';
            appendElement(out, this->valueTable[slot]);
        }
        if (braces) out += '}';
        return out;
    }

    IteratorPair<Entries> entryIterators;
    IteratorPair<Values> valueIterators;
    IteratorPair<Keys> keyIterators;
};

}  // namespace doz::utils::detail
