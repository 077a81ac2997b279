// The rewarded-video offers after a match, with real taps: their texts per kind, the amount in
// the coins picture, the coins hidden when there is no room, and the two buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/VideoRewardOfferPopups.h"
#include "brisora/ui/widgets/common/CoinsWidget.h"
#include "brisora/ui/widgets/common/WatchVideoButton.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace brisora {
namespace {

using enums::VideoRewardType;
using ui::popups::MultiplyWinPopup;
using ui::popups::SaveLostChipsPopup;
using ui::popups::ZindoPopup;

// Looks the key up in the current language and upper-cases it with the widgets' own helper, so the
// tests check which text is chosen and not its wording.
std::string upper(const std::string& key) { return ui::widgets::common::detail::upperCase(global::Zindo::getText(key)); }

// Counts the two outcomes of the offer in place of the base handlers. Since closing only adds one
// here, the popup stays where it is after a decline and can be tapped or resized further. The
// inherited constructors let create pass on the amount and the reward kind.
class WatchedWin : public MultiplyWinPopup {
public:
    using MultiplyWinPopup::MultiplyWinPopup;
    void onDoubleClicked() override { ++watches; }
    void onClose() override { ++closes; }
    int watches = 0;
    int closes = 0;
};

TEST(VideoRewardOfferPopupsTest, TheFirstWinOfTheDayOffersToTripleTheAmountShown) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<WatchedWin>(1200, VideoRewardType::TripleFirstDailyWin);
    EXPECT_FLOAT_EQ(popup->getWidth(), 572.85f);
    EXPECT_FLOAT_EQ(popup->getHeight(), 460);
    EXPECT_FALSE(popup->canTapOutsideToClose());
    const auto& offer = *popup->getOfferWidget();
    // 1200 is written in full and without grouping, unlike the 250000 of the next test, which is
    // shortened to "250K".
    EXPECT_EQ(offer.coinsWidget->getAmountLabel()->getTextUtf8(), "1200");
    EXPECT_EQ(offer.btnWatchVideo->getTopLabel()->getTextUtf8(), upper("MULTIPLY_REWARD_3X"));
    EXPECT_EQ(offer.btnWatchVideo->getBottomLabel()->getTextUtf8(), upper("MULTIPLY_REWARD_REWARD"));
    EXPECT_EQ(offer.lblBottomMessage[1]->getTextUtf8(), upper("TRIPLE_YOUR_REWARD"));
    // Compared with the text as looked up: this top line is not upper-cased, while the button and
    // bottom lines are.
    EXPECT_EQ(offer.lblTopMessage[0]->getTextUtf8(), global::Zindo::getText("FIRST_DAILY_WIN_TOP_MESSAGE_TOP"));
    // The popup has to be placed on the bed before it can be drawn or receive a real tap.
    bed.place(popup);
    bed.screenshot("multiply-win-offer");
    EXPECT_TRUE(offer.coinsWidget->isVisible());

    bed.tap(*offer.btnWatchVideo->getFace());
    EXPECT_EQ(popup->watches, 1);
    // A watch tap calls its own hook and does not close the offer as well.
    EXPECT_EQ(popup->closes, 0) << "the owner's hook decides";
}

TEST(VideoRewardOfferPopupsTest, DeclineClosesAndAWatchTapWithinTheDebounceIsDropped) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<WatchedWin>(250000, VideoRewardType::DoubleOtherDailyWin);
    const auto& offer = *popup->getOfferWidget();
    EXPECT_EQ(offer.lblTopMessage[0]->getTextUtf8(), "") << "a later win has no top lines";
    EXPECT_EQ(offer.coinsWidget->getAmountLabel()->getTextUtf8(), "250K");
    EXPECT_EQ(offer.btnWatchVideo->getTopLabel()->getTextUtf8(), upper("MULTIPLY_REWARD_2X"));
    bed.place(popup);
    // The taps follow each other with no settling between them. The counting hook leaves the popup
    // in place, so the watch button is still there for the second tap, and only the debounce can
    // keep its count at 0.
    bed.tap(*offer.btnClose);
    bed.tap(*offer.btnWatchVideo->getFace());
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(popup->watches, 0);

    // Only the height shrinks, from 460 to 200; the frame after it lays the offer out again, and
    // the coins are hidden because the messages leave too little room.
    popup->setSize(popup->getWidth(), 200);
    bed.frame();
    EXPECT_FALSE(offer.coinsWidget->isVisible()) << "less than 50 units between the messages";
}

