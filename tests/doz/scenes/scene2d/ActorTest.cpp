/*
 * Checks actors on their own or in small trees of groups, without a stage: change hooks,
 * alignment, hit tests, listeners, actions, sibling order and coordinate conversion. Tests with a
 * case table build a fresh actor for each row, so no row inherits state from the one before.
 * HookedActor counts the hook calls, and StepAction runs a lambda as an action, which lets a test
 * finish, clear the list or throw in the middle of a frame. Where a failure is expected, the tests
 * catch it by hand, because its text and state are checked as well as its type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/utils/Align.h"
#include "doz/utils/Array.h"
#include "doz/utils/DelayedRemovalArray.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d {
namespace {

using doz::utils::Align;

// Counts the change hooks.
class HookedActor : public Actor {
public:
    int positions = 0, sizes = 0, scales = 0, rotations = 0;

protected:
    void positionChanged() override { positions++; }
    void sizeChanged() override { sizes++; }
    void scaleChanged() override { scales++; }
    void rotationChanged() override { rotations++; }
};

TEST(ActorTest, SettersCallTheirHookOnlyOnARealChange) {
    struct Case {
        const char* what;
        std::function<void(Actor&)> change;
        int positions, sizes, scales, rotations;
    };
    // Each row starts from position (5, 7), size 10 by 20, scale 1 and rotation 0, and lists the
    // hook calls it expects. Bounds of (5, 7, 30, 40) keep the position, so only the size hook
    // runs; (1, 1, 1, 1) changes both, and each hook runs once although two values changed.
    const Case cases[] = {
        {"same x", [](Actor& a) { a.setX(5); }, 0, 0, 0, 0},
        {"new x", [](Actor& a) { a.setX(6); }, 1, 0, 0, 0},
        {"same position", [](Actor& a) { a.setPosition(5, 7); }, 0, 0, 0, 0},
        {"new position once", [](Actor& a) { a.setPosition(1, 2); }, 1, 0, 0, 0},
        {"moveBy zero", [](Actor& a) { a.moveBy(0, 0); }, 0, 0, 0, 0},
        {"bounds with new size only", [](Actor& a) { a.setBounds(5, 7, 30, 40); }, 0, 1, 0, 0},
        {"bounds all new", [](Actor& a) { a.setBounds(1, 1, 1, 1); }, 1, 1, 0, 0},
        {"sizeBy zero", [](Actor& a) { a.sizeBy(0); }, 0, 0, 0, 0},
        {"sizeBy", [](Actor& a) { a.sizeBy(1, 0); }, 0, 1, 0, 0},
        {"same scale", [](Actor& a) { a.setScale(1); }, 0, 0, 0, 0},
        {"scaleBy", [](Actor& a) { a.scaleBy(0.5f); }, 0, 0, 1, 0},
        {"rotateBy zero", [](Actor& a) { a.rotateBy(0); }, 0, 0, 0, 0},
        {"same rotation", [](Actor& a) { a.setRotation(0); }, 0, 0, 0, 0},
        {"rotation", [](Actor& a) { a.setRotation(45); }, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        HookedActor actor;
        actor.setPosition(5, 7);
        actor.setSize(10, 20);
        // Placing and sizing the actor has already run these two hooks. Scale and rotation are
        // untouched so far, so their counters are still zero.
        actor.positions = actor.sizes = 0;
        c.change(actor);
        EXPECT_EQ(actor.positions, c.positions) << c.what;
        EXPECT_EQ(actor.sizes, c.sizes) << c.what;
        EXPECT_EQ(actor.scales, c.scales) << c.what;
        EXPECT_EQ(actor.rotations, c.rotations) << c.what;
    }
}

TEST(ActorTest, RotateByKeepsTheSignOfTheRemainder) {
    struct Case {
        float start, amount, expected;
    };
    // The sum is reduced to a remainder of 360 that keeps its sign: 350 + 30 = 380 gives 20, 0 +
    // 725 gives 5 after two full turns, and 10 - 30 stays at -20 instead of becoming 340.
    for (const Case& c : {Case{350, 30, 20}, Case{10, -30, -20}, Case{0, 725, 5}}) {
        Actor actor;
        actor.setRotation(c.start);
        actor.rotateBy(c.amount);
        EXPECT_FLOAT_EQ(actor.getRotation(), c.expected) << c.start << " + " << c.amount;
    }
}

TEST(ActorTest, AlignmentsTestTheirBitsInTheDocumentedOrder) {
    Actor actor;
    actor.setBounds(10, 20, 100, 50);
    // With both bits set, right wins: 10 + 100 = 110, where left would give 10. In the same way
    // top gives 20 + 50 = 70 instead of 20.
    EXPECT_EQ(actor.getX(Align::left | Align::right), 110);  // right first
    EXPECT_EQ(actor.getY(Align::top | Align::bottom), 70);  // top first
    EXPECT_EQ(actor.getX(Align::center), 60);
    // The origin setter tests the bits the other way round from the getters above, so the same
    // mask gives 0 here and not the width of 100.
    actor.setOrigin(Align::left | Align::right);  // left first
    EXPECT_EQ(actor.getOriginX(), 0);
    actor.setOrigin(Align::top | Align::bottom);  // bottom first
    EXPECT_EQ(actor.getOriginY(), 0);
    actor.setOrigin(Align::center);
    EXPECT_EQ(actor.getOriginX(), 50);
    EXPECT_EQ(actor.getOriginY(), 25);

    // Puts the top right corner at (0, 0), so the stored bottom left corner becomes (0 - 100, 0 -
    // 50).
    actor.setPosition(0, 0, Align::topRight);
    EXPECT_EQ(actor.getX(), -100);
    EXPECT_EQ(actor.getY(), -50);
    // The middle of the width goes to 0, so x is 0 - 100 / 2 = -50.
    actor.setX(0, Align::center);
    EXPECT_EQ(actor.getX(), -50);
}

TEST(ActorTest, HitIsHalfOpenAndFollowsTheTouchableMode) {
    struct Case {
        const char* what;
        float x, y;
        bool touchable;
        Touchable mode;
        bool visible;
        bool hits;
    };
    // Each ordered comparison with NaN is false. The expected miss therefore holds only if the hit
    // test asks whether x is inside the range, not whether it is outside.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The actor is 10 wide and 5 high, so 0 counts as inside while x = 10 and y = 5 are already
    // outside. With touchable false the mode plays no part: a disabled actor is hit, but a hidden
    // one still is not.
    const Case cases[] = {
        {"origin", 0, 0, true, Touchable::enabled, true, true},
        {"right edge", 10, 0, false, Touchable::enabled, true, false},
        {"top edge", 0, 5, false, Touchable::enabled, true, false},
        {"inside, children only", 1, 1, true, Touchable::childrenOnly, true, false},
        {"inside, disabled", 1, 1, true, Touchable::disabled, true, false},
        {"inside, disabled, mode ignored", 1, 1, false, Touchable::disabled, true, true},
        {"hidden", 1, 1, false, Touchable::enabled, false, false},
        {"NaN", nan, 1, false, Touchable::enabled, true, false},
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.setSize(10, 5);
        actor.setTouchable(c.mode);
        actor.setVisible(c.visible);
        EXPECT_EQ(actor.hit(c.x, c.y, c.touchable) == &actor, c.hits) << c.what;
    }
}

class NoopListener : public EventListener {
public:
    bool handle(Event&) override { return false; }
};

TEST(ActorTest, ListenersAreKeptOnceByIdentity) {
    Actor actor;
    auto listener = std::make_shared<NoopListener>();
    EXPECT_TRUE(actor.addListener(listener));
    EXPECT_FALSE(actor.addListener(listener));
    EXPECT_EQ(actor.getListeners().size, 1);
    // Unlike addListener, this returns true for a duplicate as well, so only the list size shows
    // that the listener was kept once.
    EXPECT_TRUE(actor.addCaptureListener(listener));
    EXPECT_TRUE(actor.addCaptureListener(listener));
    EXPECT_EQ(actor.getCaptureListeners().size, 1);
    // Removal takes the bare pointer, and the second call reports false because nothing is left to
    // remove.
    EXPECT_TRUE(actor.removeListener(listener.get()));
    EXPECT_FALSE(actor.removeListener(listener.get()));
    try {
        actor.addListener(nullptr);
        FAIL() << "a null listener was accepted";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "listener cannot be null.");
    }
}

// An action that runs a step function and finishes when it returns true.
class StepAction : public Action {
public:
    explicit StepAction(std::function<bool(StepAction&)> step) : step(std::move(step)) {}
    bool act(float) override {
        // Counted before the step runs, so a step that throws is counted too.
        steps++;
        // The step receives the action itself, so a lambda can reach the actor through it.
        return step(*this);
    }
    std::function<bool(StepAction&)> step;
    int steps = 0;
};

TEST(ActorTest, AFinishedActionLeavesAndTheNextRunsInTheSameFrame) {
    // Actions without a pool are borrowed: they outlive the actor.
    StepAction done([](StepAction&) { return true; });
    StepAction running([](StepAction&) { return false; });
    Actor actor;
    actor.addAction(&done);
    actor.addAction(&running);
    // The first action leaves the list while the frame is still going through it. The second then
    // moves down one place, and its single step shows that it was neither skipped nor run twice.
    actor.act(0.1f);
    EXPECT_EQ(done.steps, 1);
    EXPECT_EQ(running.steps, 1);
    EXPECT_EQ(actor.getActions().size, 1);
    EXPECT_EQ(done.getActor(), nullptr);
    EXPECT_EQ(done.getTarget(), &actor) << "a detached action without a pool keeps its target";
}

TEST(ActorTest, AnActionThatClearsTheActionsIsNotRemovedTwice) {
    StepAction clearing([](StepAction& self) {
        // Empties the list from inside act(), and the step then reports that it is finished. The
        // actor must not remove by the old index at that point: the list is empty, and the loop
        // has to end before the other action gets a step.
        self.getActor()->clearActions();
        return true;
    });
    StepAction other([](StepAction&) { return false; });
    Actor actor;
    actor.addAction(&clearing);
    actor.addAction(&other);
    actor.act(0.1f);
    EXPECT_EQ(actor.getActions().size, 0);
    EXPECT_EQ(other.steps, 0);
    EXPECT_EQ(clearing.getActor(), nullptr);
}

// Its own class name differs from "Actor", which shows that the prefix of the error message does
// not come from the class.
class LongNamedActor : public Actor {};

TEST(ActorTest, AFailingActionIsReportedWithTheActorAndLeavesTheList) {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a function returning bool.
    StepAction failing([](StepAction&) -> bool { throw std::logic_error("broken"); });
    StepAction other([](StepAction&) { return false; });
    LongNamedActor actor;
    // Longer than the message allows: of these 200 characters only the first 128 are expected in
    // it.
    actor.setName(std::string(200, 'n'));
    actor.addAction(&failing);
    actor.addAction(&other);
    try {
        actor.act(0.1f);
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Actor: " + std::string(128, 'n'));
        try {
            // Throws the wrapped cause if there is one and simply returns if not, which is when
            // the FAIL after it is reached. The cause is a logic_error, so without its
            // runtime_error wrapper it would have missed the outer catch.
            std::rethrow_if_nested(e);
            FAIL() << "no cause";
        } catch (const std::logic_error& cause) {
            EXPECT_STREQ(cause.what(), "broken");
        }
    }
    // The failing action is gone: the next frame runs the others and fails no more.
    EXPECT_EQ(failing.getActor(), nullptr);
    EXPECT_NO_THROW(actor.act(0.1f));
    // One step after two frames: the failure ended the first frame before this action had its
    // turn.
    EXPECT_EQ(other.steps, 1);
}

// A nested class, whose text joins the two names with a dollar sign and leaves the namespaces out.
struct Outer {
    class Inner : public Actor {};
};

TEST(ActorTest, TextIsTheNameOrTheClassName) {
    Outer::Inner inner;
    EXPECT_EQ(inner.toString(), "Outer$Inner");
    Actor plain;
    EXPECT_EQ(plain.toString(), "Actor");
    plain.setName("hero");
    EXPECT_EQ(plain.toString(), "hero");
}

TEST(ActorTest, ZIndexMovesAmongSiblings) {
    Group parent;
    std::shared_ptr<Actor> first = std::make_shared<Actor>();
    parent.addActor(first);
    parent.addActor(std::make_shared<Actor>());
    parent.addActor(std::make_shared<Actor>());
    // An index past the end is cut to the last place: with three children, 5 becomes 2. Asking
    // again changes nothing, so the second call returns false.
    EXPECT_TRUE(first->setZIndex(5));
    EXPECT_EQ(first->getZIndex(), 2);
    EXPECT_FALSE(first->setZIndex(5));
    first->toBack();
    EXPECT_EQ(first->getZIndex(), 0);
    Actor detached;
    // Without a parent there is no place among siblings, and -1 says so.
    EXPECT_EQ(detached.getZIndex(), -1);
    try {
        first->setZIndex(-1);
        FAIL() << "a negative index was accepted";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "ZIndex cannot be < 0.");
        // The bad index is refused before anything moves.
        EXPECT_EQ(first->getZIndex(), 0);
    }
}

TEST(ActorTest, ParentConversionsFollowTheFormulasAndInvertEachOther) {
    Actor actor;
    actor.setBounds(10, 20, 40, 30);
    actor.setOrigin(20, 15);
    math::Vector2 point(15, 25);
    // With scale 1 and no rotation the origin cancels out, leaving 15 - 10 = 5 and 25 - 20 = 5.
    actor.parentToLocalCoordinates(point);
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 5);

    actor.setScale(2, 4);
    point.set(50, 75);  // (50 - 10 - 20) / 2 + 20 = 30; (75 - 20 - 15) / 4 + 15 = 25
    actor.parentToLocalCoordinates(point);
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, 25);

    // From here on sine and cosine bring rounding errors, so the results are compared with a
    // tolerance instead of exactly.
    actor.setRotation(90);
    for (const math::Vector2& start : {math::Vector2(0, 0), math::Vector2(3.5f, -7), math::Vector2(40, 30)}) {
        math::Vector2 p = start;
        actor.localToParentCoordinates(p);
        actor.parentToLocalCoordinates(p);
        EXPECT_NEAR(p.x, start.x, 1e-3f);
        EXPECT_NEAR(p.y, start.y, 1e-3f);
    }
    point.set(0, 0);
    actor.localToParentCoordinates(point);  // (-20 * 2, -15 * 4) turned a quarter turn, about the origin
    // Relative to the origin, local (0, 0) is (-20, -15), scaled (-40, -60). A quarter turn makes
    // that (60, -40); adding the origin and the position gives (90, -5).
    EXPECT_NEAR(point.x, 10 + 20 + 60, 1e-3f);
    EXPECT_NEAR(point.y, 20 + 15 - 40, 1e-3f);
}

TEST(ActorTest, StageConversionsRoundTripThroughRotatedAncestors) {
    auto outer = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    auto leaf = std::make_shared<Actor>();
    // Each level has a transform of a different kind, so undoing them in the wrong order would not
    // lead back to the start point.
    outer->setBounds(5, 5, 100, 100);
    outer->setRotation(30);
    inner->setPosition(10, 20);
    inner->setScale(2);
    leaf->setPosition(3, 4);
    leaf->setRotation(-45);
    outer->addActor(inner);
    inner->addActor(leaf);

    math::Vector2 point(7, 9);
    leaf->localToStageCoordinates(point);
    leaf->stageToLocalCoordinates(point);
    EXPECT_NEAR(point.x, 7, 1e-3f);
    EXPECT_NEAR(point.y, 9, 1e-3f);

    point.set(1, 1);
    // The inner group is the leaf's direct parent, so this must agree with a single step to the
    // parent.
    leaf->localToActorCoordinates(*inner, point);
    math::Vector2 direct(1, 1);
    leaf->localToParentCoordinates(direct);
    EXPECT_NEAR(point.x, direct.x, 1e-3f);
    EXPECT_NEAR(point.y, direct.y, 1e-3f);

    Actor stranger;
    stranger.setName("stranger");
    try {
        // The walk up from the leaf never meets this actor, and the error names the one that was
        // asked for.
        leaf->localToAscendantCoordinates(&stranger, point);
        FAIL() << "a stranger was accepted as ascendant";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Actor is not an ascendant: stranger");
    }
    EXPECT_THROW(leaf->isDescendantOf(nullptr), doz::utils::IllegalArgumentException);
    EXPECT_TRUE(leaf->isDescendantOf(outer.get()));
    EXPECT_TRUE(outer->isAscendantOf(leaf.get()));
    // The nearest match wins: the inner group, although the outer one is a group as well.
    EXPECT_EQ(leaf->firstAscendant<Group>(), inner.get());
}

TEST(ActorTest, WithoutAStageScreenConversionsAndClippingDoNothing) {
    Actor actor;
    actor.setBounds(10, 10, 20, 20);
    math::Vector2 point(3, 4);
    actor.screenToLocalCoordinates(point);
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);
    // False means that no clip was started, so nothing may have been pushed either. The stack is
    // read through a static call, so an entry left behind would be seen outside this test too.
    EXPECT_FALSE(actor.clipBegin());
    EXPECT_EQ(utils::ScissorStack::peekScissors(), nullptr);
}

}  // namespace
}  // namespace doz::scenes::scene2d
