/*
 * Runs one set of checks over five array classes that differ in their element type. Typed tests
 * walk constant case tables; `apply` turns each row's `Step` into a call on the array and returns
 * the result as a double, so a row is written once and runs for each class. `make` builds arrays
 * from number text and `contents` turns them back into text for comparison. The plain tests cover
 * what depends on the element type, such as hashing, float equality, wrap-around and text forms.
 * Tests that replace the shared random generator have to reset it afterwards.
 */
#include "doz/utils/ByteArray.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/FloatArray.h"
#include "doz/utils/IntArray.h"
#include "doz/utils/LongArray.h"
#include "doz/utils/ShortArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "support/ScriptedRandom.h"

namespace doz::utils {
namespace {

// Taken from the storage vector, so the helpers need no list that pairs each class with its number
// type.
template <typename A>
using ElementOf = typename decltype(A::items)::value_type;

/// The numbers of a text such as "1 -2 3".
std::vector<int> numbers(const char* text) {
    std::vector<int> out;
    // strtol skips spaces and sets `end` behind the number it read. "1 -2" yields 1, then -2; at
    // the end of the text no digits are found, `end` stays equal to `text`, and the loop returns.
    // Empty text gives an empty list.
    for (char* end = nullptr;; text = end) {
        const long value = std::strtol(text, &end, 10);
        if (end == text) return out;
        out.push_back(static_cast<int>(value));
    }
}

/// An array of the given values ("1 2 3") whose capacity equals their count.
template <typename A>
A make(const char* values, bool ordered = true) {
    const std::vector<int> parsed = numbers(values);
    // With no spare room, the first step that adds an element also has to grow the storage. Empty
    // text gives a capacity of 0.
    A array(ordered, static_cast<int32_t>(parsed.size()));
    for (int v : parsed) array.add(static_cast<ElementOf<A>>(v));
    return array;
}

/// Elements 0 .. size - 1 as whole numbers ("1 2 3"), so one expectation serves every member.
template <typename A>
std::string contents(const A& array) {
    std::string out;
    // Stops at `size` and not at the length of `items`, which may hold unused slots behind the
    // elements.
    for (int32_t i = 0; i < array.size; i++) {
        if (i > 0) out += ' ';
        // std::to_string would write a float as "1.000000"; the cast makes 1.0f read "1" as for
        // the whole-number classes.
        out += std::to_string(static_cast<int64_t>(array.items[i]));
    }
    return out;
}

// The length of the storage vector is the capacity, while `size` counts the elements in use.
int32_t capacityOf(const auto& array) { return static_cast<int32_t>(array.items.size()); }

enum class Kind { OutOfRange, InvalidArgument, InvalidState };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::OutOfRange: return "out-of-range";
        case Kind::InvalidArgument: return "invalid-argument";
        case Kind::InvalidState: return "invalid-state";
    }
    return "?";
}

// Tests the type by cast, so a class derived from the expected exception passes too.
bool isKind(const std::exception& e, Kind kind) {
    switch (kind) {
        case Kind::OutOfRange: return dynamic_cast<const IndexOutOfBoundsException*>(&e) != nullptr;
        case Kind::InvalidArgument: return dynamic_cast<const IllegalArgumentException*>(&e) != nullptr;
        case Kind::InvalidState: return dynamic_cast<const IllegalStateException*>(&e) != nullptr;
    }
    return false;
}

/// One operation of the case tables below, applied through the same code to every member.
enum class Op {
    // The four bulk forms differ in their source: AddAllRange reads another array of the same
    // class, AddAllSource a plain vector, AddAllOwnStorage the array's own `items`, and AddAllSelf
    // the array as a whole.
    Add1, Add2, Add3, Add4, AddAll, AddAllRange, AddAllSource, AddAllOwnStorage, AddAllSelf, Get, Set, Incr, Mul,
    Insert, InsertRange, Swap, ReplaceFirst, ReplaceAll, RemoveValue, RemoveIndex, RemoveRange, RemoveAll,
    RemoveAllSelf, Pop, Peek, First, EnsureCapacity, SetSize, ClearThenSetSize, Shrink, Truncate, Reverse, Sort
};

// The operation decides what the numbers mean: Insert uses `a` as index and `b` as value,
// RemoveRange as start and end, AddAllRange as start and count. `other` is a number list for
// operations that take a second collection.
struct Step {
    Op op;
    int a = 0;
    int b = 0;
    const char* other = "";
};

