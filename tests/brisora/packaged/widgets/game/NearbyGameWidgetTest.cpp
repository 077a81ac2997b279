// The table of a nearby game on the real main screen, over the facade's own nearby layer on a
// simulated air shared with the other phones: the game is started from the lobby with taps, this
// phone plays by taps, the others play, leave or lose their link as the test says. A player who
// goes on their own turn passes it on; the last player left is asked whether to go on alone; after
// the game the play-again button follows who is still there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/views/NearbyLobbyUnderTest.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/P2PContext.h"

namespace brisora {
namespace {

using enums::PlayerType;
using ui::widgets::game::GameWidget;

/// Hands a guest phone's identified links to its running game, as its main screen would.
class NearbyGuestLinks : public ui::views::NearbyView::ConnectionHandler {
public:
    explicit NearbyGuestLinks(std::weak_ptr<testsupport::NearbyLobbyUnderTest> lobby) : lobby(std::move(lobby)) {}
    bool handleConnected(const ui::views::NearbyView::ConnectionPtr& connection) override {
        const auto view = lobby.lock();
        return view != nullptr && view->controller != nullptr && view->controller->isGameStarted() &&
               view->controller->handleConnected(connection);
    }

private:
    std::weak_ptr<testsupport::NearbyLobbyUnderTest> lobby;
};

class NearbyGameWidgetTest : public ::testing::Test {
protected:
    /// Another phone: its radio and the lobby that answers for its player.
    struct Guest {
        nubo::support::BlePhone* radio = nullptr;
        std::shared_ptr<nubo::core::p2p::P2PManager> manager;
        std::shared_ptr<testsupport::NearbyLobbyUnderTest> lobby;

