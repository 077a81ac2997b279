// The game table in online head-to-head games: a whole match on the table against the loopback
// game server (chat both ways, a dropped link with the reconnecting overlay and the restore, the
// result panel and a rematch request), and the table's online parts one by one over a controller
// that is never connected: overlay, chat, the diagnostic report, the result and its offers,
// leaving and BACK.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/Authenticator.h"
#include "brisora/BuddyManager.h"
#include "brisora/HistoryManager.h"
#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/GameGL.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/training/ZindoGame.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/widgets/LoadingWidget.h"
#include "brisora/ui/widgets/game/ChatCentralWidget.h"
#include "brisora/ui/widgets/game/ChatMessageBoxWidget.h"
#include "brisora/ui/widgets/game/ChatSuggestionsWidget.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/JsonValue.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/zindo/common/Combination.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace brisora::ui::widgets::game {
namespace {

using enums::PlayerType;
using nubo::core::enums::GameResultStatus;
using nubo::zindo::enums::ZindoGameMode;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoVariation;
using ConnectionState = gamecontrollers::OnlineGameController::ConnectionState;
using testsupport::ADA;
using testsupport::BO;

// A tablet held sideways (4:3); the bed's portrait screen measures a tablet's diagonal too.
constexpr int32_t kTabletLandscapeWidth = 1024;
// Each test that resizes the bed to this size also sets the table's bounds itself right after,
// because the table was added to the stage directly and given its size by hand when it was put up.
constexpr int32_t kTabletLandscapeHeight = 768;
namespace notifications = nubo::zindo::notifications;

/// A table whose hooks count.
class HookedTable : public GameWidget {
public:
    using GameWidget::GameWidget;
    // Steps of the game's flow, taken as a table of the game view takes them.
    using GameWidget::isZindoOrMaxiZindo;
    using GameWidget::showPlayerConnectedNotification;
    using GameWidget::showPlayerDisconnectedNotification;
    using GameWidget::showPlayerLeftNotification;
    // The three hooks replace the table's own and only count, so a test sees both that a step was
    // reached and how often. A count of 2 for one game would mean that the same result or close
    // was announced twice.
    void onGameFinished(GameWidget&) override { ++finished; }
    void onRematch(GameWidget&) override { ++rematches; }
    void onClose(GameWidget&) override { ++closes; }
    int32_t finished = 0;
    int32_t rematches = 0;
    int32_t closes = 0;
};

/// The chat lines one device hears: "sender: text".
struct ChatRecorder : gamecontrollers::OnlineGameController::ChatListener {
    // The sender's id is kept in the line because a device also hears its own messages back from
    // the server, and the test has to tell that echo from the other player's words.
    void handle(int64_t sender, const std::string& message) override { lines.push_back(std::to_string(sender) + ": " + message); }
    std::vector<std::string> lines;
};

// Compares whole request strings over everything requested so far, so an earlier request with the
// same text satisfies it too. Where a request can come more than once, take interfaceRequestCount
// before the step and compare after it.
bool interfaceRequested(const std::string& request) {
    const auto requests = global::Zindo::getInterfaceRequests();
    return std::count(requests.begin(), requests.end(), request) > 0;
}
size_t interfaceRequestCount(const std::string& request) {
    const auto requests = global::Zindo::getInterfaceRequests();
    return static_cast<size_t>(std::count(requests.begin(), requests.end(), request));
}

// ---- A whole match on the table

class OnlineTableMatchTest : public ::testing::Test {
protected:
    // The settings are static and shared by all tests of the process, so those the match depends
    // on are set here. Automatic rolling is off because the test taps the roll button itself and
    // counts the rolls.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // The input guard is timed by the bed's simulated clock, turned from seconds into
        // milliseconds (1.5 s gives 1500). Waiting out the guard therefore takes frames with a
        // length, and frames of zero seconds never bring the next accepted tap nearer.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        gamesettings::Settings::enableAutoRoll = false;
        // The match picks the first bubble offered, whatever it is worth. With the confirmation
        // on, a pick worth 0 could raise a question that nobody answers here, and the loop would
        // wait for its notifications in vain.
        gamesettings::Settings::enableZeroScoreConfirmation = false;
        gamesettings::Settings::enableChat = true;
    }
    void TearDown() override {
        // The table goes first, while the controller it shows still exists and runs. The members
        // may be null when the setup or an early assertion ended the test, hence the checks here
        // and in the loop below.
        if (table) table->dispose();
        for (auto* controller : {ada.get(), bo.get()}) {
            if (controller != nullptr) controller->stop();
        }
        InputGuard::resetForTests();
        Authenticator::resetForTests();
    }

    /// Frames of `seconds` (the wall clock moving with them) with the game server answering
    /// between them, until `done`; false when it did not come within 20 s of real time.
    template <typename Done>
    bool play(Done done, float seconds = 1.0f / 60.0f) {
        // The condition is called again and again while the frames run, which is why callers may
        // pass a counting lambda as a plain delay. With `seconds` at 0 the network is served but
        // neither the game's clock nor the wall clock moves, so a wait for a message uses up no
        // turn time and ends no toast.
        return testsupport::serveFramesUntil(bed, wallClock, std::vector<testsupport::ScriptedGameServer*>{referee.get()}, done, seconds);
    }
    /// A tap once the input guard takes one again (200 ms after the last), and the frames after it.
    void tap(const doz::scenes::scene2d::Actor& actor) {
        // The counter turns true at its fifteenth call, so about 14 frames of 1/60 s go by,
        // roughly 0.23 s. That is just over the guard's 200 ms; a shorter delay could let the
        // guard swallow the tap without any error.
        ASSERT_TRUE(play([n = 0]() mutable { return ++n > 14; }));
        bed.tap(actor);
        ASSERT_TRUE(play([n = 0]() mutable { return ++n > 14; }));
    }
    /// Ada's table of her started game, shown and laid out, hearing what her controller hears.
    void putUpAdasTable() {
        // Ada's controller has to exist and her game has to be started before this is called. The
        // recorder is attached only here, so serverRolls and picksHeard count from the moment the
        // table is up and know nothing of earlier notifications.
        table = std::make_shared<HookedTable>(ada);
        table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(table);
        ada->addNotificationListener(adaHears);
        table->shown();
        ASSERT_TRUE(play([n = 0]() mutable { return ++n > 40; }));
    }
    /// Ada's and Bo's devices join the referee's match.
    void startBothSides() {
        // The loop runs over the addresses of the two members because it assigns them. Each device
        // gets a port of its own, 0 for Ada and 1 for Bo, and the same numbers name the seats in
        // the referee's currentSeat, dropSeat and server calls.
        for (auto* side : {&ada, &bo}) {
            auto settings = testsupport::joinedSettings(
                config, testsupport::loopbackJoin(9001, side == &ada ? 77 : 78, "GS-TABLE", 50, referee->port(side == &ada ? 0 : 1)));
            // The rematch challenge at the end of the match must carry this same configuration id,
            // so the number here and the one expected there belong together.
            settings->matchConfigId = 7;
            *side = testsupport::RecordingOnlineGameController::create(settings);
            (*side)->start();
        }
    }
    // A roll of Ada's is heard twice: first speculatively, without dice values, then from the
    // server with them. Counting only those with values makes one roll raise the count by exactly
    // one, whoever rolled.
    size_t serverRolls() const {
        const auto rolls = adaHears->all<notifications::DiceRolledNotification>();
        return static_cast<size_t>(std::count_if(rolls.begin(), rolls.end(), [](const auto& n) { return n->diceValues.has_value(); }));
    }
    // Unlike the rolls, both notifications of a speculative pick count here. A pick of Ada's
    // raises the number by two, one shown at once and one confirmed, while a pick of Bo's reaches
    // her as a single one.
    size_t picksHeard() const { return adaHears->all<notifications::CombinationPickedNotification>().size(); }
    std::shared_ptr<Player> seat(const gamecontrollers::OnlineGameController& controller, int64_t id) const {
        return controller.getPlayer(id);
    }
    // The combination of the first field in column Any the controller may pick now.
    int32_t firstAllowedCombination(const gamecontrollers::OnlineGameController& controller) const {
        // The allowed picks carry no combination ids, only optional values by position. The ids of
        // the fields in column Any are therefore gathered in sheet order first, so that position i
        // in both lists means the same field: picks of {empty, empty, 6} give the third id.
        std::vector<int32_t> sheet;
        for (const auto& field : training::ZindoGame::sheetFields(*config, global::Zindo::getEmbeddedGameData().get())) {
            if (field.sseq == nubo::zindo::enums::ScoringSequenceOrder::Any) sheet.push_back(field.combination->id);
        }
        const auto picks = controller.getAllowedPicks().getAllowedPicksMap();
        const auto column = picks.find(nubo::zindo::enums::ScoringSequenceOrder::Any);
        // A missing column and a column without a value both end in -1. Since the ids used are
        // positive, callers can wait until the result is above 0 while the picks of a fresh roll
        // are still on their way.
        if (column == picks.end()) return -1;
        for (size_t i = 0; i < column->second.size() && i < sheet.size(); ++i) {
            if (column->second[i].has_value()) return sheet[i];
        }
        return -1;
    }

    testsupport::ScreenTestBed bed;
    // Members are built in the order they are declared, and that order matters here: the online
    // bed needs the game of the screen bed above, and the referee below takes its certificate from
    // this bed and its rules from `config`. Moving one of them up would hand over something not
    // yet built.
    testsupport::OnlineTestBed online{bed.game()};
    testsupport::TestWallClock wallClock;
    // One configuration object serves the referee and both devices, so the server scores by the
    // same sheet from which firstAllowedCombination reads its ids.
    std::shared_ptr<const nubo::zindo::common::GameConfig> config = testsupport::packagedConfig(ZindoVariation::Standard);
    // The order of the seats gives their numbers: Ada is seat 0 and Bo seat 1. Every check of
    // currentSeat in the tests relies on it.
    std::unique_ptr<testsupport::ScriptedGameServer> referee = std::make_unique<testsupport::ScriptedGameServer>(
        online.serverCertificate(), "GS-TABLE", config,
        std::vector<testsupport::ScriptedGameServer::Seat>{{ADA, "Ada"}, {BO, "Bo"}}, "session-501");
    std::shared_ptr<testsupport::RecordingOnlineGameController> ada, bo;
    std::shared_ptr<HookedTable> table;
    std::shared_ptr<testsupport::RecordingListener> adaHears = std::make_shared<testsupport::RecordingListener>();
    std::shared_ptr<ChatRecorder> boChat = std::make_shared<ChatRecorder>();
};

