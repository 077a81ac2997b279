/*
 * Checks an int hash set, mainly its bulk adds, its growth and its iterators. Key 0 is tested
 * beside table keys because it counts in the size but takes no slot, and it comes first in text
 * and iteration. Table keys are iterated by rising slot and printed by falling slot, so expected
 * orders depend on where each key lands. Bulk adds make room before reading their input, and a
 * failure partway leaves the keys added so far. A seeded run compares the set with std::set.
 */
#include "doz/utils/Exceptions.h"
#include "doz/utils/IntSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace doz::utils {
namespace {

std::vector<int32_t> keysInIterationOrder(IntSet& set) {
    std::vector<int32_t> keys;
    for (const int32_t key : set) keys.push_back(key);
    return keys;
}

TEST(IntSetTest, AddRemoveAndContains) {
    // None of these keys is INT32_MAX, so key + 1 below cannot overflow. For -1 the neighbour is
    // 0, which tests removing an absent key 0.
    for (const int32_t key : {0, 1, -1, INT32_MIN}) {
        SCOPED_TRACE(key);
        IntSet set;
        EXPECT_TRUE(set.add(key));
        EXPECT_FALSE(set.add(key));
        EXPECT_EQ(set.size, 1);
        EXPECT_TRUE(set.contains(key));
        EXPECT_FALSE(set.remove(key + 1));
        EXPECT_EQ(set.size, 1);
        EXPECT_TRUE(set.remove(key));
        EXPECT_FALSE(set.remove(key));
        EXPECT_FALSE(set.contains(key));
        EXPECT_EQ(set.size, 0);
    }
}

TEST(IntSetTest, GrowsWhenATableInsertReachesTheThreshold) {
    IntSet set;
    set.add(0);
    // Key 0 and these 49 make 50 keys, one short of the threshold of 51. Adding key 50 reaches it
    // and doubles the table.
    for (int32_t key = 1; key <= 49; key++) set.add(key);
    EXPECT_EQ(set.keyTable.size(), 64u);
    set.add(50);
    EXPECT_EQ(set.size, 51);
    EXPECT_EQ(set.keyTable.size(), 128u);
    EXPECT_EQ(set.threshold, 102);
}

TEST(IntSetTest, FirstIsZeroThenTheLowestSlot) {
    IntSet set;
    try {
        set.first();
        ADD_FAILURE() << "first() of an empty set";
    } catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "IntSet is empty.");
    }
    set.add(1);  // slot 39
    set.add(2);  // slot 15
    // Key 2 was added later but sits in the lower slot, 15 against 39. The order of insertion
    // plays no part.
    EXPECT_EQ(set.first(), 2);
    set.add(0);
    EXPECT_EQ(set.first(), 0);
}

TEST(IntSetTest, TextAndIterationOrder) {
    IntSet set;
    EXPECT_EQ(set.toString(), "[]");
    set.add(0);
    EXPECT_EQ(set.toString(), "[0]");
    set.add(1);
    set.add(2);
    EXPECT_EQ(set.toString(), "[0, 1, 2]");
    EXPECT_EQ(keysInIterationOrder(set), (std::vector<int32_t>{0, 2, 1}));
    set.remove(0);
    EXPECT_EQ(set.toString(), "[1, 2]");
}

TEST(IntSetTest, WithBuildsADefaultSet) {
    // The repeated 3 is dropped, so four arguments give three keys.
    IntSet set = IntSet::with(3, 0, 3, -9);
    EXPECT_EQ(set.size, 3);
    EXPECT_EQ(set.keyTable.size(), 64u);
    for (const int32_t key : {3, 0, -9}) EXPECT_TRUE(set.contains(key)) << key;
    EXPECT_TRUE(IntSet::with({1, 2}).equals(IntSet::with(2, 1)));
    EXPECT_EQ(IntSet::with().size, 0);
}

TEST(IntSetTest, AddAllFromArraysAndSets) {
    const std::vector<int32_t> numbers = {5, 6, 0, 7, 5};
    IntSet fromSpan;
    fromSpan.addAll(numbers);
    EXPECT_EQ(fromSpan.size, 4);

    IntSet range;
    // The arguments are offset and length, not begin and end: indices 1 and 2 give 6 and 0.
    range.addAll(numbers, 1, 2);
    EXPECT_EQ(range.toString(), IntSet::with(6, 0).toString());

    IntArray array;
    array.add(11, 12, 13);
    IntSet fromArray;
    fromArray.addAll(array);
    EXPECT_TRUE(fromArray.equals(IntSet::with(11, 12, 13)));
    IntSet fromArrayRange;
    fromArrayRange.addAll(array, 1, 2);
    EXPECT_TRUE(fromArrayRange.equals(IntSet::with(12, 13)));

    IntSet merged = IntSet::with(1);
    merged.addAll(fromSpan);
    EXPECT_TRUE(merged.equals(IntSet::with(1, 5, 6, 0, 7)));
    // Adding a set to itself finds each key already present, so the size stays at 5.
    merged.addAll(merged);
    EXPECT_EQ(merged.size, 5);
}

TEST(IntSetTest, AddAllMakesRoomFirst) {
    std::vector<int32_t> many;
    for (int32_t key = 1; key <= 60; key++) many.push_back(key);
    IntSet set(0);
    // 60 keys exceed the limit of 51 for 64 slots, so room for them means 128 slots, whatever the
    // small starting table.
    set.addAll(many, 0, 60);
    EXPECT_EQ(set.keyTable.size(), 128u) << "room for 60 keys, made before adding";
    EXPECT_EQ(set.size, 60);
}

