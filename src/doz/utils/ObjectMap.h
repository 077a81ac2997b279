#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/MapEntry.h"

namespace doz::utils {

/// The engine's hash map: the open-addressing table of KeyedTable, each slot holding a key, its
/// hash and its value.
/// Putting, getting and removing allocate nothing unless the table grows; iterators follow the
/// reuse rule (Iteration.h) and run in slot order, which depends on the hashes, not on
/// insertion. Text forms list the entries from the highest slot down.
///
/// Absent values read as V{} (null for pointers). Keys and values are handed out by reference
/// into the tables: changing a key in place breaks the map. A moved-from map may only be
/// assigned to or destroyed. Not safe for concurrent use.
template <typename K, typename V>
class ObjectMap : public detail::MapTable<detail::ObjectKeySlots<K, V>, true> {
    using Table = detail::MapTable<detail::ObjectKeySlots<K, V>, true>;

public:
    /// A key and its value as an entry iterator hands them out: references to the key and value
    /// in their slots (plain numbers by value), valid until the map next changes. The iterator
    /// reuses one entry for every step, so a caller that keeps a pair copies its key and value.
    using Entry = detail::MapEntry<K, V>;
    class MapIterator;
    class Entries;
    class Values;
    class Keys;

    /// The slots' keys, read in place: keyTable()[slot] is null (an empty optional for value
    /// types) in an empty slot; keyTable().size() is the table length.
    using Table::keyTable;
    using Table::loadFactor;
    using Table::size;
    /// The value of the key in the same slot of keyTable(); V{} in empty slots.
    using Table::valueTable;
    /// Home slot of a key.
    using Table::place;
    /// The key's slot, or -(the empty slot where it would go) - 1.
    using Table::locateKey;

    /// Capacity 51, load factor 0.8: 64 slots.
    ObjectMap() : ObjectMap(51) {}
    explicit ObjectMap(int32_t initialCapacity, float loadFactor = 0.8f) : Table(initialCapacity, loadFactor) {}
    /// Copies keep the table length and every slot, so they iterate in the same order.
    ObjectMap(const ObjectMap&) = default;
    ObjectMap(ObjectMap&&) noexcept = default;
    ObjectMap& operator=(const ObjectMap&) = default;
    ObjectMap& operator=(ObjectMap&&) noexcept = default;
    virtual ~ObjectMap() = default;

    /// The previous value, or V{} for a new key. Replacing a value never grows the table. The key
    /// is copied (or moved) into its slot only when it is new.
    virtual V put(const K& key, V value) { return this->putValue(key, std::move(value), V{}); }
    virtual V put(K&& key, V value) { return this->putValue(std::move(key), std::move(value), V{}); }

    /// Puts the other map's entries in its slot order.
    void putAll(const ObjectMap& map) {
        this->ensureCapacity(map.size);
        map.forEachPosition([&](int32_t slot) { put(map.keyIn(slot), map.valueIn(slot)); });
    }

    /// The key's value; V{} for an absent key as for a key mapped to null.
    V get(const K& key) const { return this->getOr(key, V{}); }

    /// The key's value, or defaultValue when the key is absent (a key mapped to null gives null).
    V get(const K& key, V defaultValue) const { return this->getOr(key, std::move(defaultValue)); }

    /// The removed value, or V{} when the key is absent. Never shrinks the table.
    virtual V remove(const K& key) { return this->removeValue(key, V{}); }

    /// Empties the map, and replaces a table longer than `maximumCapacity` needs.
    virtual void clear(int32_t maximumCapacity) {
        if (!this->clearIntoSmallerTable(maximumCapacity)) clear();
    }

    /// Empties the map; the table length stays.
    virtual void clear() { Table::clear(); }

    /// Whether some key maps to the value: identity, or the searched value's equality; a null
    /// value matches a key mapped to null.
    bool containsValue(const V& value, bool identity) const
        requires Equatable<V>
    {
        return findSlot(value, identity) >= 0;
    }

    bool containsKey(const K& key) const { return this->hasKey(key); }

    /// A key mapped to the value (searched from the highest slot down), or K{} when none is.
    K findKey(const V& value, bool identity) const
        requires Equatable<V>
    {
        const int32_t i = findSlot(value, identity);
        return i < 0 ? K{} : this->keyIn(i);
    }

    /// size plus the keys' and values' hash codes: equal maps hash alike whatever their tables.
    int32_t hashCode() const {
        int32_t h = size;
        this->forEachPosition([&](int32_t slot) {
            h = wrapAdd(h, elementHash(this->keyIn(slot)));
            h = wrapAdd(h, elementHash(this->valueIn(slot)));
        });
        return h;
    }

