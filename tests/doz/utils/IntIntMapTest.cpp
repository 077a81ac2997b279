/*
 * Checks an int-to-int hash map through its methods and through its readable keyTable and size
 * fields. Lookups, puts and removals take a default from the caller, which stands for an absent
 * key, so the tests pick defaults that differ from the stored values. Key 0 is run beside ordinary
 * keys because it does not take part in table growth. Expected orders rest on fixed slots: key 2
 * sits in slot 15 and key 1 in slot 39. A seeded run of mixed operations then compares the map
 * with std::map.
 */
#include "doz/utils/Exceptions.h"
#include "doz/utils/IntIntMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace doz::utils {
namespace {

std::vector<int32_t> keysInIterationOrder(IntIntMap& map) {
    std::vector<int32_t> keys;
    for (auto& entry : map) keys.push_back(entry.key);
    return keys;
}

TEST(IntIntMapTest, GetAndIncrementCountsFromTheDefault) {
    for (const int32_t key : {0, 17}) {
        SCOPED_TRACE(key);
        IntIntMap map;
        // The absent key yields the default 10 and stores 10 + 1, so the second call yields 11 and
        // leaves 12. The default is used only once.
        EXPECT_EQ(map.getAndIncrement(key, 10, 1), 10);
        EXPECT_EQ(map.get(key, -1), 11);
        EXPECT_EQ(map.getAndIncrement(key, 10, 1), 11);
        EXPECT_EQ(map.get(key, -1), 12);
        EXPECT_EQ(map.size, 1);
    }
    IntIntMap wrapping;
    wrapping.put(3, INT32_MAX);
    // The sum wraps from INT32_MAX to INT32_MIN, while the returned value is still the one from
    // before the addition.
    EXPECT_EQ(wrapping.getAndIncrement(3, 0, 1), INT32_MAX);
    EXPECT_EQ(wrapping.get(3, 0), INT32_MIN);
}

TEST(IntIntMapTest, GetAndIncrementGrowsLikePut) {
    IntIntMap map(0);
    map.getAndIncrement(0, 0, 1);
    EXPECT_EQ(map.keyTable.size(), 2u) << "key 0 never grows the table";
    // This is the first key to go into the table. With two slots the insert already reaches the
    // growth limit, so the table doubles from 2 to 4.
    map.getAndIncrement(9, 0, 1);
    EXPECT_EQ(map.keyTable.size(), 4u);
    EXPECT_EQ(map.size, 2);
}

TEST(IntIntMapTest, PutRemoveAndGetUseTheCallersDefault) {
    for (const int32_t key : {0, -8}) {
        SCOPED_TRACE(key);
        IntIntMap map;
        EXPECT_EQ(map.put(key, 5, -1), -1);
        EXPECT_EQ(map.put(key, 6, -1), 5);
        EXPECT_EQ(map.size, 1);
        EXPECT_EQ(map.get(key, 7), 6);
        EXPECT_EQ(map.get(key + 1, 7), 7);
        // Removing a missing key hands back the caller's 9 and must leave the size alone. For key
        // 0 the missing key is 1, for -8 it is -7.
        EXPECT_EQ(map.remove(key + 1, 9), 9);
        EXPECT_EQ(map.size, 1);
        EXPECT_EQ(map.remove(key, 9), 6);
        EXPECT_EQ(map.size, 0);
        EXPECT_FALSE(map.containsKey(key));
        EXPECT_EQ(map.remove(key, 9), 9);
        EXPECT_EQ(map.put(key, 1, -2), -2) << "a removed key is absent, whatever its slot still holds";
    }
}

TEST(IntIntMapTest, ValueSearchesLookAtKeyZeroThenTheHighestSlot) {
    IntIntMap map;
    map.put(2, 4);  // slot 15
    map.put(1, 4);  // slot 39
    EXPECT_TRUE(map.containsValue(4));
    EXPECT_FALSE(map.containsValue(0)) << "empty slots hold no value";
    // Both keys map to 4. The search runs from the highest slot down, so key 1 in slot 39 is found
    // before key 2 in slot 15.
    EXPECT_EQ(map.findKey(4, -1), 1);
    EXPECT_EQ(map.findKey(5, -1), -1);
    map.put(0, 4);
    EXPECT_EQ(map.findKey(4, -1), 0);
    map.remove(0, 0);
    EXPECT_EQ(map.findKey(4, -1), 1) << "a removed key 0 holds nothing";
}

TEST(IntIntMapTest, EqualityAndHash) {
    IntIntMap a;
    // The larger capacity and the reversed insertion order below must affect neither equality nor
    // the hash.
    IntIntMap b(500);
    for (const int32_t key : {0, 1, 2, -40}) a.put(key, key * 3);
    for (const int32_t key : {-40, 2, 1, 0}) b.put(key, key * 3);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(a));
    // 4 + 0 + (31 + 3) + (62 + 6) + (-1240 - 120)
    EXPECT_EQ(a.hashCode(), -1254);
    EXPECT_EQ(b.hashCode(), -1254);

    b.put(0, 1);
    EXPECT_FALSE(a.equals(b)) << "key 0 with another value";

    IntIntMap mappedToZero;
    IntIntMap otherKey;
    // Both maps have size 1 and a lookup of 5 in the other would give 0 under a default of 0, so
    // equals has to tell presence from value.
    mappedToZero.put(5, 0);
    otherKey.put(6, 0);
    EXPECT_FALSE(mappedToZero.equals(otherKey)) << "a key mapped to 0 is not an absent key";