/// Applies the step; the operation's result as a double, or NaN when it has none.
template <typename A>
double apply(A& array, const Step& s) {
    using E = ElementOf<A>;
    // NaN can stand for "no result" because no row expects NaN as a real one.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const auto e = [](int v) { return static_cast<E>(v); };
    switch (s.op) {
        case Op::Add1: array.add(e(s.a)); return none;
        // The added values count up from `a`, so a mixed-up argument order shows: Add4 with 1 must
        // give 1 2 3 4.
        case Op::Add2: array.add(e(s.a), e(s.a + 1)); return none;
        case Op::Add3: array.add(e(s.a), e(s.a + 1), e(s.a + 2)); return none;
        case Op::Add4: array.add(e(s.a), e(s.a + 1), e(s.a + 2), e(s.a + 3)); return none;
        case Op::AddAll: {
            std::vector<E> values;
            for (int v : numbers(s.other)) values.push_back(e(v));
            array.addAll(values);
            return none;
        }
        case Op::AddAllRange: array.addAll(make<A>(s.other), s.a, s.b); return none;
        case Op::AddAllSource: {
            std::vector<E> values;
            for (int v : numbers(s.other)) values.push_back(e(v));
            array.addAll(values, s.a, s.b);
            return none;
        }
        // The source lies in the storage that growing replaces, so addAll has to keep those values
        // readable until they are copied.
        case Op::AddAllOwnStorage: array.addAll(std::span<const E>(array.items), s.a, s.b); return none;
        case Op::AddAllSelf: array.addAll(array); return none;
        case Op::Get: return static_cast<double>(array.get(s.a));
        case Op::Set: array.set(s.a, e(s.b)); return none;
        case Op::Incr: array.incr(s.a, e(s.b)); return none;
        case Op::Mul: array.mul(s.a, e(s.b)); return none;
        case Op::Insert: array.insert(s.a, e(s.b)); return none;
        case Op::InsertRange: array.insertRange(s.a, s.b); return none;
        case Op::Swap: array.swap(s.a, s.b); return none;
        // true and false become 1 and 0, which matches the table's `result` field, itself a
        // double.
        case Op::ReplaceFirst: return array.replaceFirst(e(s.a), e(s.b));
        case Op::ReplaceAll: return array.replaceAll(e(s.a), e(s.b));
        case Op::RemoveValue: return array.removeValue(e(s.a));
        case Op::RemoveIndex: return static_cast<double>(array.removeIndex(s.a));
        case Op::RemoveRange: array.removeRange(s.a, s.b); return none;
        case Op::RemoveAll: return array.removeAll(make<A>(s.other));
        // The argument shrinks while it is read, so removeAll must not rely on its length staying
        // the same.
        case Op::RemoveAllSelf: return array.removeAll(array);
        case Op::Pop: return static_cast<double>(array.pop());
        case Op::Peek: return static_cast<double>(array.peek());
        case Op::First: return static_cast<double>(array.first());
        case Op::EnsureCapacity: array.ensureCapacity(s.a); return none;
        case Op::SetSize: array.setSize(s.a); return none;
        // clear leaves the old values in the storage, and setSize makes them elements again.
        case Op::ClearThenSetSize: array.clear(); array.setSize(s.a); return none;
        case Op::Shrink: array.shrink(); return none;
        case Op::Truncate: array.truncate(s.a); return none;
        case Op::Reverse: array.reverse(); return none;
        case Op::Sort: array.sort(); return none;
    }
    return none;
}

// The case tables: constant data shared by every member's typed test; lists of numbers are
// written as text ("1 2 3").

struct GrowthCase {
    const char* name;
    // The test sets the start size after construction, so it must not exceed this capacity, or the
    // setup would already grow the storage.
    int32_t startCapacity;
    int32_t startSize;
    Step step;
    int32_t capacity;
    int32_t size;
};

// Growth is worked out from the size, not the capacity: 15 elements in 16 slots give 15 * 1.75 =
// 26.25, cut to 26. The room needed wins when it is larger, so 20 more on 10 gives 30, and a floor
// of 8 applies to tiny arrays. Adding four at once multiplies by 1.8, so 10 becomes 18. shrink is
// not bound by the floor and can go down to 0.
constexpr GrowthCase kGrowthCases[] = {
    {"empty storage, add", 0, 0, {Op::Add1}, 8, 1},
    {"full 10, add one", 10, 10, {Op::Add1}, 17, 11},
    {"full 10, add two", 10, 10, {Op::Add2}, 17, 12},
    {"full 10, add three", 10, 10, {Op::Add3}, 17, 13},
    {"full 10, add four uses 1.8", 10, 10, {Op::Add4}, 18, 14},
    {"full 5, add four", 5, 5, {Op::Add4}, 9, 9},
    {"add two grows with one slot left", 16, 15, {Op::Add2}, 26, 17},
    {"add three grows with two slots left", 16, 14, {Op::Add3}, 24, 17},
    {"add four fits four slots left", 8, 4, {Op::Add4}, 8, 8},
    {"add two fits three slots left", 16, 13, {Op::Add2}, 16, 15},
    {"insert into full 10", 10, 10, {Op::Insert, 0, 1}, 17, 11},
    {"addAll of 3 on full 10", 10, 10, {Op::AddAll, 0, 0, "1 2 3"}, 17, 13},
    {"addAll of 20 on full 10", 10, 10, {Op::AddAll, 0, 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}, 30,
     30},
    {"addAll into exact room", 10, 7, {Op::AddAll, 0, 0, "1 2 3"}, 10, 10},
    {"insertRange 2 on full 10", 10, 10, {Op::InsertRange, 5, 2}, 17, 12},
    {"ensureCapacity within room", 16, 0, {Op::EnsureCapacity, 16}, 16, 0},
    {"ensureCapacity past room", 10, 10, {Op::EnsureCapacity, 1}, 17, 10},
    {"setSize past capacity", 16, 0, {Op::SetSize, 20}, 20, 20},
    {"setSize small on empty storage", 0, 0, {Op::SetSize, 3}, 8, 3},
    {"shrink", 10, 9, {Op::Shrink}, 9, 9},
    {"shrink to nothing", 10, 0, {Op::Shrink}, 0, 0},
};

