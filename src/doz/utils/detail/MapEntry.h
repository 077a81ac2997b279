#pragma once

#include <string>
#include <type_traits>

#include "doz/utils/Elements.h"

namespace doz::utils::detail {

/// A key and its value as the maps' entry iterators hand them out: plain numbers by value,
/// anything else by reference to where the map keeps it, so a step copies and allocates
/// nothing. The references hold until the map next changes (a remove through the iterator
/// included); a caller that keeps a key or value copies it. An iterator reuses one entry for
/// every step.
template <typename K, typename V>
struct MapEntry {
    using KeyRef = std::conditional_t<std::is_arithmetic_v<K>, K, const K&>;
    using ValueRef = std::conditional_t<std::is_arithmetic_v<V>, V, const V&>;

    KeyRef key;
    ValueRef value;

    MapEntry(KeyRef key, ValueRef value) : key(key), value(value) {}

    /// key "=" value.
    std::string toString() const
        requires Printable<K> && Printable<V>
    {
        std::string out;
        appendElement(out, key);
        out += '=';
        appendElement(out, value);
        return out;
    }
};

}  // namespace doz::utils::detail
