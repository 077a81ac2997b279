#pragma once

// The open-addressing table under every hash container: power-of-two slots, multiplicative
// spreading, linear probing, backward-shift removal, doubling at the threshold, the
// shrink/clear/ensureCapacity rules, key 0 kept beside a table of number keys, and the cursor
// every iterator builds on. It is written once so that all of the containers probe, remove and
// iterate alike.
//
// Where each key sits follows from its hash and the order of insertions and removals alone;
// the slot tags (KeySlots.h) only make finding it cheaper. A probe reads the tags of a group of
// slots at once and compares the keys whose tag matches, up to the first empty slot: the slot
// it answers is the one a slot-by-slot walk would reach.
//
// KeyedTable holds the keys (and carries the values along when entries move); MapTable adds the
// operations that read and write values. The containers publish these under their own names.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/HashTables.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeySlots.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils::detail {

template <typename Table>
class TableCursor;

/// Slots ahead of a table iterator whose entries it has already returned.
///
/// Removing through an iterator shifts the rest of the run back into the hole. When that run
/// wraps past the table's end, an entry from the table's start, which the iterator returned
/// early, can move into the part still ahead and would come back a second time. The iterator
/// records such slots here, follows them through later shifts and passes over them. The list
/// stays empty unless such a wrap happens, so ordinary iteration neither allocates nor pays.
class VisitedAhead {
public:
    void clear() { slots.clear(); }

    /// Notes that the removal at slot `removed` moved an entry from `from` back to `to`.
    void moved(int32_t from, int32_t to, int32_t removed);

    /// Whether the entry in `slot`, at or ahead of the iterator, was already returned.
    bool returned(int32_t slot) const { return !slots.empty() && holds(slot); }

private:
    bool holds(int32_t slot) const;

    std::vector<int32_t> slots;
};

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

/// The entries of the table: keys with their values (V, or void for a set), kept by `Slots`.
///
/// Positions name entries for the cursors and the ordered walks: a slot (>= 0), INDEX_ZERO for
/// key 0 kept beside the table, or NO_POSITION. Iteration visits key 0 first, then the slots in
/// ascending order; text forms and value searches visit key 0 first, then the slots from the
/// highest down.
///
/// Vacated value slots hold V{} where `kResetVacatedValues` asks for it; otherwise plain numbers
/// stay there (they own nothing and are never read) and other values are reset so that a
/// removed entry does not keep its value alive. Copies keep every slot; a moved-from table may
/// only be assigned to or destroyed. Not safe for concurrent use.
template <typename Slots, bool kResetVacatedValues = false>
class KeyedTable : public Slots, public ZeroKeyEntry<typename Slots::Value, Slots::kZeroKeyBeside> {
    using V = typename Slots::Value;

public:
    using Key = typename Slots::Key;
    using KeyParam = typename Slots::KeyParam;
    using KeyRef = typename Slots::KeyRef;
    using Value = V;
    using ValueRef = typename ValueRefOf<V>::type;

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
    /// The load factor is checked before the capacity.
    KeyedTable(int32_t initialCapacity, float loadFactor) : loadFactor(loadFactor) {
        hashtables::checkLoadFactor(loadFactor);
        replaceTables(hashtables::tableSize(initialCapacity, loadFactor));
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
            throwIllegalArgumentException("maximumCapacity must be >= 0: " + std::to_string(maximumCapacity));
        }
        const int32_t length = hashtables::tableSize(std::max(maximumCapacity, size), loadFactor);
        if (tableLength() > length) resize(length);
    }

    /// Empties the table and lowers its length to what `maximumCapacity` needs.
    void clear(int32_t maximumCapacity) {
        if (!clearIntoSmallerTable(maximumCapacity)) clear();
    }

    /// Empties the table; its length stays.
    void clear() {
        if (size == 0) return;
        size = 0;
        this->template vacateAll<kResetsValues>();
        this->clearTags();
        clearZeroKey();
    }

