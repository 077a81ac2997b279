// The screen test bed itself: a tap queued at a button's centre reaches the button through the
// application's input and the stage, a tap beside it does not, and what the stage drew is read
// back where the button stands.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/global/Assets.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/Utility.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"

namespace brisora {
namespace {

class CountingClicks : public doz::scenes::scene2d::utils::ClickListener {
public:
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { ++clicks; }
    int clicks = 0;
};

TEST(ScreenTestBedTest, TapsReachTheActorUnderThemAndItsPixelsAreReadBack) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto button = ui::Utility::createBigButton("OK", global::Assets::texBtnChange);
    auto counter = std::make_shared<CountingClicks>();
    button->addListener(counter);
    button->setBounds(100, 200, 240, 90);
    bed.stage().addActor(button);
    bed.frame();

    bed.tapAt(20, 20);
    EXPECT_EQ(counter->clicks, 0) << "beside the button";
    bed.tap(*button);
    EXPECT_EQ(counter->clicks, 1);

    const auto inside = bed.pixel(110, 245);
    const auto outside = bed.pixel(20, 20);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0) << "the cleared background";
    EXPECT_GT(inside[0] + inside[1] + inside[2], 0) << "the button's picture";
    bed.screenshot("screen-test-bed-button");

    bed.resize(1072, 603);
    bed.frame();
    bed.tap(*button);
    EXPECT_EQ(counter->clicks, 2) << "after turning to landscape";
}

}  // namespace
}  // namespace brisora
