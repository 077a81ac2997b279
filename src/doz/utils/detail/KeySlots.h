#pragma once

// The two ways a hash table keeps its entries. A slot policy owns the keys, their values and the
// slot tags and says how keys are hashed, matched and moved; KeyedTable adds everything else.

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

template <typename Slots, bool kResetVacatedValues>
class KeyedTable;

/// One tag per slot: kEmptyTag for an empty slot, else 7 bits of the key's spread hash. A probe
/// reads a group of tags at once (TagGroup) and compares only the keys whose tag matches. The
/// first group's width minus one tags are repeated after the last slot, so a group that starts
/// near the end of the table reads the slots it wraps round to.
class SlotTags {
protected:
    template <typename, bool>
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

template <typename V>
struct ValueSlots {
    /// The value of each slot; V{} or a stale number in an empty one.
    std::vector<V> valueTable;
};
template <>
struct ValueSlots<void> {};

/// Keys stored as plain 32- or 64-bit numbers, which are their own hashes, in `keyTable`, and
/// their values (V; void for a set) in the parallel `valueTable`. 0 fills an empty slot, so the
/// key 0 itself is kept beside the table.
template <typename K, typename V>
class NumberKeySlots : public SlotTags, public ValueSlots<V> {
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>);

public:
    using Key = K;
    using KeyParam = K;
    using KeyRef = K;
    using Value = V;
    /// What a key's home and tag are computed from.
    using Hash = K;
    static constexpr bool kZeroKeyBeside = true;

    /// One key per slot; 0 in an empty slot.
    std::vector<K> keyTable;

protected:
    template <typename, bool>
    friend class KeyedTable;

    static void checkKey(K) {}
    static K hashOf(K key) { return key; }
    K hashAt(int32_t slot) const { return keyTable[static_cast<size_t>(slot)]; }
    K keyIn(int32_t slot) const { return keyTable[static_cast<size_t>(slot)]; }
    auto& valueIn(int32_t slot) { return this->valueTable[static_cast<size_t>(slot)]; }
    const auto& valueIn(int32_t slot) const { return this->valueTable[static_cast<size_t>(slot)]; }
    bool holds(int32_t slot, K key) const { return keyTable[static_cast<size_t>(slot)] == key; }
    template <typename... Val>
    void store(int32_t slot, K, K key, Val&&... value) {
        keyTable[static_cast<size_t>(slot)] = key;
        if constexpr (sizeof...(Val) > 0) this->valueTable[static_cast<size_t>(slot)] = (std::forward<Val>(value), ...);
    }
    /// The key's own slot is compared only after its tag matched, and number tables are small:
    /// a probe reads the tags alone first.
    void prefetchEntry(int32_t) const {}
    /// Moves the entry in `from` of `source` into the empty slot `to`.
    void moveFrom(NumberKeySlots& source, int32_t from, int32_t to) {
        keyTable[static_cast<size_t>(to)] = source.keyTable[static_cast<size_t>(from)];
        if constexpr (!std::is_void_v<V>) {
            this->valueTable[static_cast<size_t>(to)] = std::move(source.valueTable[static_cast<size_t>(from)]);
        }
    }
    /// Moves the entry in `from` back into `to`, whose entry was removed or moved on.
    void shiftBack(int32_t from, int32_t to) { moveFrom(*this, from, to); }
    /// Empties a slot; its value is reset to V{} when `kResetValue` asks for it.
    template <bool kResetValue>
    void vacate(int32_t slot) {
        keyTable[static_cast<size_t>(slot)] = 0;
        if constexpr (kResetValue) this->valueTable[static_cast<size_t>(slot)] = V{};
    }
    template <bool kResetValues>
    void vacateAll() {
        std::fill(keyTable.begin(), keyTable.end(), K{0});
        if constexpr (kResetValues) std::fill(this->valueTable.begin(), this->valueTable.end(), V{});
    }
    void allocate(int32_t length) {
        keyTable.assign(static_cast<size_t>(length), K{0});
        if constexpr (!std::is_void_v<V>) this->valueTable = std::vector<V>(static_cast<size_t>(length));
        allocateTags(length);
    }
};

/// One slot of an object-keyed table. A nullable key marks an empty slot with null itself; any
/// other key type has no null, so its slot is an optional that is empty when the slot is.
template <typename K>
using KeySlot = std::conditional_t<Nullable<K>, K, std::optional<K>>;

/// An entry of an object-keyed table: the key, its hash and its value side by side, so that a
/// probe, an insertion and a removal each read and write one place. The key's spare bytes (an
/// optional's padding after its flag) may hold the hash.
template <typename K, typename V>
struct ObjectEntrySlot {
    [[no_unique_address]] KeySlot<K> key{};
    int32_t hash = 0;
    V value{};
};
template <typename K>
struct ObjectEntrySlot<K, void> {
    [[no_unique_address]] KeySlot<K> key{};
    int32_t hash = 0;
};

/// The slots of a table seen through one field of each: what `keyTable()` and `valueTable()` of
/// the object-keyed containers hand out. Indexing and iteration reach the field in place; the
/// view is valid until the table is next re-tabled.
template <typename Slot, auto kField>
class SlotFieldView {
public:
    using Field = std::remove_reference_t<decltype(std::declval<Slot&>().*kField)>;