protected:
    template <typename>
    friend class TableCursor;

    static constexpr int32_t INDEX_ZERO = -1;
    static constexpr int32_t NO_POSITION = -2;
    static constexpr bool kResetsValues = kHasValues && (kResetVacatedValues || !std::is_arithmetic_v<V>);

    int32_t tableLength() const { return mask + 1; }

    using Hash = typename Slots::Hash;

    /// Home slot of a key.
    int32_t place(KeyParam key) const { return homeOf(hashtables::spread(Slots::hashOf(key))); }

    /// The key's slot, or -(free slot + 1) when absent. The stored key's equality, given the
    /// searched key, decides. Key 0 of number keys is never searched here.
    int32_t locateKey(KeyParam key) const {
        Slots::checkKey(key);
        return locate(key, Slots::hashOf(key));
    }

    /// locateKey for a key whose hash is known.
    int32_t locate(KeyParam key, Hash hash) const { return probe<true>(key, hash); }

    /// The key's slot, or -1 when it is absent: locateKey for the operations that never insert.
    int32_t slotOf(KeyParam key) const {
        Slots::checkKey(key);
        return probe<false>(key, Slots::hashOf(key));
    }

    /// slotOf for a key whose hash is known.
    int32_t find(KeyParam key, Hash hash) const { return probe<false>(key, hash); }

    /// Walks the key's probe run: its slot, or when absent -(the free slot + 1) where
    /// `kFreeSlot` asks for it and -1 otherwise. Keys with another tag are passed over unseen:
    /// equal keys hash alike, so their tags are the same.
    template <bool kFreeSlot>
    int32_t probe(KeyParam key, Hash hash) const {
        const uint64_t spread = hashtables::spread(hash);
        const uint8_t tag = hashtables::tagOf(spread);
        const int32_t home = homeOf(spread);
        // In a table larger than the caches the entry is a miss of its own, and the entry a probe
        // answers almost always sits at or right after its home: start loading it now.
        this->prefetchEntry(home);
        for (int32_t start = home;; start = (start + TagGroup::kWidth) & mask) {
            const TagGroup group = this->groupAt(start);
            const uint32_t empties = group.empties();
            // The probe's run ends at its first empty slot: the bits up to the lowest one of
            // `empties` (all of them when there is none). An empty slot's tag never matches.
            const uint32_t run = empties ^ (empties - 1);
            for (uint32_t candidates = group.matching(tag) & run; candidates != 0; candidates &= candidates - 1) {
                const int32_t slot = (start + std::countr_zero(candidates)) & mask;
                if (this->holds(slot, key)) return slot;
            }
            if (empties != 0) [[likely]] {
                if constexpr (kFreeSlot) return -(((start + std::countr_zero(empties)) & mask) + 1);
                else return -1;
            }
        }
    }

    bool hasKey(KeyParam key) const {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) return this->hasZeroValue;
        }
        return slotOf(key) >= 0;
    }

    /// Adds the key when absent; true when it was added.
    template <typename KeyArg>
    bool addKey(KeyArg&& key) {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) {
                if (this->hasZeroValue) return false;
                this->hasZeroValue = true;
                size++;
                return true;
            }
        }
        Slots::checkKey(key);
        const Hash hash = Slots::hashOf(key);
        const int32_t located = locate(key, hash);
        if (located >= 0) return false;
        insertAt(-(located + 1), hash, std::forward<KeyArg>(key));
        return true;
    }

    /// Removes the key when present; true when it was.
    bool removeKey(KeyParam key) {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) {
                if (!this->hasZeroValue) return false;
                removeZeroKey();
                return true;
            }
        }
        const int32_t slot = slotOf(key);
        if (slot < 0) return false;
        removeAt(slot);
        return true;
    }

    /// Stores a new entry with its key's hash in the free slot `locate` encoded, after checking
    /// that the table can still double; doubles it at the threshold.
    template <typename KeyArg, typename... Val>
    void insertAt(int32_t slot, Hash hash, KeyArg&& key, Val&&... value) {
        if (size + 1 >= threshold && tableLength() == kMaxTableLength) {
            throwIllegalArgumentException("The required capacity is too large: " + std::to_string(size + 1));
        }
        this->store(slot, hash, std::forward<KeyArg>(key), std::forward<Val>(value)...);
        this->setTag(slot, hashtables::tagOf(hashtables::spread(hash)));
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
        const int32_t tableShift = shift;
        int32_t next = (hole + 1) & m;
        // The entry in `next` moves back when its distance from home is at least `gap`, its
        // distance from the hole: the move brings it nearer home, never past it.
        int32_t gap = 1;
        // The run's slots are read from the tags a group at a time: the entries up to the first
        // empty slot. Moves only change slots behind `next`, never the group ahead of it.
        for (uint32_t empties = 0; empties == 0;) {
            empties = this->groupAt(next).empties();
            for (int32_t left = empties == 0 ? TagGroup::kWidth : std::countr_zero(empties); left > 0;
                 left--, next = (next + 1) & m, gap++) {
                const auto home = static_cast<int32_t>(hashtables::spread(this->hashAt(next)) >> tableShift);
                if (((next - home) & m) >= gap) {
                    moved(next, hole);
                    this->shiftBack(next, hole);
                    this->setTag(hole, this->tags[static_cast<size_t>(next)]);
                    hole = next;
                    gap = 0;
                }
            }
        }
        this->template vacate<kResetsValues>(hole);
        this->setTag(hole, kEmptyTag);
        return hole;
    }

    /// Re-tables every entry into `newSize` slots, in ascending order of the old slots. The new
    /// tables are allocated before anything changes.
    void resize(int32_t newSize) {
        Slots old = replaceTables(newSize);
        if (size == 0) return;
        for (int32_t from = 0, n = static_cast<int32_t>(old.tags.size()) - (TagGroup::kWidth - 1); from < n; from++) {
            if (!old.occupied(from)) continue;
            // No equality tests: the keys are distinct, so each takes the first empty slot.
            const uint64_t spread = hashtables::spread(old.hashAt(from));
            int32_t start = homeOf(spread);
            uint32_t empties = this->groupAt(start).empties();
            while (empties == 0) {
                start = (start + TagGroup::kWidth) & mask;
                empties = this->groupAt(start).empties();
            }
            const int32_t to = (start + std::countr_zero(empties)) & mask;
            this->moveFrom(old, from, to);
            this->setTag(to, hashtables::tagOf(spread));
        }
    }

    /// When the table is longer than `maximumCapacity` needs, replaces it by an empty one of the
    /// needed length and returns true; otherwise changes nothing and returns false, for the
    /// caller to empty the present table. A negative capacity fails before anything changes.
    bool clearIntoSmallerTable(int32_t maximumCapacity) {
        const int32_t length = hashtables::tableSize(maximumCapacity, loadFactor);
        if (tableLength() <= length) return false;
        replaceTables(length);
        size = 0;
        clearZeroKey();
        return true;
    }

    /// The first occupied slot after `slot` that a cursor has not returned yet, or the table
    /// length.
    int32_t nextOccupied(int32_t slot, const VisitedAhead& visited) const {
        do {
            slot = occupiedFrom(slot + 1);
        } while (slot < tableLength() && visited.returned(slot));
        return slot;
    }

    /// The first occupied slot at or after `slot`, or the table length.
    int32_t occupiedFrom(int32_t slot) const {
        const int32_t length = tableLength();
        while (slot < length && !this->occupied(slot)) slot++;
        return slot;
    }

    /// The key at a position.
    KeyRef keyAt(int32_t position) const {
        if constexpr (kZeroKeyBeside) {
            if (position == INDEX_ZERO) return Key{0};
        }
        return this->keyIn(position);
    }

    /// Calls visit(position) for every entry in iteration order: key 0, then ascending slots.
    template <typename Visit>
    void forEachPosition(Visit&& visit) const {
        if constexpr (kZeroKeyBeside) {
            if (this->hasZeroValue) visit(INDEX_ZERO);
        }
        for (int32_t slot = occupiedFrom(0), n = tableLength(); slot < n; slot = occupiedFrom(slot + 1)) visit(slot);
    }

    /// The first position in iteration order, or NO_POSITION when the table is empty.
    int32_t firstPosition() const {
        if constexpr (kZeroKeyBeside) {
            if (this->hasZeroValue) return INDEX_ZERO;
        }
        const int32_t slot = occupiedFrom(0);
        return slot < tableLength() ? slot : NO_POSITION;
    }

    /// The text form: `open`, the entries joined by `separator` (key 0 first, then the slots
    /// from the highest down), `close`. `append(out, position)` writes one entry.
    template <typename Append>
    std::string joinDescending(std::string_view open, std::string_view separator, std::string_view close,
                               Append&& append) const {
        std::string out;
        out.reserve(32);
        out += open;
        bool first = true;
        const auto entry = [&](int32_t position) {
            if (!first) out += separator;
            first = false;
            append(out, position);
        };
        if constexpr (kZeroKeyBeside) {
            if (this->hasZeroValue) entry(INDEX_ZERO);
        }
        for (int32_t slot = tableLength() - 1; slot >= 0; slot--) {
            if (this->occupied(slot)) entry(slot);
        }
        out += close;
        return out;
    }

    /// The same size, key 0 in both or neither, and every key of this table in other.
    bool sameKeys(const KeyedTable& other) const {
        if (other.size != size) return false;
        if constexpr (kZeroKeyBeside) {
            if (other.hasZeroValue != this->hasZeroValue) return false;
        }
        for (int32_t slot = 0, n = tableLength(); slot < n; slot++) {
            if (this->occupied(slot) && other.find(this->keyIn(slot), this->hashAt(slot)) < 0) return false;
        }
        return true;
    }

    int32_t shift = 0;
    int32_t mask = 0;

