/*
 * Checks how each scaling rule turns a source size and a target size into a result size, including
 * ratios that are infinite or not a number. A table of cases covers the ordinary rules, and
 * separate tests cover zero sizes and the fact that apply() hands back one shared vector, so a
 * result is valid only until the next call.
 */
#include "doz/utils/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace doz::utils {
namespace {

// `sw` and `sh` are the source size, `tw` and `th` the target size, and `width` and `height` the
// expected result.
struct Case {
    std::string name;
    const Scaling* rule;
    float sw, sh, tw, th;
    float width, height;
};

TEST(ScalingTest, RulesSizeTheSourceIntoTheTarget) {
    // For 100 x 50 into 300 x 300 the ratios are 3 across and 6 down. fit takes the smaller and
    // gives 300 x 150, fill takes the larger and gives 600 x 300, and contain is fit with the
    // factor held at 1 or below.
    const std::vector<Case> cases = {
        {"fit, wide source", &Scaling::fit, 100, 50, 300, 300, 300, 150},
        {"fit, tall source", &Scaling::fit, 50, 100, 300, 300, 150, 300},
        {"fill, wide source", &Scaling::fill, 100, 50, 300, 300, 600, 300},
        {"fill, tall source", &Scaling::fill, 50, 100, 300, 300, 300, 600},
        {"contain never enlarges", &Scaling::contain, 100, 50, 300, 300, 100, 50},
        {"contain shrinks like fit", &Scaling::contain, 600, 300, 300, 300, 300, 150},
        {"fit, equal ratios use th/sh", &Scaling::fit, 100, 50, 200, 100, 200, 100},
        {"fill, equal ratios use th/sh", &Scaling::fill, 100, 50, 200, 100, 200, 100},
        {"fillX", &Scaling::fillX, 100, 50, 300, 10, 300, 150},
        {"fillY", &Scaling::fillY, 100, 50, 10, 300, 600, 300},
        {"stretch", &Scaling::stretch, 100, 50, 300, 200, 300, 200},
        {"stretchX", &Scaling::stretchX, 100, 50, 300, 200, 300, 50},
        {"stretchY", &Scaling::stretchY, 100, 50, 300, 200, 100, 200},
        {"none", &Scaling::none, 100, 50, 300, 200, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the next loop round, whose apply() overwrites the same vector.
        const math::Vector2& result = c.rule->apply(c.sw, c.sh, c.tw, c.th);
        EXPECT_FLOAT_EQ(result.x, c.width);
        EXPECT_FLOAT_EQ(result.y, c.height);
    }
}

TEST(ScalingTest, NotANumberRatioTakesTheHeightRatio) {
    // 0/0 source ratio: the comparison fails, so s = th / sh = 300 / 0.
    const math::Vector2& result = Scaling::fit.apply(0, 0, 300, 300);
    // 300 / 0 is infinity in floating point, and the width 0 times infinity is not a number.
    EXPECT_TRUE(std::isnan(result.x));
    // 0/0 target ratio: s = th / sh = 0, where the width ratio 0 / 100 would also give 0 but
    // fit on a zero-width target with a tall source would have picked tw / sw.
    const math::Vector2& empty = Scaling::fill.apply(100, 50, 0, 0);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 0);
    const math::Vector2& flat = Scaling::fit.apply(100, 50, 0, 300);
    EXPECT_EQ(flat.x, 0);  // ratio 300/0 = inf > 0.5: width ratio
    EXPECT_EQ(flat.y, 0);
}

TEST(ScalingTest, ApplyReturnsTheOneSharedVector) {
    const math::Vector2& first = Scaling::fit.apply(100, 50, 300, 300);
    const math::Vector2& second = Scaling::stretch.apply(1, 1, 7, 9);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &Scaling::temp);
    // `first` now shows the result of the second call. Code that needs two results at once has to
    // copy the first.
    EXPECT_EQ(first.x, 7);
    EXPECT_EQ(first.y, 9);
}

}  // namespace
}  // namespace doz::utils
