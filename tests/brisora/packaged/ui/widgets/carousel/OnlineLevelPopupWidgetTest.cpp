// The random-opponent level popup on the packaged assets against the loopback platform server:
// the fees per level and variant, a registration sent by a tap, withdrawn by a close, given up
// at the controller's start time-out, and a whole match found, started on the loopback game
// server and handed over one second later, with the three-second rule around its start.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/detail/StakesText.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoVariation;
using ui::widgets::carousel::OnlineLevelPopupWidget;

// Drives the random-opponent popup with taps and simulated frames, and reads the outcome from its
// labels, its state and the JSON frames the loopback platform server received. In the match tests
// open() puts the popup on the stage, settle() lets a second pass, a tap sends the registration,
// and the test then plays the server's answers by hand. Two clocks matter: bed frames move the
// popup's timers, while the test wall clock moves the three-second rule. Waiting with framesUntil
// or platformFrame passes no bed time, so slow socket traffic does not eat into a timeout that is
// being measured.
constexpr const char* kOnlinePopupRegistered =
    R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":0})";
// Compared as a whole string with the received frame, so the order of the keys and the absence of
// spaces are part of what is checked. The id 77 is the one handed out by the registration answer
// above.
constexpr const char* kOnlinePopupUnregistered = R"({"category":2,"code":1,"request":3,"registrationId":77})";

// The popup with its hook counted.
class CountingOnlinePopup : public OnlineLevelPopupWidget {
public:
    // Replaces the base hook without calling it, so a give-up is counted and nothing more happens
    // in it.
    void onGameStartAborted() override { ++aborted; }
    int32_t aborted = 0;
};

// Adds one popup and a wall clock to the lobby fixture, whose user holds 5000 chips; that balance
// decides which levels are open.
class OnlineLevelPopupWidgetTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a bed that is not ready or a user who is not signed
        // in.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(global::Zindo::getReadyOnlineState());
    }
    void TearDown() override {
        // The popup goes before the base tear-down, while the bed and its input guard clock are
        // still in place. A test that has finished with its popup sets it to null to skip this.
        if (popup) popup->dispose();
        OnlineLobbyTest::TearDown();
    }

    // The id doubles as the index into the level list, and at() throws when there is no such
    // level.
    const nubo::zindo::common::Level& level(int32_t id) { return global::Zindo::getGameData()->levels->at(static_cast<size_t>(id)); }

    void open(int32_t levelId, ZindoVariation variation = ZindoVariation::American) {
        popup = std::make_shared<CountingOnlinePopup>();
        popup->build();
        // Level and variant are both set before the popup reaches the stage, so its first frame
        // already has the pair it needs to pick the fees.
        popup->setLevel(level(levelId));
        popup->setVariation(variation);
        popup->setBounds(40, 200, 524, 626);
        bed.stage().addActor(popup);
        // These frames use the bed's default step; the tests that tap call settle() afterwards.
        bed.frames(3);
    }
    // Lets the input guard's last block run out.
    void settle(float seconds = 1.0f) { bed.frame(seconds); }

    // Declared before the popup, so it is destroyed after it.
    testsupport::TestWallClock clock;
    std::shared_ptr<CountingOnlinePopup> popup;
};

