// The main top bar on the screen test bed: the deferred balance with its freeze, the rank badge,
// the online state from the global events, its hooks through real taps, and how it looks.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora {
namespace {

using ui::popups::TopBarWidget;

class ClickedTopBar : public TopBarWidget {
public:
    void onClickUser() override { ++users; }
    void onClickSettings() override { ++settings; }
    int users = 0;
    int settings = 0;
};

std::string balanceText(const TopBarWidget& bar) { return bar.getBalanceLabel()->getTextUtf8(); }

TEST(TopBarWidgetTest, ABurstOfBalanceChangesRedrawsOnceASecondAfterTheLast) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    EXPECT_FLOAT_EQ(bar->getWidth(), 603);
    EXPECT_FLOAT_EQ(bar->getHeight(), 78);
    EXPECT_EQ(balanceText(*bar), "0 *");
    global::Zindo::getUser()->balance = 1200;
    auto* dispatcher = global::Zindo::getEventDispatcher();
    for (int i = 0; i < 3; ++i) {
        dispatcher->publish(events::BalanceChangeEvent());
        bed.frames(12, 1.0f / 60);  // 0.2 s
    }
    bed.frames(30);  // 0.5 s after the last
    EXPECT_EQ(balanceText(*bar), "0 *") << "still waiting";
    bed.frames(40);
    EXPECT_EQ(balanceText(*bar), "1,200 *");
    EXPECT_EQ(bed.logged("UpdateBalanceTask. Frozen: false. Balance: 1200"), 1);
    bar->dispose();
}

// While frozen the bar shows the balance less the award, taken once the balance holds the award
// and kept through later changes; the release shows the whole balance a second later.
TEST(TopBarWidgetTest, AFrozenBalanceIsTakenOnceWithoutTheAwardAndKeptUntilReleased) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    auto* dispatcher = global::Zindo::getEventDispatcher();
    const auto shownAfter = [&](int64_t balance) {
        global::Zindo::getUser()->balance = balance;
        dispatcher->publish(events::BalanceChangeEvent());
        bed.frames(70);
        return balanceText(*bar);
    };
    global::Zindo::getUser()->balance = 300;
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(true, 500));
    bed.frames(70);
    EXPECT_EQ(balanceText(*bar), "0 *") << "the award is not in the balance yet: nothing taken";
    EXPECT_EQ(shownAfter(1200), "700 *") << "taken once the balance holds the award";
    EXPECT_EQ(shownAfter(1300), "700 *") << "kept through a later change";
    EXPECT_EQ(shownAfter(400), "700 *");
    EXPECT_EQ(bed.logged("UpdateBalanceTask. Frozen: true. Balance: 1300. DisplayedBalance: 700. Amount: 500"), 1);
    global::Zindo::getUser()->balance = 1300;
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(false, 0));
    bed.frames(70);
    EXPECT_EQ(balanceText(*bar), "1,300 *");

    // Frozen again for a larger award: a value below it is taken again once the balance holds it.
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(true, 1000));
    bed.frames(70);
    EXPECT_EQ(balanceText(*bar), "300 *");
    EXPECT_EQ(shownAfter(1500), "500 *") << "300 is below the award: taken again";
    EXPECT_EQ(shownAfter(2500), "1,500 *");
    EXPECT_EQ(shownAfter(2600), "1,500 *") << "1,500 is not below the award: kept";
    bar->dispose();
}

TEST(TopBarWidgetTest, RanksWithoutAPictureShowRankZeroAndOnlineFollowsTheEvents) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    const auto rankRegion = [&] {
        return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*bar->getRankImage()->getDrawable())
            .getRegion();
    };
    bar->setPlayerRank(5);
    EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[5]);
    for (int rank : {8, -1}) {
        bar->setPlayerRank(rank);
        EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[0]) << rank;
    }
    EXPECT_EQ(bed.logged("Unknown player rank"), 2);

    global::Zindo::getUser()->rank = 3;
    auto* dispatcher = global::Zindo::getEventDispatcher();
    dispatcher->publish(events::UserDataChangeEvent());
    dispatcher->publish(events::GameDataReceivedEvent());
    bed.frame();
    EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[3]);
    EXPECT_TRUE(bar->isUserOnline());
    const auto up = bar->getProfileButton()->getStyle()->imageUp;
    bar->setUserOnline(true);
    EXPECT_EQ(bar->getProfileButton()->getStyle()->imageUp, up) << "unchanged: not rebuilt";
    EXPECT_EQ(dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*up).getRegion(),
              global::Assets::texProfileGreen);

    auto state = std::make_shared<PlatformConnectionState>();
    dispatcher->publish(events::PlatformConnectionStateChangedEvent(state));
    bed.frame();
    EXPECT_FALSE(bar->isUserOnline());
    bar->dispose();
    dispatcher->publish(events::GameDataReceivedEvent());
    bed.frame();
    EXPECT_FALSE(bar->isUserOnline()) << "disposed: no longer listening";
}

TEST(TopBarWidgetTest, ButtonsSitBesideThePanelAndTapsReachTheHooks) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<ClickedTopBar>();
    bar->setNumberOfUserNotifications(4);
    bar->setPosition(0, bed.height() - 78.0f);
    bed.stage().addActor(bar);
    global::Zindo::getUser()->balance = 25000;
    global::Zindo::getEventDispatcher()->publish(events::BalanceChangeEvent());
    bed.frames(70);
    bed.screenshot("top-bar");
    const auto& panel = *bar->getCentralPanelImage();
    EXPECT_FLOAT_EQ(bar->getProfileButton()->getRight(), panel.getX());
    EXPECT_FLOAT_EQ(bar->getInfoButton()->getX(), panel.getRight());
    EXPECT_TRUE(bar->getUserNotificationBadge()->isVisible());

    bed.tap(*bar->getProfileButton());
    bed.settle();
    bed.tap(*bar->getInfoButton());
    EXPECT_EQ(bar->users, 1);
    EXPECT_EQ(bar->settings, 1);
    bar->dispose();
}

}  // namespace
}  // namespace brisora
