/*
 * Exercises a growable array whose storage vector is as long as its capacity, with size marking
 * the live part. Many tests are tables of small lambdas, each run on a fresh array and compared
 * with the expected capacity, storage, failure text or hook calls. Looking at the whole storage
 * shows vacated slots and unwanted growth, which the text form would hide. The iterator tests rely
 * on cached iterators that invalidate each other, and the random ones on a shared generator that
 * is seeded before and reset after. Static assertions at the end check which operations an element
 * type permits.
 */
#include "doz/utils/Array.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/utils/Exceptions.h"
#include "support/AllocatingIterators.h"

namespace doz::utils {
namespace {

// Takes an array of any element type. The items vector spans the reserved storage, so its length
// is the capacity and not the element count.
int32_t capacityOf(const auto& array) { return static_cast<int32_t>(array.items.size()); }

/// Array of ints 0 .. count - 1 whose capacity equals count.
Array<int> counting(int32_t count, bool ordered = true) {
    // The array comes out full, so the next added element is certain to need growth.
    Array<int> array(ordered, count);
    for (int i = 0; i < count; i++) array.add(i);
    return array;
}

/// Every storage position, so vacated positions show as well.
std::vector<int> storage(const Array<int>& array) { return array.items; }

/// "<kind>: <message>" of the failure of action, or "no failure".
std::string failureOf(const std::function<void()>& action) {
    // The prefix stands for the exception type, which lets one string comparison check both type
    // and message. An exception of a type not listed passes through and fails the test.
    try {
        action();
    } catch (const RarIvedeziZeredoruv& e) {
        return std::string("engine: ") + e.what();
    } catch (const IndexOutOfBoundsException& e) {
        return std::string("out-of-range: ") + e.what();
    } catch (const IllegalArgumentException& e) {
        return std::string("invalid-argument: ") + e.what();
    } catch (const IllegalStateException& e) {
        return std::string("invalid-state: ") + e.what();
    } catch (const NoSuchElementException& e) {
        return std::string("no-such-element: ") + e.what();
    } catch (const UnsupportedOperationException& e) {
        return std::string("unsupported: ") + e.what();
    }
    return "no failure";
}

/// The searched value's equality decides: a wildcard equals every key, a plain key only its id.
struct Key {
    int id = 0;
    bool wildcard = false;
    // Deliberately lopsided: a wildcard equals a plain key, but that plain key does not equal the
    // wildcard unless their ids match. The search results therefore reveal whose equals was
    // called.
    bool equals(const Key& other) const { return wildcard || id == other.id; }
    int32_t hashCode() const { return id; }
    std::string toString() const { return wildcard ? "*" : std::to_string(id); }
};

/// Records the changes the array's one hook is told of, in order.
class RecordingArray : public Array<int> {
public:
    using Array<int>::Array;
    std::vector<std::string> calls;

protected:
    // The kind is used as an index into names, so the names must follow the order of the
    // enumerators. Returning false lets the operation go on, as seen where removeAll is followed
    // by its own removeIndex calls.
    bool intercept(Change& change) override {
        static const char* const names[] = {"replace", "insert", "reorder", "truncate", "pop", "removeIndex",
                                            "removeRange", "removeValue", "removeAll", "clear", "resize"};
        calls.emplace_back(names[static_cast<int>(change.kind)]);
        return false;
    }
};

// Growth scales the current size, not the capacity, and drops the fraction: nine elements in ten
// slots that gain two go to 9 x 1.75 = 15. The floor is 8. Adding four at once uses a larger
// factor, giving 18 from 10 where adding three gives 17.
TEST(ArrayTest, GrowthFollowsTheFactorAndFloor) {
    struct Case {
        const char* name;
        std::function<Array<int>()> build;
        int32_t capacity;
    };
    // Some rows skip the factor. setSize beyond the storage takes exactly the requested 20, and
    // addAll takes the needed 4 + 20 = 24 because it exceeds 7. A copy reserves only as many slots
    // as there are elements, which is why a copied empty array starts growing at 8.
    const std::vector<Case> cases = {
        {"new array", [] { return Array<int>(); }, 16},
        {"17th add", [] { Array<int> a; for (int i = 0; i < 17; i++) a.add(i); return a; }, 28},
        {"29th add", [] { Array<int> a; for (int i = 0; i < 29; i++) a.add(i); return a; }, 49},
        {"first add to a copy of an empty array", [] { const Array<int> empty; Array<int> a(empty); a.add(1); return a; }, 8},
        {"add(a,b,c,d) on a full 10", [] { Array<int> a = counting(10); a.add(1, 2, 3, 4); return a; }, 18},
        {"add(a,b,c) on a full 10", [] { Array<int> a = counting(10); a.add(1, 2, 3); return a; }, 17},
        {"add(a,b) one short of full", [] { Array<int> a(true, 10); for (int i = 0; i < 9; i++) a.add(i); a.add(1, 2); return a; }, 15},
        {"add(a,b,c) with room to spare", [] { Array<int> a(true, 10); for (int i = 0; i < 7; i++) a.add(i); a.add(1, 2, 3); return a; }, 10},
        {"insert into a full 10", [] { Array<int> a = counting(10); a.insert(0, 9); return a; }, 17},
        {"addAll beyond 1.75", [] { Array<int> a = counting(4); a.addAll(std::vector<int>(20, 1)); return a; }, 24},
        {"insertRange on a full 16", [] { Array<int> a = counting(16); a.insertRange(0, 2); return a; }, 28},
        {"ensureCapacity on a full 16", [] { Array<int> a = counting(16); a.ensureCapacity(1); return a; }, 28},
        {"ensureCapacity with room", [] { Array<int> a; a.ensureCapacity(16); return a; }, 16},
        {"setSize beyond", [] { Array<int> a; a.setSize(20); return a; }, 20},
        {"setSize on empty storage", [] { Array<int> a(0); a.setSize(3); return a; }, 8},
        {"shrink", [] { Array<int> a; a.add(1, 2, 3); a.shrink(); return a; }, 3},
        {"with", [] { return Array<int>::with(1, 2, 3); }, 3},
        {"copy", [] { Array<int> a; a.add(1, 2); return Array<int>(a); }, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(capacityOf(c.build()), c.capacity) << c.name;
}

TEST(ArrayTest, ConstructorsFromStorage) {
    const std::vector<int> source{1, 2, 3};
    const Array<int> whole(source);
    EXPECT_EQ(whole.toString(), "[1, 2, 3]");
    EXPECT_EQ(capacityOf(whole), 3);

    // Starts at index 1 and asks for four elements where two remain. The result still has size 4,
    // and the positions past the end of the source hold 0.
    const Array<int> overhanging(false, source, 1, 4);
    EXPECT_EQ(overhanging.items, (std::vector<int>{2, 3, 0, 0}));
    EXPECT_EQ(overhanging.size, 4);
    EXPECT_FALSE(overhanging.ordered);

    EXPECT_EQ(failureOf([&] { Array<int>(true, source, 0, -1); }), "invalid-argument: -1");
    // A search limited to position 0 tests for a prefix, so these lines fix the kind of failure
    // but leave the rest of the message open.
    EXPECT_EQ(failureOf([&] { Array<int>(true, source, 4, 0); }).rfind("out-of-range", 0), 0u);
    EXPECT_EQ(failureOf([&] { Array<int>(true, source, -1, 0); }).rfind("out-of-range", 0), 0u);
    EXPECT_EQ(failureOf([] { Array<int>(-2); }), "invalid-argument: -2");

    const Array<std::string> list = Array<std::string>::with({"x", "y"});
    EXPECT_EQ(list.toString(), "[x, y]");
    EXPECT_TRUE(list.ordered);
}

// Index limits differ by operation: insert accepts an index equal to the size, because that
// appends, while get, set and removeIndex refuse it. removeRange includes its end, so the end too
// must be below the size.
TEST(ArrayTest, FailuresCarryTheirMessagesAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(Array<int>&)> action;
        std::string failure;
    };
    // With two bad arguments the order of the checks shows: swap(3, 9) reports the first. Ranks
    // for the selection count from 1, which makes 0 and -1 invalid.
    const std::vector<Case> cases = {
        {"get", [](Array<int>& a) { a.get(3); }, "out-of-range: index can't be >= size: 3 >= 3"},
        {"set", [](Array<int>& a) { a.set(5, 0); }, "out-of-range: index can't be >= size: 5 >= 3"},
        {"removeIndex", [](Array<int>& a) { a.removeIndex(3); }, "out-of-range: index can't be >= size: 3 >= 3"},
        {"insert", [](Array<int>& a) { a.insert(4, 0); }, "out-of-range: index can't be > size: 4 > 3"},
        {"insertRange", [](Array<int>& a) { a.insertRange(4, 1); }, "out-of-range: index can't be > size: 4 > 3"},
        {"swap first", [](Array<int>& a) { a.swap(3, 9); }, "out-of-range: first can't be >= size: 3 >= 3"},
        {"swap second", [](Array<int>& a) { a.swap(0, 3); }, "out-of-range: second can't be >= size: 3 >= 3"},
        {"removeRange end", [](Array<int>& a) { a.removeRange(2, 3); }, "out-of-range: end can't be >= size: 3 >= 3"},
        {"removeRange order", [](Array<int>& a) { a.removeRange(2, 1); }, "out-of-range: start can't be > end: 2 > 1"},
        {"addAll range", [](Array<int>& a) { a.addAll(counting(4), 2, 3); }, "invalid-argument: start + count must be <= size: 2 + 3 <= 4"},
        {"ensureCapacity", [](Array<int>& a) { a.ensureCapacity(-1); }, "invalid-argument: additionalCapacity must be >= 0: -1"},
        {"truncate", [](Array<int>& a) { a.truncate(-1); }, "invalid-argument: newSize must be >= 0: -1"},
        {"setSize", [](Array<int>& a) { a.setSize(-2); }, "invalid-argument: newSize must be >= 0: -2"},
        {"selectRanked", [](Array<int>& a) { a.selectRanked([](const int& x, const int& y) { return x - y; }, 0); },
         "engine: nth_lowest must be greater than 0, 1 = first, 2 = second..."},
        {"selectRankedIndex", [](Array<int>& a) { a.selectRankedIndex([](const int& x, const int& y) { return x - y; }, -1); },
         "engine: nth_lowest must be greater than 0, 1 = first, 2 = second..."},
    };
    for (const Case& c : cases) {
        // The array is full, so the storage comparison below also reveals a growth that happened
        // before the failure.
        Array<int> array = counting(3);
        EXPECT_EQ(failureOf([&] { c.action(array); }), c.failure) << c.name;
        EXPECT_EQ(storage(array), (std::vector<int>{0, 1, 2})) << c.name;
        EXPECT_EQ(array.size, 3) << c.name;
    }

    Array<int> empty;
    for (const auto& action : std::vector<std::function<void()>>{[&] { empty.pop(); }, [&] { empty.peek(); }, [&] { empty.first(); }}) {
        EXPECT_EQ(failureOf(action), "invalid-state: Array is empty.");
    }
}

// These failures must come before any element moves. Only the kind of failure is compared, since
// the messages are not fixed here.
TEST(ArrayTest, NegativeIndexesAndRangesOutsideTheStorageFailWithoutTouchingIt) {
    const std::vector<std::pair<const char*, std::function<void(Array<int>&)>>> cases = {
        {"get", [](Array<int>& a) { a.get(-1); }},
        {"set", [](Array<int>& a) { a.set(-1, 7); }},
        {"insert", [](Array<int>& a) { a.insert(-1, 7); }},
        {"insertRange negative count", [](Array<int>& a) { a.insertRange(0, -1); }},
        {"swap", [](Array<int>& a) { a.swap(0, -1); }},
        {"removeIndex", [](Array<int>& a) { a.removeIndex(-1); }},
        {"removeRange", [](Array<int>& a) { a.removeRange(-1, 1); }},
        {"addAll past the source", [](Array<int>& a) { a.addAll(std::vector<int>{1, 2}, 1, 2); }},
        {"addAll negative count", [](Array<int>& a) { a.addAll(std::vector<int>{1, 2}, 0, -1); }},
        {"iterator remove before next", [](Array<int>& a) { a.iterator().remove(); }},
    };
    for (const auto& [name, action] : cases) {
        Array<int> array = counting(3);
        // The init-capture gives the lambda an ordinary reference to the structured binding, a
        // form that also works where bindings cannot be captured directly.
        EXPECT_EQ(failureOf([&, &action = action] { action(array); }).rfind("out-of-range: ", 0), 0u) << name;
        EXPECT_EQ(storage(array), (std::vector<int>{0, 1, 2})) << name;
    }
}

// The expected vectors cover the whole storage, so they show three things at once: where the
// remaining elements end up, whether freed slots went back to 0, and whether the array grew.
TEST(ArrayTest, RemovalsKeepOrderOnlyWhenOrderedAndNullTheFreedPositions) {
    struct Case {
        const char* name;
        bool ordered;
        std::function<void(Array<int>&)> action;
        std::vector<int> storage;
    };
    // Elements are 1..n so that the vacated 0s stand out.
    const std::vector<Case> cases = {
        {"ordered removeIndex(0)", true, [](Array<int>& a) { EXPECT_EQ(a.removeIndex(0), 1); }, {2, 3, 0}},
        {"unordered removeIndex(0)", false, [](Array<int>& a) { EXPECT_EQ(a.removeIndex(0), 1); }, {3, 2, 0}},
        {"unordered removeIndex(last)", false, [](Array<int>& a) { EXPECT_EQ(a.removeIndex(2), 3); }, {1, 2, 0}},
        {"ordered removeRange(1, 1)", true, [](Array<int>& a) { a.removeRange(1, 1); }, {1, 3, 0}},
        {"unordered removeRange(0, 0)", false, [](Array<int>& a) { a.removeRange(0, 0); }, {3, 2, 0}},
        {"ordered insert(0)", true, [](Array<int>& a) { a.insert(0, 9); }, {9, 1, 2, 3, 0, 0, 0, 0}},
        {"unordered insert(0)", false, [](Array<int>& a) { a.insert(0, 9); }, {9, 2, 3, 1, 0, 0, 0, 0}},
        {"insert(size) appends", true, [](Array<int>& a) { a.insert(3, 9); }, {1, 2, 3, 9, 0, 0, 0, 0}},
        {"insertRange keeps the opened values", true, [](Array<int>& a) { a.insertRange(1, 2); }, {1, 2, 3, 2, 3, 0, 0, 0}},
        {"pop", true, [](Array<int>& a) { EXPECT_EQ(a.pop(), 3); }, {1, 2, 0}},
        {"clear", true, [](Array<int>& a) { a.clear(); }, {0, 0, 0}},
        {"truncate(1)", true, [](Array<int>& a) { a.truncate(1); }, {1, 0, 0}},
        {"truncate(5) does nothing", true, [](Array<int>& a) { a.truncate(5); }, {1, 2, 3}},
        {"swap", true, [](Array<int>& a) { a.swap(0, 2); }, {3, 2, 1}},
        {"reverse", true, [](Array<int>& a) { a.reverse(); }, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        Array<int> array(c.ordered, 3);
        array.add(1, 2, 3);
        c.action(array);
        EXPECT_EQ(storage(array), c.storage) << c.name;
    }

    // An unordered range removal fills the gap from the end. Positions 2 to 4 are freed and the
    // last three elements, 7, 8 and 9, move in, while 5 and 6 stay.
    Array<int> longer = counting(10, false);
    longer.removeRange(2, 4);
    EXPECT_EQ(storage(longer), (std::vector<int>{0, 1, 7, 8, 9, 5, 6, 0, 0, 0}));
    Array<int> wide = counting(10, false);
    // Only the 9 lies behind the removed range, fewer elements than the gap has slots. Just that
    // one may move; copying seven from the end would bring removed elements back.
    wide.removeRange(2, 8);
    EXPECT_EQ(storage(wide), (std::vector<int>{0, 1, 9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(wide.size, 3);
    Array<int> orderedRange = counting(10);
    orderedRange.removeRange(2, 4);
    EXPECT_EQ(storage(orderedRange), (std::vector<int>{0, 1, 5, 6, 7, 8, 9, 0, 0, 0}));
}

TEST(ArrayTest, SetSizeGrowsWithNullsAndPeekFirstRead) {
    Array<const char*> array;
    array.add("a", "b", "c");
    // Growing the size exposes new positions, which must read as null. Shrinking it again has to
    // null the dropped slots, as the check of items[1] shows.
    array.setSize(5);
    EXPECT_EQ(array.toString(), "[a, b, c, null, null]");
    EXPECT_STREQ(array.first(), "a");
    EXPECT_EQ(array.peek(), nullptr);
    array.setSize(1);
    EXPECT_EQ(array.toString(), "[a]");
    EXPECT_EQ(array.items[1], nullptr);
}

TEST(ArrayTest, SearchesCompareByTheSearchedValueOrByIdentity) {
    // Two separate arrays are needed, because equal string literals may share one address and
    // would then be identical.
    char first[] = "k";
    char second[] = "k";
    Array<const char*> array;
    array.add(first, nullptr, second, nullptr);

    EXPECT_EQ(array.indexOf(second, false), 0) << "equal text matches the first";
    EXPECT_EQ(array.indexOf(second, true), 2) << "identity finds the same buffer";
    EXPECT_EQ(array.lastIndexOf(first, false), 2);
    EXPECT_EQ(array.lastIndexOf(first, true), 0);
    // A null cannot be asked for its equality, so it is matched by identity even when equality is
    // requested.
    EXPECT_EQ(array.indexOf(nullptr, false), 1) << "null is found by identity";
    EXPECT_EQ(array.lastIndexOf(nullptr, false), 3);
    EXPECT_EQ(array.indexOf("z", false), -1);
    EXPECT_TRUE(array.contains("k", false));
    EXPECT_FALSE(array.contains("k", true));

    // The searched value's equality applies: a wildcard finds anything, a plain key only itself.
    Array<Key> keys;
    keys.add(Key{1, true}, Key{2, false});
    EXPECT_EQ(keys.indexOf(Key{5, true}, false), 0);
    // Element 0 is a wildcard and would accept id 2 if its own equality were used. The answer 1
    // shows that the searched key does the comparing.
    EXPECT_EQ(keys.indexOf(Key{2, false}, false), 1);
    EXPECT_EQ(keys.lastIndexOf(Key{7, true}, false), 1);
    EXPECT_FALSE(keys.contains(Key{3, false}, false));
}

TEST(ArrayTest, ContainsScansFromTheEnd) {
    struct Probe {
        int id = 0;
        // Set in the searched probe only. The stored probes keep null, so calling equals on one of
        // them would write through a null pointer.
        std::vector<int>* seen = nullptr;
        bool equals(const Probe& element) const {
            seen->push_back(element.id);
            return element.id == id;
        }
        int32_t hashCode() const { return id; }
    };
    std::vector<int> seen;
    Array<Probe> array;
    array.add(Probe{1}, Probe{2}, Probe{3});
    EXPECT_TRUE(array.contains(Probe{2, &seen}, false));
    // The scan meets 3 first, then 2, and stops there, so 1 is not compared.
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
}

// An empty other array is contained in full, since no element is missing, yet it shares no
// element, so the two answers differ.
TEST(ArrayTest, ContainsAllAndAny) {
    const Array<int> array = Array<int>::with(1, 2, 3);
    struct Case {
        Array<int> other;
        bool all;
        bool any;
    };
    const std::vector<Case> cases = {
        {Array<int>(), true, false},
        {Array<int>::with(3, 1), true, true},
        {Array<int>::with(1, 4), false, true},
        {Array<int>::with(4, 5), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(array.containsAll(c.other, false), c.all) << c.other.toString();
        EXPECT_EQ(array.containsAny(c.other, false), c.any) << c.other.toString();
    }
}

TEST(ArrayTest, RemoveAndReplaceByValue) {
    Array<int> array = Array<int>::with(1, 2, 1, 3, 1);
    EXPECT_TRUE(array.removeValue(1, false));
    EXPECT_EQ(array.toString(), "[2, 1, 3, 1]") << "only the first occurrence goes";
    EXPECT_FALSE(array.removeValue(7, false));

    // Each element of the given array removes one match: the 1 takes the first remaining 1, the 3
    // goes, and the 9 finds nothing. From 2, 1, 3, 1 this leaves 2, 1. The result is true as soon
    // as one element was removed.
    EXPECT_TRUE(array.removeAll(Array<int>::with(1, 3, 9), false));
    EXPECT_EQ(array.toString(), "[2, 1]") << "one match per element of the other array";
    EXPECT_FALSE(array.removeAll(Array<int>::with(9), false));

    Array<int> replaced = Array<int>::with(4, 5, 4, 4);
    EXPECT_TRUE(replaced.replaceFirst(4, false, 0));
    EXPECT_EQ(replaced.toString(), "[0, 5, 4, 4]");
    EXPECT_FALSE(replaced.replaceFirst(9, false, 0));
    // The middle argument chooses identity, the last is the replacement. replaceAll returns the
    // number of replaced elements, so no match gives 0 rather than false.
    EXPECT_EQ(replaced.replaceAll(4, false, 7), 2);
    EXPECT_EQ(replaced.toString(), "[0, 5, 7, 7]");
    EXPECT_EQ(replaced.replaceAll(9, false, 7), 0);
}

// Arguments may refer to the array's own storage, which the operation is about to change. Each
// block checks that the values count as they were when the call began.
TEST(ArrayTest, OperationsFedFromTheArrayItselfSeeItAsItWasAtTheCall) {
    Array<int> doubled = Array<int>::with(1, 2, 3);
    doubled.addAll(doubled);
    EXPECT_EQ(doubled.toString(), "[1, 2, 3, 1, 2, 3]");

    Array<int> emptied = Array<int>::with(1, 2, 3, 2);
    EXPECT_TRUE(emptied.removeAll(emptied, false));
    EXPECT_EQ(emptied.size, 0);

    Array<int> replaced = Array<int>::with(1, 1, 2);
    // The searched value is a reference to position 0, which the first replacement turns into 5.
    // Reading it again afterwards would miss the 1 at position 1 and return 1 instead of 2.
    EXPECT_EQ(replaced.replaceAll(replaced.items[0], false, 5), 2);
    EXPECT_EQ(replaced.toString(), "[5, 5, 2]");

    // Adding elements of the array itself when the add grows the storage.
    const std::string text(40, 'x');
    Array<std::string> grown = Array<std::string>::with(text, "b");
    // The storage holds exactly two elements, so this add must grow while its arguments still
    // refer to the old storage. The values have to be preserved before that storage goes.
    grown.add(grown.items[1], grown.items[0], grown.items[1], grown.items[0]);
    // Shrinking makes the array full again, so adding a single own element goes through growth as
    // well.
    grown.shrink();
    grown.add(grown.items[0]);
    EXPECT_EQ(grown.toArray(), (std::vector<std::string>{text, "b", "b", text, "b", text, text}));
}

// The range form takes a start and a count, so 1, 2 picks the elements 2 and 3, and 2, 1 picks the
// 7.
TEST(ArrayTest, AddAllRanges) {
    Array<int> array = Array<int>::with(9);
    array.addAll(Array<int>::with(1, 2, 3, 4), 1, 2);
    array.addAll(std::vector<int>{5, 6, 7}, 2, 1);
    array.addAll(std::vector<int>{8});
    EXPECT_EQ(array.toString(), "[9, 2, 3, 7, 8]");
}

TEST(ArrayTest, EqualityAndHash) {
    const Array<int> a = Array<int>::with(1, 2);
    // A different capacity must have no influence on equality or hash.
    Array<int> b(true, 40);
    b.add(1, 2);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The hash starts at 1 and takes 31 times the previous value plus the element: 31 + 1 = 32,
    // then 32 x 31 + 2 = 994. A null adds 0, which gives 31 for the array with a single null.
    EXPECT_EQ(a.hashCode(), 994);
    EXPECT_EQ(Array<int>().hashCode(), 1);
    EXPECT_EQ(Array<const char*>::with(nullptr).hashCode(), 31);
    EXPECT_FALSE(a.equals(Array<int>::with(1, 2, 3)));
    EXPECT_FALSE(a.equals(Array<int>::with(2, 1)));

    Array<int> unordered(false, 4);
    unordered.add(1, 2);
    Array<int> unorderedTwin(false, 4);
    unorderedTwin.add(1, 2);
    // An unordered array equals itself and nothing else here, not even another with the same
    // elements in the same positions. Both arrays must be ordered for the elements to be compared.
    EXPECT_TRUE(unordered.equals(unordered));
    EXPECT_FALSE(unordered.equals(unorderedTwin));
    EXPECT_FALSE(unordered.equals(a));
    EXPECT_FALSE(a.equals(unordered));
    EXPECT_EQ(unordered.hashCode(), unordered.hashCode());

    char x1[] = "x";
    char x2[] = "x";
    const Array<const char*> left = Array<const char*>::with(x1, nullptr);
    const Array<const char*> right = Array<const char*>::with(x2, nullptr);
    // The buffers differ but their text is the same, so content equality holds and identity does
    // not. Nulls match each other in both forms.
    EXPECT_TRUE(left.equals(right));
    EXPECT_FALSE(left.equalsIdentity(right));
    EXPECT_TRUE(left.equalsIdentity(Array<const char*>::with(x1, nullptr)));
    EXPECT_FALSE(left.equals(Array<const char*>::with(nullptr, x2)));
}

TEST(ArrayTest, TextForms) {
    EXPECT_EQ(Array<std::optional<int>>::with(1, std::nullopt).toString(), "[1, null]");
    EXPECT_EQ(Array<int>().toString(), "[]");
    // With a separator argument the text has no brackets, so an empty array gives an empty string
    // instead of \"[]\".
    EXPECT_EQ(Array<std::string>::with("a", "b").toString("|"), "a|b");
    EXPECT_EQ(Array<int>().toString("|"), "");
    EXPECT_EQ(Array<float>::with(1.0f, 2.5f).toString(), "[1.0, 2.5]");
    EXPECT_EQ(Array<Key>::with(Key{3}, Key{0, true}).toString(", "), "3, *");
}

TEST(ArrayTest, ToArrayHoldsExactlyTheElements) {
    Array<int> array;
    array.add(4, 5);
    // The array reserves 16 slots, but the result must end with the second element.
    EXPECT_EQ(array.toArray(), (std::vector<int>{4, 5}));
}

// The array hands out two cached iterators in turn, and each request invalidates the one given
// before. Loops in sequence work because the earlier one is finished by the time its iterator
// becomes invalid.
TEST(ArrayTest, IteratorsAlternateAndANestedLoopFailsTheOuterOne) {
    Array<int> array = Array<int>::with(1, 2, 3);
    Array<int>::ArrayIterator& first = array.iterator();
    Array<int>::ArrayIterator& second = array.iterator();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&array.iterator(), &first) << "the two cached iterators alternate";

    int sum = 0;
    for (int value : array) sum += value;
    for (int value : array) sum += value;
    EXPECT_EQ(sum, 12) << "loops one after the other work";

    std::vector<int> outerSeen;
    // The inner loop takes the other cached iterator and runs to its end. The outer one finds
    // itself invalid when it wants to advance, so only the 1 has been recorded.
    const std::string failure = failureOf([&] {
        for (int outer : array) {
            outerSeen.push_back(outer);
            for (int inner : array) (void)inner;
        }
    });
    EXPECT_EQ(failure, "engine: #iterator() cannot be used nested.");
    EXPECT_EQ(outerSeen, (std::vector<int>{1})) << "the outer loop fails at its next step";

    Array<int>::ArrayIterator& stale = array.iterator();
    array.iterator();
    EXPECT_EQ(failureOf([&] { stale.hasNext(); }), "engine: #iterator() cannot be used nested.");
    EXPECT_EQ(failureOf([&] { stale.next(); }), "engine: #iterator() cannot be used nested.");
    // Moves the outdated iterator to the end by hand. Its next call now reports the missing
    // element instead of the nesting error, which fixes the order of the two checks.
    stale.index = 3;
    EXPECT_EQ(failureOf([&] { stale.next(); }), "no-such-element: 3") << "the end is tested before validity";
}

TEST(ArrayTest, AllocatedIteratorsNest) {
    Array<int> array = Array<int>::with(1, 2);
    int pairs = 0;
    {
        // While the guard lives, each loop gets an iterator of its own. The sum over all pairs is
        // (1 + 2) x (1 + 2) = 9.
        const support::AllocatingIterators allocating;
        for (int outer : array) {
            for (int inner : array) pairs += outer * inner;
        }
        EXPECT_NE(&array.iterator(), &array.iterator());
    }
    EXPECT_EQ(pairs, 9);
}

// Removal steps the cursor back onto the freed position. Unordered, removing the 2 brings the 4 to
// position 1, where it is visited next and removed in turn, and then comes the 3. Without the step
// back the moved element would be skipped.
TEST(ArrayTest, IteratorRemoveTakesTheElementJustReturned) {
    struct Case {
        bool ordered;
        std::vector<int> visited;
        std::string remaining;
    };
    const std::vector<Case> cases = {
        {true, {1, 2, 3, 4}, "[1, 3]"},
        {false, {1, 2, 4, 3}, "[1, 3]"},
    };
    for (const Case& c : cases) {
        Array<int> array(c.ordered, 4);
        array.add(1, 2, 3, 4);
        std::vector<int> visited;
        Array<int>::ArrayIterator& it = array.iterator();
        while (it.hasNext()) {
            const int value = it.next();
            visited.push_back(value);
            if (value % 2 == 0) it.remove();
        }
        EXPECT_EQ(visited, c.visited) << "ordered=" << c.ordered;
        EXPECT_EQ(array.toString(), c.remaining) << "ordered=" << c.ordered;
    }

    Array<int> fixed = Array<int>::with(1);
    Array<int>::ArrayIterable readOnly(fixed, false);
    Array<int>::ArrayIterator& it = readOnly.iterator();
    // An element must have been returned first, so that the failure comes from the iterable's ban
    // on removal and not from a missing position.
    it.next();
    EXPECT_EQ(failureOf([&] { it.remove(); }), "engine: Remove not allowed.");
    EXPECT_EQ(fixed.size, 1);
}

TEST(ArrayTest, IteratorIsIterableFromItsPosition) {
    Array<int> array = Array<int>::with(1, 2, 3);
    Array<int>::ArrayIterator& it = array.iterator();
    it.next();
    std::vector<int> rest;
    // An iterator can drive a range loop itself and goes on from where it stands, so the 1 already
    // taken is not repeated.
    for (int value : it.iterator()) rest.push_back(value);
    EXPECT_EQ(rest, (std::vector<int>{2, 3}));
    it.reset();
    EXPECT_EQ(it.next(), 1);
}

// Compound operations are reported before the steps they consist of. Adding has no kind of its own
// and shows up only through the growth it causes, and searches report nothing.
TEST(ArrayTest, EveryChangeReachesTheHookFirstAndReadsNever) {
    struct Case {
        const char* name;
        std::function<void(RecordingArray&)> action;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"removeValue", [](RecordingArray& a) { a.removeValue(2, false); }, {"removeValue", "removeIndex"}},
        {"removeAll", [](RecordingArray& a) { a.removeAll(Array<int>::with(1, 3), false); }, {"removeAll", "removeIndex", "removeIndex"}},
        {"containsAll", [](RecordingArray& a) { a.containsAll(Array<int>::with(1, 2), false); }, {}},
        {"containsAny", [](RecordingArray& a) { a.containsAny(Array<int>::with(5), false); }, {}},
        {"setSize", [](RecordingArray& a) { a.setSize(20); }, {"truncate", "resize"}},
        {"add growth", [](RecordingArray& a) { a.add(4); }, {"resize"}},
        {"shrink", [](RecordingArray& a) { a.shrink(); }, {}},
        {"addAll(Array)", [](RecordingArray& a) { a.addAll(Array<int>::with(7)); }, {"resize"}},
        {"addAll(Array, start, count)", [](RecordingArray& a) { a.addAll(Array<int>::with(7, 8), 1, 1); }, {"resize"}},
        {"addAll(vector)", [](RecordingArray& a) { a.addAll(std::vector<int>{7}); }, {"resize"}},
        {"iterator remove", [](RecordingArray& a) { auto& it = a.iterator(); it.next(); it.remove(); }, {"removeIndex"}},
        {"set", [](RecordingArray& a) { a.set(0, 9); }, {"replace"}},
        {"replaceAll", [](RecordingArray& a) { a.replaceAll(1, false, 9); }, {"replace"}},
        {"insert", [](RecordingArray& a) { a.insert(0, 9); }, {"insert", "resize"}},
        {"swap", [](RecordingArray& a) { a.swap(0, 1); }, {"reorder"}},
        {"sort", [](RecordingArray& a) { a.sort(); }, {"reorder"}},
        {"pop", [](RecordingArray& a) { a.pop(); }, {"pop"}},
        {"removeRange", [](RecordingArray& a) { a.removeRange(0, 1); }, {"removeRange"}},
        {"clear", [](RecordingArray& a) { a.clear(); }, {"clear"}},
    };
    for (const Case& c : cases) {
        // Filled exactly to its capacity of 3, so the setup records no growth, later additions
        // must, and shrink finds nothing to do.
        RecordingArray array(true, 3);
        array.add(1, 2, 3);
        c.action(array);
        EXPECT_EQ(array.calls, c.calls) << c.name;
    }

    RecordingArray other(true, 2);
    other.add(1, 2);
    Array<int> target = Array<int>::with(2);
    target.removeAll(other, false);
    EXPECT_TRUE(other.calls.empty()) << "removeAll only reads the other array";
}

// select returns a view that tests the elements while the loop runs. Because null can be an
// element that passes, it cannot serve as the sign that the end was reached.
TEST(ArrayTest, SelectDeliversPassingElementsLazily) {
    Array<const char*> array = Array<const char*>::with("a", nullptr, "bb", "c", nullptr);
    std::vector<std::string> seen;
    for (const char* value : array.select([](const char* const& v) { return v == nullptr || v[0] != 'b'; })) {
        seen.push_back(value == nullptr ? "null" : value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "null", "c", "null"})) << "passing nulls are delivered too";

    auto& view = array.select([](const char* const& v) { return v == nullptr; });
    // The second call puts a new test into the same view object, so the reference held in view now
    // filters for non-null elements as well. A caller needing two filters at once cannot rely on
    // this view.
    auto& again = array.select([](const char* const& v) { return v != nullptr; });
    EXPECT_EQ(&view, &again) << "one cached view, re-targeted";
    int count = 0;
    for (const char* value : view) {
        EXPECT_NE(value, nullptr);
        count++;
    }
    EXPECT_EQ(count, 3) << "the latest test wins";

    // Selection also accepts a predicate object, which can carry its own state, here the length a
    // word has to exceed.
    struct Longer : Predicate<std::string> {
        size_t min = 0;
        bool evaluate(const std::string& value) override { return value.size() > min; }
    } longer;
    longer.min = 1;
    Array<std::string> words = Array<std::string>::with("a", "bb", "ccc");
    std::vector<std::string> long_;
    for (const std::string& word : words.select(longer)) long_.push_back(word);
    EXPECT_EQ(long_, (std::vector<std::string>{"bb", "ccc"}));
}

// hasNext has to run ahead to find a passing element and keeps it until next is called. Calling it
// twice must not drop the 2.
TEST(ArrayTest, PredicateIteratorProtocol) {
    Array<int> array = Array<int>::with(1, 2, 3, 4);
    auto& it = array.select([](const int& v) { return v % 2 == 0; }).iterator();
    EXPECT_TRUE(it.hasNext());
    EXPECT_TRUE(it.hasNext()) << "a pending look-ahead is kept";
    // The cursor already stands past the element found ahead, so a removal now would not concern
    // the element last returned. It is allowed again once next has delivered the 2.
    EXPECT_EQ(failureOf([&] { it.remove(); }), "engine: Cannot remove between a call to hasNext() and next().");
    EXPECT_EQ(it.next(), 2);
    it.remove();
    EXPECT_EQ(array.toString(), "[1, 3, 4]");
    EXPECT_EQ(it.next(), 4);
    EXPECT_FALSE(it.hasNext());
    EXPECT_EQ(it.next(), 0) << "past the end, next() gives the null value";

    // Asking again rewinds and re-targets the same iterator object, so an iterator obtained
    // earlier does not keep its own position.
    auto& fresh = array.select([](const int& v) { return v > 10; }).iterator();
    EXPECT_EQ(&fresh, &it) << "the view re-arms its one iterator";
    EXPECT_FALSE(fresh.hasNext());
}

TEST(ArrayTest, SortsAreStableAndSelectionRanks) {
    using Pair = std::pair<int, char>;
    Array<Pair> pairs = Array<Pair>::with(Pair{2, 'a'}, Pair{1, 'b'}, Pair{2, 'c'}, Pair{1, 'd'});
    // The comparator looks at the number only, so elements with the same number must keep their
    // order: b before d, then a before c.
    pairs.sort([](const Pair& x, const Pair& y) { return x.first - y.first; });
    std::string order;
    for (const Pair& p : pairs) order += p.second;
    EXPECT_EQ(order, "bdac");

    // The capacity of 8 leaves four unused zeros. Sorting the whole storage would bring them to
    // the front and push the real elements out of the live part.
    Array<int> numbers(true, 8);
    numbers.add(5, 3, 9, 1);
    numbers.sort();
    EXPECT_EQ(numbers.toString(), "[1, 3, 5, 9]");
    EXPECT_EQ(storage(numbers), (std::vector<int>{1, 3, 5, 9, 0, 0, 0, 0})) << "only the elements are sorted";

    const Comparator<int> ascending = [](const int& x, const int& y) { return x - y; };
    Array<int> ranked = Array<int>::with(7, 3, 9, 1, 5);
    // Rank 1 is the lowest under the comparator; in 1, 3, 5, 7, 9 the third is 5.
    EXPECT_EQ(ranked.selectRanked(ascending, 1), 1);
    EXPECT_EQ(ranked.selectRanked(ascending, 3), 5);
    Array<int> indexed = Array<int>::with(3, 1, 1);
    // Both 1s share the lowest value, and the index of the first is expected. The array still has
    // its original order afterwards.
    EXPECT_EQ(indexed.selectRankedIndex(ascending, 1), 1);
    EXPECT_EQ(indexed.toString(), "[3, 1, 1]");
}

// The generator is shared by the process, so each test starts from the same seed, and the reset
// keeps the sequence away from other tests.
class ArrayRandomTest : public ::testing::Test {
protected:
    void SetUp() override { math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(42)); }
    void TearDown() override { math::MathUtils::resetForTests(); }
};

TEST_F(ArrayRandomTest, ShuffleDrawsFromTheTopDown) {
    Array<int> array = counting(6);
    array.shuffle();

    // Seeding again replays the same draws for the reference shuffle below. It draws once per
    // position, from 5 down to and including 0, with i itself as a possible partner.
    math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(42));
    std::vector<int> expected{0, 1, 2, 3, 4, 5};
    for (int32_t i = 5; i >= 0; i--) std::swap(expected[i], expected[math::MathUtils::random(i)]);
    EXPECT_EQ(array.toArray(), expected);
}

TEST_F(ArrayRandomTest, RandomPicksAnElementOrNull) {
    // An empty array gives null and must not use up a draw, because the pick below is compared
    // with the first draw after a new seeding.
    EXPECT_EQ(Array<const char*>().random(), nullptr);
    const Array<int> array = Array<int>::with(10, 20, 30);
    const int picked = array.random();
    math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(42));
    EXPECT_EQ(picked, array.items[math::MathUtils::random(0, 2)]);
}

TEST(ArrayTest, MoveOnlyElementsCanBeAddedMovedAndRemoved) {
    // A capacity of 1 forces growth on the second add, which has to move the pointers since they
    // cannot be copied.
    Array<std::unique_ptr<int>> array(true, 1);
    array.add(std::make_unique<int>(1));
    array.add(std::make_unique<int>(2));
    array.insert(0, std::make_unique<int>(0));
    EXPECT_EQ(array.toString(), "[0, 1, 2]");
    EXPECT_EQ(*array.removeIndex(1), 1);
    EXPECT_EQ(*array.pop(), 2);
    // The pointer was moved out by pop, so its slot is empty and the array no longer owns the
    // number.
    EXPECT_EQ(array.items[1], nullptr);
    // One element is left, so nothing changes places; the call shows that sorting compiles for
    // elements that can only be moved.
    array.sort([](const std::unique_ptr<int>& x, const std::unique_ptr<int>& y) { return *y - *x; });
    EXPECT_EQ(*array.first(), 0);
}

// Members are not virtual: an operation the element type cannot support does not compile, and
// the others still do.
struct PlainElement {
    int value = 0;
};
// These concepts ask whether a call would compile. They can answer false only if the array
// constrains its methods in their declarations; an error inside a method body would stop the build
// instead.
template <typename T>
concept ComparesElements = requires(Array<T>& a, const T& value) { a.contains(value, false); };
template <typename T>
concept SortsNaturally = requires(Array<T>& a) { a.sort(); };
template <typename T>
concept CopiesElements = requires(Array<T>& a, const T& value) { a.add(value); };
// Checked during compilation: an element with neither equality nor order can still be stored and
// copied, but not searched for or sorted.
static_assert(!ComparesElements<PlainElement> && !SortsNaturally<PlainElement> && CopiesElements<PlainElement>);
static_assert(ComparesElements<int> && SortsNaturally<int>);
// Copying must be ruled out for the array as a whole too, not only for adding a single element by
// const reference.
static_assert(!std::is_copy_constructible_v<Array<std::unique_ptr<int>>> && !CopiesElements<std::unique_ptr<int>>);

// Reading and removing by index need no comparison, so they work for an element type without
// equality.
TEST(ArrayTest, ElementsWithoutEqualityOrOrderFailOnlyWhenCompared) {
    Array<PlainElement> array;
    array.add(PlainElement{1});
    EXPECT_EQ(array.get(0).value, 1);
    EXPECT_EQ(array.removeIndex(0).value, 1);
}

}  // namespace
}  // namespace doz::utils
