// What the two matching popups share, against the loopback platform and game servers: an
// opponent found but a game server that never starts the game (the random-opponent popup gives
// up and says so to its owner, the buddy popup only shows its stakes again), and a popup disposed
// while one of its delayed steps waits, which then does nothing when the step comes due.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "support/LoopbackFrameServer.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoVariation;
using ui::widgets::carousel::HeadToHeadLevelPopupWidget;
using ui::widgets::carousel::OnlineLevelPopupWidget;
using ui::widgets::carousel::WithBuddiesLevelPopupWidget;
using PopupState = HeadToHeadLevelPopupWidget::State;

// Settings of level 1's low stakes (configuration 7) that already hold the platform's pairing: the
// attempt starts with its opponent found, so the popup's match-start timer, not the controller's
// own start time-out, is the first to come due.
std::shared_ptr<gamesettings::H2HGameSettings> pairedSettings(nubo::core::enums::MatchMakingMode mode, int64_t registrationId,
                                                              int32_t port, const std::string& session = "GS-PAIRED") {
    auto settings = testsupport::joinedSettings(testsupport::packagedConfig(ZindoVariation::American),
                                                testsupport::loopbackJoin(9001, registrationId, session, 500, port));
    settings->matchConfigId = 7;
    settings->matchMakingMode = mode;
    if (mode == nubo::core::enums::MatchMakingMode::Manual) {
        settings->challengedPlayerId = testsupport::BO;
        settings->manualMatchingType = nubo::core::enums::ManualMatchingType::Rematch;
        settings->manualSynchroType = nubo::core::enums::ManualSynchroType::Default;
    }
    return settings;
}

// The random-opponent popup as the table's play-again overlay is: its attempt given to it whole.
class PairedOnlinePopup : public OnlineLevelPopupWidget {
public:
    void onGameStartAborted() override { ++aborted; }
    void startPaired(const std::shared_ptr<gamesettings::H2HGameSettings>& settings) {
        setState(State::MATCHING);
        startController(settings, "");
    }
    int32_t aborted = 0;
};

// The buddy popup as the table's rematch overlay is.
class PairedBuddiesPopup : public WithBuddiesLevelPopupWidget {
public:
    PairedBuddiesPopup() : WithBuddiesLevelPopupWidget(false) {}
    void onGameStartAborted() override { ++aborted; }
    int32_t aborted = 0;
};

class HeadToHeadLevelPopupWidgetTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        if (HasFatalFailure()) return;
        nubo::core::common::BuddyInfoEx bo;
        bo.clid = testsupport::BO;
        bo.userName = "Bo";
        bo.level = 3;
        bo.online = true;
        BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{bo});
        bed.frames(2);
    }
    void TearDown() override {
        if (randomPopup) randomPopup->dispose();
        if (buddies) buddies->dispose();
        OnlineLobbyTest::TearDown();
    }

    template <typename Popup>
    std::shared_ptr<Popup> place() {
        auto popup = std::make_shared<Popup>();
        popup->build();
        popup->setLevel(global::Zindo::getGameData()->levels->at(1));
        popup->setVariation(ZindoVariation::American);
        popup->setVariationSelectorDisabled(true);
        popup->setBounds(40, 200, 524, 626);
        bed.stage().addActor(popup);
        bed.frames(3);
        return popup;
    }
    std::shared_ptr<PairedOnlinePopup> placeOnline() { return randomPopup = place<PairedOnlinePopup>(); }
    std::shared_ptr<PairedBuddiesPopup> placeBuddies() { return buddies = place<PairedBuddiesPopup>(); }
    void challengeBo(const std::shared_ptr<gamesettings::H2HGameSettings>& settings) {
        buddies->setState(PopupState::MATCHING);
        buddies->setOnlinePlayerInfo(2, "Bo");
        buddies->registerForMatch(settings, 2, "Bo");
    }
    static int64_t handOvers(const std::string& session) {
        const auto requests = global::Zindo::getInterfaceRequests();
        return std::count(requests.begin(), requests.end(), "GameStarted: " + session);
    }

    testsupport::TestWallClock clock;
    std::shared_ptr<PairedOnlinePopup> randomPopup;
    std::shared_ptr<PairedBuddiesPopup> buddies;
};

