#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/MapEntry.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// A small map kept as two parallel arrays searched linearly: for maps of a few entries whose
/// order matters or is set by index. Hot loops read `keysArray`, `valuesArray` and `size`.
///
/// Null keys are allowed (for nullable key types). A key can be held twice after `insert`,
/// `put` with an index or `putAll`; then `get`, `containsKey` and `put` without an index use
/// the last copy, while `indexOfKey` and `removeKey` use the first. Removals shift the later
/// entries when `ordered`, otherwise the last entry fills the hole. Vacated positions hold
/// K{} and V{}. Iterators follow the engine's reuse rule (Iteration.h). Not thread-safe.
template <typename K, typename V>
class ArrayMap {
public:
    /// The entry every map's entry iterator hands out.
    using Entry = detail::MapEntry<K, V>;
    class Entries;
    class Keys;
    class Values;

    /// Ordered, capacity 16.
    ArrayMap() : ArrayMap(true, 16) {}
    explicit ArrayMap(int32_t capacity) : ArrayMap(true, capacity) {}
    ArrayMap(bool ordered, int32_t capacity)
        : keysArray(checkedLength(capacity)), valuesArray(checkedLength(capacity)), ordered(ordered) {}
    /// Copies both arrays at full length, the size and the order flag; not the iterators.
    ArrayMap(const ArrayMap&) = default;
    ArrayMap(ArrayMap&& other) noexcept
        : keysArray(std::move(other.keysArray)), valuesArray(std::move(other.valuesArray)), size(other.size),
          ordered(other.ordered) {
        other.forgetStorage();
    }
    ArrayMap& operator=(const ArrayMap&) = default;
    ArrayMap& operator=(ArrayMap&& other) noexcept {
        if (this != &other) {
            keysArray = std::move(other.keysArray);
            valuesArray = std::move(other.valuesArray);
            size = other.size;
            ordered = other.ordered;
            other.forgetStorage();
        }
        return *this;
    }

    /// Replaces the value of the key's last copy (the one get reads), or appends the pair.
    /// Returns the position.
    int32_t put(K key, V value) {
        int32_t index = lastIndexOfKey(key);
        if (index == -1) {
            if (size == capacity()) grow();
            index = size++;
        }
        keysArray[index] = std::move(key);
        valuesArray[index] = std::move(value);
        return index;
    }

    /// Stores the pair at index, shifting later entries up. A present key (its first copy) is
    /// removed first, so index may be at most the size after that removal. Returns index.
    int32_t put(K key, V value, int32_t index) {
        const int32_t existing = indexOfKey(key);
        if (index < 0 || index > (existing == -1 ? size : size - 1)) throwOutOfRange(index);
        if (existing != -1) removeIndex(existing);
        else if (size == capacity()) grow();
        shiftUp(index);
        keysArray[index] = std::move(key);
        valuesArray[index] = std::move(value);
        size++;
        return index;
    }

    void putAll(const ArrayMap& map) { putAll(map, 0, map.size); }

