#pragma once

// The body shared by ObjectIntMap and ObjectFloatMap: object keys mapped to unboxed numbers, every
// read taking the caller's default for an absent key.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/KeyedTable.h"
#include "doz/utils/detail/TableIterators.h"

namespace doz::utils::detail {

/// Map from keys of type K to numbers of type N (int32_t or float). A nullable key type refuses
/// null with "key cannot be null."; "no key" is K{}. Iteration visits ascending slots; the text
/// form lists the slots from the highest down. Not safe for concurrent use.
template <typename K, typename N, typename ValueArray>
class ObjectNumberMap : public IterableMap<MapTable<ObjectKeySlots<K, N>>, Array<K>, ValueArray> {
    static_assert(std::is_same_v<N, int32_t> || std::is_same_v<N, float>);
    using Base = IterableMap<MapTable<ObjectKeySlots<K, N>>, Array<K>, ValueArray>;

public:
    using Base::Base;

    void put(const K& key, N value) { this->putValue(key, value, N{}); }

    /// Maps key to value; returns the previous value, or defaultValue when the key was absent.
    N put(const K& key, N value, N defaultValue) { return this->putValue(key, value, defaultValue); }

    /// Adds or replaces every entry of map, in its ascending slot order.
    void putAll(const ObjectNumberMap& map) {
        this->ensureCapacity(map.size);
        map.forEachPosition([&](int32_t slot) { put(map.keyIn(slot), map.valueIn(slot)); });
    }

    /// The value, or defaultValue when the key is absent.
    N get(const K& key, N defaultValue) const { return this->getOr(key, defaultValue); }

    /// Returns the value (defaultValue when absent) and stores it plus increment, in one probe.
    N getAndIncrement(const K& key, N defaultValue, N increment) {
        return this->incrementValue(key, defaultValue, increment);
    }

    /// Removes the key; returns its value, or defaultValue when it was absent.
    N remove(const K& key, N defaultValue) { return this->removeValue(key, defaultValue); }

    bool containsKey(const K& key) const { return this->hasKey(key); }

    /// Whether some entry holds exactly value (for floats: NaN never matches, 0.0 matches -0.0).
    bool containsValue(N value) const { return this->findValue(exactly(value)) >= 0; }

    /// A key holding exactly value, from the highest slot down, or no key.
    K findKey(N value) const { return keyOrNone(this->findValue(exactly(value))); }

    /// Whether some value lies within epsilon of value.
    bool containsValue(N value, N epsilon) const
        requires std::is_floating_point_v<N>
    {
        return this->findValue(near(value, epsilon)) >= 0;
    }

    /// A key whose value lies within epsilon of value, from the highest slot down, or no key.
    K findKey(N value, N epsilon) const
        requires std::is_floating_point_v<N>
    {
        return keyOrNone(this->findValue(near(value, epsilon)));
    }

    /// size plus, for each entry, the key's hash and the value (a float's bits); wrapping.
    int32_t hashCode() const {
        int32_t h = this->size;
        this->forEachPosition([&](int32_t slot) {
            h = wrapAdd(h, wrapAdd(elementHash(this->keyIn(slot)), valueHash(this->valueIn(slot))));
        });
        return h;
    }

    /// Same keys, each mapped to an equal number; a key mapped to 0 differs from an absent key.
    bool equals(const ObjectNumberMap& other) const {
        return this->sameEntries(other, [](N mine, N theirs) { return mine == theirs; });
    }

    /// "{k=v, ...}" from the highest slot down.
    std::string toString() const
        requires Printable<K>
    {
        return toString(", ", true);
    }

    /// The entries joined by separator, without braces; empty text when empty.
    std::string toString(std::string_view separator) const
        requires Printable<K>
    {
        return toString(separator, false);
    }

private:
    // -0.0 hashes as 0.0: the two compare equal, so equal maps must hash alike.
    static int32_t valueHash(N value) {
        if constexpr (std::is_integral_v<N>) return value;
        else return value == 0.0f ? 0 : floatToRawIntBits(value);
    }

    static auto exactly(N value) {
        return [value](N stored) { return stored == value; };
    }

    static auto near(N value, N epsilon) {
        return [value, epsilon](N stored) { return std::abs(stored - value) <= epsilon; };
    }

    K keyOrNone(int32_t slot) const { return slot >= 0 ? this->keyIn(slot) : K{}; }

    std::string toString(std::string_view separator, bool braces) const {
        return this->joinDescending(braces ? "{" : "", separator, braces ? "}" : "", [this](std::string& out, int32_t slot) {
            appendElement(out, this->keyIn(slot));
            out += '=';
            appendElement(out, this->valueIn(slot));
        });
    }
};

}  // namespace doz::utils::detail
