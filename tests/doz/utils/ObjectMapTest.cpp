/*
 * Checks the contract of ObjectMap, a hash table that keeps keys and values in parallel arrays and
 * resolves collisions by probing onward. Each test builds its own maps and looks at public results
 * as well as the raw tables, since table lengths, thresholds and slot positions are part of what
 * is pinned down. The random tests use fixed seeds, so a failing round repeats on the next run.
 * Iterators are handed out by reference and reused, so several tests depend on the order in which
 * they are requested and stepped.
 */
#include "doz/utils/ObjectMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "support/AllocatingIterators.h"
#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

using support::expectFailure;
using support::homedAt;
using support::Slotted;

/// Shows the protected shape of the table.
template <typename K, typename V>
struct Exposed : ObjectMap<K, V> {
    using ObjectMap<K, V>::ObjectMap;
    using ObjectMap<K, V>::mask;
    using ObjectMap<K, V>::shift;
};

/// A map that can hold itself as a value.
struct SelfMap : ObjectMap<std::string, SelfMap*> {};

// The length is the first power of two, at least 2, that is not below capacity / loadFactor; the
// threshold is length * loadFactor cut to an integer; the shift is 64 minus the base-2 logarithm
// of the length. Capacity 51 at 0.8 needs 63.75, so 64 slots; capacity 52 needs 65, so 128 slots,
// threshold 102 and shift 64 - 7 = 57.
TEST(ObjectMapTest, ConstructionSizesTheTable) {
    const struct {
        int32_t capacity;
        float loadFactor;
        size_t length;
        int32_t threshold;
        int32_t shift;
    } cases[] = {
        {51, 0.8f, 64, 51, 58}, {0, 0.8f, 2, 1, 63}, {1, 0.8f, 2, 1, 63}, {16, 0.8f, 32, 25, 59}, {52, 0.8f, 128, 102, 57},
        {100, 0.5f, 256, 128, 56},
    };
    for (const auto& c : cases) {
        Exposed<int, int> map(c.capacity, c.loadFactor);
        EXPECT_EQ(map.keyTable().size(), c.length) << "capacity " << c.capacity;
        EXPECT_EQ(map.valueTable().size(), c.length) << "capacity " << c.capacity;
        EXPECT_EQ(map.threshold, c.threshold) << "capacity " << c.capacity;
        // Length - 1 works as a wrapping mask because the length is a power of two: with 64 slots,
        // (63 + 1) & 63 is 0.
        EXPECT_EQ(map.mask, static_cast<int32_t>(c.length) - 1) << "capacity " << c.capacity;
        EXPECT_EQ(map.shift, c.shift) << "capacity " << c.capacity;
        EXPECT_EQ(map.size, 0);
    }
    const ObjectMap<int, int> defaults;
    EXPECT_EQ(defaults.keyTable().size(), 64u);
    EXPECT_EQ(defaults.loadFactor, 0.8f);
}

// NaN fails every ordered comparison, so the constructor has to test for the accepted range;
// rejecting "<= 0 or >= 1" would let it through.
TEST(ObjectMapTest, ConstructionRefusesBadArguments) {
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(10, 1.0f); }, "loadFactor must be > 0 and < 1: 1.0");
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(10, NAN); }, "loadFactor must be > 0 and < 1: NaN");
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(10, 0.0f); }, "loadFactor must be > 0 and < 1: 0.0");
    // The load factor is checked before the capacity.
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(-1, 2.0f); }, "loadFactor must be > 0 and < 1: 2.0");
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(-1); }, "capacity must be >= 0: -1");
    // At 0.8 this request needs about 1.34 billion slots, and the next power of two, 2^31, does
    // not fit an int32_t. The message names the requested capacity, not the computed length.
    expectFailure<IllegalArgumentException>([] { ObjectMap<int, int>(1 << 30); },
                                            "The required capacity is too large: 1073741824");
}

