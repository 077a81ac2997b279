/*
 * Checks how a stage routes touches, keys, scrolls and focus to its actors, converts coordinates,
 * and refuses bad arguments. Most tests place named actors whose listeners write to one shared
 * log, then compare the whole log, so both the content and the order of delivery matter. Input is
 * either queued and delivered by a frame, or passed straight to the stage in screen coordinates,
 * whose y runs down. Enter and exit events for a moving pointer appear when the stage acts, not
 * when the input arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Pools.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/viewport/ScalingViewport.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d {
namespace {

using Log = std::vector<std::string>;
using testing::RecordingListener;

// Adds a shared log, named recording actors and touch helpers that take stage coordinates. The
// helpers only queue input; nothing reaches the stage until frame() runs.
class StageTest : public testing::SceneTest {
protected:
    // A named actor covering a stage rectangle, with a recording listener of the same name.
    std::shared_ptr<Actor> addActor(const std::string& name, float x, float y, float width, float height,
                                    bool claim = true) {
        auto actor = std::make_shared<Actor>();
        actor->setName(name);
        actor->setBounds(x, y, width, height);
        // The listener refers to the fixture's log instead of owning one, so entries of different
        // actors interleave in the order of delivery.
        actor->addListener(std::make_shared<RecordingListener>(log, name, claim));
        stage->addActor(actor);
        return actor;
    }
    void touchDown(float stageX, float stageY, int32_t pointer = 0, int32_t button = 0) {
        // The queue expects screen pixels, so the stage point is converted first; the log then
        // shows the position local to the actor.
        auto [x, y] = screenOf(stageX, stageY);
        input().queueTouchDown(x, y, pointer, button);
    }
    void touchDragged(float stageX, float stageY, int32_t pointer = 0) {
        auto [x, y] = screenOf(stageX, stageY);
        input().queueTouchDragged(x, y, pointer);
    }
    void touchUp(float stageX, float stageY, int32_t pointer = 0, int32_t button = 0) {
        auto [x, y] = screenOf(stageX, stageY);
        input().queueTouchUp(x, y, pointer, button);
    }

    // Listeners hold references to this member. Teardown destroys the stage before the fixture's
    // members go.
    Log log;
};

TEST_F(StageTest, ATouchGoesToTheActorUnderItAndItsDragsAndUpToTheClaimingListeners) {
    auto actor = addActor("a", 10, 10, 20, 20);
    auto second = std::make_shared<RecordingListener>(log, "second");
    actor->addListener(second);
    addActor("b", 40, 40, 10, 10);
    touchDown(15, 15);
    // The drag ends over "b", yet goes to the listeners that claimed the touch on "a". Its
    // position stays local to "a": 45 - 10 = 35, and 46 - 10 = 36 for the touch up.
    touchDragged(45, 45);
    touchUp(46, 46);
    frame();
    EXPECT_EQ(log, (Log{"a touchDown 5,5 p0 b0", "second touchDown 5,5 p0 b0", "a touchDragged 35,35 p0",
                        "second touchDragged 35,35 p0", "a touchUp 36,36 p0 b0", "second touchUp 36,36 p0 b0"}));
    EXPECT_EQ(stage->getTouchFocuses().size, 0);
}

TEST_F(StageTest, AnUnclaimedTouchDownHasNoTouchUp) {
    // The listener hears the touch down but returns false, so it gets no touch focus and the touch
    // up has nobody to go to.
    addActor("a", 0, 0, 64, 64, false);
    touchDown(10, 10);
    touchUp(10, 10);
    frame();
    EXPECT_EQ(log, (Log{"a touchDown 10,10 p0 b0"}));
}

TEST_F(StageTest, EmptySpaceReachesTheRootOnlyWhenItIsTouchable) {
    stage->addListener(std::make_shared<RecordingListener>(log, "root"));
    // Called directly, the stage takes screen coordinates: y 5 from the top is 64 - 5 = 59 in the
    // stage.
    EXPECT_TRUE(stage->touchDown(5, 5, 0, 0));
    stage->getRoot()->setTouchable(Touchable::childrenOnly);
    // With no child under the point and the root no longer a target, nothing handles the touch and
    // the log stays at one line.
    EXPECT_FALSE(stage->touchDown(5, 5, 1, 0));
    EXPECT_EQ(log, (Log{"root touchDown 5,59 p0 b0"}));
}

TEST_F(StageTest, ATouchUpWithAnotherButtonLeavesTheTouchFocus) {
    addActor("a", 0, 0, 64, 64);
    // A touch focus is tied to both pointer and button. The touch up with button 0 finds no match
    // for button 1, returns false and leaves the focus in place.
    EXPECT_TRUE(stage->touchDown(10, 10, 0, 1));
    EXPECT_FALSE(stage->touchUp(10, 10, 0, 0));
    EXPECT_EQ(stage->getTouchFocuses().size, 1);
    EXPECT_TRUE(stage->touchUp(10, 10, 0, 1));
    EXPECT_EQ(stage->getTouchFocuses().size, 0);
}

TEST_F(StageTest, ATouchOutsideTheViewportIsIgnoredButItsUpStillServesTheFocuses) {
    // A square world fitted into a wider screen leaves gutters on the sides.
    auto viewport = std::make_shared<doz::utils::viewport::ScalingViewport>(doz::utils::Scaling::fit, 32.0f, 64.0f);
    graphics::g2d::SpriteBatch batch;
    // The stage gets the batch by address. The batch is declared first, so it is destroyed after
    // the stage.
    Stage fitted(viewport, &batch);
    auto actor = std::make_shared<Actor>();
    actor->setBounds(0, 0, 32, 64);
    actor->addListener(std::make_shared<RecordingListener>(log, "a"));
    fitted.addActor(actor);
    // A world 32 wide and 64 high fits a 64 by 64 screen at scale 1, which leaves (64 - 32) / 2 =
    // 16 columns on either side.
    ASSERT_EQ(viewport->getScreenX(), 16);

    // Column 5 is in the left gutter, so no actor is asked.
    EXPECT_FALSE(fitted.touchDown(5, 10, 0, 0));
    // Column 20 is inside: 20 - 16 = 4 across and 64 - 10 = 54 up.
    EXPECT_TRUE(fitted.touchDown(20, 10, 1, 0));
    // The touch up falls in the gutter but still reaches the focus, with a negative local x of 5 -
    // 16 = -11. Dropping it would leave the listener waiting for the end of its touch.
    EXPECT_TRUE(fitted.touchUp(5, 10, 1, 0));
    EXPECT_EQ(log, (Log{"a touchDown 4,54 p1 b0", "a touchUp -11,54 p1 b0"}));
    // The left column 16 belongs to the viewport, while 48 = 16 + 32 is the first column past its
    // right side.
    EXPECT_TRUE(fitted.isInsideViewport(16, 63 - 0));
    EXPECT_FALSE(fitted.isInsideViewport(48, 10));
}

TEST_F(StageTest, TwoPointersKeepSeparateTouchFocuses) {
    addActor("a", 0, 0, 30, 64);
    addActor("b", 34, 0, 30, 64);
    touchDown(10, 10, 0);
    // The second touch lands on "b", at 40 - 34 = 6 across. From here on each pointer's drags and
    // ups follow its own focus, however the two are interleaved.
    touchDown(40, 10, 1);
    touchDragged(12, 12, 0);
    touchUp(41, 10, 1);
    touchUp(12, 12, 0);
    frame();
    EXPECT_EQ(log, (Log{"a touchDown 10,10 p0 b0", "b touchDown 6,10 p1 b0", "a touchDragged 12,12 p0",
                        "b touchUp 7,10 p1 b0", "a touchUp 12,12 p0 b0"}));
}

TEST_F(StageTest, PointersOutsideTheTwentyAreRefusedBeforeAnythingChanges) {
    addActor("a", 0, 0, 64, 64);
    // Valid pointers run from 0 to 19, so 20 and -1 lie just outside. The empty log shows that the
    // check comes before any listener is called.
    EXPECT_THROW(stage->touchDown(10, 10, 20, 0), doz::utils::IndexOutOfBoundsException);
    EXPECT_THROW(stage->touchDragged(10, 10, -1), doz::utils::IndexOutOfBoundsException);
    EXPECT_THROW(stage->touchUp(10, 10, 20, 0), doz::utils::IndexOutOfBoundsException);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, CancellingAllButOneFocusTellsTheOthersAndFreesTheirRecords) {
    auto a = addActor("a", 0, 0, 64, 64);
    auto keeper = std::make_shared<RecordingListener>(log, "keeper");
    a->addListener(keeper);
    touchDown(10, 10, 0, 0);
    touchDown(20, 20, 3, 0);
    frame();
    // Two pointers times two claiming listeners on one actor make four focuses.
    ASSERT_EQ(stage->getTouchFocuses().size, 4);
    log.clear();
    // The pool is shared by the whole process, so the test compares with a count taken here rather
    // than with a fixed number.
    auto& records = doz::utils::Pools::get<Stage::TouchFocus>();
    const int32_t freeBefore = records.getFree();

    // The exception is a pair of listener and actor and covers every pointer: the keeper's two
    // focuses stay and the other two are cancelled.
    stage->cancelTouchFocusExcept(keeper.get(), a.get());
    EXPECT_EQ(log, (Log{"a cancel p0 b0", "a cancel p3 b0"}));
    EXPECT_EQ(stage->getTouchFocuses().size, 2);
    EXPECT_EQ(records.getFree(), freeBefore + 2) << "cancelled records go back to their pool";

    log.clear();
    // This form cancels what is left on the actor whichever listener holds it, so all four records
    // are free again compared with the first count.
    stage->cancelTouchFocus(a.get());
    EXPECT_EQ(log, (Log{"keeper cancel p0 b0", "keeper cancel p3 b0"}));
    EXPECT_EQ(records.getFree(), freeBefore + 4);
}

TEST_F(StageTest, AListenerFailureStillGivesTheEventBack) {
    auto actor = std::make_shared<Actor>();
    actor->setBounds(0, 0, 64, 64);
    class Failing : public InputListener {
    public:
        bool touchDown(InputEvent&, float, float, int32_t, int32_t) override { throw std::runtime_error("boom"); }
    };
    actor->addListener(std::make_shared<Failing>());
    stage->addActor(actor);
    stage->keyDown(1);  // leaves one free event in the pool
    auto& events = doz::utils::Pools::get<InputEvent>();
    const int32_t freeBefore = events.getFree();
    ASSERT_GT(freeBefore, 0);
    // The touch takes an event from the pool and the listener throws while it is in use. If it
    // were not returned on the way out, the free count would be one lower.
    EXPECT_THROW(stage->touchDown(10, 10, 0, 0), std::runtime_error);
    EXPECT_EQ(events.getFree(), freeBefore) << "the event of the failed touch is back in its pool";
}

// Records focus events; can refuse them.
class FocusRecorder : public utils::FocusListener {
public:
    FocusRecorder(Log& log, bool refuse = false) : log(log), refuse(refuse) {}
    void keyboardFocusChanged(FocusEvent& event, Actor* actor, bool focused) override {
        // Written before a possible refusal, so a refused change shows in the log too.
        log.push_back(actor->toString() + (focused ? " gains from " : " loses to ") +
                      (event.getRelatedActor() ? event.getRelatedActor()->toString() : "null"));
        if (refuse) event.cancel();
    }
    Log& log;
    bool refuse;
};

TEST_F(StageTest, KeyboardFocusMovesWithEventsAndCanBeRefused) {
    auto a = addActor("a", 0, 0, 10, 10);
    auto b = addActor("b", 20, 0, 10, 10);
    auto recorderA = std::make_shared<FocusRecorder>(log);
    auto recorderB = std::make_shared<FocusRecorder>(log);
    a->addListener(recorderA);
    b->addListener(recorderB);

    EXPECT_TRUE(stage->setKeyboardFocus(a.get()));
    // Giving the focus to its present holder succeeds and sends no event, so "a gains" appears
    // just once in the log.
    EXPECT_TRUE(stage->setKeyboardFocus(a.get()));
    // The loser is told first, then the gainer, and each event names the other actor.
    EXPECT_TRUE(stage->setKeyboardFocus(b.get()));
    EXPECT_EQ(log, (Log{"a gains from null", "a loses to b", "b gains from a"}));
    EXPECT_TRUE(b->hasKeyboardFocus());

    log.clear();
    recorderB->refuse = true;  // b refuses to lose it
    // The loss is refused at the first step, so "a" is never offered the focus.
    EXPECT_FALSE(stage->setKeyboardFocus(a.get()));
    EXPECT_EQ(stage->getKeyboardFocus(), b.get());
    EXPECT_EQ(log, (Log{"b loses to a"}));

    log.clear();
    recorderB->refuse = false;
    recorderA->refuse = true;  // a refuses to gain it: b keeps it, without another event
    // Here "b" has already agreed to lose the focus when "a" refuses it. The call returns false
    // and "b" is the holder again.
    EXPECT_FALSE(stage->setKeyboardFocus(a.get()));
    EXPECT_EQ(stage->getKeyboardFocus(), b.get());
    EXPECT_EQ(log, (Log{"b loses to a", "a gains from b"}));

    input().queueKeyDown(66);
    frame();
    // This line comes from the recording listener that addActor attached: the key went to the
    // actor that kept the focus.
    EXPECT_EQ(log.back(), "b keyDown 66");
}

TEST_F(StageTest, ScrollsGoToTheScrollFocusOrTheRoot) {
    auto a = addActor("a", 0, 0, 10, 10);
    stage->addListener(std::make_shared<RecordingListener>(log, "root"));
    // No scroll focus is set yet, so the root hears this one.
    input().queueScrolled(0, 3);
    frame();
    stage->setScrollFocus(a.get());
    // The focused actor hears it first and the event then bubbles to the root, even though the
    // listener on "a" returned true.
    input().queueScrolled(2, 0);
    frame();
    EXPECT_EQ(log, (Log{"root scrolled 0,3", "a scrolled 2,0", "root scrolled 2,0"}));
}

TEST_F(StageTest, EnterAndExitFollowADownPointerFromTheNextAct) {
    addActor("a", 0, 0, 30, 64);
    auto b = addActor("b", 34, 0, 30, 64);
    touchDown(10, 10);
    frame();
    log.clear();
    // The first act after the touch finds "a" under the pointer, coming from nothing.
    stage->act(0);
    touchDragged(40, 10);
    frame();
    // The drag itself went to "a", which holds the touch. This act notices the new actor
    // underneath and sends the exit to "a" before the enter to "b".
    stage->act(0);
    touchUp(40, 10);
    frame();
    // The pointer is no longer down, so "b" is left, and its exit names "b" itself as the target.
    stage->act(0);
    EXPECT_EQ(log, (Log{"a enter p0 from null", "a touchDragged 40,10 p0", "a exit p0 to b", "b enter p0 from a",
                        "a touchUp 40,10 p0 b0", "b exit p0 to b"}));
}

TEST_F(StageTest, OnThisPlatformTheMouseIsNotTracked) {
    addActor("a", 0, 0, 64, 64);
    auto [x, y] = screenOf(10, 10);
    input().queueMouseMoved(x, y);
    frame();
    // Unlike a pressed pointer, a moved mouse causes no enter event even after an act.
    stage->act(0);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, RemovingTheFocusedActorTakesItsFocusAway) {
    auto group = std::make_shared<Group>();
    auto a = std::make_shared<Actor>();
    a->setBounds(0, 0, 64, 64);
    group->addActor(a);
    stage->addActor(group);
    a->addListener(std::make_shared<RecordingListener>(log, "a"));
    stage->setKeyboardFocus(a.get());
    stage->setScrollFocus(a.get());
    touchDown(10, 10);
    frame();
    EXPECT_TRUE(a->isTouchFocusTarget());
    EXPECT_TRUE(a->isTouchFocusListener());
    log.clear();
    // The group is removed, not the actor with the focuses. Keyboard and scroll focus are cleared
    // for descendants too, but the touch focus stays until the explicit unfocus below.
    group->remove();
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr) << "held by a descendant of the removed group";
    EXPECT_EQ(stage->getScrollFocus(), nullptr);
    EXPECT_TRUE(log.empty()) << "only touch focuses of the removed actor itself are cancelled";
    EXPECT_EQ(stage->getTouchFocuses().size, 1);
    stage->unfocus(a.get());
    EXPECT_EQ(log, (Log{"a cancel p0 b0"}));
}

TEST_F(StageTest, LocalPointsReachTheScreen) {
    auto a = addActor("a", 10, 10, 20, 20);
    math::Vector2 point(0, 0);
    // The corner 0,0 is stage point 10,10, which is 64 - 10 = 54 from the top of the screen. The
    // way back restores 0,0.
    a->localToScreenCoordinates(point);
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 54);
    a->screenToLocalCoordinates(point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
}

TEST_F(StageTest, RemovingTheActorUnderAPointerSendsItAnExit) {
    auto a = addActor("a", 0, 0, 64, 64, false);
    touchDown(10, 10);
    frame();
    // Without this act the stage would not yet know that "a" is under the pointer. The listener
    // does not claim the touch, so no cancel line joins the exit.
    stage->act(0);
    log.clear();
    a->remove();
    EXPECT_EQ(log, (Log{"a exit p0 to a"}));
}

TEST_F(StageTest, ActCapsTheDeltaAtAThirtiethOfASecond) {
    class DeltaActor : public Actor {
    public:
        // Stores the delta and skips the base class; the initial -1 would reveal that act never
        // ran.
        void act(float delta) override { seen = delta; }
        float seen = -1;
    };
    auto actor = std::make_shared<DeltaActor>();
    stage->addActor(actor);
    frame();
    // Half a second in nanoseconds. The frame before sets the starting time and the one after
    // measures the difference.
    clockNanos += 500000000;
    frame();
    ASSERT_EQ(Doz::graphics->getDeltaTime(), 0.5f);
    // Without an argument the stage uses the frame's delta. The check above shows it is a full
    // 0.5, so the cut to 1/30 happens in this call.
    stage->act();
    EXPECT_EQ(actor->seen, 0.033333335f);
}

TEST_F(StageTest, ScreenCoordinatesHaveTheirOriginAtTheTop) {
    math::Vector2 point(10, 60);
    stage->stageToScreenCoordinates(point);
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 4);
    stage->screenToStageCoordinates(point);
    EXPECT_EQ(point.y, 60);
}

TEST_F(StageTest, AReplacedRootAndADestroyedStageLeaveNoLinksBehind) {
    // Holding the old root and the child keeps them alive after the replacement, so their stage
    // pointers can be examined.
    std::shared_ptr<Group> oldRoot = stage->getRoot();
    auto child = std::make_shared<Actor>();
    stage->addActor(child);
    stage->setRoot(std::make_shared<Group>());
    EXPECT_EQ(oldRoot->getStage(), nullptr);
    EXPECT_EQ(child->getStage(), nullptr);

    auto kept = std::make_shared<Actor>();
    stage->addActor(kept);
    std::shared_ptr<Group> root = stage->getRoot();
    stage->setKeyboardFocus(kept.get());
    // The input holds a raw pointer to the stage, so it is detached before the stage is destroyed
    // early. Teardown repeats both steps without effect.
    Doz::input->setInputProcessor(nullptr);
    stage.reset();
    EXPECT_EQ(kept->getStage(), nullptr);
    EXPECT_EQ(root->getStage(), nullptr);
}

TEST_F(StageTest, NullArgumentsAreRefusedInOrder) {
    graphics::g2d::SpriteBatch batch;
    try {
        // Both arguments are null, so the message shows which one is checked first.
        Stage broken(nullptr, nullptr);
        FAIL() << "a stage without viewport was made";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "viewport cannot be null.");
    }
    try {
        Stage broken(std::make_shared<doz::utils::viewport::ScalingViewport>(doz::utils::Scaling::stretch, 1.0f, 1.0f),
                     nullptr);
        FAIL() << "a stage without batch was made";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "batch cannot be null.");
    }
    Group* root = stage->getRoot().get();
    const auto viewport = stage->getViewport();
    // The setter throws before it stores anything; the comparisons at the end confirm that root
    // and viewport are the same objects as before.
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { stage->setRoot(nullptr); }),
              "root cannot be null.");
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { stage->setViewport(nullptr); }),
              "viewport cannot be null.");
    EXPECT_EQ(stage->getRoot().get(), root) << "the stage keeps what it had";
    EXPECT_EQ(stage->getViewport(), viewport);
}

}  // namespace
}  // namespace doz::scenes::scene2d
