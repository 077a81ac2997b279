#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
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

namespace doz::utils {

namespace hashkeys_detail {

template <typename T>
struct Printable : std::bool_constant<PointerLike<T> || elements_detail::HasToString<T> || std::is_arithmetic_v<T> ||
                                      std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                      std::is_same_v<T, const char*>> {};
template <typename U>
struct Printable<std::optional<U>> : Printable<U> {};

}  // namespace hashkeys_detail

/// Element types that appendElement can write.
template <typename T>
concept Printable = hashkeys_detail::Printable<T>::value;

/// One slot of a hash table's key table. A nullable key marks an empty slot with null itself;
/// any other key type has no null, so its slot is an optional that is empty when the slot is.
template <typename K>
using KeySlot = std::conditional_t<Nullable<K>, K, std::optional<K>>;

/// Slots ahead of a table iterator whose entries it has already returned.
///
/// Removing through an iterator shifts the rest of the run back into the hole. When that run
/// wraps past the table's end, an entry from the table's start, which the iterator returned
/// early, can move into the part still ahead and would come back a second time. The iterator
/// records such slots here, follows them through later shifts and passes over them. The list
/// stays empty unless such a wrap happens, so ordinary iteration neither allocates nor pays.
class VisitedAhead {
public:
    void clear() { slots_.clear(); }

    /// Notes that the removal at slot `removed` moved an entry from `from` back to `to`.
    void moved(int32_t from, int32_t to, int32_t removed) {
        if (from >= removed) {
            for (int32_t& slot : slots_) {
                if (slot == from) {
                    slot = to;
                    return;
                }
            }
            return;
        }
        // The run wrapped: the entry comes from the slots below the removed one, all visited.
        if (to >= removed) {
            std::erase_if(slots_, [removed](int32_t slot) { return slot < removed; });
            slots_.push_back(to);
        }
    }

    /// Whether the entry in `slot`, at or ahead of the iterator, was already returned.
    bool returned(int32_t slot) const {
        return !slots_.empty() && std::find(slots_.begin(), slots_.end(), slot) != slots_.end();
    }

private:
    std::vector<int32_t> slots_;
};

/// The key half of every hash container: an open-addressing table with linear probing and
/// backward-shift removal, sized in powers of two with a multiplicative slot function.
///
/// `keyTable` holds KeySlot<K>; hot loops read a slot's key with keyOf() after isNull().
/// The derived container keeps whatever it stores beside the keys in tables of the same length
/// and moves it along through the `carry` callbacks.
template <typename K>
class HashKeys {
public:
    using Slot = KeySlot<K>;

    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

    bool occupied(int32_t slot) const { return !isNull(keyTable[static_cast<size_t>(slot)]); }

    /// The key of an occupied slot.
    static const K& keyOf(const Slot& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }
    static K& keyOf(Slot& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }

    /// Home slot of the key.
    int32_t place(const K& key) const { return hashtables::place(elementHash(key), shift); }

    /// The key's slot, or -(the empty slot where it would go) - 1. The stored key's equality,
    /// given the searched key, decides.
    int32_t locateKey(const K& key) const {
        if constexpr (Nullable<K>) {
            if (isNull(key)) throwNullKey();
        }
        for (int32_t i = place(key);; i = (i + 1) & mask) {
            const Slot& slot = keyTable[static_cast<size_t>(i)];
            if (isNull(slot)) return -(i + 1);
            if (elementEquals(keyOf(slot), key)) return i;
        }
    }

    int32_t size = 0;
    /// Its length, a power of two from 2 to 2^30, is the table size; at least one slot is empty.
    std::vector<Slot> keyTable;
    float loadFactor;
    /// The table doubles when size reaches it.
    int32_t threshold = 0;

protected:
    HashKeys(int32_t initialCapacity, float loadFactor) {
        hashtables::checkLoadFactor(loadFactor);
        const int32_t length = hashtables::tableSize(initialCapacity, loadFactor);
        this->loadFactor = loadFactor;
        keyTable.resize(static_cast<size_t>(length));
        setTableLength(length);
    }

    HashKeys(const HashKeys&) = default;
    HashKeys(HashKeys&&) noexcept = default;
    HashKeys& operator=(const HashKeys&) = default;
    HashKeys& operator=(HashKeys&&) noexcept = default;
    ~HashKeys() = default;

    [[noreturn]] static void throwNullKey() { throw IllegalArgumentException("key cannot be null."); }

    int32_t tableLength() const { return static_cast<int32_t>(keyTable.size()); }

    void setTableLength(int32_t length) {
        threshold = hashtables::threshold(length, loadFactor);
        mask = length - 1;
        shift = hashtables::shiftFor(mask);
    }