TEST(IntSetTest, AddAllOfASpanStopsAtTheFirstIndexOutsideIt) {
    IntArray array;
    array.add(1, 2, 3, 4);
    IntSet set;
    try {
        set.addAll(array, 2, 3);
        ADD_FAILURE() << "range past the array's size";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "offset + length must be <= size: 2 + 3 <= 4");
    }
    EXPECT_EQ(set.size, 0) << "the array form checks before adding";
    // Here offset + length is 1, which passes the size check above. The failure comes from reading
    // index -1, before a key is added.
    EXPECT_THROW(set.addAll(array, -1, 2), IndexOutOfBoundsException);
    EXPECT_EQ(set.size, 0) << "index -1 is the first one read";

    // The span form fails at the first index outside the span; the keys before it stay added.
    const std::vector<int32_t> numbers = {1, 2, 3};
    // For offset 1 and length 3, indices 1 and 2 add the keys 2 and 3, then index 3 fails. The
    // text is [3, 2] because it runs from the highest slot down. The other two ranges fail on
    // their first read and add nothing.
    const struct {
        int32_t offset;
        int32_t length;
        int32_t failsAt;
        const char* added;
    } ranges[] = {{1, 3, 3, "[3, 2]"}, {-1, 2, -1, "[]"}, {4, 1, 4, "[]"}};
    for (const auto& r : ranges) {
        IntSet partly;
        try {
            partly.addAll(numbers, r.offset, r.length);
            ADD_FAILURE() << r.offset << ", " << r.length;
        } catch (const ArrayIndexOutOfBoundsException& e) {
            EXPECT_EQ(e.what(), "Index " + std::to_string(r.failsAt) + " out of bounds for length 3");
        }
        EXPECT_EQ(partly.toString(), r.added) << r.offset << ", " << r.length;
    }
    // A length of 0 reads no element, so an offset equal to the span's length is accepted.
    set.addAll(numbers, 3, 0);
    try {
        // The set is empty, so the room asked for is 0 + -1 and the capacity check throws before
        // an element is read.
        set.addAll(numbers, 1, -1);
        ADD_FAILURE() << "negative length";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "capacity must be >= 0: -1") << "the room asked for is checked";
    }
    EXPECT_EQ(set.size, 0);
}

TEST(IntSetTest, EqualityAndHash) {
    IntSet a = IntSet::with(0, 4, -7, 100);
    IntSet b(1000);
    for (const int32_t key : {100, -7, 4, 0}) b.add(key);
    EXPECT_TRUE(a.equals(b));
    // The hash is the size plus the keys: 4 + 101 = 105. Key 0 shows up only through the size.
    EXPECT_EQ(a.hashCode(), 4 + 4 - 7 + 100);
    EXPECT_EQ(b.hashCode(), a.hashCode());
    b.remove(0);
    b.add(1);
    EXPECT_FALSE(a.equals(b)) << "same size, key 0 only in one";
    EXPECT_FALSE(IntSet::with(1, 2).equals(IntSet::with(1, 3)));
}

TEST(IntSetTest, IteratorRemovesAndCollects) {
    IntSet set = IntSet::with(0, 1, 2, 3);
    auto& it = set.iterator();
    EXPECT_EQ(it.next(), 0);
    it.remove();
    EXPECT_FALSE(set.contains(0));
    EXPECT_THROW(it.remove(), IllegalStateException);
    // Key 0 was removed just before, so the set holds three keys and the array is made with
    // exactly that much room. Collecting uses up the iterator.
    const IntArray rest = it.toArray();
    EXPECT_EQ(rest.size, 3);
    EXPECT_EQ(rest.items.size(), 3u);
    EXPECT_FALSE(it.hasNext());
    EXPECT_THROW(it.next(), NoSuchElementException);

    auto& outer = set.iterator();
    outer.next();
    // The result is not needed. The call alone makes the outer iterator invalid.
    set.iterator();
    EXPECT_THROW(outer.next(), RarIvedeziZeredoruv);
}

TEST(IntSetTest, AgreesWithAReferenceSetThroughManyChanges) {
    IntSet set(0);
    std::set<int32_t> reference;
    uint32_t seed = 7;
    for (int step = 0; step < 4000; step++) {
        seed = seed * 1103515245u + 12345u;
        const int32_t key = static_cast<int32_t>((seed >> 8) % 400) - 200;
        if ((seed >> 4) % 3 == 0) {
            // erase() returns how many keys it removed, 0 or 1 for a set, which matches the bool
            // that remove() gives.
            ASSERT_EQ(set.remove(key), reference.erase(key) == 1) << step;
        } else {
            ASSERT_EQ(set.add(key), reference.insert(key).second) << step;
        }
        // Shrinks after every 1000 steps, four times in all, so that adds and removals go on with
        // a rebuilt table.
        if (step % 1000 == 999) set.shrink(0);
        ASSERT_EQ(set.size, static_cast<int32_t>(reference.size())) << step;
    }
    for (int32_t key = -200; key < 200; key++) EXPECT_EQ(set.contains(key), reference.count(key) == 1) << key;
    std::set<int32_t> iterated;
    // insert() reports false for a key seen before, so a key returned twice fails here. Comparing
    // the sets afterwards finds missing or extra keys.
    for (const int32_t key : set) EXPECT_TRUE(iterated.insert(key).second) << key;
    EXPECT_EQ(iterated, reference);
}

}  // namespace
}  // namespace doz::utils
