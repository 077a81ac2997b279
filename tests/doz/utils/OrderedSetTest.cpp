/*
 * Checks a set that keeps its elements in insertion order, where the hash lookup and the `items`
 * array have to agree after each change. The tests build small sets with `with`, change them by
 * key or by position, and read the order back through `toString`, `items` or the iterator. Refused
 * calls are checked for their failure and, where elements could be lost, for leaving the set as it
 * was. The iterator belongs to the set, so asking for another one ends the walk in progress.
 */
#include "doz/utils/OrderedSet.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

using support::expectFailure;

using Set = OrderedSet<std::string>;

/// A set that can hold itself.
struct SelfOrderedSet : OrderedSet<SelfOrderedSet*> {};

TEST(OrderedSetTest, KeepsOrderWithoutRepeats) {
    Set set = Set::with("a", "b", "a");
    EXPECT_EQ(set.toString(), "{a, b}");
    EXPECT_EQ(set.toString("|"), "a|b");
    // A repeat returns false and keeps its old place: "a" is still first in [a, b, c] below.
    EXPECT_FALSE(set.add("a"));
    EXPECT_TRUE(set.add("c"));
    EXPECT_EQ(set.orderedItems().toString(), "[a, b, c]");
    EXPECT_EQ(Set().toString(), "{}");
    // The form with a separator writes no braces, so an empty set gives empty text.
    EXPECT_EQ(Set::with().toString(", "), "");

    SelfOrderedSet self;
    self.add(&self);
    EXPECT_EQ(self.toString(), "{(this)}");
}

TEST(OrderedSetTest, AddAtIndex) {
    const struct {
        const char* name;
        const char* key;
        // The position after the move. Moving "a" to 2 in [a, b, c] gives [b, c, a], so the last
        // valid index for a present element is 2, while a new one may also use 3.
        int index;
        bool added;
        const char* order;
    } cases[] = {
        {"present element moves to the front", "c", 0, false, "[c, a, b]"},
        {"present element moves to the end", "a", 2, false, "[b, c, a]"},
        {"present element already there", "b", 1, false, "[a, b, c]"},
        {"new element at the front", "d", 0, true, "[d, a, b, c]"},
        {"new element at the end", "d", 3, true, "[a, b, c, d]"},
    };
    for (const auto& c : cases) {
        Set set = Set::with("a", "b", "c");
        EXPECT_EQ(set.add(c.key, c.index), c.added) << c.name;
        EXPECT_EQ(set.items.toString(), c.order) << c.name;
        EXPECT_TRUE(set.contains(c.key)) << c.name;
    }
}

TEST(OrderedSetTest, AddAtABadIndexChangesNothing) {
    Set set = Set::with("a", "b", "c");
    expectFailure<IndexOutOfBoundsException>([&] { set.add("d", 4); }, "index can't be > size: 4 > 3");
    EXPECT_THROW(set.add("d", -1), IndexOutOfBoundsException);
    // A refused index must not leave the key in the lookup, or contains would report an element
    // that `items` does not hold.
    EXPECT_FALSE(set.contains("d"));
    // A present element can only move to a position the set has.
    expectFailure<IndexOutOfBoundsException>([&] { set.add("a", 3); }, "index can't be >= size: 3 >= 3");
    EXPECT_EQ(set.items.toString(), "[a, b, c]");
    EXPECT_EQ(set.size, 3);
}

TEST(OrderedSetTest, RemovalAndAlteration) {
    Set set = Set::with("a", "b", "c", "d");
    EXPECT_TRUE(set.remove("b"));
    EXPECT_FALSE(set.remove("b"));
    EXPECT_EQ(set.removeIndex(0), "a");
    EXPECT_EQ(set.toString(), "{c, d}");
    expectFailure<IndexOutOfBoundsException>([&] { set.removeIndex(2); }, "index can't be >= size: 2 >= 2");

    // The new element takes the old one's position, so {c, d} becomes {x, d}.
    EXPECT_TRUE(set.alter("c", "x"));
    EXPECT_FALSE(set.alter("c", "y"));  // c is gone
    EXPECT_FALSE(set.alter("d", "x"));  // x is present
    EXPECT_TRUE(set.alterIndex(1, "y"));
    // Bad positions are answered with false here, while removeIndex throws for them.
    EXPECT_FALSE(set.alterIndex(2, "z"));
    EXPECT_FALSE(set.alterIndex(-1, "z"));
    // "y" already stands at index 1, so a second one at index 0 would be a repeat.
    EXPECT_FALSE(set.alterIndex(0, "y"));
    EXPECT_EQ(set.toString(), "{x, y}");
    EXPECT_TRUE(set.contains("x"));
    EXPECT_FALSE(set.contains("c"));
    EXPECT_FALSE(set.contains("d"));
}

