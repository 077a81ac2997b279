// The nearby lobby on the real main screen, reached from the main menu with real taps, over the
// facade's own nearby manager on a simulated air shared with other phones: the list filled and
// drawn in both orientations, the scan and visibility buttons, a challenge accepted by another
// phone's lobby, and the game started from the lobby. Also the lobby without a nearby manager.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/views/NearbyLobbyUnderTest.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Input.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "platform/bluetooth/AirLink.h"
#include "support/HeapInUse.h"
#include "support/RawAirClient.h"
#include "support/TempFolder.h"

namespace brisora {
namespace {

using nubo::core::p2p::P2PConnection;
using nubo::zindo::enums::ZindoVariation;
using ui::screens::MainScreen;
using ui::views::NearbyView;
using ui::widgets::lobby::NearbyDevicesWidgetItem;

/// The actor's bounds on the stage, x, y, width, height.
std::array<float, 4> nearbyStageBounds(const doz::scenes::scene2d::Actor& actor) {
    // Both corners of the actor go through the same conversion and the size is taken from their
    // difference, so it comes out in stage units even when a parent moves or scales the actor.
    // Index 1 is the bottom edge, since y grows upwards, and index 1 plus index 3 is the top edge.
    doz::math::Vector2 corner(0, 0);
    actor.localToStageCoordinates(corner);
    doz::math::Vector2 far(actor.getWidth(), actor.getHeight());
    actor.localToStageCoordinates(far);
    return {corner.x, corner.y, far.x - corner.x, far.y - corner.y};
}

// The parameter picks the orientation, true for landscape, and with it the desk's radio address.
// The desk is the phone under test, with the real screen. Around it are Kitchen tablet, Mira and
// G, added in that order; tests rely on it when they take world.phones[0] as the kitchen and
// world.phones.back() as the guest.
class NearbyViewTest : public ::testing::TestWithParam<bool> {
protected:
    // The order matters here: the device id and the stored address come before the adapter that is
    // built over them, and the adapter list is set on the helper before the manager is created.
    // The guest's lobby is already shown when the main screen comes up, so the desk's lobby has
    // somebody to meet.
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        if (GetParam()) bed.resize(1072, 603);
        // This game's phone is the process's nearby layer, on the test's air.
        auto& context = nubo::core::p2p::P2PContext::process();
        // The other phones know the desk's end of a link by this id, which is how the challenge
        // test finds the kitchen's own connection to the desk.
        context->deviceId = [] { return std::string("ME"); };
        // The desk's address is below the other phones' in one orientation and above them in the
        // other, so a rule that orders phones by address is seen both ways.
        store.putString("bt_address", GetParam() ? "00:00:00:00:00:0d" : "ff:00:00:00:00:0d");
        adapter = std::make_shared<nubo::core::p2p::P2PIOSBluetoothAdapter>(context, world.air, "Desk", &store);
        bed.game().helper().p2pAdapters = [this] { return std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>{adapter}; };
        global::Zindo::createP2PManager();
        for (const char* udid : {"Kitchen tablet", "Mira"}) {
            // These two phones lose their lobby and have just their manager started, so they turn
            // up in the desk's list but have nobody to answer an invitation. The challenge test
            // gives the kitchen a lobby later on.
            auto& other = world.addPhone(udid);
            other.lobby.reset();
            other.manager->start();
        }
        auto& guestRadio = world.addPhone("G");
        guestRadio.lobby.reset();
        // The world owns this manager. The empty deleter lets the view take a shared_ptr without a
        // second owner, so the pointer must not be used once the world is gone.
        guestManager = std::shared_ptr<nubo::core::p2p::P2PManager>(guestRadio.manager.get(), [](auto*) {});
        guest = NearbyView::create<testsupport::NearbyLobbyUnderTest>();
        // The context has to be set before any game starts, because onStartGame hands it to the
        // controller it builds.
        guest->context = guestRadio.context;
        guest->initializeP2PManager(guestManager);
        guest->aboutToShow();
        guest->shown();