private:
    static constexpr int32_t kMaxTableLength = 1 << 30;

    int32_t homeOf(uint64_t spread) const { return static_cast<int32_t>(spread >> shift); }

    /// Installs an empty table of `length` slots and returns the one it replaces. The new table
    /// is allocated before anything changes.
    Slots replaceTables(int32_t length) {
        Slots tables;
        tables.allocate(length);
        std::swap(static_cast<Slots&>(*this), tables);
        setLength(length);
        return tables;
    }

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

/// The table of a map: KeyedTable with the operations that read and write values.
template <typename Slots, bool kResetVacatedValues = false>
class MapTable : public KeyedTable<Slots, kResetVacatedValues> {
    using Base = KeyedTable<Slots, kResetVacatedValues>;
    using V = typename Slots::Value;

public:
    using typename Base::Key;
    using typename Base::KeyParam;
    using typename Base::ValueRef;

    using Base::Base;

protected:
    template <typename>
    friend class TableCursor;

    using Base::INDEX_ZERO;
    using Base::kZeroKeyBeside;
    using Base::NO_POSITION;

    /// The key's value, or defaultValue when the key is absent.
    V getOr(KeyParam key, V defaultValue) const {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) return this->hasZeroValue ? this->zeroValue : defaultValue;
        }
        const int32_t slot = this->slotOf(key);
        if (slot < 0) return defaultValue;
        return this->valueIn(slot);
    }

    /// The value of a present key; otherwise adds the key with `initial`, which is taken only
    /// then, and returns nullptr. One probe either way.
    template <typename KeyArg, typename Initial>
    V* findOrAdd(KeyArg&& key, Initial&& initial) {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) {
                if (this->hasZeroValue) return &this->zeroValue;
                this->zeroValue = std::forward<Initial>(initial);
                this->hasZeroValue = true;
                this->size++;
                return nullptr;
            }
        }
        Slots::checkKey(key);
        const typename Base::Hash hash = Slots::hashOf(key);
        const int32_t located = this->locate(key, hash);
        if (located >= 0) return &this->valueIn(located);
        this->insertAt(-(located + 1), hash, std::forward<KeyArg>(key), std::forward<Initial>(initial));
        return nullptr;
    }

    /// Maps key to value; returns the previous value, or `absent` when the key was new.
    template <typename KeyArg>
    V putValue(KeyArg&& key, V value, V absent) {
        // `value` is taken only when the key is added, so a present key can still have it.
        V* present = findOrAdd(std::forward<KeyArg>(key), std::move(value));
        if (!present) return absent;
        return std::exchange(*present, std::move(value));
    }

    /// Returns the value (defaultValue when absent) and stores it plus increment, in one probe;
    /// int arithmetic wraps.
    V incrementValue(KeyParam key, V defaultValue, V increment)
        requires std::is_arithmetic_v<V>
    {
        V* present = findOrAdd(key, sum(defaultValue, increment));
        if (!present) return defaultValue;
        const V old = *present;
        *present = sum(old, increment);
        return old;
    }

    /// Removes the key; returns its value, or `absent` when the key was absent.
    V removeValue(KeyParam key, V absent) {
        if constexpr (kZeroKeyBeside) {
            if (key == 0) {
                if (!this->hasZeroValue) return absent;
                V old = std::move(this->zeroValue);
                this->removeZeroKey();
                return old;
            }
        }
        const int32_t slot = this->slotOf(key);
        return slot < 0 ? absent : takeAt(slot);
    }

    /// Removes the entry in `slot` and returns its value.
    V takeAt(int32_t slot) {
        V old = std::move(this->valueIn(slot));
        this->removeAt(slot);
        return old;
    }

    /// The value at a position.
    ValueRef valueAt(int32_t position) const {
        if constexpr (kZeroKeyBeside) {
            if (position == INDEX_ZERO) return this->zeroValue;
        }
        return this->valueIn(position);
    }

    /// The first position whose value satisfies `matches`, searching key 0 first and then the
    /// slots from the highest down; NO_POSITION when none does.
    template <typename Matches>
    int32_t findValue(Matches&& matches) const {
        if constexpr (kZeroKeyBeside) {
            if (this->hasZeroValue && matches(this->zeroValue)) return INDEX_ZERO;
        }
        for (int32_t slot = this->tableLength() - 1; slot >= 0; slot--) {
            if (this->occupied(slot) && matches(this->valueIn(slot))) return slot;
        }
        return NO_POSITION;
    }

    /// The same keys, each value equal by `same(mine, theirs)`. Key 0's values are compared the
    /// other way round, `same(theirs, mine)`: for key 0 the other map's value's equality decides.
    template <typename Same>
    bool sameEntries(const MapTable& other, Same&& same) const {
        if (this == &other) return true;
        if (other.size != this->size) return false;
        if constexpr (kZeroKeyBeside) {
            if (other.hasZeroValue != this->hasZeroValue) return false;
            if (this->hasZeroValue && !same(other.zeroValue, this->zeroValue)) return false;
        }
        for (int32_t slot = 0, n = this->tableLength(); slot < n; slot++) {
            if (!this->occupied(slot)) continue;
            const int32_t theirs = other.find(this->keyIn(slot), this->hashAt(slot));
            if (theirs < 0 || !same(this->valueIn(slot), other.valueIn(theirs))) return false;
        }
        return true;
    }

