// Nearby lobbies of several phones on one simulated air, each with its own nearby layer: the
// host's challenge, the guests' answers, the button rules along the way, the host's start and the
// guests' games started from its request; refusals of challengers and of requests from peers the
// guest never accepted; relayed and forged lobby messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/views/NearbyLobbyUnderTest.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/P2PMessages.h"

namespace brisora {
namespace {

using testsupport::NearbyLobbyUnderTest;

using nubo::core::p2p::P2PConnection;
using nubo::zindo::enums::ZindoVariation;
using ui::widgets::lobby::NearbyDevicesWidgetItem;
using NearbyTestAnswer = NearbyDevicesWidgetItem::ChallengeAnswer;

/// Keeps what arrives on one link.
class NearbyLinkRecorder : public P2PConnection::Listener {
public:
    void messageReceived(const std::shared_ptr<nubo::core::p2p::P2PMessage>& message) override { received.push_back(message); }
    // Picks messages by their type tag, in order of arrival. The cast is unchecked, so the tag
    // passed in must belong to M; a mismatched pair would be undefined behaviour.
    template <class M>
    std::vector<std::shared_ptr<M>> all(nubo::core::p2p::P2PMessageType type) const {
        std::vector<std::shared_ptr<M>> found;
        for (const auto& message : received) {
            if (message->type == type) found.push_back(std::static_pointer_cast<M>(message));
        }
        return found;
    }
    std::vector<std::shared_ptr<nubo::core::p2p::P2PMessage>> received;
};

// Runs several phones in one process. The world carries the radio traffic and its clock, the bed
// draws frames and runs posted tasks, and settle() and wait() drive both by turns, so a test
// decides when messages get through and when time passes.
class NearbyLobbyProtocolTest : public ::testing::Test {
protected:
    // One simulated phone. The radio belongs to the world; the lobby stays null for a phone made
    // by addPhone() alone, and rowOf() must not be asked about such a phone's own list.
    struct Phone {
        nubo::support::BlePhone* radio = nullptr;
        std::shared_ptr<nubo::core::p2p::P2PManager> manager;
        std::shared_ptr<NearbyLobbyUnderTest> lobby;
    };

    void SetUp() override { ASSERT_TRUE(bed.ready()); }
    void TearDown() override {
        // The log is printed only for a failed test, and only when the environment variable is
        // set.
        if (HasFailure() && std::getenv("NEARBY_TEST_LOG") != nullptr) {
            for (const auto& line : bed.game().log().lines()) std::fprintf(stderr, "%s\n", line.c_str());
        }
        // Each lobby is shut down while the radio and the bed still exist: first its game, if one
        // was started, then the lobby itself, then its place in the scene.
        for (auto& phone : phones) {
            if (phone.lobby == nullptr) continue;
            if (phone.lobby->controller) phone.lobby->controller->stop();
            phone.lobby->dispose();
            phone.lobby->remove();
            phone.lobby = nullptr;
        }
        // The connections hold plain pointers to the recorders, so these are taken off before the
        // recorders are destroyed.
        for (auto& [connection, recorder] : recorders) connection->removeListener(recorder.get());
    }

    /// A phone with a lobby (the lobbies' taps are the main screen's test; here the test acts
    /// for the player).
    Phone& addLobby(const std::string& udid) {
        Phone& phone = addPhone(udid);
        // The support lobby goes before the real one is attached, so that only one of them answers
        // on this phone.
        phone.radio->lobby.reset();
        phone.lobby = ui::views::NearbyView::create<NearbyLobbyUnderTest>();
        // The phone's own context is set before the manager is attached, so that the lobby acts
        // under this phone's device id and not one shared by all phones in the process.
        phone.lobby->context = phone.radio->context;
        phone.lobby->initializeP2PManager(phone.manager);
        phone.lobby->setBounds(0, 0, 603, 994);
        phone.lobby->aboutToShow();
        phone.lobby->shown();
        return phone;
    }
    /// A phone without a lobby: the test speaks for it (the support lobby only identifies).
    Phone& addPhone(const std::string& udid) {
        auto& radio = world.addPhone(udid);
        // The empty deleter makes this pointer a mere view: the radio keeps ownership of its
        // manager, and the copies handed to a lobby must not be used after the world is gone.
        phones.push_back(Phone{&radio, std::shared_ptr<nubo::core::p2p::P2PManager>(radio.manager.get(), [](auto*) {}), nullptr});
        radio.manager->start();
        return phones.back();
    }

