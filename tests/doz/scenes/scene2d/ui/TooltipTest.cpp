/*
 * Checks when tooltips appear, where they are placed and when they go, by moving a simulated
 * pointer over two actors and stepping the clock. The two fixture tooltips share one manager,
 * which holds back the first by its initial delay, shows the following ones at once and returns to
 * the initial delay after the reset time or hideAll. Delayed work comes from a timer thread, so
 * the tests advance the clock and then run frames until the effect is seen. Hiding by leaving an
 * actor takes stage steps as well, which finishActions supplies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/TextTooltip.h"
#include "doz/scenes/scene2d/ui/Tooltip.h"
#include "doz/scenes/scene2d/ui/TooltipManager.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/Timer.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;

/// Counts its runs on the render thread.
class Probe : public doz::utils::Timer::Task {
public:
    void run() override { runs++; }
    int32_t runs = 0;
};

class TooltipTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        // A manager of its own for each test, so changes to its delays and flags do not reach the
        // shared instance.
        manager = std::make_shared<TooltipManager>();
        manager->animations = false;
        target = Image::create(solid(RED, 40, 20));
        target->setBounds(10, 60, 40, 20);
        other = Image::create(solid(BLUE, 40, 20));
        other->setBounds(70, 60, 40, 20);
        stage->addActor(target);
        stage->addActor(other);
        tooltip = std::make_shared<Tooltip<Image>>(Image::create(solid(GREEN, 10, 10)), manager);
        target->addListener(tooltip);
        otherTooltip = std::make_shared<Tooltip<Image>>(Image::create(solid(GREEN, 10, 10)), manager);
        other->addListener(otherTooltip);
    }
    void TearDown() override {
        // The timer thread goes before the manager whose tasks it holds.
        doz::utils::Timer::resetForTests();
        WidgetTest::TearDown();
    }
    /// Tooltips show at once (the delay in force is taken at the next reset).
    void noDelay() {
        manager->initialTime = 0;
        manager->hideAll();
    }
    // The container has a parent only while it is on the stage. A tooltip on its way out still
    // counts as shown, so checks that one has gone after a pointer exit need finishActions first.
    static bool shown(const TooltipBase& t) { return t.getContainer().hasParent(); }
    /// Runs the show or hide animation to its end.
    void finishActions() {
        stage->act(0.25f);
        // A second step of no length gives an action that follows the timed ones its own turn
        // without moving time on.
        stage->act(0);
    }
    /// Moves the clock past the reset time and waits until the reset has run.
    void coolDown() {
        Probe probe;
        // Due one millisecond after the reset, so once the probe has run the reset has had its
        // turn too.
        doz::utils::Timer::schedule(probe, manager->resetTime + 0.001f);
        // The reset time is in seconds and the clock in milliseconds. The extra 10 cover the
        // probe's later due time and what the cast cuts off.
        advanceMillis(static_cast<int64_t>(manager->resetTime * 1000) + 10);
        ASSERT_TRUE(frameUntil([&] { return probe.runs == 1; }));
    }

    std::shared_ptr<TooltipManager> manager;
    std::shared_ptr<Image> target, other;
    std::shared_ptr<Tooltip<Image>> tooltip, otherTooltip;
};

TEST_F(TooltipTest, TheFirstTooltipWaitsTheNextOnesShowAtOnceUntilTheResetTime) {
    // The point lies on the first actor, which covers 10 to 50 across and 60 to 80 up.
    mouseMoved(20, 70);
    EXPECT_FALSE(shown(*tooltip)) << "the initial delay";
    advanceMillis(2000);
    ASSERT_TRUE(frameUntil([&] { return shown(*tooltip); }));
    // From the pointer at 20, 70: x is 20 + 15, and y is 70 - 19 - 10, where the last 10 is the
    // height of the contents.
    EXPECT_EQ(tooltip->getContainer().getX(), 35) << "the offset right of the pointer";
    EXPECT_EQ(tooltip->getContainer().getY(), 41) << "and below it";

    // The pointer goes straight from one actor to the other, so the reset time has no chance to
    // pass between the two tooltips.
    mouseMoved(80, 70);
    EXPECT_TRUE(shown(*otherTooltip)) << "warm: no delay";
    finishActions();
    EXPECT_FALSE(shown(*tooltip)) << "the exit hid the first one";

    // This point is above both actors, so no tooltip is asked for while the reset time runs out.
    mouseMoved(20, 100);
    finishActions();
    coolDown();
    mouseMoved(20, 70);
    EXPECT_FALSE(shown(*tooltip)) << "cold again after the reset time";
}

TEST_F(TooltipTest, ATooltipWithoutContentsIsNeitherMeasuredNorDrawn) {
    noDelay();
    auto bare = Image::create(solid(BLUE, 20, 20));
    bare->setBounds(10, 100, 20, 20);
    stage->addActor(bare);
    bare->addListener(std::make_shared<Tooltip<Image>>(nullptr, manager));
    // With no delay the manager reacts to the pointer at once, so the render below already has to
    // cope with the missing contents.
    mouseMoved(15, 110);
    render();
    EXPECT_EQ(pixel(15, 110), rgba(BLUE));
    EXPECT_EQ(pixel(35, 100), rgba(BLACK)) << "where contents would show";
}

TEST_F(TooltipTest, ATouchHidesTheTooltipAndRestartsTheDelay) {
    noDelay();
    mouseMoved(20, 70);
    ASSERT_TRUE(shown(*tooltip)) << "no delay at all";
    // Set while the tooltip is up, the new delay comes into force with the touch, which resets the
    // manager.
    manager->initialTime = 2;
    touchDown(20, 70);
    EXPECT_FALSE(shown(*tooltip)) << "taken away at once";
    touchUp(20, 70);
    // No mouse move follows. The pointer is still on the actor, and waiting is enough to bring the
    // tooltip back.
    advanceMillis(2000);
    EXPECT_TRUE(frameUntil([&] { return shown(*tooltip); })) << "back after the full delay";
}

TEST_F(TooltipTest, ADisabledManagerShowsOnlyTooltipsThatAlwaysShow) {
    noDelay();
    manager->enabled = false;
    mouseMoved(20, 70);
    EXPECT_FALSE(shown(*tooltip));
    // The pointer has to leave and come back, since the manager is asked again only when it enters
    // the actor.
    mouseMoved(20, 100);
    tooltip->setAlways(true);
    mouseMoved(20, 70);
    EXPECT_TRUE(shown(*tooltip));
}

TEST_F(TooltipTest, HideAllHidesEveryShownTooltipAndMakesTheDelayInitialAgain) {
    noDelay();
    mouseMoved(20, 70);
    otherTooltip->setInstant(true);
    mouseMoved(80, 70);
    // The pointer has left the first actor, but no stage step has run since, so its container is
    // still there and both tooltips count as shown.
    ASSERT_TRUE(shown(*tooltip));
    ASSERT_TRUE(shown(*otherTooltip));
    // Must come before hideAll, which takes the delay in force from this field.
    manager->initialTime = 2;
    manager->hideAll();
    finishActions();
    EXPECT_FALSE(shown(*tooltip));
    EXPECT_FALSE(shown(*otherTooltip));
    // Leaving and entering again makes a new request. The clock stands still, so the two seconds
    // hold the tooltip back.
    mouseMoved(20, 100);
    mouseMoved(20, 70);
    EXPECT_FALSE(shown(*tooltip)) << "the initial delay again";
}

TEST_F(TooltipTest, TheContainerLeavesWhenItsActorLeavesAndTheManagerForgetsGoneTooltips) {
    noDelay();
    mouseMoved(20, 70);
    ASSERT_TRUE(shown(*tooltip));
    target->remove();
    // The container notices while acting that its actor has left the stage; a step of no length is
    // enough.
    stage->act(0);
    EXPECT_FALSE(shown(*tooltip));

    // A tooltip that is gone while the manager waits to show it is simply not shown.
    manager->initialTime = 2;
    manager->hideAll();
    mouseMoved(80, 70);
    // The actor's listener list and the fixture each hold the tooltip, so both must let go before
    // it is destroyed while its show is pending.
    other->clearListeners();
    otherTooltip.reset();
    advanceMillis(2000);
    // There is nothing visible to wait for, so a probe posted after the clock step tells when the
    // timer has got past the pending show.
    Probe probe;
    doz::utils::Timer::post(probe);
    ASSERT_TRUE(frameUntil([&] { return probe.runs == 1; }));
    frame();
    EXPECT_EQ(stage->getRoot()->getChildren().size, 1) << "only the other actor";
}

TEST_F(TooltipTest, ATooltipIsKeptInsideTheStageAndAboveThePointerNearTheBottom) {
    noDelay();
    // Puts the actor in the bottom right corner of the stage, which is 128 units wide, so both
    // limits apply at once.
    target->setBounds(100, 0, 28, 20);
    mouseMoved(120, 5);
    ASSERT_TRUE(shown(*tooltip));
    // The usual place, 120 + 15 = 135, is off the stage. The contents, 10 wide, are moved back to
    // end 7 units before the edge, at x 111.
    EXPECT_EQ(tooltip->getContainer().getX(), 128 - 7 - 10) << "the edge distance on the right";
    // Below the pointer y would be 5 - 19 - 10 = -24, so the tooltip goes 19 units above it
    // instead.
    EXPECT_EQ(tooltip->getContainer().getY(), 5 + 19) << "flipped above the pointer";
}

TEST_F(TooltipTest, ATextTooltipWrapsAtItsWidthAndRefusesANullStyle) {
    noDelay();
    auto style = std::make_shared<TextTooltip::TextTooltipStyle>(
        std::make_shared<Label::LabelStyle>(font, std::nullopt), solid(BLUE));
    // "ab cd" needs 25 units, more than 22, so each word gets its own line, and the height is 2 *
    // 10 + 8 = 28.
    style->wrapWidth = 22;
    auto text = TextTooltip::create("ab cd ef", manager, style);
    // Takes the fixture's tooltip off the actor, so that only the text tooltip answers the
    // pointer.
    target->clearListeners();
    target->addListener(text);
    mouseMoved(20, 70);
    ASSERT_TRUE(shown(*text));
    EXPECT_LE(text->getContainer().getWidth(), 22);
    EXPECT_EQ(text->getContainer().getHeight(), 28) << "three lines of the block font, 10 apart and 8 high";
    EXPECT_TRUE(text->getActor()->getWrap());

    EXPECT_THROW(TextTooltip::create("x", manager, nullptr), doz::utils::NullPointerException);
    EXPECT_THROW(text->setStyle(nullptr), doz::utils::NullPointerException);
}

TEST_F(TooltipTest, TextTooltipsTakeTheirManagerAndStyleFromEachForm) {
    auto labelStyle = std::make_shared<Label::LabelStyle>(font, std::nullopt);
    auto plain = std::make_shared<TextTooltip::TextTooltipStyle>(labelStyle, solid(BLUE));
    auto wide = std::make_shared<TextTooltip::TextTooltipStyle>(labelStyle, solid(GREEN));
    Skin skin;
    // The forms that take a skin but no name look the style up under this name.
    skin.add("default", plain);
    skin.add("wide", wide);
    // The forms without a manager use this instance. It is held here because the cases keep plain
    // pointers.
    const std::shared_ptr<TooltipManager> shared = TooltipManager::getInstance();
    struct Case {
        const char* form;
        std::function<std::shared_ptr<TextTooltip>()> make;
        std::shared_ptr<TextTooltip::TextTooltipStyle> style;
        TooltipManager* manager;
    };
    // The lambdas capture by reference and run only in the loop below, while the skin and both
    // styles still exist.
    const std::vector<Case> cases = {
        {"(text, skin)", [&] { return TextTooltip::create("hint", skin); }, plain, shared.get()},
        {"(text, skin, name)", [&] { return TextTooltip::create("hint", skin, "wide"); }, wide, shared.get()},
        {"(text, style)", [&] { return TextTooltip::create("hint", wide); }, wide, shared.get()},
        {"(text, manager, skin)", [&] { return TextTooltip::create("hint", manager, skin); }, plain, manager.get()},
        {"(text, manager, skin, name)", [&] { return TextTooltip::create("hint", manager, skin, "wide"); }, wide, manager.get()},
        {"(text, manager, style)", [&] { return TextTooltip::create("hint", manager, plain); }, plain, manager.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::shared_ptr<TextTooltip> made = c.make();
        EXPECT_EQ(made->getStyle(), c.style);
        EXPECT_EQ(&made->getManager(), c.manager);
        EXPECT_EQ(made->getContainer().getBackground(), c.style->background);
        // Fatal, because the next line uses the label.
        ASSERT_NE(made->getActor(), nullptr);
        EXPECT_TRUE(made->getActor()->textEquals(u"hint"));
    }
}

TEST_F(TooltipTest, TheShownTooltipIsDrawnNearThePointer) {
    noDelay();
    mouseMoved(20, 70);
    ASSERT_TRUE(shown(*tooltip));
    finishActions();  // grown and faded in
    render();
    // The contents cover 35 to 45 across and 41 to 51 up. The first probe is their middle; the
    // last, at y 56, falls in the gap below the actor, which starts at 60.
    EXPECT_EQ(pixel(40, 46), rgba(GREEN)) << "the contents at 35,41 10x10";
    EXPECT_EQ(pixel(20, 70), rgba(RED)) << "the actor under it";
    EXPECT_EQ(pixel(40, 56), rgba(BLACK));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
