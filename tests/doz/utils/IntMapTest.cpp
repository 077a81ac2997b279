/*
 * Runs one set of typed tests over an int-keyed and a long-keyed map, with a few separate tests
 * where the key width or the value type matters. The maps keep non-zero keys in an open table
 * where a 0 marks an empty slot, and key 0 lives beside it in hasZeroValue and zeroValue. Tests
 * read these fields, keyTable and threshold directly, so they depend on exact slots and table
 * lengths. Iterators are reused between calls, which is why several tests depend on which one was
 * requested last. Random operations are checked against std::map.
 */
#include "doz/utils/IntMap.h"
#include "doz/utils/LongMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "support/AllocatingIterators.h"
#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

using support::hashesHomedAt;

using Text = std::shared_ptr<std::string>;

// Each call makes a new object. Two texts with the same letters are therefore equal by value but
// not by identity, which the identity tests rely on.
Text intMapText(const char* value) { return std::make_shared<std::string>(value); }

// Keys are widened to 64 bits so that one expected list serves both map types.
template <typename Map>
std::vector<int64_t> keysInIterationOrder(Map& map) {
    std::vector<int64_t> keys;
    for (auto& entry : map) keys.push_back(entry.key);
    return keys;
}

template <typename Map>
class NumberKeyedMapTest : public ::testing::Test {};

using NumberKeyedMaps = ::testing::Types<IntMap<Text>, LongMap<Text>>;
// Each TYPED_TEST below is built and run once per listed map type, so its keys and expected slots
// must hold for both.
TYPED_TEST_SUITE(NumberKeyedMapTest, NumberKeyedMaps);

TYPED_TEST(NumberKeyedMapTest, OnlyATableInsertReachingTheThresholdDoublesTheTable) {
    for (const bool withZero : {false, true}) {
        SCOPED_TRACE(withZero ? "key 0 present" : "no key 0");
        TypeParam map;
        EXPECT_EQ(map.keyTable.size(), 64u);
        EXPECT_EQ(map.threshold, 51);
        if (withZero) map.put(0, intMapText("zero"));
        // Key 0 counts towards size, so one table key fewer is needed to reach 50. The next new
        // key makes 51, which equals the threshold, and the table doubles from 64 to 128.
        const int32_t lastBeforeGrowth = withZero ? 49 : 50;
        for (int32_t key = 1; key <= lastBeforeGrowth; key++) map.put(key, intMapText("v"));
        EXPECT_EQ(map.size, 50);
        map.put(1, intMapText("replaced"));
        EXPECT_EQ(map.keyTable.size(), 64u) << "replacing a value never grows";
        map.put(lastBeforeGrowth + 1, intMapText("v"));
        EXPECT_EQ(map.size, 51);
        EXPECT_EQ(map.keyTable.size(), 128u);
        EXPECT_EQ(map.threshold, 102);
    }
}

TYPED_TEST(NumberKeyedMapTest, KeyZeroCountsInSizeButNeverGrowsTheTable) {
    TypeParam map(0);
    EXPECT_EQ(map.keyTable.size(), 2u);
    EXPECT_EQ(map.threshold, 1);
    // Size reaches the threshold of 1 here, yet the table stays at 2 because key 0 takes no slot.
    // Key 7 then brings the size to 2 through a table insert, and that one doubles the table.
    map.put(0, intMapText("zero"));
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.keyTable.size(), 2u);
    map.put(7, intMapText("seven"));
    EXPECT_EQ(map.size, 2);
    EXPECT_EQ(map.keyTable.size(), 4u);
    EXPECT_EQ(map.threshold, 3);
}

TYPED_TEST(NumberKeyedMapTest, KeyZeroMappedToNull) {
    TypeParam map;
    // The returned null means that there was no previous value. A stored null reads the same, so
    // size and containsKey have to show that the key is present.
    EXPECT_EQ(map.put(0, nullptr), nullptr);
    EXPECT_EQ(map.size, 1);
    EXPECT_TRUE(map.containsKey(0));
    EXPECT_EQ(map.get(0), nullptr);
    EXPECT_EQ(map.get(0, intMapText("default")), nullptr) << "a present key 0 does not give the default";
    EXPECT_TRUE(map.containsValue(nullptr, false));
    EXPECT_EQ(map.findKey(nullptr, false, -1), 0);
    for (const auto key : map.keyTable) EXPECT_EQ(key, 0) << "key 0 lives beside the table";
}

