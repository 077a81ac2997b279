#pragma once

// The open-addressing table under the number-keyed maps, the int set and the object-to-number
// maps: power-of-two slots, multiplicative spreading, linear probing, backward-shift removal,
// doubling at the threshold, and the cursor their iterators share. It is written once so that
// all of these containers probe, remove and iterate alike.
//
// A key policy owns `keyTable` and says which slots are empty and how keys are hashed, matched
// and moved (NumberKeySlots here; the object-keyed maps bring their own); the table adds the
// values, the counts and the rules.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/ObjectSet.h"

namespace doz::utils::detail {

template <typename Slots, typename V>
class KeyedTable;
template <typename Table>
class TableCursor;

/// Keys stored as plain 32- or 64-bit numbers. 0 marks an empty slot, so the key 0 itself is
/// kept beside the table.
template <typename K>
class NumberKeySlots {
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>);

public:
    using Key = K;
    using KeyParam = K;
    using KeyRef = K;
    static constexpr bool kZeroKeyBeside = true;

    /// One key per slot; 0 is an empty slot.
    std::vector<K> keyTable;

protected:
    template <typename, typename>
    friend class KeyedTable;

    static void checkKey(K) {}
    static int32_t homeOf(K key, int32_t shift) {
        // A long key folds its high half in first, so keys that differ only there spread too.
        if constexpr (sizeof(K) == 8) return hashtables::place(key ^ ushr(key, 32), shift);
        else return hashtables::place(key, shift);
    }
    bool occupied(int32_t slot) const { return keyTable[slot] != 0; }
    K keyIn(int32_t slot) const { return keyTable[slot]; }
    bool holds(int32_t slot, K key) const { return keyTable[slot] == key; }
    void store(int32_t slot, K key) { keyTable[slot] = key; }
    void moveFrom(NumberKeySlots& source, int32_t from, int32_t to) { keyTable[to] = source.keyTable[from]; }
    void vacate(int32_t slot) { keyTable[slot] = 0; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), K{0}); }
    void allocateKeys(int32_t length) { keyTable.assign(static_cast<size_t>(length), K{0}); }
};

template <typename V>
struct ValueSlots {
    /// The value of each occupied slot.
    std::vector<V> valueTable;
};
template <>
struct ValueSlots<void> {};

template <typename V, bool kBeside>
struct ZeroKeyEntry {};
template <typename V>
struct ZeroKeyEntry<V, true> {
    /// The value of key 0 while it is present.
    V zeroValue{};
    /// Key 0 is present.
    bool hasZeroValue = false;
};
template <>
struct ZeroKeyEntry<void, true> {
    /// Key 0 is present.
    bool hasZeroValue = false;
};

/// How a value is handed out: plain numbers by value, anything else by reference to its slot.
template <typename V>
struct ValueRefOf {
    using type = std::conditional_t<std::is_arithmetic_v<V>, V, const V&>;
};
template <>
struct ValueRefOf<void> {
    using type = void;
};

/// The entry an entry iterator reuses for every step; copy its fields to keep them.
template <typename K, typename V>
struct MapEntry {
    K key{};
    V value{};

    std::string toString() const {
        std::string out;
        appendElement(out, key);
        out += '=';
        appendElement(out, value);
        return out;
    }
};

/// The table itself. V is the value type, or void for a set. Copies keep every slot; a moved-from
/// table may only be assigned to or destroyed. Not safe for concurrent use.
template <typename Slots, typename V>
class KeyedTable : public Slots, public ValueSlots<V>, public ZeroKeyEntry<V, Slots::kZeroKeyBeside> {
public:
    using Key = typename Slots::Key;
    using KeyParam = typename Slots::KeyParam;
    using KeyRef = typename Slots::KeyRef;
    using ValueRef = typename ValueRefOf<V>::type;
    using Entry = MapEntry<Key, V>;

    static constexpr bool kHasValues = !std::is_void_v<V>;
    static constexpr bool kZeroKeyBeside = Slots::kZeroKeyBeside;