TEST(VideoRewardOfferPopupsTest, TheLossOfferNamesHalfOrAllAndWarnsOfOtherKinds) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto half = ZindoPopup::create<SaveLostChipsPopup>(301, VideoRewardType::SaveHalfOfLostChips);
    const auto& offer = *half->getOfferWidget();
    // The loss offer leaves the second slot null, where the win offer has a label, so code that
    // walks the top lines must check for null.
    EXPECT_EQ(offer.lblTopMessage[1], nullptr) << "one top line";
    EXPECT_EQ(offer.lblTopMessage[0]->getTextUtf8(), upper("SAVE_LOST_CHIPS_TOP_MESSAGE"));
    EXPECT_EQ(offer.lblBottomMessage[1]->getTextUtf8(), upper("SAVE_HALF_CHIPS_BOTTOM_MESSAGE_BOTTOM"));
    EXPECT_EQ(offer.btnWatchVideo->getTopLabel()->getTextUtf8(), upper("SAVE_HALF_CHIPS_BUTTON_MESSAGE_TOP"));
    bed.place(half);
    bed.screenshot("save-lost-chips-offer");

    // A daily bonus is not a loss kind. The offer is still built: the button's top line, which
    // depends on the kind, stays empty, while its bottom line is set as usual and a warning is
    // logged. The popup is never placed, so these texts are set during creation.
    auto other = ZindoPopup::create<SaveLostChipsPopup>(301, VideoRewardType::DoubleDailyBonus);
    EXPECT_EQ(other->getOfferWidget()->btnWatchVideo->getTopLabel()->getTextUtf8(), "");
    EXPECT_EQ(other->getOfferWidget()->btnWatchVideo->getBottomLabel()->getTextUtf8(),
              upper("SAVE_LOST_CHIPS_BUTTON_MESSAGE_BOTTOM"));
    // Exactly one warning, so the half offer built earlier in this test logged none of this kind.
    EXPECT_EQ(bed.logged("Unhandled video reward type: DoubleDailyBonus"), 1);
}

// The lines stack in pairs (each second line under, each bottom pair's first line on its
// second), decline stands left of the middle and the green watch button right of it; the loss
// offer's one top line is 16 down; each offer names its own reward.
TEST(VideoRewardOfferPopupsTest, TheLinesStackInPairsDeclineAndWatchFlankTheMiddleAndEachOfferNamesItsReward) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto win = ZindoPopup::create<WatchedWin>(1200, VideoRewardType::TripleFirstDailyWin);
    bed.place(win);
    const auto& offer = *win->getOfferWidget();
    // The layout is designed on 482.4 by 420 units; the two factors turn design offsets into
    // actual ones, separately for each axis.
    const float sx = offer.getWidth() / 482.4f;
    const float sy = offer.getHeight() / 420;
    EXPECT_FLOAT_EQ(offer.lblTopMessage[0]->getTop(), offer.getHeight() - 10 * sy);
    // A label's y is its bottom edge, so top equal to the other's y means the lines touch with no
    // gap.
    EXPECT_FLOAT_EQ(offer.lblTopMessage[1]->getTop(), offer.lblTopMessage[0]->getY()) << "the second top line under the first";
    // The bottom pair is built upwards from the watch button: a gap of 10 design units, then the
    // second line, then the first on top of it.
    EXPECT_FLOAT_EQ(offer.lblBottomMessage[1]->getY(), offer.btnWatchVideo->getTop() + 10 * sy);
    EXPECT_FLOAT_EQ(offer.lblBottomMessage[0]->getY(), offer.lblBottomMessage[1]->getTop()) << "the first on the second";
    // Each button keeps 2 design units from the middle, which leaves 4 between them. The edges are
    // sums of scaled floats, so a small tolerance is allowed.
    EXPECT_NEAR(offer.btnClose->getRight(), offer.getWidth() / 2 - 2 * sx, 1e-3f) << "decline left of the middle";
    EXPECT_NEAR(offer.btnWatchVideo->getX(), offer.getWidth() / 2 + 2 * sx, 1e-3f);
    // Samples a point on the button's face 12 units in from its left edge and halfway up,
    // converted to window coordinates because the colour is read from the drawn screen.
    const auto watch = testsupport::ScreenTestBed::windowPointOf(*offer.btnWatchVideo->getFace(), 12, offer.btnWatchVideo->getFace()->getHeight() / 2);
    EXPECT_TRUE(bed.greenAt(static_cast<int32_t>(watch[0]), static_cast<int32_t>(watch[1]))) << "the green watch button";
    // Taken off the bed before the loss offer is placed, so the two popups don't lie over each
    // other.
    win->remove();

    // Only the text matters for this one, so it is not placed.
    auto doubled = ZindoPopup::create<WatchedWin>(400, VideoRewardType::DoubleOtherDailyWin);
    EXPECT_EQ(doubled->getOfferWidget()->lblBottomMessage[1]->getTextUtf8(), upper("DOUBLE_YOUR_REWARD"));

    auto all = ZindoPopup::create<SaveLostChipsPopup>(500, VideoRewardType::SaveAllLostChips);
    bed.place(all);
    const auto& saved = *all->getOfferWidget();
    EXPECT_EQ(saved.lblBottomMessage[1]->getTextUtf8(), upper("SAVE_FULL_CHIPS_BOTTOM_MESSAGE_BOTTOM"));
    EXPECT_EQ(saved.btnWatchVideo->getTopLabel()->getTextUtf8(), upper("SAVE_FULL_CHIPS_BUTTON_MESSAGE_TOP"));
    // 16 design units scaled by the offer's height over 420, against the 10 used for the win
    // offer's first line.
    EXPECT_FLOAT_EQ(saved.lblTopMessage[0]->getTop(), saved.getHeight() - 16 * saved.getHeight() / 420) << "16 down";
}

}  // namespace
}  // namespace brisora
