// The message and confirmation popups with real taps: the message tap, the debounce, the bottom
// buttons and their places, the texts and the colours of the buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora {
namespace {

using ui::popups::ConfirmationPopup;
using ui::popups::MessagePopup;
using ui::popups::PlexaPopup;
using ui::popups::ZindoPopup;

// Counts the taps that reach the two bottom button hooks. The overrides don't call the base hooks,
// so a tap here does nothing but raise a counter and the popup stays open for the next tap.
class BottomButtonsPopup : public ConfirmationPopup {
public:
    using ConfirmationPopup::ConfirmationPopup;
    void onBottomButton1() override { ++first; }
    void onBottomButton2() override { ++second; }
    int first = 0;
    int second = 0;
};

// No main screen exists in this bed, so each request to hide the popup ends in one log line, and
// the test counts those lines instead of watching the popup go. The first two taps come back to
// back and give one line; the third follows settle() and gives the second.
TEST(MessagePopupTest, AnEmptyMessageKeepsFrameAndCloseXAndATapOnItHidesThePopupOnce) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<MessagePopup>();
    EXPECT_EQ(popup->getMessage(), "");
    EXPECT_FALSE(popup->hasAcceptButton());
    EXPECT_FALSE(popup->hasCancelButton());
    EXPECT_TRUE(popup->hasCloseXButton());
    EXPECT_TRUE(popup->canTapOutsideToClose());
    bed.place(popup);
    EXPECT_TRUE(bed.greenAt(static_cast<int>(popup->getX() + 250), static_cast<int>(popup->getY() + 60)));

    bed.tap(*popup->getMessageWidget());
    bed.tap(*popup->getMessageWidget());
    EXPECT_EQ(bed.logged("HidePopup. No main screen!"), 1) << "the second tap came within 200 ms";
    EXPECT_FALSE(popup->isClosed()) << "a message tap leaves onClose to the host";
    // Without this pause the third tap would fall into the same 200 ms window as the others and be
    // dropped.
    bed.settle();
    bed.tap(*popup->getMessageWidget());
    EXPECT_EQ(bed.logged("HidePopup. No main screen!"), 2);
}

TEST(MessagePopupTest, TheMessageSetsTheHeightAndIsDrawnInsideTheFrame) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto one = ZindoPopup::create<MessagePopup>("One line");
    // The preferred height of a one-line label serves as the unit for both height checks, so the
    // test doesn't depend on the font's size.
    const float lineHeight = one->getMessageWidget()->getLabel()->getPrefHeight();
    EXPECT_FLOAT_EQ(one->getWidth(), 513);
    // 263 is the height of the green frame with no central widget; the message adds its own text
    // height and nothing more.
    EXPECT_FLOAT_EQ(one->getHeight(), 263 + lineHeight);
    auto three = ZindoPopup::create<MessagePopup>(
        "The connection to the server was lost. Check your network and try again in a moment, please.");
    // The short popup is 263 plus one line, so passing it by more than another line means the long
    // text takes more than two lines' height.
    EXPECT_GT(three->getHeight(), one->getHeight() + lineHeight) << "the text wraps into more lines";
    bed.place(three);
    bed.screenshot("message-popup");
    const auto& centre = *three->getMessageWidget();
    // The paddings of 36 on each side and the 10 taken off the width leave 513 - 82 = 431. Half of
    // the 10 goes to each side, so the widget starts at 36 + 5 = 41 and ends at 472, again 41 from
    // the right edge.
    EXPECT_FLOAT_EQ(centre.getX(), 41) << "centred between the paddings";
    EXPECT_FLOAT_EQ(centre.getWidth(), 513 - 36 - 36 - 10);
    EXPECT_FLOAT_EQ(centre.getLabel()->getWidth(), centre.getWidth());
    const auto [x, y] = testsupport::ScreenTestBed::centreOf(*centre.getLabel());
    const auto text = bed.pixel(static_cast<int>(x), static_cast<int>(y));
    EXPECT_GT(text[0] + text[1] + text[2], 0) << "inside the frame";
}

TEST(ConfirmationPopupTest, DefaultTextsAndTheFirstBottomButtonTextWins) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<BottomButtonsPopup>("Leave the game?");
    EXPECT_EQ(popup->getAcceptButtonText(), global::Zindo::getText("OK"));
    EXPECT_EQ(popup->getCancelButtonText(), global::Zindo::getText("CANCEL"));
    EXPECT_FALSE(popup->canTapOutsideToClose());
    EXPECT_EQ(popup->getCentralWidgetLeftPadding(), 30);
    EXPECT_EQ(popup->getCentralWidgetBottomPadding(), 30);
    // Taken before any bottom button exists, as the base for both height checks below.
    const float before = popup->getHeight();
    popup->setBottomButton1Enabled("A");
    // The button is made by the first call, and a later call doesn't replace its text.
    popup->setBottomButton1Enabled("B");
    EXPECT_EQ(popup->getQuestionWidget()->getBottomButton1()->getText().toString(), "A");
    EXPECT_FLOAT_EQ(popup->getHeight(), before) << "not packed again";
    // Enabling a button leaves the popup's size alone; the caller has to pack() before the new row
    // of 86 counts in the height.
    popup->pack();
    EXPECT_FLOAT_EQ(popup->getHeight(), before + 86);
}