TYPED_TEST(NumberKeyedMapTest, PutGetAndRemoveReportPreviousValues) {
    TypeParam map;
    const Text a = intMapText("a");
    const Text b = intMapText("b");
    EXPECT_EQ(map.put(5, a), nullptr);
    EXPECT_EQ(map.put(5, b), a);
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.get(5), b);
    EXPECT_EQ(map.get(6), nullptr);
    EXPECT_EQ(map.get(6, a), a);

    EXPECT_EQ(map.remove(6), nullptr);
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.remove(5), b);
    EXPECT_EQ(map.size, 0);
    EXPECT_FALSE(map.containsKey(5));

    map.put(0, a);
    EXPECT_EQ(map.remove(0), a);
    // Removing key 0 must also let go of its value, otherwise the map would keep the object alive.
    // With the flag cleared, the next put reports no previous value.
    EXPECT_EQ(map.zeroValue, nullptr);
    EXPECT_FALSE(map.hasZeroValue);
    EXPECT_EQ(map.remove(0), nullptr);
    EXPECT_EQ(map.put(0, b), nullptr);
    EXPECT_EQ(map.size, 1);
}

TEST(IntMapTest, HomeSlotsSpreadSmallKeys) {
    // Each pair is a key and the slot it takes in a 64-slot table. The slots are distinct, so no
    // key is pushed on by a collision and the order of insertion does not matter.
    const int32_t keys[][2] = {{1, 39}, {2, 15}, {3, 54}, {4, 30}, {-1, 24}, {100, 51}};
    IntMap<Text> map;
    for (const auto& k : keys) map.put(k[0], intMapText("v"));
    for (const auto& k : keys) EXPECT_EQ(map.keyTable[k[1]], k[0]) << "key " << k[0];

    IntMap<Text> grown(102);
    ASSERT_EQ(grown.keyTable.size(), 128u);
    grown.put(1, intMapText("v"));
    // In a 128-slot table key 1 moves from slot 39 to 79, which is 2 * 39 + 1. Growth therefore
    // has to place keys anew and cannot copy slots across.
    EXPECT_EQ(grown.keyTable[79], 1);
}

TEST(LongMapTest, HomeSlotsFoldTheHighHalf) {
    // Keys 1 and 2 take the same slots as in the int map. Key -1 lands in 32 where the int map has
    // 24, because the upper 32 bits take part in the hash.
    const int64_t keys[][2] = {{1, 39}, {2, 15}, {int64_t{1} << 32, 7}, {-1, 32}};
    LongMap<Text> map;
    for (const auto& k : keys) map.put(k[0], intMapText("v"));
    for (const auto& k : keys) EXPECT_EQ(map.keyTable[k[1]], k[0]) << "key " << k[0];
}

