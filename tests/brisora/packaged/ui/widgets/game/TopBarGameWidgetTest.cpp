// The in-game top bar: balance in training games following balance events, the stake in online
// games with the connection button, the rank badge, and the layout down to nothing.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/User.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/plugin/ConnectionQuality.h"

namespace brisora::ui::widgets::game {
namespace {

// Checks the bar through its getters: texts, rank picture, connection button and geometry. The
// constructor flag picks the training bar (false) or the online one (true). Balance and rank live
// in the global user, so the first test changes them there, publishes events and runs a frame
// before reading the bars again. This helper digs the texture region out of the rank image so that
// it can be compared by pointer with the asset table.
const doz::graphics::g2d::TextureRegion* topBarRankRegion(const TopBarGameWidget& bar) {
    auto drawable =
        std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(bar.getRankImage()->getDrawable());
    // Null when the image has no drawable or one of another type, since the cast then yields an
    // empty pointer.
    return drawable ? drawable->getRegion().get() : nullptr;
}

TEST(TopBarGameWidgetTest, TrainingShowsTheBalanceAndFollowsIt) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    // Set before the bars are built: the first expectations run without an event or a frame, so
    // the starting values must be picked up by then.
    global::Zindo::getUser()->balance = 1234567;
    global::Zindo::getUser()->rank = 3;
    auto training = std::make_shared<TopBarGameWidget>(false);
    // Both bars live side by side, so the same events reach a bar that must follow the balance and
    // one that must not.
    auto online = std::make_shared<TopBarGameWidget>(true);
    EXPECT_EQ(training->getMessageLabel()->getTextUtf8(), "1,234,567 *");
    EXPECT_EQ(training->getConnectionQualityButton(), nullptr);
    EXPECT_EQ(topBarRankRegion(*training), global::Assets::texTopBarPlayerRank[3].get());
    online->setWinnings(2500000);
    EXPECT_EQ(online->getMessageLabel()->getTextUtf8(), global::Zindo::getText("BET_WINNINGS") + " 2.5M *");

    global::Zindo::getUser()->balance = 500;
    // Rank 9 has no picture of its own: the bar falls back to entry 0 and logs the number.
    global::Zindo::getUser()->rank = 9;
    global::Zindo::getEventDispatcher()->publish(events::BalanceChangeEvent());
    global::Zindo::getEventDispatcher()->publish(events::UserDataChangeEvent());
    bed.frame();
    EXPECT_EQ(training->getMessageLabel()->getTextUtf8(), "500 *");
    EXPECT_EQ(online->getMessageLabel()->getTextUtf8(), global::Zindo::getText("BET_WINNINGS") + " 2.5M *")
        << "the stake does not follow the balance";
    EXPECT_EQ(topBarRankRegion(*training), global::Assets::texTopBarPlayerRank[0].get());
    EXPECT_TRUE(bed.game().log().contains("Unknown player rank: 9"));

    // The training bar has no connection button, so this call must cope with a null one.
    training->setConnectionQuality(nubo::core::plugin::ConnectionQuality::Good);
    online->setConnectionQuality(nubo::core::plugin::ConnectionQuality::Good);
    EXPECT_EQ(online->getConnectionQualityButton()->getQuality(), nubo::core::plugin::ConnectionQuality::Good);

    training->dispose();
    // A value different from the 500 on show, so a listener that outlived dispose() would change
    // the text.
    global::Zindo::getUser()->balance = 7;
    global::Zindo::getEventDispatcher()->publish(events::BalanceChangeEvent());
    bed.frame();
    EXPECT_EQ(training->getMessageLabel()->getTextUtf8(), "500 *") << "no listener after dispose()";
}

TEST(TopBarGameWidgetTest, LayoutScalesWithTheSmallerRatioAndHidesBelowATenth) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    global::Zindo::getUser()->rank = 2;
    auto bar = std::make_shared<TopBarGameWidget>(true);
    bar->setWinnings(1500);
    const float pw = bar->getPrefWidth();
    const float ph = bar->getPrefHeight();
    // The width ratio is 0.8 and the height ratio 1; the smaller one scales both sides of the
    // panel.
    bar->setBounds(0, 900, pw * 0.8f, ph);  // d = 0.8, centred vertically
    bed.stage().addActor(bar);
    bed.frame();
    const auto& panel = *bar->getBackground();
    EXPECT_FLOAT_EQ(panel.getWidth(), pw * 0.8f);
    EXPECT_FLOAT_EQ(panel.getHeight(), ph * 0.8f);
    // The panel takes 0.8 of the height, and half of the remaining 0.2 lies below it. The position
    // is relative to the bar, so the 900 from setBounds() does not appear.
    EXPECT_FLOAT_EQ(panel.getY(), ph * 0.1f);
    // Offsets are given for the preferred size and shrink with the ratio: 69 becomes 55.2. The
    // rank picture takes its width from the preferred height, the label from the preferred width.
    EXPECT_FLOAT_EQ(bar->getRankImage()->getX(), 14 * 0.8f);
    EXPECT_FLOAT_EQ(bar->getRankImage()->getWidth(), 0.65f * ph * 0.8f);
    EXPECT_FLOAT_EQ(bar->getConnectionQualityButton()->getX(), 69 * 0.8f);
    EXPECT_FLOAT_EQ(bar->getMessageLabel()->getX(), 110 * 0.8f);
    EXPECT_FLOAT_EQ(bar->getMessageLabel()->getWidth(), 0.7f * pw * 0.8f);
    EXPECT_FLOAT_EQ(bar->getMessageLabel()->getFontScaleX(), 0.8f);
    bed.screenshot("top-bar-game-online");
    bar->setSize(pw * 0.85f, ph);
    bed.frame();
    EXPECT_FLOAT_EQ(bar->getMessageLabel()->getFontScaleX(), 0.8f) << "within 0.1 of d: kept";

    // The ratio is now 0.3 away from the font scale in use, well past the 0.1 tolerance, so the
    // font follows.
    bar->setSize(pw * 0.5f, ph);
    bed.frame();
    EXPECT_FLOAT_EQ(bar->getMessageLabel()->getFontScaleX(), 0.5f);
    // The ratio sits on the limit of 0.1 itself, and the parts are already expected to be hidden
    // through their own visible flags.
    bar->setSize(pw * 0.1f, ph);
    bed.frame();
    EXPECT_FALSE(bar->getBackground()->isVisible());
    EXPECT_FALSE(bar->getMessageLabel()->isVisible());
    EXPECT_FALSE(bar->getConnectionQualityButton()->isVisible());
}

}  // namespace
}  // namespace brisora::ui::widgets::game