struct MoveCase {
    const char* name;
    // When false, the array may move elements from one end of a gap to the other instead of
    // shifting them all, so the same step has a different expected order.
    bool ordered;
    const char* start;
    Step step;
    const char* expected;
    // The returned value, with true as 1 and false as 0, or kNone when the operation returns
    // nothing.
    double result;
};

// NaN is not equal to itself, so rows with this value have to be compared through std::isnan.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kTen = "0 1 2 3 4 5 6 7 8 9";

// Unordered arrays use the end to fill or open a gap. Inserting 9 at 0 in 1 2 3 sends the 1 to the
// end: 9 2 3 1. Both ends of removeRange are included: taking 2 to 3 out of ten elements copies
// the last two, 8 and 9, into the gap. Taking 1 to 3 out of five leaves one element behind the
// range, so only the 4 moves. insertRange does not clear what it opens, so 1 2 3 with two places
// opened at 1 reads 1 2 3 2 3.
constexpr MoveCase kMoveCases[] = {
    {"insert ordered", true, "1 2 3", {Op::Insert, 0, 9}, "9 1 2 3", kNone},
    {"insert unordered", false, "1 2 3", {Op::Insert, 0, 9}, "9 2 3 1", kNone},
    {"insert at size appends", true, "1 2 3", {Op::Insert, 3, 9}, "1 2 3 9", kNone},
    {"insertRange keeps the opened values", true, "1 2 3", {Op::InsertRange, 1, 2}, "1 2 3 2 3", kNone},
    {"removeIndex ordered", true, "1 2 3", {Op::RemoveIndex, 0}, "2 3", 1},
    {"removeIndex unordered", false, "1 2 3", {Op::RemoveIndex, 0}, "3 2", 1},
    {"removeRange one", true, "1 2 3", {Op::RemoveRange, 1, 1}, "1 3", kNone},
    {"removeRange ordered", true, kTen, {Op::RemoveRange, 2, 3}, "0 1 4 5 6 7 8 9", kNone},
    {"removeRange unordered", false, kTen, {Op::RemoveRange, 2, 3}, "0 1 8 9 4 5 6 7", kNone},
    {"removeRange unordered near the end", false, "0 1 2 3 4", {Op::RemoveRange, 1, 3}, "0 4", kNone},
    {"removeValue takes the first only", true, "5 6 5", {Op::RemoveValue, 5}, "6 5", true},
    {"removeValue absent", true, "5 6", {Op::RemoveValue, 7}, "5 6", false},
    {"removeAll once per element", true, "2 1 2 2", {Op::RemoveAll, 0, 0, "2 2"}, "1 2", true},
    {"removeAll nothing", true, "1 2", {Op::RemoveAll, 0, 0, "3"}, "1 2", false},
    {"removeAll of itself", true, "1 2 3", {Op::RemoveAllSelf}, "", true},
    {"addAll of itself", true, "1 2 3", {Op::AddAllSelf}, "1 2 3 1 2 3", kNone},
    {"addAll of its own storage", true, "1 2 3", {Op::AddAllOwnStorage, 1, 2}, "1 2 3 2 3", kNone},
    {"addAll part of another", true, "1", {Op::AddAllRange, 1, 2, "4 5 6"}, "1 5 6", kNone},
    {"addAll part of a storage", true, "1", {Op::AddAllSource, 0, 2, "4 5 6"}, "1 4 5", kNone},
    {"add in argument order", true, "", {Op::Add4, 1}, "1 2 3 4", kNone},
    {"get", true, "4 5", {Op::Get, 1}, "4 5", 5},
    {"set", true, "4 5", {Op::Set, 1, 9}, "4 9", kNone},
    {"swap", true, "1 2 3", {Op::Swap, 0, 2}, "3 2 1", kNone},
    {"replaceFirst", true, "1 2 1", {Op::ReplaceFirst, 1, 7}, "7 2 1", true},
    {"replaceFirst absent", true, "1 2", {Op::ReplaceFirst, 3, 7}, "1 2", false},
    {"replaceAll", true, "1 2 1", {Op::ReplaceAll, 1, 7}, "7 2 7", 2},
    {"reverse odd", true, "1 2 3", {Op::Reverse}, "3 2 1", kNone},
    {"reverse even", true, "1 2 3 4", {Op::Reverse}, "4 3 2 1", kNone},
    {"sort", true, "3 -1 2 0", {Op::Sort}, "-1 0 2 3", kNone},
    {"pop", true, "1 2", {Op::Pop}, "1", 2},
    {"peek", true, "1 2", {Op::Peek}, "1 2", 2},
    {"first", true, "1 2", {Op::First}, "1 2", 1},
    {"truncate above size", true, "1 2 3", {Op::Truncate, 5}, "1 2 3", kNone},
    {"truncate", true, "1 2 3", {Op::Truncate, 1}, "1", kNone},
    {"setSize shows stale values", true, "7 8 9", {Op::ClearThenSetSize, 2}, "7 8", kNone},
    {"setSize after growth shows zeros", true, "7 8 9", {Op::ClearThenSetSize, 20},
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", kNone},
};

struct FailureCase {
    const char* name;
    const char* start;
    Step step;
    Kind kind;
    // Null when only the kind of the failure is fixed.
    const char* message;
};

// Three elements, hence the 3 on the right-hand side of the index messages.
constexpr const char* kThree = "7 8 9";

// Access needs an index below the size, while insertion also allows the size itself, hence ">=" in
// some texts and ">" in others. With two bad arguments the order of the checks decides: swap(3, 9)
// names the first, and removeRange(5, 3) names the end although the start is also past it. A
// negative count needs a check of its own, since 1 + -1 <= 2 passes the sum check. Adding
// INT32_MAX to a size of 3 does not fit in an int, so ensureCapacity has to refuse it before the
// sum can wrap.
constexpr FailureCase kFailureCases[] = {
    {"get", kThree, {Op::Get, 3}, Kind::OutOfRange, "index can't be >= size: 3 >= 3"},
    {"set", kThree, {Op::Set, 3, 1}, Kind::OutOfRange, "index can't be >= size: 3 >= 3"},
    {"incr", kThree, {Op::Incr, 4, 1}, Kind::OutOfRange, "index can't be >= size: 4 >= 3"},
    {"mul", kThree, {Op::Mul, 3, 1}, Kind::OutOfRange, "index can't be >= size: 3 >= 3"},
    {"removeIndex", kThree, {Op::RemoveIndex, 3}, Kind::OutOfRange, "index can't be >= size: 3 >= 3"},
    {"insert", kThree, {Op::Insert, 4, 1}, Kind::OutOfRange, "index can't be > size: 4 > 3"},
    {"insertRange", kThree, {Op::InsertRange, 5, 1}, Kind::OutOfRange, "index can't be > size: 5 > 3"},
    {"swap first", kThree, {Op::Swap, 3, 9}, Kind::OutOfRange, "first can't be >= size: 3 >= 3"},
    {"swap second", kThree, {Op::Swap, 0, 9}, Kind::OutOfRange, "second can't be >= size: 9 >= 3"},
    {"removeRange end", kThree, {Op::RemoveRange, 5, 3}, Kind::OutOfRange, "end can't be >= size: 3 >= 3"},
    {"removeRange start", kThree, {Op::RemoveRange, 2, 1}, Kind::OutOfRange, "start can't be > end: 2 > 1"},
    {"addAll range", kThree, {Op::AddAllRange, 1, 2, "1 2"}, Kind::InvalidArgument,
     "offset + length must be <= size: 1 + 2 <= 2"},
    {"ensureCapacity", kThree, {Op::EnsureCapacity, -1}, Kind::InvalidArgument, "additionalCapacity must be >= 0: -1"},
    {"setSize", kThree, {Op::SetSize, -1}, Kind::InvalidArgument, "newSize must be >= 0: -1"},
    {"truncate", kThree, {Op::Truncate, -1}, Kind::InvalidArgument, "newSize must be >= 0: -1"},
    {"pop", "", {Op::Pop}, Kind::InvalidState, "Array is empty."},
    {"peek", "", {Op::Peek}, Kind::InvalidState, "Array is empty."},
    {"first", "", {Op::First}, Kind::InvalidState, "Array is empty."},
    // Storage bounds: the kind is fixed, the text is ours.
    {"negative get", kThree, {Op::Get, -1}, Kind::OutOfRange, nullptr},
    {"negative insert", kThree, {Op::Insert, -1, 1}, Kind::OutOfRange, nullptr},
    {"negative swap", kThree, {Op::Swap, 0, -1}, Kind::OutOfRange, nullptr},
    {"negative removeRange", kThree, {Op::RemoveRange, -1, 1}, Kind::OutOfRange, nullptr},
    {"addAll past the source", kThree, {Op::AddAllSource, 2, 2, "1 2 3"}, Kind::OutOfRange, nullptr},
    {"addAll negative offset", kThree, {Op::AddAllSource, -1, 1, "1 2 3"}, Kind::OutOfRange, nullptr},
    {"addAll negative count", kThree, {Op::AddAllRange, 1, -1, "1 2"}, Kind::OutOfRange, nullptr},
    {"insertRange negative count", kThree, {Op::InsertRange, 1, -1}, Kind::InvalidArgument, nullptr},
    {"ensureCapacity past the int range", kThree, {Op::EnsureCapacity, INT32_MAX}, Kind::OutOfRange, nullptr},
};

/// Applies the step, expects a failure of the kind (and the message, when given) and no change.
template <typename A>
void expectFailure(const char* name, A& array, const Step& step, Kind kind, const char* message) {
    // Keeps the whole storage and not just the elements. Comparing the vectors also compares their
    // lengths, so an array that grew before it refused the call is caught.
    const std::vector<ElementOf<A>> itemsBefore = array.items;
    const int32_t sizeBefore = array.size;
    try {
        apply(array, step);
        ADD_FAILURE() << name << ": no failure, expected " << kindName(kind);
    } catch (const std::exception& e) {
        // Catching std::exception lets a failure of the wrong kind be reported under the row's
        // name instead of ending the test.
        EXPECT_TRUE(isKind(e, kind)) << name << ": expected " << kindName(kind) << ", got: " << e.what();
        if (message != nullptr) {
            EXPECT_STREQ(e.what(), message) << name;
        }
    }
    EXPECT_EQ(array.items, itemsBefore) << name << " changed the storage";
    EXPECT_EQ(array.size, sizeBefore) << name << " changed the size";
}

template <typename A>
class PrimitiveArraysTest : public ::testing::Test {};

using Members = ::testing::Types<IntArray, FloatArray, LongArray, ShortArray, ByteArray>;
// Each TYPED_TEST runs once per listed class, so its body may use only what all five offer.
TYPED_TEST_SUITE(PrimitiveArraysTest, Members);

TYPED_TEST(PrimitiveArraysTest, GrowsByThreeQuartersInFloatWithAFloorOfEight) {
    using A = TypeParam;

    A fresh;
    EXPECT_EQ(capacityOf(fresh), 16);
    EXPECT_TRUE(fresh.ordered);
    std::vector<int32_t> capacities;
    for (int i = 0; i < 50; i++) {
        fresh.add(static_cast<ElementOf<A>>(i));
        // Notes a capacity only when it differs from the last one, so the list shows the growth
        // steps alone.
        if (capacities.empty() || capacities.back() != capacityOf(fresh)) capacities.push_back(capacityOf(fresh));
    }
    // 16 * 1.75 = 28, 28 * 1.75 = 49, and 49 * 1.75 = 85.75, cut to 85. The 50th element causes
    // the last step.
    EXPECT_EQ(capacities, (std::vector<int32_t>{16, 28, 49, 85}));

    for (const GrowthCase& c : kGrowthCases) {
        A array(true, c.startCapacity);
        // setSize gives the array its elements without going through add, so the step under test
        // is the first to grow it.
        array.setSize(c.startSize);
        apply(array, c.step);
        EXPECT_EQ(capacityOf(array), c.capacity) << c.name;
        EXPECT_EQ(array.size, c.size) << c.name;
    }
}

TYPED_TEST(PrimitiveArraysTest, MovesElementsAsTheOrderFlagSays) {
    using A = TypeParam;
    for (const MoveCase& c : kMoveCases) {
        // Each row gets a new array, so a change made by one row cannot reach the next.
        A array = make<A>(c.start, c.ordered);
        const double result = apply(array, c.step);
        EXPECT_EQ(contents(array), c.expected) << c.name;
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(result)) << c.name;
        } else {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

TYPED_TEST(PrimitiveArraysTest, RemovalLeavesTheVacatedPositionAlone) {
    for (bool ordered : {true, false}) {
        TypeParam array = make<TypeParam>("1 2 3", ordered);
        array.removeIndex(0);
        // The elements are now 2 3 or 3 2, depending on the flag. Either way slot 2 lies past the
        // size and keeps its 3, which a later setSize can bring back.
        EXPECT_EQ(array.items[2], 3) << "ordered=" << ordered;
    }
}

TYPED_TEST(PrimitiveArraysTest, ArithmeticKeepsTheElementWidth) {
    using A = TypeParam;
    using E = ElementOf<A>;
    // 2^24 + 1 has no 32-bit float form, so a float sum rounds back to 2^24.
    constexpr bool kFloat = std::is_floating_point_v<E>;
    // The whole-number classes start at their largest value, so adding 1 has to wrap to the
    // smallest.
    const E top = kFloat ? E(16777216) : std::numeric_limits<E>::max();
    A array = A::with(top, E(3), E(-2));
    array.incr(0, E(1));
    array.mul(1, E(4));
    EXPECT_EQ(array.get(0), kFloat ? top : std::numeric_limits<E>::min()) << "top + 1 keeps the element width";
    EXPECT_EQ(array.get(1), E(12));
    // The forms without an index change each element: (12 + 1) * 2 = 26 and (-2 + 1) * 2 = -2. The
    // float class gives the same results, since numbers this small are exact.
    array.incr(E(1));
    array.mul(E(2));
    EXPECT_EQ(array.get(1), E(26));
    EXPECT_EQ(array.get(2), E(-2));
}

TYPED_TEST(PrimitiveArraysTest, FailuresNameTheOffendingArgumentAndChangeNothing) {
    using A = TypeParam;
    for (const FailureCase& c : kFailureCases) {
        A array = make<A>(c.start);
        expectFailure(c.name, array, c.step, c.kind, c.message);
    }
}

TYPED_TEST(PrimitiveArraysTest, EqualityNeedsTheSameKindBothOrderedAndEqualElements) {
    using A = TypeParam;
    const A a = make<A>("1 2 3");
    A b = make<A>("1 2 3");
    // Makes the storage of b longer than that of a while the elements stay the same.
    b.ensureCapacity(50);
    EXPECT_TRUE(a.equals(b)) << "capacity does not count";
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(make<A>("1 2")));
    EXPECT_FALSE(a.equals(make<A>("1 2 4")));

    const A unordered = make<A>("1 2 3", false);
    EXPECT_TRUE(unordered.equals(unordered));
    // An unordered array equals only itself: the same elements in the same places are not enough,
    // even when both arrays are unordered.
    EXPECT_FALSE(unordered.equals(make<A>("1 2 3", false)));
    EXPECT_FALSE(a.equals(unordered));

    // 1 is the start value of the hash, so it is what remains when there are no elements.
    EXPECT_EQ(A().hashCode(), 1);
    // equals accepts a value of an unrelated type and answers false, even when that value is the
    // array's own text.
    EXPECT_FALSE(a.equals(std::string("[1, 2, 3]")));
}

TEST(PrimitiveArraysTest, ConstructionFormsSetOrderCapacityAndContents) {
    const std::vector<int64_t> values{1, 2, 3, 4};

    const LongArray unordered(false, 5);
    EXPECT_FALSE(unordered.ordered);
    EXPECT_EQ(capacityOf(unordered), 5);
    // A single number is a capacity and not an element; `with` is the form that takes elements.
    EXPECT_EQ(capacityOf(LongArray(3)), 3);

    const LongArray all(values);
    EXPECT_TRUE(all.ordered);
    EXPECT_EQ(capacityOf(all), 4);
    EXPECT_EQ(all.toString(), "[1, 2, 3, 4]");

    // Takes 2 values from position 1 on, so the storage holds exactly 2 and 3.
    const LongArray part(false, values, 1, 2);
    EXPECT_FALSE(part.ordered);
    EXPECT_EQ(capacityOf(part), 2);
    EXPECT_EQ(part.toString(), "[2, 3]");

    EXPECT_EQ(LongArray::with({5, 6}).toString(), "[5, 6]");
    // With no values there is no storage at all, unlike the default constructor, which reserves 16
    // slots.
    EXPECT_EQ(capacityOf(LongArray::with()), 0);
    const LongArray empty;
    EXPECT_EQ(capacityOf(LongArray(empty)), 0) << "a copy is as long as the other's size";

    LongArray source(false, 10);
    // Two elements in ten slots. The copy below takes over the order flag and the elements but not
    // the eight unused slots.
    source.add(7, 8);
    const LongArray copy(source);
    EXPECT_FALSE(copy.ordered);
    EXPECT_EQ(capacityOf(copy), 2);
    EXPECT_EQ(copy.toString(), "[7, 8]");

    LongArray moved(std::move(source));
    EXPECT_EQ(moved.toString(), "[7, 8]");
    // The size has to go back to 0 together with the storage. A leftover size of 2 would make the
    // next add write behind elements that are no longer there.
    EXPECT_EQ(source.size, 0);
    source.add(1);
    EXPECT_EQ(source.toString(), "[1]") << "a moved-from array is empty and usable";

    EXPECT_THROW(LongArray(-1), IllegalArgumentException);
    // Start 3 plus count 2 is 5, one more than the four values given.
    EXPECT_THROW(LongArray(true, values, 3, 2), IndexOutOfBoundsException);
    EXPECT_THROW(LongArray(true, values, -1, 2), IndexOutOfBoundsException);

    LongArray grown(all);
    // Makes the storage longer than the four elements, so returning all of `items` would be
    // noticed.
    grown.ensureCapacity(10);
    EXPECT_EQ(grown.toArray(), values) << "toArray holds exactly the elements";
}

TEST(PrimitiveArraysTest, MembersAreDistinctTypesThatNeverEqualEachOther) {
    // Checked when the test is built: if two classes were the same type, or one turned into the
    // other on its own, equals could not tell them apart.
    static_assert(!std::is_same_v<IntArray, ShortArray> && !std::is_same_v<IntArray, LongArray>);
    static_assert(!std::is_convertible_v<IntArray, ShortArray>);
    const IntArray ints = IntArray::with(1, 2);
    const ShortArray shorts = ShortArray::with(1, 2);
    // The numbers match, but the classes differ, and the answer must be the same from both sides.
    EXPECT_FALSE(ints.equals(shorts));
    EXPECT_FALSE(shorts.equals(ints));
    EXPECT_TRUE(ints.equals(IntArray::with(1, 2)));
}

TEST(PrimitiveArraysTest, OrderedHashIsThirtyOneTimesPlusTheFoldedElement) {
    // The hash starts at 1: 31 * 1 + 1 = 32, then 31 * 32 + 2 = 994.
    EXPECT_EQ(IntArray::with(1, 2).hashCode(), 994);
    EXPECT_EQ(ShortArray::with(1, 2).hashCode(), 994);
    // 31 + -1 = 30. Reading the byte without its sign would give 31 + 255 = 286.
    EXPECT_EQ(ByteArray::with(-1).hashCode(), 30) << "sign-extended";
    // The value is 2^32, so its high half is 1 and its low half 0. They fold to 1, and 31 + 1 =
    // 32.
    EXPECT_EQ(LongArray::with(int64_t{4294967296}).hashCode(), 32) << "the two halves are folded";
    // 31 + INT32_MAX wraps to -2147483618; times 31 plus 1 wraps again, to the expected number.
    EXPECT_EQ(IntArray::with(INT32_MAX, 1).hashCode(), -2147482717) << "wraps";
    EXPECT_EQ(FloatArray::with(1.0f).hashCode(), 31 + 0x3F800000) << "raw bits";
    // A NaN with a chosen low bit set. Turning each NaN into one standard pattern before hashing
    // would lose that bit.
    const float nan1 = intBitsToFloat(0x7FC00001);
    EXPECT_EQ(FloatArray::with(nan1).hashCode(), 31 + 0x7FC00001) << "NaN payload counts";
}

TEST(PrimitiveArraysTest, FloatArrayHashesNegativeZeroLikeTheEqualZero) {
    const FloatArray positive = FloatArray::with(0.0f, 1.0f);
    // The two zeros compare equal but have different bits, so hashing the bits unchanged would
    // give equal arrays different hashes.
    const FloatArray negative = FloatArray::with(-0.0f, 1.0f);
    ASSERT_TRUE(positive.equals(negative));
    EXPECT_EQ(positive.hashCode(), negative.hashCode());
}

TEST(PrimitiveArraysTest, FloatArrayUsesIeeeEquality) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FloatArray array = FloatArray::with(1.0f, nan, -0.0f);
    // NaN is not equal to itself, so no search by value can find it, and nothing can be removed or
    // replaced through it.
    EXPECT_FALSE(array.contains(nan));
    EXPECT_EQ(array.indexOf(nan), -1);
    EXPECT_EQ(array.lastIndexOf(nan), -1);
    EXPECT_FALSE(array.removeValue(nan));
    EXPECT_FALSE(array.replaceFirst(nan, 2.0f));
    EXPECT_TRUE(array.contains(0.0f));
    // The stored element is -0.0, which compares equal to 0.0.
    EXPECT_EQ(array.indexOf(0.0f), 2);

    // An array equals itself by identity, before its elements are compared. A second array with
    // the same values fails at the NaN.
    EXPECT_TRUE(array.equals(array));
    EXPECT_FALSE(array.equals(FloatArray::with(1.0f, nan, -0.0f))) << "NaN equals nothing";
    EXPECT_TRUE(FloatArray::with(0.0f).equals(FloatArray::with(-0.0f)));
}

