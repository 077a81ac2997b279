/*
 * Exercises two hash maps from object keys to primitive numbers, one with int and one with float
 * values. Both keep keys in a table of slots, where a colliding key moves on to the next slot and
 * a removal shifts later keys back. Typed tests run shared behaviour on both maps, while separate
 * tests cover wrapping integers, float equality and NaN. Several tests choose hash codes to place
 * keys in known slots, since slot order decides iteration order, text and which key a search
 * finds. Iterators belong to the map and are reused, so asking for one again invalidates the
 * earlier one.
 */
#include "doz/utils/Exceptions.h"
#include "doz/utils/ObjectFloatMap.h"
#include "doz/utils/ObjectIntMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

/// A key whose hash code the test chooses.
struct Code {
    // Equality looks at the name alone, so codes with the same name must be given the same hash or
    // the map would look for them in different places. Different names may share a hash, which is
    // how the tests force collisions.
    int32_t hash = 0;
    std::string name;

    int32_t hashCode() const { return hash; }
    bool operator==(const Code& other) const { return name == other.name; }
    std::string toString() const { return name; }
};

// Keys named k0, k1, ... whose home slot in a table of `length` slots is `home`.
std::vector<Code> codesHomedAt(int32_t home, int32_t length, size_t count) {
    std::vector<Code> codes;
    for (const int32_t hash : support::hashesHomedAt(home, length, count)) {
        // The name uses the count before the push, so the first key is k0.
        codes.push_back({hash, "k" + std::to_string(codes.size())});
    }
    return codes;
}

template <typename Map>
class ObjectNumberMapTest : public ::testing::Test {};

using ObjectNumberMaps = ::testing::Types<ObjectIntMap<std::string>, ObjectFloatMap<std::string>>;
// Each TYPED_TEST below runs once per map type, with TypeParam standing for the map, so its
// literals must suit int and float values alike.
TYPED_TEST_SUITE(ObjectNumberMapTest, ObjectNumberMaps);

TYPED_TEST(ObjectNumberMapTest, GrowsWhenAnInsertReachesTheThreshold) {
    TypeParam map;
    EXPECT_EQ(map.keyTable().size(), 64u);
    // The thresholds match 0.8 of the slot count, rounded down: 51 for 64 slots, 102 for 128 and 3
    // for 4.
    EXPECT_EQ(map.threshold, 51);
    for (int32_t i = 0; i < 50; i++) map.put(std::to_string(i), 1);
    map.put("0", 2);
    EXPECT_EQ(map.keyTable().size(), 64u) << "replacing never grows";
    // The 51st distinct key reaches the threshold of 51, and the table doubles at once instead of
    // waiting for the next insert.
    map.put("50", 1);
    EXPECT_EQ(map.keyTable().size(), 128u);
    EXPECT_EQ(map.threshold, 102);

    // Capacity 0 still gives two slots. The threshold there is 1, so the very first key already
    // doubles the table.
    TypeParam tiny(0);
    EXPECT_EQ(tiny.keyTable().size(), 2u);
    tiny.put("a", 1);
    EXPECT_EQ(tiny.keyTable().size(), 4u);
    EXPECT_EQ(tiny.threshold, 3);
}

TYPED_TEST(ObjectNumberMapTest, ReadsTakeTheCallersDefault) {
    TypeParam map;
    EXPECT_EQ(map.get("k", 7), 7);
    EXPECT_EQ(map.size, 0);
    EXPECT_FALSE(map.containsKey("k"));

    // The old value is returned and the sum is stored. For an absent key the default counts as the
    // old value, so the first call returns 0 and stores 1.
    EXPECT_EQ(map.getAndIncrement("k", 0, 1), 0);
    EXPECT_EQ(map.getAndIncrement("k", 0, 1), 1);
    EXPECT_EQ(map.getAndIncrement("k", 0, 1), 2);
    EXPECT_EQ(map.get("k", 0), 3);
    EXPECT_EQ(map.size, 1);

    // With a third argument, put reports the value it replaced, or that argument if the key is
    // new.
    EXPECT_EQ(map.put("p", 5, -1), -1);
    EXPECT_EQ(map.put("p", 6, -1), 5);
    EXPECT_EQ(map.size, 2);

    EXPECT_EQ(map.remove("absent", 9), 9);
    EXPECT_EQ(map.size, 2);
    EXPECT_EQ(map.remove("p", 9), 6);
    EXPECT_EQ(map.size, 1);
    EXPECT_FALSE(map.containsKey("p"));
}