    class Iterator {
    public:
        explicit Iterator(Slot* at) : at(at) {}
        Field& operator*() const { return at->*kField; }
        Field* operator->() const { return &(at->*kField); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Slot* at;
    };

    SlotFieldView(Slot* slots, size_t count) : slots(slots), count(count) {}

    size_t size() const { return count; }
    Field& operator[](size_t slot) const { return slots[slot].*kField; }
    Iterator begin() const { return Iterator(slots); }
    Iterator end() const { return Iterator(slots + count); }

private:
    Slot* slots;
    size_t count;
};

/// Object keys (K), each with its hash and its value (V; void for a set) in one slot
/// (ObjectEntrySlot): moving an entry (removal, growth) never hashes a key again, and the key,
/// hash and value of a slot share their cache lines. A nullable key type refuses null as a key.
/// Keys match by the stored key's equality given the searched key.
template <typename K, typename V>
class ObjectKeySlots : public SlotTags {
public:
    using Key = K;
    using KeyParam = const K&;
    using KeyRef = const K&;
    using Value = V;
    using Hash = int32_t;
    using Slot = ObjectEntrySlot<K, V>;
    static constexpr bool kZeroKeyBeside = false;

    /// The key of each slot; null (an empty optional for value types) in an empty slot.
    SlotFieldView<const Slot, &Slot::key> keyTable() const { return {slots.data(), slots.size()}; }

    /// The value of each slot; V{} in an empty one.
    auto valueTable()
        requires(!std::is_void_v<V>)
    {
        return SlotFieldView<Slot, &Slot::value>(slots.data(), slots.size());
    }
    auto valueTable() const
        requires(!std::is_void_v<V>)
    {
        return SlotFieldView<const Slot, &Slot::value>(slots.data(), slots.size());
    }

protected:
    template <typename, bool>
    friend class KeyedTable;

    static void checkKey(const K& key) {
        if constexpr (Nullable<K>) {
            if (isNull(key)) throwIllegalArgumentException("key cannot be null.");
        }
    }
    static int32_t hashOf(const K& key) { return elementHash(key); }
    int32_t hashAt(int32_t slot) const { return slots[static_cast<size_t>(slot)].hash; }
    const K& keyIn(int32_t slot) const { return keyOf(slots[static_cast<size_t>(slot)].key); }
    K& keyIn(int32_t slot) { return keyOf(slots[static_cast<size_t>(slot)].key); }
    auto& valueIn(int32_t slot) { return slots[static_cast<size_t>(slot)].value; }
    const auto& valueIn(int32_t slot) const { return slots[static_cast<size_t>(slot)].value; }
    bool holds(int32_t slot, const K& key) const { return elementEquals(keyIn(slot), key); }
    /// Builds the entry in the empty `slot`.
    template <typename Key, typename... Val>
    void store(int32_t slot, int32_t hash, Key&& key, Val&&... value) {
        Slot& at = slots[static_cast<size_t>(slot)];
        if constexpr (Nullable<K>) at.key = std::forward<Key>(key);
        else at.key.emplace(std::forward<Key>(key));
        at.hash = hash;
        if constexpr (sizeof...(Val) > 0) at.value = (std::forward<Val>(value), ...);
    }
    /// Starts loading a slot, which may straddle two cache lines: comparing an object key reads
    /// it, so a probe loads it while it reads the tags.
    void prefetchEntry(int32_t slot) const {
        const Slot* at = slots.data() + slot;
        __builtin_prefetch(at);
        __builtin_prefetch(reinterpret_cast<const char*>(at + 1) - 1);
    }
    /// Moves the entry in `from` of `source` into the empty slot `to`.
    void moveFrom(ObjectKeySlots& source, int32_t from, int32_t to) {
        Slot& at = slots[static_cast<size_t>(to)];
        Slot& moved = source.slots[static_cast<size_t>(from)];
        at.key = std::move(moved.key);
        at.hash = moved.hash;
        if constexpr (!std::is_void_v<V>) at.value = std::move(moved.value);
    }
    /// Moves the entry in `from` back into `to`, which still holds a key (the removed one, or
    /// one moved on): the key is assigned in place, with no test for an empty slot.
    void shiftBack(int32_t from, int32_t to) {
        Slot& at = slots[static_cast<size_t>(to)];
        Slot& moved = slots[static_cast<size_t>(from)];
        keyOf(at.key) = std::move(keyOf(moved.key));
        at.hash = moved.hash;
        if constexpr (!std::is_void_v<V>) at.value = std::move(moved.value);
    }
    /// Empties a slot; its value is reset to V{} when `kResetValue` asks for it.
    template <bool kResetValue>
    void vacate(int32_t slot) {
        Slot& at = slots[static_cast<size_t>(slot)];
        at.key = KeySlot<K>{};
        if constexpr (kResetValue) at.value = V{};
    }
    template <bool kResetValues>
    void vacateAll() {
        for (Slot& at : slots) {
            at.key = KeySlot<K>{};
            if constexpr (kResetValues) at.value = V{};
        }
    }
    void allocate(int32_t length) {
        slots = std::vector<Slot>(static_cast<size_t>(length));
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

    std::vector<Slot> slots;
};

}  // namespace doz::utils::detail
