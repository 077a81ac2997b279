// A training game through the real main screen with real taps only: from the main menu into the
// training view, the set-up changed (players, computer opponents, variant), the game started and
// played to its result panel, played again, and left through the leave question back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/TrainingView.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/lobby/NumberOfPlayersSelector.h"
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Input.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using enums::PlayerType;
using nubo::zindo::enums::ZindoVariation;

// Plays a training game from the menu to its result, again, and home, once for each FlowCase. The
// fixture's SetUp opens the main screen and keeps pointers to its menu, training and game views;
// the test then works through taps and reads the outcome from widgets, the game controller and the
// recorded analytics events. The steps build on each other: the set-up is tapped before the start,
// the result panel is used after the last turn, and the leave question is tried on the second
// game. Play again puts another table in place of the first, so the helpers look up table and
// controller afresh on each call.
struct FlowCase {
    int32_t opponents;
    ZindoVariation variation;
    PlayerType opponentType;
};

class TrainingGameFlowTest : public ::testing::TestWithParam<FlowCase>, protected testsupport::MainScreenRun {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the body may use
        // the view pointers without testing them again.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        // The fixed seed makes the numbers drawn from MathUtils repeat from run to run. It is set
        // before the screen opens, so draws made while opening come from it too.
        doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(11));
        ASSERT_TRUE(openMainScreen());
        // The cast gives null when the slot holds another kind of view; the assertions below turn
        // that into a clear failure instead of a crash later.
        menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        training = dynamic_cast<ui::views::TrainingView*>(screen->getViews().training.get());
        game = screen->getGameView();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(training, nullptr);
        ASSERT_NE(game, nullptr);
    }

    /// A tap on the players selector where the count `value` lies.
    void tapPlayerCount(int32_t value) {
        // The button is treated as four equal parts, and the tap goes to the middle of the part
        // for the value. For 3 on a button 400 wide this is 400 * 2.5 / 4 = 250, midway between
        // 200 and 300.
        auto& button = training->getNumberOfPlayersSelector().getButton();
        doz::math::Vector2 point(button.getWidth() * (static_cast<float>(value) - 0.5f) / 4.0f, button.getHeight() / 2);
        // The call changes the point in place: from here on it holds stage coordinates, which the
        // tap below uses.
        button.localToStageCoordinates(point);
        bed.tapAt(point.x, point.y);
        wallClock.advance(34);
        frames(30);
    }
    // Needs a game on show, since front() of an empty list is undefined. The test therefore
    // asserts one game widget before it comes here. Don't keep the reference across play again,
    // which brings in another widget.
    ui::widgets::game::GameWidget& table() { return *game->getGameWidgets().front(); }
    gamecontrollers::GameController& controller() { return *table().getController(); }
    bool humanTurn() {
        const auto current = controller().getCurrentPlayer();
        // The player is tested for null before its type is read. The progress check makes this
        // false once the game is over, even if the current player is still the person.
        return current && current->type == PlayerType::LocalHuman && controller().isGameInProgess();
    }
    // Counts over the whole recorded list, not since the last call: after play again the
    // game_start count is 2, not 1.
    int32_t countEvents(const std::string& name) {
        const auto& events = bed.game().helper().analytics;
        return static_cast<int32_t>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; }));
    }
    /// Plays the human's turns by taps (roll, then the first pick bubble) until the game ends.
    int32_t playToTheEnd() {
        int32_t humanTurns = 0;
        // The guard limits passes of the loop, not turns. A game that hangs leaves after 8000
        // passes, and the caller's check that the game is finished then fails instead of the test
        // running forever.
        for (int32_t guard = 0; !controller().isGameFinished() && guard < 8000; ++guard) {
            // While it is not the person's turn there is nothing to tap, so time moves on in
            // larger steps to get through the opponents' moves quickly.
            if (!humanTurn()) {
                frames(1, 0.25f);
                continue;
            }
            auto& current = table();
            // Acts only on a fresh turn. If the button is still disabled, or a roll of this turn
            // is already used, it waits a frame and looks again; otherwise one turn could be
            // counted and rolled twice.
            if (current.getRollButton().isDisabled() || controller().getNumberOfRollsLeft() != controller().getNumberOfInitialRolls()) {
                frames(1);
                continue;
            }
            ++humanTurns;
            tap(current.getRollButton());
            // The wait ends when the dice stop, or after 120 frames at the latest. Bubbles are
            // read only after this.
            for (int32_t i = 0; i < 120 && current.isRolling(); ++i) frames(1);
            frames(2);
            const auto& bubbles = current.getScoringTable().getBubbles();
            if (bubbles.empty()) {
                // ADD_FAILURE and a break stand here because the ASSERT macros return without a
                // value, which does not compile in a method that returns a number.
                ADD_FAILURE() << "no pick offered on turn " << humanTurns;
                break;
            }
            // Takes the first pick offered, whatever it scores, after a single roll. The person
            // may thus win, lose or tie.
            bed.tap(*bubbles.front().topButton);
            if (humanTurns == 2) bed.screenshot("flow-game-" + caseName());
            frames(15);
        }
        // Lets further time pass after the last move, before the caller looks for the result panel
        // on the stage.
        frames(10, 0.25f);
        return humanTurns;
    }
    // Goes into the screenshot names, so that the parameter cases do not write over each other's
    // pictures.
    std::string caseName() const {
        return std::to_string(GetParam().opponents) + "-" +
               std::string(doz::utils::enumName(GetParam().variation));
    }

    // These three only point at views that the screen holds; the fixture does not own or delete
    // them. They are null until SetUp has run.
    ui::views::MainMenuView* menu = nullptr;
    ui::views::TrainingView* training = nullptr;
    ui::views::GameView* game = nullptr;
};