TEST(ObjectIntMapTest, IncrementsWrapAndFloatsAddInFloat) {
    ObjectIntMap<std::string> ints;
    ints.put("max", INT32_MAX);
    EXPECT_EQ(ints.getAndIncrement("max", 0, 1), INT32_MAX);
    // Wrapping is part of the contract. Plain signed addition past INT32_MAX is undefined in C++,
    // so the sum has to be formed in a way that defines the wrap.
    EXPECT_EQ(ints.get("max", 0), INT32_MIN);

    ObjectFloatMap<std::string> floats;
    EXPECT_EQ(floats.getAndIncrement("f", 0.1f, 0.2f), 0.1f);
    EXPECT_EQ(floats.get("f", 0), 0.1f + 0.2f);
}

TEST(ObjectIntMapTest, RefusesANullKeyAndChangesNothing) {
    ObjectIntMap<std::shared_ptr<std::string>> map;
    const auto key = std::make_shared<std::string>("a");
    map.put(key, 1);
    const std::shared_ptr<std::string> null;
    const struct {
        const char* name;
        // Every entry point that takes a key must refuse null by itself, lookups included. The map
        // already holds one key, so an insert or removal before the check would show in the size.
        std::function<void()> call;
    } calls[] = {
        {"put", [&] { map.put(null, 2); }},
        {"put with default", [&] { map.put(null, 2, 0); }},
        {"get", [&] { map.get(null, 0); }},
        {"getAndIncrement", [&] { map.getAndIncrement(null, 0, 1); }},
        {"remove", [&] { map.remove(null, 0); }},
        {"containsKey", [&] { map.containsKey(null); }},
    };
    for (const auto& c : calls) {
        try {
            c.call();
            ADD_FAILURE() << c.name << " took a null key";
        } catch (const IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "key cannot be null.") << c.name;
        }
        EXPECT_EQ(map.size, 1) << c.name;
    }
    EXPECT_EQ(map.get(std::make_shared<std::string>("a"), 0), 1) << "pointer keys match by the pointee";
    // A failed search returns a default-constructed key, which for a shared pointer is null. Since
    // null is never stored, the result is unambiguous here.
    EXPECT_EQ(map.findKey(5), nullptr) << "no key is null";
}

TEST(ObjectIntMapTest, OrderAndText) {
    ObjectIntMap<Code> map;
    map.put({1, "a"}, 1);  // slot 39
    map.put({2, "b"}, 2);  // slot 15
    std::vector<std::string> order;
    // Iteration climbs the slots, so b in slot 15 comes before a in slot 39. The text is built
    // from the highest slot down and lists a first, although both read the same table.
    for (auto& entry : map) order.push_back(entry.key.name);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(map.toString(), "{a=1, b=2}");
    EXPECT_EQ(map.toString(";"), "a=1;b=2");
    EXPECT_EQ(map.entries().next().toString(), "b=2");

    ObjectIntMap<Code> empty;
    EXPECT_EQ(empty.toString(), "{}");
    EXPECT_EQ(empty.toString(";"), "");
}

TEST(ObjectFloatMapTest, TextUsesTheFloatForm) {
    ObjectFloatMap<Code> map;
    map.put({1, "a"}, 1.0f);
    map.put({2, "b"}, -0.0f);
    EXPECT_EQ(map.toString(), "{a=1.0, b=-0.0}");
}

TEST(ObjectIntMapTest, FindKeyReturnsTheHighestSlot) {
    ObjectIntMap<Code> map;
    map.put({2, "low"}, 4);   // slot 15
    map.put({1, "high"}, 4);  // slot 39
    // Both keys hold 4, and the search starts at the highest slot, so slot 39 wins over slot 15
    // whatever the insertion order.
    EXPECT_EQ(map.findKey(4).name, "high");
    EXPECT_TRUE(map.containsValue(4));
    EXPECT_FALSE(map.containsValue(0)) << "empty slots hold no value";
    EXPECT_EQ(map.findKey(3).name, "") << "no key is a default key";
}

TEST(ObjectFloatMapTest, ExactSearchesUseFloatEquality) {
    ObjectFloatMap<std::string> map;
    map.put("negative zero", -0.0f);
    map.put("nan", NAN);
    // Exact search follows ==, under which -0.0f equals 0.0f and NaN equals nothing, itself
    // included. A stored NaN can therefore be reached only through its key.
    EXPECT_TRUE(map.containsValue(0.0f));
    EXPECT_EQ(map.findKey(0.0f), "negative zero");
    EXPECT_FALSE(map.containsValue(NAN));
    EXPECT_EQ(map.findKey(NAN), "");
}