// The stages build on each other: start, play until the server has no seat to move, result,
// rematch request, challenge. Bo's turns are played through his controller and Ada's by taps, so
// her whole path from touch to server answer is covered. Chat and the lost link are slipped in
// once each, guarded by a flag.
TEST_F(OnlineTableMatchTest, AdaPlaysBoOnTheTableThroughChatAndALostLinkToTheResultAndARematchRequest) {
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(online.signIn(ADA));
    // The fee fixes the amounts expected at the end: a loss shows 50, a win the pot of 2 x 50 =
    // 100.
    referee->setEntryFee(50);
    startBothSides();
    bo->addChatListener(boChat);
    ASSERT_TRUE(play([&] { return ada->isGameStarted() && bo->isGameStarted(); }, 0.0f));

    // The game view puts Ada's table up once her game has started.
    putUpAdasTable();
    ASSERT_NE(table->getChatButton(), nullptr) << "head-to-head games have chat";
    ASSERT_NE(table->getChatWidget(), nullptr);
    EXPECT_FALSE(table->hasUnreadChatMessage());
    EXPECT_FALSE(table->getChatButton()->isDisabled());
    EXPECT_EQ(table->getChatButton()->getStage(), &bed.stage());
    EXPECT_LT(table->getChatButton()->getX() + table->getChatButton()->getWidth(), table->getRollButton().getX() + table->getRollButton().getWidth())
        << "left of the roll button";
    EXPECT_FALSE(table->isReconnectingOverlayShown());
    // Who plays first and what is at stake, in a toast over the top of the table; Ada taps it away.
    ASSERT_TRUE(play([&] { return table->getCurrentGameNotification() != nullptr; }));
    tap(*table->getCurrentGameNotification());
    ASSERT_TRUE(play([&] { return table->getCurrentGameNotification() == nullptr; }));

    auto& sheet = table->getScoringTable();
    // Counts the free fields of both sheets together, hence the check for an even number. Each
    // turn fills exactly one field, so this is also the number of turns the match must take.
    const int32_t fields = sheet.getTotalNumberOfPicksLeft();
    ASSERT_EQ(fields % 2, 0);
    bool dropped = false;
    bool chatted = false;
    int32_t turns = 0;
    // The referee, not the table, decides whose turn it is and when the game is over; a negative
    // seat ends the loop. Ada's side may lag behind, which is why both branches first wait until
    // the device concerned has reached the turn.
    while (referee->currentSeat() >= 0) {
        if (referee->currentSeat() == 1) {
            // Bo's device plays on its own.
            ASSERT_TRUE(play([&] { return bo->getCurrentPlayer() && bo->getCurrentPlayer()->id == BO && bo->getNumberOfRollsLeft() == 3; }, 0.0f));
            // The counts are taken before the move they measure. Taken afterwards, an answer that
            // had already come in would be part of the starting value and the wait would never
            // end.
            const size_t rolls = serverRolls();
            ASSERT_TRUE(bo->roll(seat(*bo, BO), false));
            ASSERT_TRUE(play([&] { return serverRolls() == rolls + 1; }, 0.0f)) << "Ada's table hears Bo's roll";
            // That Ada's table heard the roll says nothing about Bo's own device. His picks are
            // waited for separately, or the next line could read -1 and send a pick for no field.
            ASSERT_TRUE(play([&] { return firstAllowedCombination(*bo) > 0; }, 0.0f));
            const int32_t combination = firstAllowedCombination(*bo);
            const size_t heard = picksHeard();
            ASSERT_TRUE(bo->pick(seat(*bo, BO), combination));
            ASSERT_TRUE(play([&] { return picksHeard() == heard + 1; }, 0.0f));
            if (!chatted) {
                // Bo greets Ada with a predefined message while her chat is closed.
                chatted = true;
                const size_t chatSounds = interfaceRequestCount("Sound: Chat");
                ASSERT_TRUE(bo->sendChatMessage("##3##"));
                ASSERT_TRUE(play([&] { return table->hasUnreadChatMessage(); }, 0.0f));
                EXPECT_EQ(interfaceRequestCount("Sound: Chat"), chatSounds + 1);
                const auto* up = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(
                    table->getChatButton()->getStyle()->imageUp.get());
                ASSERT_NE(up, nullptr);
                EXPECT_EQ(up->getRegion(), global::Assets::texChatButtonIncoming) << "the unread mark";
                // These frames have a length, unlike those of the waits around them, so that what
                // the unread message started on the button is visible in the screenshot.
                ASSERT_TRUE(play([n = 0]() mutable { return ++n > 9; }));
                bed.screenshot("table-online-chat-unread");

                // Ada opens the chat, picks a predefined message and sends it.
                tap(*table->getChatButton());
                ChatWidget& chat = *table->getChatWidget();
                EXPECT_TRUE(chat.isVisible());
                EXPECT_EQ(chat.getParent(), table.get());
                EXPECT_FALSE(table->hasUnreadChatMessage());
                ASSERT_EQ(chat.getCentralWidget().getPane().getWidgets().size(), 1u) << "Bo's message";
                EXPECT_FALSE(chat.getMessageBox().getTextField()->isTouchable()) << "Bo is no buddy: predefined messages only";
                EXPECT_FALSE(chat.getMessageBox().getDisconnectedLabel()->isVisible()) << "Bo is there";
                const auto& suggestions = chat.getSuggestionsWidget().getPane().getButtons();
                ASSERT_FALSE(suggestions.empty());
                tap(*suggestions.front());
                tap(*chat.getMessageBox().getSendButton());
                ASSERT_TRUE(play([&] { return boChat->lines.size() == 2; }, 0.0f)) << "Bo hears his own and Ada's";
                EXPECT_EQ(boChat->lines[0], std::to_string(BO) + ": ##3##");
                // Only the beginning is compared, sender and opening marks, because the test sends
                // whichever suggestion comes first and does not fix its number.
                EXPECT_EQ(boChat->lines[1].rfind(std::to_string(ADA) + ": ##", 0), 0u) << boChat->lines[1];
                ASSERT_TRUE(play([&] { return chat.getCentralWidget().getPane().getWidgets().size() == 2; }, 0.0f))
                    << "Ada's own message comes back from the server";
                EXPECT_FALSE(table->hasUnreadChatMessage()) << "Ada's own message and an open chat mark nothing";
                EXPECT_EQ(referee->chatMessagesRelayed(), 2);
                bed.screenshot("table-online-chat-open");
                EXPECT_TRUE(table->handleBackKey()) << "BACK closes the chat";
                EXPECT_FALSE(chat.isVisible());
                EXPECT_EQ(chat.getParent(), nullptr);
                EXPECT_EQ(table->closes, 0) << "and only the chat";
            }
            ++turns;
            continue;
        }
        // Ada's turn, by taps on her table.
        ASSERT_TRUE(play([&] {
            return ada->getCurrentPlayer() && ada->getCurrentPlayer()->id == ADA && ada->getNumberOfRollsLeft() == 3 &&
                   !table->getRollButton().isDisabled();
        })) << "turn " << turns;
        wallClock.advance(1100);
        const size_t rolls = serverRolls();
        tap(table->getRollButton());
        ASSERT_TRUE(play([&] { return serverRolls() == rolls + 1 && !table->isRolling(); })) << "turn " << turns;
        // The drop waits for the first turn of Ada's with at least four turns behind it, so that
        // both sheets have entries to restore. If she began the game that is turn 4, if Bo did it
        // is turn 5.
        if (!dropped && turns >= 4) {
            // Ada's link drops after her roll: the table is covered until the controller has
            // reloaded the game, which the table then shows as the server has it.
            dropped = true;
            // Dice and totals are noted before the drop, since they are what the reload must bring
            // back. A table that merely uncovered itself without taking the server's state would
            // pass the overlay checks alone.
            std::vector<int32_t> values;
            for (const auto& die : table->getDice()) values.push_back(die.widget->getValue());
            const int32_t adaTotal = sheet.getTotalScore(1);
            const int32_t boTotal = sheet.getTotalScore(2);
            referee->dropSeat(0);
            ASSERT_TRUE(play([&] { return table->isReconnectingOverlayShown(); }, 0.0f));
            EXPECT_EQ(table->getLoadingWidget()->getParent(), table.get());
            EXPECT_FLOAT_EQ(table->getLoadingWidget()->getWidth(), table->getWidth());
            // A frame of zero length lays out and draws the overlay for the screenshot without
            // letting any time pass in the interrupted turn.
            bed.frame(0.0f);
            bed.screenshot("table-online-reconnecting-portrait");
            // The overlay swallows taps: the roll button below takes none.
            ASSERT_TRUE(play([&] { return ada->reloadedStates().size() == 1; }, 0.0f));
            ASSERT_TRUE(play([&] { return !table->isReconnectingOverlayShown(); }, 0.0f));
            EXPECT_EQ(table->getLoadingWidget()->getParent(), nullptr);
            EXPECT_EQ(ada->getConnectionState(), ConnectionState::CONNECTED);
            // Ada had used one of her three rolls before the link dropped, so two must remain.
            // Three would mean the reload had started her turn afresh.
            EXPECT_EQ(table->getRollButton().getRollsLeft(), 2) << "the turn as the server has it";
            EXPECT_EQ(sheet.getTotalScore(1), adaTotal) << "the sheet rebuilt from the server's state";
            EXPECT_EQ(sheet.getTotalScore(2), boTotal);
            // The turn under way has filled no field yet and is not counted in `turns`, so exactly
            // one field per finished turn is missing.
            EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), fields - turns);
            for (size_t i = 0; i < values.size(); ++i) {
                EXPECT_EQ(table->getDice()[i].widget->getValue(), values[i]) << "die " << i;
                EXPECT_TRUE(table->getDice()[i].widget->isVisible()) << "die " << i;
            }
            ASSERT_TRUE(play([n = 0]() mutable { return ++n > 3; }));
        }
        const auto& bubbles = sheet.getBubbles();
        ASSERT_FALSE(bubbles.empty()) << "turn " << turns;
        const size_t heard = picksHeard();
        bed.tap(*bubbles.front().topButton);
        ASSERT_TRUE(play([&] { return picksHeard() >= heard + 2; }, 0.0f)) << "shown at once, then confirmed; turn " << turns;
        ++turns;
    }
    // Both flags are set inside branches of the loop. Checking them here makes sure the drop and
    // the chat really took place, instead of passing a match in which neither branch was entered.
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(chatted);
    EXPECT_EQ(turns, fields) << "every field of both sheets filled";
    EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), 0);

    // The end: the head-to-head panel over the light overlay, the hook, the sound and the date.
    ASSERT_TRUE(play([&] { return table->getGameFinishedWidget() != nullptr && table->finished == 1; }));
    auto* panel = table->getGameFinishedWidget();
    EXPECT_EQ(panel->getParent(), table.get());
    // Who wins is not fixed by the test, so the expected result is worked out from the referee's
    // own standings and compared with what the table made of the same game.
    const auto ranking = referee->game().getPlayerScores();
    const auto mine = std::find_if(ranking.begin(), ranking.end(), [](const auto& line) { return line.clid == ADA; });
    ASSERT_NE(mine, ranking.end());
    // Any rank but 1 is a loss. Rank 1 held by more than one seat is a tie, held alone a win:
    // ranks 1 and 1 count two and give Tie, ranks 1 and 2 count one and give Won for the first.
    const GameResultStatus expected = mine->rank != 1 ? GameResultStatus::Lost
                                      : std::count_if(ranking.begin(), ranking.end(), [](const auto& l) { return l.rank == 1; }) > 1
                                          ? GameResultStatus::Tie
                                          : GameResultStatus::Won;
    EXPECT_EQ(panel->getGameResultStatus(), expected);
    EXPECT_EQ(table->getGameResultStatus(), std::optional<GameResultStatus>(expected));
    if (expected == GameResultStatus::Lost) {
        EXPECT_EQ(panel->getAmount(), 50) << "the entry fee";
        EXPECT_FALSE(gamesettings::Settings::lastLostGameDate.empty());
    }
    if (expected == GameResultStatus::Won) {
        EXPECT_EQ(panel->getAmount(), 100) << "the pot";
        EXPECT_FALSE(gamesettings::Settings::lastWonGameDate.empty());
    }
    EXPECT_TRUE(interfaceRequested("Sound: WinningScreen"));
    EXPECT_FALSE(table->isGameFinishedDelayedForInterstitial()) << "no interstitial here";
    EXPECT_EQ(table->getH2HAdCounter(), 1);
    // A late drop after the end covers nothing.
    table->connectionStateChanged(ConnectionState::CONNECTED, ConnectionState::DISCONNECTED);
    EXPECT_FALSE(table->isReconnectingOverlayShown());
    // The game is in the history with both seats.
    const auto& history = HistoryManager::getInstance().getItems();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front().mode, ZindoGameMode::H2H);
    ASSERT_TRUE(history.front().playerScores.has_value());
    EXPECT_EQ(history.front().playerScores->size(), 2u);
    ASSERT_TRUE(play([n = 0]() mutable { return ++n > 3; }));
    bed.screenshot("table-online-finished-portrait");

    // Bo asks for a rematch of this match; another match's request is not this table's.
    auto other = std::make_shared<nubo::core::notifications::H2HChallengeReceivedNotification>();
    // Any number other than this match's 9001 would do. The table must refuse the request and keep
    // nothing of it, because accepting it would make the panel's button answer somebody else's
    // challenge.
    other->oldMatchId = 1234;
    EXPECT_FALSE(table->handleRematchNotification(other));
    EXPECT_EQ(table->getRematchNotification(), nullptr);
    auto request = std::make_shared<nubo::core::notifications::H2HChallengeReceivedNotification>();
    request->oldMatchId = ada->getMatchId();
    // Pins the id to the one both devices joined with. Without it, two ids that were both left at
    // a default would match each other and the request would seem to belong to this table.
    ASSERT_EQ(request->oldMatchId, 9001);
    EXPECT_TRUE(table->handleRematchNotification(request));
    EXPECT_EQ(table->getRematchNotification(), request);
    // Compared from the start only, so the button may show more text after the words.
    EXPECT_EQ(panel->getRematchButton()->getText().toString().rfind(global::Zindo::getText("ACCEPT_REMATCH"), 0), 0u);
    bed.frame(0.0f);
    bed.screenshot("table-online-rematch-request-portrait");

    bed.resize(kTabletLandscapeWidth, kTabletLandscapeHeight);
    table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    ASSERT_TRUE(play([n = 0]() mutable { return ++n > 3; }));
    EXPECT_EQ(panel->getParent(), table.get());
    // The two limits together show that the panel was squeezed: it keeps at least 300 in height
    // but gets less than it would like. That is the situation in which the star and the buttons
    // could meet.
    EXPECT_GE(panel->getHeight(), 300.0f) << "over the dice board of the tablet's table";
    EXPECT_LT(panel->getHeight(), panel->getPrefHeight());
    // The buttons and the label beside them may end at different heights, so the star is measured
    // against the higher of the two. A star that was hidden for lack of room passes as well.
    const float buttonsTop = std::max(panel->getPlayAgainButton()->getTop(), panel->getRandomOpponentLabel()->getTop());
    EXPECT_TRUE(!panel->getStarImage()->isVisible() || panel->getStarImage()->getY() >= buttonsTop)
        << "the star never lies under the buttons of a low panel";
    EXPECT_LE(panel->getTitleLabel()->getTop(), panel->getHeight());
    bed.screenshot("table-online-rematch-request-landscape");
    // The earlier BACK closed only the chat and left the count at 0, so the 1 below belongs to
    // this key press alone.
    EXPECT_TRUE(table->handleBackKey()) << "BACK with the panel leaves the table";
    EXPECT_EQ(table->closes, 1);
    EXPECT_TRUE(referee->unexpected().empty()) << ::testing::PrintToString(referee->unexpected());

    // Ada challenges Bo again from the table: a level popup over it sends the challenge, with
    // settings of its own; the finished game's settings stay as they were.
    testsupport::installOnlineLobby(5000);
    // Kept so that the same settings object can be examined after the popup has sent its
    // challenge, and be found unchanged.
    const auto own = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(table->getGameSettings());
    ASSERT_NE(own, nullptr);
    // Notes how many frames the platform has received so far. The challenge is the next one: with
    // 3 received it is frame 4, which is why sent + 1 is read below.
    const size_t sent = online.platform().received().size();
    ASSERT_TRUE(table->showRematchOverlay());
    EXPECT_FALSE(table->showRematchOverlay()) << "one level popup per table";
    EXPECT_FALSE(table->showPlayAgainOverlay());
    // One error line is expected for each of the two refused calls above, the second rematch and
    // the play-again.
    EXPECT_GE(bed.game().log().count("ERRO CarouselPopupWidget already created"), 2);
    auto* popup = table->getCarouselPopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), table.get());
    EXPECT_EQ(panel->getParent(), nullptr) << "the panel gives way to the popup";
    EXPECT_LE(popup->getHeight(), 0.8f * table->getHeight() + 0.01f);
    const auto challenge = doz::utils::JsonReader().parse(online.platformFrame(sent + 1));
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->getInt("request", -1), 2) << "a match registration";
    EXPECT_EQ(challenge->getInt("matchConfigId", -1), 7);
    EXPECT_EQ(challenge->getLong("challengedPlayerId", -1), BO);
    EXPECT_EQ(challenge->getLong("oldMatchId", -1), 9001);
    EXPECT_EQ(own->matchId, 0) << "untouched";
    EXPECT_EQ(own->challengedPlayerId, 0);
    EXPECT_NE(own->matchJoinResponse, nullptr);
    EXPECT_FALSE(own->manualMatchingType.has_value());
    bed.frames(3);
    bed.screenshot("table-online-rematch-popup-landscape");
}

