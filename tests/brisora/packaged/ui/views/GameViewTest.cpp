// The game view and the main screen's games on the packaged assets: tables made and replaced for
// their controllers, the analytics of a game's start and end, the level background and its
// fallback, the running-game questions, BACK, pause and resume reaching the tables, and a nearby
// peer arriving during a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/User.h"
#include "brisora/ui/popups/CombinationHintPopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "doz/Input.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using enums::PlayerType;
using nubo::zindo::enums::ZindoVariation;
using ui::views::GameView;

// Games are built here without a server: the controllers get the packaged rules and ready-made
// players, and are handed to a GameView. Some tests put that view on the stage by itself, others
// open the whole main screen and use the view inside it. Events then come in through keys, taps,
// direct hook calls or a hand-made server notification, and the outcome is read from the widgets,
// the log and the recorded analytics. The screen helpers dereference `screen`, so openScreen() has
// to run before them. Settings, the user and the input guard's clock are static state, which is
// why tests set what they depend on before a table is built.
std::shared_ptr<gamecontrollers::TrainingGameController> newTrainingGame(ZindoVariation variation, int32_t players) {
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(variation);
    std::vector<PlayerType> types{PlayerType::LocalHuman};
    for (int32_t i = 1; i < players; ++i) types.push_back(PlayerType::LocalBotEasy);
    return std::make_shared<gamecontrollers::TrainingGameController>(settings, testsupport::seats(types));
}

// A head-to-head game whose players are seated, as the server's join would seat them.
class SeatedOnlineGameController : public gamecontrollers::OnlineGameController {
public:
    using OnlineGameController::OnlineGameController;
    // Leaves the current player unset, which is enough where a test looks only at the background
    // and the analytics.
    void seat(PlayerList players) { setPlayerList(std::move(players)); }
    // The list goes in before the current player, who should be one of the players just seated.
    // Both arguments are taken by value and moved on, so the caller's own pointers stay valid.
    void seat(PlayerList players, std::shared_ptr<Player> current) {
        setPlayerList(std::move(players));
        setCurrentPlayer(std::move(current));
    }
};

// Rank and balance default to zero, so only a test that reads them back, such as the one for the
// player's card, has to name them.
std::shared_ptr<Player> gameViewPlayer(int64_t id, const std::string& name, PlayerType type, int32_t rank = 0, int64_t balance = 0) {
    auto player = std::make_shared<Player>();
    player->id = id;
    player->name = name;
    player->type = type;
    player->rank = rank;
    player->balance = balance;
    return player;
}

// A peer's link that only counts how often it was closed.
class CountingConnection : public nubo::core::p2p::P2PConnection {
public:
    CountingConnection() : P2PConnection(newContext(), true) {}
    void dispose() override {}
    void open() override {}
    // Counts the call and does nothing else, so a test can show that a link was left open by
    // finding the count still at 0.
    void close() override { ++closes; }
    // Reports success and drops the bytes, so a sender sees a working link although nothing is at
    // its other end.
    bool sendData(std::span<const uint8_t>) override { return true; }
    int32_t closes = 0;

private:
    // Static because the constructor calls it while initializing the base class, before this
    // object's own members exist. The clock is a constant 1000, so time on this link stands still.
    static std::shared_ptr<nubo::core::p2p::P2PContext> newContext() {
        auto context = std::make_shared<nubo::core::p2p::P2PContext>();
        context->clock = [] { return int64_t{1000}; };
        return context;
    }
};

// A game view that counts its hooks.
class CountingGameView : public GameView {
public:
    // Replaces the view's own hook without calling it, so the test sees the bare call and whatever
    // GameView does in onClose stays out of the way.
    void onClose() override { ++closes; }
    void onGameFinished() override { ++finishes; }
    int32_t closes = 0;
    int32_t finishes = 0;
};