    /// Appends the source's positions offset .. offset + length - 1 without looking keys up.
    void putAll(const ArrayMap& map, int32_t offset, int32_t length) {
        if (int64_t{offset} + length > map.size) {
            throwIllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
                                          std::to_string(length) + " <= " + std::to_string(map.size));
        }
        if (offset < 0) throwOutOfRange(offset);
        if (length < 0) throwOutOfRange(length);
        const int64_t needed = int64_t{size} + length;
        if (needed >= capacity()) {
            if (needed > INT32_MAX) throwOutOfRange(needed);
            resize(std::max(8, f2i(static_cast<float>(needed) * 1.75f)));
        }
        // Indexes, not iterators: the source may be this map, whose storage was just replaced.
        for (int32_t i = 0; i < length; i++) {
            keysArray[size + i] = map.keysArray[offset + i];
            valuesArray[size + i] = map.valuesArray[offset + i];
        }
        size += length;
    }

    /// The value of the key's last copy, or null (V{}) when absent.
    V get(const K& key) const { return get(key, V{}); }
    V get(const K& key, V defaultValue) const {
        const int32_t index = lastIndexOfKey(key);
        return index == -1 ? std::move(defaultValue) : valuesArray[index];
    }

    /// The key of the last position holding value, or null (K{}).
    K getKey(const V& value, bool identity) const {
        const int32_t index = lastIndexOfValue(value, identity);
        return index == -1 ? K{} : keysArray[index];
    }

    const K& getKeyAt(int32_t index) const {
        checkIndex(index);
        return keysArray[index];
    }
    const V& getValueAt(int32_t index) const {
        checkIndex(index);
        return valuesArray[index];
    }

    const K& firstKey() const {
        checkNotEmpty();
        return keysArray[0];
    }
    const V& firstValue() const {
        checkNotEmpty();
        return valuesArray[0];
    }

    void setKey(int32_t index, K key) {
        checkIndex(index);
        keysArray[index] = std::move(key);
    }
    void setValue(int32_t index, V value) {
        checkIndex(index);
        valuesArray[index] = std::move(value);
    }

    /// Stores the pair at index (index == size appends) without looking the key up. An
    /// unordered map moves the displaced entry to the end instead of shifting.
    void insert(int32_t index, K key, V value) {
        if (index > size || index < 0) throwOutOfRange(index);
        if (size == capacity()) grow();
        if (ordered) {
            shiftUp(index);
        } else {
            keysArray[size] = std::move(keysArray[index]);
            valuesArray[size] = std::move(valuesArray[index]);
        }
        size++;
        keysArray[index] = std::move(key);
        valuesArray[index] = std::move(value);
    }

    bool containsKey(const K& key) const { return lastIndexOfKey(key) != -1; }
    bool containsValue(const V& value, bool identity) const { return lastIndexOfValue(value, identity) != -1; }

    /// The first position holding key, or -1.
    int32_t indexOfKey(const K& key) const {
        for (int32_t i = 0; i < size; i++) {
            if (elementEquals(key, keysArray[i])) return i;
        }
        return -1;
    }

    /// The first position holding value, or -1.
    int32_t indexOfValue(const V& value, bool identity) const {
        for (int32_t i = 0; i < size; i++) {
            if (elementMatches(value, valuesArray[i], identity)) return i;
        }
        return -1;
    }

    /// Removes the key's first copy; returns its value, or null (V{}) when absent.
    V removeKey(const K& key) {
        const int32_t index = indexOfKey(key);
        if (index == -1) return V{};
        V value = std::move(valuesArray[index]);
        removeIndex(index);
        return value;
    }

    bool removeValue(const V& value, bool identity) {
        const int32_t index = indexOfValue(value, identity);
        if (index == -1) return false;
        removeIndex(index);
        return true;
    }

    void removeIndex(int32_t index) {
        checkIndex(index);
        size--;
        if (ordered) {
            std::move(keysArray.begin() + index + 1, keysArray.begin() + size + 1, keysArray.begin() + index);
            std::move(valuesArray.begin() + index + 1, valuesArray.begin() + size + 1, valuesArray.begin() + index);
        } else if (index != size) {
            keysArray[index] = std::move(keysArray[size]);
            valuesArray[index] = std::move(valuesArray[size]);
        }
        keysArray[size] = K{};
        valuesArray[size] = V{};
    }

    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

    /// The last entry; an empty map fails with an out-of-range error.
    const K& peekKey() const {
        if (size == 0) throwOutOfRange(-1);
        return keysArray[size - 1];
    }
    const V& peekValue() const {
        if (size == 0) throwOutOfRange(-1);
        return valuesArray[size - 1];
    }

    /// Empties the map; storage longer than maximumCapacity is replaced by that length.
    void clear(int32_t maximumCapacity) {
        if (maximumCapacity < 0) {
            throwIllegalArgumentException("maximumCapacity must be >= 0: " + std::to_string(maximumCapacity));
        }
        if (capacity() <= maximumCapacity) {
            clear();
            return;
        }
        size = 0;
        resize(maximumCapacity);
    }

    /// Empties the map; the capacity stays.
    void clear() {
        std::fill(keysArray.begin(), keysArray.begin() + size, K{});
        std::fill(valuesArray.begin(), valuesArray.begin() + size, V{});
        size = 0;
    }

    /// Reduces the capacity to the size.
    void shrink() {
        if (capacity() != size) resize(size);
    }

    /// Makes room for additionalCapacity more entries without growing again.
    void ensureCapacity(int32_t additionalCapacity) {
        if (additionalCapacity < 0) {
            throwIllegalArgumentException("additionalCapacity must be >= 0: " + std::to_string(additionalCapacity));
        }
        const int64_t needed = int64_t{size} + additionalCapacity;
        if (needed > capacity()) {
            if (needed > INT32_MAX) throwOutOfRange(needed);
            resize(std::max({8, static_cast<int32_t>(needed), f2i(static_cast<float>(size) * 1.75f)}));
        }
    }

    void reverse() {
        for (int32_t i = 0, last = size - 1, n = size / 2; i < n; i++) {
            std::swap(keysArray[i], keysArray[last - i]);
            std::swap(valuesArray[i], valuesArray[last - i]);
        }
    }

    /// Reorders the entries at random with the shared generator.
    void shuffle() {
        for (int32_t i = size - 1; i >= 0; i--) {
            const int32_t j = doz::math::MathUtils::random(i);
            std::swap(keysArray[i], keysArray[j]);
            std::swap(valuesArray[i], valuesArray[j]);
        }
    }

    /// Drops the entries from newSize on; nothing happens when newSize >= size.
    void truncate(int32_t newSize) {
        if (newSize < 0) throwOutOfRange(newSize);
        if (newSize >= size) return;
        std::fill(keysArray.begin() + newSize, keysArray.begin() + size, K{});
        std::fill(valuesArray.begin() + newSize, valuesArray.begin() + size, V{});
        size = newSize;
    }

    /// Sum over the entries of 31 * key hash + value hash: independent of positions.
    int32_t hashCode() const {
        int32_t h = 0;
        for (int32_t i = 0; i < size; i++) {
            h = wrapAdd(h, wrapMul(31, elementHash(keysArray[i])));
            h = wrapAdd(h, elementHash(valuesArray[i]));
        }
        return h;
    }

    /// The same pairs, whatever their positions and order flags; a key mapped to null differs
    /// from an absent key.
    bool equals(const ArrayMap& other) const { return samePairs(other, false); }
    /// As equals, with values compared by identity.
    bool equalsIdentity(const ArrayMap& other) const { return samePairs(other, true); }

    /// "{k=v, k=v}"; "{}" when empty.
    std::string toString() const {
        if (size == 0) return "{}";
        std::string out;
        out.reserve(32);
        out += '{';
        for (int32_t i = 0; i < size; i++) {
            if (i > 0) out += ", ";
            appendElement(out, keysArray[i]);
            out += '=';
            appendElement(out, valuesArray[i]);
        }
        out += '}';
        return out;
    }

    Entries& iterator() { return entries(); }
    Entries& entries() {
        return entries_.obtain([this] { return std::make_unique<Entries>(*this); });
    }
    Values& values() {
        return values_.obtain([this] { return std::make_unique<Values>(*this); });
    }
    Keys& keys() {
        return keys_.obtain([this] { return std::make_unique<Keys>(*this); });
    }

    IterationCursor<Entries> begin() { return IterationCursor<Entries>(entries()); }
    IterationEnd end() { return {}; }

    /// Keys in positions 0 .. size - 1; its size() is the capacity.
    std::vector<K> keysArray;
    /// The value of the key at the same position; always as long as keysArray.
    std::vector<V> valuesArray;
    int32_t size = 0;
    /// False lets removals and insertions move one entry instead of shifting.
    bool ordered = true;