        screen = bed.showMainScreen(false);
        screen->initializeP2PManager();
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        settle();
        lobby = std::dynamic_pointer_cast<NearbyView>(screen->getViews().nearby);
        ASSERT_NE(lobby, nullptr);
    }
    // GoogleTest runs this even when SetUp skipped or stopped at a failed assertion, hence the
    // null checks on screen and guest. The screen is taken off the bed before it is disposed, the
    // guest's controller stops before its view goes, and the manager and the process context go
    // last, after both lobbies that work with them.
    void TearDown() override {
        if (HasFailure() && std::getenv("NEARBY_TEST_LOG") != nullptr) {
            for (const auto& line : bed.game().log().lines()) std::fprintf(stderr, "%s\n", line.c_str());
        }
        bed.setScreen(nullptr);
        if (screen) screen->dispose();
        screen.reset();
        if (guest) {
            if (guest->controller) guest->controller->stop();
            guest->dispose();
        }
        global::Zindo::disposeP2PManager();
        nubo::core::p2p::P2PContext::resetForTests();
    }
    /// Radio work, posted work and frames until the screen is still.
    void settle() { testsupport::settleNearbyScreen(world, bed, *screen); }
    std::string orientation() const { return GetParam() ? "landscape" : "portrait"; }
    // Looks a phone up by the name its row displays, which for the phone added as "G" is "G's
    // phone". The result is null when no row matches, so a caller that dereferences it at once
    // needs that phone to be listed already.
    std::shared_ptr<NearbyDevicesWidgetItem> row(const std::string& name) {
        for (const auto& item : lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems()) {
            if (item->getDeviceNameLabel().getTextUtf8() == name) return item;
        }
        return nullptr;
    }
    // Goes through the menu's button rather than switching the view by hand. The check on the
    // active view comes after settle, when the change of views has had time to finish its
    // animation.
    void openLobby() {
        auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        bed.tap(*menu->getNearbyButton());
        settle();
        ASSERT_EQ(screen->getActiveView(), lobby.get());
    }

