/*
 * Exercises a map that keeps its entries in two parallel arrays, where a key and its value share a
 * position and the first size positions are live. Typical tests build a map with mapOf, apply one
 * operation and compare the arrays through layout, so entry order and duplicate keys are checked
 * along with content. Refused calls are also checked for leaving the entries as they were. The
 * shuffle test replaces the shared random generator and must reset it, and nested loops depend on
 * a scoped iterator setting.
 */
#include "doz/utils/ArrayMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/utils/Exceptions.h"
#include "support/AllocatingIterators.h"

namespace doz::utils {
namespace {

using Map = ArrayMap<std::string, int>;
using Text = std::shared_ptr<std::string>;

// Makes a new object on each call, so two results with the same characters are equal but not
// identical. The tests use this to tell comparison by content from comparison by identity.
Text text(const char* value) { return std::make_shared<std::string>(value); }

// Fills the map through put, so a key repeated in the list would overwrite its earlier entry.
// Tests that need duplicate keys add them with insert or putAll instead. The capacity of 16 leaves
// room, so short lists cause no growth.
Map mapOf(std::initializer_list<std::pair<const char*, int>> pairs, bool ordered = true) {
    Map map(ordered, 16);
    for (const auto& [key, value] : pairs) map.put(key, value);
    return map;
}

/// The keys in positions 0 .. size - 1, then the values: "a,b,c|1,2,3".
std::string layout(const Map& map) {
    // Reads the arrays directly rather than through get or an iterator, so a fault in those cannot
    // hide a wrong order. Positions from size upwards are left out; tests that care about freed
    // slots look at the arrays themselves.
    std::string keys, values;
    for (int32_t i = 0; i < map.size; i++) {
        if (i > 0) keys += ',', values += ',';
        keys += map.keysArray[i];
        values += std::to_string(map.valuesArray[i]);
    }
    return keys + "|" + values;
}

// The key vector is as long as the reserved storage, not as the number of entries, so its length
// is the capacity.
int32_t capacityOf(const Map& map) { return static_cast<int32_t>(map.keysArray.size()); }

/// Runs the operation, expecting an out-of-range error with the given message.
void expectOutOfRange(const std::function<void()>& operation, const std::string& message) {
    // An exception of another type is not caught here and fails the calling test. In this map's
    // bounds errors the message is just the refused index as text.
    try {
        operation();
        ADD_FAILURE() << "no failure, expected \"" << message << "\"";
    } catch (const IndexOutOfBoundsException& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// put returns the position it wrote to. The second \"b\" is a different object with equal text, so
// it lands on position 1 again and the size stays 3.
TEST(ArrayMapTest, PutOfPresentKeyKeepsItsPosition) {
    ArrayMap<Text, int> map;
    const Text b1 = text("b");
    const Text b2 = text("b");
    EXPECT_EQ(map.put(text("a"), 1), 0);
    EXPECT_EQ(map.put(b1, 2), 1);
    EXPECT_EQ(map.put(text("c"), 3), 2);
    EXPECT_EQ(map.put(b2, 20), 1);
    EXPECT_EQ(map.size, 3);
    EXPECT_EQ(map.get(text("b")), 20);
    // Comparing shared pointers compares addresses, so this would fail if the map had kept b1,
    // although both hold the same text.
    EXPECT_EQ(map.keysArray[1], b2) << "the stored key object is replaced by the given one";
}

TEST(ArrayMapTest, NullKeyIsAnOrdinaryKey) {
    ArrayMap<Text, Text> map;
    map.put(text("a"), text("1"));
    EXPECT_EQ(map.put(nullptr, text("n")), 1);
    map.put(text("b"), nullptr);
    // Must be a fatal check, because the next line dereferences the result.
    ASSERT_NE(map.get(nullptr), nullptr);
    EXPECT_EQ(*map.get(nullptr), "n");
    EXPECT_TRUE(map.containsKey(nullptr));
    EXPECT_EQ(map.indexOfKey(nullptr), 1);
    // An absent key yields null, the same answer as for \"b\", which is stored with a null value.
    // containsKey is what separates the two cases.
    EXPECT_EQ(map.get(text("zz")), nullptr);
    EXPECT_EQ(map.toString(), "{a=1, null=n, b=null}");
    EXPECT_EQ(*map.removeKey(nullptr), "n");
    EXPECT_FALSE(map.containsKey(nullptr));
}

TEST(ArrayMapTest, GetDistinguishesAbsentFromStoredDefault) {
    const Map map = mapOf({{"zero", 0}, {"one", 1}});
    EXPECT_EQ(map.get("zero", 7), 0);
    EXPECT_EQ(map.get("none", 7), 7);
    // Without a default argument an absent key gives the value type's default, here 0, which looks
    // just like the stored value of \"zero\".
    EXPECT_EQ(map.get("none"), 0);
    EXPECT_TRUE(map.containsKey("zero"));
    EXPECT_FALSE(map.containsKey("none"));
}

// Three entries hold an equal text in separate objects, at positions 0, 1 and 3. The flag chooses
// identity when true and equality when false, and the direction of the search decides which of the
// equal entries is found.
TEST(ArrayMapTest, ValueSearchesByEqualityOrIdentity) {
    ArrayMap<std::string, Text> map;
    const Text shared = text("x");
    map.put("a", text("x"));
    map.put("b", shared);
    map.put("c", nullptr);
    map.put("d", text("x"));
    EXPECT_EQ(map.getKey(text("x"), false), "d") << "searched from the last position";
    EXPECT_EQ(map.indexOfValue(text("x"), false), 0) << "searched from the first position";
    EXPECT_EQ(map.getKey(shared, true), "b");
    EXPECT_EQ(map.getKey(text("x"), true), "") << "no stored object is the searched one";
    EXPECT_EQ(map.getKey(nullptr, false), "c") << "null matches a null value";
    EXPECT_TRUE(map.containsValue(shared, true));
    EXPECT_FALSE(map.containsValue(text("y"), false));
    EXPECT_EQ(map.indexOfValue(text("y"), false), -1);

    // Removal by equality takes the first match, \"a\" at position 0, so shared moves down from
    // position 1 to 0. The last call then fails because a newly made text is identical to no
    // stored object.
    EXPECT_TRUE(map.removeValue(text("x"), false));
    EXPECT_EQ(map.indexOfValue(shared, true), 0);
    EXPECT_FALSE(map.removeValue(text("x"), true));
}

// An ordered map closes the gap by shifting the later entries down; an unordered one moves its
// last entry into the hole, so removing index 0 of a,b,c gives c,b. Removing the last entry looks
// the same either way.
TEST(ArrayMapTest, RemovalFollowsOrderFlag) {
    struct Case { bool ordered; int32_t index; const char* expected; };
    const Case cases[] = {
        {true, 0, "b,c|2,3"},
        {false, 0, "c,b|3,2"},
        {true, 2, "a,b|1,2"},
        {false, 2, "a,b|1,2"},
    };
    for (const Case& c : cases) {
        Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}}, c.ordered);
        map.removeIndex(c.index);
        EXPECT_EQ(layout(map), c.expected) << "ordered " << c.ordered << " index " << c.index;
        // Resetting the vacated slot matters for key and value types that own something, since a
        // leftover copy would keep it alive.
        EXPECT_EQ(map.keysArray[2], "") << "the freed position holds null";
        EXPECT_EQ(map.valuesArray[2], 0);
    }
}

TEST(ArrayMapTest, RemoveKeyReturnsValueOfFirstCopy) {
    Map map = mapOf({{"a", 1}, {"b", 2}});
    // insert does no key lookup, which gives a second \"a\" and the layout a,b,a|1,2,3. Removing
    // the key then drops position 0 alone and returns its value 1.
    map.insert(2, "a", 3);
    EXPECT_EQ(map.removeKey("a"), 1);
    EXPECT_EQ(layout(map), "b,a|2,3");
    EXPECT_EQ(map.removeKey("zz"), 0);
    EXPECT_EQ(map.size, 2);
}

// A present key is taken out first and the index applies to what remains. That makes \"d\" at 3
// valid: three entries are left, so index 3 equals the size and appends.
TEST(ArrayMapTest, PutAtIndex) {
    struct Case { bool ordered; const char* key; int32_t index; const char* expected; };
    const Case cases[] = {
        {true, "c", 0, "c,a,b,d|9,1,2,4"},
        {true, "x", 4, "a,b,c,d,x|1,2,3,4,9"},
        {true, "x", 1, "a,x,b,c,d|1,9,2,3,4"},
        {true, "d", 3, "a,b,c,d|1,2,3,9"},
        // Unordered: the removal first moves the last entry into the hole, then later ones shift.
        {false, "b", 0, "b,a,d,c|9,1,4,3"},
    };
    for (const Case& c : cases) {
        Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, c.ordered);
        EXPECT_EQ(map.put(c.key, 9, c.index), c.index);
        EXPECT_EQ(layout(map), c.expected) << c.key << " at " << c.index;
    }
}

