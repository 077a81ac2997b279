/*
 * Drives DelayedRemovalArray through walks, the stretch between begin() and end(), and checks its
 * contents at each stage. During a walk removals are only recorded while appends take effect at
 * once, so size and toString() still include the elements on their way out; the outermost end()
 * then applies the records. Most tests start from the three elements of abc(), and those that
 * expect a refusal turn it into text with delayedRemovalFailureOf, so that kind and message are
 * compared together.
 */
#include "doz/utils/DelayedRemovalArray.h"
#include "doz/utils/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace doz::utils {
namespace {

using Texts = DelayedRemovalArray<std::string>;

// Passing false gives the unordered array, where a removal fills the gap with the last element
// instead of shifting the rest: taking index 0 out leaves [c, b], not [b, c].
Texts abc(bool ordered = true) {
    Texts array(ordered, 3);
    array.add("a", "b", "c");
    return array;
}

/// "<kind>: <message>" of the failure of action, or "no failure".
std::string delayedRemovalFailureOf(const std::function<void()>& action) {
    // Only these two kinds become text. Another exception leaves the helper and fails the test
    // through gtest, so it cannot pass as "no failure".
    try {
        action();
    } catch (const IndexOutOfBoundsException& e) {
        return std::string("out-of-range: ") + e.what();
    } catch (const IllegalStateException& e) {
        return std::string("invalid-state: ") + e.what();
    }
    return "no failure";
}

TEST(DelayedRemovalArrayTest, RemovalsWaitForTheEndOfTheWalk) {
    Texts array = abc();
    array.begin();
    EXPECT_TRUE(array.removeValue("b", false));
    EXPECT_EQ(array.size, 3);
    EXPECT_EQ(array.toString(), "[a, b, c]");
    array.end();
    EXPECT_EQ(array.toString(), "[a, c]");
}

TEST(DelayedRemovalArrayTest, RecordedIndexesNameThePositionsAtTheStartOfTheWalk) {
    struct Case {
        bool ordered;
        std::function<void(Texts&)> removals;
        std::string result;
    };
    // Records may arrive out of order, repeat or overlap, yet a position is removed once. The
    // results fit removal from the highest index down: in the last row [a, b, c, d] loses 3 first,
    // then 1, whose gap c fills, giving [a, c]. Starting with 1 would leave three elements and put
    // index 3 out of range.
    const std::vector<Case> cases = {
        {true, [](Texts& a) { a.removeIndex(2); a.removeIndex(0); }, "[b]"},
        {true, [](Texts& a) { a.removeIndex(0); a.removeIndex(2); }, "[b]"},
        {false, [](Texts& a) { a.removeIndex(0); a.removeIndex(2); }, "[b]"},
        {false, [](Texts& a) { a.removeIndex(0); a.removeIndex(0); }, "[c, b]"},
        {true, [](Texts& a) { a.removeRange(0, 1); a.removeIndex(1); }, "[c]"},
        {false, [](Texts& a) { a.add("d"); a.removeIndex(1); a.removeIndex(3); }, "[a, c]"},
    };
    for (const Case& c : cases) {
        Texts array = abc(c.ordered);
        array.begin();
        c.removals(array);
        array.end();
        EXPECT_EQ(array.toString(), c.result) << "ordered=" << c.ordered;
    }
}

TEST(DelayedRemovalArrayTest, ARecordedRemovalReturnsTheElementStillThere) {
    Texts array = abc();
    array.begin();
    EXPECT_EQ(array.removeIndex(1), "b");
    EXPECT_EQ(array.get(1), "b");
    array.end();
    EXPECT_EQ(array.toString(), "[a, c]");
}

TEST(DelayedRemovalArrayTest, ClearDuringAWalkSparesLaterAppends) {
    Texts array = abc();
    array.begin();
    array.clear();
    EXPECT_EQ(array.size, 3);
    // x lands at index 3, behind the three elements that clear() marked. The mark covers what was
    // there at the time of the call, so x survives end().
    array.add("x");
    EXPECT_FALSE(array.removeValue("y", false));
    array.end();
    EXPECT_EQ(array.toString(), "[x]");

    Texts cleared = abc();
    cleared.begin();
    // Index 1 is now recorded twice, once by itself and once through clear(). It must still count
    // as one removal out of three.
    cleared.removeIndex(1);
    cleared.clear();
    cleared.end();
    EXPECT_EQ(cleared.toString(), "[]");

    Texts mixed = abc(false);
    mixed.begin();
    mixed.clear();
    mixed.add("x", "y");
    // Index 0 is already covered by clear(). Index 4 is y, because the old a, b and c still hold 0
    // to 2 and x holds 3.
    mixed.removeIndex(0);
    mixed.removeIndex(4);
    mixed.end();
    EXPECT_EQ(mixed.toString(), "[x]");
}

TEST(DelayedRemovalArrayTest, OtherChangesAreRefusedDuringAWalk) {
    const Comparator<std::string> order = [](const std::string& x, const std::string& y) { return x.compare(y); };
    const std::vector<std::pair<const char*, std::function<void(Texts&)>>> cases = {
        {"set", [](Texts& a) { a.set(0, "z"); }},
        {"insert", [](Texts& a) { a.insert(0, "z"); }},
        {"insertRange", [](Texts& a) { a.insertRange(0, 1); }},
        {"swap", [](Texts& a) { a.swap(0, 1); }},
        {"replaceFirst", [](Texts& a) { a.replaceFirst("a", false, "z"); }},
        {"replaceAll", [](Texts& a) { a.replaceAll("a", false, "z"); }},
        {"pop", [](Texts& a) { a.pop(); }},
        {"sort", [](Texts& a) { a.sort(); }},
        {"sort with a comparator", [&](Texts& a) { a.sort(order); }},
        {"reverse", [](Texts& a) { a.reverse(); }},
        {"shuffle", [](Texts& a) { a.shuffle(); }},
        {"truncate", [](Texts& a) { a.truncate(1); }},
        {"setSize", [](Texts& a) { a.setSize(5); }},
    };
    for (const auto& [name, change] : cases) {
        Texts array(true, 3);
        // The order c, a, b is neither sorted nor its own reverse, so a sort, reverse or swap that
        // ran before being refused would show in the text.
        array.add("c", "a", "b");
        array.begin();
        EXPECT_EQ(delayedRemovalFailureOf([&, &change = change] { change(array); }), "invalid-state: Invalid between begin/end.") << name;
        EXPECT_EQ(array.toString(), "[c, a, b]") << name;
        // The backing storage is checked too, since insertRange or setSize could grow it before
        // the refusal while the text stayed the same.
        EXPECT_EQ(array.items.size(), 3u) << name;
        array.end();
        EXPECT_EQ(delayedRemovalFailureOf([&, &change = change] { change(array); }), "no failure") << name << " after the walk";
    }
}

TEST(DelayedRemovalArrayTest, NestedWalksApplyAtTheOutermostEnd) {
    Texts array = abc();
    array.begin();
    array.begin();
    array.removeIndex(0);
    // This closes only the inner begin(), so the removal of index 0 stays pending for the outer
    // walk.
    array.end();
    EXPECT_EQ(array.toString(), "[a, b, c]");
    array.end();
    EXPECT_EQ(array.toString(), "[b, c]");
    EXPECT_EQ(delayedRemovalFailureOf([&] { array.end(); }), "invalid-state: begin must be called before end.");
    EXPECT_EQ(array.toString(), "[b, c]");
}

TEST(DelayedRemovalArrayTest, RemovingAValueAgainReachesItsNextOccurrence) {
    Texts array = Texts::with("a", "b", "a");
    array.begin();
    // The first call records index 0. The second has to skip that pending match and record index
    // 2, although both still hold "a".
    EXPECT_TRUE(array.removeValue("a", false));
    EXPECT_TRUE(array.removeValue("a", false));
    EXPECT_FALSE(array.removeValue("a", false)) << "every occurrence is already on its way out";
    array.end();
    EXPECT_EQ(array.toString(), "[b]");
}

TEST(DelayedRemovalArrayTest, ABadIndexFailsBeforeAnythingIsRecorded) {
    Texts array = abc();
    array.begin();
    array.removeIndex(0);
    // The pending removal does not lower the size, so 3 is the first bad index. A range includes
    // its end, which makes 3 too far there as well. Had removeRange(1, 3) recorded 1 and 2 before
    // failing, end() would leave [] instead of [b, c].
    EXPECT_EQ(delayedRemovalFailureOf([&] { array.removeIndex(3); }), "out-of-range: index can't be >= size: 3 >= 3");
    EXPECT_EQ(delayedRemovalFailureOf([&] { array.removeRange(1, 3); }), "out-of-range: end can't be >= size: 3 >= 3");
    EXPECT_EQ(delayedRemovalFailureOf([&] { array.removeRange(2, 1); }), "out-of-range: start can't be > end: 2 > 1");
    EXPECT_EQ(delayedRemovalFailureOf([&] { array.end(); }), "no failure");
    EXPECT_EQ(array.toString(), "[b, c]");
}

TEST(DelayedRemovalArrayTest, RemoveAllDuringAWalkFindsEveryMatch) {
    Texts array = Texts::with("x", "y", "z", "x");
    array.begin();
    EXPECT_TRUE(array.removeAll(Array<std::string>::with("x", "y", "z", "x", "x"), false));
    // The only y is already pending, so there is nothing new to record and the answer is false.
    EXPECT_FALSE(array.removeAll(Array<std::string>::with("y"), false));
    array.end();
    EXPECT_EQ(array.toString(), "[]");
}

TEST(DelayedRemovalArrayTest, IteratorRemoveDuringAWalkVisitsEveryElementOnce) {
    Texts array = abc();
    std::vector<std::string> visited;
    array.begin();
    Texts::ArrayIterator& it = array.iterator();
    // Bounded, so that a walk that revisits elements fails instead of running on.
    while (it.hasNext() && visited.size() < 10) {
        visited.push_back(it.next());
        // An immediate removal shifts the next element into the current slot, so the iterator has
        // to stay there. A recorded one shifts nothing, and staying would visit the same element
        // again.
        it.remove();
    }
    array.end();
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(array.size, 0);
}

TEST(DelayedRemovalArrayTest, OutsideAWalkItIsAPlainArray) {
    Texts array = abc();
    EXPECT_EQ(array.removeIndex(0), "a");
    EXPECT_TRUE(array.removeValue("c", false));
    array.add("d");
    array.sort();
    EXPECT_EQ(array.toString(), "[b, d]");
    array.clear();
    EXPECT_EQ(array.size, 0);

    const DelayedRemovalArray<int> copy(Array<int>::with(1, 2));
    EXPECT_EQ(copy.toString(), "[1, 2]");
}

}  // namespace
}  // namespace doz::utils
