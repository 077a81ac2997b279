#pragma once

#include <string>

#include "doz/utils/Elements.h"

namespace doz::utils::detail {

/// A key and its value as the maps' entry iterators hand them out. An iterator reuses one entry
/// for every step, so a caller that keeps a pair copies it.
template <typename K, typename V>
struct MapEntry {
    K key{};
    V value{};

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
