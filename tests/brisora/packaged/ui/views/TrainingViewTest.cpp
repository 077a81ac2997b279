// The training view on the packaged assets: seats shown by the chosen count, default and typed
// names, the first seat kept for the person, choices restored on return, the staggered seats,
// the players and rules it builds, a stored count out of range, and the start button taking one
// tap only.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/TrainingView.h"
#include "brisora/ui/widgets/lobby/NumberOfPlayersSelector.h"
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using enums::PlayerType;
using nubo::zindo::enums::ZindoVariation;
using ui::views::TrainingView;

// Checks the training view on a main screen of its own, once in portrait and once in landscape.
// The tests call make() to build and show the view, make choices through its widgets or by taps,
// and read the result from the view's player list and game settings or from the static
// Settings::training. That static is shared with the view, so values put there before make() or
// aboutToShow() reach it. Leaving and returning are played by calling aboutToHide() and
// aboutToShow() directly. The view counts starts instead of starting a game, so it stays on show
// after the tap.
class CountingTrainingView : public TrainingView {
public:
    void onStartGameClicked() override { ++starts; }
    int32_t starts = 0;
};

// The parameter is true for landscape and false for portrait.
class TrainingViewTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        // Done before make() builds the screen, so the view is laid out for this size from the
        // start.
        if (GetParam()) bed.resize(1072, 603);
        // The guard now reads the test bed's game time in milliseconds, 0.5 becoming 500, so
        // running frames is what moves it on. The function holds this fixture's pointer, so it
        // must be removed before the fixture goes.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        bed.frames(20);  // past the input guard
    }
    void TearDown() override {
        // The bed was given a plain pointer to the screen, so it has to let go of it before the
        // screen is destroyed.
        bed.setScreen(nullptr);
        screen.reset();
        // Drops the clock set in SetUp, which would otherwise reach into a destroyed fixture.
        ui::InputGuard::resetForTests();
    }
    /// The view on a main screen of its own (which lays it out under its top bar), shown.
    CountingTrainingView& make() {
        view = std::make_shared<CountingTrainingView>();
        // The counting subclass is constructed directly, so its initialization is called here by
        // hand.
        view->initialize();
        ui::screens::MainScreen::Views views;
        views.mainMenu = ui::views::MainMenuView::create();
        views.training = view;
        screen = std::make_unique<ui::screens::MainScreen>(nullptr, views);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
        // Waits for the screen to become active before switching views, for at most 200 steps of
        // 0.05, which is 10 in game time.
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        screen->setActiveView(view, false);
        // Lets the view change come to rest before the tests measure or tap anything.
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
        return *view;
    }
    void tap(const doz::scenes::scene2d::Actor& actor) {
        bed.tap(actor);
        bed.frames(15);
    }
    std::string orientation() const { return GetParam() ? "landscape" : "portrait"; }

    // Declared first and so destroyed last, after the view and the screen that were made while it
    // was running.
    testsupport::ScreenTestBed bed;
    std::shared_ptr<CountingTrainingView> view;
    std::unique_ptr<ui::screens::MainScreen> screen;
};

TEST_P(TrainingViewTest, TheSeatsShownFollowTheCountAndNameThePlayers) {
    auto& training = make();
    // The counts go up and down, so seats must both appear and vanish again: from 4 to 2 hides the
    // last two. The final 2 is what the screenshot shows.
    for (const int32_t count : {1, 3, 4, 2}) {
        training.getNumberOfPlayersSelector().setValue(count, false);
        for (int32_t seat = 0; seat < TrainingView::NUM_PLAYERS; ++seat) {
            EXPECT_EQ(training.getPlayerWidget(seat).isVisible(), seat < count) << "count " << count << ", seat " << seat;
        }
        // Holds only the seats in play; hidden seats give no player.
        const auto players = training.getPlayerList();
        ASSERT_EQ(players.size(), static_cast<size_t>(count));
        for (int32_t seat = 0; seat < count; ++seat) {
            const auto& player = *players[static_cast<size_t>(seat)];
            EXPECT_EQ(player.id, seat + 1);
            EXPECT_EQ(player.rank, 0);
            EXPECT_EQ(player.type, training.getPlayerWidget(seat).getPlayerType());
            EXPECT_EQ(player.name, training.getPlayerWidget(seat).getPlayerName());
        }
    }
    bed.frames(3);
    bed.screenshot("training-view-" + orientation());
}

TEST_P(TrainingViewTest, AnEmptyStoredNameShowsTheDefaultAndATypedNameIsStoredAtOnce) {
    auto& training = make();
    // In seat order, since the seat number is the index into this list.
    const char* keys[] = {"PLAYER_ONE_NAME", "PLAYER_TWO_NAME", "PLAYER_THREE_NAME", "PLAYER_FOUR_NAME"};
    for (int32_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(training.getPlayerWidget(seat).getPlayerName(), global::Zindo::getText(keys[seat])) << seat;
    }
    auto& field = training.getPlayerWidget(1).getTextField();
    tap(field);
    // Typed keys go to the actor with the keyboard focus, so this must hold before typing.
    ASSERT_EQ(screen->getStage().getKeyboardFocus(), &field);
    // Empties the default name first, so that exactly "Ada" is expected.
    field.setText("");
    bed.type(u"Ada");
    tap(training.getPlayersLabel());  // a tap outside takes the focus away
    EXPECT_EQ(screen->getStage().getKeyboardFocus(), nullptr);
    ASSERT_NE(gamesettings::Settings::training, nullptr);
    EXPECT_EQ(gamesettings::Settings::training->playerNames[1], "Ada");
    EXPECT_EQ(training.getPlayerList()[1]->name, "Ada");
}