    // Members are destroyed from the last to the first, so the views and the adapter let go of
    // their references before the store, the world and the bed. The adapter was given the address
    // of the store and the world's air, and guestManager points into the world, so these must stay
    // declared above their users.
    testsupport::ScreenTestBed bed;
    nubo::support::BleWorld world;
    nubo::support::MemoryPreferences store;
    std::shared_ptr<nubo::core::p2p::P2PIOSBluetoothAdapter> adapter;
    std::shared_ptr<nubo::core::p2p::P2PManager> guestManager;
    std::shared_ptr<testsupport::NearbyLobbyUnderTest> guest;
    std::unique_ptr<MainScreen> screen;
    std::shared_ptr<NearbyView> lobby;
};

TEST_P(NearbyViewTest, TheLobbyFromTheMenuListsThePhonesAroundAndIsDrawnInItsPlaces) {
    openLobby();
    EXPECT_TRUE(global::Zindo::isNearbyReady());
    EXPECT_EQ(lobby->getViewTitle()->getTextUtf8(), global::Zindo::getText("NEARBY_PLAYERS"));
    EXPECT_EQ(lobby->getStartButton().getText().toString(), global::Zindo::getText("START_GAME"));
    // Three rows are the three phones added in SetUp: Kitchen tablet, Mira and G. The desk does
    // not list itself.
    ASSERT_EQ(lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems().size(), 3u);
    EXPECT_NE(row("G's phone"), nullptr);
    EXPECT_NE(row("Kitchen tablet's phone"), nullptr);
    EXPECT_TRUE(lobby->getStartButton().isDisabled()) << "nobody accepted yet";

    // The order from the top: title, variant selector, device list, the row of three buttons.
    const auto selector = nearbyStageBounds(lobby->getVariationSelector());
    const auto list = nearbyStageBounds(lobby->getNearbyDevicesWidget());
    const auto visibility = nearbyStageBounds(lobby->getVisibilityButton());
    const auto scan = nearbyStageBounds(lobby->getScanButton());
    const auto start = nearbyStageBounds(lobby->getStartButton());
    const auto view = nearbyStageBounds(*lobby);
    // Each of these comparisons sets the top edge of the lower widget against the bottom edge of
    // the one above it, with one unit allowed for rounding.
    EXPECT_LE(selector[1] + selector[3], nearbyStageBounds(*lobby->getViewTitle())[1] + 1);
    EXPECT_LE(list[1] + list[3], selector[1] + 1);
    EXPECT_LE(start[1] + start[3], list[1] + 1);
    EXPECT_NEAR(scan[0], visibility[0] + visibility[2], 1);
    EXPECT_NEAR(start[0], scan[0] + scan[2], 1);
    EXPECT_NEAR(visibility[1], start[1], 1);
    // The left margin is compared with the right one. In a view 603 wide at x 0, for example, a
    // row from 20 to 583 leaves 20 on both sides and passes, while a row from 20 to 590 leaves 20
    // and 13 and fails.
    EXPECT_NEAR(visibility[0] - view[0], view[0] + view[2] - (start[0] + start[2]), 2) << "the row is centred";
    EXPECT_GE(start[1], view[1]);
    EXPECT_LE(start[0] + start[2], view[0] + view[2]);
    bed.screenshot("nearby-lobby-" + orientation());

    // The start button's red, the list's plate and the rows' names are on the picture.
    const auto red = bed.pixel(static_cast<int32_t>(start[0] + 0.5f * start[2]), static_cast<int32_t>(start[1] + 0.2f * start[3]));
    // A grey, white or black pixel has equal channels and fails this, so the check needs a button
    // that was really drawn in its colour and not just some picture.
    EXPECT_GT(red[0], red[1] + 40) << "red start button";
    const auto centre = testsupport::ScreenTestBed::centreOf(*row("G's phone"));
    const auto plate = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(plate[0] + plate[1] + plate[2], 0);
}

TEST_P(NearbyViewTest, ScanAndVisibilityButtonsFollowTheAdapter) {
    openLobby();
    ASSERT_TRUE(lobby->isScanningForDevices()) << "the lobby scans while shown";
    EXPECT_FALSE(lobby->getScanIcon().isVisible()) << "the animation is drawn in its place";
    bed.frames(20);
    bed.tap(lobby->getScanButton());
    settle();
    // The lobby's state and the adapter's are checked separately: the first shows that the view
    // took the tap, the second that it reached the radio layer.
    EXPECT_FALSE(lobby->isScanningForDevices());
    EXPECT_FALSE(adapter->isSearchingForDevices());
    EXPECT_TRUE(lobby->getScanIcon().isVisible());
    bed.frames(20);
    bed.tap(lobby->getScanButton());
    settle();
    EXPECT_TRUE(adapter->isSearchingForDevices());

    // The phone may already be visible when the lobby opens, and then there is nothing to tap.
    // Both ways lead to the same end, a visible adapter and a disabled button, because the button
    // can switch visibility on but not off.
    if (!lobby->isVisibleToOtherDevices()) {
        EXPECT_FALSE(lobby->getVisibilityButton().isDisabled());
        bed.frames(20);
        bed.tap(lobby->getVisibilityButton());
        settle();
    }
    EXPECT_TRUE(adapter->isVisibleToOtherDevices());
    EXPECT_TRUE(lobby->getVisibilityButton().isDisabled()) << "visibility cannot be switched off here";
}

TEST_P(NearbyViewTest, AChallengeAcceptedByAnotherPhoneStartsTheGameFromTheLobby) {
    // The settings have to be in place before the lobby opens, since the selector is expected to
    // show the saved variant as soon as the view is there.
    gamesettings::Settings::nearby = std::make_shared<gamesettings::Settings::NearbySettings>();
    gamesettings::Settings::nearby->variation = ZindoVariation::Standard;
    openLobby();
    EXPECT_EQ(lobby->getVariationSelector().getSelectedVariation(), ZindoVariation::Standard) << "the saved variant";
    bed.frames(20);
    bed.tap(*row("G's phone"));
    settle();
    // The tap opened the link and carried the challenge to the guest, whose lobby keeps the popup
    // instead of showing it. Until onAccept is called below, the desk's start button has to stay
    // disabled.
    ASSERT_EQ(guest->invitations.size(), 1u);
    EXPECT_TRUE(lobby->getStartButton().isDisabled());
    bed.screenshot("nearby-lobby-waiting-" + orientation());
    guest->invitations[0]->onAccept();
    settle();
    EXPECT_EQ(guest->getVariationSelector().getSelectedVariation(), ZindoVariation::Standard);
    ASSERT_FALSE(lobby->getStartButton().isDisabled());
    bed.screenshot("nearby-lobby-ready-" + orientation());

    bed.frames(20);
    bed.tap(lobby->getStartButton());
    settle();
    ASSERT_EQ(guest->startedSettings.size(), 1u);
    EXPECT_TRUE(guest->controller->isGameStarted());
    // The host's game started too and the game view shows it.
    EXPECT_EQ(screen->getActiveView(), screen->getViews().game.get());
    EXPECT_TRUE(screen->hasActiveGameSession());
    // The two phones must agree on one game: the desk's list of sessions has to hold exactly the
    // gsid that arrived at the guest with its settings, and no other.
    EXPECT_EQ(screen->getActiveGameSessions(), std::vector<std::string>{guest->startedSettings[0]->gsid.value_or("")});
    EXPECT_TRUE(lobby->isDisabled()) << "locked while its game runs";
    bed.screenshot("nearby-game-" + orientation());

    // A link of the game's own player is the game's.
    const auto linkOf = [](nubo::core::p2p::P2PAdapter& radio, const std::string& udid) {
        // Each phone has its own connection object for a link, so the same search works from
        // either end with the other side's id. It gives null when there is no link to that phone.
        std::shared_ptr<P2PConnection> found;
        for (const auto& connection : radio.getConnections()) {
            if (connection->getRemoteDeviceId() == udid) found = connection;
        }
        return found;
    };
    const auto guestLink = linkOf(*adapter, "G");
    ASSERT_NE(guestLink, nullptr);
    // The link that already carries the game is handed to the screen again as if it had just
    // connected. The screen must pass it to the game view and report it as handled; the ERRO line
    // is the expected outcome here.
    EXPECT_TRUE(screen->handleConnected(guestLink));
    EXPECT_TRUE(bed.game().log().contains("ERRO Connection handled by game view"));

    // A phone that connects now is identified and marked handled: no second game while one
    // runs. Its challenge is refused and its link closed.
    auto& kitchen = *world.phones[0];
    // The kitchen gets a lobby now, so that the new link can be identified while the desk's game
    // is running.
    kitchen.lobby = std::make_unique<nubo::support::IdentifyingLobby>(*kitchen.manager);
    const auto ours = kitchen.adapter->findDeviceByAddress(adapter->getAddress());
    ASSERT_NE(ours, nullptr);
    ours->connect();
    settle();
    EXPECT_TRUE(bed.game().log().contains("ERRO Active game session(s) in progress. Marking as handled!"));
    // The desk's end of the link is held from here on, so its state can still be read after the
    // refusal has closed it.
    const auto kitchenLink = linkOf(*adapter, "Kitchen tablet");
    ASSERT_NE(kitchenLink, nullptr);
    const auto toUs = linkOf(*kitchen.adapter, "ME");
    ASSERT_NE(toUs, nullptr);
    auto challenge = std::make_shared<nubo::core::p2p::ChallengeRequest>();
    challenge->variation = ZindoVariation::Standard;
    ASSERT_TRUE(toUs->sendMessage(challenge));
    settle();
    EXPECT_EQ(kitchenLink->getState(), P2PConnection::State::CLOSED);
    EXPECT_TRUE(bed.game().log().contains("Cannot accept nearby challenge."));
    EXPECT_EQ(screen->getActiveView(), screen->getViews().game.get());

    // The screen's settings update stores the lobby's variant.
    gamesettings::Settings::nearby->variation = ZindoVariation::Maxi;
    // The lobby's selector still has Standard. The stored value was changed to Maxi by hand just
    // before, so the last check can pass only if the update really writes the lobby's variant over
    // it.
    screen->updateSettings();
    EXPECT_EQ(gamesettings::Settings::nearby->variation, ZindoVariation::Standard);
}

TEST_P(NearbyViewTest, LeavingTheLobbyClosesAHalfOpenLinkAndKeepsTheVariant) {
    openLobby();
    lobby->getVariationSelector().setSelectedVariation(ZindoVariation::Maxi);
    bed.frames(20);
    bed.tap(*row("G's phone"));
    settle();
    ASSERT_EQ(guest->invitations.size(), 1u) << "the guest is still deciding";
    // Half open means that the radios are connected while the guest's invitation is unanswered.
    // Holding the connection lets the test see it go from CONNECTED to CLOSED once BACK has left
    // the lobby.
    std::shared_ptr<P2PConnection> pending;
    for (const auto& connection : adapter->getConnections()) {
        if (connection->getRemoteDeviceId() == "G") pending = connection;
    }
    ASSERT_NE(pending, nullptr);
    ASSERT_EQ(pending->getState(), P2PConnection::State::CONNECTED);

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get());
    EXPECT_EQ(pending->getState(), P2PConnection::State::CLOSED);
    ASSERT_NE(gamesettings::Settings::nearby, nullptr);
    EXPECT_EQ(gamesettings::Settings::nearby->variation, ZindoVariation::Maxi);
    EXPECT_TRUE(lobby->isDisabled()) << "locked while hidden";
}