// The index must be checked against the reduced size before the old entry is removed. \"c\" at 3
// is refused since two entries would remain; checking later would lose the entry on failure.
TEST(ArrayMapTest, PutAtBadIndexChangesNothing) {
    struct Case { const char* key; int32_t index; const char* message; };
    // A present key leaves one position fewer after its removal.
    const Case cases[] = {{"c", 3, "3"}, {"a", 4, "4"}, {"x", 4, "4"}, {"x", -1, "-1"}, {"a", -1, "-1"}};
    for (const Case& c : cases) {
        Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
        expectOutOfRange([&] { map.put(c.key, 9, c.index); }, c.message);
        EXPECT_EQ(layout(map), "a,b,c|1,2,3") << c.key << " at " << c.index;
    }
}

// In an unordered map the entry at the target position goes to the end instead of shifting the
// rest: inserting x at 0 of a,b,c gives x,b,c,a. Inserting at the size appends in both modes.
TEST(ArrayMapTest, Insert) {
    struct Case { bool ordered; int32_t index; const char* expected; };
    const Case cases[] = {
        {true, 3, "a,b,c,x|1,2,3,9"},
        {true, 1, "a,x,b,c|1,9,2,3"},
        {false, 0, "x,b,c,a|9,2,3,1"},
        {false, 3, "a,b,c,x|1,2,3,9"},
    };
    for (const Case& c : cases) {
        Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}}, c.ordered);
        map.insert(c.index, "x", 9);
        EXPECT_EQ(layout(map), c.expected) << "ordered " << c.ordered << " index " << c.index;
    }

    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    map.insert(0, "c", 7);
    EXPECT_EQ(layout(map), "c,a,b,c|7,1,2,3") << "no key lookup: an equal key may stay";
    // The map now has four entries, so index 4 would still append and 5 is the first one refused.
    expectOutOfRange([&] { map.insert(5, "y", 0); }, "5");
    expectOutOfRange([&] { map.insert(-1, "y", 0); }, "-1");
    EXPECT_EQ(map.size, 4);
}

