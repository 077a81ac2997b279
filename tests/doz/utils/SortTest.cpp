/*
 * Checks a stable merge sort through the shared Sort::instance() and the one-off TimSort and
 * ComparableTimSort calls, with comparators and with natural order. Results are compared with
 * std::stable_sort on inputs of different shapes and sizes. Other cases cover subranges, bad
 * arguments, and comparators that throw or contradict themselves, after which no element may be
 * lost. The shared sorter keeps its scratch space and galloping threshold between sorts, so the
 * last cases open that state through ProbeSort.
 */
#include "doz/utils/Sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/ComparableTimSort.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/TimSort.h"

namespace doz::utils {
namespace {

/// A key that orders, plus the position it started at, to see stability.
struct Keyed {
    int key = 0;
    int origin = 0;
    // Looks at key only, so equal keys tie, whereas operator== also compares origin. A sort that
    // swaps two ties therefore passes the ordering but fails the equality check against the
    // expected list.
    int compareTo(const Keyed& other) const { return key < other.key ? -1 : (key > other.key ? 1 : 0); }
    bool operator==(const Keyed&) const = default;
};

/// A type without natural order.
struct Unordered {
    // With no compareTo to fall back on, sorting this type with an empty comparator has to fail.
    int value = 0;
    bool operator==(const Unordered&) const = default;
};

const Comparator<Keyed> byKey = [](const Keyed& a, const Keyed& b) { return a.compareTo(b); };
const Comparator<int> sortAscending = [](const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); };

enum class Shape { Random, FewKeys, Ascending, Descending, Sawtooth, Equal, Blocks };

std::string shapeName(Shape shape) {
    // Indexed by the enum value, so the order must follow Shape exactly.
    static const char* names[] = {"random", "few keys", "ascending", "descending", "sawtooth", "equal", "blocks"};
    return names[static_cast<int>(shape)];
}

// Fills in the keys for a shape and records each start position as origin. The generator is seeded
// with the given number, so the same arguments produce the same list again; some tests rely on
// that to rebuild their input.
std::vector<Keyed> makeKeyed(int n, Shape shape, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Keyed> out(n);
    for (int i = 0; i < n; i++) {
        int key = 0;
        switch (shape) {
            case Shape::Random: key = static_cast<int>(rng() % 1000000); break;
            case Shape::FewKeys: key = static_cast<int>(rng() % 4); break;
            // Division by 3 creates groups of equal neighbours, so even the sorted shapes test
            // stability.
            case Shape::Ascending: key = i / 3; break;
            // Descending with ties: for n = 10 the keys are 3, 3, 2, 2, 2, 1, 1, 1, 0, 0.
            case Shape::Descending: key = (n - i) / 3; break;
            case Shape::Sawtooth: key = i % 37; break;
            case Shape::Equal: key = 5; break;
            // Blocks of 100 rise and fall in turn. For n = 257 the keys run 0 to 99, then 414 down
            // to 315, then 200 to 256, giving natural runs in both directions.
            case Shape::Blocks: key = (i / 100) % 2 == 0 ? i : n * 2 - i; break;
        }
        out[i] = Keyed{key, i};
    }
    return out;
}

std::vector<Keyed> stableSorted(std::vector<Keyed> items) {
    std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    return items;
}

// Sizes cluster around 32, below which no merging takes place, and around 64, where the minimum
// run length changes from 16 to 17 at 65.
const int kSizes[] = {2, 3, 31, 32, 33, 64, 65, 100, 257, 1000, 4099};
const Shape kShapes[] = {Shape::Random, Shape::FewKeys, Shape::Ascending, Shape::Descending,
                         Shape::Sawtooth, Shape::Equal, Shape::Blocks};

TEST(SortTest, SortsStablyWithComparatorAndNaturalOrder) {
    for (int n : kSizes) {
        for (Shape shape : kShapes) {
            SCOPED_TRACE("n=" + std::to_string(n) + " shape=" + shapeName(shape));
            const auto input = makeKeyed(n, shape, static_cast<uint32_t>(n));
            // The reference result comes from the standard library. Each sort below works on its
            // own copy of the input, so one cannot hide another's mistake.
            const auto expected = stableSorted(input);

            auto withComparator = input;
            Sort::instance().sort(withComparator, byKey);
            EXPECT_EQ(withComparator, expected);

            auto natural = input;
            Sort::instance().sort(natural);
            EXPECT_EQ(natural, expected);

            auto oneOff = input;
            TimSort<Keyed>::sort(oneOff, byKey);
            EXPECT_EQ(oneOff, expected);

            auto oneOffNatural = input;
            ComparableTimSort<Keyed>::sort(oneOffNatural);
            EXPECT_EQ(oneOffNatural, expected);
        }
    }
}

TEST(SortTest, ReversesADescendingRunOnlyUpToItsFirstNonDescendingStep) {
    // The descending run is 3, 2 and stops at the second 2, because reversing equal keys would
    // swap them. It becomes 2, 3; the remaining 2 is then inserted after its equal and 1 goes to
    // the front, which keeps origins 1 and 2 in order.
    std::vector<Keyed> items = {{3, 0}, {2, 1}, {2, 2}, {1, 3}};
    Sort::instance().sort(items);
    EXPECT_EQ(items, (std::vector<Keyed>{{1, 3}, {2, 1}, {2, 2}, {3, 0}}));
}

TEST(SortTest, SortsOnlyTheGivenRange) {
    std::vector<int> natural = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The end index is exclusive: positions 2 to 6, holding 7 down to 3, are sorted and the rest
    // stay as they were.
    Sort::instance().sort(natural, 2, 7);
    EXPECT_EQ(natural, (std::vector<int>{9, 8, 3, 4, 5, 6, 7, 2, 1, 0}));

    std::vector<int> withComparator = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    Sort::instance().sort(withComparator, sortAscending, 1, 10);
    EXPECT_EQ(withComparator, (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SortTest, SortsTheFirstSizeItemsOfAnArray) {
    // The unused positions hold 0, which would move to the front if they were sorted too.
    Array<int> natural(true, 16);
    natural.add(5, 3, 9, 1);
    Sort::instance().sort(natural);
    Array<int> withComparator(true, 16);
    withComparator.add(5, 3, 9, 1);
    Sort::instance().sort(withComparator, sortAscending);
    for (const Array<int>* array : {&natural, &withComparator}) {
        EXPECT_EQ(array->size, 4);
        // Five slots are read although only four are in use, so the fifth shows that the unused 0
        // stayed behind the sorted elements.
        EXPECT_EQ(std::vector<int>(array->items.begin(), array->items.begin() + 5), (std::vector<int>{1, 3, 5, 9, 0}));
    }
}

TEST(SortTest, RangesOfFewerThanTwoElementsAreNotCompared) {
    struct Case {
        int from, to;
    };
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{3, 4}, Case{9, 10}}) {
        SCOPED_TRACE("range " + std::to_string(c.from) + ".." + std::to_string(c.to));
        // Strictly descending, so sorting any range of two or more would show up as a change.
        std::vector<int> items = {5, 4, 3, 2, 1, 0, -1, -2, -3, -4};
        const auto before = items;
        int calls = 0;
        const Comparator<int> counting = [&](const int& a, const int& b) {
            calls++;
            return sortAscending(a, b);
        };
        Sort::instance().sort(items, counting, c.from, c.to);
        TimSort<int>::sort(items, c.from, c.to, counting);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(items, before);
    }
}

TEST(SortTest, RejectsBadRangesBeforeMovingAnything) {
    struct Case {
        int from, to;
        bool invalidArgument;
        const char* message;
    };
    // The order of the two ends is checked before the bounds: -3 and -4 are both out of range, yet
    // the message is about from being greater than to. For the bounds, the message names the
    // offending index; 11 is one past the largest end allowed for ten elements.
    const Case cases[] = {
        {5, 2, true, "fromIndex(5) > toIndex(2)"},
        {-1, 4, false, "index=-1"},
        {0, 11, false, "index=11"},
        {-3, -4, true, "fromIndex(-3) > toIndex(-4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<int> items = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        const auto before = items;
        // Runs one sort call and accepts only the exception type and text of the current row. The
        // list is shared by the four calls, so comparing it with before after each one also shows
        // that the next starts from untouched data.
        const auto check = [&](auto&& sortCall) {
            try {
                sortCall();
                ADD_FAILURE() << "no failure";
            } catch (const IllegalArgumentException& e) {
                EXPECT_TRUE(c.invalidArgument);
                EXPECT_STREQ(e.what(), c.message);
            } catch (const ArrayIndexOutOfBoundsException& e) {
                EXPECT_FALSE(c.invalidArgument);
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_EQ(items, before);
        };
        check([&] { Sort::instance().sort(items, c.from, c.to); });
        check([&] { Sort::instance().sort(items, sortAscending, c.from, c.to); });
        check([&] { TimSort<int>::sort(items, c.from, c.to, sortAscending); });
        check([&] { ComparableTimSort<int>::sort(items, c.from, c.to); });
    }
}

TEST(SortTest, MinimumRunLength) {
    // Values from 32 up are halved until they drop below 32, and 1 is added if any bit shifted out
    // was set. 64 goes to 32 and 16 with nothing lost, giving 16; 65 loses a 1 on the way and
    // gives 17; 63 becomes 31 plus 1, which is 32.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {31, 31}, {32, 16}, {33, 17}, {63, 32},
                                                 {64, 16}, {65, 17}, {1000, 32}, {INT32_MAX, 32}};
    for (auto [n, expected] : cases) EXPECT_EQ(TimSort<int>::minRunLength(n), expected) << "n=" << n;
}

// Run 1 holds the values from 100 up, run 2 those below 100. Inside a run the order is natural.
// Across runs it lies: run 2's first element is below everything, and run 1's last element above
// everything, which is all the merge set-up looks at; every other run-2 element claims to be above
// run 1 and run 1's elements claim to be below run 2, so run 1 drains before run 2 can.
int lyingCompare(int x, int y, int lastOfRun1) {
    const bool xFirst = x >= 100;
    const bool yFirst = y >= 100;
    // Across the runs the answer depends on x alone, so swapping the arguments does not flip it.
    // With 131 as the last of run 1, comparing 131 with 5 and 5 with 131 both return 1.
    if (xFirst == yFirst) return sortAscending(x, y);
    if (xFirst) return x == lastOfRun1 ? 1 : -1;
    return x == 0 ? -1 : 1;
}

// Both runs are ascending and every value is distinct as long as run2 is at most 100; a larger one
// would reach the values of run 1 and break the split in lyingCompare.
std::vector<int> twoRuns(int run1, int run2) {
    std::vector<int> items;
    for (int i = 0; i < run1; i++) items.push_back(100 + i);
    for (int i = 0; i < run2; i++) items.push_back(i);
    return items;
}

TEST(SortTest, InconsistentComparatorFailsAndKeepsEveryElement) {
    // 32 + 32 merges from the left, 40 + 24 from the right.
    for (auto [run1, run2] : {std::pair{32, 32}, std::pair{40, 24}}) {
        SCOPED_TRACE("runs " + std::to_string(run1) + " + " + std::to_string(run2));
        auto items = twoRuns(run1, run2);
        // Run 1 starts at 100, so its last element is 99 + run1: 131 for a length of 32 and 139
        // for 40.
        const Comparator<int> lying = [last = 99 + run1](const int& a, const int& b) { return lyingCompare(a, b, last); };
        try {
            Sort::instance().sort(items, lying);
            ADD_FAILURE() << "no failure";
        } catch (const IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "Comparison method violates its general contract!");
        }
        // The order after the failure is unspecified, so both lists are sorted before comparing.
        // Equality then means that nothing was lost or duplicated, even though the merge stopped
        // while elements were in scratch space.
        auto all = twoRuns(run1, run2);
        std::sort(all.begin(), all.end());
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, all);

        // The shared sorter works normally afterwards.
        auto next = makeKeyed(500, Shape::Random, 7);
        Sort::instance().sort(next, byKey);
        EXPECT_EQ(next, stableSorted(makeKeyed(500, Shape::Random, 7)));
    }
}

