#pragma once

// The iterators of the tables whose iterators nobody overrides (the number-keyed maps, the int
// set and the object-to-number maps), and the layer that hands out a map's iterators.

#include <cstdint>
#include <memory>
#include <optional>

#include "doz/utils/Iteration.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/MapEntry.h"

namespace doz::utils::detail {

/// Iterates the entries through one reused entry, which refers to the key and value in place.
template <typename Table>
class EntryCursor : public TableCursor<Table>, public SelfIterable<EntryCursor<Table>> {
public:
    using Entry = MapEntry<typename Table::Key, typename Table::Value>;

    explicit EntryCursor(Table& table) : TableCursor<Table>(table) {}

    Entry& next() {
        return this->advance(
            [this](int32_t position) -> Entry& { return entry.emplace(this->keyAt(position), this->valueAt(position)); });
    }

    EntryCursor& iterator() { return *this; }

private:
    /// The entry handed out last.
    std::optional<Entry> entry;
};

/// Iterates the keys; `toArray` collects the remaining ones.
template <typename Table, typename KeyArray>
class KeyCursor : public TableCursor<Table>, public SelfIterable<KeyCursor<Table, KeyArray>> {
public:
    explicit KeyCursor(Table& table) : TableCursor<Table>(table) {}

    typename Table::KeyRef next() {
        return this->advance([this](int32_t position) -> typename Table::KeyRef { return this->keyAt(position); });
    }

    /// A new ordered array, with room for the whole table, of the keys not yet returned.
    KeyArray toArray() {
        KeyArray array(true, this->owner().size);
        toArray(array);
        return array;
    }

    /// Appends the keys not yet returned; a superseded iterator fails.
    KeyArray& toArray(KeyArray& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    KeyCursor& iterator() { return *this; }
};

/// Iterates the values; `toArray` collects the remaining ones.
template <typename Table, typename ValueArray>
class ValueCursor : public TableCursor<Table>, public SelfIterable<ValueCursor<Table, ValueArray>> {
public:
    explicit ValueCursor(Table& table) : TableCursor<Table>(table) {}

    typename Table::ValueRef next() {
        return this->advance([this](int32_t position) -> typename Table::ValueRef { return this->valueAt(position); });
    }

    /// A new ordered array, with room for the whole table, of the values not yet returned.
    ValueArray toArray() {
        ValueArray array(true, this->owner().size);
        toArray(array);
        return array;
    }

    /// Appends the values not yet returned; a superseded iterator fails.
    ValueArray& toArray(ValueArray& array) {
        while (this->hasNext()) array.add(next());
        return array;
    }

    ValueCursor& iterator() { return *this; }
};

/// A map table with its entry, key and value iterators, two of each kind under the reuse rule.
/// Copies start with fresh iterators.
template <typename Table, typename KeyArray, typename ValueArray>
class IterableMap : public Table {
public:
    using Entry = MapEntry<typename Table::Key, typename Table::Value>;
    using Entries = EntryCursor<Table>;
    using Keys = KeyCursor<Table, KeyArray>;
    using Values = ValueCursor<Table, ValueArray>;

    using Table::Table;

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

}  // namespace doz::utils::detail