protected:
    /// Replaces both arrays by arrays of newSize positions holding the first entries; entries
    /// that no longer fit are dropped.
    void resize(int32_t newSize) {
        std::vector<K> newKeys(checkedLength(newSize));
        std::vector<V> newValues(static_cast<size_t>(newSize));
        size = std::min(newSize, size);
        std::move(keysArray.begin(), keysArray.begin() + size, newKeys.begin());
        std::move(valuesArray.begin(), valuesArray.begin() + size, newValues.begin());
        keysArray = std::move(newKeys);
        valuesArray = std::move(newValues);
    }

private:
    int32_t capacity() const { return static_cast<int32_t>(keysArray.size()); }

    void grow() { resize(std::max(8, f2i(static_cast<float>(size) * 1.75f))); }

    /// Moves positions index .. size - 1 up by one; position size must exist.
    void shiftUp(int32_t index) {
        std::move_backward(keysArray.begin() + index, keysArray.begin() + size, keysArray.begin() + size + 1);
        std::move_backward(valuesArray.begin() + index, valuesArray.begin() + size, valuesArray.begin() + size + 1);
    }

    int32_t lastIndexOfKey(const K& key) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (elementEquals(key, keysArray[i])) return i;
        }
        return -1;
    }

    int32_t lastIndexOfValue(const V& value, bool identity) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (elementMatches(value, valuesArray[i], identity)) return i;
        }
        return -1;
    }

    bool samePairs(const ArrayMap& other, bool identity) const {
        if (this == &other) return true;
        if (size != other.size) return false;
        for (int32_t i = 0; i < size; i++) {
            const int32_t j = other.lastIndexOfKey(keysArray[i]);
            if (j == -1 || !elementMatches(valuesArray[i], other.valuesArray[j], identity)) return false;
        }
        return true;
    }

    void checkIndex(int32_t index) const {
        if (index >= size || index < 0) throwOutOfRange(index);
    }

    void checkNotEmpty() const {
        if (size == 0) throwIllegalStateException("Map is empty.");
    }

    void forgetStorage() {
        keysArray.clear();
        valuesArray.clear();
        size = 0;
    }

    static size_t checkedLength(int32_t length) {
        if (length < 0) throwIllegalArgumentException(std::to_string(length));
        return static_cast<size_t>(length);
    }

    [[noreturn]] static void throwOutOfRange(int64_t index) { throwIndexOutOfBoundsException(std::to_string(index)); }

    IteratorPair<Entries> entries_;
    IteratorPair<Values> values_;
    IteratorPair<Keys> keys_;
};