// The server reports Bo online again with his reconnect countdown still running: for the chat he
// counts as away until it is over.
TEST_F(OnlineTableMatchTest, AnOpponentWhoseReconnectCountdownRunsCountsAsAwayForTheChat) {
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(online.signIn(ADA));
    startBothSides();
    ASSERT_TRUE(play([&] { return ada->isGameStarted() && bo->isGameStarted(); }, 0.0f));
    putUpAdasTable();
    ChatWidget& chat = *table->getChatWidget();
    ASSERT_TRUE(play([&] { return !chat.getMessageBox().getDisconnectedLabel()->isVisible(); }, 0.0f)) << "Bo is there";
    // The notification is built by hand and sent as a frame over Ada's link, so it takes the same
    // way through parsing and controller as one the server sends during a game.
    notifications::PlayerConnectedNotification back;
    back.playerId = BO;
    // Filled from the running game so that the message changes nothing about whose turn it is;
    // only Bo's connection is meant to differ.
    back.curPlayerId = referee->game().getCurrentPlayerId();
    // This is the value the test is about. The message says that Bo is connected, and it is the
    // countdown still above zero that keeps him away for the chat.
    back.secondsLeftForReconnect = 20;
    referee->server(0).sendFrame(back.toJson());
    EXPECT_TRUE(play([&] { return chat.getMessageBox().getDisconnectedLabel()->isVisible(); }, 0.0f))
        << "online, but his countdown runs";
}

// Ada's own move is shown at once (speculatively) and confirmed by the server later: its sounds
// play and its dice roll once, and the confirmed pick moves the turn timer to Bo's tab.
TEST_F(OnlineTableMatchTest, AConfirmedMovePlaysItsSoundsOnceRollsOnceAndPassesTheTimer) {
    using testsupport::SilentSound;
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(online.signIn(ADA));
    // This test counts the plays of the sound objects themselves, not the interface requests that
    // other tests read, so sounds have to be switched on.
    gamesettings::Settings::enableSounds = true;
    startBothSides();
    ASSERT_TRUE(play([&] { return ada->isGameStarted() && bo->isGameStarted(); }, 0.0f));
    // The expectations below rest on this: with speculation each move of Ada's arrives twice, and
    // only then is there a second notification that could wrongly repeat a sound or a tumble.
    ASSERT_TRUE(ada->isSpeculativeExecutionEnabled());
    putUpAdasTable();
    // The toast of who plays first goes away with a tap.
    ASSERT_TRUE(play([&] { return table->getCurrentGameNotification() != nullptr; }));
    tap(*table->getCurrentGameNotification());
    ASSERT_TRUE(play([&] { return table->getCurrentGameNotification() == nullptr; }));
    // The referee may seat Bo first. His turn is then played through to the end, so that in both
    // cases the measuring starts with a fresh turn of Ada's.
    if (referee->currentSeat() == 1) {
        // Bo's turn first: his device plays it.
        ASSERT_TRUE(bo->roll(seat(*bo, BO), false));
        ASSERT_TRUE(play([&] { return firstAllowedCombination(*bo) > 0; }, 0.0f));
        ASSERT_TRUE(bo->pick(seat(*bo, BO), firstAllowedCombination(*bo)));
        ASSERT_TRUE(play([&] { return referee->currentSeat() == 0; }, 0.0f));
    }
    ASSERT_TRUE(play([&] {
        return ada->getCurrentPlayer() && ada->getCurrentPlayer()->id == ADA && !table->getRollButton().isDisabled();
    }));
    const auto& tabs = table->getPlayerNameWidgets();
    ASSERT_EQ(tabs.size(), 2u);
    ASSERT_TRUE(play([&] { return tabs[0]->isTimerActive(); })) << "Ada's turn is counted down on her tab";

    // The roll: the sound and each die's tumble once, from the speculative notification.
    const int64_t rollSounds = SilentSound::playsOf(global::Assets::sndRollDice);
    // Guards the comparisons that follow: they prove something only when this sound really counts
    // its plays.
    ASSERT_GE(rollSounds, 0) << "the sounds of the bed count their plays";
    std::vector<int32_t> tumbles;
    // The dice keep counting over their lifetime, so each one's number is noted and compared with
    // itself plus one.
    for (const auto& die : table->getDice()) tumbles.push_back(die.widget->getRollCount());
    wallClock.advance(1100);
    const size_t rolls = serverRolls();
    tap(table->getRollButton());
    ASSERT_TRUE(play([&] { return serverRolls() == rolls + 1 && !table->isRolling(); }));
    // The confirmation is in by now. A few more frames give a wrongly repeated sound or roll the
    // chance to happen before the counts are read.
    ASSERT_TRUE(play([n = 0]() mutable { return ++n > 10; }));
    const auto rolled = adaHears->all<notifications::DiceRolledNotification>();
    // The last two entries are the pair of this roll. With two recorded, index 0 is the
    // speculative one, whose player id is 0, and index 1 the server's with Ada's id; any rolls of
    // Bo's stand before them.
    ASSERT_GE(rolled.size(), 2u);
    EXPECT_EQ(rolled[rolled.size() - 2]->playerId, 0) << "shown first speculatively";
    EXPECT_EQ(rolled.back()->playerId, ADA) << "then confirmed";
    EXPECT_EQ(SilentSound::playsOf(global::Assets::sndRollDice), rollSounds + 1);
    for (size_t i = 0; i < tumbles.size(); ++i) EXPECT_EQ(table->getDice()[i].widget->getRollCount(), tumbles[i] + 1) << "die " << i;

    // The pick: one pick sound (the bubble's, or the five-of-a-kind's for that field).
    auto& sheet = table->getScoringTable();
    const auto& bubbles = sheet.getBubbles();
    ASSERT_FALSE(bubbles.empty());
    // The field picked may be an ordinary one or the five-of-a-kind, and each plays a sound of its
    // own. The sum of both counts grows by one in either case, so the test need not know which
    // field the dice offered.
    const int64_t pickSounds = SilentSound::playsOf(global::Assets::sndBubbleTap) + SilentSound::playsOf(global::Assets::sndZindo);
    const int64_t bonusSounds = SilentSound::playsOf(global::Assets::sndBonusWin);
    const size_t heard = picksHeard();
    bed.tap(*bubbles.front().topButton);
    ASSERT_TRUE(play([&] { return picksHeard() >= heard + 2; }, 0.0f)) << "shown at once, then confirmed";
    ASSERT_TRUE(play([n = 0]() mutable { return ++n > 10; }));
    EXPECT_EQ(SilentSound::playsOf(global::Assets::sndBubbleTap) + SilentSound::playsOf(global::Assets::sndZindo), pickSounds + 1);
    EXPECT_EQ(SilentSound::playsOf(global::Assets::sndBonusWin), bonusSounds) << "no bonus on the first pick";
    EXPECT_EQ(SilentSound::playsOf(global::Assets::sndRollDice), rollSounds + 1) << "no roll sound with the pick";

    // Bo's turn now: his tab counts down, Ada's no longer does.
    ASSERT_EQ(ada->getCurrentPlayer()->id, BO);
    EXPECT_FALSE(tabs[0]->isTimerActive());
    EXPECT_TRUE(tabs[1]->isTimerActive());
    EXPECT_TRUE(tabs[1]->isVisible());
    EXPECT_TRUE(referee->unexpected().empty()) << ::testing::PrintToString(referee->unexpected());
}

// ---- The online parts one by one, over a controller that is never connected

/// A head-to-head controller with its seats set by the test, as the server's start would. With
/// `speculate` a pick is taken as the online controller takes it when its game runs: at once,
/// with a speculative notification (player id 0), the server's answer left out.
class SeatedController : public gamecontrollers::OnlineGameController {
public:
    using OnlineGameController::OnlineGameController;
    bool pick(const std::shared_ptr<Player>& player, int32_t combinationId) override {
        // Without the switch the call goes on to the real controller unchanged. With it nothing is
        // sent: the pick is recorded, the listeners are told at once, and no confirmation follows,
        // so a test sees the table exactly as it stands between tap and answer.
        if (!speculate) return OnlineGameController::pick(player, combinationId);
        picks.push_back(combinationId);
        auto shown = std::make_shared<notifications::CombinationPickedNotification>();
        // The id 0 is what marks the notification as speculative; it names no seat.
        shown->playerId = 0;
        shown->combinationId = combinationId;
        notifyNotificationListeners(shown);
        return true;
    }
    bool speculate = false;
    // The combinations taken while `speculate` is on, in order. An empty list after a tap shows
    // that the table held the pick back.
    std::vector<int32_t> picks;
    // The stake of one seat. The table's pot is this times the number of seats, for example 2 x 40
    // = 80.
    int64_t getEntryFee() const override { return fee; }
    /// With `running` the game counts as started, as once the server has started it.
    bool isGameStarted() const override { return running || OnlineGameController::isGameStarted(); }
    bool running = false;
    /// Takes every game result, as the controller does one of its own game.
    bool handleGameResultResponse(nubo::core::general::GameResultResponse&) override { return true; }
    int64_t fee = 0;
    // The order of the list is the order of the seats: the first player has column 1 of the sheet
    // and tab 0, the second column 2 and tab 1. `current` may be null, for a game in which nobody
    // is to play. Calling it again with the same list only passes the turn on.
    void seat(std::vector<std::shared_ptr<Player>> players, const std::shared_ptr<Player>& current) {
        setPlayerList(std::move(players));
        setCurrentPlayer(current);
    }
};

