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
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora {
namespace {

using ui::popups::TopBarWidget;

// Counts the taps that reach the bar's two click hooks. The overrides replace the base handlers
// and only add one, so a tap can be checked by its count without whatever the base class would do
// with it.
class ClickedTopBar : public TopBarWidget {
public:
    void onClickUser() override { ++users; }
    void onClickSettings() override { ++settings; }
    int users = 0;
    int settings = 0;
};

// The label's text as drawn, not the user's balance, so the tests can see the two differ while a
// redraw is pending or the balance is frozen.
std::string balanceText(const TopBarWidget& bar) { return bar.getBalanceLabel()->getTextUtf8(); }

TEST(TopBarWidgetTest, ABurstOfBalanceChangesRedrawsOnceASecondAfterTheLast) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    EXPECT_FLOAT_EQ(bar->getWidth(), 603);
    EXPECT_FLOAT_EQ(bar->getHeight(), 78);
    EXPECT_EQ(balanceText(*bar), "0 *");
    // Setting the field announces nothing by itself; the bar learns of the new balance from the
    // event published below.
    global::Zindo::getUser()->balance = 1200;
    auto* dispatcher = global::Zindo::getEventDispatcher();
    // The publishes fall at 0, 0.2 and 0.4 s, and the loop ends at 0.6 s, so each new event
    // arrives well inside the one-second wait begun by the one before.
    for (int i = 0; i < 3; ++i) {
        dispatcher->publish(events::BalanceChangeEvent());
        bed.frames(12, 1.0f / 60);  // 0.2 s
    }
    // At 1.1 s from the first event but only 0.7 s from the third, a wait counted from the first
    // event would already have redrawn the label. The old text shows that each event starts the
    // wait again.
    bed.frames(30);  // 0.5 s after the last
    EXPECT_EQ(balanceText(*bar), "0 *") << "still waiting";
    // Another 40 frames bring the time since the third event to about 1.37 s, past the full
    // second.
    bed.frames(40);
    EXPECT_EQ(balanceText(*bar), "1,200 *");
    // The label alone can't tell one redraw from three with the same result, so the log line is
    // counted: three events, one update.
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
    // Sets the balance, announces it and runs 70 frames, about 1.17 s, so the delayed redraw has
    // happened before the text is read. Each call leaves its balance in the global user for the
    // steps after it.
    const auto shownAfter = [&](int64_t balance) {
        global::Zindo::getUser()->balance = balance;
        dispatcher->publish(events::BalanceChangeEvent());
        bed.frames(70);
        return balanceText(*bar);
    };
    // 300 is less than the award of 500, so subtracting now would give -200; the bar takes no
    // value and keeps its starting text.
    global::Zindo::getUser()->balance = 300;
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(true, 500));
    bed.frames(70);
    EXPECT_EQ(balanceText(*bar), "0 *") << "the award is not in the balance yet: nothing taken";
    // 1200 - 500 = 700.
    EXPECT_EQ(shownAfter(1200), "700 *") << "taken once the balance holds the award";
    // Taking the value afresh would give 1300 - 500 = 800, so 700 proves that the first value was
    // kept.
    EXPECT_EQ(shownAfter(1300), "700 *") << "kept through a later change";
    // Even a balance that has dropped below the award leaves the frozen value alone.
    EXPECT_EQ(shownAfter(400), "700 *");
    // The log carries the real balance beside the displayed one, which shows that the update did
    // run for 1300 and chose to keep 700.
    EXPECT_EQ(bed.logged("UpdateBalanceTask. Frozen: true. Balance: 1300. DisplayedBalance: 700. Amount: 500"), 1);
    // The last step left 400 in the global user, so the balance is put back before the release,
    // which shows whatever the user holds.
    global::Zindo::getUser()->balance = 1300;
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(false, 0));
    bed.frames(70);
    EXPECT_EQ(balanceText(*bar), "1,300 *");

    // Frozen again for a larger award: a value below it is taken again once the balance holds it.
    dispatcher->publish(events::FreezeBalanceStateChangedEvent(true, 1000));
    bed.frames(70);
    // 1300 - 1000 = 300, taken at once because the balance already covers the award.
    EXPECT_EQ(balanceText(*bar), "300 *");
    // The kept value is compared with the award: 300 is under 1000, so it is replaced by 1500 -
    // 1000 = 500.
    EXPECT_EQ(shownAfter(1500), "500 *") << "300 is below the award: taken again";
    // 500 is still under 1000, so the value is taken once more: 2500 - 1000 = 1500. From here it
    // is no longer below the award, and 2600 doesn't turn it into 1600.
    EXPECT_EQ(shownAfter(2500), "1,500 *");
    EXPECT_EQ(shownAfter(2600), "1,500 *") << "1,500 is not below the award: kept";
    bar->dispose();
}

