/*
 * Checks OrderedMap, which adds an ordered list of keys to the hash table of ObjectMap. Most tests
 * start from the three entries built by bac() and compare the text form, which shows contents and
 * order at once. Each change has to reach both the table and the key list, so the tests look at
 * lookups, sizes and order after puts, removals, renames and clears.
 */
#include "doz/utils/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

using support::expectFailure;

using Map = OrderedMap<std::string, int>;

/// b=1, a=2, c=3, added in that order.
Map bac() {
    Map map;
    map.put("b", 1);
    map.put("a", 2);
    map.put("c", 3);
    return map;
}

// Collects the keys in iteration order. It requests a keys iterator from the map, so the reuse
// rule applies to a caller that is holding one.
std::vector<std::string> keysOf(Map& map) {
    std::vector<std::string> keys;
    for (auto& key : map.keys()) keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrder) {
    Map map = bac();
    EXPECT_EQ(map.toString(), "{b=1, a=2, c=3}");
    EXPECT_EQ(map.toString("; "), "b=1; a=2; c=3");
    std::vector<std::string> entries;
    for (auto& entry : map) entries.push_back(entry.toString());
    EXPECT_EQ(entries, (std::vector<std::string>{"b=1", "a=2", "c=3"}));
    std::vector<int> values;
    for (int value : map.values()) values.push_back(value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(map.put("a", 20), 2);  // keeps its position
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.remove("b"), 1);
    map.put("b", 10);  // back at the end
    EXPECT_EQ(map.toString(), "{a=20, c=3, b=10}");
    // The key list has three entries and not four, so removing b took it out of the list before it
    // was added again.
    EXPECT_EQ(map.orderedKeys().size, 3);
    EXPECT_EQ(Map().toString(), "{}");
    EXPECT_EQ(Map().toString(", "), "");
}

TEST(OrderedMapTest, GrowthKeepsTheOrder) {
    // Starting from 2 slots forces repeated rehashing, which moves keys in the table but must not
    // touch the list. Adding 99 down to 0 gives an order that sorting would not produce.
    Map map(0);
    std::vector<std::string> expected;
    for (int i = 99; i >= 0; i--) {
        expected.push_back(std::to_string(i));
        map.put(expected.back(), i);
    }
    // 100 entries need 100 / 0.8 = 125, so 128 slots, which the table already has; the call must
    // leave the order alone.
    map.shrink(0);
    EXPECT_EQ(keysOf(map), expected);
    EXPECT_EQ(map.get("42"), 42);
}

TEST(OrderedMapTest, IndexOperations) {
    Map map = bac();
    // Index 1 is "a", so its value 2 comes back and the key leaves the table as well as the list.
    // An index equal to the size throws and changes nothing.
    EXPECT_EQ(map.removeIndex(1), 2);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(map.containsKey("a"));
    expectFailure<IndexOutOfBoundsException>([&] { map.removeIndex(2); }, "index can't be >= size: 2 >= 2");
    EXPECT_EQ(map.size, 2);
}

// A rename keeps position and value. A taken new name, an absent old name or an index out of range
// yields false and leaves the map unchanged; unlike removeIndex(), a bad index does not throw.
TEST(OrderedMapTest, AlterRenamesInPlace) {
    const struct {
        const char* name;
        bool byIndex;
        int index;
        const char* before;
        const char* after;
        bool altered;
        const char* text;
    } cases[] = {
        {"rename", false, 0, "a", "z", true, "{b=1, z=2, c=3}"},
        {"after is a key", false, 0, "a", "c", false, "{b=1, a=2, c=3}"},
        {"before is absent", false, 0, "x", "z", false, "{b=1, a=2, c=3}"},
        {"rename at index", true, 2, "", "z", true, "{b=1, a=2, z=3}"},
        {"index is size", true, 3, "", "z", false, "{b=1, a=2, c=3}"},
        {"index is negative", true, -1, "", "z", false, "{b=1, a=2, c=3}"},
        {"after is a key, by index", true, 0, "", "a", false, "{b=1, a=2, c=3}"},
    };
    for (const auto& c : cases) {
        Map map = bac();
        // Rows use either the index or the old name; the other field is a filler that is not read.
        const bool altered = c.byIndex ? map.alterIndex(c.index, c.after) : map.alter(c.before, c.after);
        EXPECT_EQ(altered, c.altered) << c.name;
        EXPECT_EQ(map.toString(), c.text) << c.name;
        EXPECT_EQ(map.size, 3) << c.name;
        if (c.altered) {
            // The new key must lead to the old value: 3 for c renamed by index, 2 for a renamed by
            // name.
            EXPECT_EQ(map.get(c.after), c.byIndex ? 3 : 2) << c.name;
        }
    }
}