    /// Radio work, posted work and a frame, until quiet.
    void settle() {
        // A message received may post work that runs in the next frame, and that work may send an
        // answer. Several rounds let such a chain run out, and the last call delivers what the
        // final frame sent.
        for (int i = 0; i < 5; ++i) {
            world.settle();
            bed.frame();
        }
        world.settle();
    }
    /// Time passes for the radio and for the frame's tasks.
    void wait(float seconds) {
        *world.now += static_cast<int64_t>(seconds * 1000);
        // The frame gets the same span as the radio clock above, so timers on either side agree:
        // wait(0.25f) moves one by 250 ms and the other by 0.25 s.
        bed.frame(seconds);
        settle();
    }

    // Rows are matched by address because names may be empty or change during a test. Null means
    // that the phone is not listed.
    std::shared_ptr<NearbyDevicesWidgetItem> rowOf(Phone& on, Phone& other) {
        for (const auto& row : on.lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems()) {
            if (row->getDevice()->getAddress() == other.radio->adapter->getAddress()) return row;
        }
        return nullptr;
    }
    // Gives this phone's own end of the link; the other end is a different object, found with the
    // arguments swapped. A closed link can still be found, which the tests use to check that it
    // was closed. Null if there is none.
    std::shared_ptr<P2PConnection> linkOf(Phone& on, Phone& other) {
        for (const auto& connection : on.manager->getConnections()) {
            const auto device = on.manager->findDeviceForConnection(connection);
            if (device && device->getAddress() == other.radio->adapter->getAddress()) return connection;
        }
        return nullptr;
    }
    /// The host picks the guest's row; the guest is asked.
    void challenge(Phone& host, Phone& guest) {
        // A fatal failure in here leaves only this helper, so the tests check the invitation count
        // or the link themselves afterwards. The connection is opened through the row's device,
        // without a tap.
        const auto row = rowOf(host, guest);
        ASSERT_NE(row, nullptr);
        row->getDevice()->connect();
        settle();
    }
    NearbyLinkRecorder& record(const std::shared_ptr<P2PConnection>& connection) {
        // The recorder lives on the heap, so its address holds when the vector grows; both the
        // listener pointer and the returned reference depend on that.
        auto& recorder = recorders.emplace_back(connection, std::make_unique<NearbyLinkRecorder>()).second;
        connection->addListener(recorder.get());
        return *recorder;
    }
    bool logged(const std::string& line) { return bed.game().log().contains(line); }