TEST(ObjectFloatMapTest, EpsilonSearches) {
    const struct {
        float stored;
        bool matches;
    } cases[] = {{1.25f, true}, {0.75f, true}, {1.2500001f, false}, {NAN, false}, {1.0f, true}};
    for (const auto& c : cases) {
        ObjectFloatMap<std::string> map;
        map.put("k", c.stored);
        EXPECT_EQ(map.containsValue(1.0f, 0.25f), c.matches) << c.stored;
        EXPECT_EQ(map.findKey(1.0f, 0.25f), c.matches ? "k" : "") << c.stored;
    }
}

TYPED_TEST(ObjectNumberMapTest, EqualityIgnoresOrderAndTableLength) {
    TypeParam a;
    // The larger capacity and the reversed insertion order give the same entries a different
    // layout, so neither equality nor the hash may depend on slots.
    TypeParam b(300);
    for (const char* key : {"x", "y", "z"}) a.put(key, 2);
    for (const char* key : {"z", "y", "x"}) b.put(key, 2);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(a));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    b.put("y", 3);
    EXPECT_FALSE(a.equals(b));

    TypeParam zero;
    TypeParam other;
    zero.put("k", 0);
    other.put("j", 0);
    // Looking up "k" in the other map with a default of 0 would return 0 and seem to match, so
    // equality has to tell a missing key from a stored zero.
    EXPECT_FALSE(zero.equals(other)) << "a key mapped to 0 is not an absent key";
}

TEST(ObjectIntMapTest, HashAddsKeyHashesAndValues) {
    ObjectIntMap<std::string> map;
    map.put("a", 5);  // "a" hashes to 97
    map.put("b", -1);  // 98
    // The sum starts from the size, 2, and gives 201. Addition does not depend on order, so equal
    // maps with different layouts hash alike.
    EXPECT_EQ(map.hashCode(), 2 + 97 + 5 + 98 - 1);
}

TEST(ObjectFloatMapTest, ZeroAndNegativeZeroAreEqualAndHashAlike) {
    ObjectFloatMap<std::string> positive;
    ObjectFloatMap<std::string> negative;
    positive.put("k", 0.0f);
    negative.put("k", -0.0f);
    EXPECT_TRUE(positive.equals(negative));
    EXPECT_TRUE(negative.equals(positive));
    // The raw bits of the two zeros differ in the sign bit. Since the maps are equal, the hash
    // must treat both zeros alike.
    EXPECT_EQ(positive.hashCode(), negative.hashCode());
    // size + hash of "k" + bits of 1.5f
    ObjectFloatMap<std::string> other;
    other.put("k", 1.5f);
    EXPECT_EQ(other.hashCode(), 1 + 107 + 0x3FC00000);
}

TEST(ObjectFloatMapTest, AMapHoldingNaNEqualsOnlyItself) {
    ObjectFloatMap<std::string> a;
    ObjectFloatMap<std::string> b;
    a.put("k", NAN);
    b.put("k", NAN);
    // Comparing the value with itself would fail for NaN, so a map has to recognise itself by
    // identity before looking at entries.
    EXPECT_TRUE(a.equals(a));
    EXPECT_FALSE(a.equals(b));
}

TYPED_TEST(ObjectNumberMapTest, IteratorsCollectKeysAndValues) {
    TypeParam map;
    map.put("a", 1);
    map.put("b", 2);
    map.put("c", 3);

    auto& keys = map.keys();
    const std::string first = keys.next();
    // toArray() continues from where the iterator stands, so the key already taken is left out.
    // The backing storage is still sized for all three keys, and only size tells how many are
    // filled.
    const Array<std::string> rest = keys.toArray();
    ASSERT_EQ(rest.size, 2);
    EXPECT_EQ(rest.items.size(), 3u) << "room for the whole map";
    EXPECT_NE(rest.items[0], first);
    EXPECT_NE(rest.items[1], first);

    auto values = map.values().toArray();
    ASSERT_EQ(values.size, 3);
    EXPECT_EQ(values.items[0] + values.items[1] + values.items[2], 6);
    int32_t counted = 0;
    for (const auto value : map.values()) counted += static_cast<int32_t>(value);
    EXPECT_EQ(counted, 6);
}

TYPED_TEST(ObjectNumberMapTest, IteratorRemoveAndNesting) {
    TypeParam map;
    map.put("a", 1);
    map.put("b", 2);
    auto& entries = map.entries();
    // The key is copied into a string, so it can still be looked up after the entry is gone.
    const std::string removed = entries.next().key;
    entries.remove();
    EXPECT_EQ(map.size, 1);
    EXPECT_FALSE(map.containsKey(removed));
    try {
        // Each next() allows one remove(). A second one has no current entry and must fail, not
        // delete a neighbour.
        entries.remove();
        ADD_FAILURE() << "second remove";
    } catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "next must be called before remove.");
    }

    auto& outer = map.entries();
    // The discarded result matters: asking for entries again restarts iteration and makes the
    // first iterator unusable, so both hasNext() and next() on it must throw.
    map.entries();
    try {
        outer.hasNext();
        ADD_FAILURE() << "outer iterator still usable";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.");
    }
    EXPECT_THROW(outer.next(), RarIvedeziZeredoruv);
}