    /// Number of entries, key 0 included where it is kept beside the table.
    int32_t size = 0;
    /// Fixed at construction, strictly between 0 and 1.
    float loadFactor;
    /// The entry count at which a table insert doubles the table.
    int32_t threshold = 0;

    KeyedTable() : KeyedTable(51, 0.8f) {}
    explicit KeyedTable(int32_t initialCapacity) : KeyedTable(initialCapacity, 0.8f) {}
    KeyedTable(int32_t initialCapacity, float loadFactor) : loadFactor(loadFactor) {
        hashtables::checkLoadFactor(loadFactor);
        const int32_t length = hashtables::tableSize(initialCapacity, loadFactor);
        this->allocateKeys(length);
        if constexpr (kHasValues) this->valueTable.assign(static_cast<size_t>(length), V{});
        setLength(length);
    }

    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

    /// Grows the table so that `additionalCapacity` more entries fit without a resize.
    void ensureCapacity(int32_t additionalCapacity) {
        const int32_t needed = hashtables::tableSize(wrapAdd(size, additionalCapacity), loadFactor);
        if (tableLength() < needed) resize(needed);
    }

    /// Lowers the table length to what `maximumCapacity` needs, but never below what the present
    /// entries need: a full table would leave probes without an empty slot to stop at.
    void shrink(int32_t maximumCapacity) {
        if (maximumCapacity < 0) {
            throw IllegalArgumentException("maximumCapacity must be >= 0: " + std::to_string(maximumCapacity));
        }
        const int32_t length = hashtables::tableSize(std::max(maximumCapacity, size), loadFactor);
        if (tableLength() > length) resize(length);
    }

    /// Empties the table and lowers its length to what `maximumCapacity` needs.
    void clear(int32_t maximumCapacity) {
        const int32_t length = hashtables::tableSize(maximumCapacity, loadFactor);
        if (tableLength() <= length) {
            clear();
            return;
        }
        size = 0;
        clearZeroKey();
        resize(length);
    }

    /// Empties the table; its length stays.
    void clear() {
        if (size == 0) return;
        size = 0;
        this->vacateAll();
        if constexpr (kResetsValues) std::fill(this->valueTable.begin(), this->valueTable.end(), V{});
        clearZeroKey();
    }

protected:
    template <typename>
    friend class TableCursor;

    static constexpr int32_t INDEX_ZERO = -1;
    // Plain numbers own nothing and stay in vacated slots; other values are reset so that a
    // removed entry does not keep its value alive.
    static constexpr bool kResetsValues = kHasValues && !std::is_arithmetic_v<V>;

    int32_t tableLength() const { return static_cast<int32_t>(this->keyTable.size()); }

    /// Home slot of a key.
    int32_t place(KeyParam key) const { return Slots::homeOf(key, shift); }

    /// The key's slot, or -(free slot + 1) when absent. Key 0 of number keys is never searched.
    int32_t locateKey(KeyParam key) const {
        Slots::checkKey(key);
        for (int32_t slot = place(key);; slot = (slot + 1) & mask) {
            if (!this->occupied(slot)) return -(slot + 1);
            if (this->holds(slot, key)) return slot;
        }
    }

    /// Stores a new entry in a free slot found by `locateKey`; doubles the table at the threshold.
    template <typename... Value>
    void insertAt(int32_t slot, KeyParam key, Value&&... value) {
        this->store(slot, key);
        if constexpr (kHasValues) this->valueTable[slot] = (std::forward<Value>(value), ...);
        if (++size >= threshold) resize(tableLength() * 2);
    }

    /// Removes the entry in `slot`, closing the gap by backward shift.
    void removeAt(int32_t slot) {
        closeGap(slot, [](int32_t, int32_t) {});
        size--;
    }

    /// Removes key 0 kept beside the table.
    void removeZeroKey() {
        clearZeroKey();
        size--;
    }