    // Members are destroyed from last to first: recorders and phones go before the world whose
    // radios they refer to, and the bed goes last.
    testsupport::ScreenTestBed bed;
    nubo::support::BleWorld world;
    // The tests keep references to elements, and growth of the vector would leave them dangling.
    // Each test therefore reserves room for all its phones before adding the first.
    std::vector<Phone> phones;
    std::vector<std::pair<std::shared_ptr<P2PConnection>, std::unique_ptr<NearbyLinkRecorder>>> recorders;
};

TEST_F(NearbyLobbyProtocolTest, AHostAndThreeGuestsAgreeAndStartTheSameGame) {
    phones.reserve(4);
    Phone& host = addLobby("H");
    Phone& first = addLobby("G1");
    Phone& second = addLobby("G2");
    Phone& third = addLobby("G3");
    settle();
    // Three rows for four phones: a phone does not list itself.
    ASSERT_EQ(host.lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems().size(), 3u);
    // Host and guest begin with different variants, so that the guest's later switch to Maxi can
    // be seen.
    host.lobby->getVariationSelector().setSelectedVariation(ZindoVariation::Maxi);
    first.lobby->getVariationSelector().setSelectedVariation(ZindoVariation::Standard);
    EXPECT_TRUE(host.lobby->getStartButton().isDisabled());

    challenge(host, first);
    ASSERT_EQ(first.lobby->invitations.size(), 1u);
    // Both ends have identified themselves by now, and each link names the phone at its far end.
    EXPECT_EQ(linkOf(first, host)->getRemoteDeviceId(), "H");
    EXPECT_EQ(linkOf(host, first)->getRemoteDeviceId(), "G1");
    EXPECT_EQ(rowOf(host, first)->getChallengeAnswer(), NearbyTestAnswer::NONE);
    EXPECT_TRUE(host.lobby->getStartButton().isDisabled()) << "an answer is pending";
    EXPECT_EQ(host.lobby->getConnectionsInfo().pending, 1);

    // Calls the popup's action directly. The guest's own variant changes at once, while the host
    // learns of the answer only when the radio work has run.
    first.lobby->invitations[0]->onAccept();
    EXPECT_EQ(first.lobby->getVariationSelector().getSelectedVariation(), ZindoVariation::Maxi) << "the guest plays the host's variant";
    settle();
    EXPECT_EQ(rowOf(host, first)->getChallengeAnswer(), NearbyTestAnswer::ACCEPTED);
    EXPECT_FALSE(host.lobby->getStartButton().isDisabled());
    EXPECT_TRUE(first.lobby->getStartButton().isDisabled()) << "a guest cannot start";
    EXPECT_TRUE(rowOf(first, host)->getButton().isDisabled()) << "an accepted guest cannot tap other phones";
    EXPECT_TRUE(first.lobby->getVariationSelector().getButtons()[0].button->isDisabled());
    // The host's choice is locked too: a guest has agreed to this variant, and a change now would
    // start something else than was accepted.
    EXPECT_TRUE(host.lobby->getVariationSelector().getButtons()[0].button->isDisabled());

    // One accepted and one deciding: no start until the second says yes.
    challenge(host, second);
    ASSERT_EQ(second.lobby->invitations.size(), 1u);
    // The first guest's yes does not suffice while the second has still to answer: one pending
    // answer blocks the start.
    EXPECT_TRUE(host.lobby->getStartButton().isDisabled());
    second.lobby->invitations[0]->onAccept();
    settle();
    EXPECT_FALSE(host.lobby->getStartButton().isDisabled());
    EXPECT_FALSE(rowOf(host, third)->getButton().isDisabled()) << "with two accepted a third can be challenged";

    challenge(host, third);
    ASSERT_EQ(third.lobby->invitations.size(), 1u);
    third.lobby->invitations[0]->onAccept();
    settle();
    // Three ready guests and the host fill the four seats.
    EXPECT_EQ(host.lobby->getConnectionsInfo().ready, 3);
    EXPECT_TRUE(rowOf(host, first)->getButton().isDisabled()) << "four players at most";
    ASSERT_FALSE(host.lobby->getStartButton().isDisabled());

    host.lobby->startGame();
    settle();
    wait(0.1f);
    ASSERT_EQ(host.lobby->startedSettings.size(), 1u);
    // A missing id becomes an empty text, which the length check below reports.
    const std::string gsid = host.lobby->startedSettings[0]->gsid.value_or("");
    EXPECT_EQ(gsid.size(), 32u);
    EXPECT_EQ(gsid.substr(28), "0000");
    EXPECT_EQ(gsid.substr(0, 28).find_first_not_of("0123456789abcdef"), std::string::npos)
        << "the first 28 digits of a new id without its dashes: " << gsid;
    EXPECT_EQ(host.lobby->startedSettings[0]->config->variation, ZindoVariation::Maxi);
    // The host's seating is the reference; each guest must arrive at the same players with the
    // same ids in the same order, or the phones would disagree on whose turn it is.
    const auto& order = host.lobby->startedPlayers[0];
    ASSERT_EQ(order.size(), 4u);
    for (Phone* guest : {&first, &second, &third}) {
        ASSERT_EQ(guest->lobby->startedSettings.size(), 1u) << guest->radio->context->deviceId();
        EXPECT_EQ(guest->lobby->startedSettings[0]->gsid, gsid);
        EXPECT_EQ(guest->lobby->startedSettings[0]->config->variation, ZindoVariation::Maxi);
        const auto& seats = guest->lobby->startedPlayers[0];
        ASSERT_EQ(seats.size(), order.size());
        for (size_t i = 0; i < seats.size(); ++i) {
            EXPECT_EQ(seats[i]->udid, order[i]->udid) << i;
            EXPECT_EQ(seats[i]->id, order[i]->id) << i;
            // The type depends on who is looking: on the phone G1 the seat with udid G1 is the
            // local human and the other three are online players, while G2 sees the same list with
            // its own seat local.
            const bool mine = seats[i]->udid == guest->radio->context->deviceId();
            EXPECT_EQ(seats[i]->type, mine ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer) << i;
        }
        EXPECT_TRUE(guest->lobby->controller->isGameStarted());
    }
    EXPECT_TRUE(host.lobby->controller->isGameStarted());
}

TEST_F(NearbyLobbyProtocolTest, ADeniedInvitationIsAnsweredAndClosedOnBothSides) {
    phones.reserve(2);
    Phone& host = addLobby("H");
    Phone& guest = addLobby("G");
    settle();
    challenge(host, guest);
    ASSERT_EQ(guest.lobby->invitations.size(), 1u);
    // Both ends are kept from before the refusal, so their states can be followed through the
    // closing.
    const auto hostLink = linkOf(host, guest);
    const auto guestLink = linkOf(guest, host);
    ASSERT_NE(hostLink, nullptr);
    ASSERT_NE(guestLink, nullptr);

    guest.lobby->invitations[0]->onCancel();
    EXPECT_EQ(guest.lobby->getInvitationPopup(), nullptr);
    // Checked before any radio work runs: closing the link right away would lose the answer.
    EXPECT_EQ(guestLink->getState(), P2PConnection::State::CONNECTED) << "the answer goes out before the link closes";
    settle();
    EXPECT_EQ(rowOf(host, guest)->getChallengeAnswer(), NearbyTestAnswer::DECLINED) << "the host heard the decline";
    EXPECT_EQ(hostLink->getState(), P2PConnection::State::CONNECTED);
    // The delay is 0.2 s. Settling alone left the link open; 0.25 s more takes it past the limit.
    wait(0.25f);
    EXPECT_EQ(hostLink->getState(), P2PConnection::State::CLOSED) << "closed 0.2 s after the answer";
    EXPECT_TRUE(logged("DEBG Closing p2p connection for declined challenge"));
    wait(0.3f);
    EXPECT_EQ(guestLink->getState(), P2PConnection::State::CLOSED);
    EXPECT_TRUE(host.lobby->startedSettings.empty());
    EXPECT_TRUE(host.lobby->getStartButton().isDisabled());
}

TEST_F(NearbyLobbyProtocolTest, AnAcceptedGuestRefusesOtherChallengersAndRequestsFromPeersItNeverAccepted) {
    phones.reserve(4);
    Phone& host = addLobby("H");
    Phone& guest = addLobby("G");
    Phone& rival = addLobby("R");
    // This phone has no lobby, so the test writes its messages and nothing answers on its behalf.
    Phone& stranger = addPhone("S");
    settle();
    challenge(host, guest);
    ASSERT_EQ(guest.lobby->invitations.size(), 1u);

    // A second challenger while the question is open is turned away at once.
    challenge(rival, guest);
    // Still the one question from the host: the rival's challenge opened no second popup over it.
    EXPECT_EQ(guest.lobby->invitations.size(), 1u);
    EXPECT_TRUE(logged("Cannot accept nearby challenge."));
    const auto turnedAway = linkOf(guest, rival);
    ASSERT_NE(turnedAway, nullptr);
    EXPECT_EQ(turnedAway->getState(), P2PConnection::State::CLOSED);

    guest.lobby->invitations[0]->onAccept();
    settle();

    // A phone that never challenged, identified on its own link, proposes a game with the guest.
    stranger.radio->deviceFor(*guest.radio)->connect();
    settle();
    const auto strangerLink = linkOf(stranger, guest);
    ASSERT_NE(strangerLink, nullptr);
    // The stranger is properly identified, so the refusal below is due to the missing acceptance
    // and not to an unknown sender.
    ASSERT_EQ(linkOf(guest, stranger)->getRemoteDeviceId(), "S");
    // Listening starts before the request goes out, or the answer would be missed.
    auto& answers = record(strangerLink);
    auto request = std::make_shared<nubo::core::p2p::ReadyToStartRequest>();
    request->gsid = "0123456789abcdef0123456789ab0000";
    request->players.emplace();
    // The list names both the sender and the guest, so it lacks nothing but the guest's consent.
    for (const char* udid : {"S", "G"}) {
        nubo::core::p2p::ReadyToStartRequest::PlayerInfo info;
        // Ids count from 1: the size is read before the entry is added, giving S the id 1 and G
        // the id 2.
        info.id = request->players->size() + 1;
        info.node.emplace();
        info.node->udid = udid;
        info.node->adapters.emplace();
        info.node->adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, std::string(udid), std::string("AABBCCDDEEFF")});
        request->players->push_back(info);
    }
    ASSERT_TRUE(strangerLink->sendMessage(request));
    settle();
    EXPECT_TRUE(guest.lobby->startedSettings.empty()) << "no game from a peer the guest never accepted";
    const auto refusals = answers.all<nubo::core::p2p::ReadyToStartResponse>(nubo::core::p2p::P2PMessageType::ReadyToStartResponse);
    // One request gets one answer, and the matching gsid ties it to the game that was proposed.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_FALSE(refusals[0]->result);
    EXPECT_EQ(refusals[0]->gsid, request->gsid);
    EXPECT_TRUE(logged("Refusing ReadyToStartRequest: not from the accepted host"));

