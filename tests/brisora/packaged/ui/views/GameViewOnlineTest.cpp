// The game view's online games on the real main screen against the loopback servers (the
// platform and game servers of the test, over TLS): a bet game started as the bet view starts it,
// its progress bar, play again refused and then accepted by the game server; a head-to-head game
// whose opponent asks for a rematch, accepted from the result panel and started, or declined by
// closing the table (and every later request for that match with it), or declined by looking for
// a new opponent instead; a rematch the opponent lets run out; rematch and play again refused for
// want of chips; and leaving the only running game, which remembers nothing of its match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/BuddyManager.h"
#include "brisora/Authenticator.h"
#include "brisora/Brisora.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/training/ZindoGame.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "brisora/ui/widgets/carousel/HeadToHeadLevelPopupWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoreProgressWidget.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/enums/AsyncGameActivity.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "support/LoopbackFrameServer.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/enums/CombinationType.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using enums::PlayerType;
using gamesettings::Settings;
using global::Zindo;
using nubo::zindo::enums::ZindoVariation;
using testsupport::ADA;
using testsupport::BO;
using ui::screens::MainScreen;
using ui::widgets::game::GameWidget;

// The platform's request kinds and answers on the wire.
constexpr int32_t kChallengeAnswerRequest = 5;
constexpr int32_t kAnswerAccept = 1;
constexpr int32_t kAnswerDecline = 2;
// A general request the tests send to know that everything sent before it has arrived.
constexpr int32_t kGeneralCategory = 1;
constexpr int32_t kGetLocalesCode = 26;

// The bet of the test's level: 100 chips for twice the stake at 200 points.
constexpr int32_t kBetId = 11;
constexpr int32_t kMultiplierId = 21;
constexpr int32_t kTargetScore = 200;

// An online controller whose seats the test sets, as the server's start would.
class SeatedGameController : public gamecontrollers::OnlineGameController {
public:
    using OnlineGameController::OnlineGameController;
    void seat(PlayerList players) {
        auto first = players.front();
        setPlayerList(std::move(players));
        setCurrentPlayer(std::move(first));
    }
};

class GameViewOnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        ASSERT_TRUE(online.signIn(ADA));
        Settings::enableAutoRoll = false;
        Settings::enableZeroScoreConfirmation = false;
        Settings::showGameHints = false;
        serverData();
        screen = bed.showMainScreen();
        settle();
        app = std::make_unique<Brisora>(Zindo::getPlatformHelper());
    }
    void TearDown() override {
        if (auto* view = screen != nullptr ? screen->getGameView() : nullptr) view->clearGames();
        for (auto& side : opponents) side->stop();
        app.reset();
        bed.setScreen(nullptr);
        screen.reset();
        referees.clear();
        AsyncGameManager::resetForTests();
        ui::InputGuard::resetForTests();
        Authenticator::resetForTests();
    }

    // The server's data of a signed-in player who may play both games: level 1 with the bet and
    // the head-to-head configuration 7 (Standard, 50 chips), the packaged rules, a leaderboard,
    // 5000 chips and 100 games.
    void serverData() {
        nubo::zindo::common::Level level;
        level.id = 1;
        level.bets.emplace(1);
        level.bets->at(0).id = kBetId;
        level.bets->at(0).value = 100;
        level.multipliers.emplace(1);
        level.multipliers->at(0).id = kMultiplierId;
        level.multipliers->at(0).win = 2.0;
        level.multipliers->at(0).conditions.emplace();
        level.multipliers->at(0).conditions->variation = ZindoVariation::Standard;
        level.multipliers->at(0).conditions->score = kTargetScore;
        auto data = std::make_shared<nubo::zindo::common::GameData>();
        data->levels = std::vector<nubo::zindo::common::Level>{level};
        data->gameConfigs = Zindo::getEmbeddedGameData()->gameConfigs;
        data->rematchTimeoutSec = 60;
        Zindo::setGameData(data);
        nubo::core::common::LevelInfo info;
        info.number = 1;
        info.name = "Level 1";
        Zindo::setLevelInfos({info});
        Zindo::setH2HConfigs({testsupport::onlineLobbyConfig(7, 1, ZindoVariation::Standard, "low", 50)});
        nubo::core::common::LeaderboardInfo board;
        board.name = "hi_score";
        Zindo::setLeaderboardInfos(std::make_shared<const std::vector<nubo::core::common::LeaderboardInfo>>(
            std::vector<nubo::core::common::LeaderboardInfo>{board}));
        Zindo::getUser()->balance = 5000;
        Zindo::getUser()->gameCount = 100;
        Zindo::updateUserReadyOnlineState();
        ASSERT_TRUE(Zindo::getReadyOnlineState());
    }
    std::shared_ptr<gamesettings::BetGameSettings> betSettings() const {
        auto settings = std::make_shared<gamesettings::BetGameSettings>();
        settings->config = config;
        const auto& level = Zindo::getGameData()->levels->front();
        settings->bet = level.bets->front();
        settings->multiplier = level.multipliers->front();
        return settings;
    }
    testsupport::ScriptedGameServer& referee(const std::string& session, std::vector<testsupport::ScriptedGameServer::Seat> seats) {
        referees.push_back(std::make_unique<testsupport::ScriptedGameServer>(online.serverCertificate(), session, config,
                                                                               std::move(seats), "session-501"));
        return *referees.back();
    }
    static nubo::core::net::HostAndPort endpointOf(testsupport::ScriptedGameServer& server, size_t seat = 0) {
        return nubo::core::net::HostAndPort("127.0.0.1", server.port(seat));
    }
    // The platform's answer that a head-to-head match of configuration 7 was joined, its game on
    // the referee's seat.
    static std::shared_ptr<nubo::core::tournament::MatchJoinResponse> joinAnswer(int64_t matchId, const std::string& session,
                                                                                 int32_t port, int64_t registrationId) {
        auto join = testsupport::loopbackJoin(matchId, registrationId, session, 50, port);
        join->gameConfigId = Zindo::getGameConfigId();
        join->matchConfigId = 7;
        return join;
    }

    // Frames of `seconds` (the wall clock moving with them), the game servers answering between
    // them, until `done`; false when it did not come within 20 s of real time.
    template <typename Done>
    bool play(Done done, float seconds = 1.0f / 60.0f) {
        return testsupport::serveFramesUntil(bed, wallClock, referees, done, seconds);
    }
    bool frames(int32_t count) {
        return play([n = 0, count]() mutable { return ++n > count; });
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
    }
    // A tap once the input guard takes one again, and the frames after it.
    void tap(const doz::scenes::scene2d::Actor& actor) {
        ASSERT_TRUE(frames(20));
        bed.tap(actor);
        ASSERT_TRUE(frames(20));
    }
    // Ada's turn by taps, once the roll button takes them: a roll, then the field that scores most.
    void rollAndPickTheBest(GameWidget& table) {
        ASSERT_TRUE(play([&] { return !table.getRollButton().isDisabled(); }));
        wallClock.advance(1100);
        tap(table.getRollButton());
        auto& sheet = table.getScoringTable();
        ASSERT_TRUE(play([&] { return !table.isRolling() && !sheet.getBubbles().empty(); }));
        const auto best = std::max_element(sheet.getBubbles().begin(), sheet.getBubbles().end(),
                                           [](const auto& a, const auto& b) { return a.value < b.value; });
        ASSERT_GT(best->value, 0);
        tap(*best->topButton);
    }
    // Frames until the table's result panel is on show, then the screen settled; whether it came.
    bool resultShown(GameWidget& table) {
        if (!play([&] { return table.getGameFinishedWidget() != nullptr && table.getGameFinishedWidget()->getStage() != nullptr; })) {
            return false;
        }
        settle();
        return true;
    }
    // The parameters of the newest analytics event of that name; null when none was logged.
    const std::map<std::string, std::string>* lastEvent(const std::string& name) {
        const auto& events = bed.game().helper().analytics;
        const auto found = std::find_if(events.rbegin(), events.rend(), [&](const auto& e) { return e.first == name; });
        return found != events.rend() ? &found->second : nullptr;
    }
    ui::views::GameView& gameView() { return *screen->getGameView(); }
    std::shared_ptr<GameWidget> shownTable() {
        const auto& tables = gameView().getGameWidgets();
        return tables.size() == 1 ? tables.front() : nullptr;
    }
    // The platform's frames that answer challenges, as (match id, answer).
    std::vector<std::pair<int64_t, int32_t>> challengeAnswers() {
        std::vector<std::pair<int64_t, int32_t>> answers;
        for (const auto& frame : online.platform().received()) {
            const auto json = doz::utils::JsonReader().parse(frame);
            if (json && json->getInt("request", -1) == kChallengeAnswerRequest && json->getInt("category", -1) == 2) {
                answers.emplace_back(json->getLong("matchId", -1), json->getInt("answer", -1));
            }
        }
        return answers;
    }
    bool answered(std::pair<int64_t, int32_t> answer) {
        return play([&] {
            const auto all = challengeAnswers();
            return std::find(all.begin(), all.end(), answer) != all.end();
        });
    }
    // The match requests (category 2) the platform server has received after its first `sent`
    // frames that `wanted` accepts.
    size_t platformCount(size_t sent, const std::function<bool(const doz::utils::JsonValue&)>& wanted) {
        const auto frames = online.platform().received();
        return static_cast<size_t>(
            std::count_if(frames.begin() + static_cast<std::ptrdiff_t>(sent), frames.end(), [&](const std::string& frame) {
                const auto json = doz::utils::JsonReader().parse(frame);
                return json && json->getInt("category", -1) == 2 && wanted(*json);
            }));
    }
    // The match requests the platform server has received after its first `sent` frames, once
    // everything the game sent until now has arrived: a request sent now on the same link comes
    // after all of them.
    std::vector<std::string> matchRequestsSince(size_t sent) {
        const auto isMarker = [](const std::string& frame) {
            const auto json = doz::utils::JsonReader().parse(frame);
            return json && json->getInt("category", -1) == kGeneralCategory && json->getInt("code", -1) == kGetLocalesCode;
        };
        std::vector<std::string> frames;
        const bool synced = PlatformConnectionManager::getInstance().sendGetLocalesRequest() && play([&] {
            frames = online.platform().received();
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(sent), frames.end(), isMarker);
        });
        if (!synced) return {"(the platform link did not answer)"};
        std::vector<std::string> requests;
        for (auto frame = frames.begin() + static_cast<std::ptrdiff_t>(sent); !isMarker(*frame); ++frame) {
            const auto json = doz::utils::JsonReader().parse(*frame);
            if (json && json->getInt("category", -1) == 2) requests.push_back(*frame);
        }
        return requests;
    }
    // Frames of `seconds` until the platform server has received such a request; whether it came.
    bool platformSent(size_t sent, const std::function<bool(const doz::utils::JsonValue&)>& wanted,
                      float seconds = 1.0f / 60.0f) {
        return play([&] { return platformCount(sent, wanted) > 0; }, seconds);
    }
    // Bo's request for a rematch of `oldMatch`, as the platform delivers it to the application.
    void rematchRequest(int64_t oldMatch, int64_t match) {
        auto request = std::make_shared<nubo::core::notifications::H2HChallengeReceivedNotification>();
        request->gameConfigId = Zindo::getGameConfigId();
        request->challenger.emplace();
        request->challenger->id = BO;
        request->challenger->name = "Bo";
        request->matchId = match;
        request->oldMatchId = oldMatch;
        request->matchConfigId = 7;
        request->manualMatchingType = nubo::core::enums::ManualMatchingType::Rematch;
        app->handlePlatformNotification(std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>(request));
    }
    // Bo's request for a rematch of the table's match 9001 (the new match 9100) reaches its panel.
    bool boAsksForARematch(GameWidget& table) {
        rematchRequest(9001, 9100);
        settle();
        return table.getRematchNotification() != nullptr && table.getRematchNotification()->matchId == 9100;
    }
    // A head-to-head match (`matchId`) between Ada (this device, in the game view) and Bo,
    // started on its referee: Ada's table, the game running.
    std::shared_ptr<GameWidget> runningHeadToHead(int64_t matchId, const std::string& session) {
        auto& server = referee(session, {{ADA, "Ada"}, {BO, "Bo"}});
        std::shared_ptr<gamecontrollers::OnlineGameController> ada;
        for (const size_t seat : {size_t{0}, size_t{1}}) {
            auto settings =
                testsupport::joinedSettings(config, joinAnswer(matchId, session, server.port(seat), 70 + static_cast<int64_t>(seat)));
            settings->matchConfigId = 7;
            settings->matchId = matchId;
            auto side = testsupport::RecordingOnlineGameController::create(settings);
            side->start();
            if (seat == 0) {
                ada = side;
            } else {
                opponents.push_back(side);
            }
        }
        if (!play([&] { return ada->isGameStarted() && opponents.back()->isGameStarted(); }, 0.0f)) return nullptr;
        screen->gameStarted(ada);
        settle();
        if (!frames(40)) return nullptr;
        const auto table = shownTable();
        return table && table->getController() == ada ? table : nullptr;
    }
    // The same match ended by its referee at once: Ada's table with the result panel.
    std::shared_ptr<GameWidget> finishedHeadToHead(int64_t matchId, const std::string& session) {
        const auto table = runningHeadToHead(matchId, session);
        if (table == nullptr) return nullptr;
        referees.back()->endGame();
        if (!play([&] {
                return shownTable() == table && table->getGameFinishedWidget() != nullptr &&
                       table->getGameFinishedWidget()->getStage() != nullptr;
            })) {
            return nullptr;
        }
        settle();
        return table;
    }

    testsupport::ScreenTestBed bed;
    testsupport::OnlineTestBed online{bed.game()};
    testsupport::TestWallClock wallClock;
    std::shared_ptr<const nubo::zindo::common::GameConfig> config = testsupport::packagedConfig(ZindoVariation::Standard);
    std::vector<std::unique_ptr<testsupport::ScriptedGameServer>> referees;
    std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>> opponents;
    std::unique_ptr<MainScreen> screen;
    std::unique_ptr<Brisora> app;
};

