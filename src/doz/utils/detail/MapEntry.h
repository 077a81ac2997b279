#pragma once

#include <concepts>
#include <string>

#include "doz/utils/Elements.h"

namespace doz::utils::detail {

/// A key and its value as the maps' entry iterators hand them out. An iterator reuses one entry
/// for every step, so a caller that keeps a pair copies it.
template <typename K, typename V>
struct MapEntry {
    K key;
    V value;

    // Only for keys and values that have a default; the entry iterators of other maps make
    // their entry at the first step.
    MapEntry()
        requires std::default_initializable<K> && std::default_initializable<V>
        : key(), value() {}
    // Spelled out so that optional<MapEntry>::emplace(key, value) needs no parenthesised
    // aggregate initialisation, which clang 14 lacks.
    MapEntry(const K& key, const V& value) : key(key), value(value) {}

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