TEST_P(TrainingViewTest, TheFirstSeatStaysThePersonAndTheOthersCycleThroughTheComputers) {
    auto& training = make();
    // With two players the second seat is visible and can be tapped.
    training.getNumberOfPlayersSelector().setValue(2, false);
    bed.frames(2);
    tap(training.getPlayerWidget(0).getPlayerButton());
    EXPECT_EQ(training.getPlayerWidget(0).getPlayerType(), PlayerType::LocalHuman);
    // Only a change of kind is checked, so the order in which the kinds follow each other may
    // change without breaking this test.
    const auto before = training.getPlayerWidget(1).getPlayerType();
    tap(training.getPlayerWidget(1).getPlayerButton());
    EXPECT_NE(training.getPlayerWidget(1).getPlayerType(), before);
}

TEST_P(TrainingViewTest, ReturningToTheViewRestoresTheLastChoices) {
    auto& training = make();
    training.getNumberOfPlayersSelector().setValue(3, false);
    training.getVariationSelector().setSelectedVariation(ZindoVariation::Maxi);
    training.getPlayerWidget(2).setPlayerType(PlayerType::LocalBotHard);
    // Hiding stores the seat types. The third seat is stored as hard, then set to easy, and must
    // be hard again after the view is shown.
    training.aboutToHide();
    // A seat's type changed meanwhile is not kept: the view shows the stored one again. (The
    // variant and the count are stored as they are chosen.)
    training.getPlayerWidget(2).setPlayerType(PlayerType::LocalBotEasy);
    // Reads the stored set-up back into the widgets. With a count of 3, seats 0 to 2 are visible
    // and seat 3 is not.
    training.aboutToShow();
    EXPECT_EQ(training.getNumberOfPlayersSelector().getValue(), 3);
    EXPECT_EQ(training.getVariationSelector().getSelectedVariation(), ZindoVariation::Maxi);
    EXPECT_EQ(training.getPlayerWidget(2).getPlayerType(), PlayerType::LocalBotHard);
    EXPECT_TRUE(training.getPlayerWidget(2).isVisible());
    EXPECT_FALSE(training.getPlayerWidget(3).isVisible());
    // The rules follow the chosen variant.
    const auto settings = training.getGameSettings();
    ASSERT_NE(settings->config, nullptr);
    EXPECT_EQ(settings->config->variation, ZindoVariation::Maxi);
}

TEST_P(TrainingViewTest, ATappedVariantAndCountAreSavedAtOnceAndSurviveAGameThatIsKilled) {
    gamesettings::Settings::load();
    auto& training = make();
    // The Maxi picture of the variant bar, and the last quarter of the players bar.
    const auto& buttons = training.getVariationSelector().getButtons();
    const auto maxi = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.variation == ZindoVariation::Maxi; });
    ASSERT_NE(maxi, buttons.end());
    tap(*maxi->button);
    EXPECT_EQ(training.getVariationSelector().getSelectedVariation(), ZindoVariation::Maxi);
    auto& bar = training.getNumberOfPlayersSelector().getButton();
    // The last of four equal parts runs from 0.75 to 1 of the width, so 0.8 falls on the count of
    // four.
    const auto [x, y] = testsupport::ScreenTestBed::windowPointOf(bar, bar.getWidth() * 0.8f, bar.getHeight() / 2);
    bed.tapAt(x, y);
    bed.frames(30);
    EXPECT_EQ(training.getNumberOfPlayersSelector().getValue(), 4);
    // No pause, no exit: what the store holds is read back as a new start would read it.
    gamesettings::Settings::resetForTests();
    gamesettings::Settings::load();
    ASSERT_NE(gamesettings::Settings::training, nullptr);
    EXPECT_EQ(gamesettings::Settings::training->variation, ZindoVariation::Maxi);
    EXPECT_EQ(gamesettings::Settings::training->numberOfPlayers, 4);
}

TEST_P(TrainingViewTest, TheScreenStoresTheSetUpBeforeTheSettingsAreSaved) {
    auto& training = make();
    training.getNumberOfPlayersSelector().setValue(4, false);
    training.getVariationSelector().setSelectedVariation(ZindoVariation::Standard);
    training.getPlayerWidget(3).setPlayerType(PlayerType::LocalBotMedium);
    // The view is not hidden here, so this call alone has to bring the seat type into the
    // settings.
    screen->updateSettings();
    ASSERT_NE(gamesettings::Settings::training, nullptr);
    EXPECT_EQ(gamesettings::Settings::training->numberOfPlayers, 4);
    EXPECT_EQ(gamesettings::Settings::training->variation, ZindoVariation::Standard);
    EXPECT_EQ(gamesettings::Settings::training->playerTypes[3], PlayerType::LocalBotMedium);
}

