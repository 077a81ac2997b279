// The main menu on the real main screen: offline and online states of its buttons and counters,
// the free-chips amount per rank, the start-up and online delays of the input guard, the
// analytics events of its buttons, the grid of its main buttons, the nearby button's one
// Bluetooth start, and the online buddies' bar clear of its button's label.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/User.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;
using ui::views::MainMenuView;

TEST(MainMenuViewAmountTest, TheFreeChipsAmountIsTheListItemOfTheRank) {
    const std::vector<int32_t> rewards{50, 100, 150, 200, 250, 300, 350, 400};
    struct Case {
        int32_t rank;
        int32_t amount;
    };
    for (const auto& [rank, amount] : {Case{3, 200}, Case{1, 100}, Case{7, 400}, Case{0, 0}, Case{8, 0}, Case{-1, 0}}) {
        EXPECT_EQ(MainMenuView::getFreeChipsAmount(rewards, rank), amount) << "rank " << rank;
    }
    EXPECT_EQ(MainMenuView::getFreeChipsAmount({}, 3), 0);
}

// The input guard on the game's time while it lives: taps a fraction of a second apart in that
// time are taps of a person.
struct MainMenuGuardClock {
    explicit MainMenuGuardClock(testsupport::ScreenTestBed& bed) {
        ui::InputGuard::setClockForTests([&bed] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    ~MainMenuGuardClock() { ui::InputGuard::resetForTests(); }
};

class MainMenuViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        screen = bed.showMainScreen(false);
        menu = dynamic_cast<MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
    }
    std::string text(const std::shared_ptr<doz::scenes::scene2d::ui::Label>& label) {
        return std::string(label->getText().toString());
    }
    int32_t analytics(const std::string& name) {
        int32_t count = 0;
        for (const auto& [event, parameters] : bed.game().helper().analytics) count += event == name ? 1 : 0;
        return count;
    }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
    MainMenuView* menu = nullptr;
};

TEST_F(MainMenuViewTest, TapsWaitForTheStartUpAndLeadToTheirViewsWithTheirEvents) {
    bed.tap(*menu->getStatisticsButton());
    EXPECT_EQ(analytics("click_statistics"), 0) << "inactive during the start-up wait";
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    EXPECT_TRUE(menu->isActive());
    bed.tap(*menu->getStatisticsButton());
    settle();
    EXPECT_EQ(analytics("click_statistics"), 1);
    EXPECT_EQ(screen->getActiveView(), screen->getViews().statistics.get());
}

TEST_F(MainMenuViewTest, OfflineTheOnlineButtonsAreDisabledAndTheCountersReadDashes) {
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    EXPECT_FALSE(menu->isOnlineEnabled());
    for (const auto* button : {menu->getBetButton().get(), menu->getOnlineButton().get(),
                               menu->getWithBuddiesButton().get(), menu->getPlayAndWaitButton().get()}) {
        EXPECT_TRUE(button->isDisabled());
    }
    EXPECT_TRUE(menu->getLeaderboardsButton()->isDisabled());
    EXPECT_FALSE(menu->getTrainingButton()->isDisabled());
    EXPECT_FALSE(menu->getHistoryButton()->isDisabled());
    EXPECT_EQ(text(menu->getOnlinePlayersLabel()), "--");
    EXPECT_EQ(text(menu->getWithBuddiesOnlinePlayersLabel()), "--");
    EXPECT_FALSE(menu->getWithBuddiesOnlinePlayersLabel()->isVisible());

    bed.tap(*menu->getLeaderboardsButton());
    settle();
    EXPECT_EQ(screen->getActiveView(), menu) << "a disabled button leads nowhere";

    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    bed.frames(2);
    EXPECT_TRUE(menu->isOnlineEnabled());
    EXPECT_FALSE(menu->getBetButton()->isDisabled());
    EXPECT_TRUE(menu->getWithBuddiesOnlinePlayersLabel()->isVisible());
    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(false));
    bed.frames(2);
    EXPECT_TRUE(menu->getBetButton()->isDisabled()) << "offline again";

    // Turning the window builds the main buttons anew: offline, they stay off.
    const auto* portraitBet = menu->getBetButton().get();
    bed.resize(1072, 603);
    bed.frames(3);
    ASSERT_NE(menu->getBetButton().get(), portraitBet) << "rebuilt for landscape";
    for (const auto* button : {menu->getBetButton().get(), menu->getOnlineButton().get(),
                               menu->getWithBuddiesButton().get(), menu->getPlayAndWaitButton().get()}) {
        EXPECT_TRUE(button->isDisabled());
    }
    EXPECT_FALSE(menu->getTrainingButton()->isDisabled());
}