TEST_F(GameViewOnlineTest, ABetGameShowsItsProgressAndPlaysAgainWhenTheServerStartsTheNextGame) {
    // The bet view's start: the bet game on its server, then the game view.
    auto& first = referee("GS-BET-1", {{ADA, "Ada"}});
    first.playBetGame(true);
    auto settings = betSettings();
    settings->endpoint = endpointOf(first);
    screen->startBetGame(settings);
    ASSERT_TRUE(play([&] { return shownTable() != nullptr && screen->getActiveView() == &gameView(); })) << "the bet game started";
    settle();
    auto table = shownTable();
    ASSERT_EQ(table->getGameMode(), nubo::zindo::enums::ZindoGameMode::Bet);
    auto* bar = table->getScoreProgressWidget();
    ASSERT_NE(bar, nullptr) << "a bet table has the progress bar";
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getParent(), table.get());
    EXPECT_EQ(bar->getTargetScore(), kTargetScore);
    EXPECT_EQ(bar->getCurrentScore(), 0);
    EXPECT_EQ(bar->getProgressLabel()->getTextUtf8(), "0%");
    EXPECT_FLOAT_EQ(bar->getX() + bar->getWidth(), table->getRollButton().getX()) << "left of the roll button";
    EXPECT_FLOAT_EQ(bar->getY(), table->getRollButton().getY());
    EXPECT_GT(bar->getHeight(), table->getRollButton().getHeight());

    // Ada rolls and picks the best field by taps: the bar shows her total of the target.
    ASSERT_NO_FATAL_FAILURE(rollAndPickTheBest(*table));
    auto& sheet = table->getScoringTable();
    ASSERT_TRUE(play([&] { return first.game().getPlayerScores().front().score > 0 && bar->getCurrentScore() > 0; }))
        << "the server's answer";
    ASSERT_TRUE(frames(30));  // the bar's filling has arrived
    const int32_t total = first.game().getPlayerScores().front().score;
    EXPECT_EQ(sheet.getTotalScore(1), total);
    EXPECT_EQ(bar->getCurrentScore(), total);
    EXPECT_EQ(bar->getProgressLabel()->getTextUtf8(), std::to_string(total * 100 / kTargetScore) + "%");
    EXPECT_FALSE(bar->isAnimating());
    bed.screenshot("table-bet-progress");

    // The server ends the game; the result panel offers play again.
    first.endGame();
    ASSERT_TRUE(resultShown(*table));
    auto* panel = table->getGameFinishedWidget();
    ASSERT_NE(panel->getPlayAgainButton(), nullptr);
    ASSERT_FALSE(panel->getPlayAgainButton()->isDisabled());
    bed.screenshot("table-bet-finished");

    // Play again, and the next game's server refuses to start it: the table stays, usable again.
    auto& refusing = referee("GS-BET-2", {{ADA, "Ada"}});
    refusing.playBetGame(false);
    Zindo::setDefaultZindoEndpoint(endpointOf(refusing));
    tap(*panel->getPlayAgainButton());
    ASSERT_TRUE(play([&] { return refusing.betStartRequests() == 1 && !panel->getPlayAgainButton()->isDisabled(); }))
        << "the refused start gives the table back";
    EXPECT_EQ(shownTable(), table);
    EXPECT_EQ(table->getGameFinishedWidget(), panel);

    // Again, and the next server starts it: its table takes the old one's place.
    auto& accepting = referee("GS-BET-3", {{ADA, "Ada"}});
    accepting.playBetGame(true);
    Zindo::setDefaultZindoEndpoint(endpointOf(accepting));
    tap(*panel->getPlayAgainButton());
    EXPECT_TRUE(panel->getPlayAgainButton()->isDisabled()) << "the table waits for the new game";
    ASSERT_TRUE(play([&] { return shownTable() != nullptr && shownTable() != table; })) << "the next game started";
    settle();
    const auto next = shownTable();
    EXPECT_EQ(next->getController()->getGameSessionId(), "GS-BET-3");
    EXPECT_TRUE(next->getController()->isGameInProgess());
    const auto nextSettings = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(next->getController()->getGameSettings());
    ASSERT_NE(nextSettings, nullptr);
    EXPECT_EQ(nextSettings->bet->id, kBetId) << "the same bet";
    EXPECT_EQ(nextSettings->multiplier->id, kMultiplierId);
    ASSERT_NE(next->getScoreProgressWidget(), nullptr);
    EXPECT_EQ(next->getScoreProgressWidget()->getCurrentScore(), 0);
    EXPECT_EQ(accepting.betStartRequests(), 1);
    EXPECT_EQ(screen->getActiveView(), &gameView());

    // Leaving the new game goes home; the bet view takes taps again afterwards.
    tap(next->getUtilityButtons().getLeaveButton());
    settle();
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), Zindo::getText("RISK_MODE_QUIT_MESSAGE"));
    tap(*question->getAcceptButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    tap(*menu->getBetButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), screen->getViews().bet.get());
    auto* betView = dynamic_cast<ui::views::BetView*>(screen->getViews().bet.get());
    ASSERT_NE(betView, nullptr);
    auto* card = betView->getCarousel().getCenteredItem();
    ASSERT_NE(card, nullptr);
    tap(*card);
    settle();
    EXPECT_NE(betView->getCarousel().getSelectedLevel(), nullptr) << "the level card took the tap";
    EXPECT_TRUE(betView->getStartGameButton().isVisible());
    // The level's targets are the Standard variant's: the player picks it on the popup.
    auto* popup = betView->getCarousel().getBetPopup();
    ASSERT_NE(popup, nullptr);
    for (const auto& each : popup->getVariationSelector().getButtons()) {
        if (each.variation == ZindoVariation::Standard) tap(*each.button);
    }
    settle();
    ASSERT_EQ(popup->getVariation(), ZindoVariation::Standard) << "the popup took the tap";
    EXPECT_FALSE(betView->getStartGameButton().isDisabled()) << "a new bet game can be started";
    betView->getCarousel().closeLevelPopupWidget();
    settle();
    tap(*screen->getViews().bet->getViewBackButton());
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get()) << "the bet view's back button took the tap";
}