TEST_F(OnlineLevelPopupWidgetTest, FeesFollowTheLevelAndTheVariantAndAButtonWithoutAConfigurationStaysDisabled) {
    struct Case {
        int32_t level;
        ZindoVariation variation;
        const char* low;
        const char* high;
        bool lowEnabled, highEnabled, question;
    };
    // The expected texts follow from the lobby's four configurations. Level 1 American has mcid 7
    // with no fixed fee and a range of 500 to 2000, giving "500* - 2K*", and mcid 8 with a fixed
    // 1500, giving "1.5K*". No configuration is for Maxi, so both of its buttons are disabled
    // while the question stays, because the level itself is open. Level 6 is locked since 5000
    // chips are less than 6000, and there the question is hidden too.
    const Case cases[] = {
        {1, ZindoVariation::American, "500* - 2K*", "1.5K*", true, true, true},
        {2, ZindoVariation::American, "100*", "", true, false, true},
        {1, ZindoVariation::Standard, "300*", "", true, false, true},
        {1, ZindoVariation::Maxi, "", "", false, false, true},
        {6, ZindoVariation::American, "", "", false, false, false},  // locked: 6000 chips asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + std::string(doz::utils::enumName(c.variation)));
        // The previous case's popup is disposed before open() replaces the pointer, so two popups
        // do not share the stage.
        if (popup) popup->dispose();
        open(c.level, c.variation);
        EXPECT_EQ(popup->getLowLabel().getTextUtf8(), c.low);
        EXPECT_EQ(popup->getHighLabel().getTextUtf8(), c.high);
        EXPECT_EQ(popup->getLowButton().isDisabled(), !c.lowEnabled);
        EXPECT_EQ(popup->getHighButton().isDisabled(), !c.highEnabled);
        EXPECT_EQ(popup->getStakesLabel().isVisible(), c.question);
        EXPECT_EQ(popup->isLevelLocked(), c.level == 6);
    }
    // A variant changed on the selector refreshes both fees at once.
    popup->dispose();
    open(1, ZindoVariation::Standard);
    // Level 1 has a low configuration alone in Standard, so the high button starts without a fee.
    // No frame runs between the switch and the checks, which means setVariation itself must
    // refresh the label and the button.
    popup->setVariation(ZindoVariation::American);
    EXPECT_EQ(popup->getHighLabel().getTextUtf8(), "1.5K*");
    EXPECT_FALSE(popup->getHighButton().isDisabled());
}

TEST_F(OnlineLevelPopupWidgetTest, ATapRegistersOnceAndACloseWithdrawsTheRegistration) {
    open(1);
    settle();
    // Counts what the server already holds, so that frame before + 1 is the first one after the
    // tap whatever was sent earlier.
    const size_t before = platformFrames();
    bed.tap(popup->getLowButton());
    const auto registration = doz::utils::JsonReader().parse(platformFrame(before + 1));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->getInt("request", -1), 2) << "a match registration";
    EXPECT_EQ(registration->getInt("matchConfigId", -1), 7);
    EXPECT_EQ(registration->getInt("matchMakingMode", -1), 0) << "automatic matching";
    EXPECT_EQ(popup->getState(), OnlineLevelPopupWidget::State::MATCHING);
    EXPECT_TRUE(popup->getMatchingWidget().isVisible());
    EXPECT_FALSE(popup->getLowButton().isVisible());
    EXPECT_EQ(popup->getMatchingWidget().getMatchStateLabel().getTextUtf8(), global::Zindo::getText("ONLINE_WAITING_PLAYER"));
    bed.screenshot("online-popup-matching");

    // Guarded input is blocked while registering: a tap on the panel's place reaches nothing.
    bed.frame(5.0f);
    // 262 is half the popup's width of 524, so the tap lands on its vertical centre line, 150
    // units in from its y position. The five seconds before it rule out a block that simply had
    // not run out yet.
    bed.tapAt(40 + 262, 200 + 150);
    bed.frames(5);
    EXPECT_EQ(platformFrames(), before + 1) << "one registration";

    ASSERT_TRUE(online.platform().sendFrame(kOnlinePopupRegistered));
    // The close must wait for this id, since the withdrawal names the registration it takes back.
    // The wait runs frames because the answer arrives over a real socket.
    ASSERT_TRUE(framesUntil([&] { return popup->getGameController()->getRegistrationId() == 77; }));
    EXPECT_TRUE(popup->cancelPendingActions()) << "nothing has started: the close goes through";
    EXPECT_EQ(popup->getGameController(), nullptr);
    EXPECT_EQ(platformFrame(before + 2), kOnlinePopupUnregistered) << "the registration is withdrawn";
    EXPECT_EQ(popup->aborted, 0);
}

