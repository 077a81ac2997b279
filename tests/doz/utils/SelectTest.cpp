/*
 * Checks selection of the k-th lowest element, where k counts from 1 and only the first `size`
 * items take part. The lowest and highest ranks are found without moving anything, while the ranks
 * between them partition the array in place. The tests therefore compare the array before and
 * after as well as the returned index, and the failing calls must leave it untouched.
 */
#include "doz/utils/Select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

// Compares three ways and does not subtract, since a difference of two ints can overflow.
const Comparator<int> ascending = [](const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); };

TEST(SelectTest, RejectsEmptyArraysAndRanksAboveSize) {
    struct Case {
        std::vector<int> items;
        int k, size;
        const char* message;
    };
    // The second case has a bad rank as well as size 0, which fixes the order of the checks:
    // emptiness is reported first. The fourth has three stored items, but the rank is measured
    // against the size of 2.
    const Case cases[] = {
        {{}, 1, 0, "cannot select from empty array (size < 1)"},
        {{4, 5}, 3, 0, "cannot select from empty array (size < 1)"},
        {{4, 5, 6}, 4, 3, "Kth rank is larger than size. k: 4, size: 3"},
        {{4, 5, 6}, 3, 2, "Kth rank is larger than size. k: 3, size: 2"},
        {{4, 5, 6}, 0, 3, "nth_lowest must be greater than 0, 1 = first, 2 = second..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Selection may reorder its input, so the call works on a copy that is then compared with
        // the original.
        auto items = c.items;
        try {
            Select::instance().selectIndex(items, ascending, c.k, c.size);
            ADD_FAILURE() << "no failure";
        } catch (const RarIvedeziZeredoruv& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(items, c.items);
    }
}

TEST(SelectTest, EmptyComparatorFailsOnceThereIsSomethingToCompare) {
    std::vector<int> items = {3, 1, 2};
    // A single item is the answer without any comparison, so the missing comparator goes unnoticed
    // here and fails only with size 3.
    EXPECT_EQ(Select::instance().selectIndex(items, Comparator<int>(), 1, 1), 0);
    try {
        Select::instance().selectIndex(items, Comparator<int>(), 1, 3);
        ADD_FAILURE() << "no failure";
    } catch (const NullPointerException& e) {
        EXPECT_STREQ(e.what(), "comparator cannot be null.");
    }
}

TEST(SelectTest, SizeBeyondTheStorageIsOutOfRange) {
    std::vector<int> items = {3, 1, 2};
    try {
        Select::instance().selectIndex(items, ascending, 2, 4);
        ADD_FAILURE() << "no failure";
    } catch (const ArrayIndexOutOfBoundsException& e) {
        // With three items stored and a size of 4, index 3 is the first one outside.
        EXPECT_STREQ(e.what(), "index=3");
    }
}

TEST(SelectTest, LowestAndHighestRanksTakeTheFirstOfEqualsWithoutReordering) {
    struct Case {
        std::vector<int> items;
        int k, size, index;
    };
    // On ties the lowest index is returned: in {1, 5, 2, 5} rank 4 is the value 5, first found at
    // index 1.
    const Case cases[] = {
        {{3, 1, 1}, 1, 3, 1},
        {{1, 5, 2, 5}, 4, 4, 1},
        {{7}, 1, 1, 0},
        {{2, 2, 2}, 3, 3, 0},
        {{9, 4, 8, 0}, 3, 3, 0},  // only the first size items count
    };
    for (const Case& c : cases) {
        auto items = c.items;
        EXPECT_EQ(Select::instance().selectIndex(items, ascending, c.k, c.size), c.index);
        EXPECT_EQ(items, c.items);
    }
}

TEST(SelectTest, MiddleRanksPartitionAroundTheAnswer) {
    // The fixed seed repeats the same arrays on each run, so a failing size and k can be
    // reproduced.
    std::mt19937 rng(17);
    for (int size : {3, 4, 5, 10, 33, 200}) {
        // Ranks 1 and `size` are left out because they leave the array in its order and would not
        // meet the partition checks below.
        for (int k = 2; k < size; k++) {
            SCOPED_TRACE("size=" + std::to_string(size) + " k=" + std::to_string(k));
            std::vector<int> items(size + 3);
            // Only 40 different values, so an array of 200 is certain to contain duplicates.
            for (auto& v : items) v = static_cast<int>(rng() % 40);
            const auto before = items;
            auto sorted = std::vector<int>(before.begin(), before.begin() + size);
            std::sort(sorted.begin(), sorted.end());

            const int index = Select::instance().selectIndex(items, ascending, k, size);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, size);
            EXPECT_EQ(items[index], sorted[k - 1]);
            // Equal items may end up on either side of the answer, hence <= and >= in place of
            // strict comparisons.
            for (int i = 0; i < index; i++) EXPECT_LE(items[i], items[index]);
            for (int i = index + 1; i < size; i++) EXPECT_GE(items[i], items[index]);
            EXPECT_TRUE(std::is_permutation(items.begin(), items.begin() + size, sorted.begin()));
            // The three extra items past `size` must not be moved.
            EXPECT_TRUE(std::equal(items.begin() + size, items.end(), before.begin() + size));

            // select() returns the value where selectIndex() returns the position. It starts from
            // the unsorted copy, since `items` is already partitioned.
            auto again = before;
            EXPECT_EQ(Select::instance().select(again, ascending, k, size), sorted[k - 1]);
        }
    }
}

TEST(SelectTest, MedianOfThreeQuickselectReordersAsPublished) {
    // Pivot 4 (median of 5, 4, 3) lands at 3; then pivot 2 (median of 1, 3, 2) at 1.
    std::vector<int> items = {5, 1, 4, 2, 3};
    // Rank 2 is index 1. The first pivot lands at 3, to the right of it, so the search goes on in
    // indexes 0 to 2, which then hold 1, 3, 2, and it ends when the second pivot lands at 1.
    EXPECT_EQ(Select::instance().selectIndex(items, ascending, 2, 5), 1);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace doz::utils