TEST_F(MainMenuViewTest, WithoutAGameServerATapOnAGreyedOnlineEntrySaysOnlinePlayNeedsOne) {
    MainMenuGuardClock guardClock(bed);
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    // A server named but not reached yet: the greyed entries wait for it in silence.
    bed.tap(*menu->getOnlineButton());
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());

    gamesettings::Settings::BuildSettings build = gamesettings::Settings::getBuildSettings();
    build.gameServerNamed = false;
    gamesettings::Settings::setBuildSettings(build);
    const std::vector<std::pair<const char*, doz::scenes::scene2d::Actor*>> entries{
        {"bet", menu->getBetButton().get()},           {"online", menu->getOnlineButton().get()},
        {"with buddies", menu->getWithBuddiesButton().get()}, {"play and wait", menu->getPlayAndWaitButton().get()},
        {"leaderboards", menu->getLeaderboardsButton().get()}, {"add buddies", menu->getAddBuddiesButton().get()},
        {"rate us", menu->getRateUsButton().get()}};
    for (const auto& [name, button] : entries) {
        SCOPED_TRACE(name);
        // The rate-us entry shows only where the platform names a store page; it is shown here.
        if (!button->isVisible()) {
            button->setVisible(true);
            menu->invalidate();
            bed.frames(2);
        }
        bed.tap(*button);
        settle();
        auto* popup = dynamic_cast<ui::popups::MessagePopup*>(screen->getCurrentPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMessage(), global::Zindo::getText("ONLINE_NEEDS_GAME_SERVER"));
        EXPECT_EQ(screen->getActiveView(), menu) << "the entry stays greyed and leads nowhere";
        if (std::string(name) == "online") bed.screenshot("main-menu-online-needs-a-game-server");
        popup->close();
        settle();
    }
    // An entry that works offline is not held up.
    bed.tap(*menu->getHistoryButton());
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().history.get());
}

// The online buttons become usable once, held back for 400 ms; the same ready state told again
// changes nothing, and a tap right after it goes through.
TEST_F(MainMenuViewTest, ARepeatedReadyOnlineEventDoesNotHoldTapsBackAgain) {
    MainMenuGuardClock guardClock(bed);
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    bed.frame();
    ASSERT_FALSE(menu->getBetButton()->isDisabled());
    bed.frames(10, 0.05f);  // the 400 ms after the buttons became usable have passed

    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    bed.frame();
    bed.tap(*menu->getBetButton());
    settle();
    EXPECT_EQ(analytics("click_bet"), 1) << "the tap right after the repeated event was taken";
    EXPECT_EQ(screen->getActiveView(), screen->getViews().bet.get());
}

TEST_F(MainMenuViewTest, ThePlayAndWaitBadgeFollowsItsCount) {
    screen->setPlayAndWaitNotificationCount(3);
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 3);
    EXPECT_TRUE(menu->getPlayAndWaitBadge()->isVisible());
    screen->setPlayAndWaitNotificationCount(0);
    EXPECT_FALSE(menu->getPlayAndWaitBadge()->isVisible()) << "hidden at 0";
}