TEST(SortTest, ShortRangesUseBinaryInsertionWithoutMergeChecks) {
    // 31 elements in total, one fewer than the size at which merging starts. The contradictions go
    // unnoticed here, so the only promise checked is that every element is still present.
    auto items = twoRuns(16, 15);
    const Comparator<int> lying = [](const int& a, const int& b) { return lyingCompare(a, b, 115); };
    EXPECT_NO_THROW(Sort::instance().sort(items, lying));
    std::sort(items.begin(), items.end());
    auto all = twoRuns(16, 15);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(items, all);
}

TEST(SortTest, ThrowingComparatorLeavesEveryElementInPlace) {
    // A moved-from shared_ptr is null, so an element left behind in scratch space shows up as a
    // null slot in the list.
    std::vector<std::shared_ptr<int>> original;
    std::mt19937 rng(3);
    for (int i = 0; i < 300; i++) original.push_back(std::make_shared<int>(static_cast<int>(rng() % 50)));
    std::vector<int> values;
    for (auto& p : original) values.push_back(*p);
    std::sort(values.begin(), values.end());

    // A complete sort counts the comparisons first; the loop below then repeats the sort once for
    // each of them and throws at that one, so every point at which the comparator can fail is
    // tried.
    int total = 0;
    {
        auto items = original;
        // One-off sorts start from the same galloping threshold, so they compare the same way.
        TimSort<std::shared_ptr<int>>::sort(items, Comparator<std::shared_ptr<int>>([&](const auto& a, const auto& b) {
                                                total++;
                                                return *a < *b ? -1 : (*a > *b ? 1 : 0);
                                            }));
    }
    // Checking a single run over 300 elements takes 299 comparisons, so a larger total shows that
    // the input needs more than a scan.
    ASSERT_GT(total, 300);
    for (int failAt = 1; failAt <= total; failAt++) {
        auto items = original;
        int calls = 0;
        const Comparator<std::shared_ptr<int>> failing = [&](const auto& a, const auto& b) {
            if (++calls == failAt) throw std::runtime_error("comparison failed");
            return *a < *b ? -1 : (*a > *b ? 1 : 0);
        };
        EXPECT_THROW(TimSort<std::shared_ptr<int>>::sort(items, failing), std::runtime_error);
        std::vector<int> after;
        for (auto& p : items) {
            // Must stop the test, because the next line dereferences the pointer.
            ASSERT_NE(p, nullptr) << "lost an element when comparison " << failAt << " failed";
            after.push_back(*p);
        }
        std::sort(after.begin(), after.end());
        ASSERT_EQ(after, values) << "comparison " << failAt << " failed";
    }
}