// A second five-of-a-kind pays its extra bonus on the roll (American rules): the bar shows the
// sheet's new total, not the bonus alone.
TEST_F(GameViewOnlineTest, ASecondFiveOfAKindMovesTheBetBarToTheSheetsNewTotal) {
    config = testsupport::packagedConfig(ZindoVariation::American);
    auto& server = referee("GS-BET-Z", {{ADA, "Ada"}});
    server.playBetGame(true);
    server.setNextRolls({{6, 6, 6, 6, 6}, {5, 5, 5, 5, 5}});
    auto settings = betSettings();
    settings->endpoint = endpointOf(server);
    screen->startBetGame(settings);
    ASSERT_TRUE(play([&] { return shownTable() != nullptr && screen->getActiveView() == &gameView(); }));
    settle();
    auto table = shownTable();
    auto* bar = table->getScoreProgressWidget();
    ASSERT_NE(bar, nullptr);
    auto& sheet = table->getScoringTable();
    const auto rollAndWait = [&] {
        ASSERT_TRUE(play([&] { return !table->getRollButton().isDisabled(); }));
        wallClock.advance(1100);
        tap(table->getRollButton());
        ASSERT_TRUE(play([&] { return !table->isRolling() && !sheet.getBubbles().empty(); }));
    };

    // Five sixes, written into the five-of-a-kind field.
    rollAndWait();
    const int32_t zindo = doz::utils::enumId(nubo::zindo::enums::CombinationType::Zindo);
    const auto& bubbles = sheet.getBubbles();
    const auto field = std::find_if(bubbles.begin(), bubbles.end(), [&](const auto& b) { return b.comb == zindo; });
    ASSERT_NE(field, bubbles.end()) << "the five-of-a-kind field is offered";
    ASSERT_GT(field->value, 0);
    tap(*field->topButton);
    ASSERT_TRUE(play([&] { return sheet.getZindoScore(1) > 0 && bar->getCurrentScore() > 0; }));
    const int32_t afterFirst = sheet.getTotalScore(1);

    // Five fives on the next turn: the extra bonus goes onto the sheet at once, and the bar with it.
    rollAndWait();
    ASSERT_TRUE(frames(30));
    const int32_t total = sheet.getTotalScore(1);
    ASSERT_GT(total, afterFirst) << "the extra bonus is on the sheet";
    EXPECT_EQ(bar->getCurrentScore(), total) << "the bar shows the new total, not the bonus alone";
    EXPECT_EQ(bar->getProgressLabel()->getTextUtf8(), std::to_string(total * 100 / kTargetScore) + "%");
}