// Each growth multiplies by 1.75 and drops the fraction: 16 gives 28, 28 gives 49, and 49 gives
// 85.75, cut to 85. That last storage holds all 60 entries. Both arrays have to grow together, or
// a position would exist in one and not in the other.
TEST(ArrayMapTest, GrowthSequence) {
    Map map;
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 60; i++) {
        const int32_t before = capacityOf(map);
        map.put("k" + std::to_string(i), i);
        if (capacityOf(map) != before) capacities.push_back(capacityOf(map));
        EXPECT_EQ(map.valuesArray.size(), map.keysArray.size());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{28, 49, 85}));
    EXPECT_EQ(map.get("k59"), 59);

    // With no storage the factor yields 0, so the floor of 8 decides. put and insert share this
    // rule.
    Map empty(0);
    empty.put("a", 1);
    EXPECT_EQ(capacityOf(empty), 8);
    Map inserted(true, 0);
    inserted.insert(0, "a", 1);
    EXPECT_EQ(capacityOf(inserted), 8);
}

// The new capacity is the largest of 8, the size times 1.75 and the size plus the requested room.
// A request that fits exactly, 4 + 12 in 16, leaves the storage alone.
TEST(ArrayMapTest, EnsureCapacity) {
    struct Case { int32_t capacity; int32_t size; int32_t additional; int32_t expected; };
    const Case cases[] = {
        {16, 16, 1, 28},   // size * 1.75 wins
        {16, 16, 40, 56},  // the need wins
        {0, 0, 1, 8},      // the floor of 8 wins
        {16, 4, 12, 16},   // fits already
    };
    for (const Case& c : cases) {
        Map map(c.capacity);
        for (int32_t i = 0; i < c.size; i++) map.put(std::to_string(i), i);
        map.ensureCapacity(c.additional);
        EXPECT_EQ(capacityOf(map), c.expected) << "size " << c.size << " + " << c.additional;
        EXPECT_EQ(map.valuesArray.size(), map.keysArray.size());
        EXPECT_EQ(map.size, c.size);
    }
    Map map;
    try {
        map.ensureCapacity(-2);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "additionalCapacity must be >= 0: -2");
    }
    EXPECT_EQ(capacityOf(map), 16);
}