TEST_P(NearbyViewTest, AnInvitationFromAnotherPhoneIsAcceptedWithATapAndItsGameStartsHere) {
    openLobby();
    guest->getVariationSelector().setSelectedVariation(ZindoVariation::Maxi);
    std::shared_ptr<NearbyDevicesWidgetItem> desk;
    // The roles are reversed here: the guest hosts and the desk is invited. The guest's lobby is
    // not on the bed's stage and cannot be tapped, so the desk is found in its list by address and
    // connected directly.
    for (const auto& item : guest->getNearbyDevicesWidget().getNearbyDevicesWidgetItems()) {
        if (item->getDevice()->getAddress() == adapter->getAddress()) desk = item;
    }
    ASSERT_NE(desk, nullptr);
    desk->getDevice()->connect();
    settle();
    // The desk's lobby is the real one, so its invitation is the screen's current popup and is
    // answered with a tap. The cast gives null both when no popup is open and when it is of
    // another kind.
    auto* invitation = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(invitation->getMessage(), global::Zindo::getFormattedText("GAME_INVITATION_BY_X_QUESTION", "G's phone"));
    EXPECT_EQ(invitation->getAcceptButtonText(), global::Zindo::getText("ACCEPT"));
    EXPECT_EQ(invitation->getCancelButtonText(), global::Zindo::getText("DENY"));
    bed.frames(20, 0.05f);
    bed.screenshot("nearby-invitation-" + orientation());
    bed.tap(*invitation->getAcceptButton());
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(lobby->getVariationSelector().getSelectedVariation(), ZindoVariation::Maxi) << "the host's variant";
    EXPECT_TRUE(lobby->getStartButton().isDisabled()) << "a guest cannot start";
    ASSERT_EQ(guest->getConnectionsInfo().ready, 1);

    guest->startGame();
    settle();
    ASSERT_EQ(guest->startedSettings.size(), 1u);
    EXPECT_TRUE(guest->controller->isGameStarted());
    EXPECT_EQ(screen->getActiveView(), screen->getViews().game.get());
    EXPECT_EQ(screen->getActiveGameSessions(), std::vector<std::string>{guest->startedSettings[0]->gsid.value_or("")});
}