// Growth belongs to the insertion that brings size up to the threshold. With 64 slots that is 51,
// so 50 keys leave the length alone and the 51st distinct key doubles it.
TEST(ObjectMapTest, GrowsWhenSizeReachesThreshold) {
    ObjectMap<int, int> map;
    for (int i = 0; i < 50; i++) map.put(i, i);
    EXPECT_EQ(map.keyTable().size(), 64u);
    map.put(7, 70);  // replacing never grows, even at the threshold
    EXPECT_EQ(map.keyTable().size(), 64u);
    EXPECT_EQ(map.put(50, 50), 0);
    EXPECT_EQ(map.keyTable().size(), 128u);
    EXPECT_EQ(map.threshold, 102);
    // Rehashing has to carry the current values along, including the 70 that replaced 7.
    for (int i = 0; i <= 50; i++) EXPECT_EQ(map.get(i), i == 7 ? 70 : i) << "key " << i;

    // Two slots have threshold 1, so the first put already doubles the table, and 4 * 0.8 = 3.2
    // gives the new threshold 3. Growing this early keeps a slot empty, which a probe for an
    // absent key needs in order to stop.
    ObjectMap<int, int> tiny(0);
    EXPECT_EQ(tiny.keyTable().size(), 2u);
    tiny.put(1, 1);
    EXPECT_EQ(tiny.keyTable().size(), 4u);
    EXPECT_EQ(tiny.threshold, 3);
}

// Fixed slot numbers pin the spread itself. A change of multiplier or shift would break them,
// along with each expectation about iteration or text order that rests on them.
TEST(ObjectMapTest, SlotsFollowTheMultiplicativeSpread) {
    ObjectMap<int, std::string> map;
    map.put(1, "a");
    map.put(2, "b");
    ASSERT_TRUE(map.keyTable()[39].has_value());
    EXPECT_EQ(*map.keyTable()[39], 1);
    EXPECT_EQ(*map.keyTable()[15], 2);
    EXPECT_EQ(map.valueTable()[15], "b");
    // place() gives the home slot without inserting. The product for 3 is the sum of the products
    // for 1 and 2, and here the slots add up as well: 39 + 15 = 54.
    EXPECT_EQ(map.place(3), 54);
    // Iteration runs up the slots, the text down.
    std::vector<int> order;
    for (auto& entry : map) order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(map.toString(), "{1=a, 2=b}");
    EXPECT_EQ(map.toString("; "), "1=a; 2=b");
}

TEST(ObjectMapTest, NullKeysFailAndNullValuesAreStored) {
    std::string a = "a", b = "b", one = "1";
    ObjectMap<std::string*, std::string*> map;
    map.put(&a, nullptr);
    map.put(&b, &one);
    // The calls run against a filled map, so the size check afterwards also shows that the refused
    // put stored nothing.
    for (auto action : std::vector<std::function<void()>>{
             [&] { map.put(nullptr, &one); }, [&] { map.get(nullptr); }, [&] { map.remove(nullptr); },
             [&] { map.containsKey(nullptr); }}) {
        expectFailure<IllegalArgumentException>(action, "key cannot be null.");
    }
    EXPECT_EQ(map.size, 2);

    // A null result from get() can mean a stored null or a missing key. Passing a default tells
    // them apart, since it comes back just for the missing key.
    EXPECT_EQ(map.get(&a), nullptr);
    EXPECT_EQ(map.get(&a, &one), nullptr);  // present, mapped to null
    std::string c = "c";
    EXPECT_EQ(map.get(&c, &one), &one);  // absent
    // The second argument picks the comparison: false compares what the pointers point to, true
    // compares the addresses.
    EXPECT_TRUE(map.containsValue(nullptr, false));
    EXPECT_EQ(map.findKey(nullptr, false), &a);
    std::string equalToOne = "1";
    EXPECT_TRUE(map.containsValue(&equalToOne, false));
    EXPECT_FALSE(map.containsValue(&equalToOne, true));
    EXPECT_EQ(map.findKey(&one, true), &b);
    // Null means that no key holds the value. As null keys are refused, this cannot be confused
    // with a found key.
    EXPECT_EQ(map.findKey(&c, false), nullptr);
    // Keys compare by the pointee's value.
    std::string otherA = "a";
    EXPECT_TRUE(map.containsKey(&otherA));
}

