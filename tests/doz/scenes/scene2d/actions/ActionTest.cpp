/*
 * Follows an action between its pool and an actor. An Actions factory takes an instance from a
 * pool, addAction attaches it, act steps it, and detaching it, by completion, removal or
 * setActor(nullptr), resets it and gives it back. The same instance may then be handed out again,
 * so the tests read the pool pointer and free count before the action can finish. An action built
 * on the stack has no pool and keeps its settings and target. Other cases cover preset targets,
 * destroyed targets and actions detached during their own step.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "doz/graphics/Color.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/DelayAction.h"
#include "doz/scenes/scene2d/actions/MoveByAction.h"
#include "doz/scenes/scene2d/actions/MoveToAction.h"
#include "doz/scenes/scene2d/actions/ParallelAction.h"
#include "doz/scenes/scene2d/actions/RepeatAction.h"
#include "doz/scenes/scene2d/actions/RunnableAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/utils/Array.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Pool.h"

namespace doz::scenes::scene2d::actions {
namespace {

TEST(ActionTest, NamesDropTheirSuffixAndShowWhatTheyHold) {
    Action* move = Actions::moveTo(1, 1);
    EXPECT_EQ(move->toString(), "MoveTo");
    Action* delay = Actions::delay(1, Actions::moveTo(1, 1));
    EXPECT_EQ(delay->toString(), "Delay(MoveTo)");
    Action* bare = Actions::delay(1);
    EXPECT_EQ(bare->toString(), "Delay");
    Action* parallel = Actions::parallel(Actions::moveTo(1, 1), Actions::alpha(0.5f));
    EXPECT_EQ(parallel->toString(), "Parallel(MoveTo, Alpha)");
    Action* sequence = Actions::sequence(Actions::moveBy(1, 1), Actions::delay(1, Actions::run([] {})));
    EXPECT_EQ(sequence->toString(), "Sequence(MoveBy, Delay(Runnable))");
    // Handed to an actor, which detaches them, they all return to their pools.
    Actor actor;
    for (Action* action : {move, delay, bare, parallel, sequence}) actor.addAction(action);
    actor.clearActions();
}

TEST(ActionTest, AFinishedPooledActionIsResetAndHandedOutAgain) {
    Actor actor;
    MoveToAction* move = Actions::moveTo(10, 20);
    Action::ActionPool* pool = move->getPool();
    ASSERT_NE(pool, nullptr);
    actor.addAction(move);
    // Without a duration the move completes in its first step, even with a delta of 0, and the
    // actor lets go of it.
    actor.act(0);
    EXPECT_EQ(actor.getX(), 10);
    EXPECT_FALSE(actor.hasActions());
    EXPECT_EQ(move->getActor(), nullptr);
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(move->getPool(), nullptr);
    // Equal pointers show that the instance just freed is the next one handed out, so move is
    // valid again from here on.
    EXPECT_EQ(Actions::moveTo(0, 0), move);
    actor.addAction(move);
}

TEST(ActionTest, EveryFactoryOfAClassDrawsFromItsOnePool) {
    AlphaAction* fadeOut = Actions::fadeOut(1);
    AlphaAction* alpha = Actions::alpha(0, 1);
    AlphaAction* eased = Actions::fadeOut(1, &math::Interpolation::fade());
    EXPECT_EQ(fadeOut->getPool(), alpha->getPool());
    EXPECT_EQ(fadeOut->getPool(), eased->getPool());
    AlphaAction* plain = Actions::action<AlphaAction>();
    EXPECT_EQ(plain->getPool(), fadeOut->getPool());
    plain->setActor(nullptr);
    for (AlphaAction* action : {fadeOut, alpha, eased}) EXPECT_EQ(action->getAlpha(), 0);
    RepeatAction* forever = Actions::forever(Actions::delay(1));
    EXPECT_EQ(forever->getCount(), RepeatAction::FOREVER);
    MoveByAction* move = Actions::moveBy(1, 1);
    EXPECT_NE(move->getPool(), fadeOut->getPool());
    // Never attached: detaching gives them back to their pools.
    for (Action* action : std::initializer_list<Action*>{fadeOut, alpha, eased, forever, move}) {
        action->setActor(nullptr);
    }
}

TEST(ActionTest, AnActionWithoutAPoolKeepsItsSettingsAndTarget) {
    // Declared before the actors, so it is destroyed after them; no pool owns it.
    MoveToAction move;
    move.setPosition(5, 6);
    move.setDuration(1);
    Actor first, second;
    first.addAction(&move);
    first.removeAction(&move);
    EXPECT_EQ(move.getActor(), nullptr);
    EXPECT_EQ(move.getTarget(), &first);
    EXPECT_EQ(move.getX(), 5);
    second.addAction(&move);
    // Being added fills in a target only where none is set, so second becomes the actor while
    // first stays the target.
    EXPECT_EQ(move.getTarget(), &first);
    // A delta of 2 exceeds the duration of 1, so the move ends in this one step, with x at 5 on
    // first.
    second.act(2);
    EXPECT_EQ(first.getX(), 5);
    EXPECT_EQ(second.getX(), 0);
}

TEST(ActionTest, ATargetSetBeforehandIsWorkedOnInstead) {
    auto target = std::make_shared<Actor>();
    Actor runner;
    runner.addAction(Actions::targeting(target.get(), Actions::moveBy(3, 4)));
    runner.act(0);
    EXPECT_EQ(target->getX(), 3);
    EXPECT_EQ(runner.getX(), 0);
}

TEST(ActionTest, ATargetThatIsGoneEndsTheActionWithoutEffect) {
    auto target = std::make_shared<Actor>();
    Actor runner;
    runner.addAction(Actions::targeting(target.get(), Actions::moveTo(3, 4, 1)));
    runner.act(0.5f);
    // Half of the duration of 1 has passed, so x is 3 * 0.5 = 1.5.
    EXPECT_EQ(target->getX(), 1.5f);
    // This was the last owner, so the target is destroyed while the action is still running; the
    // next step has to complete without touching it.
    target.reset();
    runner.act(0.1f);
    EXPECT_FALSE(runner.hasActions());
}

TEST(ActionTest, AnActionDetachedDuringItsOwnStepGoesBackToItsPool) {
    Actor actor;
    RunnableAction* selfRemoving = Actions::run([&] { actor.clearActions(); });
    Action::ActionPool* pool = selfRemoving->getPool();
    // Counted while the action is out of the pool, so its return raises the number by exactly 1.
    const int32_t freeBefore = pool->getFree();
    actor.addAction(selfRemoving);
    actor.act(0);
    EXPECT_FALSE(actor.hasActions());
    EXPECT_EQ(pool->getFree(), freeBefore + 1) << "back in its pool once its step ended";
    EXPECT_EQ(selfRemoving->getRunnable(), nullptr) << "and reset";
    EXPECT_EQ(Actions::run([] {}), selfRemoving);
    actor.addAction(selfRemoving);
}

TEST(ActionTest, ASequenceEndedByItsRunnableIsNotResetDuringTheCall) {
    Actor actor;
    int runs = 0;
    // Declared ahead of the runnable because the lambda captures it by reference; it is assigned
    // below, before the first step runs the lambda.
    SequenceAction* sequence = nullptr;
    RunnableAction* runnable = Actions::run([&] {
        runs++;
        EXPECT_EQ(sequence->getActions().size, 2) << "the sequence is intact while its child runs";
        actor.clearActions();
    });
    MoveByAction* move = Actions::moveBy(1, 0);
    sequence = Actions::sequence(runnable, move);
    Action::ActionPool* sequencePool = sequence->getPool();
    const int32_t freeBefore = sequencePool->getFree();
    actor.addAction(sequence);
    actor.act(0);
    // A second step would start the move if the sequence were still attached.
    actor.act(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(actor.hasActions());
    EXPECT_EQ(actor.getX(), 0) << "the move after the runnable never ran";
    EXPECT_EQ(sequencePool->getFree(), freeBefore + 1);
}

TEST(ActionTest, AnActionRefusedByItsActorIsNotAddedAndGoesHome) {
    Actor plain;
    plain.setName("plain");
    Action* layout = Actions::layout(false);
    Action::ActionPool* pool = layout->getPool();
    const int32_t freeBefore = pool->getFree();
    // Caught by hand so that the message can be compared too; FAIL leaves the test if nothing is
    // thrown.
    try {
        plain.addAction(layout);
        FAIL() << "a layout action was added to a plain actor";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Actor must implement layout: plain");
    }
    EXPECT_FALSE(plain.hasActions());
    // addAction frees the action it refuses, so the caller has nothing left to release.
    EXPECT_EQ(pool->getFree(), freeBefore + 1);
}

}  // namespace
}  // namespace doz::scenes::scene2d::actions
