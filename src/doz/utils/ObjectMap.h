#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/ObjectSet.h"

namespace doz::utils {

/// The engine's hash map: the open-addressing table of HashKeys with a parallel `valueTable`.
/// Putting, getting and removing allocate nothing unless the table grows; iterators follow the
/// reuse rule (Iteration.h) and run in slot order, which depends on the hashes, not on
/// insertion. Text forms list the entries from the highest slot down.
///
/// Absent values read as V{} (null for pointers). Keys and values are handed out by reference
/// into the tables: changing a key in place breaks the map. A moved-from map may only be
/// assigned to or destroyed. Not safe for concurrent use.
template <typename K, typename V>
class ObjectMap : public HashKeys<K> {
    using Base = HashKeys<K>;

public:
    class Entry;
    class MapIterator;
    class Entries;
    class Values;
    class Keys;

    using Base::keyTable;
    using Base::loadFactor;
    using Base::size;

    /// Capacity 51, load factor 0.8: 64 slots.
    ObjectMap() : ObjectMap(51) {}
    explicit ObjectMap(int32_t initialCapacity, float loadFactor = 0.8f)
        : Base(initialCapacity, loadFactor), valueTable(keyTable.size()) {}
    /// Copies keep the table length and every slot, so they iterate in the same order.
    ObjectMap(const ObjectMap&) = default;
    ObjectMap(ObjectMap&&) noexcept = default;
    ObjectMap& operator=(const ObjectMap&) = default;
    ObjectMap& operator=(ObjectMap&&) noexcept = default;
    virtual ~ObjectMap() = default;

    /// The previous value, or V{} for a new key. Replacing a value never grows the table.
    virtual V put(K key, V value) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) return std::exchange(valueTable[static_cast<size_t>(i)], std::move(value));
        insertNew(i, std::move(key), std::move(value));
        return V{};
    }

    /// Puts the other map's entries in its slot order.
    void putAll(const ObjectMap& map) {
        ensureCapacity(map.size);
        for (int32_t i = 0, n = map.tableLength(); i < n; i++) {
            if (map.occupied(i)) put(Base::keyOf(map.keyTable[static_cast<size_t>(i)]), map.valueTable[static_cast<size_t>(i)]);
        }
    }

    /// The key's value; V{} for an absent key as for a key mapped to null.
    V get(const K& key) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? V{} : valueTable[static_cast<size_t>(i)];
    }

    /// The key's value, or defaultValue when the key is absent (a key mapped to null gives null).
    V get(const K& key, V defaultValue) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? std::move(defaultValue) : valueTable[static_cast<size_t>(i)];
    }

    /// The removed value, or V{} when the key is absent. Never shrinks the table.
    virtual V remove(const K& key) {
        const int32_t i = this->locateKey(key);
        if (i < 0) return V{};
        V value = std::move(valueTable[static_cast<size_t>(i)]);
        removeSlot(i);
        return value;
    }

    /// Reduces the table to what `maximumCapacity` entries need, but never below what the
    /// entries held need.
    void shrink(int32_t maximumCapacity) {
        const int32_t length = this->shrunkLength(maximumCapacity);
        if (this->tableLength() > length) resize(length);
    }

    /// Empties the map, and replaces a table longer than `maximumCapacity` needs.
    virtual void clear(int32_t maximumCapacity) {
        const int32_t length = hashtables::tableSize(maximumCapacity, loadFactor);
        if (this->tableLength() <= length) {
            clear();
            return;
        }
        std::vector<V> freshValues(static_cast<size_t>(length));
        this->replaceWithEmpty(std::vector<typename Base::Slot>(static_cast<size_t>(length)));
        valueTable = std::move(freshValues);
    }

    /// Empties the map; the table length stays.
    virtual void clear() {
        if (size == 0) return;
        size = 0;
        this->vacateAll();
        std::fill(valueTable.begin(), valueTable.end(), V{});
    }

    /// Whether some key maps to the value: identity, or the searched value's equality; a null
    /// value matches a key mapped to null.
    bool containsValue(const V& value, bool identity) const { return findSlot(value, identity) >= 0; }

    bool containsKey(const K& key) const { return this->locateKey(key) >= 0; }

    /// A key mapped to the value (searched from the highest slot down), or K{} when none is.
    K findKey(const V& value, bool identity) const {
        const int32_t i = findSlot(value, identity);
        return i < 0 ? K{} : Base::keyOf(keyTable[static_cast<size_t>(i)]);
    }

    /// Grows the table to hold `additionalCapacity` more entries without growing again.
    void ensureCapacity(int32_t additionalCapacity) {
        const int32_t length = this->lengthFor(additionalCapacity);
        if (this->tableLength() < length) resize(length);
    }

    /// size plus the keys' and values' hash codes: equal maps hash alike whatever their tables.
    int32_t hashCode() const {
        int32_t h = size;
        for (int32_t i = 0, n = this->tableLength(); i < n; i++) {
            if (!this->occupied(i)) continue;
            h = wrapAdd(h, elementHash(Base::keyOf(keyTable[static_cast<size_t>(i)])));
            h = wrapAdd(h, elementHash(valueTable[static_cast<size_t>(i)]));
        }
        return h;
    }

    /// The same keys with equal values (this map's value's equality, given the other's),
    /// whatever the order or the kind of map. A key mapped to null differs from an absent key.
    bool equals(const ObjectMap& other) const {
        return sameEntries(other, [](const V& value, const V& otherValue) {
            return isNull(value) ? isNull(otherValue) : elementEquals(value, otherValue);
        });
    }

    /// As equals, with every value the same object as the other's.
    bool equalsIdentity(const ObjectMap& other) const {
        return sameEntries(other, [](const V& value, const V& otherValue) { return elementIdentical(value, otherValue); });
    }

    /// "{k=v, k=v}"; "{}" when empty.
    std::string toString() const
        requires Printable<K> && Printable<V>
    {
        return toString(", ", true);
    }

    /// The entries joined by separator without braces; "" when empty.
    std::string toString(std::string_view separator) const
        requires Printable<K> && Printable<V>
    {
        return toString(separator, false);
    }

    Entries& iterator() { return entries(); }

    /// One of the two cached iterators of each kind (the reuse rule).
    virtual Entries& entries() {
        return entryIterators.obtain([this] { return std::make_unique<Entries>(*this); });
    }
    virtual Values& values() {
        return valueIterators.obtain([this] { return std::make_unique<Values>(*this); });
    }
    virtual Keys& keys() {
        return keyIterators.obtain([this] { return std::make_unique<Keys>(*this); });
    }

    IterationCursor<Entries> begin() { return IterationCursor<Entries>(entries()); }
    IterationEnd end() { return {}; }

    /// The value of the key in the same slot of keyTable; V{} in empty slots.
    std::vector<V> valueTable;