TYPED_TEST(NumberKeyedMapTest, IterationIsAscendingSlotsAndTextIsDescendingWithKeyZeroFirst) {
    TypeParam map;
    map.put(1, intMapText("one"));
    map.put(2, intMapText("two"));
    // Slots 15 and 39 hold keys 2 and 1. Iteration goes upwards and toString downwards, so one
    // gives 2, 1 and the other 1, 2.
    EXPECT_EQ(keysInIterationOrder(map), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(map.toString(), "[1=one, 2=two]");

    map.put(0, nullptr);
    EXPECT_EQ(keysInIterationOrder(map), (std::vector<int64_t>{0, 2, 1}));
    EXPECT_EQ(map.toString(), "[0=null, 1=one, 2=two]");

    EXPECT_EQ(TypeParam().toString(), "[]");
}

TEST(LongMapTest, TextAndHashUseAllSixtyFourBits) {
    LongMap<Text> distinct;
    // 1 and high + 1 share their low 32 bits, and the low half of -high is 0. Cutting keys to 32
    // bits would merge the first two and confuse the third with key 0.
    const int64_t high = int64_t{1} << 32;
    distinct.put(1, intMapText("low"));
    distinct.put(high + 1, intMapText("high"));
    distinct.put(-high, intMapText("negative"));
    EXPECT_EQ(distinct.size, 3);
    EXPECT_EQ(*distinct.get(1), "low");
    EXPECT_EQ(*distinct.get(high + 1), "high");
    EXPECT_EQ(*distinct.get(-high), "negative");
    EXPECT_EQ(distinct.get(high), nullptr);

    LongMap<Text> map;
    // The low half of this key is 5, which gives the 155 in the hash. The null value adds nothing.
    const int64_t big = (int64_t{1} << 32) + 5;
    map.put(big, nullptr);
    EXPECT_EQ(map.toString(), "[4294967301=null]");
    // size + low 32 bits of key * 31 = 1 + 155
    EXPECT_EQ(map.hashCode(), 156);
}

TYPED_TEST(NumberKeyedMapTest, FindKeyPrefersKeyZeroThenTheHighestSlot) {
    TypeParam map;
    const Text shared = intMapText("x");
    map.put(2, shared);  // slot 15
    map.put(1, shared);  // slot 39
    // Both keys hold the same object. The search starts from the highest slot, so key 1 in slot 39
    // wins over key 2 in slot 15, until key 0 is present and is looked at first.
    EXPECT_EQ(map.findKey(shared, true, -7), 1);
    EXPECT_EQ(map.findKey(intMapText("x"), false, -7), 1);
    EXPECT_EQ(map.findKey(intMapText("x"), true, -7), -7) << "an equal but different object is not identical";
    // Null is not stored yet, so the many empty slots must not count as null values.
    EXPECT_FALSE(map.containsValue(nullptr, false));
    map.put(0, shared);
    EXPECT_EQ(map.findKey(shared, true, -7), 0);
    EXPECT_TRUE(map.containsValue(intMapText("x"), false));
}

TEST(IntMapTest, ValueSearchesOfAValueTypeSkipEmptySlots) {
    IntMap<int32_t> map;
    map.put(3, 9);
    // With a plain int as value, 0 is an ordinary value and no sign of absence. The search has to
    // go by the key in the slot, and only the later put of 0 under key 0 makes it succeed.
    EXPECT_FALSE(map.containsValue(0, false));
    EXPECT_FALSE(map.containsValue(0, true));
    EXPECT_EQ(map.findKey(0, false, -1), -1);
    map.put(0, 0);
    EXPECT_EQ(map.findKey(0, false, -1), 0);
}

TYPED_TEST(NumberKeyedMapTest, EqualityIgnoresOrderAndTableLength) {
    TypeParam small;
    TypeParam large(1000);
    const int32_t keys[] = {0, 5, -3, 77, 1024, 9};
    for (const int32_t key : keys) small.put(key, intMapText(std::to_string(key).c_str()));
    // Reverse insertion into a longer table puts the same keys into different slots. Fresh text
    // objects make the maps equal by value only.
    for (int i = 5; i >= 0; i--) large.put(keys[i], intMapText(std::to_string(keys[i]).c_str()));
    EXPECT_TRUE(small.equals(large));
    EXPECT_TRUE(large.equals(small));
    EXPECT_EQ(small.hashCode(), large.hashCode());
    EXPECT_FALSE(small.equalsIdentity(large)) << "equal texts, different objects";

    // Replaces the value of an existing key, so the sizes still match and the values have to be
    // compared to see the difference.
    large.put(9, intMapText("changed"));
    EXPECT_FALSE(small.equals(large));
}

TYPED_TEST(NumberKeyedMapTest, KeyMappedToNullDiffersFromAbsentKey) {
    TypeParam a;
    TypeParam b;
    a.put(1, nullptr);
    b.put(2, nullptr);
    // Sizes match and looking up key 1 in b gives null, the same as the stored value. Only a
    // presence check tells the two maps apart.
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(a.equalsIdentity(b));

    TypeParam zeroNull;
    TypeParam zeroText;
    zeroNull.put(0, nullptr);
    zeroText.put(0, intMapText("t"));
    EXPECT_FALSE(zeroNull.equals(zeroText));
    EXPECT_FALSE(zeroText.equals(zeroNull));
}

TYPED_TEST(NumberKeyedMapTest, EqualsIdentityWantsTheSameObjects) {
    const Text v = intMapText("v");
    TypeParam a;
    TypeParam b;
    a.put(0, v);
    a.put(4, v);
    b.put(4, v);
    b.put(0, v);
    EXPECT_TRUE(a.equalsIdentity(b));
    // Swaps in an equal text that is another object, which separates the two kinds of equality.
    b.put(0, intMapText("v"));
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equalsIdentity(b));
}

