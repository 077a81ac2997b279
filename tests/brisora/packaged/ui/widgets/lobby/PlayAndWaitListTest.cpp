// The play-and-wait list of the real main screen's play-and-wait view, fed through the
// play-and-wait manager: rows made, ordered and dropped, the main menu's badge, the next game
// waiting, and the rows' actions sent to the loopback platform server, refused once the game has
// left the lists.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/Authenticator.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGameWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace brisora {
namespace {

using Game = AsyncGameManager::Game;
using RowState = PlayAndWaitGameData::State;
using nubo::core::enums::AsyncGameActivity;
using nubo::core::enums::AsyncGameStatus;

Game pawListGame(const std::string& gsid, int64_t matchId, AsyncGameActivity activity, int64_t current, bool won = false,
                 int64_t canNudge = 0) {
    Game game;
    game.gameSessionId = gsid;
    game.matchId = matchId;
    game.activity = activity;
    game.currentPlayerId = current;
    game.isWon = won;
    game.canNudgePlayerId = canNudge;
    game.matchConfigId = 7;
    game.entryFee = 600;
    game.round = 3;
    game.players.emplace();
    nubo::core::tournament::AsyncActiveMatchesResponse::PlayerData me, bo;
    me.clid = testsupport::ADA;
    me.name = "Ada";
    bo.clid = testsupport::BO;
    bo.name = "Bo[red]";
    bo.rank = 3;
    game.players->push_back(me);
    game.players->push_back(bo);
    return game;
}

template <typename Request>
Request pawListRequest(const std::string& gsid, int64_t matchId) {
    Request request;
    request.gsid = gsid;
    request.matchId = matchId;
    request.playerId = testsupport::BO;
    request.playerName = "Bo";
    request.playerRank = 3;
    request.configId = 8;
    return request;
}

AsyncGameManager::OutgoingRequest pawListOutgoing(const std::string& gsid, int64_t matchId, AsyncGameStatus status) {
    auto request = pawListRequest<AsyncGameManager::OutgoingRequest>(gsid, matchId);
    request.status = status;
    return request;
}

class PlayAndWaitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        ASSERT_TRUE(online.signIn(testsupport::ADA));
        testsupport::installOnlineLobby();
        screen = std::make_unique<ui::screens::MainScreen>(nullptr);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        bed.frames(10, 0.05f);
        view = dynamic_cast<ui::views::PlayAndWaitView*>(screen->getViews().playAndWait.get());
        menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
        AsyncGameManager::resetForTests();
        ui::InputGuard::resetForTests();
    }
    ~PlayAndWaitListTest() override { Authenticator::resetForTests(); }

    ui::widgets::lobby::PlayAndWaitGamesPane& pane() { return view->getGamesWidget().getGamesPane(); }
    std::vector<std::string> sessions() {
        std::vector<std::string> list;
        for (const auto& row : pane().getItems()) list.push_back(row->getGameSessionId());
        return list;
    }
    std::shared_ptr<ui::widgets::lobby::PlayAndWaitGameWidget> row(const std::string& gsid) {
        for (const auto& item : pane().getItems()) {
            if (item->getGameSessionId() == gsid) return item;
        }
        return nullptr;
    }
    void publishAll(std::vector<Game> games, AsyncGameManager::ClientRequests requests) {
        AsyncGameManager::getInstance().setActiveMatches(&games);
        AsyncGameManager::getInstance().setClientRequests(&requests);
        bed.frames(2);
    }
    void fill() {
        using testsupport::ADA;
        using testsupport::BO;
        AsyncGameManager::ClientRequests requests;
        requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("gs-g", 20));
        requests.outgoing->push_back(pawListOutgoing("GS-H", 21, AsyncGameStatus::Wait));
        requests.outgoing->push_back(pawListOutgoing("GS-I", 22, AsyncGameStatus::Accepted));
        requests.outgoing->push_back(pawListOutgoing("GS-J", 23, AsyncGameStatus::Rejected));
        publishAll({pawListGame("GS-A", 10, AsyncGameActivity::Active, ADA), pawListGame("GS-B", 11, AsyncGameActivity::Active, BO, false, BO),
                    pawListGame("GS-C", 12, AsyncGameActivity::Finished, 0, true), pawListGame("GS-D", 13, AsyncGameActivity::Finished, 0, true),
                    pawListGame("GS-E", 15, AsyncGameActivity::Reserved, 0), pawListGame("GS-F", 14, AsyncGameActivity::Active, BO)},
                   requests);
    }
    std::string platformFrame(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (online.platform().received().size() < count && std::chrono::steady_clock::now() < deadline) {
            bed.frame(0.0f);
            std::this_thread::yield();
        }
        return online.platform().received().size() >= count ? online.platform().received()[count - 1] : "";
    }
    void showView() {
        screen->showPlayAndWaitView(false);
        bed.frames(20, 0.05f);
    }

    testsupport::ScreenTestBed bed;
    testsupport::OnlineTestBed online{bed.game()};
    testsupport::TestWallClock clock;
    std::unique_ptr<ui::screens::MainScreen> screen;
    ui::views::PlayAndWaitView* view = nullptr;
    ui::views::MainMenuView* menu = nullptr;
};