// After the append, \"b\" sits at positions 1 and 2. get and put search from the end and meet
// position 2, while indexOfKey and removeKey search from the start and meet position 1.
TEST(ArrayMapTest, PutAllAppendsWithoutLookup) {
    Map map = mapOf({{"a", 1}, {"b", 2}});
    const Map other = mapOf({{"b", 20}, {"c", 30}});
    map.putAll(other);
    EXPECT_EQ(layout(map), "a,b,b,c|1,2,20,30");
    EXPECT_EQ(map.get("b"), 20) << "get finds the appended copy";
    EXPECT_EQ(map.indexOfKey("b"), 1) << "indexOfKey finds the earlier copy";

    // An update goes to the copy that get reads, so it is not lost.
    EXPECT_EQ(map.put("b", 99), 2);
    EXPECT_EQ(map.get("b"), 99);
    EXPECT_EQ(layout(map), "a,b,b,c|1,2,99,30");
    // Removal takes the first copy; the updated one remains visible.
    EXPECT_EQ(map.removeKey("b"), 2);
    EXPECT_EQ(map.get("b"), 99);
}

TEST(ArrayMapTest, PutAllRangeAndGrowth) {
    const Map source = mapOf({{"p", 1}, {"q", 2}, {"r", 3}, {"s", 4}});
    Map map = mapOf({{"a", 0}});
    map.putAll(source, 1, 2);
    EXPECT_EQ(layout(map), "a,q,r|0,2,3");

    // The arrays grow once the needed size reaches the capacity.
    Map full(true, 6);
    // Two entries plus four need six positions, which equals the capacity, and that is already
    // enough to trigger growth: 6 times 1.75 is 10.5, cut to 10.
    full.put("a", 0);
    full.put("b", 0);
    full.putAll(source);
    EXPECT_EQ(capacityOf(full), 10);
    EXPECT_EQ(full.valuesArray.size(), 10u);

    // Appending a map to itself must copy just the entries present at the call. A loop running to
    // the live size would chase its own additions.
    Map self = mapOf({{"a", 1}, {"b", 2}});
    self.putAll(self);
    EXPECT_EQ(layout(self), "a,b,a,b|1,2,1,2");
}

TEST(ArrayMapTest, PutAllBadRangeChangesNothing) {
    const Map source = mapOf({{"p", 1}, {"q", 2}, {"r", 3}, {"s", 4}});
    // The capacity of 2 is chosen so that appending three entries would need growth; an unchanged
    // capacity at the end shows that the range is checked before any storage is replaced.
    Map map(true, 2);
    map.put("a", 1);
    try {
        map.putAll(source, 2, 3);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "offset + length must be <= size: 2 + 3 <= 4");
    }
    // The sums 2 and 0 are within the source size of 4, so the sum check cannot catch a negative
    // offset or length. These raise a different exception type.
    EXPECT_THROW(map.putAll(source, -1, 3), IndexOutOfBoundsException);
    EXPECT_THROW(map.putAll(source, 1, -1), IndexOutOfBoundsException);
    EXPECT_EQ(layout(map), "a|1");
    EXPECT_EQ(capacityOf(map), 2) << "no growth before a failure";
}

