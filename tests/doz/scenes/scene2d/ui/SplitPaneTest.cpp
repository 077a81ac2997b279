/*
 * Checks how a split pane divides its length between two widgets and a handle one unit thick, so
 * the length to share is the pane's size less 1. The split amount is a wish that layout clamps, so
 * the tests call validate before reading positions or the corrected amount. Further tests drag the
 * handle through the stage with different pointers and buttons, change the child list directly to
 * see what happens to the two slots, and read back drawn pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/SplitPane.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using scene2d::testing::SizedWidget;

// The fixture supplies panes with a solid blue handle of 1 x 1 and widgets whose minimum size is
// chosen by the test.
class SplitPaneTest : public testing::WidgetTest {
protected:
    std::shared_ptr<SplitPane> pane(std::shared_ptr<Actor> first, std::shared_ptr<Actor> second, bool vertical = false) {
        return SplitPane::create(std::move(first), std::move(second), vertical,
                                 std::make_shared<SplitPane::SplitPaneStyle>(solid(BLUE, 1, 1)));
    }
    std::shared_ptr<SizedWidget> widget(float minSize) {
        auto created = std::make_shared<SizedWidget>(10, 10);
        // The preferred size is fixed at 10 x 10 and the same minimum applies to both directions,
        // so one widget serves horizontal and vertical panes.
        created->minWidth = created->minHeight = minSize;
        return created;
    }
};

TEST_F(SplitPaneTest, TheSplitShareIsTruncatedAndKeptWithinTheLimits) {
    auto first = widget(0), second = widget(0);
    auto split = pane(first, second);
    split->setSize(201, 10);
    split->validate();
    // 201 less the handle leaves 200, and the default half of it is 100. The second widget starts
    // after the handle at 100 + 1 = 101.
    EXPECT_EQ(first->getWidth(), 100);
    EXPECT_EQ(second->getX(), 101);
    split->setSize(11, 10);
    split->setSplitAmount(0.35f);
    split->validate();
    // 11 less the handle leaves 10, and 10 * 0.35 = 3.5 becomes 3. The second widget takes what is
    // left, 10 - 3 = 7, so no unit is lost to the truncation.
    EXPECT_EQ(first->getWidth(), 3) << "3.5 truncated";
    EXPECT_EQ(second->getWidth(), 7);

    struct Case {
        float firstMin, secondMin, expected;
    };
    // With 100 units to share, a first minimum of 80 lifts the split from 0.5 to 0.8. If the
    // second needs 50 as well, its limit is 1 - 0.5 = 0.5. The limits 0.8 and 0.5 cross, and the
    // split settles midway at 0.65.
    for (const Case& c : {Case{80, 0, 0.8f}, Case{80, 50, 0.65f}}) {
        auto a = widget(c.firstMin), b = widget(c.secondMin);
        auto limited = pane(a, b);
        limited->setSize(101, 10);
        limited->validate();
        EXPECT_FLOAT_EQ(limited->getSplitAmount(), c.expected) << c.firstMin << " " << c.secondMin;
    }
    // Each limit is checked against the range 0 to 1, not against the other, so a minimum above
    // the maximum is accepted and sorted out at layout.
    split->setMinSplitAmount(0.6f);
    split->setMaxSplitAmount(0.4f);
    split->setSize(101, 10);
    split->validate();
    EXPECT_FLOAT_EQ(split->getSplitAmount(), 0.5f) << "crossed limits meet in the middle";
    EXPECT_EQ(support::messageOf<doz::utils::RarIvedeziZeredoruv>([&] { split->setMinSplitAmount(1.5f); }),
              "minAmount has to be >= 0 and <= 1");
}

TEST_F(SplitPaneTest, NoRoomLeavesTheSplitAsItIs) {
    auto split = pane(widget(5), widget(5));
    // The handle takes the whole width, so 1 - 1 = 0 units are left. Shares of that length would
    // mean dividing by zero, so the amount set by the caller has to survive.
    split->setSize(1, 10);
    split->setSplitAmount(0.3f);
    split->validate();
    EXPECT_FLOAT_EQ(split->getSplitAmount(), 0.3f);
    split->setPosition(0, 0);
    stage->addActor(split);
    touchDown(0.5f, 5);
    touchDragged(0.5f, 5);
    touchUp(0.5f, 5);
    EXPECT_FLOAT_EQ(split->getSplitAmount(), 0.3f) << "a drag on a pane with no length changes nothing";
}

TEST_F(SplitPaneTest, AStyleWithoutHandleIsRefused) {
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] {
                  SplitPane::create(nullptr, nullptr, false, std::make_shared<SplitPane::SplitPaneStyle>());
              }),
              "Missing SplitPaneStyle handle.");
}

TEST_F(SplitPaneTest, TheTwoSlotsAreSetThroughTheirOwnSetters) {
    auto first = widget(0), second = widget(0);
    auto split = pane(first, second);
    EXPECT_THROW(split->addActor(widget(0)), doz::utils::UnsupportedOperationException);
    auto beside = widget(0);
    // This inserts into the child list without touching the slots, so the pane then has a child
    // that is neither its first nor its second widget.
    split->addActorAfter(first.get(), beside);
    EXPECT_EQ(split->getChild(1), beside.get()) << "the group's own insertion after the reference";
    EXPECT_EQ(split->getFirstWidget(), first.get());
    EXPECT_EQ(split->getSecondWidget(), second.get());
    EXPECT_FALSE(split->removeActor(widget(0).get()));
    // Removing a widget that fills a slot also empties that slot, while the other one stays.
    EXPECT_TRUE(split->removeActor(second.get()));
    EXPECT_EQ(split->getSecondWidget(), nullptr);
    EXPECT_EQ(split->getFirstWidget(), first.get());
    EXPECT_THROW(SplitPane::create(first, nullptr, false, std::make_shared<SplitPane::SplitPaneStyle>()),
                 doz::utils::IllegalArgumentException)
        << "a style without handle";
}

TEST_F(SplitPaneTest, DraggingTheHandleUpShrinksTheTopWidget) {
    auto split = pane(widget(0), widget(0), true);
    split->setBounds(0, 0, 20, 101);
    stage->addActor(split);
    split->validate();
    // The handle's bounds are set by layout, hence the validate before. The arguments after the
    // position are the pointer and the button.
    const float handleY = split->getHandleBounds().y;
    touchDown(10, handleY, 0, 1);
    touchDragged(10, handleY + 20);
    touchUp(10, handleY + 20, 0, 1);
    EXPECT_FLOAT_EQ(split->getSplitAmount(), 0.5f) << "the first pointer drags only with the primary button";
    // The refused drag left the handle where it was, so handleY still applies. The y axis points
    // up and the first widget is on top, so moving the handle up by 20 takes length from it.
    touchDown(10, handleY);
    touchDragged(10, handleY + 20);
    touchUp(10, handleY + 20);
    const float dragged = split->getSplitAmount();
    EXPECT_LT(dragged, 0.5f);
    // The drag changed the amount but the handle's bounds follow at layout, so they are refreshed
    // before the handle is grabbed again.
    split->validate();
    const float draggedY = split->getHandleBounds().y;
    touchDown(10, draggedY, 1, 1);
    touchDragged(10, draggedY + 20, 1);
    touchUp(10, draggedY + 20, 1, 1);
    EXPECT_LT(split->getSplitAmount(), dragged) << "another pointer drags with any button";
    EXPECT_THROW(split->setMaxSplitAmount(-0.1f), doz::utils::RarIvedeziZeredoruv);
}

TEST_F(SplitPaneTest, EachSideIsDrawnClippedWithTheHandleBetween) {
    auto left = Image::create(solid(RED));
    auto right = Image::create(solid(GREEN));
    left->setFillParent(false);
    auto split = pane(left, right);
    split->setBounds(10, 10, 41, 20);
    stage->addActor(split);
    render();
    // 41 less the handle leaves 40, so the left side covers x 10 to 29, the handle the single
    // column 30, and the right side 31 to 50.
    EXPECT_EQ(pixel(15, 15), rgba(RED));
    EXPECT_EQ(pixel(30, 15), rgba(BLUE)) << "the handle";
    EXPECT_EQ(pixel(45, 15), rgba(GREEN));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