        gamecontrollers::NearbyGameController& game() { return *lobby->controller; }
        std::shared_ptr<Player> me() {
            for (const auto& player : lobby->controller->getPlayers()) {
                if (player->type == PlayerType::LocalHuman) return player;
            }
            return nullptr;
        }
    };

    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        gamesettings::Settings::enableAutoRoll = true;
        gamesettings::Settings::enableZeroScoreConfirmation = false;
        gamesettings::Settings::showGameHints = false;
        auto& context = nubo::core::p2p::P2PContext::process();
        context->deviceId = [] { return std::string("ME"); };
        adapter = std::make_shared<nubo::core::p2p::P2PIOSBluetoothAdapter>(context, world.air, "Desk", &store);
        bed.game().helper().p2pAdapters = [this] { return std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>{adapter}; };
        global::Zindo::createP2PManager();
        screen = bed.showMainScreen(false);
        screen->initializeP2PManager();
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        settle();
    }
    void TearDown() override {
        if (HasFailure() && std::getenv("NEARBY_TEST_LOG") != nullptr) {
            for (const auto& line : bed.game().log().lines()) std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (auto* view = screen->getGameView()) view->clearGames();
        bed.setScreen(nullptr);
        screen->dispose();
        screen.reset();
        for (auto& guest : guests) {
            if (guest.lobby->controller) guest.lobby->controller->stop();
            guest.lobby->dispose();
        }
        global::Zindo::disposeP2PManager();
        nubo::core::p2p::P2PContext::resetForTests();
        ui::InputGuard::resetForTests();
    }

    Guest& addGuest(const std::string& udid) {
        auto& radio = world.addPhone(udid);
        radio.lobby.reset();
        Guest& guest = guests.emplace_back();
        guest.radio = &radio;
        guest.manager = std::shared_ptr<nubo::core::p2p::P2PManager>(radio.manager.get(), [](auto*) {});
        guest.lobby = ui::views::NearbyView::create<testsupport::NearbyLobbyUnderTest>();
        guest.lobby->context = radio.context;
        guest.lobby->initializeP2PManager(guest.manager);
        guest.lobby->setConnectionHandler(std::make_shared<NearbyGuestLinks>(guest.lobby));
        guest.lobby->aboutToShow();
        guest.lobby->shown();
        radio.manager->start();
        return guest;
    }

    /// Radio work, posted work and frames until the screen is still.
    void settle() { testsupport::settleNearbyScreen(world, bed, *screen); }
    void tap(const doz::scenes::scene2d::Actor& actor) {
        bed.tap(actor);
        settle();
    }

    /// From the menu into the lobby, every guest challenged and agreeing, then the start button:
    /// this phone's table of the game.
    void startFromTheLobby() {
        auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        tap(*menu->getNearbyButton());
        auto lobby = std::dynamic_pointer_cast<ui::views::NearbyView>(screen->getViews().nearby);
        ASSERT_EQ(screen->getActiveView(), lobby.get());
        for (auto& guest : guests) {
            std::shared_ptr<ui::widgets::lobby::NearbyDevicesWidgetItem> row;
            for (const auto& item : lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems()) {
                if (item->getDevice()->getAddress() == guest.radio->adapter->getAddress()) row = item;
            }
            ASSERT_NE(row, nullptr) << guest.radio->context->deviceId();
            tap(*row);
            ASSERT_EQ(guest.lobby->invitations.size(), 1u);
            guest.lobby->invitations[0]->onAccept();
            settle();
        }
        ASSERT_FALSE(lobby->getStartButton().isDisabled());
        tap(lobby->getStartButton());
        for (auto& guest : guests) {
            ASSERT_TRUE(guest.lobby->controller && guest.lobby->controller->isGameStarted());
            guest.lobby->setDisabled(true);  // its phone shows the game now
        }
        ASSERT_EQ(screen->getActiveView(), screen->getViews().game.get());
        ASSERT_EQ(screen->getGameView()->getGameWidgets().size(), 1u);
        table = screen->getGameView()->getGameWidgets().front();
        bed.frames(20, 0.05f);
    }

    std::shared_ptr<Player> current() { return table->getController()->getCurrentPlayer(); }
    bool myTurn() {
        const auto player = current();
        return player && player->type == PlayerType::LocalHuman;
    }
    /// This phone's player picks the first bubble of the dice it rolled by itself.
    void pickByTap() {
        ASSERT_TRUE(myTurn());
        bed.framesUntil(120, [&] { return !table->isRolling() && !table->getScoringTable().getBubbles().empty(); }, 0.05f);
        const auto& bubbles = table->getScoringTable().getBubbles();
        ASSERT_FALSE(bubbles.empty()) << "the automatic roll showed the picks";
        tap(*bubbles.front().topButton);
    }
    /// The guest whose player is to play rolls and picks the first free field its engine takes.
    void guestPlays(Guest& guest) {
        ASSERT_EQ(current()->id, guest.me()->id);
        ASSERT_TRUE(guest.game().roll(guest.me(), false));
        settle();
        bool picked = false;
        for (int32_t combination = 1; combination <= 40 && !picked; ++combination) picked = guest.game().pick(guest.me(), combination);
        ASSERT_TRUE(picked);
        settle();
    }
    Guest& guestOf(const std::shared_ptr<Player>& player) {
        for (auto& guest : guests) {
            if (guest.me()->id == player->id) return guest;
        }
        ADD_FAILURE() << "no guest seats " << player->id;
        return guests.front();
    }
    /// The guests play until this phone's player is to play.
    void playUntilMyTurn() {
        for (int turn = 0; turn < 4 && !myTurn(); ++turn) guestPlays(guestOf(current()));
        ASSERT_TRUE(myTurn());
    }
    /// The whole game: this phone's turns by taps, the others' on their phones.
    void playToTheEnd() {
        for (int32_t turn = 0; turn < 80 && table->getController()->isGameInProgess(); ++turn) {
            if (myTurn()) {
                pickByTap();
            } else {
                guestPlays(guestOf(current()));
            }
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(table->getController()->isGameFinished());
    }
    /// The tab of the player to play is the one shown (the portrait table shows one).
    void expectTabOf(const std::shared_ptr<Player>& player) {
        const auto& players = table->getController()->getPlayers();
        const auto& tabs = table->getPlayerNameWidgets();
        ASSERT_EQ(tabs.size(), players.size());
        for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(tabs[i]->isVisible(), players[i]->id == player->id) << i;
    }
    ui::popups::ConfirmationPopup* question() { return dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup()); }

    testsupport::ScreenTestBed bed;
    nubo::support::BleWorld world;
    nubo::support::MemoryPreferences store;
    std::shared_ptr<nubo::core::p2p::P2PIOSBluetoothAdapter> adapter;
    std::vector<Guest> guests;
    std::unique_ptr<ui::screens::MainScreen> screen;
    std::shared_ptr<GameWidget> table;
};

TEST_F(NearbyGameWidgetTest, ADepartedPlayersTurnPassesOnAndTheLastPlayerMayGoOnAlone) {
    guests.reserve(2);
    Guest& first = addGuest("G1");
    Guest& second = addGuest("G2");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getController()->getPlayers().size(), 3u);
    playUntilMyTurn();
    const auto me = current();

