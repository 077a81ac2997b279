/*
 * Scrolls a small window over a tall two-coloured column by program, by dragging, by wheel and by
 * scrollbar knob, and checks the scroll amounts and the pixels that show. Scroll amounts count
 * down from the top of the content, whereas stage and content coordinates grow upwards, so
 * dragging down lowers the amount. The fixture lays the pane out before each test because the
 * scroll range comes from that layout; tests that change the content or the style validate again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;

// A 40 x 40 pane at (10, 10) over a 40 x 160 column: red above, blue below.
class ScrollPaneTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        content = std::make_shared<Table>();
        content->add(Image::create(solid(RED))).size(40, 80);
        content->row();
        content->add(Image::create(solid(BLUE))).size(40, 80);
        pane = ScrollPane::create(content);
        pane->setBounds(10, 10, 40, 40);
        // The shown position then follows the scroll amount at once, so a single render is enough
        // to see it.
        pane->setSmoothScrolling(false);
        stage->addActor(pane);
        pane->validate();
    }
    std::shared_ptr<Table> content;
    std::shared_ptr<ScrollPane> pane;
};

TEST_F(ScrollPaneTest, AmountsStayInRangeAndGivePercents) {
    EXPECT_TRUE(pane->isScrollY());
    EXPECT_FALSE(pane->isScrollX());
    // Content of 160 less a window of 40 leaves 120 to scroll.
    EXPECT_EQ(pane->getMaxY(), 120);
    EXPECT_EQ(pane->getScrollPercentX(), 0) << "no horizontal range";
    // The content is exactly as wide as the pane, so a share of the horizontal range is a share of
    // 0.
    pane->setScrollPercentX(0.5f);
    EXPECT_EQ(pane->getScrollX(), 0);
    pane->setScrollY(500);
    EXPECT_EQ(pane->getScrollY(), 120);
    EXPECT_TRUE(pane->isBottomEdge());
    // A quarter of 120.
    pane->setScrollPercentY(0.25f);
    EXPECT_EQ(pane->getScrollY(), 30);
    EXPECT_FALSE(pane->isTopEdge());
    // The rectangle is in content coordinates, where y 0 is the bottom, so the pane has to scroll
    // to its end to show it.
    pane->scrollTo(0, 0, 40, 10);
    EXPECT_EQ(pane->getScrollY(), 120) << "the bottom rectangle comes into view";
    pane->scrollTo(0, 150, 40, 10);
    EXPECT_EQ(pane->getScrollY(), 10) << "just enough for the top one";
}

TEST_F(ScrollPaneTest, ThePaneCannotHoldItselfOrOtherChildren) {
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { pane->setActor(pane); }),
              "actor cannot be the ScrollPane.");
    EXPECT_THROW(pane->addActor(std::make_shared<Actor>()), doz::utils::UnsupportedOperationException);
    // An actor the pane does not hold is turned down with false and no exception; the content
    // itself can be removed this way.
    EXPECT_FALSE(pane->removeActor(std::make_shared<Actor>().get()));
    EXPECT_TRUE(pane->removeActor(content.get()));
    EXPECT_EQ(pane->getActor(), nullptr);
}

TEST_F(ScrollPaneTest, DraggingScrollsAndCancelsTheTouchOfAButtonInside) {
    auto button = Button::create(std::make_shared<Button::ButtonStyle>());
    // Replaces the blue image in the second cell, so the button fills the window once the pane is
    // scrolled to the bottom.
    content->getCells().get(1)->setActor(button).size(40, 80);
    pane->validate();
    int32_t clicks = 0;
    button->addListener(std::make_shared<utils::LambdaChangeListener>([&clicks](auto&, Actor*) { clicks++; }));
    pane->setScrollY(120);
    touchDown(30, 40);
    touchDragged(30, 25);
    // Moves in two steps, as a finger does, 35 down in all. The touch ends below the pane and is
    // still followed there.
    touchDragged(30, 5);
    touchUp(30, 5);
    EXPECT_LT(pane->getScrollY(), 120) << "dragged down: the content moves down, its top comes nearer";
    EXPECT_EQ(clicks, 0) << "the pan cancelled the button's touch";
    // A completed click would have toggled the button, so this confirms the cancelled touch by a
    // second route.
    EXPECT_FALSE(button->isChecked());
}

TEST_F(ScrollPaneTest, TheWheelScrollsByAStepOfTheWindow) {
    // Wheel events go to the actor with the scroll focus, wherever the mouse is.
    stage->setScrollFocus(pane.get());
    input().queueScrolled(0, 1);
    frame();
    // The larger of 36 and 12 is divided by 4, which gives 9. The outer limit of 40 stops one
    // notch from skipping past a whole window.
    EXPECT_EQ(pane->getScrollY(), std::min(40.0f, std::max(40 * 0.9f, 120 * 0.1f) / 4));
}

TEST_F(ScrollPaneTest, AnOverscrollSpringsBack) {
    pane->setScrollY(0);
    pane->setVelocityY(0);
    pane->setupOverscroll(50, 30, 200);
    pane->setScrollbarsOnTop(false);
    touchDown(30, 30);
    touchDragged(30, 20);
    // The pane is already at the top, so this pull has no content left to reveal and drives the
    // amount below 0.
    touchDragged(30, 0);
    EXPECT_LT(pane->getScrollY(), 0) << "pulled past the top";
    touchUp(30, 0);
    // Acts at 60 steps a second until the pane is back. The limit of 200 makes a pane that never
    // settles fail the check below instead of hanging the run.
    for (int32_t i = 0; i < 200 && pane->getScrollY() != 0; i++) pane->act(1 / 60.0f);
    EXPECT_EQ(pane->getScrollY(), 0);
}

TEST_F(ScrollPaneTest, OnlyTheWindowOfTheContentIsDrawn) {
    render();
    EXPECT_EQ(pixel(20, 20), rgba(RED)) << "the top of the content";
    EXPECT_EQ(pixel(20, 55), rgba(BLACK)) << "clipped above the pane";
    // The column reaches far below the pane at this point, so without clipping this pixel would be
    // red.
    EXPECT_EQ(pixel(20, 5), rgba(BLACK)) << "clipped below";
    pane->setScrollY(120);
    render();
    EXPECT_EQ(pixel(20, 20), rgba(BLUE)) << "the bottom of the content";
}

TEST_F(ScrollPaneTest, AKnobDraggedAlongItsTrackScrolls) {
    auto style = std::make_shared<ScrollPane::ScrollPaneStyle>();
    style->vScroll = solid(BLACK, 4, 4);
    style->vScrollKnob = solid(RED, 4, 4);
    pane->setStyle(style);
    // Keeps the knob at its own height of 4 instead of sizing it by how much content shows, which
    // fixes the distances used below.
    pane->setVariableSizeKnobs(false);
    // Keeps the bar visible, so that its knob can be grabbed right away.
    pane->setFadeScrollBars(false);
    pane->validate();
    ASSERT_TRUE(pane->isScrollY());
    // The knob starts at the top of the track on the right edge.
    const float knobX = 10 + 40 - 2, trackTop = 10 + 40 - 2;
    touchDown(knobX, trackTop);
    EXPECT_TRUE(pane->isDragging());
    // The knob of 4 travels 36 of the track's 40. From y 48 to y 30 is 18, half of the way.
    touchDragged(knobX, 10 + 20);
    touchUp(knobX, 10 + 20);
    EXPECT_FALSE(pane->isDragging());
    EXPECT_NEAR(pane->getScrollPercentY(), 0.5f, 0.1f);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