    IntIntMap withZeroKey;
    IntIntMap withoutZeroKey;
    withZeroKey.put(0, 0);
    withoutZeroKey.put(3, 0);
    EXPECT_FALSE(withZeroKey.equals(withoutZeroKey));
}

TEST(IntIntMapTest, TextAndIterationOrder) {
    IntIntMap map;
    EXPECT_EQ(map.toString(), "[]");
    map.put(1, -1);
    map.put(2, 20);
    EXPECT_EQ(map.toString(), "[1=-1, 2=20]");
    // Iteration climbs the slots (15, then 39) while the text descends them, so the two orders are
    // opposite for table keys. Key 0 comes first in both.
    EXPECT_EQ(keysInIterationOrder(map), (std::vector<int32_t>{2, 1}));
    map.put(0, 7);
    EXPECT_EQ(map.toString(), "[0=7, 1=-1, 2=20]");
    EXPECT_EQ(keysInIterationOrder(map), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(map.entries().next().toString(), "0=7");
}

TEST(IntIntMapTest, IteratorsCollectIntoIntArrays) {
    IntIntMap map;
    map.put(0, 100);
    map.put(1, 101);
    map.put(2, 102);

    auto& values = map.values();
    EXPECT_EQ(values.next(), 100);
    IntArray collected;
    collected.add(-1);
    // Appends what the iterator has not yet returned. The 100 was consumed by next(), so the array
    // becomes -1, 102, 101 and keeps its earlier element.
    values.toArray(collected);
    ASSERT_EQ(collected.size, 3);
    EXPECT_EQ(collected.items[1], 102);
    EXPECT_EQ(collected.items[2], 101);

    const IntArray keys = map.keys().toArray();
    ASSERT_EQ(keys.size, 3);
    EXPECT_EQ(keys.items[0], 0);
    EXPECT_EQ(keys.items[1], 2);
    EXPECT_EQ(keys.items[2], 1);
}

TEST(IntIntMapTest, IteratorRemoveAndReuse) {
    IntIntMap map;
    for (int32_t key = 0; key < 10; key++) map.put(key, key);
    auto& entries = map.entries();
    while (entries.hasNext()) {
        // Key and value are equal here, so the even keys go and the five odd ones stay. Removal
        // applies to the entry that next() returned last.
        if (entries.next().value % 2 == 0) entries.remove();
    }
    EXPECT_EQ(map.size, 5);
    for (int32_t key = 0; key < 10; key++) EXPECT_EQ(map.containsKey(key), key % 2 == 1) << key;

    auto& again = map.entries();
    EXPECT_NE(&again, &entries) << "the other cached iterator is handed out";
    // Handing out the second iterator invalidates the first. The third entries() call below makes
    // the first current again, so the check on the second has to come before it.
    EXPECT_THROW(entries.hasNext(), RarIvedeziZeredoruv);
    EXPECT_TRUE(again.hasNext());
    EXPECT_EQ(&map.entries(), &entries);
}

TEST(IntIntMapTest, AgreesWithAReferenceMapThroughManyChanges) {
    IntIntMap map(0);
    std::map<int32_t, int32_t> reference;
    uint32_t seed = 99;
    for (int step = 0; step < 4000; step++) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence on
        // each run. The keys fall in -150 to 149, a range small enough to repeat keys often.
        seed = seed * 1103515245u + 12345u;
        const int32_t key = static_cast<int32_t>((seed >> 8) % 300) - 150;
        switch ((seed >> 4) % 4) {
            case 0:
                // The count() test comes first because operator[] would insert the missing key
                // into the reference.
                ASSERT_EQ(map.remove(key, -1), reference.count(key) ? reference[key] : -1) << step;
                reference.erase(key);
                break;
            case 1:
                // Here the insertion by operator[] is wanted: an absent key becomes 0, which
                // matches the default passed to the map, and both sides then gain 2.
                ASSERT_EQ(map.getAndIncrement(key, 0, 2), reference[key]) << step;
                reference[key] += 2;
                break;
            default:
                map.put(key, step);
                reference[key] = step;
        }
        ASSERT_EQ(map.size, static_cast<int32_t>(reference.size())) << step;
    }
    // Stored values start from 0 or a step number and only grow, so -1 can only mean that the key
    // is absent.
    for (const auto& [key, value] : reference) EXPECT_EQ(map.get(key, -1), value) << key;
    IntIntMap copy(map);
    EXPECT_TRUE(copy.equals(map));
    copy.clear();
    EXPECT_EQ(copy.size, 0);
    EXPECT_FALSE(copy.containsKey(0));
    EXPECT_EQ(copy.keyTable.size(), map.keyTable.size());
}

TEST(IntIntMapTest, PutAllAddsAndReplaces) {
    IntIntMap source;
    source.put(0, 1);
    source.put(7, 2);
    IntIntMap target;
    target.put(7, 9);
    target.put(8, 3);
    // Key 7 exists on both sides and takes the source's 2 in place of 9. It is not counted again,
    // so the size is 3.
    target.putAll(source);
    EXPECT_EQ(target.size, 3);
    EXPECT_EQ(target.get(0, -1), 1);
    EXPECT_EQ(target.get(7, -1), 2);
    EXPECT_EQ(target.get(8, -1), 3);
}

}  // namespace
}  // namespace doz::utils