TEST(PrimitiveArraysTest, FloatArraySortsNegativeZeroFirstAndNanLast) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    FloatArray array = FloatArray::with(nan, 0.0f, 2.5f, -0.0f, -inf, nan, -1.0f);
    // The operator < puts NaN nowhere and sees both zeros as equal, so sorting with it alone could
    // not promise the order expected here.
    array.sort();
    EXPECT_EQ(array.toString(), "[-Infinity, -1.0, -0.0, 0.0, 2.5, NaN, NaN]");
}

TEST(PrimitiveArraysTest, FloatArrayEqualsWithinEpsilon) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FloatArray one = FloatArray::with(1.0f);
    struct Case {
        const char* name;
        FloatArray other;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"inside", FloatArray::with(1.005f), true},
        {"outside", FloatArray::with(1.02f), false},
        {"size differs", FloatArray::with(1.0f, 1.0f), false},
        {"other unordered", FloatArray(false, std::vector<float>{1.0f}, 0, 1), false},
    };
    // 1.005 differs by about 0.005, which is within 0.01, and 1.02 by about 0.02, which is not.
    // Size and order flag are checked as well, whatever the epsilon.
    for (const Case& c : cases) EXPECT_EQ(one.equals(c.other, 0.01f), c.expected) << c.name;
    // Each comparison with NaN is false, so a NaN difference does not count as larger than
    // epsilon.
    EXPECT_TRUE(FloatArray::with(nan).equals(FloatArray::with(1.0f), 0.01f)) << "a NaN difference passes";
    const FloatArray unordered(false, std::vector<float>{1.0f}, 0, 1);
    EXPECT_FALSE(unordered.equals(FloatArray::with(1.0f), 0.01f));
    // Identity is enough here too, although the array is unordered and the epsilon is 0.
    EXPECT_TRUE(unordered.equals(unordered, 0.0f));
}

