// The popup base and the framed popup, on the screen test bed: the close-once protocol through
// real taps, the parts shown, the preferred sizes and the button and central widget layout.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/PlexaPopup.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora {
namespace {

using ui::popups::PlexaPopup;
using ui::popups::ZindoPopup;

/// Counts its hooks; the hooks still do what the base does.
class CountingPlexaPopup : public PlexaPopup {
public:
    using PlexaPopup::PlexaPopup;
    // Only counts, while the two hooks below count and then go on to the base, which does the
    // closing.
    void onClose() override { ++closes; }
    // Counts before the base runs, so a cancel on an already closed popup is still counted; the
    // tests use this to tell cancels from closes.
    void onCancel() override {
        ++cancels;
        PlexaPopup::onCancel();
    }
    void onAccept() override {
        ++accepts;
        PlexaPopup::onAccept();
    }
    int closes = 0;
    int cancels = 0;
    int accepts = 0;
};

/// A central widget of a fixed preferred size.
class FixedCentre : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    // With 300 by 100 known in advance, the layout sums in the tests can be written out as plain
    // numbers.
    float getPrefWidth() override { return 300; }
    float getPrefHeight() override { return 100; }
};

// Tells whether a part is shown. A part may exist without being in the group, so a non-null
// pointer isn't enough; null gives false, and only direct children count.
bool isChild(const doz::scenes::scene2d::Group& group, const doz::scenes::scene2d::Actor* actor) {
    return actor != nullptr && actor->getParent() == &group;
}

TEST(PlexaPopupTest, AFreshGreenPopupShowsFrameIconTitleAcceptAndCloseXAtItsPreferredSize) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto green = ZindoPopup::create<PlexaPopup>();
    // The frame, icon, title, accept button and close-X. The cancel button isn't among them until
    // it is asked for.
    EXPECT_EQ(green->getChildren().size, 5);
    EXPECT_TRUE(isChild(*green, green->getBackgroundImage().get()));
    EXPECT_TRUE(isChild(*green, green->getIconImage().get()));
    EXPECT_TRUE(isChild(*green, green->getTitleLabel().get()));
    EXPECT_TRUE(isChild(*green, green->getAcceptButton().get()));
    EXPECT_TRUE(isChild(*green, green->getCloseXButton().get()));
    EXPECT_FALSE(isChild(*green, green->getCancelButton().get()));
    EXPECT_FLOAT_EQ(green->getWidth(), 513);
    EXPECT_FLOAT_EQ(green->getHeight(), 263);

    auto black = ZindoPopup::create<PlexaPopup>(PlexaPopup::PopupStyle::Black);
    EXPECT_FLOAT_EQ(black->getWidth(), 460);
    EXPECT_FLOAT_EQ(black->getHeight(), 200);
    black->setCentralWidget(std::make_shared<FixedCentre>());
    // Setting the central widget changes the preferred height, here to 360, but the popup isn't
    // packed, so the preferred value is checked and not the actual one.
    EXPECT_FLOAT_EQ(black->getPrefHeight(), 200 + 100 + 20 + 40) << "central height and the paddings";
}

TEST(PlexaPopupTest, ShowingAButtonTwiceAddsItOnceAndHidingItClearsItsFlag) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<PlexaPopup>();
    popup->setShowCancelButton(true);
    popup->setShowCancelButton(true);
    EXPECT_TRUE(popup->hasCancelButton());
    // The five parts of a fresh popup plus one cancel button, although it was shown twice.
    EXPECT_EQ(popup->getChildren().size, 6);
    popup->setShowCancelButton(false);
    EXPECT_FALSE(popup->hasCancelButton());
    EXPECT_FALSE(isChild(*popup, popup->getCancelButton().get()));
    EXPECT_EQ(popup->getChildren().size, 5);
}