    /// Stores a key the table lacks in the empty slot that locateKey encoded; true when the
    /// table must now double.
    bool storeNew(int32_t located, K key) {
        if (size + 1 >= threshold && tableLength() == kMaxTableLength) {
            throw IllegalArgumentException("The required capacity is too large: " + std::to_string(size + 1));
        }
        keyTable[static_cast<size_t>(-(located + 1))] = Slot(std::move(key));
        return ++size >= threshold;
    }

    /// Moves the keys into a fresh table of `fresh.size()` slots, re-placing them in ascending
    /// slot order; `carry(oldSlot, newSlot)` moves what is kept beside each key. Callers
    /// allocate every fresh table first, so a failed allocation changes nothing.
    template <typename Carry>
    void retable(std::vector<Slot>&& fresh, Carry&& carry) {
        std::vector<Slot> old = std::exchange(keyTable, std::move(fresh));
        setTableLength(tableLength());
        if (size == 0) return;
        for (int32_t from = 0, n = static_cast<int32_t>(old.size()); from < n; from++) {
            Slot& slot = old[static_cast<size_t>(from)];
            if (isNull(slot)) continue;
            int32_t to = place(keyOf(slot));
            while (occupied(to)) to = (to + 1) & mask;
            keyTable[static_cast<size_t>(to)] = std::move(slot);
            carry(from, to);
        }
    }

    /// Backward-shift removal of the key in slot `hole`: each later key of the run that would
    /// sit nearer its home slot moves back into the hole, `carry(from, to)` moving what is kept
    /// beside it. Empties the final hole's key, decrements size and returns that slot.
    template <typename Carry>
    int32_t shiftBack(int32_t hole, Carry&& carry) {
        for (int32_t next = (hole + 1) & mask; occupied(next); next = (next + 1) & mask) {
            const int32_t home = place(keyOf(keyTable[static_cast<size_t>(next)]));
            if (((next - home) & mask) > ((hole - home) & mask)) {
                keyTable[static_cast<size_t>(hole)] = std::move(keyTable[static_cast<size_t>(next)]);
                carry(next, hole);
                hole = next;
            }
        }
        keyTable[static_cast<size_t>(hole)] = Slot{};
        size--;
        return hole;
    }

    /// The removal an iterator makes of the entry it returned last, from slot `current`.
    template <typename Carry>
    int32_t removeReturned(int32_t current, VisitedAhead& visited, Carry&& carry) {
        return shiftBack(current, [&](int32_t from, int32_t to) {
            carry(from, to);
            visited.moved(from, to, current);
        });
    }

    /// The first occupied slot after `slot` that the iterator has not returned yet, or the
    /// table length.
    int32_t nextOccupied(int32_t slot, const VisitedAhead& visited) const {
        const int32_t length = tableLength();
        while (++slot < length) {
            if (occupied(slot) && !visited.returned(slot)) return slot;
        }
        return length;
    }

    /// The table length `ensureCapacity(additionalCapacity)` asks for.
    int32_t lengthFor(int32_t additionalCapacity) const {
        return hashtables::tableSize(wrapAdd(size, additionalCapacity), loadFactor);
    }

    /// The table length `shrink(maximumCapacity)` asks for: never too short for the keys held.
    int32_t shrunkLength(int32_t maximumCapacity) const {
        if (maximumCapacity < 0) {
            throw IllegalArgumentException("maximumCapacity must be >= 0: " + std::to_string(maximumCapacity));
        }
        return hashtables::tableSize(std::max(maximumCapacity, size), loadFactor);
    }

    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), Slot{}); }

    /// Installs `fresh`, an empty table, in place of the keys held.
    void replaceWithEmpty(std::vector<Slot>&& fresh) {
        keyTable = std::move(fresh);
        setTableLength(tableLength());
        size = 0;
    }

    int32_t shift = 0;
    int32_t mask = 0;

private:
    static constexpr int32_t kMaxTableLength = 1 << 30;
};

/// The engine's hash set: the open-addressing table of HashKeys with no values. Adding,
/// finding and removing allocate nothing unless the table grows. Iterators follow the reuse
/// rule (Iteration.h) and run in slot order, which depends on the hashes, not on insertion.
///
/// Elements are handed out by reference into the table: changing one in place breaks the set.
/// A moved-from set may only be assigned to or destroyed. Not safe for concurrent use.
template <typename T>
class ObjectSet : public HashKeys<T> {
    using Base = HashKeys<T>;

public:
    class ObjectSetIterator;

    using Base::keyTable;
    using Base::loadFactor;
    using Base::size;