    // This phone, then the guests in their seats' order.
    pickByTap();
    Guest& seatTwo = guestOf(current());
    Guest& seatThree = &seatTwo == &first ? second : first;
    guestPlays(seatTwo);

    // The third seat rolls, keeps a die, and leaves in the middle of its turn.
    ASSERT_EQ(current()->id, seatThree.me()->id);
    expectTabOf(seatThree.me());
    ASSERT_TRUE(seatThree.game().roll(seatThree.me(), false));
    settle();
    ASSERT_TRUE(seatThree.game().hold(seatThree.me(), 0));
    settle();
    ASSERT_TRUE(table->getDice()[0].holder->isChecked()) << "the departing player's kept die";
    const int32_t picksLeft = table->getScoringTable().getTotalNumberOfPicksLeft();
    ASSERT_TRUE(seatThree.game().leaveGame());
    settle();

    // Its turn passes to this phone: the table follows at once and rolls for its player.
    EXPECT_EQ(question(), nullptr) << "two players still play";
    ASSERT_TRUE(myTurn());
    expectTabOf(me);
    EXPECT_EQ(table->getController()->getNumberOfRollsLeft(), 2) << "the automatic first roll of the turn";
    EXPECT_FALSE(table->getDice()[0].holder->isChecked()) << "the other player's kept die is not this turn's";
    ASSERT_NE(table->getCurrentGameNotification(), nullptr);
    EXPECT_EQ(table->getCurrentGameNotification()->getTitleLabel().getTextUtf8(), global::Zindo::getText("PLAYER_LEFT_NOTIFICATION_TITLE"));
    EXPECT_EQ(table->getScoringTable().getTotalNumberOfPicksLeft(), picksLeft) << "nothing was entered for the player who left";
    bed.screenshot("table-nearby-turn-passed");
    pickByTap();

    // The second seat's phone goes away on its turn: this phone's player is the only one left.
    ASSERT_EQ(current()->id, seatTwo.me()->id);
    world.air.leave(seatTwo.radio->adapter->getAddress());
    settle();
    auto* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getMessage(),
              global::Zindo::getFormattedText("PLAYER_X_DISCONNECTED_Y_ARE_CONNECTED_KEEP_PLAY_QUESTION", seatTwo.me()->name, 0));
    EXPECT_EQ(asked->getAcceptButtonText(), global::Zindo::getText("CONTINUE"));
    EXPECT_EQ(asked->getCancelButtonText(), global::Zindo::getText("END_GAME"));
    EXPECT_FALSE(asked->hasCloseXButton());
    ASSERT_TRUE(myTurn()) << "the turn already came here";
    bed.frames(10, 0.05f);
    bed.screenshot("table-nearby-last-player-question");
    tap(*asked->getAcceptButton());
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    ASSERT_EQ(screen->getGameView()->getGameWidgets().size(), 1u) << "the table stays";
    // Going on keeps the turn that already came here: its rolled dice stay drawn under its picks.
    EXPECT_EQ(table->getController()->getNumberOfRollsLeft(), 2);
    EXPECT_FALSE(table->getScoringTable().getBubbles().empty());
    for (const auto& die : table->getDice()) {
        EXPECT_TRUE(die.widget->isVisible()) << "the dice of the picks offered are drawn";
        EXPECT_TRUE(die.holder->isVisible());
        EXPECT_NE(die.widget->getValue(), 0);
    }
    bed.screenshot("table-nearby-alone");