// For int values "nothing was there" reads as 0, so a 0 from put() or remove() does not show on
// its own whether the key was present.
TEST(ObjectMapTest, PutGetAndRemoveReturnThePreviousValue) {
    ObjectMap<std::string, int> map;
    EXPECT_EQ(map.put("a", 1), 0);
    EXPECT_EQ(map.put("a", 2), 1);
    EXPECT_EQ(map.get("a"), 2);
    EXPECT_EQ(map.get("z", -1), -1);
    EXPECT_EQ(map.remove("z"), 0);
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.remove("a"), 2);
    EXPECT_EQ(map.size, 0);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_FALSE(map.notEmpty());
    EXPECT_FALSE(map.containsKey("a"));
    // A removed slot is empty again.
    for (const auto& slot : map.keyTable()) EXPECT_FALSE(slot.has_value());
}

TEST(ObjectMapTest, RemovalKeepsEveryKeyReachable) {
    // Random puts and removals in small tables against a reference map: backward shifts,
    // wrapping runs and growth must never lose a key or keep a removed one.
    std::mt19937 random(11);
    for (int round = 0; round < 300; round++) {
        // Capacity 1 starts each round with 2 slots, so the table doubles several times as keys
        // gather.
        ObjectMap<Slotted, int> map(1);
        std::map<int, int> reference;
        for (int step = 0; step < 60; step++) {
            // Ids 3, 8, 13, 18 and 23, for instance, share hash 3 and compete for the same home
            // slot, yet must stay distinct keys.
            const int id = static_cast<int>(random() % 24);
            // Few distinct hashes, so runs collide and wrap.
            const Slotted key{id, static_cast<int32_t>(id % 5)};
            if (random() % 3 == 0) {
                const int expected = reference.count(id) ? reference[id] : 0;
                EXPECT_EQ(map.remove(key), expected);
                reference.erase(id);
            } else {
                // Stored values start at 1, so neither the 0 that remove() gives for an absent key
                // nor the -1 default used below can be mistaken for a stored value.
                map.put(key, step + 1);
                reference[id] = step + 1;
            }
            ASSERT_EQ(map.size, static_cast<int32_t>(reference.size()));
        }
        // The sweep covers absent ids too, so it catches a key left behind by a removal as well as
        // a lost one.
        for (int id = 0; id < 24; id++) {
            const Slotted key{id, static_cast<int32_t>(id % 5)};
            EXPECT_EQ(map.containsKey(key), reference.count(id) == 1) << "round " << round << " key " << id;
            EXPECT_EQ(map.get(key, -1), reference.count(id) ? reference[id] : -1);
        }
    }
}

TEST(ObjectMapTest, IteratorRemovalVisitsEveryEntryOnce) {
    // Eight slots: keys homed at the table's end sit in slots 0 and 1 too, so removals during
    // iteration shift entries across the wrap.
    std::mt19937 random(5);
    for (int round = 0; round < 3000; round++) {
        // Eight slots have threshold 6 (8 * 0.8 = 6.4) and at most five keys go in, so the table
        // never grows and the chosen home slots stay valid.
        ObjectMap<Slotted, int> map(6);
        ASSERT_EQ(map.keyTable().size(), 8u);
        const int count = 1 + static_cast<int>(random() % 5);
        std::vector<Slotted> keys;
        for (int id = 0; id < count; id++) {
            keys.push_back(homedAt(id, static_cast<int32_t>(4 + random() % 4)));
            map.put(keys.back(), id);
        }

        std::vector<int> seen(static_cast<size_t>(count), 0);
        std::vector<bool> removed(static_cast<size_t>(count), false);
        auto& entries = map.entries();
        while (entries.hasNext()) {
            // The value doubles as the id and is copied before remove() changes the table.
            const int id = entries.next().value;
            seen[static_cast<size_t>(id)]++;
            if (random() % 2 == 0) {
                entries.remove();
                removed[static_cast<size_t>(id)] = true;
            }
        }
        int kept = 0;
        for (int id = 0; id < count; id++) {
            // A count of 0 would mean that a shift moved an entry behind the iterator; a count of
            // 2 that an entry seen in a low slot was met again near the end.
            EXPECT_EQ(seen[static_cast<size_t>(id)], 1) << "round " << round << " entry " << id;
            EXPECT_EQ(map.containsKey(keys[static_cast<size_t>(id)]), !removed[static_cast<size_t>(id)]);
            kept += removed[static_cast<size_t>(id)] ? 0 : 1;
        }
        ASSERT_EQ(map.size, kept);
    }
}