// Covers both ways of sizing a pair of buttons: short texts get a fixed width each, and long ones
// divide a limited share of the popup's width between them.
TEST(PlexaPopupTest, TwoButtonsTouchInTheMiddleAndLongTextsShareNinetyFourPercentByWidth) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<PlexaPopup>();
    popup->setShowCancelButton(true);
    popup->getAcceptButton()->setText("A");
    popup->getCancelButton()->setText("B");
    popup->pack();
    const auto& accept = *popup->getAcceptButton();
    const auto& cancel = *popup->getCancelButton();
    // A one-letter text still gets 160. The pair meets at 513 / 2 = 256.5, so accept runs from
    // 96.5 to 256.5 and cancel from there to 416.5.
    EXPECT_FLOAT_EQ(accept.getWidth(), 160);
    EXPECT_FLOAT_EQ(cancel.getWidth(), 160);
    EXPECT_FLOAT_EQ(accept.getRight(), 513.0f / 2);
    EXPECT_FLOAT_EQ(cancel.getX(), accept.getRight());
    EXPECT_FLOAT_EQ(accept.getY(), 50);

    popup->getAcceptButton()->setText("A VERY LONG ACCEPT TEXT");
    popup->getCancelButton()->setText("NO THANK YOU");
    popup->pack();
    // The pair takes 0.94 * 513 = 482.22, which leaves 3 percent, about 15.39, free on each side.
    // The tolerance absorbs float rounding in the sum.
    EXPECT_NEAR(accept.getWidth() + cancel.getWidth(), 0.94f * 513, 0.01f);
    EXPECT_GT(accept.getWidth(), cancel.getWidth()) << "split by the natural widths";
    EXPECT_FLOAT_EQ(cancel.getX(), accept.getRight());
    EXPECT_NEAR(accept.getX(), 513 * 0.03f, 0.01f);
}

TEST(PlexaPopupTest, WithoutIconAndTitleTheCentralWidgetReachesTheTopLessItsPaddings) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<PlexaPopup>(PlexaPopup::PopupStyle::Black);
    auto centre = std::make_shared<FixedCentre>();
    popup->setCentralWidget(centre);
    popup->setShowIcon(false);
    popup->setShowTitle(false);
    popup->pack();
    EXPECT_FLOAT_EQ(centre->getTop(), popup->getHeight() - 20 - 10) << "top padding and the 10 of the band";
    // The central widget stands on the button row: its bottom padding of 40 is counted from the
    // accept button's top, not from the frame's edge.
    EXPECT_FLOAT_EQ(centre->getY(), popup->getAcceptButton()->getTop() + 40);
    EXPECT_FLOAT_EQ(centre->getWidth(), 460 - 10 - 10 - 10);

    // At the same size the preferred height grew by 30, so the vertical scale shrinks.
    popup->setCentralWidgetTopPadding(50);
    // The popup keeps its height while the preferred one is 30 more. At a height of 300, for
    // example, the scale would be 300 / 330, about 0.909, and the widget's top would stand 60 *
    // 0.909, about 54.5, below the popup's top.
    const float sy = popup->getHeight() / popup->getPrefHeight();
    EXPECT_FLOAT_EQ(centre->getTop(), popup->getHeight() - (50 + 10) * sy) << "a padding change lays out at once";
}

// Follows one popup through three taps. Cancel closes it, a quick tap on the close-X is dropped,
// and a later one cancels again without closing again. The popup can still be tapped after it has
// closed because no main screen is there to take it away.
TEST(PlexaPopupTest, TheCancelButtonClosesOnceAndTheCloseXCancelsThroughRealTaps) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<CountingPlexaPopup>();
    popup->setShowCancelButton(true);
    popup->getAcceptButton()->setText("OK");
    popup->getCancelButton()->setText("CANCEL");
    popup->pack();
    bed.place(popup);

    // One tap on cancel runs two steps. The first closes the popup, and the onCancel that follows
    // finds it closed and only logs that, so the counters and the log each stand at one.
    bed.tap(*popup->getCancelButton());
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(popup->cancels, 1);
    EXPECT_TRUE(popup->isClosed());
    EXPECT_EQ(bed.logged("Already closed"), 1) << "onCancel after onCancelFromButton";
    EXPECT_EQ(bed.logged("HidePopup. No main screen!"), 1) << "the host is asked once";

    // Sent without settling to show that the debounce spans the buttons: a tap on cancel also
    // blocks the close-X for a moment.
    bed.tap(*popup->getCloseXButton());
    EXPECT_EQ(popup->cancels, 1) << "within 200 ms of the last tap";
    bed.settle();
    bed.tap(*popup->getCloseXButton());
    // The cancel hook runs again, but the popup is already closed, so the close count stays at one
    // and the log gets its second line.
    EXPECT_EQ(popup->cancels, 2);
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(bed.logged("Already closed"), 2);
}

TEST(PlexaPopupTest, DisabledButtonsIgnoreTaps) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<CountingPlexaPopup>();
    popup->getAcceptButton()->setText("OK");
    popup->pack();
    bed.place(popup);
    popup->disableButtons();
    bed.tap(*popup->getAcceptButton());
    EXPECT_EQ(popup->accepts, 0);
    popup->enableButtons();
    // Waits out the debounce, so the earlier tap on the disabled button can't hold back this one.
    bed.settle();
    bed.tap(*popup->getAcceptButton());
    EXPECT_EQ(popup->accepts, 1);
    EXPECT_EQ(popup->closes, 1);
}