class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves the test body out but still runs TearDown, so TearDown must cope
        // with a view and a screen that were not made.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        // The guard takes its time from the bed's game instead of the system clock, scaled by
        // 1000: a now() of 0.05 is read as 50. The lambda captures the fixture, so it must be
        // taken out of the static guard before the fixture goes.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        // With automatic rolling off, the dice wait for a test's own tap. The zero pick test
        // counts on this when it expects two rolls left after one tap.
        gamesettings::Settings::enableAutoRoll = false;
    }
    // The bed lets go of the screen before the screen is destroyed, so it is not left holding a
    // dead one. The view is null in tests that use the main screen's own view, hence the check.
    // The guard's clock is reset last because it points into this fixture.
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
        if (view) view->dispose();
        ui::InputGuard::resetForTests();
    }
    // Gives the view the bed's full size, then takes it through aboutToShow() and shown() in that
    // order, as a screen would when switching to it. Tests that need the view before it is shown,
    // or a subclass of it, do these steps by hand.
    std::shared_ptr<GameView> newView() {
        view = GameView::create();
        view->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(view);
        view->aboutToShow();
        view->shown();
        return view;
    }
    void openScreen() {
        screen = bed.showMainScreen();
        settle();
    }
    // Waits for the screen's animations for at most 100 steps of 0.05, five in all, then runs 8
    // more steps (0.4) for what follows an animation. Reaching the limit is not reported here, so
    // the checks after the call have to notice it.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
    }
    // A head-to-head game of Ada (this device, player 501) and Bo, seated as the server's start
    // seats them, Ada to play (Bo when `boPlays`), put into the open screen's game view.
    std::shared_ptr<SeatedOnlineGameController> headToHead(const std::shared_ptr<Player>& bo, bool boPlays = false) {
        // The user's id, the local player's id and the first score in adaWins() are all 501. They
        // have to agree, for that is how the pieces name the same person on this device.
        auto user = std::make_shared<User>();
        user->id = 501;
        global::Zindo::setUser(user);
        auto settings = std::make_shared<gamesettings::H2HGameSettings>();
        settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
        auto online = std::make_shared<SeatedOnlineGameController>(settings);
        const auto me = gameViewPlayer(501, "Ada", PlayerType::LocalHuman);
        // Both players and the turn are in place before the screen gets the game, so the table is
        // built with its seats filled. Ada takes seat 0 and Bo seat 1, an order the tab test
        // relies on.
        online->seat({me, bo}, boPlays ? bo : me);
        screen->gameStarted(online);
        settle();
        return online;
    }
    // The server's end of that game: Ada first.
    static void adaWins(gamecontrollers::OnlineGameController& online) {
        auto finished = std::make_shared<nubo::zindo::notifications::GameFinishedNotification>();
        // The scores are optional: emplace(2) creates the list with two entries in one step, which
        // makes at(0) and at(1) valid.
        finished->scores.emplace(2);
        finished->scores->at(0).clid = 501;
        finished->scores->at(0).rank = 1;
        finished->scores->at(0).award = 100;
        finished->scores->at(1).clid = 502;
        finished->scores->at(1).rank = 2;
        online.notifyNotificationListeners(finished);
    }
    // Returns copies in the order of recording, so front() is the oldest event of that name and
    // back() the latest. An empty result means that none was recorded.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events(const std::string& name) {
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> found;
        for (const auto& event : bed.game().helper().analytics) {
            if (event.first == name) found.push_back(event);
        }
        return found;
    }

    testsupport::ScreenTestBed bed;
    std::shared_ptr<GameView> view;
    std::unique_ptr<ui::screens::MainScreen> screen;
};