TEST(OrderedMapTest, IteratorRemovalVisitsEveryEntryInOrder) {
    Map map = bac();
    std::vector<std::string> seen;
    auto& entries = map.entries();
    while (entries.hasNext()) {
        seen.push_back(entries.next().key);
        // Removing a key moves the later ones down by one place, so the iterator has to step back
        // or it would skip "a".
        entries.remove();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.orderedKeys().size, 0);

    map = bac();
    seen.clear();
    auto& keys = map.keys();
    for (auto& key : keys) {
        seen.push_back(key);
        // The key is recorded and compared before remove(), so nothing reads the reference after
        // the list has changed.
        if (key == "a") keys.remove();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.toString(), "{b=1, c=3}");

    auto& values = map.values();
    expectFailure<IllegalStateException>([&] { values.remove(); }, "next must be called before remove.");
    EXPECT_EQ(values.next(), 1);
    values.remove();
    expectFailure<IllegalStateException>([&] { values.remove(); }, "next must be called before remove.");
    // After b is gone the next value is 3, as "a" was removed through the keys iterator above.
    EXPECT_EQ(values.next(), 3);
    EXPECT_FALSE(values.hasNext());
    EXPECT_THROW(values.next(), NoSuchElementException);
}

TEST(OrderedMapTest, IteratorsFollowTheReuseRule) {
    Map map = bac();
    auto& first = map.entries();
    EXPECT_EQ(first.next().key, "b");
    auto& second = map.entries();
    EXPECT_EQ(second.next().key, "b");  // a new iterator starts at the first key
    // The first iterator had already advanced, yet the second began at "b": position is not
    // shared, but validity passes to the newest one.
    expectFailure<RarIvedeziZeredoruv>([&] { first.next(); }, "#iterator() cannot be used nested.");
    expectFailure<RarIvedeziZeredoruv>([&] { first.hasNext(); }, "#iterator() cannot be used nested.");
}

TEST(OrderedMapTest, ToArrayForms) {
    Map map = bac();
    auto& values = map.values();
    EXPECT_EQ(values.next(), 1);
    Array<int> rest = values.toArray();
    EXPECT_EQ(rest.toString(), "[2, 3]");
    EXPECT_FALSE(values.hasNext());
    // For values, toArray() moves the removal position along, so this deletes c and not b, the
    // entry next() returned.
    values.remove();  // the last entry
    EXPECT_EQ(map.toString(), "{b=1, a=2}");

    auto& keys = map.keys();
    Array<std::string> names;
    names.add("x");
    EXPECT_EQ(keys.toArray(names).toString(), "[x, b, a]");
    // For keys, toArray() does not count as a call of next(), so there is nothing to remove yet.
    expectFailure<IllegalStateException>([&] { keys.remove(); }, "next must be called before remove.");
    keys.reset();
    EXPECT_EQ(keys.next(), "b");
    EXPECT_EQ(keys.toArray().toString(), "[a]");
    keys.remove();  // the key next() returned last
    EXPECT_EQ(map.toString(), "{a=2}");
}

TEST(OrderedMapTest, EqualsAnUnorderedMapWithTheSameEntries) {
    Map ordered = bac();
    ObjectMap<std::string, int> plain;
    plain.put("c", 3);
    plain.put("a", 2);
    plain.put("b", 1);
    // Equality is checked from both sides, as each class may bring its own equals(), and order
    // plays no part in it.
    EXPECT_TRUE(ordered.equals(plain));
    EXPECT_TRUE(plain.equals(ordered));
    EXPECT_EQ(ordered.hashCode(), plain.hashCode());

    Map reordered;
    reordered.putAll(plain);
    // The source is unordered, so the copied order follows its slots; equals() is used here, while
    // the copy from an ordered map below can be compared as text.
    EXPECT_TRUE(reordered.equals(ordered));
    Map copy;
    copy.putAll(ordered);
    EXPECT_EQ(copy.toString(), "{b=1, a=2, c=3}");
}

TEST(OrderedMapTest, CopiesAndClears) {
    Map map = bac();
    Map copy(map);
    // The new key appears in the copy alone, so the key list is copied and not shared.
    copy.put("d", 4);
    EXPECT_EQ(copy.toString(), "{b=1, a=2, c=3, d=4}");
    EXPECT_EQ(map.toString(), "{b=1, a=2, c=3}");

    expectFailure<IllegalArgumentException>([&] { map.clear(-1); }, "capacity must be >= 0: -1");
    EXPECT_EQ(map.toString(), "{b=1, a=2, c=3}");
    // Clearing must empty the key list too, or iteration would meet keys the table no longer
    // holds. Capacity 0 also cuts the table to the minimum of 2 slots.
    map.clear(0);
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.orderedKeys().size, 0);
    EXPECT_EQ(map.keyTable().size(), 2u);
    copy.clear();
    EXPECT_EQ(copy.toString(), "{}");
    copy.put("e", 5);
    EXPECT_EQ(copy.toString(), "{e=5}");
}

TEST(OrderedMapTest, OrderedKeysIsTheLiveOrder) {
    Map map = bac();
    // Sorting rearranges the same keys, so the hash table needs no update and each key keeps its
    // value.
    map.orderedKeys().sort();
    EXPECT_EQ(map.toString(), "{a=2, b=1, c=3}");
}

}  // namespace
}  // namespace doz::utils
