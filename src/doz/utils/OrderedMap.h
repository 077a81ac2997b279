#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// A hash map that also keeps its keys in insertion order in `keysArray`. Lookups go through
/// the table; iteration, text forms and the index operations go through the array. Putting an
/// existing key keeps its position; removal searches and shifts the array, so it costs time
/// proportional to the number of entries.
///
/// orderedKeys() hands out the live array: callers may reorder it (a sort, say) but must keep
/// exactly the map's keys in it. Not safe for concurrent use.
template <typename K, typename V>
class OrderedMap : public ObjectMap<K, V> {
    using Base = ObjectMap<K, V>;

public:
    using typename Base::Entries;
    using typename Base::Entry;
    using typename Base::Keys;
    using typename Base::Values;

    using Base::size;
    using Base::valueTable;

    /// Walks the entries in key order.
    class OrderedMapEntries : public Entries {
    public:
        explicit OrderedMapEntries(OrderedMap& map) : Entries(map), keys(&map.keysArray) { OrderedMapEntries::reset(); }

        void reset() override {
            this->currentIndex = -1;
            this->nextIndex = 0;
            this->hasNextEntry = this->map().size > 0;
        }

        Entry& next() override {
            this->checkNext();
            this->currentIndex = this->nextIndex;
            const K& key = keys->items[static_cast<size_t>(this->nextIndex)];
            Entry& result = this->setEntry(key, owner().valueOf(key));
            this->nextIndex++;
            this->hasNextEntry = this->nextIndex < this->map().size;
            return result;
        }

        /// Removes the entry returned last through the map's remove; the entry after it comes next.
        void remove() override {
            if (this->currentIndex < 0) throwIllegalStateException("next must be called before remove.");
            this->map().remove(this->entry->key);
            this->nextIndex--;
            this->currentIndex = -1;
        }

    protected:
        OrderedMap& owner() const { return static_cast<OrderedMap&>(this->map()); }

        Array<K>* keys;
    };

    /// Walks the values in key order; next() returns the value in its table slot.
    class OrderedMapValues : public Values {
    public:
        explicit OrderedMapValues(OrderedMap& map) : Values(map), keys(&map.keysArray) { OrderedMapValues::reset(); }

        void reset() override {
            this->currentIndex = -1;
            this->nextIndex = 0;
            this->hasNextEntry = this->map().size > 0;
        }

        V& next() override {
            this->checkNext();
            this->currentIndex = this->nextIndex;
            V& value = owner().valueOf(keys->items[static_cast<size_t>(this->nextIndex)]);
            this->nextIndex++;
            this->hasNextEntry = this->nextIndex < this->map().size;
            return value;
        }

        /// Removes the entry returned last by its position; the entry after it comes next.
        void remove() override {
            if (this->currentIndex < 0) throwIllegalStateException("next must be called before remove.");
            owner().removeIndex(this->currentIndex);
            this->nextIndex = this->currentIndex;
            this->currentIndex = -1;
        }

        /// Appends the remaining values; afterwards remove() removes the last entry.
        Array<V>& toArray(Array<V>& array) {
            this->checkCurrent();
            const int32_t count = keys->size;
            array.ensureCapacity(count - this->nextIndex);
            for (int32_t i = this->nextIndex; i < count; i++) array.add(owner().get(keys->items[static_cast<size_t>(i)]));
            this->currentIndex = count - 1;
            this->nextIndex = count;
            this->hasNextEntry = false;
            return array;
        }

        Array<V> toArray() {
            Array<V> array(true, keys->size - this->nextIndex);
            toArray(array);
            return array;
        }

    protected:
        OrderedMap& owner() const { return static_cast<OrderedMap&>(this->map()); }

        Array<K>* keys;
    };

    /// Walks the keys in order; next() returns the key in the ordered array.
    class OrderedMapKeys : public Keys {
    public:
        explicit OrderedMapKeys(OrderedMap& map) : Keys(map), keys(&map.keysArray) { OrderedMapKeys::reset(); }

        void reset() override {
            this->currentIndex = -1;
            this->nextIndex = 0;
            this->hasNextEntry = this->map().size > 0;
        }

        K& next() override {
            this->checkNext();
            this->currentIndex = this->nextIndex;
            K& key = keys->items[static_cast<size_t>(this->nextIndex)];
            this->nextIndex++;
            this->hasNextEntry = this->nextIndex < this->map().size;
            return key;
        }

        /// Removes the entry returned last by its position; the entry after it comes next.
        void remove() override {
            if (this->currentIndex < 0) throwIllegalStateException("next must be called before remove.");
            static_cast<OrderedMap&>(this->map()).removeIndex(this->currentIndex);
            this->nextIndex = this->currentIndex;
            this->currentIndex = -1;
        }

        /// Appends the remaining keys at once; remove() still acts on the key next() returned last.
        Array<K>& toArray(Array<K>& array) {
            this->checkCurrent();
            array.addAll(*keys, this->nextIndex, keys->size - this->nextIndex);
            this->nextIndex = keys->size;
            this->hasNextEntry = false;
            return array;
        }