TEST_F(GameViewTest, TheShownGameKeepsItsTableAndAnotherGameReplacesIt) {
    newView();
    auto first = newTrainingGame(ZindoVariation::Standard, 2);
    view->setGame(first);
    first->start();
    // An ASSERT and not an EXPECT, because front() on an empty list in the next line would be
    // undefined.
    ASSERT_EQ(view->getGameWidgets().size(), 1u);
    const auto table = view->getGameWidgets().front();
    EXPECT_EQ(table->getController(), first);
    EXPECT_EQ(table->getParent(), view.get());
    EXPECT_TRUE(bed.game().log().contains("INFO Adding game"));
    auto starts = events("game_start");
    ASSERT_EQ(starts.size(), 1u);
    // The whole map is compared, so an extra parameter fails the test as much as a missing one. A
    // training game carries no "level" here, unlike the head-to-head game further down.
    EXPECT_EQ(starts[0].second, (std::map<std::string, std::string>{{"mode", "Training"}, {"type", "Standard"}, {"players", "2"}}));
    EXPECT_EQ(first->getLogParameters(), starts[0].second) << "the end event reuses them";

    view->setGame(first);
    EXPECT_EQ(view->getGameWidgets().front(), table) << "the same controller keeps its table";
    EXPECT_TRUE(bed.game().log().contains("INFO Game set"));
    EXPECT_TRUE(events("game_finish").empty());

    auto second = newTrainingGame(ZindoVariation::Maxi, 3);
    // Setting a different controller does two things at once: the running table is removed and its
    // game reported as finished, and the new game gets a table and a start event of its own. The
    // checks below take these one by one.
    view->setGame(second);
    ASSERT_EQ(view->getGameWidgets().size(), 1u);
    EXPECT_EQ(view->getGameWidgets().front()->getController(), second);
    EXPECT_EQ(table->getParent(), nullptr) << "the old table left the view";
    // The first game was given up unfinished: a cancelled, lost game.
    const auto finishes = events("game_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].second.at("cancelled"), "true");
    EXPECT_EQ(finishes[0].second.at("result"), "Lost");
    EXPECT_EQ(finishes[0].second.at("type"), "Standard");
    EXPECT_EQ(events("game_start").back().second.at("type"), "Maxi");
    EXPECT_EQ(view->getActiveGameSessions(), std::vector<std::string>{second->getGameSessionId()});
    EXPECT_FALSE(view->hasActiveOnlineGameSessions()) << "a training game is not online";
    second->stop();
}

TEST_F(GameViewTest, TheResultPanelsHomeClosesTheTableAndTheLastTableClosedGoesHome) {
    // GameView::create() makes a plain GameView, so the counting subclass is constructed directly
    // and needs its initialize() call made here before it goes on the stage.
    auto counting = std::make_shared<CountingGameView>();
    counting->initialize();
    view = counting;
    view->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(view);
    auto game = newTrainingGame(ZindoVariation::Standard, 2);
    view->setGame(game);
    game->start();
    // A shared pointer of the test's own: it keeps the table alive after the view has dropped it,
    // which is what allows the late hook calls at the end.
    auto table = view->getGameWidgets().front();
    // The panel's home button calls the table's close hook, which the view's table passes on.
    table->onClose(*table);
    EXPECT_TRUE(view->getGameWidgets().empty());
    EXPECT_EQ(counting->closes, 1);
    EXPECT_EQ(table->getParent(), nullptr);
    EXPECT_EQ(events("game_finish").size(), 1u);
    // A late hook of the table that is gone changes nothing.
    table->onClose(*table);
    EXPECT_EQ(counting->closes, 1);
    // The two hooks differ for a table the view no longer lists: a second close is ignored and the
    // count stays at 1, while a finish is still passed on and counted.
    table->onGameFinished(*table);
    EXPECT_EQ(counting->finishes, 1) << "the finish hook reaches the view while it lives";
}

TEST_F(GameViewTest, ClearingTheGamesEndsEveryTableAndTheScreenStaysAwakeOnlyWhileOneRuns) {
    newView();
    auto game = newTrainingGame(ZindoVariation::American, 2);
    view->setGame(game);
    game->start();
    EXPECT_TRUE(view->shouldKeepScreenOn());
    EXPECT_EQ(view->getActiveGameSessions(true).size(), 1u);
    // Clearing ends a game that is still running, so it also records a finish event, just as
    // replacing the game does.
    view->clearGames();
    EXPECT_TRUE(view->getGameWidgets().empty());
    EXPECT_FALSE(view->shouldKeepScreenOn());
    EXPECT_TRUE(view->getActiveGameSessions(false).empty());
    EXPECT_EQ(events("game_finish").size(), 1u);
}

TEST_F(GameViewTest, ATrainingTableStandsOnTheLevelZeroPictureAndAMissingLevelFallsBackToIt) {
    newView();
    auto game = newTrainingGame(ZindoVariation::Standard, 2);
    view->setGame(game);
    bed.frames(3);
    EXPECT_EQ(view->getBackgroundLevelId(), 0);
    // Checked before the second game, so that the warning looked for later can only come from the
    // level without a picture.
    ASSERT_NE(view->getBackgroundImage()->getDrawable(), nullptr);
    EXPECT_FALSE(bed.game().log().contains("Background not found"));
    view->clearGames();

    // A head-to-head game of a level that has no picture of its own.
    nubo::zindo::common::MatchConfig config;
    // The level is found in two steps: the settings name match config 77, and the config
    // registered under that number carries level 42. The config must be registered before the view
    // gets the game, since the view looks the level up from there.
    config.mcid = 77;
    config.leid = 42;
    global::Zindo::setH2HConfigs({config});
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->matchConfigId = 77;
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    auto online = std::make_shared<SeatedOnlineGameController>(settings);
    online->seat(testsupport::seats({PlayerType::LocalHuman, PlayerType::OnlinePlayer}));
    view->setGame(online);
    EXPECT_TRUE(bed.game().log().contains("WARN Background not found: 42"));
    // The view keeps the requested level as its id even though the picture shown is the fallback:
    // the id is 42 and the drawable is still set. The analytics likewise name 42, not 0.
    EXPECT_EQ(view->getBackgroundLevelId(), 42);
    EXPECT_NE(view->getBackgroundImage()->getDrawable(), nullptr);
    EXPECT_EQ(events("game_start").back().second.at("level"), "42");
    view->clearGames();
    online->stop();
}

TEST_F(GameViewTest, TheScreenAnswersForRunningGamesOnlyWhileTheGameViewIsActive) {
    openScreen();
    auto* game = screen->getGameView();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(screen->hasActiveGameSession());
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    settle();
    ASSERT_EQ(screen->getActiveView(), game);
    EXPECT_TRUE(screen->hasActiveGameSession());
    EXPECT_EQ(screen->getActiveGameSessions().size(), 1u);
    EXPECT_EQ(global::Zindo::getActiveGameSessions().size(), 1u) << "the facade forwards to the screen";

    // Another view becomes active while the game's table stays where it is. From here the two
    // questions part: whether a game runs is still answered with yes, but the list of sessions is
    // empty.
    screen->setActiveView(screen->getViews().settings);
    settle();
    EXPECT_TRUE(screen->hasActiveGameSession()) << "the game goes on in the game view";
    EXPECT_TRUE(screen->getActiveGameSessions().empty()) << "but no session is named while another view is active";
    // Ends the running game before the fixture takes the screen down.
    game->clearGames();
}

TEST_F(GameViewTest, BackOnTheGameViewAsksBeforeLeavingARunningGame) {
    openScreen();
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    settle();
    auto* game = screen->getGameView();
    ASSERT_EQ(screen->getActiveView(), game);
    bed.key(doz::Input::Keys::BACK);
    bed.frames(20);
    // The cast gives null both when no popup is open and when a different one is, so the single
    // ASSERT below covers both cases.
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), global::Zindo::getText("FORFEIT_MESSAGE"));
    EXPECT_EQ(question->getAcceptButtonText(), global::Zindo::getText("OK"));
    EXPECT_EQ(question->getCancelButtonText(), global::Zindo::getText("CANCEL"));
    EXPECT_EQ(screen->getActiveView(), game) << "BACK does not leave the game by itself";
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    bed.key(doz::Input::Keys::BACK);  // closes the question
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
    // The dismissed question counts as a refusal: the table is still there and the game can go on.
    EXPECT_EQ(game->getGameWidgets().size(), 1u);
    game->clearGames();
}