TEST_F(OnlineLevelPopupWidgetTest, AGameThatDoesNotStartWithinTwentySecondsBringsTheStakesBack) {
    open(1);
    settle();
    const size_t before = platformFrames();
    // The high stakes use mcid 8, so the answer sent below carries matchConfigId 8 and the shared
    // constant with 7 does not fit here.
    bed.tap(popup->getHighButton());
    const auto registration = doz::utils::JsonReader().parse(platformFrame(before + 1));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->getInt("matchConfigId", -1), 8) << "the high stakes";
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":8,"matchMakingMode":0})"));
    ASSERT_TRUE(framesUntil([&] { return popup->getGameController()->getRegistrationId() == 77; }));
    // The waits above passed no bed time, so these frames add exactly 19 s to the popup's time.
    for (int i = 0; i < 19; ++i) bed.frame(1.0f);
    EXPECT_EQ(popup->getState(), OnlineLevelPopupWidget::State::MATCHING) << "19 s: still waiting";
    // Brings the total to 22 s, past the limit of twenty with frames to spare for the time-out to
    // fire and the popup to return to its stakes.
    bed.frames(3, 1.0f);
    EXPECT_EQ(popup->getState(), OnlineLevelPopupWidget::State::INITIAL);
    EXPECT_EQ(popup->aborted, 1);
    EXPECT_TRUE(popup->getLowButton().isVisible());
    EXPECT_EQ(platformFrame(before + 2), kOnlinePopupUnregistered) << "the controller withdrew its registration";
}

TEST_F(OnlineLevelPopupWidgetTest, AFoundMatchStartsShowsTheOpponentAndIsHandedOverOneSecondLater) {
    auto config = testsupport::packagedConfig(ZindoVariation::American);
    ASSERT_NE(config, nullptr);
    // Plays the game server for both players: Ada joins on port(0) through the popup and Bo on
    // port(1) through a controller of his own. It makes progress when serve() is called, hence the
    // second argument of framesUntil below.
    testsupport::ScriptedGameServer referee(online.serverCertificate(), "GS-LOBBY", config,
                                            {{testsupport::ADA, "Ada"}, {testsupport::BO, "Bo"}}, "session-501");
    open(1);
    settle();
    const size_t before = platformFrames();
    bed.tap(popup->getLowButton());
    ASSERT_FALSE(platformFrame(before + 1).empty());
    ASSERT_TRUE(online.platform().sendFrame(kOnlinePopupRegistered));
    ASSERT_TRUE(framesUntil([&] { return popup->getGameController()->getRegistrationId() == 77; }));
    // The join answer, request 4, names the game session and the port to connect to. Its ids come
    // as strings where the registration had numbers, and the popup must still match "77" to
    // registration 77.
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","matchConfigId":"7","registrationId":"77",)"
        R"("gameSessionId":"GS-LOBBY","entryFee":500,"host":"127.0.0.1","ports":[{"port":)" +
        std::to_string(referee.port(0)) + R"(,"type":1}]})"));
    ASSERT_TRUE(framesUntil([&] { return popup->isMatchStartTimerRunning(); }, [&] { referee.serve(); }));
    EXPECT_EQ(popup->getMatchingWidget().getMatchStateLabel().getTextUtf8(), global::Zindo::getText("ONLINE_PLAYER_FOUND"));
    EXPECT_EQ(popup->getRegistrationId(), 77);

    // The opponent's device joins on its own join answer.
    auto bo = testsupport::RecordingOnlineGameController::create(
        testsupport::joinedSettings(config, testsupport::loopbackJoin(9001, 78, "GS-LOBBY", 500, referee.port(1))));
    bo->start();

    auto* playing = popup->getGameController();
    ASSERT_NE(playing, nullptr);
    // Holds a shared reference because the popup drops its controller at the hand-over, and the
    // game is still needed for its start time, its connection state and the final stop.
    const auto game = playing->shared_from_this();
    ASSERT_TRUE(framesUntil([&] { return game->isGameStarted(); }, [&] { referee.serve(); }));
    // The loop above ends as soon as the game reports its start; one more frame without time lets
    // the popup react to it before its labels are read.
    bed.frame(0.0f);
    EXPECT_EQ(popup->getMatchingWidget().getPlayerLabel(2).getTextUtf8(), "Bo") << "the opponent is shown";
    EXPECT_FALSE(popup->isMatchStartTimerRunning());
    // Counts the hand-over requests for this session, so a second hand-over would show up as 2.
    const auto handedOver = [] {
        const auto requests = global::Zindo::getInterfaceRequests();
        return std::count(requests.begin(), requests.end(), "GameStarted: GS-LOBBY");
    };
    bed.frame(0.5f);
    EXPECT_EQ(handedOver(), 0) << "half a second after the start";
    bed.screenshot("online-popup-opponent-found");
    // The first of the two reaches 1.0 s after the start and the second 1.5 s, so a task due at
    // one second gets an update after its time has passed.
    bed.frames(2, 0.5f);
    EXPECT_EQ(handedOver(), 1) << "one second after the start";
    EXPECT_EQ(popup->getGameController(), nullptr) << "the game view owns the game now";

    // A second attempt while the first game is still starting is refused.
    const size_t sent = platformFrames();
    // Called directly, since this checks the refusal inside the method and not a button. Neither a
    // frame to the server nor a new controller may come of it.
    popup->onMatchRegister(popup->getMatchConfigLow());
    bed.frames(3, 0.0f);
    EXPECT_EQ(platformFrames(), sent);
    EXPECT_EQ(popup->getGameController(), nullptr);
    EXPECT_TRUE(online.bed().log().contains("onMatchRegister. The previous game is still starting"));

    // Takes off the time already gone since the start, so the clock lands on 2,999 ms exactly.
    // With 40 ms gone it advances by 2,959. One more millisecond then crosses the limit, which
    // shows that 3,000 itself is allowed.
    clock.advance(2999 - (clock.millis() - game->timeGameStarted()));
    EXPECT_FALSE(popup->cancelPendingActions()) << "2,999 ms after the start";
    clock.advance(1);
    EXPECT_TRUE(popup->cancelPendingActions()) << "3,000 ms after the start";
    popup->dispose();
    // Null keeps TearDown from disposing the popup a second time.
    popup = nullptr;
    bed.frames(3, 0.0f);
    EXPECT_FALSE(game->isGameFinished());
    EXPECT_EQ(game->getConnectionState(), gamecontrollers::OnlineGameController::ConnectionState::CONNECTED)
        << "closing the popup leaves the handed-over game running";
    // Both sides are stopped while the referee they are connected to still exists.
    game->stop();
    bo->stop();
}