// Here the test takes the place of the server: it seats the players, hands notifications and
// results to the table directly, and moves the turn in the controller itself. Nothing happens
// between two steps unless the test runs frames.
class OnlineTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        gamesettings::Settings::enableChat = true;
        auto user = std::make_shared<User>();
        user->id = ADA;
        global::Zindo::setUser(user);
    }
    void TearDown() override {
        if (table) table->dispose();
        InputGuard::resetForTests();
    }

    /// Ada (this device) and the opponents named, seated in that order, Ada's turn.
    void start(std::vector<std::shared_ptr<Player>> opponents = {}, int64_t entryFee = 0,
               ZindoVariation variation = ZindoVariation::Standard) {
        // Each call builds a new controller and a new table and leaves the former ones alone. A
        // test that starts a second game has to remove the old table from the stage and dispose it
        // first, as the loops below do, or both tables would lie on the stage.
        auto settings = std::make_shared<gamesettings::H2HGameSettings>();
        settings->config = testsupport::packagedConfig(variation);
        controller = std::make_shared<SeatedController>(settings);
        // The fee has to be in place before the table is built, because the table's top bar shows
        // the pot made from it.
        controller->fee = entryFee;
        me = std::make_shared<Player>();
        me->id = ADA;
        me->name = "Ada";
        me->type = PlayerType::LocalHuman;
        // A call without opponents still gives a head-to-head game, against Bo.
        if (opponents.empty()) opponents.push_back(opponent(BO, "Bo"));
        std::vector<std::shared_ptr<Player>> players{me};
        players.insert(players.end(), opponents.begin(), opponents.end());
        controller->seat(players, me);
        table = std::make_shared<HookedTable>(controller);
        table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(table);
        table->shown();
        bed.frames(40);
    }
    static std::shared_ptr<Player> opponent(int64_t id, const std::string& name) {
        auto player = std::make_shared<Player>();
        player->id = id;
        player->name = name;
        player->type = PlayerType::OnlinePlayer;
        return player;
    }
    /// The result the server reports: (player id, award, rank) per seat.
    void finish(const std::vector<std::array<int64_t, 3>>& lines) {
        auto finished = std::make_shared<notifications::GameFinishedNotification>();
        // The score list is optional in the notification and starts out absent, so it has to be
        // created before rows can be added.
        finished->scores.emplace();
        for (const auto& line : lines) {
            notifications::GameFinishedNotification::PlayerInfo info;
            info.clid = line[0];
            info.award = line[1];
            info.rank = static_cast<int32_t>(line[2]);
            // Every seat gets the same score on purpose. The expected results come from rank and
            // award alone, and a table that compared the scores instead would see a tie
            // everywhere.
            info.score = 100;
            finished->scores->push_back(info);
        }
        table->handleNotification(finished);
        bed.frames(3);
    }

    testsupport::ScreenTestBed bed;
    testsupport::TestWallClock wallClock;
    std::shared_ptr<SeatedController> controller;
    std::shared_ptr<Player> me;
    std::shared_ptr<HookedTable> table;
};

// Ada's confirmed roll of five dice (all rolled) with the values given and, maybe, a five-of-a-kind
// bonus; the frames until the dice rest.
void onlineTableRoll(testsupport::ScreenTestBed& bed, GameWidget& table, std::vector<int32_t> values,
                     std::optional<int32_t> bonus = std::nullopt) {
    // Carries Ada's own id and not 0, so the table takes it as the server's confirmed roll. It is
    // given to the table directly; the controller knows nothing of it, and no rolls are counted
    // down there.
    auto rolled = std::make_shared<notifications::DiceRolledNotification>();
    rolled->playerId = ADA;
    rolled->rolledDieIndexes = std::vector<int32_t>{0, 1, 2, 3, 4};
    rolled->diceValues = std::move(values);
    rolled->additionalZindoBonus = bonus;
    table.handleNotification(rolled);
    // The wait is bounded at 300 frames so that dice which never rest cannot hang the test. The
    // extra frames afterwards let the table finish what it does once they lie still.
    bed.framesUntil(300, [&] { return !table.isRolling(); });
    bed.frames(3);
}

// A bonus of 50 goes into the total and into the separate five-of-a-kind score. The second half
// sends the same five dice again as part of a restored state, which must show them without scoring
// them.
TEST_F(OnlineTableTest, AFiveOfAKindBonusOfARollIsAddedToTheSheetOnce) {
    start();
    const size_t sounds = interfaceRequestCount("Sound: Zindo");
    onlineTableRoll(bed, *table, {5, 5, 5, 5, 5}, 50);
    auto& sheet = table->getScoringTable();
    EXPECT_EQ(sheet.getTotalScore(1), 50);
    EXPECT_EQ(sheet.getZindoScore(1), 50);
    EXPECT_EQ(interfaceRequestCount("Sound: Zindo"), sounds + 1);
    EXPECT_EQ(sheet.getTotalScore(2), 0) << "Bo's column untouched";

    // The game state after a reconnect shows the dice again; the bonus, counted already, is not.
    nubo::zindo::common::GameState state;
    nubo::zindo::common::GameState::PlayerData ada;
    ada.playerId = ADA;
    // The restored total differs from the 50 on the sheet, so that taking it over is visible. If
    // the bonus were counted again for the restored dice the sheet would show 130, not 80.
    ada.totalScore = 80;
    state.players = std::vector<nubo::zindo::common::GameState::PlayerData>{ada};
    state.curPlayerId = ADA;
    state.diceValues = std::vector<int32_t>{5, 5, 5, 5, 5};
    table->updateGameState(state);
    bed.frames(5);
    EXPECT_EQ(sheet.getTotalScore(1), 80) << "the total the server restored";
    EXPECT_EQ(interfaceRequestCount("Sound: Zindo"), sounds + 1);
}

// The tap sound serves as the sign that the table acted. Of the four notifications only the first
// hold and the last release change a die, so the count rises by one, stays for two, and rises once
// more.
TEST_F(OnlineTableTest, AHoldOfAHeldDieOrAReleaseOfAFreeOneChangesNothing) {
    start();
    onlineTableRoll(bed, *table, {1, 2, 3, 4, 5});
    // Hold and release are two types with a common base. The base pointer lets both be filled in
    // and handed over the same way, while the real type still tells the table what to do.
    const auto notify = [&](bool held, int32_t index) {
        std::shared_ptr<notifications::DieNotification> n;
        if (held) {
            n = std::make_shared<notifications::DieHeldNotification>();
        } else {
            n = std::make_shared<notifications::DieUnheldNotification>();
        }
        n->playerId = ADA;
        n->dieIndex = index;
        table->handleNotification(n);
        bed.frames(2);
    };
    const size_t taps = interfaceRequestCount("Sound: DiceTap");
    notify(true, 2);
    EXPECT_TRUE(table->getDice()[2].checked);
    EXPECT_EQ(interfaceRequestCount("Sound: DiceTap"), taps + 1);
    notify(true, 2);
    EXPECT_EQ(interfaceRequestCount("Sound: DiceTap"), taps + 1) << "held already";
    notify(false, 3);
    EXPECT_FALSE(table->getDice()[3].checked);
    EXPECT_EQ(interfaceRequestCount("Sound: DiceTap"), taps + 1) << "free already";
    notify(false, 2);
    EXPECT_FALSE(table->getDice()[2].checked);
    // The die's own flag and the drawn holder are separate, and both must let go, or the player
    // would see a kept die that the game counts as free.
    EXPECT_FALSE(table->getDice()[2].holder->isChecked());
    EXPECT_EQ(interfaceRequestCount("Sound: DiceTap"), taps + 2);
}

// With speculation, the player's own pick is entered before the server confirms it; at the
// confirmation the one free field left is the opponent's, so the turn moves on. The opponent's
// pick of that field then ends the game and moves nothing.
TEST_F(OnlineTableTest, ASpeculativePickBeforeTheLastFieldStillMovesTheTurnOn) {
    using nubo::zindo::enums::ScoringSequenceOrder;
    start();
    auto& sheet = table->getScoringTable();
    nubo::zindo::common::AllowedPicks::Map offered;
    // The single value stands at position 0 of the column, so exactly one field is offered, and
    // the bubble made from it tells the test that field's combination.
    offered[ScoringSequenceOrder::Any] = {7};
    const nubo::zindo::common::AllowedPicks picks(offered);
    sheet.setAllowedPicks(1, &picks);
    ASSERT_EQ(sheet.getBubbles().size(), 1u);
    const int32_t last = sheet.getBubbles().front().comb;
    // Fills every combination except the offered one for both players, which leaves two free
    // fields in the whole game, one in each column. Rows of other kinds, which hold no pick, are
    // passed over.
    for (const auto& row : sheet.getHeaderDataList()) {
        if (row.type != ScoringTableWidget::CellType::COMBINATION || row.combinationId == last) continue;
        sheet.setScore(1, row.combinationId, 1);
        sheet.setScore(2, row.combinationId, 1);
    }
    ASSERT_EQ(sheet.getTotalNumberOfPicksLeft(), 2);
    const auto picked = [&](int64_t playerId, int32_t score) {
        auto n = std::make_shared<notifications::CombinationPickedNotification>();
        n->playerId = playerId;
        n->combinationId = last;
        n->score = score;
        n->totalScore = 50;
        table->handleNotification(n);
        bed.frames(2);
    };
    const auto& tabs = table->getPlayerNameWidgets();
    const auto bo = controller->getPlayer(BO);
    picked(0, 7);  // Ada's pick, shown at once
    // The speculative pick has already taken Ada's field. When the confirmation comes one field is
    // left in the whole game, and it is Bo's, so it must not be mistaken for the end.
    EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), 1);
    // The table only reads whose turn it is, so the test passes the turn to Bo before the
    // confirmation is handled.
    controller->seat(controller->getPlayers(), bo);
    picked(ADA, 7);  // confirmed: Bo's turn
    EXPECT_TRUE(tabs[1]->isActiveStyle()) << "Bo's tab is the active one";
    EXPECT_FALSE(tabs[0]->isActiveStyle());

    // The controller now names Ada as the next player. If the table still followed the turn after
    // the last field her tab would light up, so Bo's tab staying active proves that it did not.
    controller->seat(controller->getPlayers(), me);
    picked(BO, 3);  // the last field of the game
    EXPECT_TRUE(tabs[1]->isActiveStyle()) << "the game is over: the tabs stay";
}