// A player is found, but the game server takes the connection and never starts the game: 20 s
// later the popup withdraws the attempt and shows its stakes again. The play-again overlay's popup
// tells its owner the attempt is over (the overlay closes its finished table on that hook); the
// rematch overlay's popup only returns to its first state, and no declined display follows.
TEST_F(HeadToHeadLevelPopupWidgetTest, AGameThatNeverStartsAfterTheOpponentWasFoundBringsTheStakesBack) {
    doz::support::LoopbackFrameServer gameServer(online.serverCertificate());
    gameServer.setEcho(false);
    struct Case {
        const char* name;
        bool buddies;
        int32_t aborted;
    };
    for (const Case& c : {Case{"play again", false, 1}, Case{"rematch", true, 0}}) {
        SCOPED_TRACE(c.name);
        HeadToHeadLevelPopupWidget* popup = nullptr;
        const std::function<int32_t()> aborted = [&] { return c.buddies ? buddies->aborted : randomPopup->aborted; };
        const int32_t timeouts = online.bed().log().count("WARN Setting initial state. RegistrationID: 77");
        if (c.buddies) {
            popup = placeBuddies().get();
            challengeBo(pairedSettings(nubo::core::enums::MatchMakingMode::Manual, 77, gameServer.port()));
        } else {
            popup = placeOnline().get();
            randomPopup->startPaired(pairedSettings(nubo::core::enums::MatchMakingMode::Auto, 77, gameServer.port()));
        }
        ASSERT_EQ(popup->getState(), PopupState::MATCHING);
        ASSERT_TRUE(popup->isMatchStartTimerRunning()) << "the opponent is found";
        EXPECT_EQ(popup->getRegistrationId(), 77);
        ASSERT_TRUE(framesUntil([&] { return gameServer.connections() > 0; })) << "the game server took the connection";

        for (int i = 0; i < 19; ++i) bed.frame(1.0f);
        EXPECT_EQ(popup->getState(), PopupState::MATCHING) << "19 s: still waiting";
        bed.frames(2, 1.0f);
        EXPECT_EQ(popup->getState(), PopupState::INITIAL) << "20 s without the game";
        EXPECT_EQ(online.bed().log().count("WARN Setting initial state. RegistrationID: 77"), timeouts + 1)
            << "the popup's own timer gave up";
        EXPECT_EQ(popup->getGameController(), nullptr) << "the attempt is withdrawn";
        EXPECT_EQ(popup->getRegistrationId(), 0);
        EXPECT_TRUE(popup->getLowButton().isVisible());
        EXPECT_EQ(aborted(), c.aborted);
        bed.frames(6, 1.0f);
        EXPECT_EQ(aborted(), c.aborted) << "nothing comes after the time-out";
        EXPECT_EQ(popup->getState(), PopupState::INITIAL);
        popup->dispose();
    }
}