// BACK goes to the table first: an open chat closes (nothing else happens), and on the result
// panel it closes the table, the last one, so the menu comes back.
TEST_F(GameViewTest, BackClosesTheOpenChatFirstAndOnTheResultPanelClosesTheTable) {
    // Set before the table is built, because the table's chat button, which the test needs, is
    // asked for right after the game starts.
    gamesettings::Settings::enableChat = true;
    openScreen();
    const auto online = headToHead(gameViewPlayer(502, "Bo", PlayerType::OnlinePlayer));
    auto* game = screen->getGameView();
    ASSERT_EQ(screen->getActiveView(), game);
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    const auto table = game->getGameWidgets().front();
    ASSERT_NE(table->getChatButton(), nullptr);
    bed.frames(10, 0.05f);
    bed.tap(*table->getChatButton());
    bed.frames(10);
    ASSERT_TRUE(table->getChatWidget()->isVisible());

    bed.key(doz::Input::Keys::BACK);
    // By now the key has been handled and any popup it opened would be up, so finding none means
    // that the chat used up the key and it went no further.
    settle();
    EXPECT_FALSE(table->getChatWidget()->isVisible()) << "the chat closed";
    EXPECT_FALSE(screen->hasCurrentPopup()) << "and no leave question";
    EXPECT_EQ(game->getGameWidgets().size(), 1u);
    EXPECT_EQ(screen->getActiveView(), game);

    // The server ends the game: Ada won. BACK on the result panel leaves the table.
    adaWins(*online);
    settle();
    ASSERT_NE(table->getGameFinishedWidget(), nullptr);
    // The panel object existing does not yet mean it is on display. It has a stage only once it
    // has been added to one, so the stage is what tells that the player sees it.
    ASSERT_NE(table->getGameFinishedWidget()->getStage(), nullptr) << "the result panel is shown";
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup()) << "no leave question for a finished game";
    EXPECT_TRUE(game->getGameWidgets().empty()) << "the table closed";
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
}

