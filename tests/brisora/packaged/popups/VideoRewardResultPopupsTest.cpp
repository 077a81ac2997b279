// The rewarded-video results: the amounts shown per kind, the saved chips on both sides, the
// multiplied daily bonus, closing by a tap outside or the close-X.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/VideoRewardResultPopups.h"
#include "brisora/ui/widgets/common/CoinsWidget.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora {
namespace {

using enums::VideoRewardType;
using ui::popups::ProgressiveDailyBonusMultipliedPopup;
using ui::popups::SavedLostChipsPopup;
using ui::popups::WinMultipliedPopup;
using ui::popups::ZindoPopup;

// Reads the text on the label rather than a stored number, so the expectations below also cover
// how an amount is written out.
std::string amountOf(const ui::widgets::common::CoinsWidget& coins) { return coins.getAmountLabel()->getTextUtf8(); }

TEST(VideoRewardResultPopupsTest, TheMultipliedWinShowsTheAmountItIsGivenAndClosesByItsCross) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // The amount passed in is the final win: the triple kind still shows 3000, not 9000. The daily
    // bonus popup differs, as it multiplies what it is given.
    auto popup = ZindoPopup::create<WinMultipliedPopup>(3000, VideoRewardType::TripleFirstDailyWin);
    EXPECT_FLOAT_EQ(popup->getHeight(), 380);
    EXPECT_TRUE(popup->canTapOutsideToClose());
    EXPECT_TRUE(popup->hasCloseXButton());
    EXPECT_FALSE(popup->hasAcceptButton());
    EXPECT_EQ(amountOf(*popup->getResultWidget()->coinsWidget), "3000");
    bed.place(popup);
    bed.screenshot("win-multiplied");
    EXPECT_TRUE(popup->getResultWidget()->coinsWidget->isVisible());
    bed.tap(*popup->getCloseXButton());
    EXPECT_TRUE(popup->isClosed());

    // The popup itself is not kept, because building it is enough to log the message. Saving lost
    // chips is no kind of win, and the count of exactly 1 also rules out a repeated message.
    ZindoPopup::create<WinMultipliedPopup>(800, VideoRewardType::SaveAllLostChips);
    EXPECT_EQ(bed.logged("Unhandled video reward type: SaveAllLostChips"), 1);
}

TEST(VideoRewardResultPopupsTest, SavedChipsShowTheAmountWithTheOverlayLeftAndWhatWasLostRight) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // An odd amount pins the rounding: half of 301 is 150.5, and the lost side must show 150. An
    // even amount would pass whichever way the half was rounded.
    auto half = ZindoPopup::create<SavedLostChipsPopup>(301, VideoRewardType::SaveHalfOfLostChips);
    bed.place(half);
    bed.screenshot("saved-lost-chips");
    const auto& widget = *half->getResultWidget();
    EXPECT_EQ(amountOf(*widget.coinsWidgetFull), "301");
    EXPECT_NE(widget.coinsWidgetFull->getOverlay(), nullptr);
    EXPECT_EQ(amountOf(*widget.coinsWidgetLost), "150");
    // The right edge of one widget and the left edge of the other both lie on the middle line, so
    // the two sides meet without a gap or an overlap.
    EXPECT_FLOAT_EQ(widget.coinsWidgetFull->getRight(), widget.getWidth() / 2);
    EXPECT_FLOAT_EQ(widget.coinsWidgetLost->getX(), widget.getWidth() / 2);

    // With everything saved, the lost side still shows a number, "0", rather than an empty text.
    auto all = ZindoPopup::create<SavedLostChipsPopup>(301, VideoRewardType::SaveAllLostChips);
    EXPECT_EQ(amountOf(*all->getResultWidget()->coinsWidgetLost), "0");
}

