// The bet, online, with-buddies, play-and-wait and player search views on the real main screen,
// reached from the main menu with real taps and left with BACK or their back button, drawn in
// portrait and landscape. With no server to reach (this desktop has none configured), starting
// a game says so with the connection error, as the start checks do.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/PlayerSearchView.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;
using ui::views::MainMenuView;

class LobbyViewsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        if (GetParam()) bed.resize(1072, 603);
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        testsupport::installOnlineLobby();
        // Each carousel centres level 1, which has head-to-head configurations.
        gamesettings::Settings::betModeLevelId = 1;
        gamesettings::Settings::onlineWithRandomModeLevelId = 1;
        gamesettings::Settings::onlineWithBuddyModeLevelId = 1;
        gamesettings::Settings::playAndWaitModeLevelId = 1;
        screen = std::make_unique<MainScreen>(nullptr);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        // The menu offers the online modes; the platform itself cannot be reached.
        global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
        settle();
        menu = dynamic_cast<MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(global::Zindo::getReadyOnlineState());
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
        ui::InputGuard::resetForTests();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    }
    std::string orientation() const { return GetParam() ? "landscape" : "portrait"; }
    // The view is active and something is drawn where its carousel or list stands: the pixels
    // along the actor's middle line are not one flat colour.
    void expectDrawn(const MainScreen::ViewPtr& view, const doz::scenes::scene2d::Actor& actor, const std::string& name) {
        EXPECT_EQ(screen->getActiveView(), view.get()) << name;
        EXPECT_FALSE(menu->isVisible()) << name;
        const auto [x, y] = testsupport::ScreenTestBed::centreOf(actor);
        std::set<uint32_t> colours;
        for (int32_t dy = -100; dy <= 100; dy += 10) {
            const auto p = bed.pixel(static_cast<int32_t>(x), static_cast<int32_t>(y) + dy);
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
        EXPECT_GE(colours.size(), 3U) << name << ": the middle of its content is drawn";
        bed.screenshot("view-" + name + "-" + orientation());
    }
    // The middle card, level 1, opens its level.
    void openLevel(ui::widgets::carousel::CarouselWidget& carousel) {
        auto* card = carousel.getCenteredItem();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->getLevel(), nullptr);
        EXPECT_EQ(card->getLevel()->id, 1);
        bed.tap(*card);
        bed.frames(30, 0.05f);
        ASSERT_NE(carousel.getSelectedLevel(), nullptr);
    }
    // The message popup on show says the platform cannot be reached.
    void expectConnectionError(const std::string& name) {
        bed.frames(20, 0.05f);
        auto* message = dynamic_cast<ui::popups::MessagePopup*>(screen->getCurrentPopup());
        ASSERT_NE(message, nullptr) << name;
        EXPECT_EQ(message->getMessage(), global::Zindo::getText("CONNECTION_ERROR_GENERAL")) << name;
        bed.screenshot("view-" + name + "-unreachable-" + orientation());
        bed.key(doz::Input::Keys::BACK);
        bed.frames(20, 0.05f);
        EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    }
    void back(bool useKey, const MainScreen::ViewPtr& view) {
        if (useKey) {
            bed.key(doz::Input::Keys::BACK);
        } else {
            bed.tap(*view->getViewBackButton());
        }
        settle();
    }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
    MainMenuView* menu = nullptr;
};

