/*
 * Drives a ring-buffer queue through wraps, growth, removal, lookup, text, iteration and copying,
 * and checks both what callers see and where the elements lie in storage. RingQueue opens up the
 * raw slots, and ringAt builds a ring whose head sits at a chosen slot, so a test can place the
 * wrap exactly where it wants it. elementsOf reads a queue through its own iterators, while
 * expectRing checks that head, size and tail agree. Tests that hold an iterator depend on call
 * order, because asking the same queue for another iterator, even through a range-for loop,
 * disables the one handed out before.
 */
#include "doz/utils/Queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "doz/utils/Iteration.h"
#include "support/AllocatingIterators.h"

namespace doz::utils {
namespace {

/// Shows the ring storage, which only subclasses may see.
template <typename T>
class RingQueue : public Queue<T> {
public:
    using Queue<T>::Queue;
    // The number of slots, not of elements; `size` counts the elements.
    int32_t capacity() const { return static_cast<int32_t>(this->values.size()); }
    // Reads a raw storage index and ignores head. With head at 2, slot(2) is the element that
    // get(0) returns.
    const T& slot(int32_t i) const { return this->values[i]; }
};

// Element type that separates equality from identity: two points with the same x are equal and
// hash alike, yet remain two objects. The hash is x itself, which keeps the expected queue hashes
// easy to work out by hand.
struct Point {
    int x = 0;
    bool equals(const Point& other) const { return x == other.x; }
    int32_t hashCode() const { return x; }
    std::string toString() const { return "P" + std::to_string(x); }
};
using PointRef = std::shared_ptr<Point>;

// Makes a new object on each call, so point(1) never matches an earlier point(1) by identity, only
// by value.
PointRef point(int x) { return std::make_shared<Point>(Point{x}); }

/// A queue of the given capacity whose head sits at slot `head`, holding first, first + 1, ...
RingQueue<int> ringAt(int32_t capacity, int32_t head, int32_t count, int first = 0) {
    RingQueue<int> queue(capacity);
    // An add followed by a removal moves head and tail on by one slot and leaves the queue empty.
    // Two rounds on capacity 4 put both at 2, so four elements then land in slots 2, 3, 0, 1.
    for (int32_t i = 0; i < head; i++) {
        queue.addLast(-1);
        queue.removeFirst();
    }
    // Callers keep count at or below capacity. One element more would make the ring grow, which
    // moves head back to 0 and loses the requested shape.
    for (int32_t i = 0; i < count; i++) queue.addLast(first + i);
    return queue;
}

// Takes a non-const queue because the loop borrows one of the queue's iterators. An iterator the
// caller took earlier is displaced by this call.
std::vector<int> elementsOf(Queue<int>& queue) {
    std::vector<int> out;
    for (int value : queue) out.push_back(value);
    return out;
}

/// The ring invariant: tail is head + size wrapped at the capacity.
void expectRing(const RingQueue<int>& queue, const std::string& where) {
    // Head equals tail both for an empty and for a full ring, so only size tells them apart. With
    // capacity 4, head 3 and size 3, tail is 6 % 4 = 2. The capacity must not be 0 here, because
    // of the modulo.
    EXPECT_EQ(queue.tail, (queue.head + queue.size) % queue.capacity()) << where;
}

TEST(QueueTest, AddFirstOnANewQueueUsesTheLastSlot) {
    RingQueue<int> queue;
    // Head steps back from slot 0 and wraps to 15, while tail stays at 0: (15 + 1) % 16 = 0.
    queue.addFirst(5);
    EXPECT_EQ(queue.capacity(), 16);
    EXPECT_EQ(queue.head, 15);
    EXPECT_EQ(queue.tail, 0);
    EXPECT_EQ(queue.slot(15), 5);
    EXPECT_EQ(queue.get(0), 5);
}

TEST(QueueTest, AFullRingDoublesAndMovesItsElementsToTheFrontInQueueOrder) {
    RingQueue<int> queue(4);
    // Moves head to 1, so the values 1 to 4 fill slots 1, 2, 3, 0 and tail comes round to meet
    // head. Filling the last slot does not grow the storage yet; the next add does.
    queue.addLast(0);
    queue.removeFirst();
    for (int v = 1; v <= 4; v++) queue.addLast(v);
    EXPECT_EQ(queue.capacity(), 4);
    EXPECT_EQ(queue.head, 1);
    EXPECT_EQ(queue.tail, 1);

    // Growing copies the four elements to slots 0 to 3 before 5 goes into slot 4. Checking raw
    // slots proves the move, since get(i) would give the same answers for a ring that is still
    // wrapped.
    queue.addLast(5);
    EXPECT_EQ(queue.capacity(), 8);
    EXPECT_EQ(queue.head, 0);
    EXPECT_EQ(queue.tail, 5);
    for (int32_t i = 0; i < 5; i++) EXPECT_EQ(queue.slot(i), i + 1) << "slot " << i;

    RingQueue<int> front = ringAt(4, 1, 4);
    // The growth puts the old elements at slots 0 to 3 with head 0, and only then does head step
    // back, to slot 7 of 8.
    front.addFirst(-1);
    EXPECT_EQ(front.capacity(), 8);
    EXPECT_EQ(front.head, 7);
    EXPECT_EQ(front.toString(), "[-1, 0, 1, 2, 3]");
}

TEST(QueueTest, AnEmptyStorageGrowsToEight) {
    // Doubling a capacity of 0 would give 0 again, so a queue without storage has to take a fixed
    // first size from either end.
    RingQueue<int> last(0);
    last.addLast(1);
    EXPECT_EQ(last.capacity(), 8);
    EXPECT_EQ(last.toString(), "[1]");

    RingQueue<int> first(0);
    first.addFirst(1);
    first.addFirst(2);
    EXPECT_EQ(first.capacity(), 8);
    EXPECT_EQ(first.toString(), "[2, 1]");

    RingQueue<int> shrunk(4);
    // Allowed because the queue is empty; resizing below the current size throws.
    shrunk.resize(0);
    shrunk.addLast(3);
    EXPECT_EQ(shrunk.capacity(), 8);

    Queue<int> source;
    source.addLast(1);
    // The moved-from queue is used on purpose below: it has to report size 0 and be able to obtain
    // storage again.
    Queue<int> moved(std::move(source));
    EXPECT_EQ(source.size, 0);
    source.addLast(9);
    EXPECT_EQ(source.toString(), "[9]") << "a moved-from queue is empty and usable";
    EXPECT_EQ(moved.toString(), "[1]");
}

TEST(QueueTest, BothEndsWorkAcrossTheWrap) {
    RingQueue<int> queue(4);
    // Reference result: the same steps run on a std::deque, and the two are compared after each
    // one.
    std::deque<int> model;
    // Steps: positive adds last, negative adds first, 0 removes first, 100 removes last. The adds
    // 7, 8, 9 fill the storage up to its end, so the removal of 9 starts from tail 0.
    const std::vector<int> steps{1, 2, -1, -2, 0, 3, 100, -3, 4, 5, 0, 0, 100, 6, -4, 100, 0, 0, 0, 0,
                                 7, 8, 9, 100, 0, 0};
    // The ring is full at four elements when the step at index 8 adds 4, so it doubles to 8 in the
    // middle of the run. The wrap is therefore crossed at both capacities.
    for (size_t i = 0; i < steps.size(); i++) {
        const int step = steps[i];
        if (step == 0) {
            EXPECT_EQ(queue.removeFirst(), model.front()) << "step " << i;
            model.pop_front();
        } else if (step == 100) {
            EXPECT_EQ(queue.removeLast(), model.back()) << "step " << i;
            model.pop_back();
        } else if (step > 0) {
            queue.addLast(step);
            model.push_back(step);
        } else {
            queue.addFirst(step);
            model.push_front(step);
        }
        // Ends the test on a mismatch, because comparisons after the two have drifted apart would
        // only repeat the first failure.
        ASSERT_EQ(queue.size, static_cast<int32_t>(model.size())) << "step " << i;
        expectRing(queue, "step " + std::to_string(i));
        // front() and back() are undefined on an empty std::deque, and the queue's first() and
        // last() throw.
        if (!model.empty()) {
            EXPECT_EQ(queue.first(), model.front()) << "step " << i;
            EXPECT_EQ(queue.last(), model.back()) << "step " << i;
        }
        EXPECT_EQ(elementsOf(queue), std::vector<int>(model.begin(), model.end())) << "step " << i;
    }
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(queue.notEmpty());
}

TEST(QueueTest, RemoveIndexKeepsTheOrderForEveryRingShape) {
    // Covers contiguous, wrapped and full rings with the removed element at each position: 40
    // cases for capacity 4 and 75 for capacity 5.
    for (int32_t capacity : {4, 5}) {
        for (int32_t head = 0; head < capacity; head++) {
            for (int32_t count = 1; count <= capacity; count++) {
                for (int32_t index = 0; index < count; index++) {
                    // Built anew for each index, since the removal changes the shape under test.
                    // The values start at 0, so the element at an index equals that index, which
                    // is why removeIndex has to return its own argument.
                    RingQueue<int> queue = ringAt(capacity, head, count);
                    const std::string where = "capacity " + std::to_string(capacity) + ", head " + std::to_string(head) +
                                              ", size " + std::to_string(count) + ", index " + std::to_string(index);
                    std::vector<int> expected;
                    for (int v = 0; v < count; v++) {
                        if (v != index) expected.push_back(v);
                    }
                    EXPECT_EQ(queue.removeIndex(index), index) << where;
                    EXPECT_EQ(elementsOf(queue), expected) << where;
                    expectRing(queue, where);
                    // Removal closes the gap inside the existing storage and does not shrink it.
                    EXPECT_EQ(queue.capacity(), capacity) << where;
                }
            }
        }
    }
}

TEST(QueueTest, RemovingTheHeadOfAWrappedRingMovesNothing) {
    RingQueue<int> queue = ringAt(4, 2, 4, 10);  // slots 2, 3, 0, 1 hold 10, 11, 12, 13
    EXPECT_EQ(queue.removeIndex(0), 10);
    // Only head advances, from slot 2 to slot 3. The raw slots checked next still hold the values
    // they had before the removal.
    EXPECT_EQ(queue.head, 3);
    EXPECT_EQ(queue.slot(3), 11);
    EXPECT_EQ(queue.slot(0), 12);
    EXPECT_EQ(queue.slot(1), 13);

    // Size is now 3, so this is index 2, the 13 in slot 1 at the tail end of the wrapped part.
    EXPECT_EQ(queue.removeIndex(queue.size - 1), 13);
    EXPECT_EQ(queue.last(), 12);
}

TEST(QueueTest, RemovalReleasesTheVacatedSlots) {
    // Its use count serves as the probe: one for this variable plus one for each slot that still
    // holds it. A slot left uncleared after a removal would keep the count too high.
    const PointRef kept = point(1);
    Queue<PointRef> queue(4);
    // Moves head to 2 with null elements, so the filler adds nothing to the count.
    for (int i = 0; i < 2; i++) {
        queue.addLast(nullptr);
        queue.removeFirst();
    }
    for (int i = 0; i < 4; i++) queue.addLast(kept);  // slots 2, 3, 0, 1
    ASSERT_EQ(kept.use_count(), 5);
    // Index 1 is slot 3, in the part between head and the end of the storage.
    queue.removeIndex(1);
    EXPECT_EQ(kept.use_count(), 4) << "the head segment moved";
    // Three elements remain in slots 3, 0, 1, so index 2 is slot 1, past the wrap.
    queue.removeIndex(2);
    EXPECT_EQ(kept.use_count(), 3) << "the wrapped segment moved";
    // Takes slot 3 and wraps head to 0. The one element left sits in slot 0 with tail at 1, which
    // is the contiguous shape for the next removal.
    queue.removeFirst();
    queue.removeIndex(0);
    EXPECT_EQ(kept.use_count(), 1) << "a contiguous ring";

    queue.addFirst(kept);
    queue.addLast(kept);
    // Removal at the tail and clear() must drop their references too: the count goes to 2 here and
    // back to 1 after the clear.
    queue.removeLast();
    EXPECT_EQ(kept.use_count(), 2);
    queue.clear();
    EXPECT_EQ(kept.use_count(), 1);
}

TEST(QueueTest, FailsOnEmptyQueuesAndBadIndexesWithoutChanging) {
    // `op` is a plain function pointer, which the lambdas convert to because they capture nothing.
    // `outOfRange` selects the expected exception type: true for a bad index, false for an empty
    // queue.
    struct Case {
        const char* name;
        int32_t size;
        void (*op)(Queue<int>&);
        bool outOfRange;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"removeFirst", 0, [](Queue<int>& q) { q.removeFirst(); }, false, "Queue is empty."},
        {"removeLast", 0, [](Queue<int>& q) { q.removeLast(); }, false, "Queue is empty."},
        {"first", 0, [](Queue<int>& q) { q.first(); }, false, "Queue is empty."},
        {"last", 0, [](Queue<int>& q) { q.last(); }, false, "Queue is empty."},
        {"get negative", 3, [](Queue<int>& q) { q.get(-1); }, true, "index can't be < 0: -1"},
        {"get at size", 3, [](Queue<int>& q) { q.get(3); }, true, "index can't be >= size: 3 >= 3"},
        {"removeIndex negative", 3, [](Queue<int>& q) { q.removeIndex(-2); }, true, "index can't be < 0: -2"},
        {"removeIndex at size", 3, [](Queue<int>& q) { q.removeIndex(4); }, true, "index can't be >= size: 4 >= 3"},
    };
    for (const Case& c : cases) {
        // Head starts at 3 even when the queue is empty, so a failing call that moved or reset it
        // would show in the check after the catch blocks.
        RingQueue<int> queue = ringAt(4, 3, c.size);
        try {
            c.op(queue);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const IndexOutOfBoundsException& e) {
            EXPECT_TRUE(c.outOfRange) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        } catch (const NoSuchElementException& e) {
            EXPECT_FALSE(c.outOfRange) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(queue.size, c.size) << c.name;
        EXPECT_EQ(queue.head, 3) << c.name;
    }
}

TEST(QueueTest, IndexOfComparesByValueOrIdentityAndFindsNull) {
    const PointRef one = point(1);
    Queue<PointRef> queue(4);
    // Two adds and two removals bring head to slot 2. The four elements P0, null, `one` and P1
    // then occupy slots 2, 3, 0, 1, so finding index 2 means searching past the wrap.
    queue.addLast(point(9));
    queue.addLast(point(9));
    queue.removeFirst();
    queue.removeFirst();
    queue.addLast(point(0));
    queue.addLast(nullptr);
    queue.addLast(one);  // wraps into slot 0
    queue.addLast(point(1));

    // Index 3 is equal as well, and the lowest index wins. The search also has to step over the
    // null at index 1 without calling equals on it.
    EXPECT_EQ(queue.indexOf(point(1), false), 2) << "equality of the searched value";
    EXPECT_EQ(queue.indexOf(point(1), true), -1) << "a different object";
    EXPECT_EQ(queue.indexOf(one, true), 2);
    EXPECT_EQ(queue.indexOf(nullptr, false), 1) << "null compares by identity";
    EXPECT_EQ(queue.indexOf(point(7), false), -1);
    // The unused slots hold null pointers as well, so the search must stop at size and not run
    // over the storage.
    EXPECT_EQ(Queue<PointRef>().indexOf(nullptr, false), -1);

    EXPECT_TRUE(queue.removeValue(point(1), false));
    EXPECT_EQ(queue.toString(), "[P0, null, P1]");
    // The P1 that remains is the separately made one, which shows that removeValue took the lower
    // of the two equal elements.
    EXPECT_NE(queue.get(2).get(), one.get()) << "the first match went";
    EXPECT_FALSE(queue.removeValue(point(1), true));
    EXPECT_EQ(queue.size, 3);
}

TEST(QueueTest, EqualityAndHashIgnoreCapacityAndHead) {
    Queue<int> a(4);
    // Holds 1, 2, 3 in slots 6, 7, 0, while `a` holds them in slots 0 to 2 of a smaller storage.
    RingQueue<int> b = ringAt(8, 6, 3, 1);
    for (int v : {1, 2, 3}) a.addLast(v);
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(a));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.hashCode(), 120190) << "h starts at size + 1: ((4 * 31 + 1) * 31 + 2) * 31 + 3";
    // With no elements the start value size + 1 is also the result.
    EXPECT_EQ(Queue<int>().hashCode(), 1);
    EXPECT_TRUE(Queue<int>().equals(Queue<int>(0)));