TEST_F(OnlineTableTest, TheOverlayComesOnceWhenTheLinkLeavesConnectedAndGoesWithTheResult) {
    start();
    // The arguments are the state left and the state entered. Only leaving CONNECTED counts as a
    // loss, so a first connection attempt must leave the table uncovered.
    table->connectionStateChanged(ConnectionState::DISCONNECTED, ConnectionState::CONNECTING);
    EXPECT_FALSE(table->isReconnectingOverlayShown()) << "never connected: nothing was lost";
    table->connectionStateChanged(ConnectionState::CONNECTED, ConnectionState::CONNECTING);
    EXPECT_TRUE(table->isReconnectingOverlayShown());
    // Two more changes while the overlay is up: one between two states without a link, and one
    // more loss from CONNECTED. Neither may add another overlay, which the count of the table's
    // children confirms.
    table->connectionStateChanged(ConnectionState::CONNECTING, ConnectionState::DISCONNECTED);
    table->connectionStateChanged(ConnectionState::CONNECTED, ConnectionState::DISCONNECTED);
    const auto& children = table->getChildren();
    int32_t overlays = 0;
    for (int32_t i = 0; i < children.size; ++i) overlays += children.get(i).get() == table->getLoadingWidget() ? 1 : 0;
    EXPECT_EQ(overlays, 1) << "a second drop adds no second overlay";
    bed.frames(2);
    // Taps on the table go to the overlay, not to the buttons below it.
    const auto point = testsupport::ScreenTestBed::centreOf(table->getUtilityButtons());
    // Asks the stage which actor a touch at the middle of the utility buttons would reach. The
    // answer can be a part deep inside the overlay, so the loop below climbs its parents until the
    // overlay is met or the root is passed.
    auto* hit = bed.stage().hit(point[0], point[1], true);
    ASSERT_NE(hit, nullptr);
    bool underOverlay = false;
    for (auto* actor = hit; actor != nullptr; actor = actor->getParent()) underOverlay = underOverlay || actor == table->getLoadingWidget();
    EXPECT_TRUE(underOverlay);
    bed.screenshot("table-online-overlay-portrait");
    bed.resize(kTabletLandscapeWidth, kTabletLandscapeHeight);
    table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.frames(3);
    EXPECT_FLOAT_EQ(table->getLoadingWidget()->getWidth(), static_cast<float>(bed.width()));
    bed.screenshot("table-online-overlay-landscape");

    // A result from the server takes the overlay away and builds the panel from its rows.
    nubo::core::general::GameResultResponse result;
    result.status = nubo::core::enums::Status::OK;
    result.gsid = controller->getGameSessionId();
    result.data.emplace(2);
    result.data->at(0).clid = ADA;
    result.data->at(0).result = GameResultStatus::Lost;
    // No entry fee was set in this game, so the 70 on the panel can only come from this row of the
    // server's result.
    result.data->at(0).loss = 70;
    result.data->at(0).rank = 2;
    result.data->at(1).clid = BO;
    result.data->at(1).result = GameResultStatus::Won;
    result.data->at(1).rank = 1;
    ASSERT_TRUE(table->handleGameResultResponse(result));
    EXPECT_FALSE(table->isReconnectingOverlayShown());
    bed.frames(3);
    ASSERT_NE(table->getGameFinishedWidget(), nullptr);
    EXPECT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), GameResultStatus::Lost);
    EXPECT_EQ(table->getGameFinishedWidget()->getAmount(), 70) << "a loss shows what was lost";
    bed.screenshot("table-online-result-landscape");

    // A later result takes the first panel's place instead of lying over it.
    const auto first = table->getGameFinishedWidget()->shared_from_this();
    // The same response is sent again, changed to a tie with an award. The loss of 70 stays in the
    // row, so the status is what has to decide about the new panel.
    result.data->at(0).result = GameResultStatus::Tie;
    result.data->at(0).award = 5;
    ASSERT_TRUE(table->handleGameResultResponse(result));
    bed.frames(3);
    // Comparing the addresses is sound because `first` still owns the old panel: its memory cannot
    // have been given to the new one.
    ASSERT_NE(table->getGameFinishedWidget(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), GameResultStatus::Tie);
    int32_t panels = 0;
    const auto& shown = table->getChildren();
    for (int32_t i = 0; i < shown.size; ++i) panels += dynamic_cast<GameFinishedWidget*>(shown.get(i).get()) != nullptr ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

TEST_F(OnlineTableTest, TheCurrentTabCountsDownTheReconnectTimeBeforeTheTurnTime) {
    start();
    const auto& tabs = table->getPlayerNameWidgets();
    ASSERT_EQ(tabs.size(), 2u);
    struct Case {
        std::optional<int32_t> turn, reconnect;
        int64_t shown;  // 0: no countdown
    };
    // A reconnect time above zero wins over the turn time: 30 and 12 show 12. With 0 or nothing to
    // reconnect the turn time is shown, so 30 and 0 show 30. With neither above zero no countdown
    // runs at all.
    for (const Case& c : {Case{30, 12, 12}, Case{30, 0, 30}, Case{30, std::nullopt, 30}, Case{0, 1, 1}, Case{0, 0, 0},
                          Case{std::nullopt, std::nullopt, 0}}) {
        table->updateTimeout(0, 0);  // a running countdown keeps its own value
        table->updateTimeout(c.turn, c.reconnect);
        // The -1 is only for the message of a failed check and stands for an absent value; the
        // table is given the empty optional itself.
        const std::string name = "turn " + std::to_string(c.turn.value_or(-1)) + ", reconnect " + std::to_string(c.reconnect.value_or(-1));
        EXPECT_EQ(tabs[0]->isTimerActive(), c.shown != 0) << name;
        if (c.shown != 0) {
            EXPECT_EQ(tabs[0]->getTimeout(), c.shown) << name;
        }
        EXPECT_FALSE(tabs[1]->isTimerActive()) << name << ": only the current player's tab";
    }
}

TEST_F(OnlineTableTest, TheTabletsTopBarShowsTheStakeAndTheLinkInLandscapeOnly) {
    // A fee of 40 at two seats gives the pot of 80 that the bar has to show. The text is set even
    // in portrait, where the bar itself is hidden.
    start({}, 40);
    auto* bar = table->getTopBarWidget();
    ASSERT_NE(bar, nullptr) << "the bed's screen is a tablet's";
    EXPECT_FALSE(bar->isVisible()) << "portrait";
    EXPECT_NE(bar->getConnectionQualityButton(), nullptr);
    EXPECT_EQ(bar->getMessageLabel()->getTextUtf8(),
              global::Zindo::getText("BET_WINNINGS") + " " + Utility::getStringWithUnit(80.0) + " *") << "the pot: 2 x 40";
    bed.resize(kTabletLandscapeWidth, kTabletLandscapeHeight);
    table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.frames(2);
    ASSERT_TRUE(bar->isVisible());
    const auto& buttons = table->getUtilityButtons();
    // The bar belongs in the gap between the right edge of the sheet and the utility buttons. It
    // is centred when the space to its left equals the space to its right, which the second of the
    // checks below compares.
    const float sheetRight = table->getScoringTable().getX() + table->getScoringTable().getWidth();
    EXPECT_NEAR(bar->getY() + bar->getHeight() / 2, buttons.getY() + 0.52f * buttons.getHeight(), 0.01f);
    EXPECT_NEAR(bar->getX() - sheetRight, buttons.getX() - bar->getX() - bar->getWidth(), 0.01f) << "centred in the gap";
    EXPECT_LE(bar->getHeight(), 0.83f * buttons.getHeight() + 0.01f);
    bed.screenshot("table-online-top-bar-landscape");
}

TEST_F(OnlineTableTest, ChatMarksOnlyOpponentsMessagesWhileClosedAndPulsesFromTheFirst) {
    start();
    const size_t sounds = interfaceRequestCount("Sound: Chat");
    // An echo of the player's own words is added to the chat but neither marked as unread nor
    // announced by a sound. It is also the single message that the pane holds when the unknown
    // sender is tried next.
    table->handleChatMessage(ADA, "##1##");
    EXPECT_FALSE(table->hasUnreadChatMessage()) << "an echo of Ada's own message";
    EXPECT_EQ(interfaceRequestCount("Sound: Chat"), sounds);
    table->handleChatMessage(999, "who?");
    EXPECT_EQ(table->getChatWidget()->getCentralWidget().getPane().getWidgets().size(), 1u) << "an unknown sender is dropped";
    EXPECT_GE(bed.game().log().count("WARN Sender not found: 999"), 1);
    table->handleChatMessage(BO, "##2##");
    EXPECT_TRUE(table->hasUnreadChatMessage());
    const int64_t first = table->getIncomingMessageStartTime();
    // This is one and a half pulse phases of 300 ms, measured from the first unread message. Had
    // the second message restarted the timing, the button would be at the start of a pulse and the
    // width below would not fit.
    wallClock.advance(450);
    table->handleChatMessage(BO, "##3##");
    EXPECT_EQ(table->getIncomingMessageStartTime(), first) << "the pulse is timed from the first unread";
    EXPECT_EQ(interfaceRequestCount("Sound: Chat"), sounds + 2);
    // Half a phase into the second (growing) pulse: 0.86 + 0.5 x 0.14 of the full width.
    bed.frame(0.0f);
    // Read before the chat is opened, because opening it ends the pulse. The width after that is
    // the full one, and the ratio of the two is expected at 0.86 + 0.07 = 0.93.
    const float pulsing = table->getChatButton()->getWidth();
    table->chatButtonClicked();
    EXPECT_FALSE(table->hasUnreadChatMessage());
    bed.frame(0.0f);
    EXPECT_NEAR(pulsing / table->getChatButton()->getWidth(), 0.93f, 0.005f);
    // With chat off in the settings the button is off, messages still arrive unread, silently.
    EXPECT_TRUE(table->closeChatWidget());
    EXPECT_FALSE(table->closeChatWidget()) << "already closed";
    gamesettings::Settings::enableChat = false;
    table->updateChatButton();
    EXPECT_TRUE(table->getChatButton()->isDisabled());
    table->handleChatMessage(BO, "##4##");
    // The setting switches off the button and the sound but not the receiving, so the unread mark
    // is set while the sound count stays where it was.
    EXPECT_TRUE(table->hasUnreadChatMessage());
    EXPECT_EQ(interfaceRequestCount("Sound: Chat"), sounds + 2);
    EXPECT_FALSE(table->sendChatMessage("##5##")) << "no connection to send on";
}

// The counterpart to the closed chat: the message goes into the pane in the same way, but there is
// no unread mark and no sound, since the player is looking at it.
TEST_F(OnlineTableTest, AnOpponentsMessageWhileTheChatIsOpenIsReadAtOnce) {
    start();
    table->chatButtonClicked();
    ASSERT_TRUE(table->getChatWidget()->isVisible());
    // Counted after the chat was opened, so that only what the message itself sets off is
    // compared.
    const size_t sounds = interfaceRequestCount("Sound: Chat");
    table->handleChatMessage(BO, "##2##");
    EXPECT_EQ(table->getChatWidget()->getCentralWidget().getPane().getWidgets().size(), 1u);
    EXPECT_FALSE(table->hasUnreadChatMessage()) << "the player sees it come in";
    EXPECT_EQ(interfaceRequestCount("Sound: Chat"), sounds);
}

TEST_F(OnlineTableTest, FreeTextIsTakenOnlyFromBuddiesAndUpToALength) {
    auto& buddies = BuddyManager::getInstance();
    // The buddy list belongs to a singleton that outlives the test. It is emptied before the first
    // check and again at the end, so that neither an earlier test's buddies nor these can change
    // what is allowed elsewhere.
    buddies.setBuddies({});
    start({opponent(BO, "Bo"), opponent(503, "Cy")});
    // This is a reference to the pane's live list and not a copy, so each later size shows the
    // messages taken up to that point.
    const auto& received = table->getChatWidget()->getCentralWidget().getPane().getWidgets();
    table->handleChatMessage(BO, "[RED]click here");
    EXPECT_EQ(received.size(), 0u) << "free text from a player who is no buddy";
    EXPECT_FALSE(table->hasUnreadChatMessage());
    table->handleChatMessage(BO, "##3##");
    EXPECT_EQ(received.size(), 1u) << "a predefined message from anyone";
    nubo::core::common::BuddyInfoEx cy;
    cy.clid = 503;
    cy.userName = "Cy";
    buddies.setBuddies(BuddyManager::Buddies{cy});
    table->handleChatMessage(503, "see you");
    EXPECT_EQ(received.size(), 2u) << "free text from a buddy";
    // Comes from the same buddy whose short text was just taken, so the length is the only reason
    // left to drop it.
    table->handleChatMessage(503, std::string(401, 'a'));
    EXPECT_EQ(received.size(), 2u) << "but not without end";
    table->handleChatMessage(ADA, "my own words");
    EXPECT_EQ(received.size(), 3u) << "this player's own echo";
    buddies.setBuddies({});
}

TEST_F(OnlineTableTest, FreeTextOnlyWhenEveryOpponentIsABuddyAndOnlyWhileOneIsThere) {
    auto& buddies = BuddyManager::getInstance();
    buddies.setBuddies({});
    start({opponent(BO, "Bo"), opponent(503, "Cy")});
    auto& box = table->getChatWidget()->getMessageBox();
    // The field's state follows the buddy list only when the table is told to look again. That is
    // why each change of the list in this test is followed by a call on the table.
    table->updateChatPermissions();
    EXPECT_FALSE(box.getTextField()->isTouchable());
    nubo::core::common::BuddyInfoEx bo;
    bo.clid = BO;
    bo.userName = "Bo";
    buddies.setBuddies(BuddyManager::Buddies{bo});
    // One buddy among two opponents must not open the field, because a line typed there is read by
    // both. Only when Cy has joined the list as well does free text become possible.
    table->buddiesUpdated();
    EXPECT_FALSE(box.getTextField()->isTouchable()) << "Cy is no buddy";
    nubo::core::common::BuddyInfoEx cy = bo;
    cy.clid = 503;
    cy.userName = "Cy";
    buddies.setBuddies(BuddyManager::Buddies{bo, cy});
    table->buddiesUpdated();
    EXPECT_TRUE(box.getTextField()->isTouchable());
    buddies.setBuddies({});
    table->buddiesUpdated();
    EXPECT_FALSE(box.getTextField()->isTouchable());
}