protected:
    /// The text forms; a key or value that is this map prints "(this)". Only reached for
    /// printable elements (the public forms require them); the class still compiles without.
    virtual std::string toString(std::string_view separator, bool braces) const {
        std::string out;
        if constexpr (Printable<K> && Printable<V>) {
            out.reserve(32);
            if (braces) out += '{';
            bool first = true;
            for (int32_t i = this->tableLength() - 1; i >= 0; i--) {
                if (!this->occupied(i)) continue;
                if (!first) out += separator;
                first = false;
                appendEntry(out, Base::keyOf(keyTable[static_cast<size_t>(i)]), valueTable[static_cast<size_t>(i)]);
            }
            if (braces) out += '}';
        }
        return out;
    }

    /// Writes key=value, "(this)" standing for this map.
    void appendEntry(std::string& out, const K& key, const V& value) const {
        if (addressOf(key) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, key);
        out += '=';
        if (addressOf(value) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, value);
    }

    /// Stores a key the table lacks in the slot locateKey encoded, then grows when due.
    void insertNew(int32_t located, K&& key, V&& value) {
        const bool grow = this->storeNew(located, std::move(key));
        valueTable[static_cast<size_t>(-(located + 1))] = std::move(value);
        if (grow) resize(this->tableLength() * 2);
    }

    /// Removes the entry in `slot` by backward shift.
    void removeSlot(int32_t slot) {
        const int32_t hole = this->shiftBack(slot, [this](int32_t from, int32_t to) {
            valueTable[static_cast<size_t>(to)] = std::move(valueTable[static_cast<size_t>(from)]);
        });
        valueTable[static_cast<size_t>(hole)] = V{};
    }

    /// Re-tables every entry into `newSize` slots.
    void resize(int32_t newSize) {
        std::vector<typename Base::Slot> freshKeys(static_cast<size_t>(newSize));
        std::vector<V> freshValues(static_cast<size_t>(newSize));
        this->retable(std::move(freshKeys), [&](int32_t from, int32_t to) {
            freshValues[static_cast<size_t>(to)] = std::move(valueTable[static_cast<size_t>(from)]);
        });
        valueTable = std::move(freshValues);
    }

    IteratorPair<Entries> entryIterators;
    IteratorPair<Values> valueIterators;
    IteratorPair<Keys> keyIterators;

private:
    /// The highest occupied slot whose value matches, or -1.
    int32_t findSlot(const V& value, bool identity) const {
        for (int32_t i = this->tableLength() - 1; i >= 0; i--) {
            if (this->occupied(i) && elementMatches(value, valueTable[static_cast<size_t>(i)], identity)) return i;
        }
        return -1;
    }

    template <typename Same>
    bool sameEntries(const ObjectMap& other, Same same) const {
        if (this == &other) return true;
        if (other.size != size) return false;
        for (int32_t i = 0, n = this->tableLength(); i < n; i++) {
            if (!this->occupied(i)) continue;
            const int32_t j = other.locateKey(Base::keyOf(keyTable[static_cast<size_t>(i)]));
            if (j < 0 || !same(valueTable[static_cast<size_t>(i)], other.valueTable[static_cast<size_t>(j)])) return false;
        }
        return true;
    }
};