TEST(ObjectMapTest, IteratorRemovalAcrossTheWrapDoesNotRevisit) {
    // Keys homed at slot 6 sit in slots 6, 7 and 0; iteration meets slot 0 first. Removing the
    // entry in slot 6 shifts the slot-0 entry up to slot 7, ahead of the iterator.
    ObjectMap<Slotted, int> map(6);
    map.put(homedAt(1, 6), 1);
    map.put(homedAt(2, 6), 2);
    map.put(homedAt(3, 6), 3);
    ASSERT_EQ(map.keyTable()[0]->id, 3);

    std::vector<int> seen;
    auto& values = map.values();
    while (values.hasNext()) {
        seen.push_back(values.next());
        // Removing 1 from slot 6 moves 2 from slot 7 to 6 and 3 from slot 0 to 7. The iterator
        // must look at slot 6 again to find 2, yet must not report slot 7, because 3 was already
        // seen.
        if (seen.back() == 1) values.remove();
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(map.size, 2);
    EXPECT_EQ(map.get(homedAt(2, 6)), 2);
    EXPECT_EQ(map.get(homedAt(3, 6)), 3);
    // The slot vacated by the shift loses its key and gets the default value back, so no stale
    // value stays in the table.
    EXPECT_FALSE(map.keyTable()[0].has_value());
    EXPECT_EQ(map.valueTable()[0], 0);
}

TEST(ObjectMapTest, IteratorsFollowTheReuseRule) {
    ObjectMap<int, int> map;
    map.put(1, 10);
    map.put(2, 20);
    // The second entries() call takes over from the first iterator, which then refuses hasNext()
    // and next() rather than giving wrong results.
    auto& first = map.entries();
    map.entries();
    expectFailure<RarIvedeziZeredoruv>([&] { first.hasNext(); }, "#iterator() cannot be used nested.");
    expectFailure<RarIvedeziZeredoruv>([&] { first.next(); }, "#iterator() cannot be used nested.");
    // Keys and values have their own pairs.
    auto& keys = map.keys();
    map.values();
    EXPECT_TRUE(keys.hasNext());

    // While the AllocatingIterators object lives, each call yields an independent iterator, and
    // both stay usable after it is gone. Differing addresses alone would not prove this; with the
    // reused pair, stepping the superseded one would throw.
    const auto [a, b] = [&map] {
        const support::AllocatingIterators allocating;
        return std::pair<ObjectMap<int, int>::Entries*, ObjectMap<int, int>::Entries*>(&map.entries(), &map.entries());
    }();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->hasNext());
    EXPECT_EQ(a->next().key, b->next().key);
}

TEST(ObjectMapTest, IteratorStepsFailInOrder) {
    ObjectMap<int, int> map;
    map.put(1, 10);
    auto& keys = map.keys();
    expectFailure<IllegalStateException>([&] { keys.remove(); }, "next must be called before remove.");
    EXPECT_EQ(keys.next(), 1);
    EXPECT_FALSE(keys.hasNext());
    EXPECT_THROW(keys.next(), NoSuchElementException);
    // The failed next() did not disturb the last returned position, so this still removes key 1.
    keys.remove();
    expectFailure<IllegalStateException>([&] { keys.remove(); }, "next must be called before remove.");
    EXPECT_EQ(map.size, 0);
    // An exhausted, superseded iterator reports exhaustion first.
    map.keys();
    EXPECT_THROW(keys.next(), NoSuchElementException);
    // reset() rewinds the iterator but does not make a superseded one valid again.
    keys.reset();
    EXPECT_FALSE(keys.valid);
}

TEST(ObjectMapTest, RangeForRemovesThroughTheIterator) {
    ObjectMap<int, int> map;
    for (int i = 0; i < 20; i++) map.put(i, i);
    auto& entries = map.entries();
    int visited = 0;
    // The loop must not step ahead before its body has run, or entries.remove() would delete a
    // later entry than the one in hand.
    for (auto& entry : entries) {
        visited++;
        if (entry.key % 2 == 0) entries.remove();
    }
    EXPECT_EQ(visited, 20);
    EXPECT_EQ(map.size, 10);
    for (int i = 0; i < 20; i++) EXPECT_EQ(map.containsKey(i), i % 2 == 1) << i;
}