    // Alone, every turn is this phone's, each rolled by itself.
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(myTurn()) << turn;
        expectTabOf(me);
        EXPECT_EQ(table->getController()->getNumberOfRollsLeft(), 2) << turn;
        pickByTap();
    }
    EXPECT_TRUE(table->getController()->isGameInProgess());
    // The round counter follows the only player whose turns still come: four fields of this
    // phone's player are filled, so the fifth round is played.
    auto& sheet = table->getScoringTable();
    EXPECT_EQ(sheet.getCurrentRoundNumber(), 5);
    EXPECT_EQ(sheet.getRoundInfoLabel()->getTextUtf8(),
              global::Zindo::getFormattedText("ROUND_X_OF_Y", 5, sheet.getNumberOfRounds()));
}

TEST_F(NearbyGameWidgetTest, TheLastPlayerWhoEndsTheGameLeavesTheTable) {
    guests.reserve(1);
    Guest& guest = addGuest("G");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    playUntilMyTurn();
    pickByTap();
    ASSERT_EQ(current()->id, guest.me()->id);
    ASSERT_TRUE(guest.game().leaveGame());
    settle();
    auto* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getMessage(),
              global::Zindo::getFormattedText("PLAYER_X_DISCONNECTED_Y_ARE_CONNECTED_KEEP_PLAY_QUESTION", guest.me()->name, 0));
    EXPECT_EQ(table->getCurrentGameNotification(), nullptr) << "the question takes the place of the toast";
    tap(*asked->getCancelButton());
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_TRUE(screen->getGameView()->getGameWidgets().empty()) << "the table closed";
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());

    // The lobby takes taps again after its game: its variants, its scan button and its back button.
    auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    bed.frames(10, 0.05f);
    tap(*menu->getNearbyButton());
    auto lobby = std::dynamic_pointer_cast<ui::views::NearbyView>(screen->getViews().nearby);
    ASSERT_EQ(screen->getActiveView(), lobby.get());
    auto& variants = lobby->getVariationSelector();
    const auto& buttons = variants.getButtons();
    const auto other = std::find_if(buttons.begin(), buttons.end(),
                                    [&](const auto& b) { return b.variation != variants.getSelectedVariation(); });
    ASSERT_NE(other, buttons.end());
    bed.frames(10, 0.05f);
    tap(*other->button);
    EXPECT_EQ(variants.getSelectedVariation(), other->variation) << "the variant bar took the tap";
    const bool scanning = lobby->isScanningForDevices();
    bed.frames(10, 0.05f);
    tap(lobby->getScanButton());
    EXPECT_NE(lobby->isScanningForDevices(), scanning) << "the scan button took the tap";
    bed.frames(10, 0.05f);
    tap(*lobby->getViewBackButton());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get()) << "the back button took the tap";
}

// A nearby game's controller stops 0.3 s after the table stops it, not at once.
TEST_F(NearbyGameWidgetTest, TheTableStopsANearbyControllerAFewTenthsOfASecondLater) {
    guests.reserve(1);
    addGuest("G");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    const auto stops = [&] { return bed.game().log().count("INFO Stop"); };
    const int32_t before = stops();
    table->stopGame();
    EXPECT_EQ(stops(), before) << "not at once";
    bed.frames(4, 0.05f);
    EXPECT_EQ(stops(), before) << "0.2 s later";
    bed.frames(4, 0.05f);
    EXPECT_EQ(stops(), before + 1) << "0.4 s later";
}

