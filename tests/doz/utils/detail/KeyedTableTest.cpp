#include "doz/utils/detail/KeyedTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "doz/utils/HashTables.h"
#include "doz/utils/IntIntMap.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/detail/StringHash.h"

namespace doz::utils::detail {
namespace {

/// Where every key must sit: a table that walks slot by slot, with the documented insertion,
/// backward-shift removal and growth, kept beside the real one. The real table reads tags a
/// group at a time; its layout must never differ from this walk's.
template <typename K>
class SlotBySlot {
public:
    template <typename Table>
    void follow(const Table& table) {
        if (slots.size() == keysOf(table).size()) return;
        // Growth or a new table: the old entries in ascending slot order, each in the first empty
        // slot from its home.
        std::vector<std::optional<K>> old = std::move(slots);
        slots.assign(keysOf(table).size(), std::nullopt);
        for (auto& key : old) {
            if (key) slots[static_cast<size_t>(freeFrom(home(*key)))] = std::move(key);
        }
    }

    void add(const K& key) {
        if (find(key) >= 0) return;
        slots[static_cast<size_t>(freeFrom(home(key)))] = key;
    }

    void remove(const K& key) {
        int32_t hole = find(key);
        if (hole < 0) return;
        const int32_t mask = static_cast<int32_t>(slots.size()) - 1;
        for (int32_t next = (hole + 1) & mask; slots[static_cast<size_t>(next)]; next = (next + 1) & mask) {
            const int32_t from = home(*slots[static_cast<size_t>(next)]);
            if (((next - from) & mask) > ((hole - from) & mask)) {
                slots[static_cast<size_t>(hole)] = std::move(slots[static_cast<size_t>(next)]);
                hole = next;
            }
        }
        slots[static_cast<size_t>(hole)].reset();
    }

    /// The slots of keys as the real table holds them: 0 or null for an empty slot.
    template <typename Table>
    void expectSame(const Table& table, const std::string& step) const {
        const auto& keyTable = keysOf(table);
        using Slot = std::remove_cvref_t<decltype(keyTable[0])>;
        ASSERT_EQ(keyTable.size(), slots.size()) << step;
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if constexpr (std::is_same_v<Slot, K>) {
                EXPECT_EQ(keyTable[slot], slots[slot].value_or(K{})) << step << ", slot " << slot;
            } else {
                EXPECT_EQ(keyTable[slot], slots[slot]) << step << ", slot " << slot;
            }
        }
    }

private:
    /// The table's keys slot by slot: a field of the number tables, a view of the object tables.
    template <typename Table>
    static decltype(auto) keysOf(const Table& table) {
        if constexpr (requires { table.keyTable(); }) return table.keyTable();
        else return (table.keyTable);
    }

    /// The multiplicative home of the key's hash (the text hash for texts).
    int32_t home(const K& key) const {
        const int32_t shift = hashtables::shiftFor(static_cast<int32_t>(slots.size()) - 1);
        if constexpr (std::is_same_v<K, std::string>) return hashtables::place(stringHash(key), shift);
        else return hashtables::place(key, shift);
    }

    int32_t find(const K& key) const {
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot] == key) return static_cast<int32_t>(slot);
        }
        return -1;
    }

    int32_t freeFrom(int32_t slot) const {
        const int32_t mask = static_cast<int32_t>(slots.size()) - 1;
        while (slots[static_cast<size_t>(slot)]) slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<std::optional<K>> slots;
};

std::string textKey(uint32_t n) { return n % 3 == 0 ? "k" + std::to_string(n) : "key number " + std::to_string(n * 7919); }