    // Its challenge is turned away too: the guest has accepted a host.
    auto late = std::make_shared<nubo::core::p2p::ChallengeRequest>();
    late->variation = ZindoVariation::Standard;
    ASSERT_TRUE(strangerLink->sendMessage(late));
    settle();
    // The count is still 1 from the host's invitation; the late challenge added none and cost the
    // stranger its link.
    EXPECT_EQ(guest.lobby->invitations.size(), 1u);
    EXPECT_EQ(linkOf(guest, stranger)->getState(), P2PConnection::State::CLOSED);

    // The accepted host itself cannot seat the guest's game without the guest.
    const auto hostLink = linkOf(host, guest);
    ASSERT_NE(hostLink, nullptr);
    auto& hostAnswers = record(hostLink);
    auto without = std::make_shared<nubo::core::p2p::ReadyToStartRequest>();
    without->gsid = "fedcba9876543210fedcba9876540000";
    without->players.emplace();
    // This time the sender is the accepted host, but G is not in the list, so acceptance alone is
    // not enough.
    for (const char* udid : {"H", "S"}) {
        nubo::core::p2p::ReadyToStartRequest::PlayerInfo info;
        info.id = without->players->size() + 1;
        info.node.emplace();
        info.node->udid = udid;
        info.node->adapters.emplace();
        info.node->adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, std::string(udid), std::string("AABBCCDDEEF0")});
        without->players->push_back(info);
    }
    ASSERT_TRUE(hostLink->sendMessage(without));
    settle();
    EXPECT_TRUE(guest.lobby->startedSettings.empty());
    EXPECT_TRUE(logged("Refusing ReadyToStartRequest: this phone or its host missing"));
    const auto hostRefusals = hostAnswers.all<nubo::core::p2p::ReadyToStartResponse>(nubo::core::p2p::P2PMessageType::ReadyToStartResponse);
    // Only this link is recorded here, so the refusal sent to the stranger does not count.
    ASSERT_EQ(hostRefusals.size(), 1u);
    EXPECT_FALSE(hostRefusals[0]->result);

    // A phone cannot be host and guest at once: a host that is connected to finds both kinds of
    // links and ends them all.
    const auto hostToGuest = linkOf(host, guest);
    ASSERT_NE(hostToGuest, nullptr);
    // The host already has its outgoing link to the guest; the rival's connection adds an incoming
    // one, which gives the one of each in the log line below.
    challenge(rival, host);
    EXPECT_TRUE(host.lobby->invitations.empty());
    EXPECT_TRUE(logged("ERRO Incoming: 1. Outgoing: 1"));
    EXPECT_EQ(hostToGuest->getState(), P2PConnection::State::CLOSED);
    EXPECT_TRUE(host.lobby->getStartButton().isDisabled());
}