TEST_P(TrainingViewTest, AStoredCountOutsideTheSeatsShowsTheNearestCount) {
    // Set before make(), so the view meets the count of 9 when it is first shown; it must come out
    // as 4, the highest.
    gamesettings::Settings::training = std::make_shared<gamesettings::Settings::TrainingSettings>();
    gamesettings::Settings::training->numberOfPlayers = 9;
    auto& training = make();
    EXPECT_EQ(training.getNumberOfPlayersSelector().getValue(), 4);
    gamesettings::Settings::training->numberOfPlayers = -3;
    // The view already exists, so it has to be shown again to read the new count. -3 must come out
    // as 1, the lowest.
    training.aboutToShow();
    EXPECT_EQ(training.getNumberOfPlayersSelector().getValue(), 1);
}

TEST_P(TrainingViewTest, TheSeatsStandStaggered) {
    auto& training = make();
    training.getNumberOfPlayersSelector().setValue(4, false);
    // Asks for a new layout with all four seats; the frames that follow carry it out before sizes
    // are read.
    training.invalidate();
    bed.frames(2);
    const float h = training.getPlayerWidget(0).getHeight();
    const float w = training.getPlayerWidget(0).getWidth();
    ASSERT_GT(h, 0);
    const float centre = training.getWidth() / 2;
    for (int32_t seat = 0; seat < 4; ++seat) {
        const auto& widget = training.getPlayerWidget(seat);
        // Even seats (0 and 2) stand on the left, odd seats (1 and 3) on the right.
        const bool left = seat % 2 == 0;
        if (GetParam()) {
            // Two rows, each a left seat and a right seat either side of the centre line.
            EXPECT_LT(left ? widget.getRight() : centre, left ? centre : widget.getX()) << seat;
            if (!left) {
                EXPECT_FLOAT_EQ(widget.getY(), training.getPlayerWidget(seat - 1).getY()) << seat;
            }
            if (seat == 2) {
                // Y grows upwards, so the second row has the smaller y. With seats 100 high it
                // lies 110 lower, leaving a gap of 10 between the rows.
                EXPECT_NEAR(training.getPlayerWidget(0).getY() - widget.getY(), 1.1f * h, 0.01f);
            }
        } else {
            // Both sides keep a margin of 20. In a view 480 wide, a right seat 200 wide starts at
            // 260.
            EXPECT_NEAR(widget.getX(), left ? 20 : training.getWidth() - w - 20, 0.01f) << seat;
            if (seat > 0) {
                // Each seat is 0.55 of its height below the one before, so neighbours overlap in
                // height but stand on opposite sides. Two seats on the same side are 1.1 heights
                // apart and leave a small gap.
                EXPECT_NEAR(training.getPlayerWidget(seat - 1).getY() - widget.getY(), 0.55f * h, 0.01f) << seat;
            }
        }
        // A seat may reach below the top of the start button by up to half its own height: with
        // seats 100 high and the button's top at 200, y may go down to 150.
        EXPECT_GE(widget.getY(), training.getStartGameButton().getTop() - 0.5f * h) << "seat " << seat << " above the start button";
        EXPECT_LE(widget.getTop(), training.getNumberOfPlayersSelector().getY()) << "seat " << seat << " under the selector";
    }
    bed.screenshot("training-view-four-seats-" + orientation());
    // No seat reaches over the selector: its lower part takes taps too.
    const auto& selector = training.getNumberOfPlayersSelector();
    // 0.125 of the width is the middle of the first quarter, the place for one player. The height
    // of 0.3 is low on the selector, where a seat reaching too high would catch the tap. The count
    // was 4, so a value of 1 shows that the tap arrived.
    const auto lower = testsupport::ScreenTestBed::windowPointOf(selector, 0.125f * selector.getWidth(), 0.3f * selector.getHeight());
    bed.tapAt(lower[0], lower[1]);
    bed.frames(15);
    EXPECT_EQ(selector.getValue(), 1) << "the tap on the one-player place, low on the selector";
}

TEST_P(TrainingViewTest, TheStartButtonTakesOneTapUntilTheViewShowsAgain) {
    auto& training = make();
    auto& start = training.getStartGameButton();
    tap(start);
    EXPECT_EQ(training.starts, 1);
    EXPECT_TRUE(start.isDisabled());
    bed.frames(30);  // well past the input guard: only the button's state refuses the tap
    tap(start);
    EXPECT_EQ(training.starts, 1);
    // Hiding and showing again is what makes the button usable, as after coming back from a game.
    training.aboutToHide();
    training.aboutToShow();
    EXPECT_FALSE(start.isDisabled());
    tap(start);
    EXPECT_EQ(training.starts, 2);
}

INSTANTIATE_TEST_SUITE_P(Orientations, TrainingViewTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace brisora