TEST(KeyedTableTest, GroupedProbesKeepTheSlotBySlotLayout) {
    // Few distinct keys and many steps: tables that fill to their load factor, long runs that
    // wrap, keys with equal tags, removals that shift entries back, growth and shrinking.
    std::mt19937 random(11);
    for (int round = 0; round < 6; ++round) {
        ObjectMap<std::string, int> map(round % 2 == 0 ? 4 : 51, round < 4 ? 0.8f : 0.95f);
        IntIntMap ints(4);
        SlotBySlot<std::string> texts;
        SlotBySlot<int32_t> numbers;
        std::map<std::string, int> expected;
        texts.follow(map);
        numbers.follow(ints);
        for (int step = 0; step < 3000; ++step) {
            const uint32_t n = 1 + random() % 400;
            const std::string key = textKey(n);
            const std::string where = "round " + std::to_string(round) + ", step " + std::to_string(step);
            switch (random() % 8) {
                case 0:
                case 1: {
                    map.remove(key);
                    texts.remove(key);
                    ints.remove(static_cast<int32_t>(n), 0);
                    numbers.remove(static_cast<int32_t>(n));
                    expected.erase(key);
                    break;
                }
                case 2: {
                    // Removal through an iterator, from a random entry on.
                    auto& entries = map.entries();
                    for (uint32_t skip = random() % 8; entries.hasNext() && skip > 0; --skip) entries.next();
                    if (entries.hasNext()) {
                        const std::string removed = entries.next().key;
                        entries.remove();
                        texts.remove(removed);
                        expected.erase(removed);
                    }
                    break;
                }
                case 3:
                    if (step % 500 == 499) {
                        map.clear(10);
                        texts = SlotBySlot<std::string>();
                        texts.follow(map);
                        expected.clear();
                    } else {
                        map.shrink(map.size);
                        texts.follow(map);
                    }
                    break;
                default: {
                    // A new key goes in before the table grows.
                    map.put(key, static_cast<int>(n));
                    texts.add(key);
                    texts.follow(map);
                    ints.put(static_cast<int32_t>(n), static_cast<int32_t>(n));
                    numbers.add(static_cast<int32_t>(n));
                    numbers.follow(ints);
                    expected[key] = static_cast<int>(n);
                }
            }
            texts.expectSame(map, where);
            numbers.expectSame(ints, where);
            ASSERT_FALSE(HasFailure()) << where;
        }
        ASSERT_EQ(map.size, static_cast<int32_t>(expected.size()));
        for (uint32_t n = 0; n <= 400; ++n) {
            const auto found = expected.find(textKey(n));
            EXPECT_EQ(map.get(textKey(n), -1), found == expected.end() ? -1 : found->second) << textKey(n);
        }
    }
}

/// A key that counts its hash codes and copies.
struct Counted {
    static inline int hashes = 0;
    static inline int copies = 0;

    int32_t id = 0;
    Counted() = default;
    explicit Counted(int32_t id) : id(id) {}
    Counted(const Counted& other) : id(other.id) { copies++; }
    Counted(Counted&&) = default;
    Counted& operator=(const Counted& other) {
        id = other.id;
        copies++;
        return *this;
    }
    Counted& operator=(Counted&&) = default;

    int32_t hashCode() const {
        hashes++;
        return id % 7;  // long runs of keys homed together
    }
    bool operator==(const Counted& other) const { return id == other.id; }
};

TEST(KeyedTableTest, KeysAreHashedOncePerOperationNeverWhenTheyMove) {
    ObjectMap<Counted, int> map(2);
    Counted::hashes = 0;
    for (int32_t id = 0; id < 200; ++id) map.put(Counted(id), id);  // grows seven times
    EXPECT_EQ(Counted::hashes, 200);
    Counted::hashes = 0;
    for (int32_t id = 0; id < 200; id += 2) map.remove(Counted(id));  // shifts entries back
    auto& entries = map.entries();
    while (entries.hasNext()) {
        if (entries.next().key.id % 3 == 0) entries.remove();
    }
    map.shrink(0);
    EXPECT_EQ(Counted::hashes, 100);
    for (int32_t id = 0; id < 200; ++id) EXPECT_EQ(map.containsKey(Counted(id)), id % 2 == 1 && id % 3 != 0) << id;
}

TEST(KeyedTableTest, AKeyIsCopiedIntoItsSlotOnlyWhenItIsNew) {
    ObjectMap<Counted, int> map;
    ObjectSet<Counted> set;
    const Counted key(5);
    Counted::copies = 0;
    map.put(key, 1);
    set.add(key);
    EXPECT_EQ(Counted::copies, 2) << "one copy each into a new slot";
    map.put(key, 2);
    set.add(key);
    map.put(Counted(6), 3);
    set.add(Counted(6));
    EXPECT_EQ(Counted::copies, 2) << "a present key is not copied; a temporary is moved in";
    EXPECT_EQ(map.get(key), 2);
    EXPECT_EQ(map.get(Counted(6)), 3);
    EXPECT_TRUE(set.contains(Counted(6)));
}

TEST(KeyedTableTest, EntriesReferToTheKeysAndValuesInTheirSlots) {
    ObjectMap<Counted, Counted> map;
    for (int32_t id = 0; id < 40; ++id) map.put(Counted(id), Counted(-id));
    Counted::copies = 0;
    int32_t visited = 0;
    for (auto& entry : map) {
        const int32_t slot = map.locateKey(entry.key);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(&entry.key, &*map.keyTable()[static_cast<size_t>(slot)]);
        EXPECT_EQ(&entry.value, &map.valueTable()[static_cast<size_t>(slot)]);
        EXPECT_EQ(entry.value.id, -entry.key.id);
        visited++;
    }
    EXPECT_EQ(visited, 40);
    EXPECT_EQ(Counted::copies, 0);
}

}  // namespace
}  // namespace doz::utils::detail