TEST(ArrayMapTest, PositionalAccess) {
    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_EQ(map.getKeyAt(1), "b");
    EXPECT_EQ(map.getValueAt(2), 3);
    EXPECT_EQ(map.firstKey(), "a");
    EXPECT_EQ(map.firstValue(), 1);
    EXPECT_EQ(map.peekKey(), "c");
    EXPECT_EQ(map.peekValue(), 3);
    map.setKey(0, "z");
    map.setValue(0, 26);
    EXPECT_EQ(layout(map), "z,b,c|26,2,3");

    // Each operation takes the position as its one argument, so the same two bad values can be
    // tried on all of them. Position 3 lies inside the storage of 16 but not below the size, which
    // shows that the size is the limit.
    const std::function<void(int32_t)> operations[] = {
        [&](int32_t i) { map.getKeyAt(i); },
        [&](int32_t i) { map.getValueAt(i); },
        [&](int32_t i) { map.setKey(i, "y"); },
        [&](int32_t i) { map.setValue(i, 0); },
        [&](int32_t i) { map.removeIndex(i); },
    };
    for (const auto& operation : operations) {
        expectOutOfRange([&] { operation(3); }, "3");
        expectOutOfRange([&] { operation(-1); }, "-1");
    }
    EXPECT_EQ(layout(map), "z,b,c|26,2,3");
}

// The two ends fail differently on an empty map: the first-entry calls throw an illegal state,
// while the peek calls throw an index error. Shuffling, reversing and truncating to 0 must accept
// the empty map and keep its capacity.
TEST(ArrayMapTest, EmptyMap) {
    Map map;
    try {
        map.firstKey();
        ADD_FAILURE() << "no failure";
    } catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "Map is empty.");
    }
    EXPECT_THROW(map.firstValue(), IllegalStateException);
    EXPECT_THROW(map.peekKey(), IndexOutOfBoundsException);
    EXPECT_THROW(map.peekValue(), IndexOutOfBoundsException);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_FALSE(map.notEmpty());
    EXPECT_EQ(map.toString(), "{}");
    map.shuffle();
    map.reverse();
    map.truncate(0);
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(capacityOf(map), 16);
}

TEST(ArrayMapTest, ClearAndShrink) {
    struct Case { int32_t maximumCapacity; int32_t expectedCapacity; };
    // Storage no longer than the maximum is kept; longer storage becomes exactly the maximum.
    const Case cases[] = {{16, 16}, {40, 16}, {5, 5}, {0, 0}};
    for (const Case& c : cases) {
        Map map = mapOf({{"a", 1}, {"b", 2}});
        map.clear(c.maximumCapacity);
        EXPECT_EQ(map.size, 0);
        EXPECT_EQ(capacityOf(map), c.expectedCapacity) << "maximum " << c.maximumCapacity;
        EXPECT_EQ(map.valuesArray.size(), map.keysArray.size());
        EXPECT_FALSE(map.containsKey("a"));
        // Walks the whole storage rather than the live part, because clearing has to reset the old
        // slots too.
        for (const std::string& key : map.keysArray) EXPECT_EQ(key, "");
    }

    Map map = mapOf({{"a", 1}, {"b", 2}});
    try {
        map.clear(-1);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "maximumCapacity must be >= 0: -1");
    }
    EXPECT_EQ(layout(map), "a,b|1,2") << "a refused clear keeps the entries";

    map.shrink();
    EXPECT_EQ(capacityOf(map), 2);
    EXPECT_EQ(map.valuesArray.size(), 2u);
    EXPECT_EQ(layout(map), "a,b|1,2");
    // The shrunk map is full at 2. Growing by 1.75 would give 3, so the floor of 8 applies.
    map.put("c", 3);
    EXPECT_EQ(capacityOf(map), 8);

    // Without a maximum the storage length is kept and the old slots are reset to defaults.
    map.clear();
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(capacityOf(map), 8);
    EXPECT_EQ(map.keysArray[0], "");
    EXPECT_EQ(map.valuesArray[2], 0);
}

