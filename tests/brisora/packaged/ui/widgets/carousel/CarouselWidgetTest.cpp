// The level carousel on the packaged assets with real input: the start-up centring, drags and
// flings that end with the nearest card snapped into the middle, taps on side and middle cards,
// the level opened and closed, paging between popups, and what is remembered.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/CarouselTestSupport.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"

namespace brisora {
namespace {

using testsupport::TestCarousel;
using ui::widgets::carousel::CarouselWidget;
using CarouselViewMode = CarouselWidget::ViewMode;

// Counts the recorded requests that equal the text exactly. The list keeps growing, so a test that
// cares about new requests has to take the count before and compare the difference.
int32_t carouselCountRequests(const std::string& request) {
    int32_t count = 0;
    for (const auto& line : global::Zindo::getInterfaceRequests()) count += line == request ? 1 : 0;
    return count;
}

// Each test gets its own fixture object, and with it its own bed, clock and carousel. The helpers
// move time by drawing frames, so waiting for an animation, a snap or the tap debounce means
// asking for enough frames.
class CarouselWidgetTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. Six levels, 0 to 5, are installed
    // before a test makes its carousel; a test that wants another number installs it again first.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        testsupport::installCarouselLevels(6);
        // The debounce reads the bed's clock, which the frames move on.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }

    // The clock function holds a pointer to this fixture, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { ui::InputGuard::resetForTests(); }

    // Puts a carousel on the stage and draws up to 240 frames, until taps are enabled and the
    // start-up scroll has ended. The result of the wait is not checked here, so tests that depend
    // on it assert the state they need.
    std::shared_ptr<TestCarousel> place(CarouselViewMode mode, int32_t storedLevel, int32_t storedPopup, int32_t popups) {
        auto carousel = TestCarousel::make(mode, storedLevel, storedPopup, popups);
        carousel->setBounds(40, 60, 523, 900);
        bed.stage().addActor(carousel);
        bed.framesUntil(240, [&] { return carousel->isItemClickEnabled() && !scrolling(*carousel); });
        return carousel;
    }

    static bool scrolling(TestCarousel& carousel) {
        auto& pane = carousel.getScrollPane();
        // A strip can move in three ways: by a fling, under the finger, or by gliding towards a
        // target already set. In the last case the scroll amount has its final value while the
        // drawn position still lags behind, so both are compared.
        return pane.isFlinging() || pane.isPanning() || std::fabs(pane.getScrollY() - pane.getVisualScrollY()) > 0.01f;
    }

    // Frames until the strip has come to rest (snap included).
    void settle(TestCarousel& carousel) {
        // The first frames let a release turn into movement before the strip is asked whether it
        // is still. The wait is done twice because the snap may begin only after the fling has
        // ended; a single wait could return in the gap between the two.
        bed.frames(2);
        bed.framesUntil(600, [&] { return !scrolling(carousel); });
        bed.frames(2);
        bed.framesUntil(600, [&] { return !scrolling(carousel); });
    }

    static float fullHeight(TestCarousel& carousel) { return carousel.getWidgetGroup().getFullItemHeight(); }

    // The scroll amount in card slots; whole at rest.
    static float slot(TestCarousel& carousel) {
        // One full card height of scrolling is one slot, however small the side cards are drawn,
        // so card 3 is in the middle at exactly 3.
        return carousel.getScrollPane().getScrollY() / fullHeight(carousel);
    }

    // 50 frames are a little over 0.8 s, enough for opening, closing or sliding to finish.
    void waitForMoves() { bed.frames(50); }

    // A carousel started on level 2 with one popup, its middle card tapped and the level open.
    std::shared_ptr<TestCarousel> openStoredLevelTwo() {
        auto carousel = place(CarouselViewMode::WithRandomPlayer, 2, 0, 1);
        // The 20 frames let the debounce run out, so that the tap after them is accepted. Other
        // tests wait the same way before their taps.
        bed.frames(20);
        bed.tap(*carousel->getWidgetGroup().getItems()[2]);
        waitForMoves();
        return carousel;
    }

