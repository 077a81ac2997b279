/*
 * Tests a progress bar and the slider built on it: how values are rounded, clamped, announced and
 * eased, where the parts are drawn, and how touches become slider values. Tests that look at
 * change events attach the counting listener through count(), which can also veto a change. Most
 * bar tests work on the widget alone, while drawing and touch tests put it on the stage with sizes
 * chosen so that a pixel position translates easily into a value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/ProgressBar.h"
#include "doz/scenes/scene2d/ui/Slider.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using Keys = Input::Keys;

class ProgressBarTest : public testing::WidgetTest {
protected:
    template <typename W>
    void count(W& widget) {
        widget.addListener(std::make_shared<utils::LambdaChangeListener>([this](auto& event, Actor*) {
            events++;
            if (veto) event.cancel();
        }));
    }
    // Returns the exception's text for comparison. Other exception types are not caught and fail
    // the test; "no error" makes a call that did not throw show up as a mismatch.
    std::string message(const std::function<void()>& call) {
        try {
            call();
        } catch (const doz::utils::IllegalArgumentException& e) {
            return e.what();
        }
        return "no error";
    }
    int32_t events = 0;
    bool veto = false;
};

TEST_F(ProgressBarTest, ValuesAreRoundedToStepsFromZeroAndClamped) {
    auto bar = ProgressBar::create(0.1f, 10, 1, false, std::make_shared<ProgressBar::ProgressBarStyle>());
    count(*bar);
    struct Case {
        float value, expected;
    };
    // Values go to multiples of the step counted from zero, not from the minimum, and are clamped
    // afterwards. 0.4 rounds to 0 and is lifted to 0.1; 2.5 becomes 3, not 3.1; not-a-number ends
    // at the minimum.
    const Case cases[] = {{0.4f, 0.1f}, {2.5f, 3}, {-2.5f, 0.1f}, {std::numeric_limits<float>::quiet_NaN(), 0.1f},
                          {11, 10}};
    for (const Case& c : cases) {
        // Moves the bar away first, so a case that did nothing would be seen as 5.
        bar->setValue(5);
        bar->setValue(c.value);
        EXPECT_EQ(bar->getValue(), c.expected) << c.value;
    }
    events = 0;
    // The last case left the bar at 10, so this sets nothing new, returns false and stays silent.
    EXPECT_FALSE(bar->setValue(10)) << "the current value";
    EXPECT_EQ(events, 0);
    veto = true;
    // The cancelled event puts the old value back, and the caller learns of it from the result.
    EXPECT_FALSE(bar->setValue(4));
    EXPECT_EQ(bar->getValue(), 10) << "a cancelled change";
    veto = false;
    bar->setProgrammaticChangeEvents(false);
    EXPECT_TRUE(bar->setValue(4));
    // The one event is the vetoed attempt above; the change that went through was not announced.
    EXPECT_EQ(events, 1);
}

TEST_F(ProgressBarTest, RangesAndStepsAreChecked) {
    auto style = std::make_shared<ProgressBar::ProgressBarStyle>();
    EXPECT_EQ(message([&] { ProgressBar::create(1, 0.5f, 1, false, style); }), "max must be > min. min,max: 1.0, 0.5");
    EXPECT_EQ(message([&] { ProgressBar::create(0, 1, 0, false, style); }), "stepSize must be > 0: 0.0");
    // Equal ends are accepted. The percentages then have no range to divide by and are defined as
    // 0.
    auto bar = ProgressBar::create(2, 2, 1, false, style);
    EXPECT_EQ(bar->getPercent(), 0) << "an empty range";
    EXPECT_EQ(bar->getVisualPercent(), 0);
    EXPECT_EQ(message([&] { bar->setRange(5, 1); }), "min must be <= max: 5.0 <= 1.0");
    EXPECT_EQ(message([&] { bar->setStepSize(-1); }), "steps must be > 0: -1.0");
    EXPECT_EQ(message([&] { bar->setAnimateInterpolation(nullptr); }), "animateInterpolation cannot be null.");
    bar->setRange(0, 10);
    bar->setValue(7);
    // Attached after setValue(7), so only the change forced by the new range is counted.
    count(*bar);
    // 7 no longer fits and is clamped to 5, which is announced like any other change.
    bar->setRange(0, 5);
    EXPECT_EQ(bar->getValue(), 5);
    EXPECT_EQ(events, 1);
}

TEST_F(ProgressBarTest, TheShownValueEasesTowardsANewValue) {
    auto bar = ProgressBar::create(0, 10, 1, false, std::make_shared<ProgressBar::ProgressBarStyle>());
    bar->setAnimateDuration(0.5f);
    bar->setValue(10);
    // Half of the half second has passed, so the shown value is halfway from 0 to 10.
    bar->act(0.25f);
    EXPECT_EQ(bar->getVisualValue(), 5);
    EXPECT_TRUE(bar->isAnimating());
    // Ends the easing at once and jumps to the real value.
    bar->updateVisualValue();
    EXPECT_EQ(bar->getVisualValue(), 10);
}

TEST_F(ProgressBarTest, ABarIsDrawnAsItsPartsAroundTheKnob) {
    auto style = std::make_shared<ProgressBar::ProgressBarStyle>(solid(BLUE, 0, 4), solid(RED, 4, 8));
    style->knobBefore = solid(GREEN, 0, 4);
    auto bar = ProgressBar::create(0, 100, 1, false, style);
    // The background is 4 high and centred in the bar's 8, so it fills y 12 to 16. Row 14 hits it,
    // and row 11 hits only the knob, which is 8 high.
    bar->setBounds(10, 10, 100, 8);
    // The knob is 4 wide and travels 100 - 4 = 96. At half way it starts at 10 + 48 = 58, so x 59
    // lies on it.
    bar->setValue(50);
    stage->addActor(bar);
    render();
    EXPECT_EQ(pixel(12, 14), rgba(GREEN)) << "before the knob";
    EXPECT_EQ(pixel(59, 11), rgba(RED)) << "the knob, at the middle of its travel";
    EXPECT_EQ(pixel(90, 14), rgba(BLUE)) << "the background after it";
    EXPECT_EQ(pixel(90, 11), rgba(BLACK)) << "the background is only 4 high";
}

TEST_F(ProgressBarTest, ASliderFollowsTheDraggingPointerOnly) {
    auto style = std::make_shared<Slider::SliderStyle>(solid(BLUE, 0, 4), solid(RED, 10, 10));
    style->knobDown = solid(GREEN, 10, 10);
    auto slider = Slider::create(0, 100, 1, false, style);
    // The knob is 10 wide, which leaves 100 of travel, one pixel for each value. A touch puts the
    // knob's centre under the pointer, so x 55 means 55 - 5 = 50.
    slider->setBounds(0, 10, 110, 10);
    stage->addActor(slider);
    count(*slider);
    touchDown(55, 15);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_EQ(slider->getValue(), 50);
    touchDown(100, 15, 1);
    EXPECT_EQ(slider->getValue(), 50) << "a second finger is ignored";
    touchUp(100, 15, 1);
    EXPECT_TRUE(slider->isDragging()) << "its release does not end the drag";
    // The first pointer still steers after the second one has come and gone.
    touchDragged(105, 15);
    EXPECT_EQ(slider->getValue(), 100);
    render();
    EXPECT_EQ(pixel(104, 15), rgba(GREEN)) << "the dragged knob look";
    const int32_t before = events;
    touchUp(105, 15);
    // The value is 100 before and after the release, so this event comes from the end of the drag
    // and not from a change of value.
    EXPECT_EQ(events, before + 1) << "the end of a drag is always announced";
}

TEST_F(ProgressBarTest, SnapValuesAttractWithinTheThresholdUnlessShiftIsHeld) {
    // Without a knob the whole width of 100 is travel, so a tap at x gives the value x before
    // snapping.
    auto slider = Slider::create(0, 100, 1, false, std::make_shared<Slider::SliderStyle>(solid(BLUE, 0, 4), nullptr));
    slider->setBounds(0, 10, 100, 10);
    stage->addActor(slider);
    slider->setSnapToValues(3, std::vector<float>{0, 10, 20});
    // 11.5 is 1.5 away from 10 and within the threshold of 3. The next tap, at 15, is 5 away from
    // both neighbours and keeps its value.
    tap(11.5f, 15);
    EXPECT_EQ(slider->getValue(), 10);
    tap(15, 15);
    EXPECT_EQ(slider->getValue(), 15);
    keyDown(Keys::SHIFT_LEFT);
    tap(12, 15);
    EXPECT_EQ(slider->getValue(), 12) << "shift turns snapping off";
    // Shift has to be released, or the snapping checks further down would run with snapping off.
    keyUp(Keys::SHIFT_LEFT);
    EXPECT_EQ(message([&] { slider->setSnapToValues(2, std::vector<float>{}); }), "values cannot be empty.");
    // Takes the snap values away, yet the threshold is still stored.
    slider->setSnapToValues(5, std::nullopt);
    EXPECT_EQ(slider->getSnapToValuesThreshold(), 5);

    slider->setSnapToValues(std::vector<float>{50, 60}, 5);
    EXPECT_EQ(slider->getSnapToValuesThreshold(), 5) << "the values first, then the threshold";
    // Both values are exactly 5 away, which also shows that a distance equal to the threshold
    // still snaps. 44 is 6 away and stays.
    EXPECT_EQ(slider->snap(55), 50) << "a tie keeps the earlier value";
    EXPECT_EQ(slider->snap(44), 44);
    EXPECT_TRUE(slider->calculatePositionAndValue(47, 5));
    EXPECT_EQ(slider->getValue(), 50) << "a caller's pointer position snaps too";
    // 48 snaps to 50 as 47 did, so nothing changes and the result is false.
    EXPECT_FALSE(slider->calculatePositionAndValue(48, 5)) << "the same snapped value";
}

TEST_F(ProgressBarTest, ASliderRefusesAPlainBarStyle) {
    auto style = std::make_shared<Slider::SliderStyle>();
    auto slider = Slider::create(0, 10, 1, false, style);
    // setStyle() accepts the base type, so the wrong kind of style can be caught only while
    // running.
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>(
                  [&] { slider->setStyle(std::make_shared<ProgressBar::ProgressBarStyle>()); }),
              "style must be a SliderStyle.");
    EXPECT_EQ(slider->getStyle(), style) << "the slider keeps its style";
}

TEST_F(ProgressBarTest, ASliderWithoutBackgroundStillDrags) {
    auto slider = Slider::create(0, 10, 1, false, std::make_shared<Slider::SliderStyle>());
    slider->setBounds(0, 0, 100, 10);
    stage->addActor(slider);
    // With neither background nor knob to measure, the position is taken from the slider's own
    // width: 50 of 100 over a range of 10 gives 5.
    tap(50, 5);
    EXPECT_EQ(slider->getValue(), 5);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
