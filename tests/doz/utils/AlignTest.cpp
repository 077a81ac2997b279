/*
 * Pins the numeric value of each alignment flag, then the queries and the text form built on those
 * flags. The corner values are sums of two single-bit flags, for example topLeft 10 = top 2 + left
 * 8, so one integer can carry a vertical and a horizontal choice.
 */
#include "doz/utils/Align.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doz::utils {
namespace {

TEST(AlignTest, FlagValues) {
    EXPECT_EQ(Align::center, 1);
    EXPECT_EQ(Align::top, 2);
    EXPECT_EQ(Align::bottom, 4);
    EXPECT_EQ(Align::left, 8);
    EXPECT_EQ(Align::right, 16);
    EXPECT_EQ(Align::topLeft, 10);
    EXPECT_EQ(Align::topRight, 18);
    EXPECT_EQ(Align::bottomLeft, 12);
    EXPECT_EQ(Align::bottomRight, 20);
}

// An axis counts as centred when neither of its side flags is set, so 0 gives the same answers as
// center. Opposite flags may be set together: both queries then hold, while the text names top
// before bottom and left before right.
TEST(AlignTest, QueriesAndText) {
    struct Case {
        int32_t align;
        bool left, right, top, bottom, centerV, centerH;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Align::center, false, false, false, false, true, true, "center,center"},
        {0, false, false, false, false, true, true, "center,center"},
        {Align::topLeft, true, false, true, false, false, false, "top,left"},
        {Align::bottomRight, false, true, false, true, false, false, "bottom,right"},
        {Align::top | Align::bottom, false, false, true, true, false, true, "top,center"},
        {Align::left | Align::right | Align::bottom, true, true, false, true, false, false, "bottom,left"},
        {Align::right, false, true, false, false, true, false, "center,right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        EXPECT_EQ(Align::isLeft(c.align), c.left);
        EXPECT_EQ(Align::isRight(c.align), c.right);
        EXPECT_EQ(Align::isTop(c.align), c.top);
        EXPECT_EQ(Align::isBottom(c.align), c.bottom);
        EXPECT_EQ(Align::isCenterVertical(c.align), c.centerV);
        EXPECT_EQ(Align::isCenterHorizontal(c.align), c.centerH);
        EXPECT_EQ(Align::toString(c.align), c.text);
    }
}

}  // namespace
}  // namespace doz::utils
