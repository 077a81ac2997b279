#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// A hash set that also keeps its elements in order in `items`: insertion order, editable with
/// add(key, index), removeIndex, alter and alterIndex. Lookups go through the table; iteration,
/// text forms and the index operations go through the array. Removal searches and shifts the
/// array, so it costs time proportional to the number of elements.
///
/// orderedItems() hands out the live array: callers may reorder it but must keep exactly the
/// set's elements in it. Not safe for concurrent use.
template <typename T>
class OrderedSet : public ObjectSet<T> {
    using Base = ObjectSet<T>;

public:
    using typename Base::ObjectSetIterator;

    using Base::size;

    /// Walks the elements in order; next() returns the element in the ordered array.
    class OrderedSetIterator : public ObjectSetIterator {
    public:
        explicit OrderedSetIterator(OrderedSet& set) : ObjectSetIterator(set), items(&set.items) {
            OrderedSetIterator::reset();
        }

        void reset() override {
            this->nextIndex = 0;
            this->currentIndex = -1;
            this->hasNextEntry = this->set().size > 0;
        }

        T& next() override {
            this->checkNext();
            T& key = items->items[static_cast<size_t>(this->nextIndex)];
            this->currentIndex = this->nextIndex;
            this->nextIndex++;
            this->hasNextEntry = this->nextIndex < this->set().size;
            return key;
        }

        /// Removes the element returned last by its position; the element after it comes next.
        void remove() override {
            if (this->currentIndex < 0) throwIllegalStateException("next must be called before remove.");
            static_cast<OrderedSet&>(this->set()).removeIndex(this->currentIndex);
            this->nextIndex = this->currentIndex;
            this->currentIndex = -1;
        }

        /// Appends the remaining elements at once.
        Array<T>& toArray(Array<T>& array) {
            this->checkCurrent();
            array.addAll(*items, this->nextIndex, items->size - this->nextIndex);
            this->nextIndex = items->size;
            this->hasNextEntry = false;
            return array;
        }

        Array<T> toArray() {
            Array<T> array(true, this->set().size - this->nextIndex);
            toArray(array);
            return array;
        }

    protected:
        Array<T>* items;
    };

    OrderedSet() = default;
    explicit OrderedSet(int32_t initialCapacity, float loadFactor = 0.8f)
        : Base(initialCapacity, loadFactor), items(initialCapacity) {}

    /// A default set holding the elements in argument order, without repeats.
    static OrderedSet with(std::initializer_list<T> array) {
        OrderedSet set;
        set.addAll(array);
        return set;
    }
    template <typename... Items>
    static OrderedSet with(Items&&... items) {
        OrderedSet set;
        if constexpr (sizeof...(Items) > 0) set.addAll({T(std::forward<Items>(items))...});
        return set;
    }

    /// A new element goes last; an element already present keeps its position.
    bool add(const T& key) override { return addLast(key); }
    bool add(T&& key) override { return addLast(std::move(key)); }

    /// Puts the element at `index` of the order: a new one is inserted there (true); one
    /// already present moves there (false). A bad index fails before anything changes.
    bool add(T key, int32_t index) {
        const int32_t i = this->locateKey(key);
        if (i < 0) {
            items.insert(index, key);
            this->insertAt(-(i + 1), elementHash(key), std::move(key));
            return true;
        }
        const int32_t oldIndex = items.indexOf(key, false);
        if (oldIndex != index) {
            // A present element can only move to a position the set has.
            static_cast<void>(items.get(index));
            items.insert(index, items.removeIndex(oldIndex));
        }
        return false;
    }

    using Base::addAll;

    /// Adds the other set's elements in its order.
    void addAll(const OrderedSet& set) {
        this->ensureCapacity(set.size);
        for (int32_t i = 0; i < set.items.size; i++) add(set.items.items[static_cast<size_t>(i)]);
    }

    /// Removes the element from the table and from its position; later elements move up.
    bool remove(const T& key) override {
        const int32_t slot = this->slotOf(key);
        if (slot < 0) return false;
        const int32_t index = items.indexOf(key, false);
        if (index >= 0) items.removeIndex(index);
        this->removeAt(slot);
        return true;
    }

    /// Removes and returns the element at `index` of the order.
    T removeIndex(int32_t index) {
        T key = items.removeIndex(index);
        Base::remove(key);
        return key;
    }

    /// Puts `after` in the place of `before`. False, changing nothing, when `after` is present
    /// or `before` is absent.
    bool alter(const T& before, const T& after) {
        if (this->contains(after)) return false;
        if (!Base::remove(before)) return false;
        Base::add(after);
        items.set(items.indexOf(before, false), after);
        return true;
    }

    /// Puts `after` at `index` in place of the element there. False, changing nothing, for an
    /// index outside the elements or when `after` is present.
    bool alterIndex(int32_t index, const T& after) {
        if (index < 0 || index >= size || this->contains(after)) return false;
        Base::remove(items.items[static_cast<size_t>(index)]);
        Base::add(after);
        items.set(index, after);
        return true;
    }

    void clear(int32_t maximumCapacity) override {
        // A negative capacity fails here, before the order is dropped.
        Base::tableSize(maximumCapacity, this->loadFactor);
        items.clear();
        Base::clear(maximumCapacity);
    }

    void clear() override {
        items.clear();
        Base::clear();
    }

    void ensureCapacity(int32_t additionalCapacity) override {
        Base::ensureCapacity(additionalCapacity);
        items.ensureCapacity(additionalCapacity);
    }

    /// The first element in order; an empty set fails with the array's "Array is empty.".
    const T& first() const override { return items.first(); }

    using Base::toString;

    /// The live order.
    Array<T>& orderedItems() { return items; }

    OrderedSetIterator& iterator() override {
        return static_cast<OrderedSetIterator&>(
            this->iterators.obtain([this] { return std::make_unique<OrderedSetIterator>(*this); }));
    }

    /// The elements in order, each once.
    Array<T> items;

protected:
    /// The elements in order; an element that is this set prints "(this)".
    std::string toString(std::string_view separator, bool braces) const override {
        std::string out;
        if constexpr (Printable<T>) {
            out.reserve(32);
            if (braces) out += '{';
            for (int32_t i = 0; i < items.size; i++) {
                if (i > 0) out += separator;
                this->appendItem(out, items.items[static_cast<size_t>(i)]);
            }
            if (braces) out += '}';
        }
        return out;
    }

private:
    /// add: the table keeps a copy of a new element, the order takes the element itself.
    template <typename KeyArg>
    bool addLast(KeyArg&& key) {
        if (!this->addKey(std::as_const(key))) return false;
        items.add(std::forward<KeyArg>(key));
        return true;
    }
};

}  // namespace doz::utils