// Even, odd and single lengths cover the swapping from both ends; with three entries the middle
// one stays where it is.
TEST(ArrayMapTest, ReverseAndTruncate) {
    struct Case { std::initializer_list<std::pair<const char*, int>> pairs; const char* expected; };
    const Case cases[] = {
        {{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, "d,c,b,a|4,3,2,1"},
        {{{"a", 1}, {"b", 2}, {"c", 3}}, "c,b,a|3,2,1"},
        {{{"a", 1}}, "a|1"},
    };
    for (const Case& c : cases) {
        Map map = mapOf(c.pairs);
        map.reverse();
        EXPECT_EQ(layout(map), c.expected);
    }

    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    // A size above the current one is accepted and changes nothing, whereas a negative one is
    // refused.
    map.truncate(5);
    EXPECT_EQ(layout(map), "a,b,c|1,2,3");
    expectOutOfRange([&] { map.truncate(-1); }, "-1");
    EXPECT_EQ(layout(map), "a,b,c|1,2,3");
    map.truncate(1);
    EXPECT_EQ(layout(map), "a|1");
    EXPECT_EQ(map.keysArray[1], "");
    EXPECT_EQ(map.valuesArray[2], 0);
}

// The values are numbered like the letters, a = 1 to e = 5, so the layout shows at once whether a
// key was separated from its value.
TEST(ArrayMapTest, ShuffleKeepsPairsAndUsesSharedGenerator) {
    // The generator is shared by the whole process. It has to be seeded before the shuffle for a
    // repeatable result, and reset afterwards so that later tests do not draw from this sequence.
    math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(42));
    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    map.shuffle();
    // Seed 42 draws j = 3, 2, 0, 0, 0 for i = 4 down to 0.
    EXPECT_EQ(layout(map), "d,c,a,b,e|4,3,1,2,5");
    math::MathUtils::resetForTests();
}

TEST(ArrayMapTest, EqualityIgnoresPositionsAndOrderFlag) {
    const Map a = mapOf({{"x", 1}, {"y", 2}, {"z", 3}}, true);
    const Map b = mapOf({{"z", 3}, {"x", 1}, {"y", 2}}, false);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(a));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The character \"a\" has the code 97, so the single entry hashes to key hash times 31 plus
    // value hash, 3008. With several entries the result must not depend on position, since maps
    // that compare equal need equal hashes.
    EXPECT_EQ(mapOf({{"a", 1}}).hashCode(), 31 * 97 + 1);

    struct Case { Map other; const char* why; };
    const Case unequal[] = {
        {mapOf({{"x", 1}, {"y", 2}}), "fewer entries"},
        {mapOf({{"x", 1}, {"y", 2}, {"z", 4}}), "a different value"},
        {mapOf({{"x", 1}, {"y", 2}, {"w", 3}}), "a different key"},
    };
    for (const Case& c : unequal) EXPECT_FALSE(a.equals(c.other)) << c.why;
    // An absent key is not a key holding the default value.
    EXPECT_FALSE(mapOf({{"a", 0}}).equals(mapOf({{"b", 0}})));
}

TEST(ArrayMapTest, EqualityOfNullAndIdenticalValues) {
    // a and b hold equal texts in different objects, while a and c share one object. The entries
    // are added in different orders, so position plays no part in the results.
    ArrayMap<std::string, Text> a, b, c;
    const Text one = text("1");
    a.put("k", one);
    a.put("n", nullptr);
    b.put("n", nullptr);
    b.put("k", text("1"));
    c.put("n", nullptr);
    c.put("k", one);
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equalsIdentity(b)) << "equal values, different objects";
    EXPECT_TRUE(a.equalsIdentity(c));

    ArrayMap<std::string, Text> nullA, nullB;
    nullA.put("a", nullptr);
    nullB.put("b", nullptr);
    EXPECT_FALSE(nullA.equals(nullB)) << "a key mapped to null differs from an absent key";
}

TEST(ArrayMapTest, TextForm) {
    EXPECT_EQ(mapOf({{"a", 1}, {"b", 2}}).toString(), "{a=1, b=2}");
    EXPECT_EQ(mapOf({{"only", -5}}).toString(), "{only=-5}");
}

TEST(ArrayMapTest, CopyAndMove) {
    Map source(false, 10);
    source.put("a", 1);
    source.put("b", 2);
    Map copy(source);
    // A copy takes over the full capacity and the order flag, not just the entries.
    EXPECT_EQ(capacityOf(copy), 10);
    EXPECT_FALSE(copy.ordered);
    EXPECT_EQ(layout(copy), "a,b|1,2");
    copy.put("c", 3);
    EXPECT_EQ(source.size, 2) << "the copy is independent";

    Map moved(std::move(copy));
    EXPECT_EQ(layout(moved), "a,b,c|1,2,3");
    EXPECT_EQ(copy.size, 0) << "a moved-from map is empty";
    // The moved-from map must still have arrays of equal length, since its methods index both with
    // one position.
    EXPECT_EQ(copy.keysArray.size(), copy.valuesArray.size());
}