TEST(TopBarWidgetTest, RanksWithoutAPictureShowRankZeroAndOnlineFollowsTheEvents) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    // Fetches the drawable on every call, since a rank change may put a new one in the image. The
    // cast is to a reference, so a drawable of another kind throws and fails the test.
    const auto rankRegion = [&] {
        return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*bar->getRankImage()->getDrawable())
            .getRegion();
    };
    bar->setPlayerRank(5);
    EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[5]);
    // One rank above those with a picture and one below zero: both must fall back to the picture
    // at index 0 instead of indexing the array out of range.
    for (int rank : {8, -1}) {
        bar->setPlayerRank(rank);
        EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[0]) << rank;
    }
    EXPECT_EQ(bed.logged("Unknown player rank"), 2);

    // From here the test no longer calls the setters: the rank of 3 and the online state have to
    // come from the published events.
    global::Zindo::getUser()->rank = 3;
    auto* dispatcher = global::Zindo::getEventDispatcher();
    dispatcher->publish(events::UserDataChangeEvent());
    dispatcher->publish(events::GameDataReceivedEvent());
    bed.frame();
    EXPECT_EQ(rankRegion(), global::Assets::texTopBarPlayerRank[3]);
    EXPECT_TRUE(bar->isUserOnline());
    // Holds the drawable itself, so the check after the repeated call compares identity: an equal
    // but newly built drawable would fail it.
    const auto up = bar->getProfileButton()->getStyle()->imageUp;
    bar->setUserOnline(true);
    EXPECT_EQ(bar->getProfileButton()->getStyle()->imageUp, up) << "unchanged: not rebuilt";
    EXPECT_EQ(dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*up).getRegion(),
              global::Assets::texProfileGreen);

    // A default-constructed state counts as not connected, so publishing it takes the bar offline
    // again.
    auto state = std::make_shared<PlatformConnectionState>();
    dispatcher->publish(events::PlatformConnectionStateChangedEvent(state));
    bed.frame();
    EXPECT_FALSE(bar->isUserOnline());
    bar->dispose();
    // The bar was last seen offline, so a handler still attached after dispose would show up here
    // by turning it online.
    dispatcher->publish(events::GameDataReceivedEvent());
    bed.frame();
    EXPECT_FALSE(bar->isUserOnline()) << "disposed: no longer listening";
}

TEST(TopBarWidgetTest, ButtonsSitBesideThePanelAndTapsReachTheHooks) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<ClickedTopBar>();
    bar->setNumberOfUserNotifications(4);
    // The bar is 78 high and y grows upwards, so this puts its top edge on the top of the screen.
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
    // Keeps the two taps apart, so the second is not taken as part of the first.
    bed.settle();
    bed.tap(*bar->getInfoButton());
    EXPECT_EQ(bar->users, 1);
    EXPECT_EQ(bar->settings, 1);
    bar->dispose();
}

