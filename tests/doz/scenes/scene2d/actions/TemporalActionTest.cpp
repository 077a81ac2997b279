/*
 * Checks how a timed action turns elapsed time into a fraction, passes it through reversal and
 * interpolation, and applies the result to its target. A subclass that records begin, update and
 * end shows the order of those calls; the other tests read the actor's position, rotation or
 * colour after steps whose deltas give values that are easy to work out. Start values are taken in
 * the first step, not when the action is made, so the actor's state just before that step matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/Color.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/ColorAction.h"
#include "doz/scenes/scene2d/actions/MoveByAction.h"
#include "doz/scenes/scene2d/actions/MoveToAction.h"
#include "doz/scenes/scene2d/actions/RotateToAction.h"
#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {
namespace {

// Records begin, update and end.
class TracingAction : public TemporalAction {
public:
    explicit TracingAction(float duration) { setDuration(duration); }
    std::vector<std::string> trace;

protected:
    void begin() override { trace.push_back("begin"); }
    // The text has six decimals, so traces can be compared as strings such as "update 0.500000".
    void update(float percent) override { trace.push_back("update " + std::to_string(percent)); }
    void end() override { trace.push_back("end"); }
};

TEST(TemporalActionTest, AZeroDurationAppliesTheEndInTheFirstStep) {
    for (const bool reverse : {false, true}) {
        TracingAction action(0);
        Actor actor;
        action.setTarget(&actor);
        action.setReverse(reverse);
        EXPECT_TRUE(action.act(0));
        EXPECT_EQ(action.trace, (std::vector<std::string>{"begin", reverse ? "update 0.000000" : "update 1.000000", "end"}));
        EXPECT_TRUE(action.act(1));
        EXPECT_EQ(action.trace.size(), 3u) << "a complete action does nothing more";
    }
}

TEST(TemporalActionTest, TimeBecomesAnEasedFractionThatReachesExactlyOne) {
    TracingAction action(1);
    Actor actor;
    action.setTarget(&actor);
    action.setInterpolation(&math::Interpolation::fade());
    EXPECT_FALSE(action.act(0.5f));
    // 0.5 - 0.25 leaves a time of 0.25, which the fade curve t * t * t * (t * (6t - 15) + 10) maps
    // to 0.103516.
    EXPECT_FALSE(action.act(-0.25f)) << "time may go back";
    EXPECT_EQ(action.getTime(), 0.25f);
    action.finish();
    EXPECT_TRUE(action.act(0));
    EXPECT_EQ(action.trace, (std::vector<std::string>{"begin", "update 0.500000", "update 0.103516", "update 1.000000", "end"}));
    action.restart();
    action.act(0);
    EXPECT_EQ(action.trace[5], "begin") << "a restarted action begins again";
}

TEST(TemporalActionTest, AbsoluteActionsStartFromWhereTheTargetIsAtTheFirstStep) {
    Actor actor;
    actor.setPosition(10, 10);
    MoveToAction* move = Actions::moveTo(20, 30, 1);
    move->setReverse(true);
    actor.addAction(move);
    actor.act(0);
    EXPECT_EQ(actor.getX(), 20) << "reversed: starts at the end";
    // Reversed, the fraction at half time is 1 - 0.5, so x is 10 + (20 - 10) * 0.5 = 15.
    actor.act(0.5f);
    EXPECT_EQ(actor.getX(), 15);
    actor.act(0.5f);
    EXPECT_EQ(actor.getX(), 10);
    EXPECT_EQ(actor.getY(), 10);
    EXPECT_FALSE(actor.hasActions());
}

TEST(TemporalActionTest, RelativeActionsAddUpAndAReversedOneEndsWhereItBegan) {
    Actor actor;
    actor.addAction(Actions::moveBy(10, 0, 1));
    actor.addAction(Actions::moveBy(0, 20, 1));
    actor.act(0.5f);
    actor.act(0.5f);
    EXPECT_EQ(actor.getX(), 10);
    EXPECT_EQ(actor.getY(), 20);

    MoveByAction* back = Actions::moveBy(10, 0, 1);
    back->setReverse(true);
    actor.addAction(back);
    // Reversed, a quarter of the time gives 1 - 0.25 = 0.75, so 7.5 is added to the 10 already
    // there. The next step reaches 0 and takes the 7.5 off again.
    actor.act(0.25f);
    EXPECT_EQ(actor.getX(), 17.5f) << "reversed: almost the whole amount at once";
    actor.act(1);
    EXPECT_EQ(actor.getX(), 10);
}

TEST(TemporalActionTest, RotatingTheShortWayPassesThroughZero) {
    for (const bool shortest : {true, false}) {
        Actor actor;
        actor.setRotation(350);
        RotateToAction* rotate = Actions::rotateTo(10, 1);
        rotate->setUseShortestDirection(shortest);
        actor.addAction(rotate);
        actor.act(0.5f);
        // From 350 to 10 the short way is 20 up, so halfway is 360, reported as 0; the direct way
        // is 340 down, so halfway is 180.
        EXPECT_FLOAT_EQ(actor.getRotation(), shortest ? 0 : 180) << shortest;
        actor.clearActions();
    }
}

TEST(TemporalActionTest, ColoursClampAlphaDoesNot) {
    Actor actor;
    graphics::Color end(0, 1, 0, 1);
    ColorAction* color = Actions::color(end, 1, &math::Interpolation::swingOut());
    end.set(1, 0, 0, 1);
    EXPECT_EQ(color->getEndColor(), graphics::Color(0, 1, 0, 1)) << "the end colour is a copy";
    AlphaAction* alpha = Actions::alpha(0, 1, &math::Interpolation::swingOut());
    actor.addAction(color);
    actor.act(0.7f);  // the curve overshoots: red would go below 0
    EXPECT_EQ(actor.getColor().r, 0) << "clamped";
    actor.clearActions();
    actor.addAction(alpha);
    // A fraction above 1 carries the value beyond its end of 0, and nothing holds alpha there as
    // the colour action holds red.
    actor.act(0.7f);
    EXPECT_LT(actor.getColor().a, 0) << "swinging past the end, unclamped";
    actor.clearActions();
}

TEST(TemporalActionTest, AnAlphaActionCanWorkOnAColourOfItsOwn) {
    graphics::Color tint(1, 1, 1, 1);
    AlphaAction fade;
    // The action changes tint in place, so tint must outlive it; being declared first, it does.
    fade.setColor(&tint);
    fade.setAlpha(0);
    fade.setDuration(1);
    EXPECT_TRUE(fade.act(1)) << "no target needed";
    EXPECT_EQ(tint.a, 0);
}

}  // namespace
}  // namespace doz::scenes::scene2d::actions