    a.addLast(4);
    EXPECT_FALSE(a.equals(b)) << "sizes differ";
    // Sizes match again at 4, so only the last elements, 4 and 5, tell the two queues apart.
    b.addLast(5);
    EXPECT_FALSE(a.equals(b));

    Queue<PointRef> points;
    Queue<PointRef> samePoints;
    const PointRef shared = point(2);
    points.addLast(point(1));
    points.addLast(nullptr);
    points.addLast(shared);
    samePoints.addLast(point(1));
    samePoints.addLast(nullptr);
    samePoints.addLast(shared);
    EXPECT_TRUE(points.equals(samePoints));
    EXPECT_EQ(points.hashCode(), samePoints.hashCode());
    EXPECT_EQ(points.hashCode(), 120127) << "null hashes to 0: ((4 * 31 + 1) * 31 + 0) * 31 + 2";
    EXPECT_FALSE(points.equalsIdentity(samePoints)) << "P1 is two objects";
    EXPECT_TRUE(points.equalsIdentity(points));
    // get() returns a reference into the storage, so this assignment replaces the element. Both
    // queues then share the same object at index 0, as they already did at index 2.
    samePoints.get(0) = points.get(0);
    EXPECT_TRUE(points.equalsIdentity(samePoints));
}

TEST(QueueTest, TextForms) {
    Queue<PointRef> points;
    points.addLast(point(1));
    points.addLast(nullptr);
    RingQueue<int> wrapped = ringAt(4, 3, 3, 7);
    // `actual` is computed while the table is built, so the loop only compares strings. The form
    // with a separator leaves out the brackets, which makes an empty queue an empty string.
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty", Queue<int>().toString(), "[]"},
        {"wrapped", wrapped.toString(), "[7, 8, 9]"},
        {"null", points.toString(), "[P1, null]"},
        {"separator", wrapped.toString("|"), "7|8|9"},
        {"one with separator", ringAt(4, 0, 1).toString(", "), "0"},
        {"empty with separator", Queue<int>().toString("|"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(QueueTest, CapacityChangesKeepTheElements) {
    RingQueue<int> queue = ringAt(4, 3, 3);
    // The argument is the number of further elements: 3 + 1 fits the four slots and nothing moves,
    // whereas 3 + 3 needs six. The reallocation also unrolls the ring, taking head from 3 to 0.
    queue.ensureCapacity(1);
    EXPECT_EQ(queue.capacity(), 4) << "room already";
    queue.ensureCapacity(3);
    EXPECT_EQ(queue.capacity(), 6) << "exactly size + additional";
    EXPECT_EQ(queue.head, 0);
    EXPECT_EQ(queue.toString(), "[0, 1, 2]");
    // Resizing to exactly the current size is allowed. Tail is then 3 % 3 = 0, the same as head,
    // and the next add doubles the storage to 6.
    queue.resize(3);
    EXPECT_EQ(queue.tail, 0) << "a full ring";
    queue.addLast(3);
    EXPECT_EQ(queue.toString(), "[0, 1, 2, 3]");

    // Four elements do not fit in two slots, and the call throws instead of dropping any.
    EXPECT_THROW(queue.resize(2), IndexOutOfBoundsException);
    // 4 + INT32_MAX is beyond int32_t. The call has to fail and leave the elements as they were.
    EXPECT_THROW(queue.ensureCapacity(INT32_MAX), IndexOutOfBoundsException);
    EXPECT_EQ(queue.toString(), "[0, 1, 2, 3]");
    EXPECT_THROW(Queue<int>(-1), IllegalArgumentException);

    queue.clear();
    EXPECT_EQ(queue.size, 0);
    EXPECT_EQ(queue.head, 0);
    EXPECT_EQ(queue.tail, 0);
    // clear() keeps the storage; 6 is the size left by the doubling from 3.
    EXPECT_EQ(queue.capacity(), 6);
}

TEST(QueueTest, IteratorsFollowTheReuseRule) {
    Queue<int> queue = ringAt(4, 2, 3, 1);
    EXPECT_EQ(elementsOf(queue), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(elementsOf(queue), (std::vector<int>{1, 2, 3})) << "loops one after another";

    // The queue alternates between two iterators of its own. Handing one out makes the other
    // unusable, which turns an accidental nested loop into an exception instead of wrong results.
    auto& outer = queue.iterator();
    EXPECT_EQ(outer.next(), 1);
    auto& inner = queue.iterator();
    EXPECT_NE(&inner, &outer);
    EXPECT_EQ(inner.next(), 1);
    try {
        // Even hasNext() throws, so a displaced loop fails at its next check rather than ending
        // quietly.
        outer.hasNext();
        ADD_FAILURE() << "the displaced iterator still works";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.");
    }
    EXPECT_THROW(outer.next(), RarIvedeziZeredoruv);
    // Being handed out again makes the iterator usable once more.
    EXPECT_EQ(&queue.iterator(), &outer) << "the displaced one is handed out next";

    // The inner loop takes the second iterator, so the outer loop throws when it tries to go on.
    EXPECT_THROW(
        {
            for (int a : queue) {
                for (int b : queue) static_cast<void>(a + b);
            }
        },
        RarIvedeziZeredoruv);
}

TEST(QueueTest, IteratorNextPastTheEndNamesTheIndex) {
    Queue<int> queue = ringAt(4, 1, 3);
    auto& it = queue.iterator();
    while (it.hasNext()) it.next();
    try {
        it.next();
        ADD_FAILURE() << "no failure";
    } catch (const NoSuchElementException& e) {
        // The message is the index that was asked for, which equals the size of 3.
        EXPECT_STREQ(e.what(), "3");
    }
    // Starts over at the first element without asking the queue for another iterator, so nothing
    // is displaced.
    it.reset();
    EXPECT_EQ(it.next(), 0);
    EXPECT_EQ(&it.iterator(), &it);
}

TEST(QueueTest, IteratorRemoveContinuesWithTheFollowingElement) {
    Queue<int> queue = ringAt(4, 3, 4);
    auto& it = queue.iterator();
    std::vector<int> seen;
    // Loops over the iterator itself and not over the queue, so that `it` stays the live iterator
    // on which remove() can be called.
    for (int value : it) {
        seen.push_back(value);
        // Removing 0 shifts 1 to index 0, so the iterator has to step back as well or it would
        // skip 1. The same happens to 3 after 2 is removed.
        if (value % 2 == 0) it.remove();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(queue.toString(), "[1, 3]");

    auto& fresh = queue.iterator();
    // Without a preceding next() there is no element to remove. The failed call has to leave the
    // index at 0, so that the following next() still returns the first element.
    EXPECT_THROW(fresh.remove(), IndexOutOfBoundsException) << "nothing returned yet";
    EXPECT_EQ(fresh.index, 0);
    EXPECT_EQ(fresh.next(), 1);

    // The false argument makes the iterators of this iterable refuse remove(), while the queue
    // itself stays modifiable.
    Queue<int>::QueueIterable readOnly(queue, false);
    auto& noRemove = readOnly.iterator();
    noRemove.next();
    try {
        noRemove.remove();
        ADD_FAILURE() << "no failure";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Remove not allowed.");
    }
    EXPECT_EQ(queue.size, 2);
    std::vector<int> viaIterable;
    for (int value : readOnly) viaIterable.push_back(value);
    EXPECT_EQ(viaIterable, (std::vector<int>{1, 3}));
}

TEST(QueueTest, AllocatedIteratorsNest) {
    // Must outlive the loops: while it exists, the nested loops over one queue complete, where the
    // two shared iterators would make the outer loop throw.
    const support::AllocatingIterators allocating;
    Queue<int> queue = ringAt(4, 0, 2);
    int pairs = 0;
    for (int a : queue) {
        for (int b : queue) pairs += a + b + 1;
    }
    EXPECT_EQ(pairs, 8) << "(0+0+1) + (0+1+1) + (1+0+1) + (1+1+1)";
}

TEST(QueueTest, CopiesHoldTheSameElementsAndTheirOwnIterators) {
    Queue<int> original = ringAt(4, 2, 3);
    // Taken before the copy is made. If the two queues shared iterators, looping over the copy
    // would displace this one and hasNext() below would throw.
    auto& it = original.iterator();
    Queue<int> copy(original);
    copy.addLast(9);
    EXPECT_EQ(original.toString(), "[0, 1, 2]");
    EXPECT_EQ(copy.toString(), "[0, 1, 2, 9]");
    EXPECT_EQ(elementsOf(copy), (std::vector<int>{0, 1, 2, 9}));
    EXPECT_TRUE(it.hasNext()) << "iterating the copy leaves the original's iterators alone";
}

}  // namespace
}  // namespace doz::utils