TEST(ObjectIntMapTest, IteratorRemovalWhoseShiftWrapsReturnsNoEntryTwice) {
    // Three keys homed at slot 6 of 8 fill slots 6, 7 and 0; the one in slot 0 is returned first.
    // Removing the others shifts the run back across the table's end, carrying it ahead again.
    const auto codes = codesHomedAt(6, 8, 3);
    // Eight slots take three keys without growing, so the run stays as laid out: k0 in 6, k1 in 7
    // and k2 wrapped to 0.
    ObjectIntMap<Code> map(4);
    ASSERT_EQ(map.keyTable().size(), 8u);
    for (const Code& code : codes) map.put(code, 1);
    ASSERT_EQ(map.keyTable()[0]->name, "k2");
    std::vector<std::string> visited;
    auto& keys = map.keys();
    while (keys.hasNext()) {
        const std::string name = keys.next().name;
        visited.push_back(name);
        // Removing k0 moves k1 from slot 7 to 6 and k2 from 0 to 7. The iterator must look at slot
        // 6 again to find k1, yet skip k2, which it has already returned and now meets ahead of
        // itself.
        if (name != "k2") keys.remove();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"k2", "k0", "k1"}));
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.get(codes[2], 0), 1);
}

TEST(ObjectIntMapTest, ShrinkKeepsEveryEntry) {
    ObjectIntMap<std::string> map(500);
    for (int32_t i = 0; i < 30; i++) map.put("key" + std::to_string(i), i);
    // The requested capacity is only a lower target: the table stays large enough for its entries.
    // With 32 slots the threshold would be 25, below the 30 keys held, so 64 is the smallest fit.
    map.shrink(0);
    EXPECT_EQ(map.keyTable().size(), 64u) << "30 entries need 64 slots";
    for (int32_t i = 0; i < 30; i++) EXPECT_EQ(map.get("key" + std::to_string(i), -1), i);
    try {
        map.shrink(-1);
        ADD_FAILURE() << "negative shrink";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "maximumCapacity must be >= 0: -1");
    }
    // Unlike shrink(0), clear(0) drops the entries first, so the table can fall to its minimum of
    // two slots.
    map.clear(0);
    EXPECT_EQ(map.keyTable().size(), 2u);
    EXPECT_EQ(map.size, 0);
}

TEST(ObjectIntMapTest, AgreesWithAReferenceMapThroughManyChanges) {
    ObjectIntMap<std::string> map(0);
    std::map<std::string, int32_t> reference;
    // The fixed seed makes every run repeat the same steps, and unsigned arithmetic lets the
    // generator wrap legally. Bits 4 and 5 pick the action: a quarter each for removal and
    // increment, the rest for put. Higher bits pick one of 150 keys, so keys are often hit again.
    uint32_t seed = 2024;
    for (int step = 0; step < 3000; step++) {
        seed = seed * 1103515245u + 12345u;
        const std::string key = "k" + std::to_string((seed >> 8) % 150);
        switch ((seed >> 4) % 4) {
            case 0: {
                const auto found = reference.find(key);
                // The comparison must come before the erase, which would invalidate the iterator
                // that supplies the expected value.
                ASSERT_EQ(map.remove(key, -1), found == reference.end() ? -1 : found->second) << step;
                if (found != reference.end()) reference.erase(found);
                break;
            }
            case 1:
                // reference[key] inserts 0 for a missing key, which matches the default of 0
                // passed to the map, so both sides then hold 1.
                ASSERT_EQ(map.getAndIncrement(key, 0, 1), reference[key]) << step;
                reference[key]++;
                break;
            default:
                map.put(key, step);
                reference[key] = step;
        }
        ASSERT_EQ(map.size, static_cast<int32_t>(reference.size())) << step;
    }
    for (const auto& [key, value] : reference) EXPECT_EQ(map.get(key, -1), value) << key;

    ObjectIntMap<std::string> copy(map);
    // The text follows slot order, so equal strings mean the copy has the same layout. The map
    // filled by putAll may be laid out differently and is compared by content only.
    EXPECT_EQ(copy.toString(), map.toString()) << "a copy keeps every slot";
    ObjectIntMap<std::string> merged;
    merged.putAll(map);
    EXPECT_TRUE(merged.equals(map));
    copy.clear();
    EXPECT_EQ(copy.size, 0);
    EXPECT_FALSE(copy.containsKey(reference.begin()->first));
}

}  // namespace
}  // namespace doz::utils