TEST_F(OnlineTableTest, TheDiagnosticReportHasTwelveCharacterLabelsAndOneBlockPerDie) {
    start();
    const std::string game = table->createGameReport();
    std::vector<std::string> lines;
    // Cuts the report at its newlines. It relies on the last line ending in one as well: `at` then
    // lands exactly on the size of the text and the loop ends.
    for (size_t at = 0, next = 0; at < game.size(); at = next + 1) {
        next = game.find('\n', at);
        lines.push_back(game.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 14u) << game;
    EXPECT_EQ(lines[0], "CurGameMod: H2H");
    EXPECT_EQ(lines[1], "GameStateS: false");
    EXPECT_EQ(lines[11], "CurPlayerU: " + std::to_string(ADA));
    EXPECT_EQ(lines[12], "CurPlayerN: Ada");
    EXPECT_EQ(lines[13].rfind("CurPlayerC: ", 0), 0u);
    // Every label has ten characters and is followed by a colon and a space, as in \"CurGameMod:
    // \", so the values all begin at the thirteenth character.
    for (const auto& line : lines) EXPECT_EQ(line.substr(10, 2), ": ") << line;

    controller->seat(controller->getPlayers(), nullptr);
    const std::string noCurrent = table->createGameReport();
    // Of the 14 lines the last three describe the current player. Without one they are left out
    // altogether, not printed empty, which leaves 14 - 3 = 11.
    EXPECT_EQ(std::count(noCurrent.begin(), noCurrent.end(), '\n'), 11) << "no current player, no player lines";

    const std::string dice = table->createDiceReport();
    EXPECT_EQ(dice.rfind("Dice-Count: 5\nDiceHidden: true\nCUseShaker: false\nRBDisabled: true\n\nDice-Index: 0\n", 0), 0u) << dice;
    // The sum is four head lines, the empty line after them, 23 lines for each of the five dice
    // and the four empty lines between the blocks: 4 + 1 + 115 + 4 = 124. A new line in the report
    // of a die changes the 23.
    EXPECT_EQ(static_cast<int>(std::count(dice.begin(), dice.end(), '\n')), 4 + 1 + 5 * 23 + 4);
    size_t blocks = 0;
    for (size_t at = dice.find("Dice-Index: "); at != std::string::npos; at = dice.find("Dice-Index: ", at + 1)) ++blocks;
    EXPECT_EQ(blocks, 5u);
    EXPECT_NE(dice.find("D:UHStartX: 0.0\n"), std::string::npos) << "floats with a decimal point";
    EXPECT_NE(dice.find("D:MoveStat: NONE\n"), std::string::npos);
    EXPECT_EQ(dice.find("\n\n\n"), std::string::npos) << "one empty line between blocks";
    // The report may end with one newline but not with two, since two would be a separator with no
    // block after it.
    EXPECT_NE(dice.substr(dice.size() - 2), "\n\n") << "no empty line after the last";
    // A tap on the total sends nothing while the player may not use the back office.
    table->getScoringTable().onTotalScoreLabelClicked();
    EXPECT_FALSE(interfaceRequested("LogReport"));
}

struct ResultCase {
    // A seat that is missing here is missing from the server's result as well, so a case can also
    // describe a game in which only this player's row arrives.
    std::vector<std::array<int64_t, 3>> lines;  // (id, award, rank)
    GameResultStatus status;
    int64_t amount;
};

// Rank alone does not settle every case: a single row with rank 1 but no award is a loss. A win or
// a tie shows the award of the row, while a loss carries no award and shows the fee of 40 instead.
TEST_F(OnlineTableTest, TheResultFollowsTheRanksAndALossShowsTheEntryFee) {
    const std::vector<ResultCase> cases{
        {{{ADA, 100, 1}}, GameResultStatus::Won, 100},
        {{{ADA, 0, 1}}, GameResultStatus::Lost, 40},
        {{{ADA, 80, 1}, {BO, 0, 2}}, GameResultStatus::Won, 80},
        {{{ADA, 0, 2}, {BO, 80, 1}}, GameResultStatus::Lost, 40},
        {{{ADA, 40, 1}, {BO, 40, 1}}, GameResultStatus::Tie, 40},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The first pass has no table to clear away. From the second on the old one has to go
        // before start builds the next.
        if (table) {
            table->remove();
            table->dispose();
        }
        start({}, 40);
        finish(cases[i].lines);
        ASSERT_NE(table->getGameFinishedWidget(), nullptr) << i;
        EXPECT_EQ(table->getGameFinishedWidget()->getGameResultStatus(), cases[i].status) << i;
        EXPECT_EQ(table->getGameFinishedWidget()->getAmount(), cases[i].amount) << i;
        EXPECT_EQ(table->finished, 1) << i;
    }
    // A result without this player's rank builds nothing.
    table->remove();
    table->dispose();
    start();
    // Only Bo's row is in the result. The player's own rank then stays at 0, which the table
    // reports as an error instead of guessing a status and building a panel from it.
    finish({{BO, 80, 1}});
    EXPECT_EQ(table->getGameFinishedWidget(), nullptr);
    EXPECT_GE(bed.game().log().count("ERRO Got rank 0!"), 1);
}

TEST_F(OnlineTableTest, TheFirstWinOrLossOfTheDayOffersMoreThanTheNextAndALossKeepsTheWinDate) {
    // Offers to multiply a win or to save lost chips depend on a rewarded video being ready, so
    // without this line none of the requests below would be made.
    bed.game().helper().rewardedAdsReady = true;
    gamesettings::Settings::lastWonGameDate = "";
    gamesettings::Settings::lastLostGameDate = "";
    start({}, 40);
    finish({{ADA, 80, 1}, {BO, 0, 2}});
    EXPECT_TRUE(interfaceRequested("MultiplyWinPopup: 80 TripleFirstDailyWin"));
    const std::string today = GameWidget::getCurrentDateString();
    // Finishing the game has stored today's date as that of the last win. The next win therefore
    // finds one on this day already and is offered the double instead of the triple.
    EXPECT_EQ(gamesettings::Settings::lastWonGameDate, today);
    EXPECT_FALSE(table->isFirstWinOfTheDay());

    table->remove();
    table->dispose();
    start({}, 40);
    finish({{ADA, 80, 1}, {BO, 0, 2}});
    EXPECT_TRUE(interfaceRequested("MultiplyWinPopup: 80 DoubleOtherDailyWin"));

    table->remove();
    table->dispose();
    // An old date that no game of today could have written. If it is still there after the loss,
    // the loss has left it alone.
    gamesettings::Settings::lastWonGameDate = "2000-01-01";
    start({}, 40);
    finish({{ADA, 0, 2}, {BO, 80, 1}});
    EXPECT_TRUE(interfaceRequested("SaveLostChipsPopup: 40 SaveAllLostChips"));
    EXPECT_EQ(gamesettings::Settings::lastWonGameDate, "2000-01-01") << "a loss leaves the win date";
    EXPECT_EQ(gamesettings::Settings::lastLostGameDate, today);

    table->remove();
    table->dispose();
    start({}, 40);
    // The second loss of the day: the date of the first is stored by now, so the offer drops from
    // all of the lost chips to half, with the same 40 named.
    finish({{ADA, 0, 2}, {BO, 80, 1}});
    EXPECT_TRUE(interfaceRequested("SaveLostChipsPopup: 40 SaveHalfOfLostChips"));

    // Without a video ready there is no offer.
    bed.game().helper().rewardedAdsReady = false;
    // The questions are asked directly here, with status and amount as arguments, so one condition
    // at a time can be changed: no video, then a video, then a win of nothing, and last a win
    // where only a loss can have chips to save.
    EXPECT_FALSE(table->shouldOfferToMultiplyWin(GameResultStatus::Won, 80));
    bed.game().helper().rewardedAdsReady = true;
    EXPECT_TRUE(table->shouldOfferToMultiplyWin(GameResultStatus::Won, 80));
    EXPECT_FALSE(table->shouldOfferToMultiplyWin(GameResultStatus::Won, 0));
    EXPECT_FALSE(table->shouldOfferToSaveLostChips(GameResultStatus::Won, 80));
}

TEST_F(OnlineTableTest, RateUsComesByTheHistorysSizeAgainstEarlierRefusals) {
    bed.game().helper().storePage = "https://example.invalid/rate";
    gamesettings::Settings::gameReviewed = false;
    // The decision goes by the number of games in the history, so games left from earlier tests
    // would shift every threshold below.
    HistoryManager::getInstance().reset();
    start();
    // Adds finished games with a single row each. The rank of that first seat matters for training
    // games, where the last game must have been won before the question is due.
    const auto addGames = [](size_t count, ZindoGameMode mode, int32_t firstSeatRank) {
        for (size_t i = 0; i < count; ++i) {
            HistoryEntry entry;
            entry.mode = mode;
            HistoryEntry::PlayerInfo first;
            first.clid = 1;
            first.rank = firstSeatRank;
            entry.playerScores->push_back(first);
            HistoryManager::getInstance().addItem(entry);
        }
    };
    gamesettings::Settings::numberOfGameReviewRejections = 0;
    addGames(4, ZindoGameMode::H2H, 1);
    EXPECT_FALSE(table->shouldShowRateUsPopup()) << "4 games";
    addGames(1, ZindoGameMode::H2H, 1);
    EXPECT_TRUE(table->shouldShowRateUsPopup()) << "5 games";
    gamesettings::Settings::numberOfGameReviewRejections = 1;
    EXPECT_FALSE(table->shouldShowRateUsPopup()) << "after one refusal 20 are needed";
    // Brings the history to 5 + 15 = 20 games, the number needed after one refusal.
    addGames(15, ZindoGameMode::H2H, 1);
    EXPECT_TRUE(table->shouldShowRateUsPopup());
    // The history is long enough, so the refusal here comes from the newest entry alone. A won
    // training game added after it makes the question due again.
    addGames(1, ZindoGameMode::Training, 2);
    EXPECT_FALSE(table->shouldShowRateUsPopup()) << "the first seat lost the last training game";
    addGames(1, ZindoGameMode::Training, 1);
    EXPECT_TRUE(table->shouldShowRateUsPopup());
    gamesettings::Settings::numberOfGameReviewRejections = 12;
    EXPECT_FALSE(table->shouldShowRateUsPopup()) << "never after 12 refusals";
    // With 22 games and no refusals the question would be due again, so the result that follows is
    // the only thing left to rule it out.
    gamesettings::Settings::numberOfGameReviewRejections = 0;
    // A result that is not a win rules the question out for this table.
    finish({{ADA, 0, 2}, {BO, 80, 1}});
    EXPECT_FALSE(table->shouldShowRateUsPopup());
}

// After a won game the rate-us question comes a second after the result, and only when it is
// still due then: a review given or a refusal too many in that second, and it never comes.
TEST_F(OnlineTableTest, RateUsComesASecondAfterTheResultOnlyWhenStillDue) {
    bed.game().helper().storePage = "https://example.invalid/rate";
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool shown;
    };
    // What happens in the second between result and question decides each case. The first changes
    // nothing and so proves that the question would have come; the other two make it no longer
    // due.
    const Case cases[] = {
        {"still due", [] {}, true},
        {"reviewed meanwhile", [] { gamesettings::Settings::gameReviewed = true; }, false},
        {"refused twelve times meanwhile", [] { gamesettings::Settings::numberOfGameReviewRejections = 12; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gamesettings::Settings::gameReviewed = false;
        gamesettings::Settings::numberOfGameReviewRejections = 0;
        HistoryManager::getInstance().reset();
        // Five games are just enough when nothing was refused. With fewer, the question would stay
        // away for the wrong reason in the last two cases.
        for (int32_t i = 0; i < 5; ++i) {
            HistoryEntry entry;
            entry.mode = ZindoGameMode::H2H;
            HistoryManager::getInstance().addItem(entry);
        }
        // The popup host; a question shown or waiting there has been asked.
        ui::screens::MainScreen screen(nullptr);
        global::Zindo::hideLoadingView();
        // A question may be waiting behind another popup, so the queue counts as well as what is
        // shown.
        const auto asked = [&] { return screen.getCurrentPopup() != nullptr || screen.getPopupQueueSize() > 0; };
        if (table) {
            table->remove();
            table->dispose();
        }
        start();
        finish({{ADA, 0, 1}, {BO, 0, 2}});  // a win without chips: nothing to multiply
        ASSERT_NE(table->getGameFinishedWidget(), nullptr);
        ASSERT_EQ(table->getGameResultStatus(), GameResultStatus::Won);
        EXPECT_FALSE(asked()) << "not with the result";
        // The result has been up for less than a second at this point. The three frames of 0.1 s
        // further down carry the time to about 1.2 s, past the moment when the table decides.
        bed.frame(0.9f);
        EXPECT_FALSE(asked()) << "not before a second has passed";
        c.meanwhile();
        bed.frames(3, 0.1f);
        EXPECT_EQ(asked(), c.shown);
        // Three more seconds would bring a second question if the delay were to repeat itself.
        bed.frames(3, 1.0f);
        EXPECT_EQ(screen.getPopupQueueSize(), 0u) << "asked once at most";
        auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen.getCurrentPopup());
        EXPECT_EQ(question != nullptr, c.shown);
        if (question != nullptr) {
            EXPECT_EQ(question->getMessage(), global::Zindo::getFormattedText("REVIEW_BODY", std::string("Brisora")));
            EXPECT_EQ(question->getAcceptButtonText(), global::Zindo::getText("REVIEW_BUTTON"));
            EXPECT_EQ(question->getCancelButtonText(), global::Zindo::getText("LATER"));
        }
    }
    // These settings are static and were changed by the cases, so they are put back for the tests
    // that run later.
    gamesettings::Settings::gameReviewed = false;
    gamesettings::Settings::numberOfGameReviewRejections = 0;
}

// Two things can end the wait, the game resuming or the time running out, and each is tried as the
// first to come. Whichever comes second must find the work done, or the hook would count the same
// game twice.
TEST_F(OnlineTableTest, AnInterstitialHoldsThePanelUntilTheGameResumesOrFiveSecondsPassOnlyOnce) {
    bed.game().helper().interstitialLoaded = true;
    auto build = gamesettings::Settings::getBuildSettings();
    build.buildTarget = gamesettings::Settings::BuildTarget::BETA;
    gamesettings::Settings::setBuildSettings(build);
    start({}, 40);
    finish({{ADA, 80, 1}, {BO, 0, 2}});
    ASSERT_TRUE(table->isGameFinishedDelayedForInterstitial());
    EXPECT_EQ(bed.game().helper().interstitialsShown, 1);
    // Showing an interstitial sets the counter back to 0. In the match test above, where none was
    // shown, the finished game left it at 1.
    EXPECT_EQ(table->getH2HAdCounter(), 0);
    // The panel is built with the result but not yet added to the table, so the hook has not been
    // called either.
    EXPECT_EQ(table->getGameFinishedWidget()->getParent(), nullptr) << "held back";
    EXPECT_EQ(table->finished, 0);
    table->resume();
    EXPECT_EQ(table->getGameFinishedWidget()->getParent(), table.get());
    EXPECT_EQ(table->finished, 1);
    // Six seconds pass the limit of five, so the timer started with the interstitial has run out
    // by now.
    bed.frames(6, 1.0f);
    EXPECT_EQ(table->finished, 1) << "the 5 s fallback does not show it again";

    table->remove();
    table->dispose();
    start({}, 40);
    finish({{ADA, 80, 1}, {BO, 0, 2}});
    ASSERT_TRUE(table->isGameFinishedDelayedForInterstitial());
    // Four seconds stay below the limit of five and the two below go past it, so the panel has to
    // appear in between without a resume.
    bed.frames(4, 1.0f);
    EXPECT_EQ(table->finished, 0);
    bed.frames(2, 1.0f);
    EXPECT_EQ(table->finished, 1) << "shown after 5 s without a resume";
    // The resume that arrives late must change nothing, since the timer has already shown the
    // panel.
    table->resume();
    EXPECT_EQ(table->finished, 1);
}

// The opponents share rank 1 because their totals are equal, and they share the pot: 3 x 30 = 90
// gives 45 each. The leaver gets nothing, although the fee paid is part of that pot.
TEST_F(OnlineTableTest, LeavingRecordsTheAbandonedGameWithTheLeaverLastAndThePotSplit) {
    start({opponent(BO, "Bo"), opponent(503, "Cy")}, 30);
    auto& sheet = table->getScoringTable();
    sheet.setTotalScore(1, 120);
    sheet.setTotalScore(2, 150);
    sheet.setTotalScore(3, 150);
    // The history is shared by all tests, so the new entry is found by the growth of the list and
    // then read from its front, where the newest stands.
    const size_t before = HistoryManager::getInstance().getItems().size();
    table->sendLeaveGameRequest();
    const auto& history = HistoryManager::getInstance().getItems();
    ASSERT_EQ(history.size(), before + 1);
    const auto& rows = *history.front().playerScores;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].clid, ADA) << "seat order";
    EXPECT_EQ(rows[0].rank, 2);
    EXPECT_EQ(rows[0].award, 0);
    EXPECT_EQ(rows[0].score, 120);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(rows[i].rank, 1) << i;
        EXPECT_EQ(rows[i].award, 45) << "3 x 30 split between two";
        EXPECT_EQ(rows[i].score, 150);
    }
}

