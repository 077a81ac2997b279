// The head-to-head and bet result panel: buttons per game, the rematch countdown on a stepped
// wall clock, texts per outcome, the signed-out state, taps ending the countdown, a rematch
// request, and the narrow and wide layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::ui::widgets::game {
namespace {

using FinishedStatus = nubo::core::enums::GameResultStatus;
using FinishedMode = nubo::zindo::enums::ZindoGameMode;

// Builds the result panel for bet and head-to-head games and checks its buttons, texts, countdown
// and layout, with a subclass counting the clicks that get through. The rematch time comes from
// the global game data, which the fixture sets before a test creates a panel. The countdown is
// moved by hand: a tick steps the wall clock and draws a frame of the same length. No test signs
// in, so the buttons that need a connection stay disabled.
class RecordingFinished : public GameFinishedWidget {
public:
    using GameFinishedWidget::GameFinishedWidget;
    void onPlayAgainClicked() override { ++playAgain; }
    void onRematchClicked() override { ++rematch; }
    void onCloseClicked() override { ++close; }
    int32_t playAgain = 0, rematch = 0, close = 0;
};

std::shared_ptr<gamesettings::H2HGameSettings> finishedH2H(nubo::core::enums::MatchMakingMode mode) {
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->matchMakingMode = mode;
    return settings;
}

class GameFinishedWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        auto data = std::make_shared<nubo::zindo::common::GameData>();
        // This is the 10 in "Rematch (10)", shown as soon as a panel is built, before a frame is
        // drawn.
        data->rematchTimeoutSec = 10;
        global::Zindo::setGameData(data);
        // The function reads a member of the fixture, hence the reset in TearDown.
        InputGuard::setClockForTests([this] { return guardMs; });
    }
    void TearDown() override { InputGuard::resetForTests(); }
    // Moves the wall clock (200 ms) and the frame's time (0.2 s) by the same amount, so the two
    // never drift apart; five ticks make one second.
    void tick() {
        clock.advance(200);
        bed.frame(0.2f);
    }
    std::string rematchText(const RecordingFinished& panel) { return panel.getRematchButton()->getText().toString(); }

    // Members are built in this order and destroyed in reverse, so the stepped clock is there
    // before the bed starts and outlives it.
    testsupport::TestWallClock clock;
    testsupport::ScreenTestBed bed;
    int64_t guardMs = 1000000;
};

TEST_F(GameFinishedWidgetTest, ButtonsPerGame) {
    // A bet game offers a new game but no rematch, so it needs no label to tell the two apart.
    RecordingFinished bet(std::make_shared<gamesettings::BetGameSettings>(), FinishedStatus::Won, FinishedMode::Bet, 0);
    EXPECT_NE(bet.getPlayAgainButton(), nullptr);
    EXPECT_EQ(bet.getRematchButton(), nullptr);
    EXPECT_EQ(bet.getSameOpponentLabel(), nullptr);
    // With an opponent found automatically both ways on are open, rematch and new game, and each
    // gets its label.
    RecordingFinished automatic(finishedH2H(nubo::core::enums::MatchMakingMode::Auto), FinishedStatus::Won,
                                FinishedMode::H2H, 0);
    EXPECT_NE(automatic.getPlayAgainButton(), nullptr);
    EXPECT_NE(automatic.getRematchButton(), nullptr);
    EXPECT_NE(automatic.getSameOpponentLabel(), nullptr);
    EXPECT_NE(automatic.getRandomOpponentLabel(), nullptr);
    // With a chosen opponent the rematch is the only way on: no play again button and no labels.
    // The loser is offered a "Revenge", the winner further down a "Rematch".
    RecordingFinished chosen(finishedH2H(nubo::core::enums::MatchMakingMode::Manual), FinishedStatus::Lost,
                             FinishedMode::H2H, 0);
    EXPECT_EQ(chosen.getPlayAgainButton(), nullptr);
    EXPECT_NE(chosen.getRematchButton(), nullptr);
    EXPECT_EQ(chosen.getSameOpponentLabel(), nullptr);
    EXPECT_EQ(chosen.getTitleLabel()->getTextUtf8(), "You lost!");
    EXPECT_EQ(rematchText(chosen), "Revenge (10)");
    RecordingFinished won(finishedH2H(nubo::core::enums::MatchMakingMode::Manual), FinishedStatus::Won,
                          FinishedMode::H2H, 2500);
    EXPECT_EQ(won.getTitleLabel()->getTextUtf8(), "You won!\n2.5K chips");
    EXPECT_EQ(rematchText(won), "Rematch (10)");
}