TEST_P(NearbyViewTest, TwoPlayersWhoPickEachOtherAtOnceStillMeet) {
    openLobby();
    std::shared_ptr<NearbyDevicesWidgetItem> desk;
    for (const auto& item : guest->getNearbyDevicesWidget().getNearbyDevicesWidgetItems()) {
        if (item->getDevice()->getAddress() == adapter->getAddress()) desk = item;
    }
    ASSERT_NE(desk, nullptr);
    bed.frames(20);
    // Both players tap the other's row in the same moment, before either radio moved.
    bed.tap(*row("G's phone"));
    // Nothing may settle between the tap and this call. If the radios ran in between, the guest
    // would already have the desk's challenge, and this would be a plain invitation instead of two
    // crossing ones.
    desk->getDevice()->connect();
    settle();

    // The phone with the lower address yields: it is the one invited, by the other.
    const std::string guestAddress = world.phones.back()->adapter->getAddress();
    // The addresses are compared as text, character by character, so a desk address starting with
    // "00" sorts below one starting with "ff". The two orientations thereby take one branch each.
    const bool deskYields = adapter->getAddress() < guestAddress;
    auto* deskInvitation = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    if (deskYields) {
        ASSERT_NE(deskInvitation, nullptr) << "the desk is invited";
        EXPECT_EQ(deskInvitation->getMessage(), global::Zindo::getFormattedText("GAME_INVITATION_BY_X_QUESTION", "G's phone"));
        EXPECT_TRUE(guest->invitations.empty());
        bed.tap(*deskInvitation->getAcceptButton());
        settle();
        ASSERT_EQ(guest->getConnectionsInfo().ready, 1) << "the guest's challenge was accepted";
        EXPECT_FALSE(guest->getStartButton().isDisabled()) << "the host may start";
        EXPECT_TRUE(lobby->getStartButton().isDisabled()) << "the invited player waits";
    } else {
        EXPECT_EQ(deskInvitation, nullptr);
        ASSERT_EQ(guest->invitations.size(), 1u) << "the guest is invited";
        guest->invitations[0]->onAccept();
        settle();
        EXPECT_FALSE(lobby->getStartButton().isDisabled()) << "the desk's challenge was accepted: it may start";
    }
    for (const auto& connection : adapter->getConnections()) {
        EXPECT_EQ(connection->isIncoming(), deskYields) << "one link, opened from the phone that did not yield";
        EXPECT_EQ(connection->getState(), P2PConnection::State::CONNECTED);
    }
    // The loop above would pass with no connections at all, so the count is what proves that
    // exactly one of the two crossing links is left.
    EXPECT_EQ(adapter->getConnections().size(), 1u);
}