// Equal scores would normally share the first rank. Leaving breaks the tie against the leaver, so
// Bo stands alone at rank 1 and gets all of 2 x 30 = 60.
TEST_F(OnlineTableTest, APlayerWhoLeavesLevelWithAnOpponentStillRanksBelowThem) {
    start({}, 30);
    auto& sheet = table->getScoringTable();
    sheet.setTotalScore(1, 150);
    sheet.setTotalScore(2, 150);
    table->sendLeaveGameRequest();
    const auto& rows = *HistoryManager::getInstance().getItems().front().playerScores;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].clid, ADA);
    EXPECT_EQ(rows[0].rank, 2) << "the leaver is last, whatever the score";
    EXPECT_EQ(rows[0].award, 0);
    EXPECT_EQ(rows[1].rank, 1);
    EXPECT_EQ(rows[1].award, 60) << "the whole pot to Bo";
}

// The conditions are checked one after another, and the test meets them in the same order: the
// match configuration, then its level, then for a rematch an opponent. Each refusal is told apart
// by its own error line, and no popup may be left behind by any of them.
TEST_F(OnlineTableTest, PlayAgainAndRematchNeedTheGamesConfigurationLevelAndOpponent) {
    start();
    EXPECT_FALSE(table->showPlayAgainOverlay());
    EXPECT_GE(bed.game().log().count("ERRO Mo config. ID: 0"), 1);
    testsupport::installOnlineLobby(5000);
    auto settings = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(controller->getGameSettings());
    // Controller and table use this same settings object, so changing the id here is enough and no
    // new table is needed.
    settings->matchConfigId = 42;
    EXPECT_FALSE(table->showRematchOverlay());
    EXPECT_GE(bed.game().log().count("ERRO Mo config. ID: 42"), 1);
    // A configuration that exists but names a level the lobby does not have. The lookup passes the
    // first condition and stops at the second.
    auto orphan = testsupport::onlineLobbyConfig(43, 77, ZindoVariation::Standard, "low", 300);
    auto configs = global::Zindo::getH2HConfigs();
    configs.push_back(orphan);
    global::Zindo::setH2HConfigs(configs);
    settings->matchConfigId = 43;
    EXPECT_FALSE(table->showPlayAgainOverlay());
    EXPECT_GE(bed.game().log().count("ERRO No level. ID: 77"), 1);
    EXPECT_EQ(table->getCarouselPopupWidget(), nullptr);

    // A table without an online opponent has no one to challenge again.
    table->remove();
    table->dispose();
    // The same settings serve a controller that seats only this player. This table is not yet on
    // the stage, since the refusal needs no drawing.
    controller = std::make_shared<SeatedController>(settings);
    controller->seat({me}, me);
    table = std::make_shared<HookedTable>(controller);
    // This id belongs to the installed lobby, so configuration and level are both found and the
    // missing opponent is the only reason left to refuse.
    settings->matchConfigId = 10;
    EXPECT_FALSE(table->showRematchOverlay());
    EXPECT_GE(bed.game().log().count("ERRO No opponent!"), 1);

    // With all three the play-again popup covers the table, looking for a new opponent.
    table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(table);
    // Works on the very table that just refused the rematch, because play again looks for a new
    // opponent and needs no former one.
    ASSERT_TRUE(table->showPlayAgainOverlay());
    auto* popup = dynamic_cast<carousel::OnlineLevelPopupWidget*>(table->getCarouselPopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getState(), carousel::OnlineLevelPopupWidget::State::MATCHING);
    ASSERT_NE(popup->getLevel(), nullptr);
    EXPECT_EQ(popup->getLevel()->id, 1);
    bed.frames(2);
    // 0.9 of the width would make it higher than 0.6 of the height: the height limit rules.
    EXPECT_FLOAT_EQ(popup->getHeight(), 0.6f * table->getHeight());
    // The popup keeps the proportions 524 to 626, so its width follows from the height that was
    // limited.
    EXPECT_NEAR(popup->getWidth(), popup->getHeight() * 524 / 626, 0.01f);
    EXPECT_LT(popup->getWidth(), 0.9f * table->getWidth());
    EXPECT_NEAR(popup->getX() + popup->getWidth() / 2, table->getWidth() / 2, 0.01f);
    bed.screenshot("table-online-play-again-portrait");
}

// BACK is answered from the top layer down: an open chat, then the result panel, then nothing. The
// return value tells the view whether the key was used, so false during a game leaves the decision
// to it.
TEST_F(OnlineTableTest, BackClosesTheChatFirstThenThePanelAndNothingBeforeTheEnd) {
    start();
    EXPECT_FALSE(table->handleBackKey()) << "a game in progress keeps BACK for the view";
    table->chatButtonClicked();
    EXPECT_TRUE(table->handleBackKey());
    EXPECT_FALSE(table->getChatWidget()->isVisible());
    EXPECT_EQ(table->closes, 0);
    finish({{ADA, 80, 1}, {BO, 0, 2}});
    // Now chat and panel are both open. The two key presses that follow must take them away one at
    // a time, and only the second may count as closing the table.
    table->chatButtonClicked();
    EXPECT_TRUE(table->handleBackKey());
    EXPECT_EQ(table->closes, 0) << "the chat first";
    EXPECT_TRUE(table->handleBackKey());
    EXPECT_EQ(table->closes, 1);
    // The panel's rematch button goes to the view's hook.
    table->getGameFinishedWidget()->onRematchClicked();
    EXPECT_EQ(table->rematches, 1);
    EXPECT_FALSE(table->shouldShowRateUsPopup()) << "a panel button rules out the question";
}

// The table's own pick of an upper-section field: the bonus appears with the pick when the sum
// reaches the variant's minimum exactly, and not one point below it.
struct BonusCase {
    ZindoVariation variation;
    // The values lie in the order of the fields and start at the first one, so their number also
    // tells which field is picked next: five values make it the sixth.
    std::vector<int32_t> upper;  // Ones, Twos, ... scored before (one per field)
    int32_t picked;              // the upper field's value the player picks (the next field)
    bool bonus;
};