    /// Empties `hole` by moving back each later entry of its probe run whose distance from home
    /// shrinks by the move. `moved(from, to)` is told before each move. Returns the slot finally
    /// emptied.
    template <typename Moved>
    int32_t closeGap(int32_t hole, Moved&& moved) {
        const int32_t m = mask;
        for (int32_t next = (hole + 1) & m; this->occupied(next); next = (next + 1) & m) {
            const int32_t home = place(this->keyIn(next));
            if (((next - home) & m) > ((hole - home) & m)) {
                moved(next, hole);
                this->moveFrom(*this, next, hole);
                if constexpr (kHasValues) this->valueTable[hole] = std::move(this->valueTable[next]);
                hole = next;
            }
        }
        this->vacate(hole);
        if constexpr (kResetsValues) this->valueTable[hole] = V{};
        return hole;
    }

    /// Re-tables every entry into `newSize` slots, in ascending order of the old slots. The new
    /// tables are allocated before anything changes.
    void resize(int32_t newSize) {
        Slots freshKeys;
        freshKeys.allocateKeys(newSize);
        ValueSlots<V> freshValues;
        if constexpr (kHasValues) freshValues.valueTable.assign(static_cast<size_t>(newSize), V{});
        const int32_t oldLength = tableLength();
        Slots oldKeys = std::exchange(static_cast<Slots&>(*this), std::move(freshKeys));
        ValueSlots<V> oldValues = std::exchange(static_cast<ValueSlots<V>&>(*this), std::move(freshValues));
        setLength(newSize);
        if (size == 0) return;
        for (int32_t from = 0; from < oldLength; from++) {
            if (!oldKeys.occupied(from)) continue;
            // No equality tests: the keys are distinct, so each takes the first empty slot.
            int32_t to = place(oldKeys.keyIn(from));
            while (this->occupied(to)) to = (to + 1) & mask;
            this->moveFrom(oldKeys, from, to);
            if constexpr (kHasValues) this->valueTable[to] = std::move(oldValues.valueTable[from]);
        }
    }

    KeyRef keyAt(int32_t slot) const {
        if constexpr (kZeroKeyBeside) {
            if (slot == INDEX_ZERO) return Key{0};
        }
        return this->keyIn(slot);
    }

    ValueRef valueAt(int32_t slot) const
        requires kHasValues
    {
        if constexpr (kZeroKeyBeside) {
            if (slot == INDEX_ZERO) return this->zeroValue;
        }
        return this->valueTable[slot];
    }

    int32_t shift = 0;
    int32_t mask = 0;

private:
    void setLength(int32_t length) {
        threshold = hashtables::threshold(length, loadFactor);
        mask = length - 1;
        shift = hashtables::shiftFor(mask);
    }

    void clearZeroKey() {
        if constexpr (kZeroKeyBeside) {
            this->hasZeroValue = false;
            if constexpr (kResetsValues) this->zeroValue = V{};
        }
    }
};

/// The position and reuse state every iterator of a KeyedTable shares: it visits key 0 first
/// where that is kept beside the table, then the occupied slots in ascending order. An iterator
/// borrows its table and must not outlive it; while it runs, the table changes only through the
/// iterator's own remove().
template <typename Table>
class TableCursor {
public:
    /// No current entry.
    static constexpr int32_t INDEX_ILLEGAL = -2;
    /// The position standing for key 0.
    static constexpr int32_t INDEX_ZERO = -1;

    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    /// True while this is the iterator of its kind the table handed out last.
    bool valid = true;

    bool hasNext() const {
        if (!valid) throwNestedIteration();
        return hasNextEntry;
    }

    /// Restarts at the first entry.
    void reset() {
        currentIndex = INDEX_ILLEGAL;
        nextIndex = INDEX_ZERO;
        visited.clear();
        if constexpr (Table::kZeroKeyBeside) {
            if (table->hasZeroValue) {
                hasNextEntry = true;
                return;
            }
        }
        findNextIndex();
    }

