/*
 * Pins EdgeInsets scaling, equality and hashing to exact numbers, including the ends of the int
 * range.
 */
#include "nubo/core/EdgeInsets.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace nubo::core {
namespace {

TEST(EdgeInsetsTest, ScalingTruncatesAndSaturates) {
    // Fractions are cut toward zero, not rounded: 3 * 1.5 = 4.5 gives 4, and below -3 * 0.5 = -1.5
    // gives -1.
    EXPECT_EQ(EdgeInsets(1, 2, 3, 4).scaled(1.5f), EdgeInsets(1, 3, 4, 6));
    EXPECT_EQ(EdgeInsets(-3, 0, 7, 1).scaled(0.5f), EdgeInsets(-1, 0, 3, 0));
    EXPECT_EQ(EdgeInsets(INT_MAX, INT_MIN, 5, 1).scaled(2.0f), EdgeInsets(INT_MAX, INT_MIN, 10, 2));
    EXPECT_EQ(EdgeInsets(1, 2, 3, 4).scaled(NAN), EdgeInsets());
}

TEST(EdgeInsetsTest, EqualityAndHash) {
    EXPECT_TRUE(EdgeInsets(1, 2, 3, 4).equalsTo(EdgeInsets(1, 2, 3, 4)));
    EXPECT_FALSE(EdgeInsets(1, 2, 3, 4).equalsTo(EdgeInsets(4, 3, 2, 1)));
    // Each side counts on its own.
    for (const EdgeInsets& other : {EdgeInsets(9, 2, 3, 4), EdgeInsets(1, 9, 3, 4), EdgeInsets(1, 2, 9, 4), EdgeInsets(1, 2, 3, 9)}) {
        EXPECT_FALSE(EdgeInsets(1, 2, 3, 4).equalsTo(other)) << other.getTop() << other.getRight() << other.getBottom() << other.getLeft();
    }
    EXPECT_EQ(EdgeInsets(1, 2, 3, 4).hashCode(), EdgeInsets(1, 2, 3, 4).hashCode());
    // 15699857 is 17 * 31^4: a start of 17, then h * 31 + side four times with zero sides.
    EXPECT_EQ(EdgeInsets().hashCode(), 15699857);
    EXPECT_EQ(EdgeInsets(1, 2, 3, 4).hashCode(), 15699857 + 29791 * 1 + 961 * 2 + 31 * 3 + 4);
    // Unsigned arithmetic wraps where signed overflow would be undefined; the result here is
    // -2131813582.
    EXPECT_EQ(EdgeInsets(INT_MAX, 0, 0, 0).hashCode(), static_cast<int32_t>(15699857u + 29791u * 2147483647u));
}

}  // namespace
}  // namespace nubo::core