TEST(PrimitiveArraysTest, TextFormsUseEachMembersNumberText) {
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    // Without a separator the text has brackets and ", " between the numbers; with one it has only
    // the numbers and that separator. Floats keep their ".0", and bytes print as numbers, not as
    // characters.
    const std::vector<Case> cases = {
        {"ints", IntArray::with(1, 2, 3).toString(), "[1, 2, 3]"},
        {"floats", FloatArray::with(1.0f, 2.5f).toString(), "[1.0, 2.5]"},
        {"longs", LongArray::with(INT64_MIN, 7).toString(), "[-9223372036854775808, 7]"},
        {"shorts", ShortArray::with(-32768, 5).toString(), "[-32768, 5]"},
        {"bytes", ByteArray::with(-1, 127).toString(), "[-1, 127]"},
        {"empty", IntArray().toString(), "[]"},
        {"separator", IntArray::with(1, 2).toString(";"), "1;2"},
        {"one with separator", ByteArray::with(4).toString(", "), "4"},
        {"empty with separator", FloatArray().toString(";"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(PrimitiveArraysTest, ShortAndByteArraysKeepTheLowBitsOfEveryResult) {
    ShortArray shorts;
    // 70000 - 65536 = 4464, and -70000 + 65536 = -4464.
    shorts.add(70000);
    shorts.add(-70000);
    shorts.add(int16_t{-5});
    EXPECT_EQ(shorts.toString(), "[4464, -4464, -5]");
    // 4464 + 30000 = 34464 is above 32767, so it wraps to 34464 - 65536 = -31072.
    shorts.incr(0, int16_t{30000});
    EXPECT_EQ(shorts.get(0), int16_t(34464 - 65536));

    ByteArray bytes = ByteArray::with(127, -1);
    bytes.incr(0, int8_t{1});
    EXPECT_EQ(bytes.get(0), -128);
    // -128 * 3 = -384, and -384 + 256 = -128, so the value stays the same.
    bytes.mul(0, int8_t{3});
    EXPECT_EQ(bytes.get(0), -128) << "-384 keeps its low 8 bits";

    // The two removal calls return different types: removeIndex widens the byte to an int, while
    // pop keeps the element type.
    static_assert(std::is_same_v<decltype(bytes.removeIndex(0)), int32_t>);
    static_assert(std::is_same_v<decltype(bytes.pop()), int8_t>);
    EXPECT_EQ(bytes.removeIndex(1), -1);
}

TEST(PrimitiveArraysTest, LongAndIntArithmeticWraps) {
    LongArray longs = LongArray::with(INT64_MAX, INT64_MIN);
    // INT64_MAX + 1 becomes INT64_MIN, and INT64_MIN + 1 is an ordinary sum. Signed overflow is
    // undefined in C++, so the class has to compute in a way that wraps.
    longs.incr(int64_t{1});
    EXPECT_EQ(longs.toString(), "[-9223372036854775808, -9223372036854775807]");
    IntArray ints = IntArray::with(0x40000000);
    // 2^30 * 4 = 2^32, whose low 32 bits are all 0.
    ints.mul(4);
    EXPECT_EQ(ints.get(0), 0);
}

class PrimitiveArraysRandomTest : public ::testing::Test {
protected:
    // The scripted generator becomes the shared one. It answers from `ints` and notes in `bounds`
    // the number of values each draw could choose from.
    void SetUp() override { script = &doz::support::ScriptedRandom::install(); }
    // The shared generator outlives the test, so without the reset later tests would draw from
    // this script.
    void TearDown() override { doz::math::MathUtils::resetForTests(); }
    doz::support::ScriptedRandom* script = nullptr;
};

TEST_F(PrimitiveArraysRandomTest, ShuffleDrawsOncePerElementFromTheTopDown) {
    script->ints = {0, 0, 0, 0};
    IntArray array = IntArray::with(1, 2, 3, 4);
    array.shuffle();
    EXPECT_EQ(script->bounds, (std::vector<int32_t>{4, 3, 2, 1})) << "random(i) for i = 3 .. 0";
    // Each draw of 0 swaps the current last place with the first: 1 2 3 4 becomes 4 2 3 1, then 3
    // 2 4 1, then 2 3 4 1. The last draw swaps the first element with itself.
    EXPECT_EQ(array.toString(), "[2, 3, 4, 1]");

    // Drops the four notes from above, so the check sees only draws made for the empty array.
    script->bounds.clear();
    IntArray().shuffle();
    EXPECT_TRUE(script->bounds.empty());
}

TEST_F(PrimitiveArraysRandomTest, RandomPicksAnElementOrZeroWithoutDrawing) {
    script->ints = {2};
    // An empty array answers 0 without a draw, so the scripted 2 is still there for the next call,
    // where it picks the third element, 7.
    EXPECT_EQ(FloatArray().random(), 0.0f);
    EXPECT_TRUE(script->bounds.empty());
    EXPECT_EQ(LongArray::with(5, 6, 7).random(), 7);
    EXPECT_EQ(script->bounds, (std::vector<int32_t>{3}));
}

TEST(PrimitiveArraysTest, ShuffleKeepsTheElements) {
    // A fixed seed makes the shuffle the same on each run.
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(42));
    ShortArray array = ShortArray::with(1, 2, 3, 4, 5, 6, 7, 8);
    array.shuffle();
    // This test has no fixture to clean up after it, so it resets the shared generator as soon as
    // the shuffle is done.
    doz::math::MathUtils::resetForTests();
    // A copy is sorted, so a failure message can still show the shuffled order.
    ShortArray sorted(array);
    sorted.sort();
    EXPECT_TRUE(sorted.equals(ShortArray::with(1, 2, 3, 4, 5, 6, 7, 8))) << array.toString();
}

}  // namespace
}  // namespace doz::utils