// A player the host seats whom the guest does not know goes by the name its phone announces, or
// by its address, masked, where that name is refused.
TEST_F(NearbyLobbyProtocolTest, AGuestSeatsAPlayerItDoesNotKnowByItsUsableNameElseItsAddress) {
    phones.reserve(2);
    Phone& host = addLobby("H");
    Phone& guest = addLobby("G");
    settle();
    challenge(host, guest);
    ASSERT_EQ(guest.lobby->invitations.size(), 1u);
    guest.lobby->invitations[0]->onAccept();
    settle();
    auto request = std::make_shared<nubo::core::p2p::ReadyToStartRequest>();
    request->gsid = "0123456789abcdef0123456789ab0000";
    request->players.emplace();
    // H and G are the accepted host and this guest, so the request is valid and a game does start.
    // T has a plain name; the bytes after "Eve" make the last name unusable.
    const std::pair<const char*, const char*> seats[] = {{"H", "H"}, {"G", "G"}, {"T", "Tom"}, {"U", "Eve\xe2\x80\xae"}};
    for (const auto& [udid, name] : seats) {
        nubo::core::p2p::ReadyToStartRequest::PlayerInfo info;
        info.id = request->players->size() + 1;
        info.node.emplace();
        info.node->udid = udid;
        info.node->adapters.emplace();
        // The last one's address is masked where it stands for the name.
        const std::string address = "0A0B0C0D0E0" + std::string(udid) + (udid[0] == 'U' ? "\x1b[2J" : "");
        info.node->adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, std::string(name), address});
        request->players->push_back(info);
    }
    ASSERT_TRUE(linkOf(host, guest)->sendMessage(request));
    settle();
    ASSERT_EQ(guest.lobby->startedPlayers.size(), 1u);
    const auto& players = guest.lobby->startedPlayers[0];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]->name, "Tom");
    // The address stands in for the refused name, and its escape byte is written out as the four
    // visible characters \x1b, so the name shown holds no control character. The rest of the
    // address is unchanged.
    EXPECT_EQ(players[3]->name, "0A0B0C0D0E0U\\x1b[2J");
}

