#pragma once

// The two ways a hash table keeps its keys. A key policy owns `keyTable` and the slot tags and
// says how keys are hashed, matched and moved; KeyedTable adds everything else.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/HashTables.h"
#include "doz/utils/detail/TagGroup.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils::detail {

template <typename Slots, typename V, bool kResetVacatedValues>
class KeyedTable;

/// One tag per slot: kEmptyTag for an empty slot, else 7 bits of the key's spread hash. A probe
/// reads a group of tags at once (TagGroup) and compares only the keys whose tag matches. The
/// first group's width minus one tags are repeated after the last slot, so a group that starts
/// near the end of the table reads the slots it wraps round to.
class SlotTags {
protected:
    template <typename, typename, bool>
    friend class KeyedTable;

    bool occupied(int32_t slot) const { return tags[static_cast<size_t>(slot)] != kEmptyTag; }
    /// The group of tags starting at `slot`.
    TagGroup groupAt(int32_t slot) const { return TagGroup(tags.data() + slot); }

    /// Sets a slot's tag and its repetition past the end.
    void setTag(int32_t slot, uint8_t tag) {
        const auto at = static_cast<size_t>(slot);
        tags[at] = tag;
        if (at < TagGroup::kWidth - 1) tags[at + tags.size() - (TagGroup::kWidth - 1)] = tag;
    }
    void clearTags() { std::fill(tags.begin(), tags.end(), kEmptyTag); }
    void allocateTags(int32_t length) { tags.assign(static_cast<size_t>(length) + (TagGroup::kWidth - 1), kEmptyTag); }

    std::vector<uint8_t> tags;
};

/// Keys stored as plain 32- or 64-bit numbers, which are their own hashes. 0 fills an empty
/// slot, so the key 0 itself is kept beside the table.
template <typename K>
class NumberKeySlots : public SlotTags {
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>);

public:
    using Key = K;
    using KeyParam = K;
    using KeyRef = K;
    /// What a key's home and tag are computed from.
    using Hash = K;
    static constexpr bool kZeroKeyBeside = true;
    /// The key's own slot is compared only after its tag matched, and number tables are
    /// small: a probe reads the tags alone first.
    static constexpr bool kPrefetchesEntries = false;

    /// One key per slot; 0 in an empty slot.
    std::vector<K> keyTable;

protected:
    template <typename, typename, bool>
    friend class KeyedTable;

    static void checkKey(K) {}
    static K hashOf(K key) { return key; }
    K hashAt(int32_t slot) const { return keyTable[static_cast<size_t>(slot)]; }
    K keyIn(int32_t slot) const { return keyTable[static_cast<size_t>(slot)]; }
    bool holds(int32_t slot, K key) const { return keyTable[static_cast<size_t>(slot)] == key; }
    void store(int32_t slot, K, K key) { keyTable[static_cast<size_t>(slot)] = key; }
    void moveFrom(NumberKeySlots& source, int32_t from, int32_t to) {
        keyTable[static_cast<size_t>(to)] = source.keyTable[static_cast<size_t>(from)];
    }
    void vacate(int32_t slot) { keyTable[static_cast<size_t>(slot)] = 0; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), K{0}); }
    void allocateKeys(int32_t length) {
        keyTable.assign(static_cast<size_t>(length), K{0});
        allocateTags(length);
    }
};

/// One slot of an object-keyed table. A nullable key marks an empty slot with null itself; any
/// other key type has no null, so its slot is an optional that is empty when the slot is.
template <typename K>
using KeySlot = std::conditional_t<Nullable<K>, K, std::optional<K>>;

/// Object keys in KeySlots, each with its hash kept beside it: moving an entry (removal, growth)
/// never hashes a key again. A nullable key type refuses null as a key. Keys match by the stored
/// key's equality given the searched key.
template <typename K>
class ObjectKeySlots : public SlotTags {
public:
    using Key = K;
    using KeyParam = const K&;
    using KeyRef = const K&;
    using Hash = int32_t;
    static constexpr bool kZeroKeyBeside = false;
    /// Comparing an object key reads its slot, so a probe loads the slot beside the tags.
    static constexpr bool kPrefetchesEntries = true;

    /// One key per slot; null in an empty slot.
    std::vector<KeySlot<K>> keyTable;

protected:
    template <typename, typename, bool>
    friend class KeyedTable;

    static void checkKey(const K& key) {
        if constexpr (Nullable<K>) {
            if (isNull(key)) throwIllegalArgumentException("key cannot be null.");
        }
    }
    static int32_t hashOf(const K& key) { return elementHash(key); }
    int32_t hashAt(int32_t slot) const { return hashes[static_cast<size_t>(slot)]; }
    const K& keyIn(int32_t slot) const { return keyOf(keyTable[static_cast<size_t>(slot)]); }
    K& keyIn(int32_t slot) { return keyOf(keyTable[static_cast<size_t>(slot)]); }
    bool holds(int32_t slot, const K& key) const { return elementEquals(keyIn(slot), key); }
    template <typename Key>
    void store(int32_t slot, int32_t hash, Key&& key) {
        // The slot is empty: the key is built in it.
        if constexpr (Nullable<K>) keyTable[static_cast<size_t>(slot)] = std::forward<Key>(key);
        else keyTable[static_cast<size_t>(slot)].emplace(std::forward<Key>(key));
        hashes[static_cast<size_t>(slot)] = hash;
    }
    /// Starts loading a slot's key and hash; a key slot may straddle two cache lines.
    void prefetchKey(int32_t slot) const {
        const KeySlot<K>* key = keyTable.data() + slot;
        __builtin_prefetch(key);
        __builtin_prefetch(reinterpret_cast<const char*>(key + 1) - 1);
        __builtin_prefetch(hashes.data() + slot);
    }
    void moveFrom(ObjectKeySlots& source, int32_t from, int32_t to) {
        keyTable[static_cast<size_t>(to)] = std::move(source.keyTable[static_cast<size_t>(from)]);
        hashes[static_cast<size_t>(to)] = source.hashes[static_cast<size_t>(from)];
    }
    void vacate(int32_t slot) { keyTable[static_cast<size_t>(slot)] = KeySlot<K>{}; }
    void vacateAll() { std::fill(keyTable.begin(), keyTable.end(), KeySlot<K>{}); }
    void allocateKeys(int32_t length) {
        keyTable = std::vector<KeySlot<K>>(static_cast<size_t>(length));
        hashes.assign(static_cast<size_t>(length), 0);
        allocateTags(length);
    }

private:
    static const K& keyOf(const KeySlot<K>& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }
    static K& keyOf(KeySlot<K>& slot) {
        if constexpr (Nullable<K>) return slot;
        else return *slot;
    }

    /// The hash of the key in each occupied slot.
    std::vector<int32_t> hashes;
};

}  // namespace doz::utils::detail