// A tap on an opponent's tab shows the opponent's card: name, rank and chips.
TEST_F(GameViewTest, ATapOnTheOpponentsTabShowsThePlayersCard) {
    openScreen();
    // Bo is to play, since the test needs his tab visible to tap it. Rank 4 and balance 12345 are
    // there to be found again on the card.
    headToHead(gameViewPlayer(502, "Bo", PlayerType::OnlinePlayer, 4, 12345), true);
    auto* game = screen->getGameView();
    ASSERT_EQ(game->getGameWidgets().size(), 1u);
    const auto table = game->getGameWidgets().front();
    const auto& tabs = table->getPlayerNameWidgets();
    ASSERT_EQ(tabs.size(), 2u);
    ASSERT_TRUE(tabs[1]->isVisible()) << "Bo's turn: his tab is shown";
    bed.frames(20);
    bed.tap(*tabs[1]->getButton());
    settle();
    auto* card = dynamic_cast<ui::popups::UserInfoPopup*>(screen->getCurrentPopup());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getBuddyInfo().clid, 502);
    EXPECT_EQ(card->getBuddyInfo().userName, std::optional<std::string>("Bo"));
    EXPECT_EQ(card->getBuddyInfo().rank, 4);
    // The card's level comes out equal to the rank: the one 4 given to the player shows up in both
    // fields.
    EXPECT_EQ(card->getBuddyInfo().level, 4);
    EXPECT_EQ(card->getBuddyInfo().balance, 12345);
    EXPECT_EQ(card->getNameLabel()->getTextUtf8(), "Bo");
    bed.screenshot("table-player-card");
    game->clearGames();
}

// The combination hint of a first game: shown once, over the table, closed by a tap; the next game
// shows none, nor does the next start of the game.
TEST_F(GameViewTest, TheCombinationHintIsShownInTheFirstGameOnly) {
    // Loading first means that the save below writes the stored values back with only the hint
    // switched on, and not whatever earlier tests left in the static fields.
    gamesettings::Settings::load();  // the settings as at the game's start, from the store
    gamesettings::Settings::showGameHints = true;
    gamesettings::Settings::save();
    openScreen();
    const auto startGame = [&] {
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
        screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
        settle();
        // The hint does not come with the table but a little later, so 40 more steps of 0.05, two
        // in all, pass before the second settle() waits for its animation. The second game gets
        // the same wait, otherwise finding no hint there would prove little.
        bed.frames(40, 0.05f);
        settle();
    };
    startGame();
    auto* hint = dynamic_cast<ui::popups::CombinationHintPopup*>(screen->getCurrentPopup());
    ASSERT_NE(hint, nullptr) << "the hint over the first game";
    EXPECT_FALSE(gamesettings::Settings::showGameHints) << "and never again";
    bed.screenshot("table-combination-hint");
    bed.tap(*hint);
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup()) << "a tap closes it";

    startGame();
    EXPECT_FALSE(screen->hasCurrentPopup()) << "no hint in the next game";
    screen->getGameView()->clearGames();

    // The store says so too: a new start of the game reads it back.
    gamesettings::Settings::resetForTests();
    gamesettings::Settings::load();
    EXPECT_FALSE(gamesettings::Settings::showGameHints) << "stored when the hint was shown";
}