    /// Removes the entry last returned by next().
    void remove() {
        Table& t = *table;
        if constexpr (Table::kZeroKeyBeside) {
            if (currentIndex == INDEX_ZERO && t.hasZeroValue) {
                t.removeZeroKey();
                currentIndex = INDEX_ILLEGAL;
                return;
            }
        }
        if (currentIndex < 0) throw IllegalStateException("next must be called before remove.");
        const int32_t removed = currentIndex;
        // A shift that runs past the table's end can carry an entry returned already ahead of
        // this cursor; `visited` keeps track of it so it is not returned twice.
        const int32_t hole =
            t.closeGap(removed, [this, removed](int32_t from, int32_t to) { visited.moved(from, to, removed); });
        if (hole != removed) {
            // An entry moved into the slot just returned: look again from there.
            nextIndex = removed - 1;
            findNextIndex();
        }
        currentIndex = INDEX_ILLEGAL;
        t.size--;
    }

protected:
    explicit TableCursor(Table& table) : table(&table) { reset(); }

    /// Checks the state, moves on and returns the position of the entry to hand out.
    int32_t advance() {
        if (!hasNextEntry) throw NoSuchElementException();
        if (!valid) throwNestedIteration();
        currentIndex = nextIndex;
        findNextIndex();
        return currentIndex;
    }

    Table& owner() const { return *table; }
    typename Table::KeyRef keyAt(int32_t position) const { return table->keyAt(position); }
    typename Table::ValueRef valueAt(int32_t position) const { return table->valueAt(position); }

    bool hasNextEntry = false;

private:
    void findNextIndex() {
        const int32_t length = table->tableLength();
        while (++nextIndex < length) {
            if (table->occupied(nextIndex) && !visited.returned(nextIndex)) {
                hasNextEntry = true;
                return;
            }
        }
        hasNextEntry = false;
    }

    Table* table;
    int32_t nextIndex = INDEX_ZERO;
    int32_t currentIndex = INDEX_ILLEGAL;
    VisitedAhead visited;
};

/// Iterates the entries through one reused entry.
template <typename Table>
class EntryCursor : public TableCursor<Table>, public SelfIterable<EntryCursor<Table>> {
public:
    explicit EntryCursor(Table& table) : TableCursor<Table>(table) {}

    typename Table::Entry entry;

    typename Table::Entry& next() {
        const int32_t position = this->advance();
        entry.key = this->keyAt(position);
        entry.value = this->valueAt(position);
        return entry;
    }

    EntryCursor& iterator() { return *this; }
};

/// Iterates the keys; `toArray` collects the remaining ones.
template <typename Table, typename KeyArray>
class KeyCursor : public TableCursor<Table>, public SelfIterable<KeyCursor<Table, KeyArray>> {
public:
    explicit KeyCursor(Table& table) : TableCursor<Table>(table) {}

    typename Table::KeyRef next() { return this->keyAt(this->advance()); }

    /// A new ordered array, with room for the whole table, of the keys not yet returned.
    KeyArray toArray() {
        KeyArray array(true, this->owner().size);
        toArray(array);
        return array;
    }

    /// Appends the keys not yet returned.
    KeyArray& toArray(KeyArray& array) {
        while (this->hasNextEntry) array.add(next());
        return array;
    }

    KeyCursor& iterator() { return *this; }
};

/// Iterates the values; `toArray` collects the remaining ones.
template <typename Table, typename ValueArray>
class ValueCursor : public TableCursor<Table>, public SelfIterable<ValueCursor<Table, ValueArray>> {
public:
    explicit ValueCursor(Table& table) : TableCursor<Table>(table) {}

    typename Table::ValueRef next() { return this->valueAt(this->advance()); }

    /// A new ordered array, with room for the whole table, of the values not yet returned.
    ValueArray toArray() {
        ValueArray array(true, this->owner().size);
        toArray(array);
        return array;
    }

    /// Appends the values not yet returned.
    ValueArray& toArray(ValueArray& array) {
        while (this->hasNextEntry) array.add(next());
        return array;
    }

    ValueCursor& iterator() { return *this; }
};

}  // namespace doz::utils::detail