// A finished online game is recorded with the result its table shows: the game's end event
// names it, a bet game's event too, and no line of the log calls it unknown.
TEST_F(GameViewOnlineTest, AWonHeadToHeadGameIsRecordedAsWon) {
    const auto table = runningHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    // Ada scores on her turn; the server ends the game then, Bo still on 0.
    ASSERT_NO_FATAL_FAILURE(rollAndPickTheBest(*table));
    ASSERT_TRUE(play([&] { return referees.back()->game().getPlayerScores().front().score > 0; }));
    referees.back()->endGame();
    ASSERT_TRUE(resultShown(*table));
    ASSERT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), nubo::core::enums::GameResultStatus::Won);

    tap(*table->getGameFinishedWidget()->getCloseButton());
    settle();
    ASSERT_TRUE(gameView().getGameWidgets().empty());
    const auto* finish = lastEvent("game_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->at("result"), "Won");
    EXPECT_EQ(finish->at("cancelled"), "false");
    EXPECT_EQ(bed.game().log().count("GameResultStatus: "), 1) << "the result's one line";
    EXPECT_EQ(bed.game().log().count("ERRO GameResultStatus"), 0);
}

// A result the server sends for a table's session, its id in other case, ends that table's game
// as the table does: the result panel from its rows, no reconnecting overlay left up.
TEST_F(GameViewOnlineTest, AResultTheServerSendsForATablesSessionShowsThatTablesPanel) {
    const auto table = runningHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    nubo::core::general::GameResultResponse result;
    result.status = nubo::core::enums::Status::OK;
    result.gsid = "gs-h2h-1";
    result.data.emplace(2);
    result.data->at(0).clid = ADA;
    result.data->at(0).result = nubo::core::enums::GameResultStatus::Won;
    result.data->at(0).rank = 1;
    result.data->at(1).clid = BO;
    result.data->at(1).result = nubo::core::enums::GameResultStatus::Lost;
    result.data->at(1).rank = 2;
    ASSERT_TRUE(screen->handleGameResultResponse(result));
    EXPECT_FALSE(table->isReconnectingOverlayShown());
    ASSERT_TRUE(resultShown(*table));
    EXPECT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), nubo::core::enums::GameResultStatus::Won);
}

TEST_F(GameViewOnlineTest, ALostBetGameIsRecordedAsLostInBothEvents) {
    auto& server = referee("GS-BET-1", {{ADA, "Ada"}});
    server.playBetGame(true);
    auto settings = betSettings();
    settings->endpoint = endpointOf(server);
    screen->startBetGame(settings);
    ASSERT_TRUE(play([&] { return shownTable() != nullptr && screen->getActiveView() == &gameView(); }));
    settle();
    const auto table = shownTable();
    // The server ends the game short of the target: the stake is lost.
    server.endGame();
    ASSERT_TRUE(resultShown(*table));
    ASSERT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), nubo::core::enums::GameResultStatus::Lost);

    tap(*table->getGameFinishedWidget()->getCloseButton());
    settle();
    ASSERT_TRUE(gameView().getGameWidgets().empty());
    const auto* bet = lastEvent("bet_game_standard");
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->at("mul_res"), "2-lost") << "the win factor 2 and the result";
    const auto* finish = lastEvent("game_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->at("result"), "Lost");
    EXPECT_EQ(finish->at("cancelled"), "false");
    EXPECT_EQ(bed.game().log().count("ERRO GameResultStatus"), 0);
}