    /// The same keys with equal values (this map's value's equality, given the other's),
    /// whatever the order or the kind of map. A key mapped to null differs from an absent key.
    bool equals(const ObjectMap& other) const
        requires Equatable<V>
    {
        return this->sameEntries(other, [](const V& value, const V& otherValue) {
            return isNull(value) ? isNull(otherValue) : elementEquals(value, otherValue);
        });
    }

    /// As equals, with every value the same object as the other's.
    bool equalsIdentity(const ObjectMap& other) const {
        return this->sameEntries(other,
                                 [](const V& value, const V& otherValue) { return elementIdentical(value, otherValue); });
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

protected:
    /// The text forms; a key or value that is this map prints "(this)". Only reached for
    /// printable elements (the public forms require them); the class still compiles without.
    virtual std::string toString(std::string_view separator, bool braces) const {
        if constexpr (Printable<K> && Printable<V>) {
            return this->joinDescending(
                braces ? "{" : "", separator, braces ? "}" : "",
                [this](std::string& out, int32_t slot) { appendEntry(out, this->keyIn(slot), this->valueIn(slot)); });
        } else {
            return {};
        }
    }

    /// Writes key=value, "(this)" standing for this map.
    void appendEntry(std::string& out, const K& key, const V& value) const {
        if (addressOf(key) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, key);
        out += '=';
        if (addressOf(value) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, value);
    }

    IteratorPair<Entries> entryIterators;
    IteratorPair<Values> valueIterators;
    IteratorPair<Keys> keyIterators;

private:
    /// The highest occupied slot whose value matches, or a negative number.
    int32_t findSlot(const V& value, bool identity) const {
        return this->findValue([&](const V& stored) { return elementMatches(value, stored, identity); });
    }
};

/// The state the map's iterators share. An iterator borrows its map and must not outlive it.
template <typename K, typename V>
class ObjectMap<K, V>::MapIterator : public detail::TableCursor<typename ObjectMap<K, V>::Table> {
    using Cursor = detail::TableCursor<Table>;

public:
    virtual ~MapIterator() = default;

    /// Back to the first entry; `valid` is unchanged.
    virtual void reset() { Cursor::reset(); }

    /// Removes the entry returned last, by backward shift on the tables directly (a subclass's
    /// remove is not called); an entry shifted into its slot comes next.
    virtual void remove() { Cursor::remove(); }

protected:
    explicit MapIterator(ObjectMap& map) : Cursor(map) {}

    ObjectMap& map() const { return static_cast<ObjectMap&>(this->owner()); }
};

/// Walks the entries; next() returns the iterator's one shared entry.
template <typename K, typename V>
class ObjectMap<K, V>::Entries : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Entries> {
public:
    explicit Entries(ObjectMap& map) : MapIterator(map) {}

    virtual Entry& next() {
        return this->advance(
            [this](int32_t slot) -> Entry& { return setEntry(this->map().keyIn(slot), this->map().valueIn(slot)); });
    }

    Entries& iterator() { return *this; }

protected:
    Entry& setEntry(const K& key, typename Entry::ValueRef value) { return entry.emplace(key, value); }

    /// The entry handed out last.
    std::optional<Entry> entry;
};

/// Walks the values; next() returns the value in its table slot.
template <typename K, typename V>
class ObjectMap<K, V>::Values : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Values> {
public:
    explicit Values(ObjectMap& map) : MapIterator(map) {}

    virtual V& next() {
        return this->advance([this](int32_t slot) -> V& { return this->map().valueIn(slot); });
    }

    Values& iterator() { return *this; }

    /// Appends the remaining values; consumes the iterator.
    Array<V>& toArray(Array<V>& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining values.
    Array<V> toArray() {
        Array<V> array(true, this->map().size);
        toArray(array);
        return array;
    }
};

/// Walks the keys; next() returns the key in its table slot.
template <typename K, typename V>
class ObjectMap<K, V>::Keys : public MapIterator, public SelfIterable<typename ObjectMap<K, V>::Keys> {
public:
    explicit Keys(ObjectMap& map) : MapIterator(map) {}

    virtual K& next() {
        return this->advance([this](int32_t slot) -> K& { return this->map().keyIn(slot); });
    }

    Keys& iterator() { return *this; }

    /// Appends the remaining keys; consumes the iterator.
    Array<K>& toArray(Array<K>& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining keys.
    Array<K> toArray() {
        Array<K> array(true, this->map().size);
        toArray(array);
        return array;
    }
};

}  // namespace doz::utils