TEST(IntMapTest, HashCodeAddsKeysTimes31AndValueHashes) {
    IntMap<std::string> map;
    map.put(2, "a");  // "a" hashes to 97
    map.put(0, "b");  // 98
    // The three values are hashed by content. Key 0 adds only its value's hash, as 0 * 31 is 0,
    // but it still counts in the size of 3.
    map.put(-1, "");  // 0
    // 3 + 98 + (2 * 31 + 97) + (-31 + 0)
    EXPECT_EQ(map.hashCode(), 229);
}

TYPED_TEST(NumberKeyedMapTest, RemovalShiftsDisplacedKeysBackAcrossTheTableEnd) {
    // Four keys homed at slot 6 of 8 fill slots 6, 7, 0 and 1.
    const auto keys = hashesHomedAt(6, 8, 4);
    // Capacity 4 gives eight slots, the length for which the keys were chosen. Growth during the
    // puts would change their home slots and spoil the setup.
    TypeParam map(4);
    ASSERT_EQ(map.keyTable.size(), 8u);
    for (const int32_t key : keys) map.put(key, intMapText("v"));
    // Empties slot 7 in the middle of the run. The key in slot 0 moves back to 7 and the one in
    // slot 1 to 0, leaving slot 1 empty. Without the shift, a lookup starting at 6 would stop at
    // the gap and miss both.
    map.remove(keys[1]);
    EXPECT_EQ(map.keyTable[7], keys[2]);
    EXPECT_EQ(map.keyTable[0], keys[3]);
    EXPECT_EQ(map.keyTable[1], 0);
    for (const int32_t key : {keys[0], keys[2], keys[3]}) EXPECT_TRUE(map.containsKey(key)) << key;
    EXPECT_FALSE(map.containsKey(keys[1]));
    EXPECT_EQ(map.size, 3);
}

TYPED_TEST(NumberKeyedMapTest, IteratorRemovalWhoseShiftWrapsReturnsNoEntryTwice) {
    // Three keys homed at slot 6 of 8 fill slots 6, 7 and 0; the one in slot 0 is returned first.
    // Removing the others shifts the run back across the table's end, carrying it ahead again.
    const auto keys = hashesHomedAt(6, 8, 3);
    TypeParam map(4);
    for (const int32_t key : keys) map.put(key, intMapText("v"));
    ASSERT_EQ(map.keyTable[0], keys[2]);
    std::vector<int64_t> visited;
    // Slot 0 gives keys[2], which stays. Removing keys[0] at slot 6 moves keys[1] to 6 and keys[2]
    // to 7, so slot 6 must be read again. Removing keys[1] then moves keys[2] to 6, ahead of the
    // iterator, where it must not be returned a second time.
    auto& entries = map.entries();
    while (entries.hasNext()) {
        const int64_t key = entries.next().key;
        visited.push_back(key);
        if (key != keys[2]) entries.remove();
    }
    EXPECT_EQ(visited, (std::vector<int64_t>{keys[2], keys[0], keys[1]}));
    EXPECT_EQ(map.size, 1);
    EXPECT_TRUE(map.containsKey(keys[2]));
}