TEST_F(MainMenuViewTest, TheOnlineBuddiesBarSitsOnItsButtonsCornerClearOfTheLabelInEveryLanguage) {
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    for (const auto& [width, height] : {std::pair{testsupport::ScreenTestBed::kWindowWidth, testsupport::ScreenTestBed::kWindowHeight},
                                        std::pair{testsupport::ScreenTestBed::kWindowHeight, testsupport::ScreenTestBed::kWindowWidth}}) {
        bed.resize(width, height);
        for (const auto language : doz::utils::enumValues<enums::Language>()) {
            if (!enums::isLanguageSupported(language)) continue;
            global::Zindo::changeLanguage(language);
            bed.frames(2);
            const std::string name = std::to_string(width) + "x" + std::to_string(height) + " " +
                                     std::string(enums::toStringISO_639_1(language));
            ASSERT_TRUE(menu->getWithBuddiesBar()->isVisible()) << name;
            const auto button = testsupport::stageBoxOf(*menu->getWithBuddiesButton());
            const auto text = testsupport::drawnTextBox(*menu->getWithBuddiesButton()->getLabel());
            const auto bar = testsupport::stageBoxOf(*menu->getWithBuddiesBar());
            ASSERT_FALSE(text.empty()) << name;
            EXPECT_TRUE(bar.intersection(text).empty()) << name << ": the bar covers the label";
            // On the upper right corner: in the button's right half, across its top edge.
            EXPECT_GT(bar.left, 0.5f * (button.left + button.right)) << name;
            EXPECT_LE(bar.right, button.right) << name;
            EXPECT_LT(bar.bottom, button.top) << name;
            EXPECT_GT(bar.top, button.top) << name;
            EXPECT_TRUE(bar.containsBox(testsupport::stageBoxOf(*menu->getWithBuddiesIcon()), 0.5f)) << name;
            EXPECT_TRUE(bar.containsBox(testsupport::stageBoxOf(*menu->getWithBuddiesOnlinePlayersLabel()), 0.5f)) << name;
        }
        global::Zindo::changeLanguage(enums::Language::English);
        bed.frames(2);
        bed.screenshot("menu-buddies-bar-" + std::to_string(width) + "x" + std::to_string(height));
    }
}

TEST_F(MainMenuViewTest, TheFirstNearbyTapStartsBluetoothOnceAndTheLobbyFollowsItAfterAPause) {
    MainMenuGuardClock guardClock(bed);
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    settle();
    ASSERT_FALSE(global::Zindo::isNearbyReady()) << "no radio on this host";
    const auto& helper = bed.game().helper();
    bed.tap(*menu->getNearbyButton());
    EXPECT_EQ(helper.bluetoothStarts, 1);
    EXPECT_EQ(analytics("click_nearby"), 1);
    bed.frames(4, 0.05f);
    EXPECT_EQ(screen->getActiveView(), menu) << "0.2 s of the 0.3 s pause";
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().nearby.get());

    bed.key(doz::Input::Keys::BACK);
    settle();
    ASSERT_EQ(screen->getActiveView(), menu);
    bed.tap(*menu->getNearbyButton());
    EXPECT_EQ(helper.bluetoothStarts, 1) << "asked for once per run, ready or not";
    EXPECT_EQ(analytics("click_nearby"), 2);
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().nearby.get());
}

