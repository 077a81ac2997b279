// The application's dispatch of a push notification on the main screen. Each notification
// reaches the launcher as the system delivers one, and the game takes it from there as it does on
// a resume: a friend invitation opens the user view on its buddies tab, a play-and-wait turn
// sends the join request for its game to the platform server on loopback, a finished or refused
// play-and-wait game opens the play-and-wait list. A notification already handled, one that
// arrives during a game and one that arrives before the main screen exists are told apart.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/Brisora.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/TabbedViews.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/notifications/PushNotification.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using global::Zindo;
using ui::screens::MainScreen;
using ui::views::MainUserView;

constexpr const char* kFriendInvitation = R"({"UpdateFriendsStatus":{"Invitation":77}})";

// A play-and-wait payload of that turn-based type (by its wire id), with a game session id when
// one is given.
std::string playAndWaitPayload(int32_t type, const std::string& gameSessionId) {
    std::string turn = R"({"Type":)" + std::to_string(type) + R"(,"TurnBased":"1","SenderID":12)";
    if (!gameSessionId.empty()) turn += R"(,"SessionID":")" + gameSessionId + "\"";
    return R"({"TurnBased":)" + turn + "}}";
}

class BrisoraPushDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        nubo::core::notifications::PushNotification::resetForTests();
        ASSERT_TRUE(online.signIn(501));
        pushLauncher = launcher::LinuxLauncher::create(
            {}, [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; }, {});
        bed.game().helper().setLauncher(pushLauncher);
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
    }
    void TearDown() override {
        if (screen) screen->getGameView()->clearGames();
        game.reset();
        bed.setScreen(nullptr);
        screen.reset();
    }
    ~BrisoraPushDispatchTest() override { Authenticator::resetForTests(); }

    void openScreen() {
        screen = bed.showMainScreen();
        settle();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen || !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    void showMenu() {
        screen->setActiveView(screen->getViews().mainMenu);
        settle();
        ASSERT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    }
    // The system delivers a remote notification to the launcher; the game takes the launcher's
    // current one, as a resume does.
    void arrives(const std::string& payload) {
        const auto json = doz::utils::JsonReader().parse(payload);
        ASSERT_NE(json, nullptr) << payload;
        pushLauncher->didReceiveRemoteNotification(json.get(), nullptr);
        game->handleCurrentPushNotification();
        settle();
    }
    MainUserView* userView() const { return dynamic_cast<MainUserView*>(screen->getViews().mainUser.get()); }
    // The join requests for play-and-wait games the platform server has received, by their game
    // session id, after frames long enough for any sent one to arrive.
    std::vector<std::string> joinRequests(size_t expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::string> sessions;
        while (true) {
            sessions.clear();
            for (const std::string& frame : online.platform().received()) {
                const auto value = doz::utils::JsonReader().parse(frame);
                if (value && value->has("gameSessionId") && !value->has("status")) {
                    sessions.push_back(value->getString("gameSessionId", ""));
                }
            }
            if (sessions.size() >= expected || std::chrono::steady_clock::now() > deadline) return sessions;
            bed.frame(0.0f);
            std::this_thread::yield();
        }
    }
    int32_t logged(const std::string& line) { return bed.game().log().count(line); }

    testsupport::ScreenTestBed bed;
    testsupport::OnlineTestBed online{bed.game()};
    std::shared_ptr<launcher::LinuxLauncher> pushLauncher;
    std::unique_ptr<Brisora> game;
    std::unique_ptr<MainScreen> screen;
};

// Each kind of notification from the main menu: what the player gets, and whether it counts as
// handled (a join that names no game stays pending for the next chance).
TEST_F(BrisoraPushDispatchTest, EachNotificationOpensItsViewOrJoinsItsGameFromTheMenu) {
    openScreen();
    enum class Shows { Menu, Buddies, PlayAndWaitList };
    struct Case {
        const char* what;
        std::string payload;
        Shows shows;
        std::optional<std::string> joined;
        bool handled;
    };
    const Case cases[] = {
        {"friend invitation", kFriendInvitation, Shows::Buddies, std::nullopt, true},
        {"pick a score", playAndWaitPayload(0, "gs-pick"), Shows::Menu, "gs-pick", true},
        {"time running out", playAndWaitPayload(2, "gs-time"), Shows::Menu, "gs-time", true},
        {"nudge", playAndWaitPayload(3, "gs-nudge"), Shows::Menu, "gs-nudge", true},
        {"challenge accepted", playAndWaitPayload(4, "gs-accepted"), Shows::Menu, "gs-accepted", true},
        {"nudge without a game", playAndWaitPayload(3, ""), Shows::Menu, std::nullopt, false},
        {"game ended", playAndWaitPayload(1, "gs-end"), Shows::PlayAndWaitList, std::nullopt, true},
        {"request sent", playAndWaitPayload(5, "gs-request"), Shows::PlayAndWaitList, std::nullopt, true},
        {"match cancelled", playAndWaitPayload(6, "gs-cancel"), Shows::PlayAndWaitList, std::nullopt, true},
        {"challenge declined", playAndWaitPayload(7, "gs-declined"), Shows::PlayAndWaitList, std::nullopt, true},
    };
    size_t joins = 0;
    for (const Case& c : cases) {
        showMenu();
        if (c.shows == Shows::Buddies) userView()->setActiveTabSection(MainUserView::TabSection::PROFILE);
        arrives(c.payload);
        switch (c.shows) {
            case Shows::Menu: EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get()) << c.what; break;
            case Shows::Buddies:
                EXPECT_EQ(screen->getActiveView(), screen->getViews().mainUser.get()) << c.what;
                EXPECT_EQ(userView()->getActiveTabSection(), MainUserView::TabSection::FRIENDS) << c.what;
                break;
            case Shows::PlayAndWaitList:
                EXPECT_EQ(screen->getActiveView(), screen->getViews().playAndWait.get()) << c.what;
                break;
        }
        if (c.joined) ++joins;
        const std::vector<std::string> sessions = joinRequests(joins);
        ASSERT_EQ(sessions.size(), joins) << c.what;
        if (c.joined) {
            EXPECT_EQ(sessions.back(), *c.joined) << c.what;
        }
        EXPECT_EQ(game->getPendingPushNotification() == nullptr, c.handled) << c.what;
    }
    // The last join comes after all the others on the one channel: none but those above was sent.
    showMenu();
    arrives(playAndWaitPayload(3, "gs-last"));
    EXPECT_EQ(joinRequests(joins + 1),
              (std::vector<std::string>{"gs-pick", "gs-time", "gs-nudge", "gs-accepted", "gs-last"}));
    EXPECT_EQ(logged("PUSH. Invitation: 77"), 1);
    EXPECT_EQ(logged("WARN PUSH. ActiveAsyncGame: No gsid."), 1);
}