namespace array_map_detail {

/// Position cursor shared by the three iterator kinds. Borrows the map.
template <typename K, typename V>
class Cursor {
public:
    explicit Cursor(ArrayMap<K, V>& map) : map(&map) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool hasNext() const {
        checkCurrent();
        return index < map->size;
    }

    /// Removes the entry returned last; the entry that takes its position comes next. Before
    /// any next() it fails with an out-of-range error and changes nothing.
    void remove() {
        map->removeIndex(index - 1);
        index--;
    }

    void reset() { index = 0; }

    /// The next position to return.
    int32_t index = 0;
    /// Whether this iterator is the one most recently handed out.
    bool valid = true;

protected:
    /// A superseded iterator fails (the reuse rule), whatever it is asked.
    void checkCurrent() const {
        if (!valid) throwNestedIteration();
    }

    /// The position next() returns, after the end and nesting checks.
    int32_t advance() {
        if (index >= map->size) throwNoSuchElementException(std::to_string(index));
        if (!valid) throwNestedIteration();
        return index++;
    }

    ArrayMap<K, V>* map;
};

}  // namespace array_map_detail

/// Iterates the entries through one reused entry.
template <typename K, typename V>
class ArrayMap<K, V>::Entries : public array_map_detail::Cursor<K, V>, public SelfIterable<Entries> {
public:
    using array_map_detail::Cursor<K, V>::Cursor;

    Entry& next() {
        const int32_t position = this->advance();
        return entry.emplace(this->map->keysArray[position], this->map->valuesArray[position]);
    }

    Entries& iterator() { return *this; }

private:
    /// Refers to the entry handed out last.
    std::optional<Entry> entry;
};

/// Iterates the stored keys.
template <typename K, typename V>
class ArrayMap<K, V>::Keys : public array_map_detail::Cursor<K, V>, public SelfIterable<Keys> {
public:
    using array_map_detail::Cursor<K, V>::Cursor;

    K& next() { return this->map->keysArray[this->advance()]; }

    Keys& iterator() { return *this; }

    /// A new ordered array of the keys not yet returned; the iterator does not move.
    Array<K> toArray() {
        Array<K> array(true, this->map->size - this->index);
        toArray(array);
        return array;
    }
    /// Appends the keys not yet returned; the iterator does not move.
    Array<K>& toArray(Array<K>& array) {
        this->checkCurrent();
        array.addAll(this->map->keysArray, this->index, this->map->size - this->index);
        return array;
    }
};

/// Iterates the stored values.
template <typename K, typename V>
class ArrayMap<K, V>::Values : public array_map_detail::Cursor<K, V>, public SelfIterable<Values> {
public:
    using array_map_detail::Cursor<K, V>::Cursor;

    V& next() { return this->map->valuesArray[this->advance()]; }

    Values& iterator() { return *this; }

    /// A new ordered array of the values not yet returned; the iterator does not move.
    Array<V> toArray() {
        Array<V> array(true, this->map->size - this->index);
        toArray(array);
        return array;
    }
    /// Appends the values not yet returned; the iterator does not move.
    Array<V>& toArray(Array<V>& array) {
        this->checkCurrent();
        array.addAll(this->map->valuesArray, this->index, this->map->size - this->index);
        return array;
    }
};

}  // namespace doz::utils