        Array<K> toArray() {
            Array<K> array(true, keys->size - this->nextIndex);
            toArray(array);
            return array;
        }

    protected:
        Array<K>* keys;
    };

    OrderedMap() = default;
    explicit OrderedMap(int32_t initialCapacity, float loadFactor = 0.8f)
        : Base(initialCapacity, loadFactor), keysArray(initialCapacity) {}

    /// An existing key keeps its position and gets the new value; a new key goes last.
    V put(const K& key, V value) override { return putLast(key, std::move(value)); }
    V put(K&& key, V value) override { return putLast(std::move(key), std::move(value)); }

    using Base::putAll;

    /// Puts the other map's entries in its key order.
    void putAll(const OrderedMap& map) {
        this->ensureCapacity(map.size);
        for (int32_t i = 0; i < map.keysArray.size; i++) {
            const K& key = map.keysArray.items[static_cast<size_t>(i)];
            put(key, map.get(key));
        }
    }

    /// Removes the key from the table and from its position; later keys move up.
    V remove(const K& key) override {
        const int32_t slot = this->slotOf(key);
        if (slot < 0) return V{};
        const int32_t index = keysArray.indexOf(key, false);
        if (index >= 0) keysArray.removeIndex(index);
        return this->takeAt(slot);
    }

    /// Removes the entry at `index` of the key order and returns its value.
    V removeIndex(int32_t index) { return Base::remove(keysArray.removeIndex(index)); }

    /// Gives the entry of `before` the key `after`, keeping its position and value. False,
    /// changing nothing, when `after` is already a key or `before` is absent.
    bool alter(const K& before, const K& after) {
        if (this->containsKey(after)) return false;
        const int32_t index = keysArray.indexOf(before, false);
        if (index == -1) return false;
        V value = Base::remove(before);
        Base::put(after, std::move(value));
        keysArray.set(index, after);
        return true;
    }

    /// Gives the entry at `index` the key `after`. False, changing nothing, for an index outside
    /// the entries or when `after` is already a key.
    bool alterIndex(int32_t index, const K& after) {
        if (index < 0 || index >= size || this->containsKey(after)) return false;
        V value = Base::remove(keysArray.items[static_cast<size_t>(index)]);
        Base::put(after, std::move(value));
        keysArray.set(index, after);
        return true;
    }

    void clear(int32_t maximumCapacity) override {
        // A negative capacity fails here, before the keys are dropped.
        hashtables::tableSize(maximumCapacity, this->loadFactor);
        keysArray.clear();
        Base::clear(maximumCapacity);
    }

    void clear() override {
        keysArray.clear();
        Base::clear();
    }

    using Base::toString;

    /// The live key order.
    Array<K>& orderedKeys() { return keysArray; }

    OrderedMapEntries& iterator() { return entries(); }

    OrderedMapEntries& entries() override {
        return static_cast<OrderedMapEntries&>(
            this->entryIterators.obtain([this] { return std::make_unique<OrderedMapEntries>(*this); }));
    }
    OrderedMapValues& values() override {
        return static_cast<OrderedMapValues&>(
            this->valueIterators.obtain([this] { return std::make_unique<OrderedMapValues>(*this); }));
    }
    OrderedMapKeys& keys() override {
        return static_cast<OrderedMapKeys&>(
            this->keyIterators.obtain([this] { return std::make_unique<OrderedMapKeys>(*this); }));
    }

    /// The keys in insertion order; always exactly the map's keys, each once.
    Array<K> keysArray;

protected:
    /// The entries in key order.
    std::string toString(std::string_view separator, bool braces) const override {
        std::string out;
        if constexpr (Printable<K> && Printable<V>) {
            out.reserve(32);
            if (braces) out += '{';
            for (int32_t i = 0; i < keysArray.size; i++) {
                if (i > 0) out += separator;
                const K& key = keysArray.items[static_cast<size_t>(i)];
                this->appendEntry(out, key, this->get(key));
            }
            if (braces) out += '}';
        }
        return out;
    }

private:
    /// put: the table keeps a copy of a new key, the order takes the key itself.
    template <typename KeyArg>
    V putLast(KeyArg&& key, V value) {
        // `value` is taken only when the key is added, so a present key can still have it.
        if (V* present = this->findOrAdd(std::as_const(key), std::move(value))) {
            return std::exchange(*present, std::move(value));
        }
        keysArray.add(std::forward<KeyArg>(key));
        return V{};
    }

    /// The key's value in its slot. A key missing from the table (the order was changed
    /// directly) reads the empty slot where it would go, which holds V{}.
    V& valueOf(const K& key) {
        const int32_t i = this->locateKey(key);
        return this->valueIn(i < 0 ? -(i + 1) : i);
    }
};

}  // namespace doz::utils