TEST(SortTest, MovesElementsAndKeepsNoReferencesBehind) {
    std::vector<std::shared_ptr<int>> shared;
    // A unique_ptr cannot be copied, so this list compiles only if the sort moves its elements.
    std::vector<std::unique_ptr<int>> unique;
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; i++) {
        const int value = static_cast<int>(rng() % 100000);
        shared.push_back(std::make_shared<int>(value));
        unique.push_back(std::make_unique<int>(value));
    }
    Sort::instance().sort(shared);
    Sort::instance().sort(unique);
    for (size_t i = 0; i < shared.size(); i++) {
        // A count above 1 would mean that the shared sorter still holds a copy, for example in the
        // scratch space it keeps between sorts.
        EXPECT_EQ(shared[i].use_count(), 1) << "at " << i;
        ASSERT_NE(unique[i], nullptr);
        // Both lists were filled with the same values and ordered by the values pointed to, so
        // they must agree at every position.
        EXPECT_EQ(*unique[i], *shared[i]);
        if (i > 0) {
            EXPECT_LE(*shared[i - 1], *shared[i]);
        }
    }
}

TEST(SortTest, EmptyComparatorFailsOnceThereIsSomethingToCompare) {
    for (int n : {0, 1, 2, 40}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        std::vector<Unordered> items(n);
        // Values descend, so a sort that moved elements before checking the comparator would alter
        // the list.
        for (int i = 0; i < n; i++) items[i].value = n - i;
        const auto before = items;
        const auto sortBoth = [&] {
            Sort::instance().sort(items, Comparator<Unordered>());
            TimSort<Unordered>::sort(items, Comparator<Unordered>());
        };
        // Zero or one element needs no comparison, so the missing comparator is not noticed; from
        // two on it is reported.
        if (n < 2) {
            EXPECT_NO_THROW(sortBoth());
        } else {
            try {
                sortBoth();
                ADD_FAILURE() << "no failure";
            } catch (const NullPointerException& e) {
                EXPECT_STREQ(e.what(), "comparator cannot be null.");
            }
        }
        EXPECT_EQ(items, before);
    }
}