    /// Capacity 51, load factor 0.8: 64 slots.
    ObjectSet() : ObjectSet(51) {}
    explicit ObjectSet(int32_t initialCapacity, float loadFactor = 0.8f) : Base(initialCapacity, loadFactor) {}
    /// Copies keep the table length and every slot, so they iterate in the same order.
    ObjectSet(const ObjectSet&) = default;
    ObjectSet(ObjectSet&&) noexcept = default;
    ObjectSet& operator=(const ObjectSet&) = default;
    ObjectSet& operator=(ObjectSet&&) noexcept = default;
    virtual ~ObjectSet() = default;

    /// A default set holding the elements.
    static ObjectSet with(std::initializer_list<T> array) {
        ObjectSet set;
        set.addAll(array);
        return set;
    }
    template <typename... Items>
    static ObjectSet with(Items&&... items) {
        ObjectSet set;
        if constexpr (sizeof...(Items) > 0) set.addAll({T(std::forward<Items>(items))...});
        return set;
    }

    /// Slots a hash table needs for `capacity` entries at `loadFactor`.
    static int32_t tableSize(int32_t capacity, float loadFactor) { return hashtables::tableSize(capacity, loadFactor); }

    /// True when the element was new; an element equal to a stored one leaves the stored one.
    virtual bool add(T key) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) return false;
        insertNew(i, std::move(key));
        return true;
    }

    void addAll(const Array<T>& array) { addAll(array.items, 0, array.size); }

    void addAll(const Array<T>& array, int32_t offset, int32_t length) {
        if (static_cast<int64_t>(offset) + length > array.size) {
            throw IllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
                                           std::to_string(length) + " <= " + std::to_string(array.size));
        }
        addAll(array.items, offset, length);
    }

    bool addAll(std::initializer_list<T> array) { return addAll(std::span<const T>(array.begin(), array.size())); }
    bool addAll(std::span<const T> array) { return addAll(array, 0, static_cast<int32_t>(array.size())); }

    /// Adds array[offset .. offset + length - 1] in order; true when the size changed. A null
    /// element fails there, keeping the elements added before it.
    bool addAll(std::span<const T> array, int32_t offset, int32_t length) {
        if (length > 0 && (offset < 0 || static_cast<int64_t>(offset) + length > static_cast<int64_t>(array.size()))) {
            throw ArrayIndexOutOfBoundsException("index=" + std::to_string(offset < 0 ? offset : offset + length - 1));
        }
        ensureCapacity(length);
        const int32_t oldSize = size;
        for (int32_t i = offset, end = offset + length; i < end; i++) add(array[static_cast<size_t>(i)]);
        return oldSize != size;
    }

    /// Adds the other set's elements in its slot order.
    void addAll(const ObjectSet& set) {
        ensureCapacity(set.size);
        for (int32_t i = 0, n = set.tableLength(); i < n; i++) {
            if (set.occupied(i)) add(Base::keyOf(set.keyTable[static_cast<size_t>(i)]));
        }
    }

    /// True when the element was present.
    virtual bool remove(const T& key) {
        const int32_t i = this->locateKey(key);
        if (i < 0) return false;
        removeSlot(i);
        return true;
    }

    /// Reduces the table to what `maximumCapacity` elements need, but never below what the
    /// elements held need.
    void shrink(int32_t maximumCapacity) {
        const int32_t length = this->shrunkLength(maximumCapacity);
        if (this->tableLength() > length) resize(length);
    }

    /// Empties the set, and replaces a table longer than `maximumCapacity` needs.
    virtual void clear(int32_t maximumCapacity) {
        const int32_t length = tableSize(maximumCapacity, loadFactor);
        if (this->tableLength() <= length) {
            clear();
            return;
        }
        this->replaceWithEmpty(std::vector<typename Base::Slot>(static_cast<size_t>(length)));
    }

    /// Empties the set; the table length stays.
    virtual void clear() {
        if (size == 0) return;
        size = 0;
        this->vacateAll();
    }

    bool contains(const T& key) const { return this->locateKey(key) >= 0; }

    /// The stored element equal to key, or T{} when there is none.
    T get(const T& key) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? T{} : Base::keyOf(keyTable[static_cast<size_t>(i)]);
    }

    /// The element in the lowest occupied slot.
    virtual const T& first() const {
        for (int32_t i = 0, n = this->tableLength(); i < n; i++) {
            if (this->occupied(i)) return Base::keyOf(keyTable[static_cast<size_t>(i)]);
        }
        throw IllegalStateException("ObjectSet is empty.");
    }

    /// Grows the table to hold `additionalCapacity` more elements without growing again.
    virtual void ensureCapacity(int32_t additionalCapacity) {
        const int32_t length = this->lengthFor(additionalCapacity);
        if (this->tableLength() < length) resize(length);
    }

    /// size plus the elements' hash codes: equal sets hash alike whatever their tables.
    int32_t hashCode() const {
        int32_t h = size;
        for (const auto& slot : keyTable) {
            if (!isNull(slot)) h = wrapAdd(h, elementHash(Base::keyOf(slot)));
        }
        return h;
    }

    /// The same elements, whatever the order or the kind of set.
    bool equals(const ObjectSet& other) const {
        if (other.size != size) return false;
        for (const auto& slot : keyTable) {
            if (!isNull(slot) && !other.contains(Base::keyOf(slot))) return false;
        }
        return true;
    }

    /// "{a, b}", from the highest slot down; "{}" when empty.
    std::string toString() const
        requires Printable<T>
    {
        return toString(", ", true);
    }

    /// The elements joined by separator without braces; "" when empty.
    std::string toString(std::string_view separator) const
        requires Printable<T>
    {
        return toString(separator, false);
    }

    /// One of the two cached iterators (the reuse rule).
    virtual ObjectSetIterator& iterator() {
        return iterators.obtain([this] { return std::make_unique<ObjectSetIterator>(*this); });
    }

    IterationCursor<ObjectSetIterator> begin() { return IterationCursor<ObjectSetIterator>(iterator()); }
    IterationEnd end() { return {}; }