// The stakes question stands 400 scaled units over the content's bottom, in the content's width.
TEST_F(OnlineLevelPopupWidgetTest, TheStakesQuestionStandsFourHundredOverTheContent) {
    // The popup is resized after it was opened at 524 by 626, so layout() has to work the scale
    // out from the new size. The second round makes it 419.2 wide.
    for (const float scale : {1.0f, 0.8f}) {
        SCOPED_TRACE(scale);
        if (popup) popup->dispose();
        open(1);
        popup->setSize(524 * scale, 626 * scale);
        popup->layout();
        const auto& r = popup->getContentRect();
        const auto& stakes = popup->getStakesLabel();
        ASSERT_TRUE(stakes.isVisible());
        // The content rectangle is in unscaled units, so its offset and the 400 are multiplied
        // together: at 0.8 the 400 become 320.
        EXPECT_NEAR(stakes.getY(), (r.y + 400) * scale, 1e-3f);
        EXPECT_NEAR(stakes.getX() + stakes.getWidth() / 2, popup->getWidth() / 2, 1e-3f);
    }
}

// A button's fee: the fixed fee, else the range, or its one end when both ends are the same.
TEST_F(OnlineLevelPopupWidgetTest, AFeeIsFixedARangeOrOneEndWhenBothEndsAreTheSame) {
    // A fee of 0 stands for "not fixed" here and sends stakesText to the range; with 600 set, the
    // empty range is ignored.
    const auto config = [](int32_t fee, int32_t from, int32_t to) {
        nubo::zindo::common::MatchConfig c;
        c.entryFee = fee;
        c.entryFeeFrom = from;
        c.entryFeeTo = to;
        return std::optional<nubo::zindo::common::MatchConfig>(c);
    };
    EXPECT_EQ(ui::widgets::detail::stakesText(std::nullopt), "");
    EXPECT_EQ(ui::widgets::detail::stakesText(config(600, 0, 0)), "600*");
    EXPECT_EQ(ui::widgets::detail::stakesText(config(0, 500, 2000)), "500* - 2K*");
    EXPECT_EQ(ui::widgets::detail::stakesText(config(0, 1500, 1500)), "1.5K*") << "one end";
}

}  // namespace
}  // namespace brisora
