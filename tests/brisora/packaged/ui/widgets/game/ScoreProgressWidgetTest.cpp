// The score progress bar: percentages at the edges, a full tube at a target of 0, the 0.2 s
// animation that a relayout does not cut short, and the geometry at two sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/widgets/game/ScoreProgressWidget.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora::ui::widgets::game {
namespace {

// Feeds targets and scores to ScoreProgressWidget and reads back its labels, fraction and the
// positions of its fill and badge. The first test switches the animation off through the setters'
// second argument, so results can be read straight after the call. The second puts the bar on a
// stage and steps frames, since there the badge's text and position depend on how far the
// animation has run and on the last layout.
TEST(ScoreProgressWidgetTest, PercentagesAndFractions) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    ScoreProgressWidget bar;
    EXPECT_EQ(bar.getProgressLabel()->getTextUtf8(), "100%") << "0 of a target of 0: a full tube";
    EXPECT_FLOAT_EQ(bar.getAchievedFraction(), 1);
    struct Case {
        int32_t target;
        int32_t score;
        int32_t percent;
        float fraction;
    };
    // A score at or above the target fills the tube, also for a target of 0 or below, where no
    // division is possible; a score of -1 against 0 stays empty. 149 of 150 is 0.9933 and shows
    // 99%, and 400 of 150 is held at 100%.
    for (const Case& c : {Case{150, 149, 99, 149.0f / 150}, Case{150, 150, 100, 1}, Case{150, 400, 100, 1},
                          Case{100, -5, 0, 0}, Case{100, 50, 50, 0.5f}, Case{0, 30, 100, 1}, Case{-10, 0, 100, 1},
                          Case{0, -1, 0, 0}}) {
        bar.setTargetScore(c.target, false);
        bar.setCurrentScore(c.score, false);
        EXPECT_EQ(bar.getAchievedPercentage(), c.percent) << c.score << " of " << c.target;
        EXPECT_FLOAT_EQ(bar.getAchievedFraction(), c.fraction) << c.score << " of " << c.target;
        EXPECT_EQ(bar.getProgressLabel()->getTextUtf8(), std::to_string(c.percent) + "%");
        EXPECT_EQ(bar.getTargetLabel()->getTextUtf8(), std::to_string(c.target));
    }
}

TEST(ScoreProgressWidgetTest, AnimationAndGeometry) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<ScoreProgressWidget>();
    // Lengths are in the tube's design units, 102 x 702.
    const float pw = 102 * 0.8f;
    // The bar is placed at 0.8 of its design size, so the lengths expected below are design units
    // times 0.8.
    const float ph = 702 * 0.8f;
    bar->setBounds(450, 100, pw, ph);
    bar->setTargetScore(150, false);
    bar->setCurrentScore(0, false);
    bed.stage().addActor(bar);
    bed.frame();
    const auto& badge = *bar->getProgressLabel();
    const auto& fill = *bar->getFill();
    const float fillRegion = static_cast<float>(global::Assets::texSliderFill->getRegionHeight());
    EXPECT_FLOAT_EQ(badge.getY(), 14 * 0.8f);
    EXPECT_FLOAT_EQ(fill.getHeight(), fillRegion) << "never shorter than its picture";
    // The factor is 79 / 102: the badge takes 79 of the tube's 102 units.
    EXPECT_FLOAT_EQ(badge.getWidth(), 0.7745098f * pw);
    EXPECT_FLOAT_EQ(bar->getTargetLabel()->getFontScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(fill.getY(), 16 * 0.8f);
    EXPECT_FLOAT_EQ(fill.getWidth(), 25 * 0.8f);
    EXPECT_FLOAT_EQ(bar->getTargetLabel()->getY(), 656 * 0.8f);

    bar->setCurrentScore(75);
    EXPECT_TRUE(bar->isAnimating());
    // Half of the 0.2 s animation.
    bed.frame(0.1f);
    bar->invalidate();
    // A frame of no length lays the bar out again without moving the animation on, so a jump could
    // come from the relayout alone.
    bed.frame(0.0f);
    EXPECT_EQ(badge.getTextUtf8(), "0%") << "the text changes when the filling arrives";
    EXPECT_GT(badge.getY(), 14 * 0.8f);
    // The badge travels from 14 to 0.5 * 576 + 14 = 302 units, on screen from 11.2 to 241.6.
    EXPECT_LT(badge.getY(), (0.5f * 576 + 14) * 0.8f) << "a relayout does not jump to the end";
    // 0.4 s in all, well past the end of the animation.
    bed.frames(3, 0.1f);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_EQ(badge.getTextUtf8(), "50%");
    EXPECT_FLOAT_EQ(badge.getY(), (0.5f * 576 + 14) * 0.8f);
    // Half of 639 units at 0.8 is 255.6, unless the fill's picture is taller.
    EXPECT_FLOAT_EQ(fill.getHeight(), std::max(fillRegion, 0.8f * 0.5f * 639));
    bed.screenshot("score-progress-half");

    // Half the size makes the scale 0.4, and the score stays at 50%: the badge moves to 302 * 0.4
    // = 120.8 and the fill is 10 wide.
    bar->setSize(pw / 2, ph / 2);
    bed.frame();
    EXPECT_FLOAT_EQ(badge.getY(), (0.5f * 576 + 14) * 0.4f);
    EXPECT_FLOAT_EQ(fill.getWidth(), 25 * 0.4f);
    EXPECT_FLOAT_EQ(bar->getTargetLabel()->getFontScaleX(), 0.4f);
}

}  // namespace
}  // namespace brisora::ui::widgets::game