// The main buttons stand in a grid between the logo and the bottom bar: one column in portrait,
// two in landscape, where the fifth stands alone, centred, and the grid, counting half a row for
// it, sits a quarter of a row lower than three full rows would.
TEST_F(MainMenuViewTest, TheMainButtonsFillTheirGridAndALoneLastOneIsCentred) {
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape) bed.resize(1072, 603);
        bed.frames(3);
        const std::vector<doz::scenes::scene2d::ui::TextButton*> buttons{
            menu->getTrainingButton().get(), menu->getBetButton().get(), menu->getOnlineButton().get(),
            menu->getWithBuddiesButton().get(), menu->getPlayAndWaitButton().get()};
        const int32_t cols = landscape ? 2 : 1;
        const float w = buttons[0]->getWidth();
        const float h = buttons[0]->getHeight();
        ASSERT_GT(h, 0);
        const float top = menu->getGameLogo()->getY();
        const float bottom = menu->getHistoryButton()->getTop() + (landscape ? 0.04f : 0.02f) * menu->getHeight();
        const float gridHeight = 5 * h / static_cast<float>(cols);
        const float firstRow = top - 0.5f * (top - bottom - gridHeight) - h;
        const float left = 0.5f * menu->getWidth() - 0.5f * static_cast<float>(cols) * w;
        for (int32_t k = 0; k < 5; ++k) {
            const bool lone = landscape && k == 4;
            const float x = lone ? 0.5f * menu->getWidth() - 0.5f * w : left + static_cast<float>(k % cols) * w;
            EXPECT_NEAR(buttons[k]->getX(), x, 0.01f) << "button " << k;
            EXPECT_NEAR(buttons[k]->getY(), firstRow - static_cast<float>(k / cols) * h, 0.01f) << "button " << k;
            EXPECT_FLOAT_EQ(buttons[k]->getWidth(), w);
            EXPECT_FLOAT_EQ(buttons[k]->getHeight(), h);
        }
        // The bottom bar: statistics, leaderboards and history side by side, centred, no gaps.
        const auto& statistics = *menu->getStatisticsButton();
        const auto& leaderboards = *menu->getLeaderboardsButton();
        const auto& history = *menu->getHistoryButton();
        EXPECT_NEAR(leaderboards.getX(), statistics.getRight(), 0.01f);
        EXPECT_NEAR(history.getX(), leaderboards.getRight(), 0.01f);
        EXPECT_NEAR(statistics.getX() + history.getRight(), menu->getWidth(), 0.01f) << "centred";
        EXPECT_FLOAT_EQ(history.getY(), statistics.getY());
    }
}

// The menu lays out the view's own decorations first: with the banner on, its watermark stands
// centred in the banner area below the bottom bar, not at the menu's corner at its picture's size.
TEST_F(MainMenuViewTest, WithTheBannerOnTheWatermarkStandsCentredInTheBannerArea) {
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    screen->setShowAds(true);
    settle();
    const auto& logo = menu->getLogoWatermark();
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(logo->isVisible());
    const doz::math::Rectangle banner = menu->getBottomBannerRectangle();
    const float bannerY = banner.y - menu->getY() / menu->getScaleY();
    EXPECT_NEAR(logo->getX() + logo->getWidth() / 2, menu->getWidth() / 2, 0.01f);
    EXPECT_NEAR(logo->getY() + logo->getHeight() / 2, bannerY + banner.height / 2, 0.01f);
    EXPECT_LE(logo->getHeight(), banner.height + 0.01f);
    EXPECT_LE(logo->getTop(), menu->getStatisticsButton()->getY() + 0.01f) << "under the bottom bar";
    bed.screenshot("menu-banner-watermark");
}

// The free-chips tile belongs to the menu at rest: it leaves when the menu starts to go and comes
// back only once the menu has slid in again, not during the slide.
TEST_F(MainMenuViewTest, TheFreeChipsTileShowsOnlyWhileTheMenuIsShown) {
    bed.game().helper().rewardedAdsReady = true;
    const auto rewards = gamesettings::Settings::videoRewardsPerLevel;
    gamesettings::Settings::videoRewardsPerLevel = {50, 100};
    auto user = std::make_shared<User>();
    user->rank = 1;
    global::Zindo::setUser(user);
    bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
    screen->setActiveView(screen->getViews().statistics);
    settle();
    EXPECT_FALSE(menu->getWatchAdButton()->isVisible()) << "gone with the menu";
    screen->setActiveView(screen->getViews().mainMenu);
    bed.frame(0.05f);
    EXPECT_TRUE(screen->isAnimating());
    EXPECT_FALSE(menu->getWatchAdButton()->isVisible()) << "not while the menu slides in";
    settle();
    EXPECT_TRUE(menu->getWatchAdButton()->isVisible());
    gamesettings::Settings::videoRewardsPerLevel = rewards;
}

}  // namespace
}  // namespace brisora
