/*
 * Checks the arithmetic shared by the hash tables: capacity and load factor give a power-of-two
 * table size, the size gives the fill threshold and the shift, and the shift turns a hash into a
 * slot.
 */
#include "doz/utils/Exceptions.h"
#include "doz/utils/HashTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace doz::utils::hashtables {
namespace {

TEST(HashTablesTest, TableSizesAndThresholds) {
    // The size is the capacity divided by the load factor, rounded up to a power of two and at
    // least 2: 51 / 0.8 = 63.75 fits 64, while 52 / 0.8 = 65 needs 128.
    const struct { int32_t capacity; float loadFactor; int32_t size; } sizes[] = {
        {0, 0.8f, 2}, {1, 0.8f, 2}, {2, 0.8f, 4}, {16, 0.8f, 32}, {51, 0.8f, 64}, {52, 0.8f, 128}, {100, 0.5f, 256},
    };
    for (const auto& c : sizes) EXPECT_EQ(tableSize(c.capacity, c.loadFactor), c.size) << "capacity " << c.capacity;

    const int32_t thresholds[][2] = {{2, 1}, {4, 3}, {8, 6}, {16, 12}, {32, 25}, {64, 51}, {128, 102}, {256, 204}};
    for (const auto& t : thresholds) EXPECT_EQ(threshold(t[0], 0.8f), t[1]) << "table " << t[0];
    EXPECT_EQ(shiftFor(63), 58);
}

TEST(HashTablesTest, RefusesBadCapacitiesAndLoadFactors) {
    try {
        tableSize(-1, 0.8f);
        FAIL();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "capacity must be >= 0: -1");
    }
    try {
        tableSize(1 << 30, 0.8f);
        FAIL();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "The required capacity is too large: 1073741824");
    }
    // This is the edge of the range: 858993459 / 0.8 is just under 2^30, the largest size accepted
    // here.
    EXPECT_EQ(tableSize(858993459, 0.8f), 1 << 30);
    // NaN compares false with everything, so testing only for <= 0 or >= 1 would let it through.
    for (float bad : {0.0f, 1.0f, -0.5f, NAN}) EXPECT_THROW(checkLoadFactor(bad), IllegalArgumentException);
    try {
        checkLoadFactor(1.0f);
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "loadFactor must be > 0 and < 1: 1.0");
    }
}

TEST(HashTablesTest, SlotsOfSmallIntegerHashesScatter) {
    const int32_t shift = shiftFor(63);
    const int32_t expected[][2] = {{1, 39}, {2, 15}, {3, 54}, {4, 30}, {-1, 24}, {100, 51}};
    for (const auto& e : expected) EXPECT_EQ(place(e[0], shift), e[1]) << "hash " << e[0];
    // A mask of 127 keeps one more bit than 63, so slot 39 becomes 2 * 39 + 1 = 79.
    EXPECT_EQ(place(int32_t{1}, shiftFor(127)), 79);
}

TEST(HashTablesTest, LongKeysFoldTheirHighHalfBeforeSpreading) {
    const int32_t shift = shiftFor(63);
    const int64_t expected[][2] = {{1, 39}, {2, 15}, {int64_t{1} << 32, 7}, {-1, 32}};
    for (const auto& e : expected) EXPECT_EQ(place(e[0], shift), e[1]) << "key " << e[0];
    // Keys that differ only in the high half land apart.
    EXPECT_NE(place(int64_t{1} << 32, shift), place(int64_t{2} << 32, shift));
}

}  // namespace
}  // namespace doz::utils::hashtables