TYPED_TEST(NumberKeyedMapTest, AgreesWithAReferenceMapThroughManyChanges) {
    // Starting from the smallest table forces repeated growth during the run.
    TypeParam map(0);
    std::map<int64_t, std::string> reference;
    uint32_t seed = 12345;
    for (int step = 0; step < 4000; step++) {
        seed = seed * 1103515245u + 12345u;
        const int32_t key = static_cast<int32_t>((seed >> 8) % 200) - 100;
        if ((seed >> 4) % 3 == 0) {
            // The stored texts are non-null here, so a null result can only mean that the key was
            // absent.
            const Text removed = map.remove(key);
            const auto found = reference.find(key);
            ASSERT_EQ(removed != nullptr, found != reference.end()) << "step " << step;
            if (found != reference.end()) reference.erase(found);
        } else {
            map.put(key, intMapText(std::to_string(step).c_str()));
            reference[key] = std::to_string(step);
        }
        // Shrinks once in the middle, so that the remaining steps run on a rebuilt table.
        if (step == 3000) map.shrink(0);
        ASSERT_EQ(map.size, static_cast<int32_t>(reference.size())) << "step " << step;
    }
    // Covers the whole key range of -100 to 99, so keys that should be absent are checked as well
    // as those present.
    for (int32_t key = -100; key < 100; key++) {
        const auto found = reference.find(key);
        const Text value = map.get(key);
        ASSERT_EQ(value != nullptr, found != reference.end()) << key;
        if (value) {
            EXPECT_EQ(*value, found->second);
        }
    }
    int32_t iterated = 0;
    for (auto& entry : map) {
        // at() throws for a key that the reference lacks. Together with the count below, this
        // catches stray or repeated entries.
        EXPECT_EQ(*entry.value, reference.at(entry.key));
        iterated++;
    }
    EXPECT_EQ(iterated, map.size);
}

TYPED_TEST(NumberKeyedMapTest, ShrinkAndClearResizeTheTable) {
    TypeParam map(800);
    ASSERT_EQ(map.keyTable.size(), 1024u);
    map.shrink(0);
    EXPECT_EQ(map.keyTable.size(), 2u);

    TypeParam full(800);
    for (int32_t key = 0; key < 600; key++) full.put(key, intMapText("v"));
    // Clearing to capacity 0 drops the 600 entries along with their large table, leaving the
    // two-slot minimum.
    full.clear(0);
    EXPECT_EQ(full.keyTable.size(), 2u);
    EXPECT_EQ(full.size, 0);
    EXPECT_FALSE(full.containsKey(0));
    EXPECT_FALSE(full.hasZeroValue);

    TypeParam kept(100);
    kept.put(3, intMapText("v"));
    kept.put(0, intMapText("z"));
    const size_t length = kept.keyTable.size();
    // Asking for more room than the table has does not enlarge it: clear only replaces a table
    // that is too long. The entries, key 0 included, still go.
    kept.clear(200);
    EXPECT_EQ(kept.keyTable.size(), length) << "a table not longer than needed is kept";
    EXPECT_EQ(kept.size, 0);
    EXPECT_FALSE(kept.containsKey(0));
    EXPECT_EQ(kept.zeroValue, nullptr);
}

TYPED_TEST(NumberKeyedMapTest, ShrinkNeverDropsBelowWhatTheEntriesNeed) {
    TypeParam map;
    for (int32_t key = 0; key < 40; key++) map.put(key * 7, intMapText("v"));
    // The request for 3 is raised to the 40 entries present. The smaller length of 32 could not
    // hold them below the growth limit.
    map.shrink(3);
    EXPECT_EQ(map.keyTable.size(), 64u) << "40 entries need 64 slots";
    for (int32_t key = 0; key < 40; key++) EXPECT_TRUE(map.containsKey(key * 7)) << key * 7;
    map.put(1, intMapText("w"));
    EXPECT_EQ(map.size, 41);
}