// The parts on the centre panel at the bar's design size (one design unit a unit): the rank
// badge, the quality indicator and the balance at their offsets, the notification badge on the
// profile button's top-right corner; at twice the size the balance's font doubles with it.
TEST(TopBarWidgetTest, ThePanelsPartsStandAtTheirOffsetsAndTheBalanceFontFollowsTheBar) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    bar->setNumberOfUserNotifications(3);
    // The bar is on no stage in this test, so the layout is asked for directly before any position
    // is read.
    bar->validate();
    const auto& panel = *bar->getCentralPanelImage();
    // The rank badge, quality indicator and notification badge take their widths from the panel's
    // height, while the balance label takes its width from the panel's width.
    const float h = panel.getHeight();
    const auto& rank = *bar->getRankImage();
    EXPECT_FLOAT_EQ(rank.getX(), panel.getX() + 14);
    EXPECT_FLOAT_EQ(rank.getY(), panel.getY() + 17);
    EXPECT_FLOAT_EQ(rank.getWidth(), 0.65f * h);
    const auto& quality = *bar->getConnectionQualityButton();
    EXPECT_FLOAT_EQ(quality.getX(), panel.getX() + 69);
    EXPECT_FLOAT_EQ(quality.getY(), panel.getY() + 31);
    EXPECT_FLOAT_EQ(quality.getWidth(), 0.45f * h);
    const auto& balance = *bar->getBalanceLabel();
    EXPECT_FLOAT_EQ(balance.getX(), panel.getX() + 104);
    EXPECT_FLOAT_EQ(balance.getY(), panel.getY() + 22);
    EXPECT_FLOAT_EQ(balance.getWidth(), 0.61f * panel.getWidth());
    const auto& badge = *bar->getUserNotificationBadge();
    const auto& profile = *bar->getProfileButton();
    // The check is on the badge's centre, so it holds whatever the badge's size: 12 in from the
    // button's right edge.
    EXPECT_FLOAT_EQ(badge.getX() + badge.getWidth() / 2, profile.getRight() - 12);
    EXPECT_FLOAT_EQ(badge.getY() + badge.getHeight() / 2, profile.getTop() - 18) << "18 below the button's top";
    EXPECT_FLOAT_EQ(badge.getWidth(), 0.65f * h);

    // The three sizes build on each other, because the font scale changes only when it is more
    // than 0.1 from the bar's scale. From 1 to 2 it follows, from 2 to 1.05 it follows, but from
    // 1.05 to 1.1 the gap is 0.05 and it stays.
    bar->setSize(2 * 603, 2 * 78);
    bar->validate();
    EXPECT_FLOAT_EQ(balance.getFontScaleX(), 2) << "more than 0.1 off the bar's scale";
    bar->setSize(1.05f * 603, 1.05f * 78);
    bar->validate();
    EXPECT_FLOAT_EQ(balance.getFontScaleX(), 1.05f);
    bar->setSize(1.1f * 603, 1.1f * 78);
    bar->validate();
    EXPECT_FLOAT_EQ(balance.getFontScaleX(), 1.05f) << "within 0.1: left as it is";
    bar->dispose();
}

// A language change shows the balance again a second later, in that language's grouping; going
// online gives the profile button its green face in every state, the pressed one too.
TEST(TopBarWidgetTest, ALanguageChangeRewritesTheBalanceAndOnlineTurnsEveryFaceGreen) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto bar = std::make_shared<TopBarWidget>();
    // No balance event is published, so the redraw that follows can only come from the language
    // change.
    global::Zindo::getUser()->balance = 12345;
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frames(30);
    EXPECT_EQ(balanceText(*bar), "0 *") << "a second's wait";
    bed.frames(40);
    EXPECT_EQ(balanceText(*bar), "12.345 *");
    // The language is global, and other tests expect English grouping such as "1,200", so it is
    // put back.
    global::Zindo::changeLanguage(enums::Language::English);

    bar->setUserOnline(true);
    const auto& style = *bar->getProfileButton()->getStyle();
    // The up face is checked in the online test above; these three are sprite drawables, hence the
    // different cast.
    for (const auto* image : {&style.imageOver, &style.imageDown, &style.imageDisabled}) {
        const auto* tinted = dynamic_cast<const doz::scenes::scene2d::utils::SpriteDrawable*>(image->get());
        // A failed cast gives null, so the test must stop here before the sprite is read.
        ASSERT_NE(tinted, nullptr);
        EXPECT_EQ(tinted->getSprite()->getTexture(), global::Assets::texProfileGreen->getTexture());
        // Regions can share one texture, so a matching texture alone would not prove the face; the
        // region's corner coordinates do.
        EXPECT_FLOAT_EQ(tinted->getSprite()->getU(), global::Assets::texProfileGreen->getU()) << "the green face";
        EXPECT_FLOAT_EQ(tinted->getSprite()->getV(), global::Assets::texProfileGreen->getV());
    }
    bar->dispose();
}

}  // namespace
}  // namespace brisora