TEST_P(TrainingGameFlowTest, FromTheMenuThroughAWholeGamePlayAgainAndBackHome) {
    const auto& param = GetParam();
    // The person takes a seat too, so 3 opponents make 4 players, the most the selector tap can
    // choose.
    const int32_t players = param.opponents + 1;

    // Into the training view.
    tap(*menu->getTrainingButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), training);

    // The set-up: the count of players, each opponent's strength (the picture button cycles
    // through the kinds) and the variant.
    tapPlayerCount(players);
    ASSERT_EQ(training->getNumberOfPlayersSelector().getValue(), players);
    for (int32_t seat = 0; seat < 4; ++seat) EXPECT_EQ(training->getPlayerWidget(seat).isVisible(), seat < players) << seat;
    // Starts at seat 1, because seat 0 belongs to the person.
    for (int32_t seat = 1; seat < players; ++seat) {
        auto& widget = training->getPlayerWidget(seat);
        // Taps only until the wanted kind shows, so a seat that already has it gets no tap. The
        // limit of four ends the loop if the kind never comes up, and the assertion below names
        // the seat.
        for (int32_t i = 0; i < 4 && widget.getPlayerType() != param.opponentType; ++i) tap(widget.getPlayerButton());
        ASSERT_EQ(widget.getPlayerType(), param.opponentType) << "seat " << seat;
    }
    // If no button carries the wanted variant, nothing is tapped and the assertion after the loop
    // reports it.
    for (const auto& button : training->getVariationSelector().getButtons()) {
        if (button.variation == param.variation) tap(*button.button);
    }
    ASSERT_EQ(training->getVariationSelector().getSelectedVariation(), param.variation);
    frames(10);
    bed.screenshot("flow-training-" + caseName());

    // Start: the game view slides in with one table for the game set up.
    tap(training->getStartGameButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), game);
    // Must hold before the first use of table() or controller(), which take the front widget.
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    EXPECT_FALSE(screen->getTopBarWidget()->isVisible()) << "no top bar over the table";
    ASSERT_EQ(controller().getNumberOfPlayers(), players);
    ASSERT_NE(controller().getGameSettings()->config, nullptr);
    EXPECT_EQ(controller().getGameSettings()->config->variation, param.variation);
    for (int32_t seat = 0; seat < players; ++seat) {
        const auto& player = controller().getPlayers()[static_cast<size_t>(seat)];
        // Player ids count from 1 while seats count from 0: seat 0 has id 1.
        EXPECT_EQ(player->id, seat + 1);
        EXPECT_EQ(player->type, seat == 0 ? PlayerType::LocalHuman : param.opponentType);
    }
    EXPECT_TRUE(screen->hasActiveGameSession());
    EXPECT_EQ(countEvents("game_start"), 1);

    // The whole game, by taps.
    const int32_t rows = table().getScoringTable().getTotalNumberOfPicksLeft() / players;
    const int32_t humanTurns = playToTheEnd();
    ASSERT_TRUE(controller().isGameFinished());
    // The person makes one pick in a turn, so the turns counted must equal the rows read at the
    // start.
    EXPECT_EQ(humanTurns, rows);
    auto* panel = table().getGameFinishedRankWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getStage(), nullptr) << "the result panel is shown";
    EXPECT_EQ(panel->getPlayerInfos().size(), static_cast<size_t>(players));
    EXPECT_FALSE(screen->hasActiveGameSession());
    bed.screenshot("flow-result-" + caseName());

    // Play again: a new game of the same set-up on a new table.
    const auto firstTable = game->getGameWidgets().front();
    const auto firstController = firstTable->getController();
    tap(*panel->getPlayAgainButton());
    frames(10);
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    EXPECT_NE(game->getGameWidgets().front(), firstTable);
    EXPECT_NE(table().getController(), firstController);
    EXPECT_TRUE(controller().isGameInProgess());
    EXPECT_EQ(controller().getPlayers(), firstController->getPlayers());
    EXPECT_EQ(controller().getGameSettings(), firstController->getGameSettings());
    EXPECT_EQ(countEvents("click_play_again"), 1);
    EXPECT_EQ(countEvents("game_start"), 2);
    {
        // The finished game ended as played, with the panel's result.
        const auto& events = bed.game().helper().analytics;
        // The search runs from the front and so finds the oldest finish event, that of the game
        // played to its end.
        const auto finished = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "game_finish"; });
        ASSERT_NE(finished, events.end());
        EXPECT_EQ(finished->second.at("cancelled"), "false");
        const auto result = finished->second.at("result");
        EXPECT_TRUE(result == "Won" || result == "Lost" || result == "Tie") << result;
    }
    EXPECT_EQ(screen->getActiveView(), game);
    frames(30);
    bed.screenshot("flow-again-" + caseName());

    // Leave: the question first; cancel keeps the game, accept ends it and goes home.
    tap(table().getUtilityButtons().getLeaveButton());
    frames(20);
    // The cast gives null both when no popup is open and when another kind is, so the assertion
    // below covers both.
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), global::Zindo::getText("FORFEIT_MESSAGE"));
    bed.screenshot("flow-leave-" + caseName());
    tap(*question->getCancelButton());
    frames(20);
    EXPECT_FALSE(screen->hasCurrentPopup());
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    // The baseline for the second leave: accepting the question must add exactly one finish event
    // to it.
    const int32_t finishesBefore = countEvents("game_finish");

    tap(table().getUtilityButtons().getLeaveButton());
    frames(20);
    // Fetched again, because the popup behind the old pointer has been closed.
    question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    tap(*question->getAcceptButton());
    settle();
    EXPECT_TRUE(game->getGameWidgets().empty());
    EXPECT_EQ(screen->getActiveView(), menu);
    EXPECT_EQ(screen->getViewStack().size(), 1u);
    EXPECT_TRUE(screen->getTopBarWidget()->isVisible());
    EXPECT_FALSE(screen->hasActiveGameSession());
    ASSERT_EQ(countEvents("game_finish"), finishesBefore + 1);
    const auto& events = bed.game().helper().analytics;
    // Searches from the back to get the newest finish, since the first game's event is still in
    // the list. The count asserted above ensures that there is one to find.
    const auto& finish =
        std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.first == "game_finish"; })->second;
    EXPECT_EQ(finish.at("cancelled"), "true");
    // A game given up is reported as lost and cancelled, unlike the first game, whose finish event
    // says cancelled "false".
    EXPECT_EQ(finish.at("result"), "Lost");
    EXPECT_EQ(finish.at("mode"), "Training");
    EXPECT_EQ(finish.at("players"), std::to_string(players));
    bed.screenshot("flow-home-" + caseName());
}

// Covers a two-seat game and a full table of four, each with its own variant and kind of opponent.
INSTANTIATE_TEST_SUITE_P(Setups, TrainingGameFlowTest,
                         ::testing::Values(FlowCase{1, ZindoVariation::Standard, PlayerType::LocalBotEasy},
                                           FlowCase{3, ZindoVariation::Maxi, PlayerType::LocalBotHard}),
                         [](const ::testing::TestParamInfo<FlowCase>& info) {
                             // Test names may hold only letters, digits and underscores, so there
                             // is no hyphen here as in caseName().
                             return std::to_string(info.param.opponents) + "Opponents" +
                                    std::string(doz::utils::enumName(info.param.variation));
                         });

}  // namespace
}  // namespace brisora