// The game view asks for the bottom banner while it is shown and its banner is on; switching it
// on while the view is hidden waits for the view. (On a test build the facade shows the banner
// whenever it is allowed, whatever the views ask.)
TEST_F(GameViewTest, TheBannerFollowsTheViewAndItsSetting) {
    auto build = gamesettings::Settings::getBuildSettings();
    build.buildTarget = gamesettings::Settings::BuildTarget::BETA;
    gamesettings::Settings::setBuildSettings(build);
    global::Zindo::setShowBannerAdAllowed(true);
    // A reference to the helper's list, not a copy, so the check at the end sees all that was
    // recorded meanwhile.
    const auto& banners = bed.game().helper().banners;
    // Built by hand because newView() would show the view at once, and the first check needs it
    // enabled but not yet shown.
    view = GameView::create();
    view->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(view);
    view->setBottomBannerEnabled(true);
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue()) << "not asked for yet";
    view->aboutToShow();
    view->shown();
    EXPECT_TRUE(global::Zindo::getShowBannerAdLastValue()) << "asked for with the view";
    view->setBottomBannerEnabled(false);
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue());
    view->setBottomBannerEnabled(true);
    EXPECT_TRUE(global::Zindo::getShowBannerAdLastValue());
    view->aboutToHide();
    view->hidden();
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue()) << "given up with the view";
    // Off and on again, so that there is a real change to true while the view is hidden; setting
    // true over true might not show whether the view waits.
    view->setBottomBannerEnabled(false);
    view->setBottomBannerEnabled(true);
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue()) << "switched on while hidden: it waits";
    // The view's wish went on, off, on and off again above, yet the platform side recorded a
    // single true: the wish and the banner actually shown are separate values.
    EXPECT_EQ(banners, std::vector<bool>{true}) << "the test build's banner shows once allowed and stays";
}

// The application's pause reaches the tables: the result panel stops following the game's events
// while the game is in the background (a language change leaves its texts as they were) and
// follows them again once the game is back.
TEST_F(GameViewTest, PausingTheGameHoldsTheResultPanelsEventsUntilItResumes) {
    openScreen();
    const auto online = headToHead(gameViewPlayer(502, "Bo", PlayerType::OnlinePlayer));
    const auto table = screen->getGameView()->getGameWidgets().front();
    bed.frames(10, 0.05f);  // the table takes the game's notifications
    adaWins(*online);
    settle();
    auto* panel = table->getGameFinishedWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getStage(), nullptr) << "the result panel is shown";
    const auto closeText = [&] { return panel->getCloseButton()->getText().toString(); };
    const std::string english = closeText();
    ASSERT_EQ(english, global::Zindo::getText("CLOSE"));

    screen->pause();
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frames(2);  // the event's delivery
    // Makes sure the two languages differ in this text. Were they equal, the next check would hold
    // whether or not the panel had followed the change.
    ASSERT_NE(global::Zindo::getText("CLOSE"), english);
    EXPECT_EQ(closeText(), english) << "paused: the panel keeps its texts";

    screen->resume();
    // French and not a return to English: the panel still shows the English text, so only a third
    // language reveals that it is listening again.
    global::Zindo::changeLanguage(enums::Language::French);
    bed.frames(2);
    EXPECT_EQ(closeText(), global::Zindo::getText("CLOSE")) << "resumed: the panel follows the language again";
    // The language is shared by the whole program, so it is put back before the test ends.
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    screen->getGameView()->clearGames();
}

// The application's resume reaches the tables: a result panel held back for an interstitial
// advertisement shows when the game comes back.
TEST_F(GameViewTest, ResumingTheGameShowsTheResultPanelHeldForAnAdvertisement) {
    auto build = gamesettings::Settings::getBuildSettings();
    build.buildTarget = gamesettings::Settings::BuildTarget::BETA;
    gamesettings::Settings::setBuildSettings(build);
    // The helper reports an advertisement as ready before the game ends, which is what makes the
    // table hold its panel back instead of showing it.
    bed.game().helper().interstitialLoaded = true;
    openScreen();
    const auto online = headToHead(gameViewPlayer(502, "Bo", PlayerType::OnlinePlayer));
    const auto table = screen->getGameView()->getGameWidgets().front();
    // Paused before the win arrives, so the resume below is the first one the table gets while its
    // panel is waiting.
    screen->pause();
    adaWins(*online);
    bed.framesUntil(40, [&] { return table->isGameFinishedDelayedForInterstitial(); }, 0.05f);
    ASSERT_TRUE(table->isGameFinishedDelayedForInterstitial()) << "the advertisement shows first";
    // The panel has been made already and only lacks a stage, so it is held back and not missing.
    ASSERT_EQ(table->getGameFinishedWidget()->getStage(), nullptr);
    screen->resume();
    bed.frames(2);
    EXPECT_FALSE(table->isGameFinishedDelayedForInterstitial());
    EXPECT_NE(table->getGameFinishedWidget()->getStage(), nullptr) << "the panel at the game's return";
    screen->getGameView()->clearGames();
}

