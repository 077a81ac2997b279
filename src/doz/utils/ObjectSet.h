#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// The engine's hash set: the open-addressing table of KeyedTable with no values. Adding,
/// finding and removing allocate nothing unless the table grows. Iterators follow the reuse
/// rule (Iteration.h) and run in slot order, which depends on the hashes, not on insertion.
///
/// Elements are handed out by reference into the table: changing one in place breaks the set.
/// A moved-from set may only be assigned to or destroyed. Not safe for concurrent use.
template <typename T>
class ObjectSet : public detail::KeyedTable<detail::ObjectKeySlots<T, void>> {
    using Table = detail::KeyedTable<detail::ObjectKeySlots<T, void>>;

public:
    class ObjectSetIterator;

    using Table::keyTable;
    using Table::loadFactor;
    using Table::size;
    /// Home slot of an element.
    using Table::place;
    /// The element's slot, or -(the empty slot where it would go) - 1.
    using Table::locateKey;

    /// Capacity 51, load factor 0.8: 64 slots.
    ObjectSet() : ObjectSet(51) {}
    explicit ObjectSet(int32_t initialCapacity, float loadFactor = 0.8f) : Table(initialCapacity, loadFactor) {}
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
    /// The element is copied (or moved) into its slot only when it is new.
    virtual bool add(const T& key) { return this->addKey(key); }
    virtual bool add(T&& key) { return this->addKey(std::move(key)); }

    void addAll(const Array<T>& array) { addAll(array.items, 0, array.size); }

    void addAll(const Array<T>& array, int32_t offset, int32_t length) {
        if (static_cast<int64_t>(offset) + length > array.size) {
            throwIllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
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
            throwArrayIndexOutOfBoundsException("index=" + std::to_string(offset < 0 ? offset : offset + length - 1));
        }
        ensureCapacity(length);
        const int32_t oldSize = size;
        for (int32_t i = offset, end = offset + length; i < end; i++) add(array[static_cast<size_t>(i)]);
        return oldSize != size;
    }

    /// Adds the other set's elements in its slot order.
    void addAll(const ObjectSet& set) {
        ensureCapacity(set.size);
        set.forEachPosition([&](int32_t slot) { add(set.keyIn(slot)); });
    }

    /// True when the element was present.
    virtual bool remove(const T& key) { return this->removeKey(key); }

    /// Empties the set, and replaces a table longer than `maximumCapacity` needs.
    virtual void clear(int32_t maximumCapacity) {
        if (!this->clearIntoSmallerTable(maximumCapacity)) clear();
    }

    /// Empties the set; the table length stays.
    virtual void clear() { Table::clear(); }

    bool contains(const T& key) const { return this->hasKey(key); }

    /// The stored element equal to key, or T{} when there is none.
    T get(const T& key) const {
        const int32_t i = this->slotOf(key);
        return i < 0 ? T{} : this->keyIn(i);
    }

    /// The element in the lowest occupied slot.
    virtual const T& first() const {
        const int32_t slot = this->firstPosition();
        if (slot < 0) throwIllegalStateException("ObjectSet is empty.");
        return this->keyIn(slot);
    }

    /// Grows the table to hold `additionalCapacity` more elements without growing again.
    virtual void ensureCapacity(int32_t additionalCapacity) { Table::ensureCapacity(additionalCapacity); }

    /// size plus the elements' hash codes: equal sets hash alike whatever their tables.
    int32_t hashCode() const {
        int32_t h = size;
        this->forEachPosition([&](int32_t slot) { h = wrapAdd(h, elementHash(this->keyIn(slot))); });
        return h;
    }

    /// The same elements, whatever the order or the kind of set.
    bool equals(const ObjectSet& other) const { return this->sameKeys(other); }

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
        if constexpr (Printable<T>) {
            return this->joinDescending(braces ? "{" : "", separator, braces ? "}" : "",
                                        [this](std::string& out, int32_t slot) { appendItem(out, this->keyIn(slot)); });
        } else {
            return {};
        }
    }

    /// Writes an element, or "(this)" for the set itself.
    void appendItem(std::string& out, const T& item) const {
        if (addressOf(item) == static_cast<const void*>(this)) out += "(this)";
        else appendElement(out, item);
    }

    IteratorPair<ObjectSetIterator> iterators;
};

/// Walks a set in ascending slot order. Borrows the set: it must not outlive it.
template <typename T>
class ObjectSet<T>::ObjectSetIterator : public detail::TableCursor<typename ObjectSet<T>::Table>,
                                        public SelfIterable<typename ObjectSet<T>::ObjectSetIterator> {
    using Cursor = detail::TableCursor<Table>;

public:
    explicit ObjectSetIterator(ObjectSet& set) : Cursor(set) {}
    virtual ~ObjectSetIterator() = default;

    /// Back to the first element; `valid` is unchanged.
    virtual void reset() { Cursor::reset(); }

    /// Removes the element returned last; an element shifted into its slot comes next.
    virtual void remove() { Cursor::remove(); }

    virtual T& next() {
        return this->advance([this](int32_t slot) -> T& { return set().keyIn(slot); });
    }

    ObjectSetIterator& iterator() { return *this; }

    /// Appends the remaining elements; consumes the iterator.
    Array<T>& toArray(Array<T>& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    /// A new ordered array of the remaining elements.
    Array<T> toArray() {
        Array<T> array(true, set().size);
        toArray(array);
        return array;
    }

protected:
    ObjectSet& set() const { return static_cast<ObjectSet&>(this->owner()); }
};

}  // namespace doz::utils