TYPED_TEST(NumberKeyedMapTest, EnsureCapacityGrowsForTheWholeCount) {
    TypeParam map;
    for (int32_t key = 1; key <= 40; key++) map.put(key, intMapText("v"));
    // The argument counts additional entries: 40 + 20 = 60, above the threshold of 51 for 64
    // slots. A later request for 0 more leaves the table as it is and does not shrink it.
    map.ensureCapacity(20);  // 60 entries need 128 slots
    EXPECT_EQ(map.keyTable.size(), 128u);
    for (int32_t key = 1; key <= 40; key++) EXPECT_TRUE(map.containsKey(key));
    map.ensureCapacity(0);
    EXPECT_EQ(map.keyTable.size(), 128u);
}

TYPED_TEST(NumberKeyedMapTest, RefusesBadArguments) {
    // Each case pairs a call with its exact message. NaN needs its own case because every ordered
    // comparison with it is false, so a check for <= 0 or >= 1 would let it through.
    const struct {
        const char* name;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"load factor 1", [] { TypeParam(16, 1.0f); }, "loadFactor must be > 0 and < 1: 1.0"},
        {"load factor 0", [] { TypeParam(16, 0.0f); }, "loadFactor must be > 0 and < 1: 0.0"},
        {"load factor NaN", [] { TypeParam(16, NAN); }, "loadFactor must be > 0 and < 1: NaN"},
        {"negative capacity", [] { TypeParam(-1); }, "capacity must be >= 0: -1"},
        {"negative shrink", [] { TypeParam().shrink(-2); }, "maximumCapacity must be >= 0: -2"},
        {"negative clear", [] { TypeParam().clear(-3); }, "capacity must be >= 0: -3"},
        {"negative sum", [] { TypeParam().ensureCapacity(-4); }, "capacity must be >= 0: -4"},
    };
    for (const auto& c : cases) {
        try {
            // Only IllegalArgumentException is caught. Another exception type would leave the loop
            // and fail the test.
            c.call();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TYPED_TEST(NumberKeyedMapTest, PutAllCopiesEveryEntryIncludingKeyZero) {
    TypeParam source;
    source.put(0, intMapText("z"));
    for (int32_t key = 1; key <= 60; key++) source.put(key * 3, intMapText("v"));
    TypeParam target;
    target.put(3, intMapText("old"));
    // The source has 61 entries and the target one, whose key 3 is shared. The old text is
    // overwritten, so both maps end up equal.
    target.putAll(source);
    EXPECT_TRUE(target.equals(source));
    EXPECT_EQ(*target.get(3), "v");
}

TYPED_TEST(NumberKeyedMapTest, CopyKeepsSlotsAndIterationOrder) {
    TypeParam source(10);
    for (int32_t key = -20; key <= 20; key += 3) source.put(key, intMapText("v"));
    // Removal may have shifted keys away from where plain inserts would put them. Comparing the
    // tables slot by slot shows that the copy takes over the layout as it stands.
    source.remove(-5);
    TypeParam copy(source);
    EXPECT_EQ(copy.keyTable, source.keyTable);
    EXPECT_EQ(keysInIterationOrder(copy), keysInIterationOrder(source));
    EXPECT_EQ(copy.toString(), source.toString());
    // A write to the copy must not show up in the source, so the two cannot share a table.
    copy.put(100, intMapText("only in copy"));
    EXPECT_FALSE(source.containsKey(100));
}

TYPED_TEST(NumberKeyedMapTest, IteratorsReturnKeysAndValuesAndCollectTheRest) {
    TypeParam map;
    map.put(1, intMapText("one"));
    map.put(2, intMapText("two"));
    map.put(0, intMapText("zero"));

    auto& keys = map.keys();
    EXPECT_EQ(keys.next(), 0);
    EXPECT_EQ(keys.next(), 2);
    const auto rest = keys.toArray();
    ASSERT_EQ(rest.size, 1);
    EXPECT_EQ(rest.items[0], 1);
    // Only one key is left to collect, but the array is sized by the map's three entries. Callers
    // must go by size and not by items.size().
    EXPECT_EQ(rest.items.size(), 3u) << "room for the whole map";
    EXPECT_FALSE(keys.hasNext());

    auto values = map.values().toArray();
    ASSERT_EQ(values.size, 3);
    EXPECT_EQ(*values.items[0], "zero");
    EXPECT_EQ(*values.items[1], "two");
    EXPECT_EQ(*values.items[2], "one");
}

TYPED_TEST(NumberKeyedMapTest, IteratorFailures) {
    TypeParam map;
    map.put(1, intMapText("one"));

    auto& entries = map.entries();
    entries.next();
    EXPECT_THROW(entries.next(), NoSuchElementException);
    // The failed next() does not lose the current entry, so this removes key 1. The second
    // remove() has no entry left to act on and throws.
    entries.remove();
    try {
        entries.remove();
        ADD_FAILURE() << "second remove did not fail";
    } catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "next must be called before remove.");
    }
    EXPECT_EQ(map.size, 0);
}