protected:
    /// The text forms; an element that is this set prints "(this)". Only reached for
    /// printable elements (the public forms require them); the class still compiles without.
    virtual std::string toString(std::string_view separator, bool braces) const {
        std::string out;
        if constexpr (Printable<T>) {
            out.reserve(32);
            if (braces) out += '{';
            bool first = true;
            for (int32_t i = this->tableLength() - 1; i >= 0; i--) {
                if (!this->occupied(i)) continue;
                if (!first) out += separator;
                first = false;
                appendItem(out, Base::keyOf(keyTable[static_cast<size_t>(i)]));
            }
            if (braces) out += '}';
        }
        return out;
    }

    /// Writes an element, or "(this)" for the set itself.
    void appendItem(std::string& out, const T& item) const {
        if (addressOf(item) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, item);
    }

    /// Stores an element the table lacks in the slot locateKey encoded, then grows when due.
    void insertNew(int32_t located, T&& key) {
        if (this->storeNew(located, std::move(key))) resize(this->tableLength() * 2);
    }

    /// Removes the element in `slot` by backward shift.
    void removeSlot(int32_t slot) {
        this->shiftBack(slot, [](int32_t, int32_t) {});
    }

    IteratorPair<ObjectSetIterator> iterators;

private:
    void resize(int32_t newSize) {
        this->retable(std::vector<typename Base::Slot>(static_cast<size_t>(newSize)), [](int32_t, int32_t) {});
    }
};

/// Walks a set in ascending slot order. Borrows the set: it must not outlive it.
template <typename T>
class ObjectSet<T>::ObjectSetIterator : public SelfIterable<typename ObjectSet<T>::ObjectSetIterator> {
public:
    explicit ObjectSetIterator(ObjectSet& set) : set(&set) { ObjectSetIterator::reset(); }
    ObjectSetIterator(const ObjectSetIterator&) = delete;
    ObjectSetIterator& operator=(const ObjectSetIterator&) = delete;
    virtual ~ObjectSetIterator() = default;

    /// Back to the first element; `valid` is unchanged.
    virtual void reset() {
        currentIndex = -1;
        nextIndex = -1;
        visited.clear();
        findNextIndex();
    }

    /// Removes the element returned last; an element shifted into its slot comes next.
    virtual void remove() {
        if (currentIndex < 0) throw IllegalStateException("next must be called before remove.");
        const int32_t hole = set->removeReturned(currentIndex, visited, [](int32_t, int32_t) {});
        if (hole != currentIndex) {
            nextIndex = currentIndex - 1;
            findNextIndex();
        }
        currentIndex = -1;
    }

    bool hasNext() const {
        if (!valid) throwNestedIteration();
        return hasNextFlag;
    }

    virtual T& next() {
        if (!hasNextFlag) throw NoSuchElementException();
        if (!valid) throwNestedIteration();
        T& key = Base::keyOf(set->keyTable[static_cast<size_t>(nextIndex)]);
        currentIndex = nextIndex;
        findNextIndex();
        return key;
    }

    ObjectSetIterator& iterator() { return *this; }

    /// Appends the remaining elements; consumes the iterator.
    Array<T>& toArray(Array<T>& array) {
        while (hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining elements.
    Array<T> toArray() {
        Array<T> array(true, set->size);
        toArray(array);
        return array;
    }

    /// Whether this iterator is the one most recently handed out.
    bool valid = true;

protected:
    void findNextIndex() {
        nextIndex = set->nextOccupied(nextIndex, visited);
        hasNextFlag = nextIndex < set->tableLength();
    }

    ObjectSet* set;
    int32_t nextIndex = -1;
    int32_t currentIndex = -1;
    bool hasNextFlag = false;
    VisitedAhead visited;
};

}  // namespace doz::utils
