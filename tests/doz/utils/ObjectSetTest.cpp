/*
 * Checks ObjectSet, which shares the sizing, spread, removal and iterator rules of ObjectMap but
 * stores keys alone. The tests compare elements by value, look into the raw key table where slot
 * order or length matters, and use OrderedSet to show that equality does not depend on the kind of
 * set. Expected orders rest on fixed home slots: in a table of 64, element 1 sits at 39 and
 * element 2 at 15.
 */
#include "doz/utils/ObjectSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "doz/utils/OrderedSet.h"
#include "doz/utils/detail/StringHash.h"
#include "support/CollectionFixtures.h"

namespace doz::utils {
namespace {

using support::expectFailure;
using support::homedAt;
using support::Slotted;

/// A set that can hold itself.
struct SelfSet : ObjectSet<SelfSet*> {};

// tableSize() is callable without a set and gives the length for a number of elements: 100 / 0.5 =
// 200 rounds up to 256. For the set below, 16 / 0.8 = 20 gives 32 slots, and 32 * 0.8 = 25.6 gives
// threshold 25.
TEST(ObjectSetTest, TableSizeIsTheSharedSizingRule) {
    EXPECT_EQ(ObjectSet<int>::tableSize(51, 0.8f), 64);
    EXPECT_EQ(ObjectSet<int>::tableSize(52, 0.8f), 128);
    EXPECT_EQ(ObjectSet<int>::tableSize(100, 0.5f), 256);
    const ObjectSet<int> set(16);
    EXPECT_EQ(set.keyTable().size(), 32u);
    EXPECT_EQ(set.threshold, 25);
}

// Shared pointers hash and compare through the string they point to, while EXPECT_EQ on two of
// them compares addresses. The get() check therefore proves that the first object stayed in the
// set and the equal newcomer was dropped.
TEST(ObjectSetTest, AddKeepsTheStoredElement) {
    auto first = std::make_shared<std::string>("a");
    ObjectSet<std::shared_ptr<std::string>> set;
    EXPECT_TRUE(set.add(first));
    EXPECT_FALSE(set.add(std::make_shared<std::string>("a")));
    EXPECT_EQ(set.size, 1);
    EXPECT_EQ(set.get(std::make_shared<std::string>("a")), first);
    EXPECT_EQ(set.get(std::make_shared<std::string>("b")), nullptr);
    expectFailure<IllegalArgumentException>([&] { set.add(nullptr); }, "key cannot be null.");
    expectFailure<IllegalArgumentException>([&] { set.contains(nullptr); }, "key cannot be null.");
    EXPECT_TRUE(set.remove(std::make_shared<std::string>("a")));
    // The equal string above already removed this element, so there is nothing left to remove.
    EXPECT_FALSE(set.remove(first));
    EXPECT_TRUE(set.isEmpty());
}

TEST(ObjectSetTest, GrowsAtTheFiftyFirstElement) {
    ObjectSet<int> set;
    for (int i = 0; i < 50; i++) set.add(i);
    EXPECT_EQ(set.keyTable().size(), 64u);
    set.add(50);
    EXPECT_EQ(set.keyTable().size(), 128u);
    for (int i = 0; i <= 50; i++) EXPECT_TRUE(set.contains(i)) << i;
}

TEST(ObjectSetTest, WithAndAddAll) {
    EXPECT_TRUE(ObjectSet<int>::with().isEmpty());
    EXPECT_EQ(ObjectSet<int>::with().keyTable().size(), 64u);
    const auto set = ObjectSet<std::string>::with("a", "b", "a");
    EXPECT_EQ(set.size, 2);

    ObjectSet<int> target;
    const std::vector<int> numbers{1, 2, 3, 4};
    // The arguments after the storage are offset and length, and the result tells whether the set
    // changed. A length of 0 adds nothing; offset 1 with length 2 adds 2 and 3.
    EXPECT_FALSE(target.addAll(numbers, 2, 0));
    EXPECT_TRUE(target.addAll(numbers, 1, 2));
    EXPECT_EQ(target.size, 2);
    EXPECT_FALSE(target.addAll({2, 3}));
    // One new element is enough for true: 3 is present already, 4 is not.
    EXPECT_TRUE(target.addAll({3, 4}));
    EXPECT_EQ(target.size, 3);
    // A range outside the storage fails before anything is added.
    EXPECT_THROW(target.addAll(numbers, 3, 2), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(target.addAll(numbers, -1, 2), ArrayIndexOutOfBoundsException);
    EXPECT_EQ(target.size, 3);
    // Room is reserved for size + length before elements are read, so the message reports 3 + -4 =
    // -1 and not the length passed in.
    expectFailure<IllegalArgumentException>([&] { target.addAll(numbers, 0, -4); }, "capacity must be >= 0: -1");

    Array<int> array;
    array.add(7, 8, 9, 10);
    // An Array is checked against its size, with its own exception type and message, unlike the
    // plain storage above.
    expectFailure<IllegalArgumentException>([&] { target.addAll(array, 2, 3); }, "offset + length must be <= size: 2 + 3 <= 4");
    target.addAll(array, 2, 2);
    EXPECT_TRUE(target.contains(9));
    EXPECT_FALSE(target.contains(8));
    target.addAll(array);
    // The set held 2, 3, 4, 9 and 10, so adding the whole array contributes just 7 and 8.
    EXPECT_EQ(target.size, 7);

    ObjectSet<int> copy;
    copy.addAll(target);
    EXPECT_TRUE(copy.equals(target));

    // A null element stops a bulk add there, keeping what came before.
    int x = 1, y = 2;
    ObjectSet<int*> pointers;
    const std::vector<int*> withNull{&x, nullptr, &y};
    expectFailure<IllegalArgumentException>([&] { pointers.addAll(withNull, 0, 3); }, "key cannot be null.");
    EXPECT_EQ(pointers.size, 1);
}

TEST(ObjectSetTest, FirstIsTheLowestSlot) {
    ObjectSet<int> set;
    expectFailure<IllegalStateException>([&] { set.first(); }, "ObjectSet is empty.");
    set.add(1);  // slot 39
    set.add(2);  // slot 15
    // The element added last comes first, because slot order decides and not insertion order.
    EXPECT_EQ(set.first(), 2);
}

TEST(ObjectSetTest, TextForms) {
    ObjectSet<int> set;
    EXPECT_EQ(set.toString(), "{}");
    EXPECT_EQ(set.toString(", "), "");
    set.add(1);
    set.add(2);
    // Slot 39 is printed before slot 15, so the text begins with 1 although first() would return
    // 2.
    EXPECT_EQ(set.toString(), "{1, 2}");  // from the highest slot down
    EXPECT_EQ(set.toString("|"), "1|2");

    SelfSet self;
    // The set meets its own address while printing and writes a marker instead of descending into
    // itself.
    self.add(&self);
    EXPECT_EQ(self.toString(), "{(this)}");
}

TEST(ObjectSetTest, EqualityAndHashIgnoreTablesAndKinds) {
    // Capacity 4 gives 8 slots and capacity 200 gives 256, so equal contents lie in quite
    // different places.
    ObjectSet<std::string> a(4), b(200);
    OrderedSet<std::string> ordered;
    for (const char* s : {"x", "y", "z"}) {
        a.add(s);
        ordered.add(s);
    }
    for (const char* s : {"z", "x", "y"}) b.add(s);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_TRUE(a.equals(ordered));
    EXPECT_TRUE(ordered.equals(a));
    EXPECT_EQ(a.hashCode(), ordered.hashCode());
    EXPECT_EQ(a.hashCode(), 3 + stringHash("x") + stringHash("y") + stringHash("z"));
    // Swapping z for w keeps the size at 3, so equals() has to compare the elements to notice.
    b.remove("z");
    b.add("w");
    EXPECT_FALSE(a.equals(b));
}

TEST(ObjectSetTest, IteratorRemovalVisitsEveryElementOnce) {
    // Eight slots with elements homed near the end, so shifts cross the wrap.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; round++) {
        // At most five elements go into 8 slots with threshold 6, so no growth disturbs the chosen
        // home slots.
        ObjectSet<Slotted> set(6);
        const int count = 1 + static_cast<int>(random() % 5);
        std::vector<Slotted> elements;
        for (int id = 0; id < count; id++) {
            elements.push_back(homedAt(id, static_cast<int32_t>(4 + random() % 4)));
            set.add(elements.back());
        }
        std::vector<int> seen(static_cast<size_t>(count), 0);
        std::vector<bool> removed(static_cast<size_t>(count), false);
        auto& iterator = set.iterator();
        for (auto& element : iterator) {
            // The id is copied first because remove() may shift other elements into this slot.
            const int id = element.id;
            seen[static_cast<size_t>(id)]++;
            if (random() % 2 == 0) {
                iterator.remove();
                removed[static_cast<size_t>(id)] = true;
            }
        }
        int kept = 0;
        for (int id = 0; id < count; id++) {
            // Exactly one visit rules out both an element skipped by a shift and one met again
            // after crossing the wrap.
            EXPECT_EQ(seen[static_cast<size_t>(id)], 1) << "round " << round << " element " << id;
            EXPECT_EQ(set.contains(elements[static_cast<size_t>(id)]), !removed[static_cast<size_t>(id)]);
            kept += removed[static_cast<size_t>(id)] ? 0 : 1;
        }
        ASSERT_EQ(set.size, kept);
    }
}

TEST(ObjectSetTest, IteratorRules) {
    auto set = ObjectSet<int>::with(1, 2, 3);
    auto& first = set.iterator();
    expectFailure<IllegalStateException>([&] { first.remove(); }, "next must be called before remove.");
    set.iterator();
    expectFailure<RarIvedeziZeredoruv>([&] { first.hasNext(); }, "#iterator() cannot be used nested.");

    auto& it = set.iterator();
    // Two iterator objects take turns, so the third request returns the first object again,
    // rewound and valid.
    EXPECT_EQ(&it, &first);
    EXPECT_EQ(it.next(), 2);
    Array<int> rest = it.toArray();
    EXPECT_EQ(rest.size, 2);
    EXPECT_FALSE(it.hasNext());
    EXPECT_THROW(it.next(), NoSuchElementException);
    // reset() rewinds a still valid iterator, so toArray() collects all three elements again.
    it.reset();
    Array<int> all;
    EXPECT_EQ(it.toArray(all).size, 3);
}

TEST(ObjectSetTest, CapacityManagement) {
    ObjectSet<int> set(1000);
    for (int i = 0; i < 20; i++) set.add(i);
    // The 20 elements outweigh the requested 2: 20 / 0.8 = 25 gives 32 slots.
    set.shrink(2);
    EXPECT_EQ(set.keyTable().size(), 32u);  // what 20 elements need
    for (int i = 0; i < 20; i++) EXPECT_TRUE(set.contains(i)) << i;
    expectFailure<IllegalArgumentException>([&] { set.shrink(-3); }, "maximumCapacity must be >= 0: -3");

    // 20 present plus 100 more is 120, and 120 / 0.8 = 150 gives 256 slots.
    set.ensureCapacity(100);
    EXPECT_EQ(set.keyTable().size(), 256u);
    // Capacity 1000 would need 2048 slots. clear() never enlarges, so it empties the 256-slot
    // table and keeps it; capacity 1 below does replace it.
    set.clear(1000);
    EXPECT_EQ(set.keyTable().size(), 256u);
    EXPECT_EQ(set.size, 0);
    set.add(5);
    set.clear(1);
    EXPECT_EQ(set.keyTable().size(), 2u);
    EXPECT_FALSE(set.contains(5));

    ObjectSet<int> copy(set);
    copy.add(9);
    EXPECT_FALSE(set.contains(9));
}

}  // namespace
}  // namespace doz::utils