// The player leaves the lobby while a popup's step waits: when the step comes due it changes
// nothing, calls no hook and sends nothing.
TEST_F(HeadToHeadLevelPopupWidgetTest, APopupDisposedWhileAStepWaitsDoesNothingWhenItComesDue) {
    doz::support::LoopbackFrameServer silentServer(online.serverCertificate());
    silentServer.setEcho(false);
    struct Case {
        const char* name;
        /// The frames the platform server holds once the popup is disposed: the sign-in, and each
        /// withdrawal of the attempt (an unregister request) that the arrangement and the dispose
        /// send.
        size_t frames;
        std::function<HeadToHeadLevelPopupWidget*()> arrange;
        std::function<void()> expect;
    };
    const auto config = testsupport::packagedConfig(ZindoVariation::American);
    std::unique_ptr<testsupport::ScriptedGameServer> referee;
    std::shared_ptr<testsupport::RecordingOnlineGameController> bo;
    const Case cases[] = {
        {"the buddies' first fill", 1,
         [&] {
             placeBuddies();
             EXPECT_TRUE(buddies->getBuddiesPane().getItems().empty()) << "filled 5 s after it was made";
             return buddies.get();
         },
         [&] { EXPECT_TRUE(buddies->getBuddiesPane().getItems().empty()) << "the disposed popup lists no buddy"; }},
        {"the declined display", 1,
         [&] {
             placeBuddies();
             // Paired without a registration: the challenge shows as declined for 4 s.
             challengeBo(pairedSettings(nubo::core::enums::MatchMakingMode::Manual, 0, silentServer.port()));
             EXPECT_EQ(buddies->getMatchingWidget().getMatchStateLabel().getTextUtf8(),
                       global::Zindo::getFormattedText("X_IS_NOT_IN_MOOD_FOR_PLAYING", "Bo"));
             return buddies.get();
         },
         [&] { EXPECT_EQ(buddies->aborted, 0); }},
        {"the buddies' match-start timer", 2,
         [&] {
             placeBuddies();
             challengeBo(pairedSettings(nubo::core::enums::MatchMakingMode::Manual, 77, silentServer.port()));
             EXPECT_TRUE(buddies->isMatchStartTimerRunning());
             return buddies.get();
         },
         [&] { EXPECT_EQ(buddies->aborted, 0); }},
        {"the random opponent's match-start timer", 3,
         [&] {
             placeOnline();
             randomPopup->startPaired(pairedSettings(nubo::core::enums::MatchMakingMode::Auto, 77, silentServer.port()));
             EXPECT_TRUE(randomPopup->isMatchStartTimerRunning());
             return randomPopup.get();
         },
         [&] { EXPECT_EQ(randomPopup->aborted, 0); }},
        {"the started game's hand-over", 3,
         [&] {
             referee = std::make_unique<testsupport::ScriptedGameServer>(
                 online.serverCertificate(), "GS-LEFT", config,
                 std::vector<testsupport::ScriptedGameServer::Seat>{{testsupport::ADA, "Ada"}, {testsupport::BO, "Bo"}}, "session-501");
             placeOnline();
             randomPopup->startPaired(pairedSettings(nubo::core::enums::MatchMakingMode::Auto, 77, referee->port(0), "GS-LEFT"));
             bo = testsupport::RecordingOnlineGameController::create(
                 testsupport::joinedSettings(config, testsupport::loopbackJoin(9001, 78, "GS-LEFT", 500, referee->port(1))));
             bo->start();
             auto* game = randomPopup->getGameController();
             EXPECT_TRUE(game != nullptr && framesUntil([&] { return game->isGameStarted(); }, [&] { referee->serve(); }));
             bed.frame(0.0f);
             EXPECT_EQ(randomPopup->getMatchingWidget().getPlayerLabel(2).getTextUtf8(), "Bo") << "the game started";
             return randomPopup.get();
         },
         [&] {
             EXPECT_EQ(handOvers("GS-LEFT"), 0) << "no game reaches the main screen from a popup that is gone";
             EXPECT_EQ(randomPopup->aborted, 0);
             bo->stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = c.arrange();
        ASSERT_NE(popup, nullptr);
        const PopupState state = popup->getState();
        popup->dispose();
        bed.frame(0.0f);
        // The link delivers on its own thread: what was sent reaches the server before the count.
        platformFrame(c.frames);
        const size_t sent = platformFrames();
        EXPECT_EQ(sent, c.frames) << "the sign-in and the withdrawals";
        const int32_t timeouts = online.bed().log().count("Setting initial state. RegistrationID:");
        bed.frames(25, 1.0f);
        EXPECT_EQ(popup->getState(), state) << "no state change";
        EXPECT_EQ(platformFrames(), sent) << "no request";
        EXPECT_EQ(online.bed().log().count("Setting initial state. RegistrationID:"), timeouts) << "no time-out";
        c.expect();
        randomPopup.reset();
        buddies.reset();
        bed.frames(2, 0.0f);
    }
}

}  // namespace
}  // namespace brisora
