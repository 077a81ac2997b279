#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "doz/utils/IntArray.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/TableIterators.h"

namespace doz::utils {

namespace detail {
extern template class KeyedTable<NumberKeySlots<int32_t, void>>;
}  // namespace detail

/// Hash set of 32-bit ints stored unboxed. Key 0 lives beside the table, so it is iterated first
/// and printed first. add, remove and contains allocate nothing but a grown table; the iterator
/// follows the reuse rule of Iteration.h. Not safe for concurrent use.
class IntSet : public detail::KeyedTable<detail::NumberKeySlots<int32_t, void>> {
    using Table = detail::KeyedTable<detail::NumberKeySlots<int32_t, void>>;

public:
    using IntSetIterator = detail::KeyCursor<Table, IntArray>;

    using Table::Table;

    /// A new default set holding the keys: `with(1, 2, 3)` or `with({1, 2, 3})`.
    template <std::convertible_to<int32_t>... Keys>
    static IntSet with(Keys... keys) {
        const std::array<int32_t, sizeof...(Keys)> array{static_cast<int32_t>(keys)...};
        return with(std::span<const int32_t>(array));
    }
    static IntSet with(std::initializer_list<int32_t> keys) {
        return with(std::span<const int32_t>(keys.begin(), keys.size()));
    }

    /// True when the key was added, false when it was present.
    bool add(int32_t key);
    /// Adds the array's first `size` items.
    void addAll(const IntArray& array);
    /// Adds items[offset .. offset + length - 1] after checking the range against array.size.
    void addAll(const IntArray& array, int32_t offset, int32_t length);
    void addAll(std::span<const int32_t> array);
    /// Makes room for length more keys, then adds array[offset .. offset + length - 1] in order.
    /// An index outside the array fails there; the keys before it stay added.
    void addAll(std::span<const int32_t> array, int32_t offset, int32_t length);
    /// Adds 0 when set holds it, then its keys in ascending slot order.
    void addAll(const IntSet& set);
    /// True when the key was present and is removed.
    bool remove(int32_t key);
    bool contains(int32_t key) const { return hasKey(key); }
    /// 0 when the set holds it, else the key in the lowest occupied slot; fails when empty.
    int32_t first() const;

    /// size plus the sum of the keys; wrapping.
    int32_t hashCode() const;
    /// Same size and every key of this set contained in other.
    bool equals(const IntSet& other) const;
    /// "[0, k, ...]": 0 first, then the slots from the highest down; "[]" when empty.
    std::string toString() const;

    IntSetIterator& iterator() { return iterators.obtain([this] { return std::make_unique<IntSetIterator>(table()); }); }

    IterationCursor<IntSetIterator> begin() { return IterationCursor<IntSetIterator>(iterator()); }
    IterationEnd end() { return {}; }

private:
    static IntSet with(std::span<const int32_t> keys);

    Table& table() { return *this; }

    IteratorPair<IntSetIterator> iterators;
};

}  // namespace doz::utils