TEST(SortTest, EmptyComparatorOfTheOneOffSortMeansNaturalOrder) {
    auto items = makeKeyed(300, Shape::FewKeys, 5);
    // Keyed has a compareTo, so the one-off call falls back to it here, unlike the Unordered case
    // above.
    TimSort<Keyed>::sort(items, Comparator<Keyed>());
    EXPECT_EQ(items, stableSorted(makeKeyed(300, Shape::FewKeys, 5)));
}

/// Opens the reusable sorter's state.
struct ProbeSort : TimSort<std::shared_ptr<int>> {
    using TimSort::a;
    using TimSort::minGallop;
    using TimSort::tmp;
    using TimSort::tmpCount;
};

// Orders by the value pointed to, not by address, and treats pointers to equal values as ties.
const Comparator<std::shared_ptr<int>> byValue = [](const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) {
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
};

/// Two sortAscending runs: `first` even numbers, then `second` odd numbers.
std::vector<std::shared_ptr<int>> evensThenOdds(int first, int second) {
    // For 3 and 2 the list is 0, 2, 4, 1, 3. The values alternate when merged, so neither run can
    // be moved as one block.
    std::vector<std::shared_ptr<int>> items;
    for (int i = 0; i < first; i++) items.push_back(std::make_shared<int>(2 * i));
    for (int i = 0; i < second; i++) items.push_back(std::make_shared<int>(2 * i + 1));
    return items;
}