TEST(VideoRewardResultPopupsTest, TheDailyBonusIsShownMultipliedWithItsMessage) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto triple = ZindoPopup::create<ProgressiveDailyBonusMultipliedPopup>(500, VideoRewardType::TripleDailyBonus);
    EXPECT_FLOAT_EQ(triple->getHeight(), 460);
    // Here the popup is given the plain bonus and multiplies it by its kind: 500 x 3 = 1500, and
    // 150 x 2 = 300 below.
    EXPECT_EQ(amountOf(*triple->getResultWidget()->coinsWidget), "1500");
    EXPECT_EQ(triple->getResultWidget()->lblTopMessage->getTextUtf8(),
              global::Zindo::getText("MULTIPLIED_DAILY_BONUS_3X_TOP_MESSAGE"));
    bed.place(triple);
    bed.screenshot("daily-bonus-multiplied");
    auto twice = ZindoPopup::create<ProgressiveDailyBonusMultipliedPopup>(150, VideoRewardType::DoubleDailyBonus);
    EXPECT_EQ(amountOf(*twice->getResultWidget()->coinsWidget), "300");
    // An award whose multiple does not fit never overflows (the facade shows no such popup).
    auto huge = ZindoPopup::create<ProgressiveDailyBonusMultipliedPopup>(4000000000000000000, VideoRewardType::TripleDailyBonus);
    // Three times 4000000000000000000 is 1.2e19, above the signed 64-bit limit of about 9.22e18,
    // so the amount is shown unmultiplied. Doubling would give 8e18, which still fits, so only the
    // triple kind reaches this case. The expected text comes from amountText so that the check
    // doesn't depend on how large amounts are written.
    EXPECT_EQ(amountOf(*huge->getResultWidget()->coinsWidget), ui::widgets::common::CoinsWidget::amountText(4000000000000000000));
}

// Each result names its own reward; the coins take 0.95 of the room over the message on a win,
// and on the multiplied bonus the whole room between the two messages, centred.
TEST(VideoRewardResultPopupsTest, EachResultNamesItsRewardAndTheCoinsTakeTheRoomBetweenTheMessages) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // The bottom messages checked with this are shown in capitals, while the bonus's top message
    // is compared exactly as getText returns it.
    const auto upper = [](const char* key) { return ui::widgets::common::detail::upperCase(global::Zindo::getText(key)); };
    auto doubled = ZindoPopup::create<WinMultipliedPopup>(800, VideoRewardType::DoubleOtherDailyWin);
    bed.place(doubled);
    const auto& win = *doubled->getResultWidget();
    EXPECT_EQ(win.lblBottomMessage->getTextUtf8(), upper("YOU_DOUBLED_YOUR_REWARD"));
    // The room runs from the top of the message to the top of the widget. With a height of 200 and
    // a message ending at 40, the coins would be 152 high.
    EXPECT_FLOAT_EQ(win.coinsWidget->getHeight(), (win.getHeight() - win.lblBottomMessage->getTop()) * 0.95f);
    // Takes the first popup off the stage before another is placed on the same bed.
    doubled->remove();

    auto all = ZindoPopup::create<SavedLostChipsPopup>(301, VideoRewardType::SaveAllLostChips);
    EXPECT_EQ(all->getResultWidget()->lblBottomMessage->getTextUtf8(), upper("SAVED_FULL_CHIPS_MESSAGE"));

    auto twice = ZindoPopup::create<ProgressiveDailyBonusMultipliedPopup>(150, VideoRewardType::DoubleDailyBonus);
    bed.place(twice);
    const auto& bonus = *twice->getResultWidget();
    EXPECT_EQ(bonus.lblTopMessage->getTextUtf8(), global::Zindo::getText("MULTIPLIED_DAILY_BONUS_2X_TOP_MESSAGE"));
    // The gap between the lower edge of the top message and the upper edge of the bottom one.
    // Messages at 250 and 50 would leave 200.
    const float room = bonus.lblTopMessage->getY() - bonus.lblBottomMessage->getTop();
    EXPECT_FLOAT_EQ(bonus.coinsWidget->getHeight(), room);
    // Height alone would not reveal coins shifted up or down, so their middle is compared with the
    // widget's middle too.
    EXPECT_FLOAT_EQ(bonus.coinsWidget->getY() + bonus.coinsWidget->getHeight() / 2, bonus.getHeight() / 2) << "centred";
}

}  // namespace
}  // namespace brisora