TEST_F(GameViewOnlineTest, ARematchRequestIsAcceptedFromTheResultPanelAndItsMatchReplacesTheTable) {
    const auto table = finishedHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    auto* panel = table->getGameFinishedWidget();
    ASSERT_NE(panel->getRematchButton(), nullptr);

    // Bo asks for a rematch: the platform's challenge reaches the panel of this match's table.
    rematchRequest(9001, 9100);
    settle();
    ASSERT_NE(table->getRematchNotification(), nullptr);
    EXPECT_EQ(table->getRematchNotification()->matchId, 9100);
    EXPECT_EQ(app->getPendingChallenges().size(), 1u) << "waiting for its match";
    EXPECT_FALSE(screen->hasCurrentPopup()) << "no challenge popup: the panel shows the request";
    EXPECT_EQ(panel->getRematchButton()->getText().toString().rfind(Zindo::getText("ACCEPT_REMATCH"), 0), 0u);
    bed.screenshot("table-online-rematch-asked");

    // Ada accepts with the panel's rematch button: the platform hears the answer.
    ASSERT_FALSE(panel->getRematchButton()->isDisabled());
    tap(*panel->getRematchButton());
    ASSERT_TRUE(answered({9100, kAnswerAccept})) << "the acceptance reaches the platform";
    const auto answers = challengeAnswers();
    EXPECT_TRUE(std::none_of(answers.begin(), answers.end(), [](const auto& answer) { return answer.second == kAnswerDecline; }));

    // The platform joins the rematch: its game starts on its server and takes the table's place.
    auto& rematch = referee("GS-H2H-2", {{ADA, "Ada"}, {BO, "Bo"}});
    auto boSettings = testsupport::joinedSettings(config, joinAnswer(9100, "GS-H2H-2", rematch.port(1), 81));
    boSettings->matchConfigId = 7;
    auto bo = testsupport::RecordingOnlineGameController::create(boSettings);
    opponents.push_back(bo);
    bo->start();
    app->handlePlatformMatchResponse(std::shared_ptr<const nubo::core::tournament::MatchJoinResponse>(
        joinAnswer(9100, "GS-H2H-2", rematch.port(0), 80)));
    ASSERT_TRUE(play([&] { return shownTable() != nullptr && shownTable() != table; })) << "the rematch's table";
    settle();
    const auto next = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(shownTable()->getController());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getMatchId(), 9100);
    EXPECT_EQ(next->getGameSessionId(), "GS-H2H-2");
    EXPECT_TRUE(next->isGameInProgess());
    EXPECT_TRUE(app->getPendingChallenges().empty());
}

TEST_F(GameViewOnlineTest, ClosingTheTableDeclinesItsRematchRequestAndEveryLaterOneForThatMatch) {
    const auto table = finishedHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(boAsksForARematch(*table));

    tap(*table->getGameFinishedWidget()->getCloseButton());
    settle();
    ASSERT_TRUE(answered({9100, kAnswerDecline})) << "closing the table declined the request";
    EXPECT_TRUE(gameView().getGameWidgets().empty());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    EXPECT_EQ(gameView().getClosedH2HMatches().count(9001), 1u);

    // Bo asks again for the same old match: declined at once, nothing shown.
    rematchRequest(9001, 9101);
    settle();
    ASSERT_TRUE(answered({9101, kAnswerDecline}));
    EXPECT_FALSE(screen->hasCurrentPopup());
}

// Leaving the only running game asks first, gives the game up and goes home. It answers nothing
// and does not remember the match: Bo's later challenge for it is shown like any challenge of his.
TEST_F(GameViewOnlineTest, LeavingTheOnlyGameGoesHomeAndALaterChallengeForItsMatchIsShown) {
    nubo::core::common::BuddyInfoEx bo;
    bo.clid = BO;
    bo.userName = "Bo";
    bo.level = 1;
    bo.online = true;
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{bo});
    const auto table = runningHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->isGameFinished());

    tap(table->getUtilityButtons().getLeaveButton());
    settle();
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), Zindo::getText("ONLINE_MODE_QUIT_MESSAGE"));
    EXPECT_EQ(question->getAcceptButtonText(), Zindo::getText("OK"));
    EXPECT_EQ(question->getCancelButtonText(), Zindo::getText("CANCEL"));
    tap(*question->getAcceptButton());
    settle();
    EXPECT_TRUE(gameView().getGameWidgets().empty());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    EXPECT_TRUE(gameView().getClosedH2HMatches().empty()) << "leaving remembers no match";
    const auto* finish = lastEvent("game_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->at("cancelled"), "true") << "the game was given up";

    // Bo challenges Ada again, for the old match: an ordinary challenge, put to her.
    rematchRequest(9001, 9101);
    settle();
    auto* challenge = dynamic_cast<ui::popups::ChallengePopup*>(screen->getCurrentPopup());
    ASSERT_NE(challenge, nullptr) << "the challenge is shown, not declined";
    EXPECT_EQ(challenge->getData().matchId, 9101);
    EXPECT_EQ(challenge->getData().challengerName, "Bo");
    EXPECT_EQ(matchRequestsSince(0), std::vector<std::string>{}) << "nothing answered for the player";
    bed.screenshot("table-online-left-then-challenged");
}

