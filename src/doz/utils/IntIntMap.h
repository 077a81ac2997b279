#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/utils/IntArray.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/detail/KeyedTable.h"

namespace doz::utils {

namespace detail {
extern template class KeyedTable<NumberKeySlots<int32_t>, int32_t>;
}

/// Hash map from 32-bit int keys to 32-bit int values, both stored unboxed. Every read takes a
/// default for an absent key; getAndIncrement counts in one probe, wrapping. Key 0 lives beside
/// the table, so it is iterated first and printed first. Not safe for concurrent use.
class IntIntMap : public detail::KeyedTable<detail::NumberKeySlots<int32_t>, int32_t> {
    using Table = detail::KeyedTable<detail::NumberKeySlots<int32_t>, int32_t>;

public:
    using Entry = Table::Entry;
    using Entries = detail::EntryCursor<Table>;
    using Keys = detail::KeyCursor<Table, IntArray>;
    using Values = detail::ValueCursor<Table, IntArray>;

    using Table::Table;

    void put(int32_t key, int32_t value);
    /// Maps key to value; returns the previous value, or defaultValue when the key was absent.
    int32_t put(int32_t key, int32_t value, int32_t defaultValue);
    /// Adds or replaces every entry of map: key 0 first, then its slots in ascending order.
    void putAll(const IntIntMap& map);
    /// The value, or defaultValue when the key is absent.
    int32_t get(int32_t key, int32_t defaultValue) const;
    /// Returns the value (defaultValue when absent) and stores it plus increment.
    int32_t getAndIncrement(int32_t key, int32_t defaultValue, int32_t increment);
    /// Removes the key; returns its value, or defaultValue when it was absent.
    int32_t remove(int32_t key, int32_t defaultValue);
    bool containsKey(int32_t key) const;
    bool containsValue(int32_t value) const;
    /// A key holding value (key 0 first, then from the highest slot down), or notFound.
    int32_t findKey(int32_t value, int32_t notFound) const;

    /// size, plus each key times 31 plus its value; wrapping.
    int32_t hashCode() const;
    /// Same keys with the same values; a key mapped to 0 differs from an absent key.
    bool equals(const IntIntMap& other) const;
    /// "[0=v, k=v, ...]": key 0 first, then the slots from the highest down; "[]" when empty.
    std::string toString() const;

    Entries& iterator() { return entries(); }
    Entries& entries() { return entryIterators.obtain([this] { return std::make_unique<Entries>(table()); }); }
    Values& values() { return valueIterators.obtain([this] { return std::make_unique<Values>(table()); }); }
    Keys& keys() { return keyIterators.obtain([this] { return std::make_unique<Keys>(table()); }); }

    IterationCursor<Entries> begin() { return IterationCursor<Entries>(entries()); }
    IterationEnd end() { return {}; }

private:
    Table& table() { return *this; }

    IteratorPair<Entries> entryIterators;
    IteratorPair<Values> valueIterators;
    IteratorPair<Keys> keyIterators;
};

}  // namespace doz::utils