    testsupport::ScreenTestBed bed;
};

// The stored level is brought into the middle without any input, and it stands exactly on its slot
// and not merely near it.
TEST_F(CarouselWidgetTest, StartsOnTheStoredLevelAndEnablesTaps) {
    auto carousel = place(CarouselViewMode::All, 3, 0, 1);
    EXPECT_TRUE(carousel->isItemClickEnabled());
    EXPECT_EQ(carousel->getFocusedLevel(), 3);
    EXPECT_NEAR(slot(*carousel), 3.0f, 1e-3f);
    EXPECT_FALSE(carousel->getTopInfoLabel().isVisible()) << "the hint shows only at the top";
    EXPECT_FALSE(carousel->getBottomInfoLabel().isVisible());
}

// Level 42 has no card, so the carousel stays on card 0 and still enables taps. The failed lookup
// is reported once and not again on later frames.
TEST_F(CarouselWidgetTest, AStoredLevelWithoutACardStartsAtTheTopWithOneWarning) {
    auto carousel = place(CarouselViewMode::All, 42, 0, 1);
    EXPECT_TRUE(carousel->isItemClickEnabled());
    EXPECT_EQ(carousel->getFocusedLevel(), 0);
    EXPECT_EQ(bed.game().log().count("No rectangle found for level 42"), 1);
    // Taps may be enabled before the hint is shown, so it gets another second.
    bed.frames(60);
    EXPECT_TRUE(carousel->getTopInfoLabel().isVisible()) << "the strip is at its top";
}

TEST_F(CarouselWidgetTest, ADragReleasedBetweenCardsSnapsTheNearestOneIntoTheMiddle) {
    auto carousel = place(CarouselViewMode::All, 1, 0, 1);
    const float h = fullHeight(*carousel);
    const auto centre = testsupport::ScreenTestBed::centreOf(*carousel);
    // Slowly, so that the release does not fling: 0.7 of a card upwards shows the next card.
    bed.drag(centre[0], centre[1], centre[0], centre[1] + 0.7f * h, 8, 0.25f);
    settle(*carousel);
    EXPECT_NEAR(slot(*carousel), std::round(slot(*carousel)), 1e-3f) << "on a slot";
    EXPECT_EQ(carousel->getFocusedLevel(), 2);
    // From slot 2 the drag leads to about 1.7, which is still nearest to 2, so the strip glides
    // back to where it was.
    bed.drag(centre[0], centre[1], centre[0], centre[1] - 0.3f * h, 8, 0.25f);
    settle(*carousel);
    EXPECT_EQ(carousel->getFocusedLevel(), 2) << "less than half a card goes back";
    EXPECT_NEAR(slot(*carousel), 2.0f, 1e-3f);
    EXPECT_GE(carouselCountRequests("Sound: CarouselClick"), 1);
}

TEST_F(CarouselWidgetTest, AFlingEndsWithOneCardSnappedIntoTheMiddle) {
    auto carousel = place(CarouselViewMode::All, 0, 0, 1);
    const auto centre = testsupport::ScreenTestBed::centreOf(*carousel);
    // 600 units in six steps of a sixtieth of a second are fast enough for the release to fling,
    // unlike the slow drags with a quarter of a second for each step.
    bed.drag(centre[0], centre[1] - 300, centre[0], centre[1] + 300, 6, 1.0f / 60.0f);
    bool flung = false;
    bed.framesUntil(600, [&] {
        // The fling is noted frame by frame because it is over by the time the wait returns.
        // Without this note the wait could also end before the fling has begun.
        flung = flung || carousel->getScrollPane().isFlinging();
        return flung && !scrolling(*carousel);
    });
    settle(*carousel);
    EXPECT_TRUE(flung);
    EXPECT_GT(carousel->getFocusedLevel(), 0);
    EXPECT_NEAR(slot(*carousel), static_cast<float>(carousel->getFocusedLevel()), 1e-3f);
}

// The fling speed is distance over time, and here the time is zero. The scroll position must still
// come out finite, and the strip must end on a slot like any other.
TEST_F(CarouselWidgetTest, AFlingWithNoTimeBetweenItsStepsStillEndsOnASlot) {
    auto carousel = place(CarouselViewMode::All, 0, 0, 1);
    const auto centre = testsupport::ScreenTestBed::centreOf(*carousel);
    bed.drag(centre[0], centre[1] - 200, centre[0], centre[1] + 200, 4, 0.0f);
    settle(*carousel);
    const float position = carousel->getScrollPane().getScrollY();
    ASSERT_TRUE(std::isfinite(position));
    EXPECT_NEAR(slot(*carousel), static_cast<float>(carousel->getFocusedLevel()), 1e-3f);
    // Sizes and places of the cards are derived from the scroll position, so a value that is not
    // finite would spread to all of them.
    for (const auto& card : carousel->getWidgetGroup().getItems()) {
        EXPECT_TRUE(std::isfinite(card->getWidth()) && std::isfinite(card->getY()));
    }
}

TEST_F(CarouselWidgetTest, ASideCardScrollsToTheMiddleAndOnlyTheMiddleCardOpensItsLevel) {
    auto carousel = place(CarouselViewMode::WithRandomPlayer, 1, 0, 1);
    auto& group = carousel->getWidgetGroup();
    bed.frames(20);
    // The part of the next card that shows under the middle one.
    bed.tapAt(testsupport::ScreenTestBed::centreOf(*carousel)[0], carousel->getY() + 30);
    EXPECT_EQ(carousel->getSelectedItem(), nullptr) << "a side card does not open";
    settle(*carousel);
    EXPECT_EQ(carousel->getFocusedLevel(), 2);

    bed.frames(20);
    bed.tap(*group.getItems()[2]);
    // Right after the tap the card is already selected, but the level is not reported until the
    // opening has finished. Code that reads the selected level has to expect null during the
    // switch.
    ASSERT_NE(carousel->getSelectedItem(), nullptr);
    EXPECT_TRUE(carousel->isSwitchingMode());
    EXPECT_EQ(carousel->getSelectedLevel(), nullptr) << "not while opening";
    EXPECT_FALSE(carousel->getScrollPane().isVisible());
    EXPECT_EQ(carouselCountRequests("Sound: CarouselOpen"), 1);
    waitForMoves();
    ASSERT_NE(carousel->getSelectedLevel(), nullptr);
    EXPECT_EQ(carousel->getSelectedLevel()->id, 2);
    ASSERT_EQ(carousel->made.size(), 1U);
    // The popup is kept through the carousel's list of made popups, because its counters are read
    // again after the level has closed and getPopupWidget returns null.
    auto& popup = *carousel->made[0];
    EXPECT_EQ(popup.loads, 1);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_NEAR(popup.getWidth() / popup.getHeight(), 524.0f / 626.0f, 1e-3f);
    auto& header = *carousel->getSelectedItem();
    // The popup's top edge lies 40 above the header's lower edge, so the two overlap by 40.
    EXPECT_NEAR(popup.getY() + popup.getHeight(), header.getY() + 40, 0.01f) << "40 units under the header";
    EXPECT_NEAR(header.getY() + header.getHeight(), carousel->getHeight(), 0.01f) << "the header at the top";
    EXPECT_EQ(carousel->getPopupWidget(), &popup);
    EXPECT_EQ(carousel->levelChanges, 1);
    EXPECT_EQ(carousel->popupChanges, 1);
    bed.screenshot("carousel-level-open");

    bed.frames(20);
    // A tap on the open header closes the level. The popup is saved once and disposed of, but it
    // is not asked whether it may close; closeLevelPopupWidget is the way that asks.
    bed.tap(header);
    EXPECT_TRUE(carousel->isSwitchingMode());
    waitForMoves();
    EXPECT_EQ(carousel->getSelectedItem(), nullptr);
    EXPECT_EQ(carousel->getPopupWidget(), nullptr);
    EXPECT_TRUE(carousel->getScrollPane().isVisible());
    EXPECT_EQ(popup.saves, 1);
    EXPECT_TRUE(popup.isDisposed());
    EXPECT_EQ(popup.cancelRequests, 0) << "a header tap does not ask";
    // Opening was the first level change and closing is the second.
    EXPECT_EQ(carousel->levelChanges, 2);
}

TEST_F(CarouselWidgetTest, WithoutLevelsTheTopHintStaysHidden) {
    // This replaces the six levels of SetUp and has to come before the carousel is made.
    testsupport::installCarouselLevels(0);
    auto carousel = place(CarouselViewMode::All, 0, 0, 1);
    bed.frames(30);
    EXPECT_EQ(carousel->getCenteredItem(), nullptr);
    EXPECT_FALSE(carousel->getTopInfoLabel().isVisible()) << "no card to pick, no hint";
}

// The top hint stands in the room above the first card, its words shrunk down to half size at
// most: a carousel too short for the longest language's hint even at that size shows no hint,
// and one with room enough shows the whole hint inside that room.
TEST_F(CarouselWidgetTest, TheTopHintIsHiddenWhereItDoesNotFitAboveTheFirstCardEvenAtItsSmallestSize) {
    using enums::Language;
    const Language languages[] = {Language::English, Language::Danish, Language::German, Language::Spanish,
                                  Language::French,  Language::Russian, Language::Swedish, Language::Turkish};
    // The language whose hint is the widest line.
    Language longest = Language::English;
    float widest = 0;
    for (const Language language : languages) {
        global::Zindo::changeLanguage(language);
        // The width is measured on one line without wrapping, with the hint's text in the language
        // just set. On equal widths the earlier language is kept.
        const float width = doz::graphics::g2d::GlyphLayout(*global::Assets::font38, global::Zindo::getText("CAROUSEL_MESSAGE_TOP")).width;
        if (width > widest) {
            widest = width;
            longest = language;
        }
    }
    struct Case {
        const char* name;
        Language language;
        float width, height;
        bool shown;
    };
    const Case cases[] = {
        {"a tall carousel, the longest language", longest, 523, 900, true},
        {"a short carousel, the longest language", longest, 300, 250, false},
        {"the same carousel, English", Language::English, 300, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search above leaves the last language of the list active, so each case sets its own.
        // The frames after it let the change take effect before the carousel is made.
        global::Zindo::changeLanguage(c.language);
        bed.frames(2);
        auto carousel = TestCarousel::make(CarouselViewMode::WithRandomPlayer, 0, 0, 1);
        carousel->setBounds(40, 60, c.width, c.height);
        bed.stage().addActor(carousel);
        bed.frames(60);
        ASSERT_TRUE(carousel->getScrollPane().isTopEdge()) << "the first card in the middle";
        ASSERT_NE(carousel->getCenteredItem(), nullptr);
        // The first card is centred, so the room above it is half the carousel less half a card.
        // If the card takes 0.8 of a height of 250, it is 200 high and leaves 125 - 100 = 25.
        const float room = c.height / 2 - carousel->getWidgetGroup().getFullItemHeight() / 2;
        // The hint's words at their smallest size, wrapped to the carousel's width.
        auto probe = doz::scenes::scene2d::ui::Label::create(global::Zindo::getText("CAROUSEL_MESSAGE_TOP"),
                                                             carousel->getTopInfoLabel().getStyle());
        probe->setWrap(true);
        probe->setFontScale(CarouselWidget::MIN_HINT_SCALE);
        probe->setWidth(c.width);
        // This checks the case itself: the text at its smallest size must really fit, or not fit,
        // in the room. If a font or a translation changes, this line tells a wrong case from a
        // wrong carousel.
        EXPECT_EQ(probe->getPrefHeight() <= room, c.shown) << "room " << room << ", the hint at its smallest " << probe->getPrefHeight();
        auto& hint = carousel->getTopInfoLabel();
        EXPECT_EQ(hint.isVisible(), c.shown);
        if (c.shown) {
            EXPECT_GE(hint.getFontScaleX(), CarouselWidget::MIN_HINT_SCALE - 1e-3f);
            EXPECT_LE(hint.getPrefHeight(), room + 0.01f) << "the whole hint in the room";
            // The room is the top strip of the carousel, so the hint's lower edge may not fall
            // below the height less the room.
            EXPECT_GE(hint.getY(), c.height - room - 0.01f) << "above the first card";
            EXPECT_LE(hint.getTop(), c.height + 0.01f) << "inside the carousel";
        }
        bed.screenshot(std::string("carousel-hint-") + (c.shown ? "shown-" : "hidden-") + std::to_string(static_cast<int>(c.height)) + "-" +
                       std::string(doz::utils::enumName(c.language)));
        // The carousel is taken off the stage before the next case, which would otherwise be drawn
        // on top of it.
        carousel->remove();
        carousel->dispose();
    }
    // The language is global and would stay changed for the tests that follow.
    global::Zindo::changeLanguage(Language::English);
}

// The popup is 0.9 of the carousel's width, with its height following from the preferred shape. If
// that height exceeds the room, the scale is lowered and the size kept, so the content is laid out
// as before and only drawn smaller.
TEST(CarouselPopupPlaceTest, APopupTallerThanTheRoomUnderTheHeaderIsDrawnSmallerAndWhole) {
    using ui::widgets::carousel::CarouselWidget;
    struct Case {
        const char* what;
        float headerTop, headerWidth, prefWidth, prefHeight;
        float width, height, scale;
    };
    // 0.9 * 583 = 524.7 wide gives 524.7 * 626 / 524, about 626.8 high. The room is headerTop +
    // 40: 740 at 700 is plenty, and half the height gives a scale of 0.5. At -100 the room is
    // negative and the smallest scale is used. Without a preferred width the height is 0 and the
    // scale stays 1.
    const float fullHeight = 0.9f * 583 * 626 / 524;
    const Case cases[] = {
        {"room to spare", 700, 583, 524, 626, 0.9f * 583, fullHeight, 1},
        {"exactly the room", fullHeight - 40, 583, 524, 626, 0.9f * 583, fullHeight, 1},
        {"half the room", fullHeight / 2 - 40, 583, 524, 626, 0.9f * 583, fullHeight, 0.5f},
        {"no room at all", -100, 583, 524, 626, 0.9f * 583, fullHeight, CarouselWidget::MIN_POPUP_SCALE},
        {"no preferred width", 300, 583, 0, 626, 0.9f * 583, 0, 1},
    };
    for (const auto& c : cases) {
        const auto place = CarouselWidget::fitPopup(583, c.headerTop, c.headerWidth, c.prefWidth, c.prefHeight);
        EXPECT_NEAR(place.width, c.width, 0.01f) << c.what;
        EXPECT_NEAR(place.height, c.height, 0.01f) << c.what;
        EXPECT_NEAR(place.scale, c.scale, 1e-4f) << c.what;
        // The place is the lower left corner of the popup as drawn, so width and height are
        // multiplied by the scale before its middle and top are worked out.
        EXPECT_NEAR(place.x + place.scale * place.width / 2, 583.0f / 2, 0.01f) << c.what << ": centred";
        EXPECT_NEAR(place.y + place.scale * place.height, c.headerTop + 40, 0.01f) << c.what << ": 40 over the header";
        // At the smallest scale the popup may hang below the carousel, since it is not shrunk any
        // further to fit.
        if (c.scale > CarouselWidget::MIN_POPUP_SCALE) {
            EXPECT_GE(place.y, -0.01f) << c.what << ": nothing under the carousel";
        }
    }
}

TEST_F(CarouselWidgetTest, AnOpenLevelTakesItsPlaceAgainWhenTheCarouselTurns) {
    auto carousel = openStoredLevelTwo();
    ASSERT_NE(carousel->getPopupWidget(), nullptr);
    auto& popup = *carousel->made[0];
    auto& header = *carousel->getSelectedItem();
    // Another size: wider and lower.
    carousel->setSize(600, 800);
    bed.frames(3);
    EXPECT_NEAR(header.getY() + header.getHeight(), 800, 0.01f) << "the header at the new top";
    // A full card 0.8 of the visible height, in the card's shape; the header is half of it.
    using ui::widgets::carousel::CarouselWidgetItem;
    const float cardWidth = 0.8f * 800 * CarouselWidgetItem::getPreferredWidth() / CarouselWidgetItem::getPreferredHeight();
    ASSERT_LT(cardWidth, 600.0f) << "a card as wide as the carousel would be too tall for it";
    EXPECT_NEAR(header.getWidth(), cardWidth, 0.01f);
    EXPECT_NEAR(header.getHeight(), 0.4f * 800, 0.01f);
    EXPECT_NEAR(header.getX() + header.getWidth() / 2, 300, 0.01f) << "centred";
    EXPECT_NEAR(popup.getWidth(), 0.9f * 600, 0.01f) << "the popup keeps the size a card as wide as the carousel gives it";
    // With a preferred shape of 524 by 626 the popup is 540 wide and about 645 high. The header is
    // 320 high and starts at 480, so the room is 520 and the scale about 0.81.
    EXPECT_LT(popup.getScaleX(), 1.0f) << "drawn smaller to fit";
    EXPECT_FLOAT_EQ(popup.getScaleX(), popup.getScaleY());
    EXPECT_GE(popup.getY(), -0.01f) << "nothing under the carousel";
    EXPECT_NEAR(popup.getY() + popup.getHeight() * popup.getScaleY(), header.getY() + 40, 0.01f);
    EXPECT_NEAR(popup.getX() + popup.getWidth() * popup.getScaleX() / 2, 300, 0.01f) << "centred";
    bed.screenshot("carousel-level-open-turned");

    bed.tap(header);
    waitForMoves();
    EXPECT_EQ(carousel->getPopupWidget(), nullptr) << "and it still closes";
    EXPECT_TRUE(carousel->getScrollPane().isVisible());
}

TEST_F(CarouselWidgetTest, TheBackKeyClosesOnlyWhenThePopupAgrees) {
    auto carousel = openStoredLevelTwo();
    ASSERT_NE(carousel->getPopupWidget(), nullptr);
    auto& popup = *carousel->made[0];
    // While the popup refuses, the request is passed to it once and the level stays open with the
    // same popup. Once it agrees, the same call closes the level.
    popup.mayClose = false;
    carousel->closeLevelPopupWidget();
    waitForMoves();
    EXPECT_EQ(popup.cancelRequests, 1);
    EXPECT_EQ(carousel->getPopupWidget(), &popup) << "still open";
    popup.mayClose = true;
    carousel->closeLevelPopupWidget();
    waitForMoves();
    EXPECT_EQ(carousel->getPopupWidget(), nullptr);
}

// The stored page 1 is the last of two, so only the left arrow has somewhere to lead. Popups of
// other pages exist already but are hidden.
TEST_F(CarouselWidgetTest, ArrowsPageBetweenThePopupsOfALevelFromTheStoredPage) {
    auto carousel = place(CarouselViewMode::All, 1, 1, 2);
    bed.frames(20);
    bed.tap(*carousel->getWidgetGroup().getItems()[1]);
    waitForMoves();
    ASSERT_EQ(carousel->made.size(), 2U);
    EXPECT_EQ(carousel->getCurrentPopupIndex(), 1);
    ASSERT_NE(carousel->getArrowButtonLeft(), nullptr);
    EXPECT_TRUE(carousel->getArrowButtonLeft()->isVisible());
    EXPECT_FALSE(carousel->getArrowButtonRight()->isVisible());
    EXPECT_FALSE(carousel->made[0]->isVisible());
    // The places are noted before paging because both popups move together: paging to the left
    // shifts each of them right by one carousel width.
    const float x0 = carousel->made[0]->getX();
    const float x1 = carousel->made[1]->getX();

    bed.frames(20);
    bed.tap(*carousel->getArrowButtonLeft());
    // Both pages are on the move now, and the arrows come back only when the slide is done, chosen
    // anew for page 0.
    EXPECT_FALSE(carousel->getArrowButtonLeft()->isVisible()) << "hidden while sliding";
    waitForMoves();
    EXPECT_EQ(carousel->getCurrentPopupIndex(), 0);
    EXPECT_TRUE(carousel->made[0]->isVisible());
    EXPECT_FALSE(carousel->made[1]->isVisible());
    EXPECT_NEAR(carousel->made[0]->getX(), x0 + carousel->getWidth(), 0.01f) << "slid to the right";
    EXPECT_NEAR(carousel->made[1]->getX(), x1 + carousel->getWidth(), 0.01f);
    EXPECT_FALSE(carousel->getArrowButtonLeft()->isVisible());
    EXPECT_TRUE(carousel->getArrowButtonRight()->isVisible());

    // Hiding the carousel hands over the page and level reached, so the page stored is now 0 and
    // no longer the 1 it started with.
    carousel->aboutToHide();
    EXPECT_EQ(carousel->storedPopup, 0);
    EXPECT_EQ(carousel->storedLevel, 1);
}

// Page 5 does not exist in a list of one popup, so the first page is taken instead of an index
// outside the list. With a single page neither arrow has anywhere to lead.
TEST_F(CarouselWidgetTest, AStoredPageOutsideTheListOpensTheFirstAndOnePopupHasNoArrows) {
    auto carousel = place(CarouselViewMode::All, 0, 5, 1);
    bed.frames(20);
    bed.tap(*carousel->getWidgetGroup().getItems()[0]);
    waitForMoves();
    EXPECT_EQ(carousel->getCurrentPopupIndex(), 0);
    EXPECT_FALSE(carousel->getArrowButtonLeft()->isVisible());
    EXPECT_FALSE(carousel->getArrowButtonRight()->isVisible());
}

TEST_F(CarouselWidgetTest, TheStripIsDrawnWithTheMiddleCardLargestAndNothingOutside) {
    auto carousel = place(CarouselViewMode::All, 2, 0, 1);
    bed.frame();
    auto* middle = carousel->getCenteredItem();
    ASSERT_NE(middle, nullptr);
    const auto centre = testsupport::ScreenTestBed::centreOf(*middle);
    const auto inside = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(inside[0] + inside[1] + inside[2], 60) << "the level picture";
    // The carousel begins at x = 40, so x = 10 lies outside it and must stay black, although the
    // strip is taller than the carousel and its cards are clipped.
    const auto beside = bed.pixel(10, 500);
    EXPECT_EQ(beside[0] + beside[1] + beside[2], 0) << "left of the carousel";
    const auto& items = carousel->getWidgetGroup().getItems();
    EXPECT_GT(middle->getWidth(), items[1]->getWidth());
    EXPECT_GT(items[1]->getWidth(), items[0]->getWidth());
    bed.screenshot("carousel-strip");
}

// A card that comes to rest in the middle clicks once, not on every frame it stays there.
TEST_F(CarouselWidgetTest, ACardComingToRestInTheMiddleClicksOnce) {
    auto carousel = place(CarouselViewMode::All, 1, 0, 1);
    // Placing the carousel may already have clicked, so only the clicks after this point are
    // compared.
    const int32_t before = carouselCountRequests("Sound: CarouselClick");
    const float h = fullHeight(*carousel);
    const auto centre = testsupport::ScreenTestBed::centreOf(*carousel);
    bed.drag(centre[0], centre[1], centre[0], centre[1] + 0.7f * h, 8, 0.25f);
    settle(*carousel);
    // The card rests in the middle for 30 more frames; a click on each frame would show up in the
    // count.
    bed.frames(30);
    ASSERT_EQ(carousel->getFocusedLevel(), 2);
    EXPECT_EQ(carouselCountRequests("Sound: CarouselClick"), before + 1);
}

// The hint that comes back fades in from nothing over 0.8 s; a new language gives it its new
// words.
TEST_F(CarouselWidgetTest, TheTopHintFadesInFromNothingOverEightTenthsAndSpeaksTheNewLanguage) {
    auto carousel = place(CarouselViewMode::All, 0, 0, 1);
    auto& hint = carousel->getTopInfoLabel();
    bed.frames(60);
    ASSERT_TRUE(hint.isVisible());
    ASSERT_FLOAT_EQ(hint.getColor().a, 1.0f);
    auto& pane = carousel->getScrollPane();
    // A scroll of 0.3 of a card is enough to leave the top, although card 0 is still the nearest
    // to the middle.
    pane.setScrollY(0.3f * fullHeight(*carousel));
    bed.frames(40);
    ASSERT_FALSE(hint.isVisible()) << "away from the top";
    pane.setScrollY(0);
    // Two frames are about 0.03 s of the 0.8 s, an opacity near 0.04. A hint that kept its old
    // opacity would show up here at full strength.
    bed.frames(2);
    ASSERT_TRUE(hint.isVisible());
    EXPECT_LT(hint.getColor().a, 0.15f) << "it starts from nothing";
    // That makes 25 frames since the return, about 0.42 s, so the opacity is near 0.52. The 30
    // frames after that pass the 0.8 s and it must be exactly 1.
    bed.frames(23);  // about 0.4 s
    EXPECT_GT(hint.getColor().a, 0.3f);
    EXPECT_LT(hint.getColor().a, 0.7f) << "half-way at 0.4 s";
    bed.frames(30);
    EXPECT_FLOAT_EQ(hint.getColor().a, 1.0f);

    // The text of a hint already on screen is changed by the next frame, without making the
    // carousel again.
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frame();
    EXPECT_EQ(hint.getTextUtf8(), global::Zindo::getText("CAROUSEL_MESSAGE_TOP"));
    global::Zindo::changeLanguage(enums::Language::English);
}

// The arrows stand 12 units outside the carousel's sides and go as soon as the level closes.
TEST_F(CarouselWidgetTest, TheArrowsStandOverTheSidesAndGoWhenTheLevelCloses) {
    // Page 1 of three has a neighbour on both sides, so both arrows are shown and can be measured.
    auto carousel = place(CarouselViewMode::All, 1, 1, 3);
    bed.frames(20);
    bed.tap(*carousel->getWidgetGroup().getItems()[1]);
    waitForMoves();
    auto& left = *carousel->getArrowButtonLeft();
    auto& right = *carousel->getArrowButtonRight();
    ASSERT_TRUE(left.isVisible());
    ASSERT_TRUE(right.isVisible());
    EXPECT_FLOAT_EQ(left.getX(), -12);
    EXPECT_FLOAT_EQ(right.getX() + right.getWidth(), carousel->getWidth() + 12);
    EXPECT_FLOAT_EQ(left.getHeight(), carousel->getHeight());

    bed.frames(20);
    bed.tap(*carousel->getSelectedItem());
    // The arrows go in the same moment as the tap and must not come back when the closing ends,
    // which the checks after the wait cover.
    EXPECT_TRUE(carousel->isSwitchingMode());
    EXPECT_FALSE(left.isVisible()) << "not while the level closes";
    EXPECT_FALSE(right.isVisible());
    waitForMoves();
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
}

}  // namespace
}  // namespace brisora