TEST(ConfirmationPopupTest, ButtonTwoSitsLowestButtonOneAboveItAndTapsReachTheirHooks) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<BottomButtonsPopup>("Rematch?");
    popup->setBottomButton2Enabled("Two");
    popup->pack();
    bed.place(popup);
    // These references stay good through the rest of the test, because enabling button one later
    // doesn't rebuild the question widget or button two.
    const auto& centre = *popup->getQuestionWidget();
    const auto& two = *centre.getBottomButton2();
    // With button two alone the lowest row is its own, from 0 to 86.
    EXPECT_FLOAT_EQ(two.getY(), 0);
    EXPECT_FLOAT_EQ(two.getHeight(), 86);
    EXPECT_FLOAT_EQ(two.getWidth(), 0.7f * centre.getWidth());
    popup->setBottomButton1Enabled("One");
    popup->pack();
    bed.frame();
    const auto& one = *centre.getBottomButton1();
    // Rows stack from the bottom: button two fills 0 to 86, button one 86 to 172, and the message
    // starts at 172. Button two keeps its place when button one joins it.
    EXPECT_FLOAT_EQ(one.getY(), 86);
    EXPECT_FLOAT_EQ(centre.getLabel()->getY(), 172);
    bed.screenshot("confirmation-popup-bottom-buttons");

    bed.tap(one);
    EXPECT_EQ(popup->first, 1);
    // Lets the 200 ms debounce run out, so the tap on the other button can't be dropped as a
    // repeat.
    bed.settle();
    bed.tap(two);
    EXPECT_EQ(popup->second, 1);
    EXPECT_FALSE(popup->isClosed()) << "the hooks are overridden";
}

TEST(ConfirmationPopupTest, TheGreenCancelStyleShowsTwoGreenButtons) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto red = ZindoPopup::create<ConfirmationPopup>("Red cancel");
    // The two popups share x = 45 and stand 440 apart in y, so neither covers the other's buttons
    // when the pixels are read.
    red->setPosition(45, 620);
    auto green = ZindoPopup::create<ConfirmationPopup>("Green cancel", PlexaPopup::CancelStyle::Green);
    green->setPosition(45, 180);
    bed.stage().addActor(red);
    bed.stage().addActor(green);
    bed.frame();
    bed.screenshot("confirmation-popups");
    // A button's position is relative to its popup, so the popup's own position is added to get a
    // point on the stage. The point lies halfway along the button and 20 above its lower edge.
    const auto probe = [&](const ConfirmationPopup& popup, const doz::scenes::scene2d::ui::TextButton& button) {
        return std::pair<int, int>{static_cast<int>(popup.getX() + button.getX() + button.getWidth() / 2),
                                   static_cast<int>(popup.getY() + button.getY() + 20)};
    };
    auto [rx, ry] = probe(*red, *red->getCancelButton());
    EXPECT_TRUE(bed.redAt(rx, ry));
    auto [gx, gy] = probe(*green, *green->getCancelButton());
    EXPECT_TRUE(bed.greenAt(gx, gy));
    auto [ax, ay] = probe(*green, *green->getAcceptButton());
    EXPECT_TRUE(bed.greenAt(ax, ay));
}

// Both bottom buttons: each adds its row to the question's height, the message keeps the room
// above them and no more, and the second button, like the first, is made once.
TEST(ConfirmationPopupTest, BothBottomButtonsAddARowEachAndTheMessageKeepsTheRestAboveThem) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<BottomButtonsPopup>("Play again?");
    const float before = popup->getHeight();
    auto& centre = *popup->getQuestionWidget();
    // The bare message's height, read before the buttons are added, so that each row of 86 can be
    // checked on top of it.
    const float label = centre.getLabel()->getPrefHeight();
    popup->setBottomButton2Enabled("Two");
    popup->setBottomButton2Enabled("Other");
    // Button two is enabled first here, yet button one still ends up above it: the places don't
    // depend on the order of the calls.
    popup->setBottomButton1Enabled("One");
    EXPECT_EQ(centre.getBottomButton2()->getText().toString(), "Two") << "the first text stays";
    EXPECT_EQ(centre.getChildren().size, 3) << "the message and one button of each";
    // The preferred height follows at once, before pack(); only the popup's actual height waits
    // for the packing below.
    EXPECT_FLOAT_EQ(centre.getPrefHeight(), label + 2 * 86);
    popup->pack();
    EXPECT_FLOAT_EQ(popup->getHeight(), before + 2 * 86);
    bed.place(popup);
    EXPECT_FLOAT_EQ(centre.getLabel()->getY(), 2 * 86);
    EXPECT_FLOAT_EQ(centre.getLabel()->getTop(), centre.getHeight()) << "the message fills the rest, not beyond";
    EXPECT_LE(centre.getBottomButton1()->getTop(), centre.getLabel()->getY());
}

}  // namespace
}  // namespace brisora