// For Standard 3 + 6 + 9 + 12 + 15 + 18 = 63 reaches the minimum, and one point less in the first
// field gives 62 and no bonus. For Maxi the sums are 84 and 83 in the same way.
TEST_F(OnlineTableTest, TheBonusComesWithThePickThatReachesTheMinimumExactly) {
    for (const BonusCase& c : {BonusCase{ZindoVariation::Standard, {3, 6, 9, 12, 15}, 18, true},
                               BonusCase{ZindoVariation::Standard, {2, 6, 9, 12, 15}, 18, false},
                               BonusCase{ZindoVariation::Maxi, {4, 8, 12, 16, 20}, 24, true},
                               BonusCase{ZindoVariation::Maxi, {3, 8, 12, 16, 20}, 24, false}}) {
        const auto config = testsupport::packagedConfig(c.variation);
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->bonuses && !config->bonuses->empty());
        const auto& rule = config->bonuses->front();
        int32_t sum = c.picked;
        for (const int32_t value : c.upper) sum += value;
        SCOPED_TRACE(std::string(doz::utils::enumName(c.variation)) + " " + std::to_string(sum));
        // Ties the numbers of the case to the rules in the packaged configuration. If the minimum
        // there were to change, this line would fail instead of the checks of the table.
        ASSERT_EQ(sum, c.bonus ? rule.minScore : rule.minScore - 1);
        if (table) {
            table->remove();
            table->dispose();
        }
        start({}, 0, c.variation);
        // Set after start, which has just made a new controller with the switch off. Otherwise the
        // tap would go on to a controller without a connection.
        controller->speculate = true;
        auto& sheet = table->getScoringTable();
        // The upper fields have the combination ids 1, 2, 3 and so on, one more than their
        // position in the list.
        for (size_t i = 0; i < c.upper.size(); ++i) sheet.setScore(1, static_cast<int32_t>(i) + 1, c.upper[i]);
        // The bonus score is the running sum of the upper fields, not the award: 45 before the 18
        // is picked in the first case, then 63.
        ASSERT_EQ(sheet.getBonusScore(1), sum - c.picked);
        const int32_t total = sheet.getTotalScore(1);
        // The next upper field is offered with its value; the player taps it.
        nubo::zindo::common::AllowedPicks picks(nullptr);
        auto& any = picks.getAllowedPicksMap()[nubo::zindo::enums::ScoringSequenceOrder::Any];
        // One slot for each upper field up to the picked one, all empty but the last. With five
        // values before, that is six slots and a value at position 5, which gives the bubble of
        // combination 6.
        any.assign(c.upper.size() + 1, std::nullopt);
        any.back() = c.picked;
        sheet.setAllowedPicks(1, &picks);
        ASSERT_EQ(sheet.getBubbles().size(), 1u);
        ASSERT_EQ(sheet.getBubbles().front().comb, static_cast<int32_t>(c.upper.size()) + 1);
        bed.frames(15);
        bed.tap(*sheet.getBubbles().front().topButton);
        // Exactly one pick must have reached the controller. The lines after it read the sheet
        // without running frames, because the speculative notification is handled within the tap.
        ASSERT_EQ(controller->picks.size(), 1u);
        EXPECT_EQ(sheet.getScore(1, static_cast<int32_t>(c.upper.size()) + 1), c.picked) << "entered at once";
        EXPECT_EQ(sheet.getBonusScore(1), sum);
        EXPECT_EQ(sheet.getBonusAward(1), c.bonus ? rule.award : 0);
        EXPECT_EQ(sheet.getTotalScore(1), total + c.picked) << "the total takes the bonus with the server's answer";
    }
}

// With zero-score confirmation on, a pick worth 0 is asked about only while another pick would
// score: with every bubble at 0 the tap is taken at once.
TEST_F(OnlineTableTest, AZeroPickIsTakenWithoutTheQuestionWhenEveryPickIsWorthNothing) {
    gamesettings::Settings::enableZeroScoreConfirmation = true;
    // In the second pass the only difference is the other bubble, worth 18 instead of 0. That
    // alone must turn an immediate pick into one that is held back for the question.
    for (const bool anotherScores : {false, true}) {
        SCOPED_TRACE(anotherScores ? "another pick scores" : "every pick is 0");
        if (table) {
            table->remove();
            table->dispose();
        }
        start();
        controller->speculate = true;
        auto& sheet = table->getScoringTable();
        nubo::zindo::common::AllowedPicks picks(nullptr);
        auto& any = picks.getAllowedPicksMap()[nubo::zindo::enums::ScoringSequenceOrder::Any];
        // Six slots with values at both ends, so two bubbles are offered: the one at position 0 is
        // worth nothing in both passes, the one at position 5 changes.
        any.assign(6, std::nullopt);
        any[0] = 0;
        any[5] = anotherScores ? 18 : 0;
        sheet.setAllowedPicks(1, &picks);
        ASSERT_EQ(sheet.getBubbles().size(), 2u);
        ASSERT_EQ(sheet.hasNonZeroPickValue(), anotherScores);
        bed.frames(15);
        const auto zero = std::find_if(sheet.getBubbles().begin(), sheet.getBubbles().end(), [](const auto& b) { return b.value == 0; });
        // Copied before the tap, because the pick can change the list of bubbles and the iterator
        // must not be used after that.
        const int32_t comb = zero->comb;
        bed.tap(*zero->topButton);
        EXPECT_EQ(controller->picks, anotherScores ? std::vector<int32_t>{} : std::vector<int32_t>{comb})
            << "unasked, the tap is the pick";
        // An empty score and a score of 0 are different things on the sheet: the field is still
        // free while the question is open, and filled with 0 once the pick is taken.
        EXPECT_EQ(sheet.getScore(1, comb), anotherScores ? std::nullopt : std::optional<int32_t>(0));
    }
}

// The toasts of an opponent who lost the link, came back or left, one after another: the title
// and message of each, shown for the table's six seconds; none without the seconds left to come
// back, for the player of this device, for an unknown id (an error line) or before the start.
TEST_F(OnlineTableTest, AnOpponentWhoGoesComesBackOrLeavesIsToastedWithTheWordsOfEach) {
    gamesettings::Settings::enableAutoRoll = false;
    start();
    // The controller counts as started from here on, but the table has not yet been told. That
    // difference is what the first check needs: the toast has to wait for the table's own start.
    controller->running = true;
    notifications::PlayerLeftNotification early;
    early.playerId = BO;
    table->showPlayerLeftNotification(early);
    EXPECT_EQ(table->getCurrentGameNotification(), nullptr) << "not before the table has taken the start";

    table->handleNotification(std::make_shared<notifications::GameStartedNotification>());
    bed.framesUntil(100, [&] { return table->getCurrentGameNotification() != nullptr; }, 0.05f);
    ASSERT_NE(table->getCurrentGameNotification(), nullptr) << "who plays first";
    bed.framesUntil(200, [&] { return table->getCurrentGameNotification() == nullptr; }, 0.05f);
    // The toast about who plays first has to be gone, otherwise those of the cases below would
    // queue behind it instead of being shown at once.
    ASSERT_EQ(table->getCurrentGameNotification(), nullptr);

    // These helpers call the table's steps directly with the smallest notification that works.
    // Leaving out the seconds stands for an opponent who has no time to come back.
    const auto disconnected = [&](int64_t id, std::optional<int32_t> seconds) {
        notifications::PlayerDisconnectedNotification n;
        n.playerId = id;
        n.secondsLeftForReconnect = seconds;
        table->showPlayerDisconnectedNotification(n);
    };
    const auto connected = [&](int64_t id) {
        notifications::PlayerConnectedNotification n;
        n.playerId = id;
        table->showPlayerConnectedNotification(n);
    };
    const auto left = [&](int64_t id) {
        notifications::PlayerLeftNotification n;
        n.playerId = id;
        table->showPlayerLeftNotification(n);
    };
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool shown;
        std::string title;
        std::string message;  // empty: no message line
    };
    const Case cases[] = {
        {"Bo went, 30 s to come back", [&] { disconnected(BO, 30); }, true,
         global::Zindo::getFormattedText("PLAYER_DISCONNECTED", 30), ""},
        {"Bo went, no time to come back", [&] { disconnected(BO, std::nullopt); }, false, "", ""},
        {"Bo came back", [&] { connected(BO); }, true, global::Zindo::getText("PLAYER_CONNECTED"), ""},
        {"Bo left", [&] { left(BO); }, true, global::Zindo::getText("PLAYER_LEFT_NOTIFICATION_TITLE"),
         global::Zindo::getFormattedText("PLAYER_LEFT_NOTIFICATION_MESSAGE", "Bo")},
        {"Ada's own seat", [&] { connected(ADA); }, false, "", ""},
        {"an unknown id", [&] { left(999); }, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise();
        // Each case starts with no toast up, so one that is raised is shown straight away and
        // nothing may wait in the queue, whether a toast was expected or not.
        EXPECT_EQ(table->getQueuedGameNotificationCount(), 0u);
        auto* toast = table->getCurrentGameNotification();
        if (!c.shown) {
            EXPECT_EQ(toast, nullptr);
            continue;
        }
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getTitleLabel().getTextUtf8(), c.title);
        if (c.message.empty()) {
            EXPECT_EQ(toast->getMessageLabel(), nullptr);
        } else {
            ASSERT_NE(toast->getMessageLabel(), nullptr);
            EXPECT_EQ(toast->getMessageLabel()->getTextUtf8(), c.message);
        }
        EXPECT_EQ(toast->getTimeout(), GameWidget::GAME_NOTIFICATION_TIMEOUT_MS);
        // Up to 200 frames of 0.05 s make ten seconds, enough for the six that a toast stays, and
        // leave the table empty for the next case.
        bed.framesUntil(200, [&] { return table->getCurrentGameNotification() == nullptr; }, 0.05f);
        ASSERT_EQ(table->getCurrentGameNotification(), nullptr) << "gone after its time";
    }
    // Exactly one line: the unknown id is reported once, and the other cases that show nothing are
    // not errors.
    EXPECT_EQ(bed.game().log().count("ERRO No player with id: 999"), 1);

    // The controller's notifications raise the same toasts, in their order.
    auto went = std::make_shared<notifications::PlayerDisconnectedNotification>();
    went->playerId = BO;
    went->secondsLeftForReconnect = 20;
    auto back = std::make_shared<notifications::PlayerConnectedNotification>();
    back->playerId = BO;
    auto gone = std::make_shared<notifications::PlayerLeftNotification>();
    gone->playerId = BO;
    // The three are handed over without frames in between, so the first is still up when the
    // others arrive and the queue has to keep them in order.
    table->handleNotification(went);
    table->handleNotification(back);
    table->handleNotification(gone);
    ASSERT_NE(table->getCurrentGameNotification(), nullptr);
    EXPECT_EQ(table->getCurrentGameNotification()->getTitleLabel().getTextUtf8(),
              global::Zindo::getFormattedText("PLAYER_DISCONNECTED", 20));
    EXPECT_EQ(table->getQueuedGameNotificationCount(), 2u) << "the other two wait";
}

// Only the picks of all the dice alike, Zindo and MaxiZindo, are the table's Zindo picks: a
// confirmed one that scores plays the Zindo sound; every other pick, a FiveOfAKind too, the bubble's.
TEST_F(OnlineTableTest, OnlyAZindoOrMaxiZindoPickThatScoresPlaysTheZindoSound) {
    using nubo::zindo::enums::CombinationType;
    // Walks through the ids from 0 to 22 so that a neighbour of the two wanted ones, or an id just
    // outside their range, would be noticed if it were taken for one of them.
    for (int32_t id = 0; id <= 22; ++id) {
        const bool expected =
            id == doz::utils::enumId(CombinationType::Zindo) || id == doz::utils::enumId(CombinationType::MaxiZindo);
        EXPECT_EQ(HookedTable::isZindoOrMaxiZindo(id), expected) << id;
    }

    gamesettings::Settings::enableAutoRoll = false;
    start();
    struct Pick {
        CombinationType combination;
        int32_t score;
        bool zindoSound;  // else the bubble's
    };
    // The second case is the one to watch: a Zindo field filled with 0 gets the ordinary sound, so
    // the combination alone is not enough and the score has to count too.
    for (const Pick& pick : {Pick{CombinationType::Zindo, 50, true}, Pick{CombinationType::Zindo, 0, false},
                             Pick{CombinationType::FiveOfAKind, 25, false}, Pick{CombinationType::Chance, 20, false}}) {
        SCOPED_TRACE(std::string(doz::utils::enumName(pick.combination)) + " " + std::to_string(pick.score));
        const size_t zindo = interfaceRequestCount("Sound: Zindo");
        const size_t bubble = interfaceRequestCount("Sound: BubbleTap");
        auto confirmed = std::make_shared<notifications::CombinationPickedNotification>();
        // With Ada's id this is a confirmed pick with no speculative one before it, so the sound
        // is still owed and is requested while the notification is handled, without any frames.
        confirmed->playerId = ADA;
        confirmed->combinationId = doz::utils::enumId(pick.combination);
        confirmed->score = pick.score;
        confirmed->totalScore = pick.score;
        table->handleNotification(confirmed);
        EXPECT_EQ(interfaceRequestCount("Sound: Zindo"), zindo + (pick.zindoSound ? 1 : 0));
        EXPECT_EQ(interfaceRequestCount("Sound: BubbleTap"), bubble + (pick.zindoSound ? 0 : 1));
    }
}

}  // namespace
}  // namespace brisora::ui::widgets::game