TEST_F(PlayAndWaitListTest, RowsAreOrderedByStateThenNewestAndTheBadgeCountsThoseWaitingForThePlayer) {
    EXPECT_TRUE(view->getGamesWidget().getNoGamesLabel().isVisible());
    // The names' font reads colour tags while the rows are filled.
    auto& font = global::Assets::font24->getData();
    const bool markup = font.markupEnabled;
    font.markupEnabled = true;
    fill();
    font.markupEnabled = markup;
    EXPECT_EQ(sessions(), (std::vector<std::string>{"gs-g", "GS-J", "GS-A", "GS-D", "GS-C", "GS-B", "GS-F", "GS-H"}))
        << "a reserved match and an accepted challenge get no row";
    EXPECT_EQ(row("GS-A")->getState(), RowState::WaitingOnLocalPlayerMove);
    EXPECT_EQ(row("GS-B")->getState(), RowState::NudgeOpponent);
    EXPECT_EQ(row("GS-F")->getState(), RowState::WaitingOnOpponentMove);
    EXPECT_EQ(row("gs-g")->getState(), RowState::GameRequestReceived);
    EXPECT_EQ(row("GS-A")->getStakeLabel().getTextUtf8(), "600*");
    EXPECT_EQ(row("GS-H")->getStakeLabel().getTextUtf8(), "1.5K*") << "a request shows the configuration's range";
    EXPECT_EQ(row("GS-A")->getOpponentNameLabel().getTextUtf8(), "Bo[[red]") << "a name from the server is shown as written";
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 5) << "received, rejected, your turn and two won";
    EXPECT_FALSE(view->getGamesWidget().getNoGamesLabel().isVisible());
    EXPECT_TRUE(view->getGamesWidget().getScrollPane().isVisible());

    // The next game waiting for the player, after the given one and round the list.
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-A"), nullptr) << "the only one waiting";
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("unknown"), nullptr);
    std::vector<Game> games = AsyncGameManager::getInstance().getActiveMatches();
    games.push_back(pawListGame("GS-K", 9, AsyncGameActivity::Active, testsupport::ADA));
    games[0].gameSessionId = "gs-a";  // the same session in other letters updates its row
    AsyncGameManager::getInstance().setActiveMatches(&games);
    bed.frames(2);
    EXPECT_EQ(pane().getItems().size(), 9U);
    ASSERT_NE(pane().getNextWaitingPlayAndWaitGameData("GS-A"), nullptr);
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-A")->gameSessionId, "GS-K");
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-K")->gameSessionId, "gs-a") << "round the end";
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 6);

    // Matches and requests leave separately.
    AsyncGameManager::getInstance().setActiveMatches(nullptr);
    bed.frames(2);
    EXPECT_EQ(sessions(), (std::vector<std::string>{"gs-g", "GS-J", "GS-H"}));
    AsyncGameManager::getInstance().setClientRequests(nullptr);
    bed.frames(2);
    EXPECT_TRUE(pane().isEmpty());
    EXPECT_TRUE(view->getGamesWidget().getNoGamesLabel().isVisible());
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 0);
}

TEST_F(PlayAndWaitListTest, TheRowsActThroughThePlatformAndNotOnAGameThatLeftTheLists) {
    fill();
    showView();
    bed.screenshot("play-and-wait-list");
    const size_t before = online.platform().received().size();
    bed.frame(1.0f);
    bed.tap(row("GS-A")->getActionButton());
    const std::string join = platformFrame(before + 1);
    EXPECT_NE(join.find("GS-A"), std::string::npos) << join;
    EXPECT_TRUE(screen->isLoadingViewVisible()) << "until the server answers";
    screen->hideLoadingView();
    bed.frames(10, 0.05f);

    // Cancelling a challenge sent: the request goes, and 0.1 s later its row.
    bed.frame(1.0f);
    row("GS-H")->doAction();
    bed.frames(20, 0.05f);
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    bed.frame(1.0f);
    bed.tap(*question->getAcceptButton());
    const std::string cancel = platformFrame(before + 2);
    EXPECT_NE(cancel.find("GS-H"), std::string::npos) << cancel;
    bed.frames(20, 0.05f);
    EXPECT_EQ(row("GS-H"), nullptr);

    // The nudge question is open while the server's list drops the game: "yes" sends nothing.
    bed.frame(1.0f);
    row("GS-B")->doAction();
    bed.frames(20, 0.05f);
    question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    std::vector<Game> rest = {pawListGame("GS-A", 10, AsyncGameActivity::Active, testsupport::ADA)};
    AsyncGameManager::getInstance().setActiveMatches(&rest);
    bed.frames(2);
    EXPECT_EQ(row("GS-B"), nullptr);
    const size_t sent = online.platform().received().size();
    bed.frame(1.0f);
    bed.tap(*question->getAcceptButton());
    bed.frames(20, 0.05f);
    EXPECT_EQ(online.platform().received().size(), sent) << "no nudge for a game that is gone";
    EXPECT_TRUE(online.bed().log().contains("The game is no longer listed. GSID: GS-B"));
}

}  // namespace
}  // namespace brisora