// A nearby player is no one to befriend or look up: the opponent's tab shows no add-buddy icon
// and a tap on it opens nothing.
TEST_F(NearbyGameWidgetTest, ANearbyOpponentsTabOpensNothing) {
    guests.reserve(1);
    Guest& guest = addGuest("G");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    if (myTurn()) pickByTap();
    ASSERT_EQ(current()->id, guest.me()->id) << "the guest's turn: its tab is shown";
    ASSERT_NE(guest.me()->id, 0) << "a player id an add-buddy icon could use";
    const auto& players = table->getController()->getPlayers();
    const auto seat = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p->id == guest.me()->id; });
    ASSERT_NE(seat, players.end());
    const auto& tab = table->getPlayerNameWidgets()[static_cast<size_t>(seat - players.begin())];
    ASSERT_TRUE(tab->isVisible());
    EXPECT_FALSE(tab->getAddBuddyImage()->isVisible());
    bed.frames(20, 0.05f);
    tap(*tab->getButton());
    EXPECT_EQ(screen->getCurrentPopup(), nullptr) << "no player card";
}

// Play again after a game: this phone's tap on the ranking panel asks the other phone; when its
// player agrees too, the next game of the same phones starts on a new table, with the next
// session id and the next player first.
TEST_F(NearbyGameWidgetTest, PlayAgainStartsTheNextGameWithTheOtherPhoneOnANewTable) {
    guests.reserve(1);
    Guest& guest = addGuest("G");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    const auto firstPlayers = table->getController()->getPlayers();
    playToTheEnd();
    if (HasFatalFailure()) return;
    bed.framesUntil(200, [&] { return table->getGameFinishedRankWidget() != nullptr; }, 0.05f);
    settle();
    auto* panel = table->getGameFinishedRankWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isPlayAgainDisabled());
    const auto finished = table;
    const std::string session = finished->getController()->getGameSessionId();

    tap(*panel->getPlayAgainButton());
    EXPECT_TRUE(panel->isPlayAgainDisabled()) << "asked once";
    EXPECT_EQ(screen->getGameView()->getGameWidgets().front(), finished) << "the other phone has not agreed yet";
    guest.game().requestPlayAgain();
    settle();

    const auto& tables = screen->getGameView()->getGameWidgets();
    ASSERT_EQ(tables.size(), 1u);
    table = tables.front();
    ASSERT_NE(table, finished) << "a new table for the next game";
    const auto next = table->getController();
    EXPECT_TRUE(next->isGameInProgess());
    EXPECT_EQ(next->getGameSessionId(), gamecontrollers::NearbyGameController::getNextGameSessionId(session));
    ASSERT_EQ(next->getPlayers().size(), 2u);
    EXPECT_EQ(next->getPlayers().front()->id, firstPlayers.back()->id) << "the next player goes first";
    ASSERT_NE(guest.game().getRematchController(), nullptr);
    EXPECT_EQ(guest.game().getRematchController()->getGameSessionId(), next->getGameSessionId());
    EXPECT_TRUE(guest.game().getRematchController()->isGameInProgess());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().game.get());
    bed.screenshot("table-nearby-play-again");
}

TEST_F(NearbyGameWidgetTest, AfterTheGameThePlayAgainButtonFollowsWhoIsStillThere) {
    guests.reserve(1);
    Guest& guest = addGuest("G");
    settle();
    startFromTheLobby();
    ASSERT_NE(table, nullptr);
    playToTheEnd();
    if (HasFatalFailure()) return;
    bed.framesUntil(200, [&] { return table->getGameFinishedRankWidget() != nullptr; }, 0.05f);
    auto* panel = table->getGameFinishedRankWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isPlayAgainDisabled()) << "the other phone is still there";
    bed.screenshot("table-nearby-ranking");

    world.air.leave(guest.radio->adapter->getAddress());
    settle();
    EXPECT_TRUE(panel->isPlayAgainDisabled()) << "nobody left to play again with";
    EXPECT_TRUE(bed.game().log().contains("DEBG ActiveConnectedPlayers: 0"));
    EXPECT_EQ(question(), nullptr) << "no question after the game";
}

}  // namespace
}  // namespace brisora
