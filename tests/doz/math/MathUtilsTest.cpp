#include "doz/math/MathUtils.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace doz::math {
namespace {

TEST(MathUtilsTest, NextPowerOfTwo) {
    const int32_t cases[][2] = {{0, 1}, {1, 1}, {3, 4}, {5, 8}, {1000, 1024}, {1 << 30, 1 << 30}, {-5, 0}, {(1 << 30) + 1, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::nextPowerOfTwo(c[0]), c[1]) << "value " << c[0];
}

}  // namespace
}  // namespace doz::math
