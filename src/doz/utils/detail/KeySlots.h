#pragma once

// The two ways a hash table keeps its keys. A key policy owns `keyTable` and says which slots
// are empty and how keys are hashed, matched and moved; KeyedTable adds everything else.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/HashTables.h"

namespace doz::utils::detail {

template <typename Slots, typename V, bool kResetVacatedValues>
class KeyedTable;

/// Keys stored as plain 32- or 64-bit numbers. 0 marks an empty slot, so the key 0 itself is
/// kept beside the table.
template <typename K>
class NumberKeySlots {
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>);

public:
    using Key = K;
    using KeyParam = K;
    using KeyRef = K;
    static constexpr bool kZeroKeyBeside = true;

    /// One key per slot; 0 is an empty slot.
    std::vector<K> keyTable;

protected:
    template <typename, typename, bool>
    friend class KeyedTable;

    static void checkKey(K) {}
    static int32_t homeOf(K key, int32_t shift) { return hashtables::place(key, shift); }
    bool occupied(int32_t slot) const { return keyTable[slot] != 0; }
    K keyIn(int32_t slot) const { return keyTable[slot]; }
    bool holds(int32_t slot, K key) const { return keyTable[slot] == key; }
    void store(int32_t slot, K key) { keyTable[slot] = key; }
    void moveFrom(NumberKeySlots& source, int32_t from, int32_t to) { keyTable[to] = source.keyTable[from]; }
    void vacate(int32_t slot) { keyTable[slot] = 0; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), K{0}); }
    void allocateKeys(int32_t length) { keyTable.assign(static_cast<size_t>(length), K{0}); }
};

/// One slot of an object-keyed table. A nullable key marks an empty slot with null itself; any
/// other key type has no null, so its slot is an optional that is empty when the slot is.
template <typename K>
using KeySlot = std::conditional_t<Nullable<K>, K, std::optional<K>>;

/// Object keys in KeySlots. A nullable key type refuses null as a key. Keys match by the stored
/// key's equality given the searched key.
template <typename K>
class ObjectKeySlots {
public:
    using Key = K;
    using KeyParam = const K&;
    using KeyRef = const K&;
    static constexpr bool kZeroKeyBeside = false;

    /// One key per slot; null is an empty slot.
    std::vector<KeySlot<K>> keyTable;

protected:
    template <typename, typename, bool>
    friend class KeyedTable;

    static void checkKey(const K& key) {
        if constexpr (Nullable<K>) {
            if (isNull(key)) throw IllegalArgumentException("key cannot be null.");
        }
    }
    static int32_t homeOf(const K& key, int32_t shift) { return hashtables::place(elementHash(key), shift); }
    bool occupied(int32_t slot) const { return !isNull(keyTable[slot]); }
    const K& keyIn(int32_t slot) const { return keyOf(keyTable[slot]); }
    K& keyIn(int32_t slot) { return keyOf(keyTable[slot]); }
    bool holds(int32_t slot, const K& key) const { return elementEquals(keyIn(slot), key); }
    template <typename Key>
    void store(int32_t slot, Key&& key) {
        keyTable[slot] = KeySlot<K>(std::forward<Key>(key));
    }
    void moveFrom(ObjectKeySlots& source, int32_t from, int32_t to) { keyTable[to] = std::move(source.keyTable[from]); }
    void vacate(int32_t slot) { keyTable[slot] = KeySlot<K>{}; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), KeySlot<K>{}); }
    void allocateKeys(int32_t length) { keyTable = std::vector<KeySlot<K>>(static_cast<size_t>(length)); }

private:
    static const K& keyOf(const KeySlot<K>& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }
    static K& keyOf(KeySlot<K>& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }
};

}  // namespace doz::utils::detail