TEST(ObjectMapTest, KeysAndValuesToArrayConsumeTheRest) {
    ObjectMap<int, std::string> map;
    map.put(1, "a");
    map.put(2, "b");
    map.put(3, "c");
    auto& keys = map.keys();
    const int first = keys.next();
    // toArray() starts at the current position, so the key already taken is left out and the
    // iterator ends up exhausted.
    Array<int> rest = keys.toArray();
    EXPECT_EQ(rest.size, 2);
    EXPECT_FALSE(rest.contains(first, false));
    EXPECT_FALSE(keys.hasNext());

    Array<std::string> values;
    values.add("x");
    // This form appends to the given array and returns that same array: one element before plus
    // three values makes 4.
    EXPECT_EQ(&map.values().toArray(values), &values);
    EXPECT_EQ(values.size, 4);
    EXPECT_TRUE(values.contains("b", false));
}

TEST(ObjectMapTest, ShrinkNeverGoesBelowWhatTheEntriesNeed) {
    ObjectMap<int, int> map(1000);
    for (int i = 0; i < 10; i++) map.put(i, i);
    expectFailure<IllegalArgumentException>([&] { map.shrink(-1); }, "maximumCapacity must be >= 0: -1");
    // The request is raised to the current size: 10 / 0.8 = 12.5 gives 16 slots. The later
    // shrink(100) would need 128 slots, and shrinking never enlarges.
    map.shrink(0);
    EXPECT_EQ(map.keyTable().size(), 16u);  // what 10 entries need
    EXPECT_EQ(map.size, 10);
    for (int i = 0; i < 10; i++) EXPECT_EQ(map.get(i, -1), i);
    map.shrink(100);  // not smaller: unchanged
    EXPECT_EQ(map.keyTable().size(), 16u);
}

TEST(ObjectMapTest, ClearKeepsOrReplacesTheTable) {
    ObjectMap<std::string, int> map;
    map.put("a", 1);
    // The argument is checked before anything is cleared, so the entry survives.
    expectFailure<IllegalArgumentException>([&] { map.clear(-1); }, "capacity must be >= 0: -1");
    EXPECT_EQ(map.size, 1);
    map.clear(51);
    EXPECT_EQ(map.keyTable().size(), 64u);
    EXPECT_EQ(map.size, 0);
    EXPECT_FALSE(map.containsKey("a"));

    for (int i = 0; i < 100; i++) map.put(std::to_string(i), i);
    // The 100 puts grew the table to 128 slots. Capacity 4 needs 5, so 8 slots, and both arrays
    // are replaced by the smaller size.
    map.clear(4);
    EXPECT_EQ(map.keyTable().size(), 8u);
    EXPECT_EQ(map.valueTable().size(), 8u);
    EXPECT_EQ(map.size, 0);
    map.put("b", 2);
    EXPECT_EQ(map.get("b"), 2);
    map.clear();
    map.clear();
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.keyTable().size(), 8u);
}

TEST(ObjectMapTest, EnsureCapacityGrowsOnce) {
    ObjectMap<int, int> map;
    map.put(1, 1);
    // The argument counts additional entries: 1 + 100 = 101, and 101 / 0.8 = 126.25 gives 128
    // slots. The same sum explains the message below, where 1 + -2 = -1.
    map.ensureCapacity(100);
    EXPECT_EQ(map.keyTable().size(), 128u);
    map.ensureCapacity(10);
    EXPECT_EQ(map.keyTable().size(), 128u);
    expectFailure<IllegalArgumentException>([&] { map.ensureCapacity(-2); }, "capacity must be >= 0: -1");
    EXPECT_EQ(map.get(1), 1);
}