// The launcher keeps its last notification until another arrives, so every resume finds it
// again: the one handled already (the same id) is dropped without acting twice, and a join that
// could not be made is tried again.
TEST_F(BrisoraPushDispatchTest, ANotificationHandledAlreadyIsDroppedAndAPendingOneIsTriedAgain) {
    openScreen();
    arrives(kFriendInvitation);
    ASSERT_EQ(screen->getActiveView(), screen->getViews().mainUser.get());
    showMenu();
    game->handleCurrentPushNotification();
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get()) << "not opened twice";
    EXPECT_EQ(logged("PUSH. Handled: 1"), 1);
    EXPECT_EQ(logged("PUSH. Invitation: 77"), 1);
    EXPECT_EQ(game->getPendingPushNotification(), nullptr);

    arrives(playAndWaitPayload(3, ""));
    EXPECT_EQ(logged("WARN PUSH. ActiveAsyncGame: No gsid."), 1);
    game->handlePendingPushNotification();
    EXPECT_EQ(logged("WARN PUSH. ActiveAsyncGame: No gsid."), 2) << "still pending, tried again";
    arrives(playAndWaitPayload(3, "gs-later"));
    EXPECT_EQ(joinRequests(1), std::vector<std::string>{"gs-later"}) << "the only join sent";
}

// A notification that arrives while a game is played is marked handled and ignored: the game
// goes on, and nothing acts on it after the game either.
TEST_F(BrisoraPushDispatchTest, ANotificationDuringAGameIsMarkedHandledAndNeverActedOn) {
    openScreen();
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy}));
    settle();
    ASSERT_TRUE(screen->hasActiveGameSession());
    auto* gameView = screen->getActiveView();
    ASSERT_EQ(gameView, screen->getViews().game.get());

    arrives(kFriendInvitation);
    EXPECT_EQ(logged("PUSH. Ignoring."), 1);
    EXPECT_EQ(screen->getActiveView(), gameView) << "the game is not interrupted";
    EXPECT_EQ(game->getPendingPushNotification(), nullptr) << "marked handled";

    arrives(playAndWaitPayload(3, "gs-nudge"));
    EXPECT_EQ(logged("PUSH. Ignoring."), 2);

    // The game ends: the next resume finds the same notification and drops it.
    screen->getGameView()->clearGames();
    showMenu();
    game->handlePendingPushNotification();
    game->handleCurrentPushNotification();
    settle();
    EXPECT_EQ(logged("PUSH. Handled: 2"), 1);
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    arrives(playAndWaitPayload(3, "gs-after"));
    EXPECT_EQ(joinRequests(1), std::vector<std::string>{"gs-after"}) << "the nudge during the game joined nothing";
}

// Before the main screen exists the game is not ready: the notification stays pending, and the
// network start, which handles the pending one, acts on it once the screen is there.
TEST_F(BrisoraPushDispatchTest, ANotificationBeforeTheMainScreenWaitsUntilTheGameIsReady) {
    ASSERT_EQ(Zindo::getMainScreen(), nullptr);
    const auto json = doz::utils::JsonReader().parse(kFriendInvitation);
    pushLauncher->didReceiveRemoteNotification(json.get(), nullptr);
    game->handleCurrentPushNotification();
    ASSERT_NE(game->getPendingPushNotification(), nullptr) << "kept for later";
    EXPECT_EQ(logged("PUSH. Handling: 1"), 0);

    openScreen();
    showMenu();
    game->handlePendingPushNotification();
    settle();
    EXPECT_EQ(logged("PUSH. Handling: 1"), 1);
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainUser.get());
    EXPECT_EQ(userView()->getActiveTabSection(), MainUserView::TabSection::FRIENDS);
    EXPECT_EQ(game->getPendingPushNotification(), nullptr);
}

}  // namespace
}  // namespace brisora