TEST(PlexaPopupTest, TheThreeFramesAreDrawnInTheirColours) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto green = ZindoPopup::create<PlexaPopup>(PlexaPopup::PopupStyle::Green);
    green->getTitleLabel()->setText("Green popup");
    green->getAcceptButton()->setText("OK");
    green->setShowCancelButton(true);
    green->getCancelButton()->setText("CANCEL");
    green->pack();
    // The three popups stand one above another without touching: green from 700 to 963, black from
    // 420 to 620, green-black from 140 to 340. The pixel probes below add the same offsets, so a
    // popup that moves needs its probes moved too.
    green->setPosition(45, 700);
    auto black = ZindoPopup::create<PlexaPopup>(PlexaPopup::PopupStyle::Black);
    black->getTitleLabel()->setText("Black popup");
    black->getAcceptButton()->setText("OK");
    black->pack();
    black->setPosition(70, 420);
    auto greenBlack = ZindoPopup::create<PlexaPopup>(PlexaPopup::PopupStyle::GreenBlack);
    greenBlack->getTitleLabel()->setText("Green-black popup");
    greenBlack->getAcceptButton()->setText("OK");
    greenBlack->pack();
    greenBlack->setPosition(70, 140);
    bed.stage().addActor(green);
    bed.stage().addActor(black);
    bed.stage().addActor(greenBlack);
    bed.frame();
    bed.screenshot("plexa-popups");

    EXPECT_TRUE(bed.greenAt(45 + 250, 700 + 180)) << "inside the green frame";
    const auto& accept = *green->getAcceptButton();
    const auto& cancel = *green->getCancelButton();
    // The probes lie 20 in from the outer edge of each button, accept's left and cancel's right,
    // to keep clear of the text in the middle.
    EXPECT_TRUE(bed.greenAt(45 + static_cast<int>(accept.getX()) + 20, 700 + static_cast<int>(accept.getY() + 48)));
    EXPECT_TRUE(bed.redAt(45 + static_cast<int>(cancel.getRight()) - 20, 700 + static_cast<int>(cancel.getY() + 48)));
    const auto blackInside = bed.pixel(70 + 400, 420 + 60);
    // The sum of the three channels is compared with a limit, so a dark shade passes and not just
    // pure black.
    EXPECT_LT(blackInside[0] + blackInside[1] + blackInside[2], 200) << "inside the black frame";
}

// The top row, a lone button and the close-X of each style at its packed size: the icon's
// corner, the title's box (narrower and lower on the green frame), the centred lone button and
// the close-X's anchor over the frame's top-right corner.
TEST(PlexaPopupTest, TheTopRowALoneButtonAndTheCloseXStandWhereTheirStyleSays) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    using Style = PlexaPopup::PopupStyle;
    // One row of expected places for a style, with or without its icon. A row without the icon
    // leaves the icon's corner at 0, and those values aren't compared.
    struct Case {
        const char* what;
        Style style;
        bool icon;
        float iconX, iconY;                      // the icon's corner, when shown
        float titleX, titleY, titleWidth;        // the title's box
        // The rest of the close-X hangs over the frame. One 100 wide with a share of 0.9 starts 90
        // left of the right edge and sticks out by 10; with 0.62 it sticks out by 38.
        float closeFx, closeFy;                  // the close-X's share left of the right and below the top edge
        float buttonY;
    };
    // The sums are left open to show which margins they hold. Green with its icon gives a title at
    // 90, 188 that is 373 wide; without the icon it is 403 wide, centred at 55 and 5 lower. Black
    // with its icon gives 70, 140 and a width of 380, and green-black without it 15, 140 and 430.
    const Case cases[] = {
        {"green with its icon", Style::Green, true, 22, 263 - 60 - 15, 60 + 30, 263 - 60 - 15, 513 - 60 - 10 - 30 - 40, 0.9f, 0.9f, 50},
        {"green without icon", Style::Green, false, 0, 0, 513.0f / 2 - 403.0f / 2, 263 - 60 - 20, 513 - 10 - 60 - 40, 0.9f, 0.9f, 50},
        {"black with its icon", Style::Black, true, 0, 200 - 60, 60 + 10, 200 - 60, 460 - 60 - 10 - 10, 0.62f, 0.68f, 20},
        {"green-black without icon", Style::GreenBlack, false, 0, 0, 460.0f / 2 - 430.0f / 2, 200 - 60, 460 - 10 - 20, 0.62f, 0.68f, 20},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, as all rows share the same checks.
        SCOPED_TRACE(c.what);
        auto popup = ZindoPopup::create<PlexaPopup>(c.style);
        popup->getTitleLabel()->setText("Title");
        popup->getAcceptButton()->setText("OK");
        // Has to come before pack(), because the title's box depends on whether the icon is shown.
        popup->setShowIcon(c.icon);
        popup->pack();
        const auto& icon = *popup->getIconImage();
        if (c.icon) {
            EXPECT_FLOAT_EQ(icon.getX(), c.iconX);
            EXPECT_FLOAT_EQ(icon.getY(), c.iconY);
            EXPECT_FLOAT_EQ(icon.getWidth(), 60);
        }
        const auto& title = *popup->getTitleLabel();
        EXPECT_FLOAT_EQ(title.getX(), c.titleX);
        EXPECT_FLOAT_EQ(title.getY(), c.titleY);
        EXPECT_FLOAT_EQ(title.getWidth(), c.titleWidth);
        // The same 55 in every row: neither the style nor the icon changes the title's height.
        EXPECT_FLOAT_EQ(title.getHeight(), 60 - 5);
        const auto& accept = *popup->getAcceptButton();
        EXPECT_FLOAT_EQ(accept.getX() + accept.getWidth() / 2, popup->getWidth() / 2) << "a lone button is centred";
        EXPECT_FLOAT_EQ(accept.getY(), c.buttonY);
        const auto& closeX = *popup->getCloseXButton();
        // Worked out from the button's own size, so the check needs no knowledge of how large its
        // picture is.
        EXPECT_FLOAT_EQ(closeX.getX(), popup->getWidth() - c.closeFx * closeX.getWidth());
        EXPECT_FLOAT_EQ(closeX.getY(), popup->getHeight() - c.closeFy * closeX.getHeight());
    }
}