TEST(SortTest, ScratchGrowsToAPowerOfTwoCappedAtHalfTheArray) {
    struct Case {
        int first, second;
        size_t scratch;
    };
    // 499 + 499 merge: 512 capped at 500. 599 + 599 in an array of 4000: 1024.
    for (Case c : {Case{500, 500, 500}, Case{600, 3400, 1024}, Case{20, 20, 256}}) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        // Elements already in their final place at the ends are left out of a merge. With 500 +
        // 500, 0 stays in front and 999 at the back, leaving 499 on each side. With 600 + 3400,
        // only the 599 odd numbers below 1198 take part from the second run. 20 + 20 fits into the
        // 256 slots a sorter starts with.
        ProbeSort sorter;
        auto items = evensThenOdds(c.first, c.second);
        sorter.doSort(items, byValue, 0, static_cast<int32_t>(items.size()));
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](auto& x, auto& y) { return *x < *y; }));
        EXPECT_EQ(sorter.tmp.size(), c.scratch);
        // The sorter must drop its pointer to the list when it finishes, since it outlives the
        // sort and the list may not.
        EXPECT_EQ(sorter.a, nullptr);
        // Slots used by the merge must be empty again, or the sorter would keep elements alive.
        for (int i = 0; i < sorter.tmpCount; i++) EXPECT_EQ(sorter.tmp[i], nullptr) << "scratch slot " << i;

        // Scratch stays for the next sort.
        auto small = evensThenOdds(40, 40);
        sorter.doSort(small, byValue, 0, 80);
        // This merge needs fewer than 256 slots, so the space neither grows nor shrinks: 500, 1024
        // and 256 stay as they were.
        EXPECT_EQ(sorter.tmp.size(), std::max<size_t>(c.scratch, 256));
    }
}

TEST(SortTest, GallopingThresholdCarriesOverBetweenSorts) {
    ProbeSort sorter;
    EXPECT_EQ(sorter.minGallop, 7);
    // Long blocks of one run in a row make the merge gallop, which lowers the threshold.
    std::vector<std::shared_ptr<int>> items;
    // The first run holds 0 to 99, 200 to 299 and so on, the second 100 to 199, 300 to 399 and so
    // on. Merging takes 100 elements in a row from one side, far above the starting threshold of
    // 7.
    for (int i = 0; i < 1000; i++) items.push_back(std::make_shared<int>((i / 100) * 200 + i % 100));
    for (int i = 0; i < 1000; i++) items.push_back(std::make_shared<int>((i / 100) * 200 + 100 + i % 100));
    sorter.doSort(items, byValue, 0, 2000);
    const int32_t adapted = sorter.minGallop;
    EXPECT_LT(adapted, 7);
    // The threshold falls as galloping pays off, but has to stay at 1 or more.
    EXPECT_GE(adapted, 1);

    const int32_t scratchUsed = sorter.tmpCount;
    auto small = evensThenOdds(10, 10);
    sorter.doSort(small, byValue, 0, 20);
    // A sort of 20 elements does no merging, so it leaves the adapted threshold as it found it.
    EXPECT_EQ(sorter.minGallop, adapted);
    EXPECT_EQ(sorter.tmpCount, scratchUsed) << "a range below 32 touches no merge state";

    // Undoes both adaptations, the threshold and the scratch size, so that a test does not depend
    // on sorts made before it.
    sorter.resetForTests();
    EXPECT_EQ(sorter.minGallop, 7);
    EXPECT_EQ(sorter.tmp.size(), 256u);
}

}  // namespace
}  // namespace doz::utils
