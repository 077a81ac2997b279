/*
 * Moves a touchpad's knob with simulated fingers and checks its place, both as a fraction of its
 * travel and in the pad's own units, along with change events and drawing. The fixture's pad sits
 * at the stage's origin, so stage and pad coordinates agree there. Its change listener counts
 * events and, when told to, cancels them, which must leave the knob where it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Touchpad.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;

// A 100 x 100 pad at the stage's origin with a 20 x 20 knob: touch radius 50, knob radius 40.
class TouchpadTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        // The first argument is the dead zone, 10 units around the centre at 50, 50. A touch at x
        // 55 therefore counts as centred, while one at 70 is half way, 20 of 40.
        pad = Touchpad::create(10, std::make_shared<Touchpad::TouchpadStyle>(solid(BLUE, 100, 100), solid(RED, 20, 20)));
        stage->addActor(pad);
        pad->addListener(std::make_shared<utils::LambdaChangeListener>([this](auto& event, Actor*) {
            events++;
            if (veto) event.cancel();
        }));
    }
    std::shared_ptr<Touchpad> pad;
    int32_t events = 0;
    bool veto = false;
};

TEST_F(TouchpadTest, TheKnobFollowsTheTouchWithinItsCircle) {
    struct Case {
        float x, y, percentX, knobX;
    };
    // The touch at 99 is 49 from the centre, inside the touch circle but past the knob's travel of
    // 40, so the knob stops at 90.
    const Case cases[] = {{90, 50, 1, 90}, {99, 50, 1, 90}, {70, 50, 0.5f, 70}, {55, 50, 0, 50}};
    for (const Case& c : cases) {
        touchDown(c.x, c.y);
        EXPECT_FLOAT_EQ(pad->getKnobPercentX(), c.percentX) << c.x;
        EXPECT_FLOAT_EQ(pad->getKnobX(), c.knobX) << c.x;
        touchUp(c.x, c.y);
        EXPECT_EQ(pad->getKnobPercentX(), 0) << "released: back to the centre";
    }
    // This corner point is inside the square but about 64 units from the centre, beyond the radius
    // of 50.
    EXPECT_EQ(stage->hit(95, 95, true), nullptr) << "outside the touch circle";
}

TEST_F(TouchpadTest, AChangeFiresAndMayBeCancelled) {
    touchDown(55, 50);
    EXPECT_EQ(events, 0) << "inside the dead zone nothing changes";
    touchDragged(90, 50);
    EXPECT_EQ(events, 1);
    veto = true;
    // Accepted, this drag would move the knob from 90, 50 to 50, 90.
    touchDragged(50, 90);
    EXPECT_EQ(pad->getKnobPercentX(), 1) << "the cancelled change kept the knob";
    EXPECT_EQ(pad->getKnobY(), 50);
    veto = false;
    // The release is itself handled as a move to 50, 90, which now passes. With the reset on, the
    // knob would spring back to the centre.
    pad->setResetOnTouchUp(false);
    touchUp(50, 90);
    EXPECT_EQ(pad->getKnobPercentY(), 1) << "released where it was";
    EXPECT_THROW(pad->setDeadzone(-1), doz::utils::IllegalArgumentException);
    // Zero is allowed; only negative values are refused.
    pad->setDeadzone(0);
}

TEST_F(TouchpadTest, ASecondFingerIsRefusedWhileTheFirstIsDown) {
    touchDown(90, 50, 0);
    touchDown(50, 90, 1);
    EXPECT_FLOAT_EQ(pad->getKnobPercentX(), 1) << "the first finger still holds the knob";
    EXPECT_FLOAT_EQ(pad->getKnobPercentY(), 0);
    // If the second finger counted, this drag would take the horizontal fraction from 1 to 0.
    touchDragged(50, 10, 1);
    touchUp(50, 10, 1);
    EXPECT_TRUE(pad->isTouched()) << "the refused finger neither moves nor releases the pad";
    EXPECT_FLOAT_EQ(pad->getKnobPercentX(), 1);
    touchUp(90, 50, 0);
    touchDown(50, 90, 1);
    EXPECT_FLOAT_EQ(pad->getKnobPercentY(), 1) << "once the first is up, another finger is taken";
    touchUp(50, 90, 1);
}

TEST_F(TouchpadTest, APadNoLargerThanItsKnobKeepsTheKnobCentred) {
    // The knob is wider than the pad, so its travel would be (10 - 20) / 2 = -5. Dividing by that
    // turns the direction round, and equal sizes would divide by zero.
    auto tiny = Touchpad::create(0, std::make_shared<Touchpad::TouchpadStyle>(solid(BLUE, 10, 10), solid(RED, 20, 20)));
    tiny->setPosition(110, 110);
    stage->addActor(tiny);
    // In the pad's own units this is 4, 5, one unit left of the centre. With a dead zone of 0 that
    // would count as a move.
    touchDown(114, 115);
    EXPECT_EQ(tiny->getKnobPercentX(), 0) << "no NaN, no inverted direction";
    EXPECT_EQ(tiny->getKnobX(), 5);
    touchUp(114, 115);
}

TEST_F(TouchpadTest, ThePadDrawsItsKnobWhereTheFingerIs) {
    touchDown(80, 50);
    render();
    // The knob, centred at 80, covers 70 to 90, so the pad's middle shows the background and x 110
    // is past its right edge.
    EXPECT_EQ(pixel(80, 50), rgba(RED));
    EXPECT_EQ(pixel(50, 50), rgba(BLUE));
    EXPECT_EQ(pixel(110, 50), rgba(BLACK));
    touchUp(80, 50);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