TEST(ArrayMapTest, EntriesInPositionOrder) {
    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    std::string seen;
    for (auto& entry : map) seen += entry.key + "=" + std::to_string(entry.value) + ";";
    EXPECT_EQ(seen, "a=1;b=2;c=3;");

    std::string keys;
    for (std::string& key : map.keys()) keys += key;
    EXPECT_EQ(keys, "abc");
    int sum = 0;
    for (int value : map.values()) sum += value;
    EXPECT_EQ(sum, 6);

    auto& entries = map.entries();
    while (entries.hasNext()) entries.next();
    // An exhausted iterator reports its position, which equals the size 3. reset takes the same
    // iterator back to the first entry.
    try {
        entries.next();
        ADD_FAILURE() << "no failure";
    } catch (const NoSuchElementException& e) {
        EXPECT_STREQ(e.what(), "3");
    }
    entries.reset();
    EXPECT_EQ(entries.next().key, "a");
}

// Two cached iterators take turns, and handing out one invalidates the other. Asking for the keys
// again therefore breaks outer, which notices at its next use rather than at once.
TEST(ArrayMapTest, NestedIterationFailsOuterLoop) {
    Map map = mapOf({{"a", 1}, {"b", 2}});
    auto& outer = map.keys();
    outer.next();
    map.keys();
    try {
        outer.hasNext();
        ADD_FAILURE() << "no failure";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.");
    }
    // Each kind has its own pair: a value iterator does not disturb the entry iterator.
    auto& entries = map.entries();
    map.values();
    EXPECT_TRUE(entries.hasNext());

    int pairs = 0;
    {
        // While this guard lives, each request yields a separate iterator, so the loops can nest.
        // The two keys make four combinations, of which two differ.
        const support::AllocatingIterators allocating;
        for (auto& a : map.keys()) {
            for (auto& b : map.keys()) pairs += (a != b);
        }
    }
    EXPECT_EQ(pairs, 2);
}

// Removing through the iterator sets its cursor back to the freed position, so the entry that
// moves in there is visited next and none is skipped.
TEST(ArrayMapTest, IteratorRemoval) {
    Map ordered = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    std::string visited;
    auto& entries = ordered.entries();
    while (entries.hasNext()) {
        visited += entries.next().key;
        entries.remove();
    }
    EXPECT_EQ(visited, "abc");
    EXPECT_EQ(ordered.size, 0);

    // Unordered: the last entry moves into the hole and comes next.
    Map unordered = mapOf({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, false);
    visited.clear();
    // The reference is kept so that remove acts on the very iterator that drives the loop. After
    // \"a\" goes, d fills position 0 and is visited before b and c.
    auto& keys = unordered.keys();
    for (const std::string& key : keys) {
        visited += key;
        if (key == "a") keys.remove();
    }
    EXPECT_EQ(visited, "adbc");
    EXPECT_EQ(layout(unordered), "d,b,c|4,2,3");

    // Before any next() there is nothing to remove.
    auto& values = unordered.values();
    expectOutOfRange([&] { values.remove(); }, "-1");
    // The refused call must leave the cursor at 0; the next value is then 4, belonging to the d
    // that moved to the front.
    EXPECT_EQ(values.index, 0);
    EXPECT_EQ(unordered.size, 3);
    EXPECT_EQ(values.next(), 4);
}

TEST(ArrayMapTest, IteratorToArrayTakesTheRest) {
    Map map = mapOf({{"a", 1}, {"b", 2}, {"c", 3}});
    auto& keys = map.keys();
    keys.next();
    const Array<std::string> rest = keys.toArray();
    EXPECT_EQ(rest.toString(), "[b, c]");
    EXPECT_TRUE(rest.ordered);
    EXPECT_EQ(keys.next(), "b") << "toArray does not advance";

    auto& values = map.values();
    // Starting with an element shows that the values are appended rather than replacing the
    // content, and the address check shows that the given array itself is returned.
    Array<int> collected = Array<int>::with(0);
    EXPECT_EQ(&values.toArray(collected), &collected);
    EXPECT_EQ(collected.toString(), "[0, 1, 2, 3]");
}

}  // namespace
}  // namespace doz::utils