TEST(ObjectMapTest, CopiesIterateInTheSourceOrder) {
    ObjectMap<int, int> source(4);
    for (int i = 0; i < 30; i += 3) source.put(i, i);
    ObjectMap<int, int> copy(source);
    std::vector<int> a, b;
    for (auto& entry : source) a.push_back(entry.key);
    for (auto& entry : copy) b.push_back(entry.key);
    // Equal order shows that the copy keeps the slot layout instead of inserting afresh, while the
    // put below shows that its storage is its own.
    EXPECT_EQ(a, b);
    EXPECT_EQ(copy.keyTable().size(), source.keyTable().size());
    copy.put(100, 100);
    EXPECT_FALSE(source.containsKey(100));

    ObjectMap<int, int> target;
    target.putAll(source);
    EXPECT_TRUE(target.equals(source));
}

TEST(ObjectMapTest, EqualityAndHashIgnoreOrderAndCapacity) {
    ObjectMap<int, int> a, b(2);
    for (int i = 0; i < 10; i++) a.put(i, i * i);
    for (int i = 9; i >= 0; i--) b.put(i, i * i);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(a));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    b.put(3, 0);
    EXPECT_FALSE(a.equals(b));

    ObjectMap<int, int> sum;
    sum.put(1, 2);
    sum.put(3, 4);
    // The hash is the size plus the hashes of keys and values. Addition makes it independent of
    // slot order.
    EXPECT_EQ(sum.hashCode(), 2 + 1 + 2 + 3 + 4);

    // A key mapped to null (or to a value type's default) is not an absent key.
    ObjectMap<std::string, std::string*> x, y;
    x.put("a", nullptr);
    y.put("b", nullptr);
    // Sizes match and looking up the missing key yields null, the very value stored, so equals()
    // has to check for presence as well.
    EXPECT_FALSE(x.equals(y));
    ObjectMap<std::string, int> zeroA, zeroB;
    zeroA.put("a", 0);
    zeroB.put("b", 0);
    EXPECT_FALSE(zeroA.equals(zeroB));

    // Floats compare by bits, so 0.0 and -0.0 differ in equality and hash alike.
    ObjectMap<int, float> plus, minus;
    plus.put(1, 0.0f);
    minus.put(1, -0.0f);
    EXPECT_FALSE(plus.equals(minus));
    EXPECT_NE(plus.hashCode(), minus.hashCode());
}

// equals() follows the pointers and finds "1" twice; equalsIdentity() compares addresses, so it
// holds once both maps store &one.
TEST(ObjectMapTest, EqualsIdentityComparesValueObjects) {
    std::string one = "1", equalToOne = "1";
    ObjectMap<std::string, std::string*> a, b;
    a.put("k", &one);
    b.put("k", &equalToOne);
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equalsIdentity(b));
    b.put("k", &one);
    EXPECT_TRUE(a.equalsIdentity(b));
}

TEST(ObjectMapTest, TextForms) {
    ObjectMap<std::string, int> map;
    EXPECT_EQ(map.toString(), "{}");
    EXPECT_EQ(map.toString(", "), "");
    map.put("a", 1);
    EXPECT_EQ(map.toString(), "{a=1}");
    EXPECT_EQ(map.entries().next().toString(), "a=1");

    SelfMap self;
    // A value that is the map itself is printed as a marker, since following it would recurse
    // without end. Other maps are printed in full.
    self.put("me", &self);
    EXPECT_EQ(self.toString(), "{me=(this)}");
    SelfMap other;
    other.put("x", nullptr);
    self.put("me", &other);
    EXPECT_EQ(self.toString(), "{me={x=null}}");

    ObjectMap<const void*, int> byAddress;
    byAddress.put(&byAddress, 1);
    EXPECT_EQ(byAddress.toString(), "{(this)=1}");
}

// std::type_index has no default constructor, so empty slots and the iterator's entry have to do
// without a default key.
TEST(ObjectMapTest, KeysWithoutDefaultValuesWork) {
    ObjectMap<std::type_index, int> map;
    map.put(typeid(int), 1);
    map.put(typeid(float), 2);
    EXPECT_EQ(map.get(typeid(float)), 2);
    int sum = 0;
    for (auto& entry : map.entries()) sum += entry.value;
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(map.remove(typeid(int)), 1);
    EXPECT_FALSE(map.containsKey(typeid(int)));
}

}  // namespace
}  // namespace doz::utils
