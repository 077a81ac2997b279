/*
 * Steps actors that hold wrapping and one-shot actions and checks how many steps they take and
 * when the wrapped work runs. Time goes from actor.act through the wrapper down to its child, and
 * completion comes back up until the actor drops the outermost action. Deltas of 0 count steps,
 * since actions without a duration still advance, while larger deltas check how time is split. The
 * last tests cover listener actions that fail and actions that hand over or remove others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AfterAction.h"
#include "doz/scenes/scene2d/actions/DelayAction.h"
#include "doz/scenes/scene2d/actions/MoveByAction.h"
#include "doz/scenes/scene2d/actions/ParallelAction.h"
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"
#include "doz/scenes/scene2d/actions/RepeatAction.h"
#include "doz/scenes/scene2d/actions/RunnableAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/scenes/scene2d/actions/VisibleAction.h"
#include "doz/utils/Array.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Pool.h"

namespace doz::scenes::scene2d::actions {
namespace {

// Steps the actor until its actions are done; the number of steps taken.
int runToEnd(Actor& actor, float delta, int limit = 100) {
    int steps = 0;
    // The limit ends the loop for actions that never complete, such as a forever repeat, and the
    // result then equals the limit.
    while (actor.hasActions() && steps < limit) {
        actor.act(delta);
        steps++;
    }
    return steps;
}

TEST(CompositeActionTest, EmptyCompositesCompleteAtOnce) {
    Actor actor;
    actor.addAction(Actions::sequence());
    actor.addAction(Actions::parallel());
    EXPECT_EQ(runToEnd(actor, 0), 1);
}

TEST(CompositeActionTest, ASequenceStartsEachActionAtTheStepAfterItsPredecessor) {
    Actor actor;
    int runs = 0;
    actor.addAction(Actions::sequence(Actions::moveTo(5, 5), Actions::run([&] { runs++; })));
    actor.act(0);
    EXPECT_EQ(actor.getX(), 5);
    // The move used up the step although it took no time, so the runnable waits for the next one.
    EXPECT_EQ(runs, 0);
    actor.act(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(actor.hasActions());
}

TEST(CompositeActionTest, ADelayPassesOnTheRestOfTheStep) {
    Actor actor;
    actor.addAction(Actions::delay(1, Actions::moveBy(10, 0, 1)));
    actor.act(0.75f);
    EXPECT_EQ(actor.getX(), 0);
    // Time now totals 1.5, so 0.5 is left after the delay of 1, and the move covers 10 * 0.5 = 5.
    actor.act(0.75f);
    EXPECT_EQ(actor.getX(), 5);
}

TEST(CompositeActionTest, RepeatsRestartTheirActionAndForeverWaitsForFinish) {
    Actor actor;
    int runs = 0;
    actor.addAction(Actions::repeat(3, Actions::run([&] { runs++; })));
    EXPECT_EQ(runToEnd(actor, 0), 3);
    EXPECT_EQ(runs, 3);

    runs = 0;
    actor.addAction(Actions::repeat(0, Actions::run([&] { runs++; })));
    EXPECT_EQ(runToEnd(actor, 0), 1);
    EXPECT_EQ(runs, 0);

    RepeatAction* forever = Actions::forever(Actions::delay(1));
    actor.addAction(forever);
    // Each run of the delay takes two steps of 0.5, so 20 steps make ten whole runs and the repeat
    // is still going.
    EXPECT_EQ(runToEnd(actor, 0.5f, 20), 20);
    // A run is not cut short by finish: the two steps below make up the full second of one more
    // delay.
    forever->finish();
    actor.act(0.5f);
    EXPECT_TRUE(actor.hasActions()) << "the current run finishes first";
    actor.act(0.5f);
    EXPECT_FALSE(actor.hasActions());
}

TEST(CompositeActionTest, MissingWrappedActionsComplete) {
    Actor actor;
    actor.addAction(Actions::repeat(3, nullptr));
    actor.addAction(Actions::after(nullptr));
    actor.addAction(Actions::timeScale(2, nullptr));
    EXPECT_EQ(runToEnd(actor, 0), 1);
    ParallelAction* parallel = Actions::parallel();
    // The wrappers above accept a null action and complete, but a parallel refuses one when it is
    // added.
    EXPECT_THROW(parallel->addAction(nullptr), doz::utils::IllegalArgumentException);
    parallel->setActor(nullptr);
}

TEST(CompositeActionTest, AParallelCompletesWhenAllItsActionsHave) {
    Actor actor;
    actor.addAction(Actions::parallel(Actions::moveBy(10, 0, 1), Actions::moveBy(0, 10, 2)));
    // The longer move lasts 2, which is four steps of 0.5; the shorter one ends after two and x
    // stays at 10.
    EXPECT_EQ(runToEnd(actor, 0.5f), 4);
    EXPECT_EQ(actor.getX(), 10);
    EXPECT_EQ(actor.getY(), 10);
}

TEST(CompositeActionTest, TimeScaleStretchesTheDeltas) {
    Actor actor;
    actor.addAction(Actions::timeScale(0.5f, Actions::moveBy(10, 0, 1)));
    // The child receives 1 * 0.5 = 0.5, half of its duration.
    actor.act(1);
    EXPECT_EQ(actor.getX(), 5);
}

TEST(CompositeActionTest, AfterWaitsForTheActionsTheActorHadWhenItWasAdded) {
    Actor actor;
    actor.addAction(Actions::delay(1));
    actor.addAction(Actions::delay(2));
    int runs = 0;
    actor.addAction(Actions::after(Actions::run([&] { runs++; })));
    actor.addAction(Actions::delay(5));  // added later: not waited for
    actor.act(1);
    EXPECT_EQ(runs, 0);
    // Two seconds have passed in all, so delay(2) is done, while delay(5) still has 3 left and
    // holds nothing up.
    actor.act(1);
    EXPECT_EQ(runs, 1) << "runs in the step in which the later one completes";
}

TEST(CompositeActionTest, OneShotActionsActOnTheirTarget) {
    Group parent;
    auto actor = std::make_shared<Actor>();
    parent.addActor(actor);
    RemoveActorAction* remove = Actions::removeActor();
    actor->addAction(Actions::sequence(Actions::hide(), Actions::touchable(Touchable::disabled), remove));
    // The actor is stepped directly rather than through its parent, so its actions keep running
    // whatever happens to the parent link.
    runToEnd(*actor, 0);
    EXPECT_FALSE(actor->isVisible());
    EXPECT_EQ(actor->getTouchable(), Touchable::disabled);
    EXPECT_FALSE(actor->hasParent());

    parent.addActor(actor);
    RemoveActorAction once;
    once.setTarget(actor.get());
    once.act(0);
    parent.addActor(actor);
    once.act(0);
    EXPECT_TRUE(actor->hasParent()) << "removed only once until restarted";
    once.restart();
    once.act(0);
    EXPECT_FALSE(actor->hasParent());
}

TEST(CompositeActionTest, AListenerActionWithoutListenerFailsAsTheActorRefusesIt) {
    struct Case {
        const char* name;
        Action* action;
    };
    const Case cases[] = {{"add", Actions::addListener(nullptr, false)},
                          {"add capture", Actions::addListener(nullptr, true)},
                          {"remove", Actions::removeListener(nullptr, false)},
                          {"remove capture", Actions::removeListener(nullptr, true)}};
    for (const Case& c : cases) {
        Actor actor;
        actor.addAction(c.action);
        std::string cause = "<no failure>";
        try {
            actor.act(0);
        } catch (const std::runtime_error& e) {
            try {
                // The actor's step reports the failure as a runtime_error with the cause nested in
                // it, so the cause is unpacked here; with nothing nested the marker text stays and
                // the comparison fails.
                std::rethrow_if_nested(e);
            } catch (const doz::utils::IllegalArgumentException& refused) {
                cause = refused.what();
            }
        }
        EXPECT_EQ(cause, "listener cannot be null.") << c.name;
        EXPECT_FALSE(actor.hasActions()) << c.name;
    }
}

TEST(CompositeActionTest, AddAndRemoveActionsHandOverAndDetach) {
    Actor actor;
    MoveByAction* move = Actions::moveBy(1, 0, 10);
    actor.addAction(Actions::addAction(move));
    actor.act(0);
    // The wrapping action has completed and left, so the one remaining is the move it handed over.
    EXPECT_EQ(actor.getActions().size, 1);
    EXPECT_EQ(move->getActor(), &actor);
    actor.addAction(Actions::removeAction(move));
    runToEnd(actor, 0);
    EXPECT_EQ(actor.getX(), 0);

    // An add action freed before it ran gives its action back.
    MoveByAction* pending = Actions::moveBy(1, 0);
    Action::ActionPool* pool = pending->getPool();
    const int32_t freeBefore = pool->getFree();
    Actions::addAction(pending)->setActor(nullptr);
    EXPECT_EQ(pool->getFree(), freeBefore + 1);
}

}  // namespace
}  // namespace doz::scenes::scene2d::actions
