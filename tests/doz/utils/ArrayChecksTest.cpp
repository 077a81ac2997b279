/*
 * Checks the half-open range test for array access and the helper that throws for a single index.
 * Both report through the same exception type and message form, so the expected texts differ just
 * in index and length.
 */
#include "doz/utils/ArrayChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

// The reported index is begin when begin itself lies outside the array, otherwise the length: [2,
// 9) on length 3 passes 2 and fails at 3, while [-7, 9) fails at -7.
TEST(ArrayChecksTest, RangeCheckNamesTheFirstBadIndex) {
    const struct { std::size_t length; int64_t begin; int64_t end; std::optional<std::string> message; } cases[] = {
        {4, 0, 4, std::nullopt},
        {4, 2, 3, std::nullopt},
        {0, 0, 0, std::nullopt},
        // An empty or reversed range touches nothing, wherever it lies.
        {0, 5, 5, std::nullopt},
        {3, -2, -4, std::nullopt},
        {3, 0, 4, "Index 3 out of bounds for length 3"},
        {3, 2, 9, "Index 3 out of bounds for length 3"},
        {3, 5, 6, "Index 5 out of bounds for length 3"},
        {0, 0, 1, "Index 0 out of bounds for length 0"},
        {3, -1, 2, "Index -1 out of bounds for length 3"},
        {3, -7, 9, "Index -7 out of bounds for length 3"},
    };
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.length) + " [" + std::to_string(c.begin) + ", " + std::to_string(c.end) + ")";
        if (!c.message) {
            EXPECT_NO_THROW(checkArrayRange(c.length, c.begin, c.end)) << where;
            continue;
        }
        try {
            checkArrayRange(c.length, c.begin, c.end);
            // Reached when the call returns normally; without it a missing exception would let the
            // row pass unnoticed.
            ADD_FAILURE() << "no failure for " << where;
        } catch (const ArrayIndexOutOfBoundsException& e) {
            EXPECT_EQ(e.what(), *c.message) << where;
        }
    }
}

TEST(ArrayChecksTest, ThrowNamesTheGivenIndex) {
    try {
        throwArrayIndexOutOfBounds(18, 16);
        ADD_FAILURE() << "no failure";
    } catch (const ArrayIndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Index 18 out of bounds for length 16");
    }
}

}  // namespace
}  // namespace doz::utils