TEST_F(GameViewTest, APeerConnectingDuringAGameIsMarkedHandledAndItsLinkLeftToTheLobby) {
    openScreen();
    auto idle = std::make_shared<CountingConnection>();
    // The return value says whether the screen dealt with the link: false passes it on to others,
    // true stops it there. Neither answer closes the link, as the counts of 0 show.
    EXPECT_FALSE(screen->handleConnected(idle)) << "no game runs: the nearby view takes it";
    EXPECT_EQ(idle->closes, 0);

    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalBotEasy}));
    settle();
    auto during = std::make_shared<CountingConnection>();
    EXPECT_TRUE(screen->handleConnected(during)) << "no second game starts";
    EXPECT_EQ(during->closes, 0) << "the lobby refuses the link's challenge and closes it then";
    EXPECT_TRUE(bed.game().log().contains("ERRO Active game session(s) in progress. Marking as handled!"));
    screen->getGameView()->clearGames();
}

TEST_F(GameViewTest, AZeroPickIsAskedOnTheScreenAndTheQuestionIsAnsweredByTaps) {
    gamesettings::Settings::enableZeroScoreConfirmation = true;
    // The hint of a first game opens as the current popup. It would cover the table and be found
    // in place of the question this test looks for.
    gamesettings::Settings::showGameHints = false;
    // A fixed seed, set before the game is made, gives the same dice on each run. The test needs a
    // throw that leaves some field without points, which random dice would not promise.
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(5));
    openScreen();
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(ZindoVariation::Standard);
    // Two people on one device and no bot, so nobody picks by himself and the number of picks left
    // changes through the test's taps alone.
    screen->startTrainingGame(settings, testsupport::seats({PlayerType::LocalHuman, PlayerType::LocalHuman}));
    settle();
    ASSERT_EQ(screen->getGameView()->getGameWidgets().size(), 1u);
    const auto table = screen->getGameView()->getGameWidgets().front();
    auto& sheet = table->getScoringTable();
    bed.framesUntil(100, [&] { return !table->getRollButton().isDisabled(); }, 0.05f);
    bed.tap(table->getRollButton());
    // Both conditions are needed: the bubbles to tap come from the thrown dice, so a roll that has
    // ended is not enough until they are there.
    bed.framesUntil(200, [&] { return !table->isRolling() && !sheet.getBubbles().empty(); }, 0.05f);
    settle();
    ASSERT_EQ(table->getController()->getNumberOfRollsLeft(), 2);
    ASSERT_TRUE(sheet.hasNonZeroPickValue());
    // Searches the bubbles anew on each call, so no pointer from before the first question is used
    // for the second tap. It gives null when no bubble is worth 0.
    const auto zeroBubble = [&]() -> doz::scenes::scene2d::Actor* {
        for (const auto& bubble : sheet.getBubbles()) {
            if (bubble.value == 0) return bubble.topButton.get();
        }
        return nullptr;
    };
    ASSERT_NE(zeroBubble(), nullptr) << "some field scores nothing with these dice";
    const int32_t before = sheet.getTotalNumberOfPicksLeft();

    // Refusing has to come first: it leaves the field open and the same zero can be tapped again,
    // while accepting uses up the pick. If `before` is 13, the count is 13 after the first round
    // and 12 after the second.
    for (const bool accept : {false, true}) {
        bed.tap(*zeroBubble());
        settle();
        auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
        ASSERT_NE(question, nullptr) << accept;
        EXPECT_EQ(question->getMessage(), global::Zindo::getText("ZERO_SCORE_MESSAGE"));
        EXPECT_GT(question->getWidth(), 400) << "laid out at its size";
        EXPECT_GT(question->getHeight(), 200);
        if (!accept) bed.screenshot("table-zero-score-question");
        bed.tap(accept ? *question->getAcceptButton() : *question->getCancelButton());
        settle();
        EXPECT_EQ(screen->getCurrentPopup(), nullptr) << accept;
        EXPECT_EQ(sheet.getTotalNumberOfPicksLeft(), accept ? before - 1 : before) << accept;
    }
    screen->getGameView()->clearGames();
}

}  // namespace
}  // namespace brisora