TEST_F(GameViewOnlineTest, PlayAgainInsteadDeclinesTheRematchRequestAndLooksForANewOpponent) {
    const auto table = finishedHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(boAsksForARematch(*table));
    auto* panel = table->getGameFinishedWidget();
    const size_t sent = online.platform().received().size();

    tap(*panel->getPlayAgainButton());
    ASSERT_TRUE(answered({9100, kAnswerDecline})) << "the request declined";
    auto* popup = table->getCarouselPopupWidget();
    ASSERT_NE(popup, nullptr) << "the level popup looks for a new opponent over the table";
    EXPECT_EQ(popup->getParent(), table.get());
    ASSERT_TRUE(platformSent(sent, [](const doz::utils::JsonValue& json) {
        return json.getInt("request", -1) == 2 && json.getInt("matchConfigId", -1) == 7 && !json.has("challengedPlayerId");
    })) << "a match registration for a new opponent";
    EXPECT_EQ(shownTable(), table);
    bed.frames(3);
    bed.screenshot("table-online-play-again-overlay");
}

// Revenge, and Bo lets the challenge run out: the game's start time-out withdraws the registration,
// Bo's refusal shows for a moment, and the table closes as the player's close would. The game
// goes on: the menu takes the next game.
TEST_F(GameViewOnlineTest, ARematchTheOpponentLetsExpireClosesTheTableAndTheGameGoesOn) {
    // Only the game view holds the table, as in the game.
    std::weak_ptr<GameWidget> weakTable = finishedHeadToHead(9001, "GS-H2H-1");
    const auto table = [&] { return weakTable.lock(); };
    ASSERT_NE(table(), nullptr);
    auto* panel = table()->getGameFinishedWidget();
    ASSERT_NE(panel->getRematchButton(), nullptr);
    ASSERT_FALSE(panel->getRematchButton()->isDisabled());
    const size_t sent = online.platform().received().size();

    // The rematch screen over the table challenges Bo to a rematch of match 9001.
    tap(*panel->getRematchButton());
    auto* overlay = dynamic_cast<ui::widgets::carousel::HeadToHeadLevelPopupWidget*>(table()->getCarouselPopupWidget());
    ASSERT_NE(overlay, nullptr) << "the rematch screen";
    EXPECT_EQ(overlay->getParent(), table().get());
    EXPECT_EQ(panel->getStage(), nullptr) << "in the result panel's place";
    EXPECT_EQ(overlay->getState(), ui::widgets::carousel::HeadToHeadLevelPopupWidget::State::MATCHING);
    auto& state = overlay->getMatchingWidget().getMatchStateLabel();
    EXPECT_EQ(state.getTextUtf8(), Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", std::string("Bo")));
    const auto rematchOf9001 = [](const doz::utils::JsonValue& json) {
        return json.getInt("request", -1) == 2 && json.getLong("challengedPlayerId", -1) == BO &&
               json.getLong("oldMatchId", -1) == 9001 && json.getInt("manualMatchingType", -1) == 1;
    };
    ASSERT_TRUE(platformSent(sent, rematchOf9001)) << "the challenge reaches the platform";
    EXPECT_EQ(platformCount(sent, rematchOf9001), 1u);
    bed.screenshot("table-online-rematch-waiting");

    // The platform registers the challenge; Bo never answers.
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":9200,"registrationId":90,"matchConfigId":7,)"
        R"("matchMakingMode":1,"manualMatchingType":1,"challengedPlayerId":502,"synchroType":0,"oldMatchId":9001})"));
    ASSERT_TRUE(play([&] { return overlay->getGameController() != nullptr && overlay->getGameController()->getRegistrationId() == 90; }));
    const auto unregistered = [](const doz::utils::JsonValue& json) {
        return json.getInt("request", -1) == 3 && json.getLong("registrationId", -1) == 90;
    };
    ASSERT_TRUE(platformSent(sent, unregistered, 0.5f)) << "the registration is withdrawn when the time is up";
    EXPECT_EQ(state.getTextUtf8(), Zindo::getFormattedText("X_IS_NOT_IN_MOOD_FOR_PLAYING", std::string("Bo")));
    EXPECT_EQ(shownTable(), table()) << "the answer is shown for a moment";

    ASSERT_TRUE(play([&] { return gameView().getGameWidgets().empty(); }, 0.5f)) << "then the table closes";
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    EXPECT_EQ(table(), nullptr) << "and is gone";
    EXPECT_EQ(gameView().getClosedH2HMatches().count(9001), 1u) << "closed as the player's close would";
    EXPECT_TRUE(challengeAnswers().empty());

    // The game goes on: the next game starts on the game view.
    auto training = std::make_shared<gamesettings::TrainingGameSettings>();
    training->config = config;
    screen->startTrainingGame(training, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    settle();
    ASSERT_NE(shownTable(), nullptr);
    EXPECT_EQ(screen->getActiveView(), &gameView());
    EXPECT_TRUE(shownTable()->getController()->isGameInProgess());
}