TEST_F(GameFinishedWidgetTest, CountdownSignedOutStateTapsAndARematchRequest) {
    auto panel = std::make_shared<RecordingFinished>(finishedH2H(nubo::core::enums::MatchMakingMode::Auto),
                                                     FinishedStatus::Won, FinishedMode::H2H, 100);
    bed.stage().addActor(panel);
    // A frame of no length lays the panel out without moving the countdown.
    bed.frame(0);
    EXPECT_EQ(rematchText(*panel), "Rematch (10)");
    tick();
    tick();
    EXPECT_EQ(rematchText(*panel), "Rematch (10)") << "the first tick comes once 0.4 s have passed";
    // Time now stands at 0.6 s. The 10 still showed at 0.4 s, so the first step comes well before
    // a full second is over.
    tick();
    EXPECT_EQ(rematchText(*panel), "Rematch (9)");
    // Without a signed-in platform connection only close works.
    EXPECT_TRUE(panel->getRematchButton()->isDisabled());
    EXPECT_TRUE(panel->getPlayAgainButton()->isDisabled());
    EXPECT_FALSE(panel->getCloseButton()->isDisabled());
    bed.screenshot("game-finished-h2h");
    // A tap on the disabled button does not reach the handler.
    bed.tap(*panel->getPlayAgainButton());
    EXPECT_EQ(panel->playAgain, 0);

    bed.tap(*panel->getCloseButton());
    EXPECT_EQ(panel->close, 1);
    // Closing sets the time left to 0 at once, and the button's text loses its number.
    EXPECT_EQ(panel->getRematchTimeLeftSec(), 0);
    EXPECT_EQ(rematchText(*panel), "Rematch") << "the tap ended the countdown";

    auto request = std::make_shared<nubo::core::notifications::H2HChallengeReceivedNotification>();
    panel->setRematchNotification(request);
    // The same request a second time changes nothing and must not play the sound again, which the
    // count of 1 below shows.
    panel->setRematchNotification(request);
    EXPECT_EQ(rematchText(*panel), "Accept");
    // The text invites the player to accept, yet without a connection the button stays disabled.
    EXPECT_TRUE(panel->getRematchButton()->isDisabled());
    const auto requests = global::Zindo::getInterfaceRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Sound: RematchReceived"), 1) << "the same request once";

    panel->dispose();
    // Three ticks, 0.6 s, were enough for a step of the countdown above; after dispose they leave
    // the text alone.
    for (int32_t i = 0; i < 3; ++i) tick();
    EXPECT_EQ(rematchText(*panel), "Accept");
}

TEST_F(GameFinishedWidgetTest, TheCountdownEndsAtOneSecond) {
    // This panel is never added to the stage and still counts down, so its timer does not depend
    // on the panel being drawn.
    RecordingFinished panel(finishedH2H(nubo::core::enums::MatchMakingMode::Manual), FinishedStatus::Tie,
                            FinishedMode::H2H, 0);
    EXPECT_EQ(panel.getTitleLabel()->getTextUtf8(), "It's a tie!");
    // 45 ticks of 0.2 s are 9 seconds: the countdown from 10 is over when one second would be
    // left, and "Rematch (1)" does not stay on the button.
    for (int32_t i = 0; i < 5 * 9; ++i) tick();
    EXPECT_EQ(rematchText(panel), "Rematch");
    EXPECT_EQ(panel.getRematchTimeLeftSec(), 0);
    EXPECT_TRUE(panel.getRematchButton()->isDisabled());
}

TEST_F(GameFinishedWidgetTest, NarrowAndWideLayouts) {
    auto panel = std::make_shared<RecordingFinished>(finishedH2H(nubo::core::enums::MatchMakingMode::Auto),
                                                     FinishedStatus::Won, FinishedMode::H2H, 1500);
    // Only the position is given; the size of 380 by 820 checked below is the panel's own.
    panel->setPosition(100, 100);
    bed.stage().addActor(panel);
    bed.frame(0);
    EXPECT_FLOAT_EQ(panel->getWidth(), 380);
    EXPECT_FLOAT_EQ(panel->getHeight(), 820);
    const auto& close = *panel->getCloseButton();
    // The middle of 380 is 190, and the button starts 150 to the left of it, at 40.
    EXPECT_FLOAT_EQ(close.getX(), 190 - 150);
    EXPECT_FLOAT_EQ(close.getY(), 40);
    // From here upwards the label and button of the rematch repeat 110 higher for the new game:
    // 136 and 246 for the labels, 164 and 274 for the buttons. Labels are then raised by 8 and
    // buttons lowered by 14, giving 144, 150, 254 and 260.
    EXPECT_FLOAT_EQ(panel->getSameOpponentLabel()->getY(), 136 + 8);
    EXPECT_FLOAT_EQ(panel->getRematchButton()->getY(), 164 - 14);
    EXPECT_FLOAT_EQ(panel->getRandomOpponentLabel()->getY(), 246 + 8);
    EXPECT_FLOAT_EQ(panel->getPlayAgainButton()->getY(), 274 - 14);
    EXPECT_FLOAT_EQ(panel->getTitleLabel()->getY(), 820 - 170);
    EXPECT_FLOAT_EQ(panel->getStarImage()->getWidth(), 380 * 0.65f);
    // The star's top at 640 leaves 10 units to the title, which starts at 650.
    EXPECT_FLOAT_EQ(panel->getStarImage()->getTop(), 820 - 180);
    bed.screenshot("game-finished-narrow");

    bed.resize(1072, 603);
    panel->setBounds(50, 20, 900, 560);
    bed.frame(0);
    EXPECT_FLOAT_EQ(panel->getTitleLabel()->getFontScaleX(), 1.3f);
    // In the wide layout the buttons stand side by side at one height, moved 180 to either side of
    // the middle: 450 - 150 - 180 = 120 for the rematch and 480 for the new game.
    EXPECT_FLOAT_EQ(panel->getRematchButton()->getX(), 450 - 150 - 180);
    EXPECT_FLOAT_EQ(panel->getPlayAgainButton()->getX(), 450 - 150 + 180);
    EXPECT_FLOAT_EQ(panel->getRematchButton()->getY(), panel->getPlayAgainButton()->getY());
    // Here the height sets the star's size, 560 * 0.3 = 168, where the narrow layout takes 0.65 of
    // the width.
    EXPECT_FLOAT_EQ(panel->getStarImage()->getHeight(), 560 * 0.3f);
    bed.screenshot("game-finished-wide");
}

}  // namespace
}  // namespace brisora::ui::widgets::game