// A program in the broker's place admits the game and announces radio after radio with the
// nearby service, as fast as the game's socket takes them: first radios that each leave as the
// next ones come, then radios that stay, far more than a broker relays for. Each frame lays the
// list out at most once and takes in a bounded share of the radios; the list keeps its bound with
// its rows drawn; the game keeps no more radios than a broker relays for, and holds no more for
// hundreds of radios past them; nothing grows once the program has gone; BACK leaves the lobby.
TEST_P(NearbyViewTest, AProgramInTheBrokersPlaceAnnouncingRadiosWithoutEndCostsABoundedAmountEachFrame) {
    using platform::bluetooth::Air;
    using platform::bluetooth::AirMessage;
    openLobby();
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string path = platform::bluetooth::AirLink::privateSocketPath(folder.path());
    const int listener = doz::support::listenRaw(path);
    ASSERT_GE(listener, 0);
    // Joining before accept works on one thread, because a listening socket queues the connection
    // until it is accepted.
    world.air.attach(platform::bluetooth::AirLink::join(path));
    const int program = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(program, 0);
    ASSERT_TRUE(doz::support::sendRaw(program, {.kind = AirMessage::Kind::Joined, .from = "broker", .flag = true}));

    // Only the lobby's phone looks for the program's radios.
    for (const auto& phone : world.phones) phone->adapter->setSearchForDevices(false);
    auto& log = bed.game().log();
    int32_t mostLayouts = 0;
    int32_t mostFound = 0;
    // One frame of the game: its radio stepped once, the posted work run, the screen drawn.
    const auto frame = [&] {
        // The log is emptied first, so the counts below belong to this frame alone and the maxima
        // are per frame. They are taken from the text of the log lines, so the searched strings
        // must match what the game writes.
        log.clear();
        world.air.step();
        world.queue.run();
        bed.frame(0.05f);
        mostLayouts = std::max(mostLayouts, log.count("VERB Layout"));
        mostFound = std::max(mostFound, log.count("DEBG DeviceFound: "));
    };
    // Radio `radio` comes; while `kept` is set, the one that came `kept` radios before it goes.
    int kept = 100;
    // With kept at 100, radio 250 sends the presence of r250 and the departure of r150, while
    // radios 0 to 99 send no departure. With kept at 0 nobody leaves.
    const auto messagesOf = [&](int radio) {
        std::vector<AirMessage> messages;
        AirMessage presence;
        presence.kind = AirMessage::Kind::Presence;
        presence.from = "r" + std::to_string(radio);
        presence.flag = true;
        presence.name = "Radio " + std::to_string(radio);
        presence.services.push_back({nubo::core::p2p::P2PIOSBluetoothAdapter::SERVICE_UUID, true,
                                     {{nubo::core::p2p::P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID, 0x12}}});
        messages.push_back(presence);
        if (kept > 0 && radio >= kept) messages.push_back({.kind = AirMessage::Kind::Gone, .from = "r" + std::to_string(radio - kept)});
        return messages;
    };
    int sent = 0;
    const auto announce = [&](int until) {
        // Sender and receiver share this thread, so a blocking send into a full socket would never
        // return. A send that finds no room ends the inner loop, a frame lets the game read, and
        // the same radio is tried again from its first message. The loop goes on after the last
        // radio until the game has read everything, and the cap of 5000 rounds ends it if that
        // never happens.
        for (int round = 0; round < 5000 && (sent < until || world.air.waitForRemote(0)); ++round) {
            for (bool room = true; room && sent < until;) {
                for (const AirMessage& message : messagesOf(sent)) {
                    const auto bytes = message.encode();
                    room = room && ::send(program, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
                                       static_cast<ssize_t>(bytes.size());
                }
                if (room) ++sent;
            }
            frame();
        }
        // The log's lines would otherwise count in the heap measurements that follow.
        log.clear();
    };
    constexpr int coming = 400;
    announce(coming);
    kept = 0;
    constexpr int staying = static_cast<int>(Air::MAX_REMOTE_RADIOS) + 200;
    announce(coming + staying);
    // The first batch of staying radios has already gone past the limit, so the second, equally
    // long, should add next to nothing. Measuring before this point would count the radios that
    // are rightly kept.
    const size_t heap = doz::support::heapInUse();
    announce(coming + 2 * staying);
    ASSERT_EQ(sent, coming + 2 * staying);
    const size_t heapAfter = doz::support::heapInUse();
    EXPECT_LE(mostFound, static_cast<int32_t>(Air::MESSAGES_PER_STEP)) << "radios found in one frame";
    EXPECT_LE(mostLayouts, static_cast<int32_t>(3 * nubo::core::p2p::P2PAdapter::MAX_DEVICES)) << "layouts in one frame";
    EXPECT_EQ(world.air.remoteRadios().size(), Air::MAX_REMOTE_RADIOS);
    EXPECT_LT(heapAfter, heap + 64 * 1024) << "heap bytes after " << staying << " radios more: " << heapAfter << " from " << heap;

    const auto& rows = lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems();
    ASSERT_EQ(rows.size(), nubo::core::p2p::P2PAdapter::MAX_DEVICES);
    // When the first phase ends, radios 300 to 399 are still there and take 100 of the places. The
    // rest go to radios from 400 on, so with a limit of 256, for example, the last one kept would
    // be 400 + 156 - 1 = 555.
    const int lastKept = coming + static_cast<int>(Air::MAX_REMOTE_RADIOS) - 100 - 1;
    EXPECT_EQ(rows.back()->getDeviceNameLabel().getTextUtf8(), "Radio " + std::to_string(lastKept));
    EXPECT_GT(rows[0]->getHeight(), 0.0f);
    EXPECT_FLOAT_EQ(rows[1]->getY() + rows[1]->getHeight() - 1, rows[0]->getY()) << "stacked, overlapping by one unit";
    bed.screenshot("nearby-lobby-flooded-" + orientation());
    const auto centre = testsupport::ScreenTestBed::centreOf(*rows[0]);
    const auto plate = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(plate[0] + plate[1] + plate[2], 0) << "the first row is drawn";

    // The program goes: the game forgets its radios, and nothing grows from then on.
    ::close(program);
    // The game notices the closed socket in its own steps, so it gets up to 50 frames to drop the
    // radios. The next heap measurement is taken after that, which keeps the memory they free out
    // of the comparison.
    for (int i = 0; i < 50 && !world.air.remoteRadios().empty(); ++i) frame();
    EXPECT_TRUE(world.air.remoteRadios().empty());
    log.clear();
    const size_t heapGone = doz::support::heapInUse();
    for (int i = 0; i < 100; ++i) frame();
    log.clear();
    const size_t heapLater = doz::support::heapInUse();
    EXPECT_LT(heapLater, heapGone + 16 * 1024) << "heap bytes 100 frames after the program went: " << heapLater << " from " << heapGone;

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(screen->getActiveView(), screen->getViews().mainMenu.get()) << "BACK leaves the lobby";
    world.air.attach(nullptr);
    ::close(listener);
}

// Bool runs every fixture test with false and then true; the names given here must agree with the
// meaning SetUp gives the parameter.
INSTANTIATE_TEST_SUITE_P(Orientations, NearbyViewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

TEST(NearbyViewWithoutManagerTest, TheLobbyStaysEmptyAndItsRadioButtonsOff) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    // This test does not use the fixture, so it removes the process-wide manager itself before the
    // lobby looks for one.
    global::Zindo::disposeP2PManager();
    auto lobby = NearbyView::create();
    lobby->initializeP2PManager();
    // No main screen lays this view out, so it gets its size by hand and is put on the stage
    // directly; the tap and the screenshot below need both.
    lobby->setBounds(0, 0, 603, 994);
    bed.stage().addActor(lobby);
    lobby->aboutToShow();
    lobby->shown();
    bed.frames(20);
    EXPECT_TRUE(bed.game().log().contains("INFO No P2P Manager!"));
    EXPECT_TRUE(bed.game().log().contains("WARN No P2P Manager"));
    EXPECT_TRUE(lobby->getScanButton().isDisabled());
    EXPECT_TRUE(lobby->getVisibilityButton().isDisabled());
    EXPECT_TRUE(lobby->getStartButton().isDisabled());
    EXPECT_TRUE(lobby->getPlayerList(false).empty());
    bed.tap(lobby->getStartButton());
    bed.frames(2);
    // The tap lands on the disabled start button, and the missing log line shows that it started
    // nothing.
    EXPECT_FALSE(bed.game().log().contains("INFO Start Game")) << "a disabled button does nothing";
    bed.screenshot("nearby-lobby-no-manager");
    lobby->dispose();
}

}  // namespace
}  // namespace brisora