// Fewer chips than the game's entry fee: rematch and play again ask for chips, and nothing is
// started, declined or put over the table.
TEST_F(GameViewOnlineTest, RematchAndPlayAgainWithTooFewChipsAskForChipsAndStartNothing) {
    const auto table = finishedHeadToHead(9001, "GS-H2H-1");
    ASSERT_NE(table, nullptr);
    auto* panel = table->getGameFinishedWidget();
    ASSERT_NE(panel->getRematchButton(), nullptr);
    ASSERT_NE(panel->getPlayAgainButton(), nullptr);
    Zindo::getUser()->balance = 40;  // the fee is 50
    // Rematch first (its tap ends the rematch offer); play again then with Bo's request waiting,
    // which a started play again would decline.
    for (const bool rematch : {true, false}) {
        const char* offer = rematch ? "rematch" : "play again";
        if (!rematch) {
            ASSERT_TRUE(boAsksForARematch(*table));
        }
        auto& button = rematch ? *panel->getRematchButton() : *panel->getPlayAgainButton();
        ASSERT_FALSE(button.isDisabled()) << offer;
        const size_t sent = online.platform().received().size();

        tap(button);
        settle();
        auto* question = dynamic_cast<ui::popups::ChipsNeededPopup*>(screen->getCurrentPopup());
        ASSERT_NE(question, nullptr) << offer << ": the player is asked for chips";
        EXPECT_EQ(question->getMessage(), Zindo::getText("NOT_ENOUGH_CHIPS")) << offer;
        if (rematch) bed.screenshot("table-online-rematch-chips");
        EXPECT_EQ(matchRequestsSince(sent), std::vector<std::string>{}) << offer << ": nothing registered, nothing answered";
        EXPECT_EQ(table->getCarouselPopupWidget(), nullptr) << offer << ": no matching screen";
        EXPECT_NE(panel->getStage(), nullptr) << offer << ": the result panel stays";
        EXPECT_EQ(shownTable(), table) << offer;
        if (rematch) {
            tap(*question->getCancelButton());
            settle();
            EXPECT_FALSE(screen->hasCurrentPopup());
        }
    }
}

// Leaving a play-and-wait game offers the next game in which it is the player's turn, as the
// play-and-wait list has it; taking it asks the platform to join that game.
TEST_F(GameViewOnlineTest, LeavingAPlayAndWaitGameOffersTheNextGameWaitingForThePlayer) {
    const auto game = [](const std::string& gsid, int64_t matchId) {
        AsyncGameManager::Game match;
        match.gameSessionId = gsid;
        match.matchId = matchId;
        match.activity = nubo::core::enums::AsyncGameActivity::Active;
        match.currentPlayerId = ADA;
        match.matchConfigId = 7;
        match.entryFee = 50;
        match.players.emplace(2);
        match.players->at(0).clid = ADA;
        match.players->at(0).name = "Ada";
        match.players->at(1).clid = BO;
        match.players->at(1).name = "Bo";
        return match;
    };
    std::vector<AsyncGameManager::Game> games{game("GS-A", 31), game("GS-K", 32)};
    AsyncGameManager::getInstance().setActiveMatches(&games);
    settle();
    ASSERT_NE(screen->getNextWaitingPlayAndWaitGameData("GS-A"), nullptr) << "the list has the next game";

    // The play-and-wait game GS-A on the table (its game server is not needed here).
    doz::support::LoopbackFrameServer idle(online.serverCertificate());
    auto join = std::make_shared<nubo::core::tournament::AsyncJoinGameResponse>();
    join->gameConfigId = Zindo::getGameConfigId();
    join->gameSessionId = "GS-A";
    join->matchId = 31;
    join->matchConfigId = 7;
    join->host = "127.0.0.1";
    join->ports.emplace(1);
    join->ports->at(0).type = nubo::core::common::ConnType::TcpSsl;
    join->ports->at(0).port = idle.port();
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->config = config;
    settings->matchConfigId = 7;
    settings->asyncJoinGameResponse = join;
    auto controller = std::make_shared<SeatedGameController>(settings);
    controller->start();
    ASSERT_TRUE(controller->isAsync());
    auto ada = std::make_shared<Player>();
    ada->id = ADA;
    ada->name = "Ada";
    ada->type = PlayerType::LocalHuman;
    auto bo = std::make_shared<Player>();
    bo->id = BO;
    bo->name = "Bo";
    bo->type = PlayerType::OnlinePlayer;
    controller->seat({ada, bo});
    screen->gameStarted(controller);
    settle();
    const auto table = shownTable();
    ASSERT_NE(table, nullptr);

    tap(table->getUtilityButtons().getLeaveButton());
    settle();
    auto* leave = dynamic_cast<ui::popups::PlayAndWaitLeavePopup*>(screen->getCurrentPopup());
    ASSERT_NE(leave, nullptr);
    ASSERT_NE(leave->getNextButton(), nullptr) << "a next game is offered";
    EXPECT_EQ(leave->getNextGameGSID(), std::optional<std::string>("GS-K"));
    bed.screenshot("table-paw-leave-next");
    const size_t sent = online.platform().received().size();
    tap(*leave->getNextButton());
    settle();
    ASSERT_TRUE(platformSent(sent, [](const doz::utils::JsonValue& json) { return json.getString("gameSessionId", "") == "GS-K"; }))
        << "the platform is asked to join the next game";
    EXPECT_TRUE(gameView().getGameWidgets().empty()) << "the table left the screen; its game goes on";
    controller->stop();
}

}  // namespace
}  // namespace brisora