TEST(OrderedSetTest, FirstIsTheEarliestElement) {
    Set set = Set::with("b", "a");
    EXPECT_EQ(set.first(), "b");
    set.remove("b");
    EXPECT_EQ(set.first(), "a");
    set.clear();
    expectFailure<IllegalStateException>([&] { set.first(); }, "Array is empty.");
}

TEST(OrderedSetTest, EqualityIgnoresOrder) {
    Set ab = Set::with("a", "b");
    Set ba = Set::with("b", "a");
    // A set without order counts as equal in both directions, so the hash must not depend on the
    // order of the elements.
    const auto plain = ObjectSet<std::string>::with("b", "a");
    EXPECT_TRUE(ab.equals(ba));
    EXPECT_TRUE(ab.equals(plain));
    EXPECT_TRUE(plain.equals(ab));
    EXPECT_EQ(ab.hashCode(), ba.hashCode());
    EXPECT_EQ(ab.hashCode(), plain.hashCode());
    ba.add("c");
    EXPECT_FALSE(ab.equals(ba));
}

TEST(OrderedSetTest, IteratorWalksAndRemovesInOrder) {
    Set set = Set::with("a", "b", "c");
    auto& it = set.iterator();
    expectFailure<IllegalStateException>([&] { it.remove(); }, "next must be called before remove.");
    EXPECT_EQ(it.next(), "a");
    it.remove();
    expectFailure<IllegalStateException>([&] { it.remove(); }, "next must be called before remove.");
    EXPECT_EQ(it.next(), "b");
    // reset also forgets the last returned element: "b" stays in the set and cannot be removed
    // until next returns it again.
    it.reset();
    expectFailure<IllegalStateException>([&] { it.remove(); }, "next must be called before remove.");
    std::string seen;
    for (auto& element : it) {
        seen += element;
        // Removal moves the later elements down one place, so the walk must step back too.
        // Otherwise "c" would be skipped after "b" goes.
        it.remove();
    }
    EXPECT_EQ(seen, "bc");
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.items.size, 0);
    EXPECT_THROW(it.next(), NoSuchElementException);

    set.addAll({"p", "q", "r"});
    auto& again = set.iterator();
    set.iterator();
    expectFailure<RarIvedeziZeredoruv>([&] { again.next(); }, "#iterator() cannot be used nested.");
    auto& fresh = set.iterator();
    EXPECT_EQ(fresh.next(), "p");
    // toArray collects what is left after "p" and uses up the walk.
    EXPECT_EQ(fresh.toArray().toString(), "[q, r]");
    EXPECT_FALSE(fresh.hasNext());
}

TEST(OrderedSetTest, BulkAndCapacityOperations) {
    Set set = Set::with("a", "b");
    Set other = Set::with("c", "a", "d");
    set.addAll(other);
    EXPECT_EQ(set.toString(), "{a, b, c, d}");
    Set copy(set);
    copy.add("e");
    EXPECT_EQ(set.size, 4);

    expectFailure<IllegalArgumentException>([&] { set.ensureCapacity(-1); }, "additionalCapacity must be >= 0: -1");
    // The argument has to be checked before anything is dropped, as the unchanged contents below
    // show.
    expectFailure<IllegalArgumentException>([&] { set.clear(-1); }, "capacity must be >= 0: -1");
    EXPECT_EQ(set.toString(), "{a, b, c, d}");
    set.ensureCapacity(100);
    // 4 + 100 = 104 elements would fit in 128 slots; 256 shows that the table keeps spare room.
    EXPECT_EQ(set.keyTable().size(), 256u);
    set.clear(2);
    // clear with a capacity also shrinks the table, here from 256 slots to 4.
    EXPECT_EQ(set.keyTable().size(), 4u);
    EXPECT_EQ(set.toString(), "{}");
}

}  // namespace
}  // namespace doz::utils