TEST_F(NearbyLobbyProtocolTest, RelayedAndForgedLobbyMessages) {
    phones.reserve(2);
    Phone& guest = addLobby("G");
    Phone& peer = addPhone("P");
    settle();
    // The peer opens the link, so it is an incoming one for the guest; the stray answer further
    // down depends on this.
    peer.radio->deviceFor(*guest.radio)->connect();
    settle();
    const auto link = linkOf(peer, guest);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(linkOf(guest, peer)->getRemoteDeviceId(), "P");

    // The guest has not learned the peer's name yet.
    const auto peerDevice = guest.manager->findDeviceForConnection(linkOf(guest, peer));
    ASSERT_NE(peerDevice, nullptr);
    // Starting from an empty name, any name found later must have come from a message.
    peerDevice->setFriendlyName("");

    // Every message's path names the phones on it, before the lobby looks at the message: a
    // challenge handed on by another phone is not the lobby's business and the link stays, but
    // the name its first phone gives this peer's address, in any letter case, is learned.
    std::string upper = peerDevice->getAddress();
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char may hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto relayed = std::make_shared<nubo::core::p2p::ChallengeRequest>();
    relayed->variation = ZindoVariation::Standard;
    relayed->path.emplace();
    relayed->path->emplace_back();
    // The path begins with X while the link is identified as P; this is what marks the challenge
    // as handed on. The adapter entry still carries the peer's own address, so its name applies to
    // the peer.
    relayed->path->back().udid = "X";
    relayed->path->back().adapters.emplace();
    relayed->path->back().adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, std::string("Someone else"), upper});
    ASSERT_TRUE(link->sendMessage(relayed));
    settle();
    EXPECT_TRUE(logged("WARN Virtual connection message. Discarding"));
    EXPECT_TRUE(guest.lobby->invitations.empty());
    EXPECT_EQ(peerDevice->getFriendlyName(), "Someone else");
    EXPECT_TRUE(logged("DEBG Updated 1 device names"));
    EXPECT_EQ(link->getState(), P2PConnection::State::CONNECTED);

    // So does a message the lobby ignores; a name that would turn the text drawn after it counts
    // as none.
    int sent = 0;
    // Sends a start response that belongs to no game, as raw bytes, so that its path arrives just
    // as written here. The uuid and time are filled in by hand, and the counter gives every body a
    // uuid of its own: ignored-1, then ignored-2.
    const auto ignored = [&](const std::string& name) {
        nubo::core::p2p::ReadyToStartResponse response;
        response.uuid = "ignored-" + std::to_string(++sent);
        response.time = *world.now;
        response.gsid = "0123456789abcdef0123456789ab0000";
        response.path.emplace();
        response.path->emplace_back();
        response.path->back().udid = "P";
        response.path->back().adapters.emplace();
        response.path->back().adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, name, upper});
        const std::string body = response.toJson();
        ASSERT_TRUE(link->sendData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
        settle();
    };
    // Cleared again, as the name learned from the relayed challenge would otherwise hide whether
    // the next one was refused.
    peerDevice->setFriendlyName("");
    ignored("Eve\xe2\x80\xae");
    EXPECT_EQ(peerDevice->getFriendlyName(), "");
    ignored("Eve");
    EXPECT_EQ(peerDevice->getFriendlyName(), "Eve");
    EXPECT_EQ(rowOf(guest, peer)->getDeviceNameLabel().getText().toString(), "Eve") << "the row shows it";

    // The peer's own challenge asks.
    auto direct = std::make_shared<nubo::core::p2p::ChallengeRequest>();
    direct->variation = ZindoVariation::Standard;
    // Same link and same variant as the relayed challenge, but without a foreign path, so the
    // difference in outcome comes from the path alone.
    ASSERT_TRUE(link->sendMessage(direct));
    settle();
    EXPECT_EQ(guest.lobby->invitations.size(), 1u);

    // An answer to a challenge nobody sent, over a link this phone did not open, counts for nothing.
    auto answer = std::make_shared<nubo::core::p2p::ChallengeResponse>();
    // Answers are expected on links the guest opened itself. This one is incoming, so the Accept
    // is logged and the ready count stays 0; otherwise a peer could make itself an accepted guest
    // unasked.
    answer->answer = nubo::core::p2p::ChallengeResponseAnswer::Accept;
    ASSERT_TRUE(link->sendMessage(answer));
    settle();
    EXPECT_TRUE(logged("ERRO Got challenge response on incoming connection: "));
    EXPECT_EQ(guest.lobby->getConnectionsInfo().ready, 0);

    // The same identification again only logs.
    ASSERT_TRUE(link->sendMessage(std::make_shared<nubo::core::p2p::IdentMessage>()));
    settle();
    EXPECT_TRUE(logged("ERRO Got duplicate ident message. Connection"));
    EXPECT_EQ(link->getState(), P2PConnection::State::CONNECTED);

    // Another identity on the same link ends it.
    nubo::core::p2p::IdentMessage forged;
    forged.uuid = "forged-ident-1";
    forged.time = *world.now;
    forged.path.emplace();
    forged.path->emplace_back();
    forged.path->back().udid = "Z";
    forged.path->back().adapters.emplace();
    forged.path->back().adapters->push_back({nubo::core::p2p::P2PAdapterType::Bluetooth, std::string("Z phone"), std::string("0A0B0C0D0E0F")});
    const std::string body = forged.toJson();
    ASSERT_TRUE(link->sendData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    settle();
    EXPECT_TRUE(logged("ERRO Got ident message with different uuid. Connection"));
    // Read at the guest's end, since the guest is the one that has to break off: an identity may
    // not change during a connection.
    EXPECT_EQ(linkOf(guest, peer)->getState(), P2PConnection::State::CLOSED);
}

}  // namespace
}  // namespace brisora
