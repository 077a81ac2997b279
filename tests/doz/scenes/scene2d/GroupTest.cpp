/*
 * Checks how a group links, orders, hits, names and draws its children. The plain tests build
 * groups without a stage and compare child order through the names of the children. The drawing
 * tests put a group on a stage over the headless context, render once and assert on what the
 * actors recorded. Callbacks stored in the scripted actor run in the middle of an act or draw
 * pass, so a test can change the tree or read positions at that moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/Matrix4.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d {
namespace {

// Counts calls of the childrenChanged hook, so a test can tell a real change of the child list
// from a call that left it alone.
class CountingGroup : public Group {
public:
    int changes = 0;

protected:
    void childrenChanged() override { changes++; }
};

// Runs a function on each act and counts draws.
class ScriptedActor : public Actor {
public:
    void act(float delta) override {
        acts++;
        // The callback runs while the parent group is still walking its children. An unset
        // callback is skipped, because calling an empty std::function throws.
        if (onAct) onAct();
        Actor::act(delta);
    }
    void draw(graphics::g2d::Batch&, float) override {
        draws++;
        if (onDraw) onDraw();
    }
    std::function<void()> onAct;
    std::function<void()> onDraw;
    int acts = 0;
    int draws = 0;
};

// The name is what toString returns for a plain actor, so the expected lists in the tests can be
// written as plain strings.
std::shared_ptr<Actor> named(const std::string& name) {
    auto actor = std::make_shared<Actor>();
    actor->setName(name);
    return actor;
}

// Lists the children in drawing order. A nested group would contribute its whole subtree as one
// multi-line entry, so this suits groups of plain actors.
std::vector<std::string> names(Group& group) {
    std::vector<std::string> result;
    for (int32_t i = 0; i < group.getChildren().size; i++) result.push_back(group.getChild(i)->toString());
    return result;
}

TEST(GroupTest, AddingMovesAnActorFromItsFormerGroup) {
    CountingGroup first, second;
    auto actor = named("a");
    first.addActor(actor);
    first.addActor(named("b"));
    // The repeated add neither moves "a" behind "b" nor calls the hook a second time.
    first.addActor(actor);
    EXPECT_EQ(names(first), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(first.changes, 2) << "adding a child again changes nothing";

    // Adding to another group removes the actor from the former one, which counts as the third
    // change there: two adds and one removal.
    second.addActor(actor);
    EXPECT_EQ(names(first), (std::vector<std::string>{"b"}));
    EXPECT_EQ(first.changes, 3);
    EXPECT_EQ(actor->getParent(), &second);

    // The actor now belongs to the second group, so the first reports false and its hook stays
    // silent.
    EXPECT_FALSE(first.removeActor(actor.get()));
    EXPECT_EQ(first.changes, 3);
}

TEST(GroupTest, InsertionsPastTheEndOrAfterAStrangerAppend) {
    Group group;
    group.addActor(named("a"));
    // Index 10 in a group of one child is clamped to the end rather than refused.
    group.addActorAt(10, named("b"));
    Actor stranger;
    // The reference actor is not in the group, so "c" goes to the end, giving a, b, c.
    group.addActorAfter(&stranger, named("c"));
    // Child 0 is "a" here and "d" on the next line, so the order becomes d, a, b, c and then d, e,
    // a, b, c.
    group.addActorBefore(group.getChild(0), named("d"));
    group.addActorAfter(group.getChild(0), named("e"));
    EXPECT_EQ(names(group), (std::vector<std::string>{"d", "e", "a", "b", "c"}));
}

TEST(GroupTest, ABadReferenceLeavesTheActorInItsFormerGroup) {
    Group former, group;
    auto actor = named("a");
    former.addActor(actor);
    Actor stranger;
    // An unknown reference throws for "before", although it appends for "after". The former parent
    // and its child count show that the reference is checked before the actor is detached.
    EXPECT_THROW(group.addActorBefore(&stranger, actor), doz::utils::IndexOutOfBoundsException);
    EXPECT_EQ(actor->getParent(), &former);
    EXPECT_EQ(former.getChildren().size, 1);
    // A negative index throws, unlike one past the end, and again the actor keeps its parent.
    EXPECT_THROW(group.addActorAt(-1, actor), doz::utils::IndexOutOfBoundsException);
    EXPECT_EQ(actor->getParent(), &former);
}

TEST(GroupTest, ActWalksTheChildrenAsTheyWereWhenItBegan) {
    Group group;
    auto first = std::make_shared<ScriptedActor>();
    auto second = std::make_shared<ScriptedActor>();
    auto late = std::make_shared<ScriptedActor>();
    // The count lives outside the actor, because the actor may be destroyed once the group has let
    // go of it.
    int secondActs = 0;
    first->onAct = [&] {
        // In the first pass this removes the second actor. In the next pass the children are first
        // and late, so it removes late and the following line adds it back; late still acts once,
        // since the walk uses the list from its start.
        if (group.getChildren().size == 2) group.getChild(1)->remove();
        group.addActor(late);
    };
    second->onAct = [&] { secondActs++; };
    group.addActor(first);
    group.addActor(second);
    second.reset();  // only the group held it: the walk keeps it alive for this pass
    group.act(0.1f);
    EXPECT_EQ(secondActs, 1) << "a child removed during the pass still acts in it";
    EXPECT_EQ(late->acts, 0) << "a child added during the pass acts from the next one";
    group.act(0.1f);
    EXPECT_EQ(late->acts, 1);
    EXPECT_EQ(secondActs, 1);
}

TEST(GroupTest, HitsTheTopmostChildAndHonoursTheTouchableModes) {
    Group group;
    group.setSize(100, 100);
    auto lower = named("lower");
    auto upper = named("upper");
    lower->setBounds(0, 0, 50, 50);
    upper->setBounds(25, 25, 50, 50);
    group.addActor(lower);
    group.addActor(upper);
    // The point lies in both children, and the one added later is drawn on top and wins. At 10,10
    // there is just the lower one, and at 90,90 neither, so the group itself is hit.
    EXPECT_EQ(group.hit(30, 30, true), upper.get());
    EXPECT_EQ(group.hit(10, 10, true), lower.get());
    EXPECT_EQ(group.hit(90, 90, true), &group);

    group.setTouchable(Touchable::childrenOnly);
    // With childrenOnly the group stops being a target itself, while its children can still be
    // hit.
    EXPECT_EQ(group.hit(90, 90, true), nullptr);
    EXPECT_EQ(group.hit(30, 30, true), upper.get());
    group.setTouchable(Touchable::disabled);
    // Disabled shuts out the children as well, but the mode counts only when the last argument
    // asks for touchable actors.
    EXPECT_EQ(group.hit(30, 30, true), nullptr);
    EXPECT_EQ(group.hit(30, 30, false), upper.get());
}

TEST(GroupTest, TextListsTheTree) {
    Group root;
    root.setName("root");
    auto inner = std::make_shared<Group>();
    inner->setName("g");
    inner->addActor(named("b"));
    root.addActor(named("a"));
    root.addActor(inner);
    // Each level of depth adds one "|  " prefix, and no newline follows the last line.
    EXPECT_EQ(root.toString(), "root\n|  a\n|  g\n|  |  b");
    Group empty;
    empty.setName("empty");
    EXPECT_EQ(empty.toString(), "empty");
}

TEST(GroupTest, FindActorPrefersDirectChildrenInDrawingOrder) {
    Group root;
    auto inner = std::make_shared<Group>();
    auto deep = named("x");
    inner->addActor(deep);
    root.addActor(inner);
    auto direct = named("x");
    root.addActor(direct);
    root.addActor(named("x"));
    // The nested "x" sits under the first child, so a plain depth-first search would meet it
    // first. Direct children are compared before any descent, and the earlier of the two matches
    // is returned.
    EXPECT_EQ(root.findActor("x"), direct.get());
    EXPECT_EQ(root.findActor("missing"), nullptr);
    // With three children index 3 is out of range: swapActor answers false, whereas getChild below
    // throws.
    EXPECT_FALSE(root.swapActor(0, 3));
    EXPECT_TRUE(root.swapActor(0, 2));
    EXPECT_EQ(root.getChild(2), inner.get());
    try {
        root.getChild(3);
        FAIL() << "an index past the end was accepted";
    } catch (const doz::utils::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "index can't be >= size: 3 >= 3");
    }
}

TEST(GroupTest, DescendantConversionNeedsALinkedDescendant) {
    Group root;
    auto inner = std::make_shared<Group>();
    auto leaf = std::make_shared<Actor>();
    inner->setPosition(10, 20);
    leaf->setPosition(1, 2);
    root.addActor(inner);
    inner->addActor(leaf);
    math::Vector2 point(11, 22);
    // Each step down subtracts a position: 11,22 less 10,20 gives 1,2, and less the leaf's 1,2
    // gives 0,0.
    root.localToDescendantCoordinates(leaf.get(), point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);

    Actor orphan;
    orphan.setName("orphan");
    point.set(5, 5);
    try {
        root.localToDescendantCoordinates(&orphan, point);
        FAIL() << "an orphan was accepted";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Actor is not a descendant: orphan");
        // The failed conversion has left the x of the caller's point as it was.
        EXPECT_EQ(point.x, 5);
    }
}

// The child outlives its group here, so its parent pointer would dangle if the group's destructor
// did not clear it.
TEST(GroupTest, ADestroyedGroupUnlinksItsChildren) {
    auto child = std::make_shared<Actor>();
    {
        Group group;
        group.addActor(child);
        EXPECT_EQ(child->getParent(), &group);
    }
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST(GroupTest, TransformsSkipAncestorsThatDrawWithOffsets) {
    auto outer = std::make_shared<Group>();
    auto middle = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    outer->setPosition(100, 0);
    outer->setScale(2);
    middle->setTransform(false);
    middle->setPosition(10, 0);
    inner->setPosition(1, 0);
    outer->addActor(middle);
    middle->addActor(inner);
    // The outer matrix is computed before the inner one that builds on it. The result is 100 + 2 *
    // 1 = 102; counting the middle offset of 10 would give 122.
    outer->computeTransform();
    // The middle group moves its children by their positions while drawing, not by a matrix.
    math::Vector3 point(0, 0, 0);
    point.mul(inner->computeTransform());
    EXPECT_FLOAT_EQ(point.x, 100 + 2 * 1);
    EXPECT_FLOAT_EQ(point.y, 0);
}

class GroupDrawingTest : public testing::SceneTest {};

TEST_F(GroupDrawingTest, CullingKeepsTouchingChildrenAndSkipsHiddenOnes) {
    auto group = std::make_shared<Group>();
    auto touching = std::make_shared<ScriptedActor>();
    auto outside = std::make_shared<ScriptedActor>();
    auto hidden = std::make_shared<ScriptedActor>();
    touching->setBounds(0, 0, 10, 10);  // right edge on the area's left edge
    outside->setBounds(0, 0, 9, 10);
    // The right edge is now at -0.5 + 9 = 8.5, short of the area's left edge at 10.
    outside->setX(-0.5f);
    // These bounds lie inside the area, so invisibility alone must keep this child from being
    // drawn.
    hidden->setBounds(20, 20, 10, 10);
    hidden->setVisible(false);
    group->addActor(touching);
    group->addActor(outside);
    group->addActor(hidden);
    math::Rectangle area(10, 0, 30, 30);
    group->setCullingArea(&area);
    stage->addActor(group);
    render();
    EXPECT_EQ(touching->draws, 1);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(hidden->draws, 0);
}

TEST_F(GroupDrawingTest, WithoutTransformChildrenAreOffsetOnlyWhileDrawn) {
    auto group = std::make_shared<Group>();
    group->setTransform(false);
    group->setPosition(30, 40);
    auto child = std::make_shared<ScriptedActor>();
    child->setPosition(1, 2);
    // The start values differ from the expected ones, so the checks fail if the callback never
    // runs.
    float seenGroupX = -1, seenChildX = -1, seenChildY = -1;
    child->onDraw = [&] {
        seenGroupX = group->getX();
        seenChildX = child->getX();
        seenChildY = child->getY();
    };
    group->addActor(child);
    stage->addActor(group);
    render();
    // While drawing, the group's position is moved into the child, 30 + 1 = 31 and 40 + 2 = 42,
    // and the group itself stands at 0. Both get their own positions back afterwards.
    EXPECT_EQ(seenGroupX, 0);
    EXPECT_EQ(seenChildX, 31);
    EXPECT_EQ(seenChildY, 42);
    EXPECT_EQ(group->getX(), 30);
    EXPECT_EQ(child->getX(), 1);
}

TEST_F(GroupDrawingTest, ClearingChildrenOnAStageUnlinksThemWithoutExitEvents) {
    std::vector<std::string> log;
    auto group = std::make_shared<Group>();
    auto child = std::make_shared<Actor>();
    child->setBounds(0, 0, 64, 64);
    child->addListener(std::make_shared<testing::RecordingListener>(log, "child"));
    group->addActor(child);
    stage->addActor(group);
    auto [x, y] = screenOf(10, 10);
    input().queueTouchDown(x, y, 0);
    frame();
    // The enter event comes from act, not from the touch itself, so this call is needed to make
    // the child the actor under the pointer.
    stage->act(0);
    ASSERT_EQ(log, (std::vector<std::string>{"child touchDown 10,10 p0 b0", "child enter p0 from null"}));
    log.clear();
    // Unlinking cancels the touch focus. Removing an actor directly, by contrast, does send an
    // exit to the one under the pointer.
    group->clearChildren();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getStage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"child cancel p0 b0"})) << "unfocused, but no exit event";
}

}  // namespace
}  // namespace doz::scenes::scene2d