/// A key and its value, copied out by an entry iterator. The iterator reuses one entry for
/// every step, so a caller that keeps a pair copies it.
template <typename K, typename V>
class ObjectMap<K, V>::Entry {
public:
    K key;
    V value;

    /// key "=" value.
    std::string toString() const
        requires Printable<K> && Printable<V>
    {
        std::string out;
        appendElement(out, key);
        out += '=';
        appendElement(out, value);
        return out;
    }
};

/// The state the map's iterators share. An iterator borrows its map and must not outlive it.
template <typename K, typename V>
class ObjectMap<K, V>::MapIterator {
public:
    MapIterator(const MapIterator&) = delete;
    MapIterator& operator=(const MapIterator&) = delete;
    virtual ~MapIterator() = default;

    bool hasNext() const {
        if (!valid) throwNestedIteration();
        return hasNextFlag;
    }

    /// Back to the first entry; `valid` is unchanged.
    virtual void reset() {
        currentIndex = -1;
        nextIndex = -1;
        visited.clear();
        findNextIndex();
    }

    /// Removes the entry returned last, by backward shift on the tables directly (a subclass's
    /// remove is not called); an entry shifted into its slot comes next.
    virtual void remove() {
        if (currentIndex < 0) throw IllegalStateException("next must be called before remove.");
        std::vector<V>& values = map->valueTable;
        const int32_t hole = map->removeReturned(currentIndex, visited, [&values](int32_t from, int32_t to) {
            values[static_cast<size_t>(to)] = std::move(values[static_cast<size_t>(from)]);
        });
        values[static_cast<size_t>(hole)] = V{};
        if (hole != currentIndex) {
            nextIndex = currentIndex - 1;
            findNextIndex();
        }
        currentIndex = -1;
    }

    /// Whether this iterator is the one most recently handed out.
    bool valid = true;

protected:
    explicit MapIterator(ObjectMap& map) : map(&map) {}

    /// Checks before a step: an exhausted iterator fails first, then a superseded one.
    void checkNext() const {
        if (!hasNextFlag) throw NoSuchElementException();
        if (!valid) throwNestedIteration();
    }

    /// Records the slot just read and moves on to the next occupied one.
    void advance() {
        currentIndex = nextIndex;
        findNextIndex();
    }

    void findNextIndex() {
        nextIndex = map->nextOccupied(nextIndex, visited);
        hasNextFlag = nextIndex < map->tableLength();
    }

    ObjectMap* map;
    int32_t nextIndex = -1;
    int32_t currentIndex = -1;
    bool hasNextFlag = false;
    VisitedAhead visited;
};

/// Walks the entries; next() returns the iterator's one shared entry.
template <typename K, typename V>
class ObjectMap<K, V>::Entries : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Entries> {
public:
    explicit Entries(ObjectMap& map) : MapIterator(map) { MapIterator::reset(); }

    virtual Entry& next() {
        this->checkNext();
        const auto slot = static_cast<size_t>(this->nextIndex);
        Entry& result = setEntry(Base::keyOf(this->map->keyTable[slot]), this->map->valueTable[slot]);
        this->advance();
        return result;
    }

    Entries& iterator() { return *this; }

protected:
    Entry& setEntry(const K& key, const V& value) {
        if (entry) {
            entry->key = key;
            entry->value = value;
        } else {
            entry.emplace(key, value);
        }
        return *entry;
    }

    /// Made at the first step, so keys without a default value work too.
    std::optional<Entry> entry;
};

/// Walks the values; next() returns the value in its table slot.
template <typename K, typename V>
class ObjectMap<K, V>::Values : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Values> {
public:
    explicit Values(ObjectMap& map) : MapIterator(map) { MapIterator::reset(); }

    virtual V& next() {
        this->checkNext();
        V& value = this->map->valueTable[static_cast<size_t>(this->nextIndex)];
        this->advance();
        return value;
    }

    Values& iterator() { return *this; }

    /// Appends the remaining values; consumes the iterator.
    Array<V>& toArray(Array<V>& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining values.
    Array<V> toArray() {
        Array<V> array(true, this->map->size);
        toArray(array);
        return array;
    }
};

/// Walks the keys; next() returns the key in its table slot.
template <typename K, typename V>
class ObjectMap<K, V>::Keys : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Keys> {
public:
    explicit Keys(ObjectMap& map) : MapIterator(map) { MapIterator::reset(); }

    virtual K& next() {
        this->checkNext();
        K& key = Base::keyOf(this->map->keyTable[static_cast<size_t>(this->nextIndex)]);
        this->advance();
        return key;
    }

    Keys& iterator() { return *this; }

    /// Appends the remaining keys; consumes the iterator.
    Array<K>& toArray(Array<K>& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining keys.
    Array<K> toArray() {
        Array<K> array(true, this->map->size);
        toArray(array);
        return array;
    }
};

}  // namespace doz::utils