/// A central widget of a fixed preferred size that counts the taps it takes.
class TappedCentre : public FixedCentre {
public:
    // The listener keeps a plain pointer to the widget. The widget holds the listener, so the
    // pointer stays good as long as the listener isn't handed to anything that outlives it.
    TappedCentre() {
        auto* self = this;
        addListener(std::make_shared<CentreTapListener>([self] { ++self->taps; }));
    }
    int taps = 0;

private:
    // Declared below the constructor that uses it, which works because member function bodies see
    // the whole class.
    class CentreTapListener : public doz::scenes::scene2d::utils::ClickListener {
    public:
        explicit CentreTapListener(std::function<void()> tapped) : tapped(std::move(tapped)) {}
        void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { tapped(); }

    private:
        std::function<void()> tapped;
    };
};

// The close-X overlaps the central widget's top-right corner on a frame without icon and title:
// it stays on top of the central widget set after it, so a tap on that corner closes; disabled
// with the other buttons it ignores taps. Without buttons the central widget stands 5 above its
// bottom padding.
TEST(PlexaPopupTest, TheCloseXStaysOverTheCentralWidgetAndIsDisabledWithTheOtherButtons) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<CountingPlexaPopup>(PlexaPopup::PopupStyle::Black);
    popup->setShowIcon(false);
    popup->setShowTitle(false);
    popup->setShowAcceptButton(false);
    auto centre = std::make_shared<TappedCentre>();
    // Set after the close-X is already in the popup. If it were simply added as the last child it
    // would lie on top and take the tap below.
    popup->setCentralWidget(centre);
    popup->pack();
    EXPECT_FLOAT_EQ(centre->getY(), 40 + 5) << "no button: the bottom padding and 5";
    bed.place(popup);

    const auto& closeX = *popup->getCloseXButton();
    // A point of the close-X's lower left that the central widget covers too.
    const float x = closeX.getX() + 0.2f * closeX.getWidth();
    const float y = closeX.getY() + 0.15f * closeX.getHeight();
    // If a layout change moved the point off the central widget, the tap would prove nothing about
    // which one lies on top, so the test stops here instead.
    ASSERT_LT(x, centre->getRight());
    ASSERT_LT(y, centre->getTop());
    // The point is relative to the popup, while tapAt() takes window coordinates.
    const auto point = testsupport::ScreenTestBed::windowPointOf(*popup, x, y);
    bed.tapAt(point[0], point[1]);
    EXPECT_EQ(popup->cancels, 1) << "the close-X took the tap";
    // The tap must not reach the widget underneath as well.
    EXPECT_EQ(centre->taps, 0);

    popup->disableButtons();
    EXPECT_TRUE(closeX.isDisabled());
    // With the debounce run out, being disabled is what stops the next tap. The popup is already
    // closed, but that wouldn't hide a tap, since the cancel count rises on a closed popup too.
    bed.settle();
    bed.tap(closeX);
    EXPECT_EQ(popup->cancels, 1) << "a disabled close-X";
}

}  // namespace
}  // namespace brisora