private:
    static V sum(V a, V b) {
        if constexpr (std::is_integral_v<V>) return wrapAdd(a, b);
        else return a + b;
    }
};

/// The position and reuse state every iterator of a table shares: it visits key 0 first where
/// that is kept beside the table, then the occupied slots in ascending order. An iterator borrows
/// its table and must not outlive it; while it runs, the table changes only through the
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
        checkCurrent();
        return hasNextEntry;
    }

    /// Restarts at the first entry; `valid` is unchanged.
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

    /// Removes the entry last returned by next(), by backward shift on the table directly; an
    /// entry shifted into its slot comes next.
    void remove() {
        Table& t = *table;
        if constexpr (Table::kZeroKeyBeside) {
            if (currentIndex == INDEX_ZERO && t.hasZeroValue) {
                t.removeZeroKey();
                currentIndex = INDEX_ILLEGAL;
                return;
            }
        }
        if (currentIndex < 0) throwIllegalStateException("next must be called before remove.");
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
    ~TableCursor() = default;

    /// A superseded iterator fails (the reuse rule), whatever it is asked.
    void checkCurrent() const {
        if (!valid) throwNestedIteration();
    }

    /// Checks before a step: an exhausted iterator fails first, then a superseded one.
    void checkNext() const {
        if (!hasNextEntry) throwNoSuchElementException();
        if (!valid) throwNestedIteration();
    }

    /// Checks the state, hands out read(position) for the next entry and moves on past it. The
    /// entry is read before the search for the following one, so the two can overlap.
    template <typename Read>
    decltype(auto) advance(Read&& read) {
        checkNext();
        currentIndex = nextIndex;
        decltype(auto) entry = read(currentIndex);
        findNextIndex();
        return entry;
    }

    Table& owner() const { return *table; }
    typename Table::KeyRef keyAt(int32_t position) const { return table->keyAt(position); }
    typename Table::ValueRef valueAt(int32_t position) const { return table->valueAt(position); }

    int32_t nextIndex = INDEX_ZERO;
    int32_t currentIndex = INDEX_ILLEGAL;
    bool hasNextEntry = false;

private:
    void findNextIndex() {
        nextIndex = table->nextOccupied(nextIndex, visited);
        hasNextEntry = nextIndex < table->tableLength();
    }

    Table* table;
    VisitedAhead visited;
};

}  // namespace doz::utils::detail