TEST_P(LobbyViewsTest, BetAndOnlineViewsOpenALevelAndSayWhenTheServerCannotBeReached) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getBetButton());
    settle();
    auto* bet = dynamic_cast<ui::views::BetView*>(views.bet.get());
    ASSERT_NE(bet, nullptr);
    expectDrawn(views.bet, bet->getCarousel(), "bet");
    EXPECT_EQ(bet->getViewTitle()->getTextUtf8(), global::Zindo::getText("BET_MODE_TITLE"));
    EXPECT_FALSE(bet->getStartGameButton().isVisible()) << "no level open";
    openLevel(bet->getCarousel());
    EXPECT_TRUE(bet->getStartGameButton().isVisible());
    EXPECT_FALSE(bet->getStartGameButton().isDisabled());
    bed.screenshot("view-bet-level-" + orientation());
    bed.frame(1.0f);
    bed.tap(bet->getStartGameButton());
    expectConnectionError("bet");
    back(true, views.bet);
    bed.framesUntil(100, [&] { return !bet->getCarousel().isSwitchingMode(); }, 0.05f);
    EXPECT_EQ(bet->getCarousel().getPopupWidget(), nullptr) << "BACK closes the level first";
    EXPECT_EQ(screen->getActiveView(), views.bet.get());
    back(false, views.bet);
    EXPECT_EQ(screen->getActiveView(), menu);

    struct Mode {
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& button;
        const MainScreen::ViewPtr& view;
        std::string name;
        std::string title;
    };
    const std::vector<Mode> modes{{menu->getOnlineButton(), views.online, "online", "ONLINE_TITLE"},
                                  {menu->getWithBuddiesButton(), views.withBuddies, "with-buddies", "WITH_BUDDY"}};
    for (const Mode& mode : modes) {
        bed.tap(*mode.button);
        settle();
        auto* view = dynamic_cast<ui::views::OnlineView*>(mode.view.get());
        ASSERT_NE(view, nullptr);
        expectDrawn(mode.view, view->getCarousel(), mode.name);
        EXPECT_EQ(view->getViewTitle()->getTextUtf8(), global::Zindo::getText(mode.title));
        openLevel(view->getCarousel());
        bed.screenshot("view-" + mode.name + "-level-" + orientation());
        if (auto* random = dynamic_cast<ui::widgets::carousel::OnlineLevelPopupWidget*>(view->getCarousel().getPopupWidget())) {
            bed.frame(1.0f);
            bed.tap(random->getLowButton());
            expectConnectionError(mode.name);
        } else {
            EXPECT_NE(dynamic_cast<ui::widgets::carousel::WithBuddiesLevelPopupWidget*>(view->getCarousel().getPopupWidget()), nullptr);
        }
        back(true, mode.view);
        bed.framesUntil(100, [&] { return !view->getCarousel().isSwitchingMode(); }, 0.05f);
        EXPECT_EQ(view->getCarousel().getPopupWidget(), nullptr) << mode.name << ": BACK closes the level first";
        back(true, mode.view);
        EXPECT_EQ(screen->getActiveView(), menu) << mode.name;
    }
    EXPECT_NE(views.online, views.withBuddies) << "two views, each with its own carousel";
}

TEST_P(LobbyViewsTest, PlayAndWaitSlidesToItsCarouselAndBackAndThePlayerSearchOpensEmpty) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getPlayAndWaitButton());
    settle();
    auto* paw = dynamic_cast<ui::views::PlayAndWaitView*>(views.playAndWait.get());
    ASSERT_NE(paw, nullptr);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    expectDrawn(views.playAndWait, paw->getGamesWidget(), "play-and-wait");
    bed.frame(1.0f);
    bed.tap(paw->getCreateGameButton());
    EXPECT_TRUE(paw->isAnimating());
    bed.tap(paw->getCreateGameButton());
    settle();
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::CREATE_GAME);
    EXPECT_FALSE(paw->getCreateGameButton().isVisible());
    expectDrawn(views.playAndWait, paw->getCarousel(), "play-and-wait-create");
    openLevel(paw->getCarousel());
    back(true, views.playAndWait);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::CREATE_GAME) << "the level closes first";
    back(true, views.playAndWait);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    EXPECT_EQ(screen->getActiveView(), views.playAndWait.get());
    back(true, views.playAndWait);
    EXPECT_EQ(screen->getActiveView(), menu);

    bed.tap(*menu->getAddBuddiesButton());
    settle();
    auto* search = dynamic_cast<ui::views::PlayerSearchView*>(views.playerSearch.get());
    ASSERT_NE(search, nullptr);
    expectDrawn(views.playerSearch, *search->getViewTitle(), "player-search");
    EXPECT_EQ(search->getSearchField().getText(), "");
    EXPECT_TRUE(search->isRefreshing());
    back(false, views.playerSearch);
    EXPECT_FALSE(search->isRefreshing()) << "no refresh while hidden";
}

INSTANTIATE_TEST_SUITE_P(Orientations, LobbyViewsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace brisora