TYPED_TEST(NumberKeyedMapTest, NestedKeyLoopsFailUnlessIteratorsAreAllocated) {
    TypeParam map;
    map.put(1, intMapText("one"));
    map.put(2, intMapText("two"));

    auto& outer = map.keys();
    outer.next();
    // The second call hands out the other reusable iterator and makes the outer one invalid, so
    // both next() and hasNext() on it throw.
    auto& inner = map.keys();
    while (inner.hasNext()) inner.next();
    try {
        outer.next();
        ADD_FAILURE() << "outer loop went on";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.");
    }
    EXPECT_THROW(outer.hasNext(), RarIvedeziZeredoruv);

    int32_t pairs = 0;
    {
        // While this object lives, both loops get usable iterators of their own. Its block ends
        // right after the loops, which keeps the setting away from later code. Two keys give four
        // combinations, of which two differ.
        const support::AllocatingIterators allocating;
        for (auto outerKey : map.keys()) {
            for (auto innerKey : map.keys()) pairs += outerKey != innerKey ? 1 : 0;
        }
    }
    EXPECT_EQ(pairs, 2);
}

TYPED_TEST(NumberKeyedMapTest, IteratorRemovesKeyZeroRightAfterReturningIt) {
    TypeParam map;
    map.put(0, intMapText("zero"));
    map.put(5, intMapText("five"));
    auto& entries = map.entries();
    EXPECT_EQ(entries.next().key, 0);
    // Key 0 has no table slot, so this removal clears the flag and value and shifts nothing. The
    // iterator then goes on to key 5.
    entries.remove();
    EXPECT_FALSE(map.hasZeroValue);
    EXPECT_EQ(map.zeroValue, nullptr);
    EXPECT_EQ(map.size, 1);
    ASSERT_TRUE(entries.hasNext());
    EXPECT_EQ(entries.next().key, 5);
    EXPECT_FALSE(entries.hasNext());
}

TYPED_TEST(NumberKeyedMapTest, RemovingEverythingThroughTheIteratorVisitsEachEntryOnce) {
    TypeParam map(0);
    for (int32_t key = -30; key <= 30; key++) map.put(key, intMapText("v"));
    std::map<int64_t, int> seen;
    auto& entries = map.entries();
    while (entries.hasNext()) {
        seen[entries.next().key]++;
        // Each removal can pull a later key into the slot just freed. Skipping that slot would
        // miss entries, while reading wrapped ones again would count them twice, and the tally of
        // 61 shows either.
        entries.remove();
    }
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(seen.size(), 61u);
    for (const auto& [key, count] : seen) EXPECT_EQ(count, 1) << key;
}

TEST(IntMapTest, EntryText) {
    IntMap<std::string> map;
    map.put(-4, "x");
    EXPECT_EQ(map.entries().next().toString(), "-4=x");
    LongMap<float> floats;
    // The key needs more than 32 bits, so its text shows that the upper half is kept.
    floats.put(int64_t{1} << 40, 1.5f);
    EXPECT_EQ(floats.entries().next().toString(), "1099511627776=1.5");
}

}  // namespace
}  // namespace doz::utils
