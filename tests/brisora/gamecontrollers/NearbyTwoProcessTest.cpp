// A nearby game between two processes, as between two copies of the game on one machine: each
// process has its own air joined through the radio broker, its own phone and its own nearby
// controller; the host (this test) starts the game, the guest (the same test program run again
// on a test of its own) starts on the host's ready-to-start request, as its lobby would, and both
// play their own turns to the end. The guest writes its final scores to a file the host compares.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "brisora/Player.h"
#include "brisora/enums/CombinationType.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/support/GameTestBed.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "platform/bluetooth/AirLink.h"
#include "support/SelfProcess.h"
#include "support/TempFolder.h"

namespace brisora::gamecontrollers {
namespace {

namespace twoProcessP2P = nubo::core::p2p;
namespace twoProcessNotes = nubo::zindo::notifications;

const std::vector<int32_t> twoProcessCombinations = {doz::utils::enumId(enums::CombinationType::Chance),
                                                     doz::utils::enumId(enums::CombinationType::Ones),
                                                     doz::utils::enumId(enums::CombinationType::Sixes)};

/// Notes the host's ready-to-start request, for the guest's side to start its game. It listens
/// on every link from the moment the link exists, so no request can come before it.
class TwoProcessRequestWatch : public twoProcessP2P::P2PConnection::Listener, public twoProcessP2P::P2PManager::Listener {
public:
    void messageReceived(const std::shared_ptr<twoProcessP2P::P2PMessage>& message) override {
        if (message->type == twoProcessP2P::P2PMessageType::ReadyToStartRequest) requested = true;
    }
    void connectionAccepted(twoProcessP2P::P2PAdapter&, const std::shared_ptr<twoProcessP2P::P2PConnection>& connection) override {
        watch(connection);
    }
    void connectionCreated(twoProcessP2P::P2PAdapter&, const std::shared_ptr<twoProcessP2P::P2PConnection>& connection) override {
        watch(connection);
    }
    void watch(const std::shared_ptr<twoProcessP2P::P2PConnection>& connection) {
        if (connection->addListener(this)) links.push_back(connection);
    }
    void forget() {
        for (const auto& link : links) link->removeListener(this);
        links.clear();
    }
    bool requested = false;
    std::vector<std::shared_ptr<twoProcessP2P::P2PConnection>> links;
};

/// One process's side: seat 101 is the host on device P1, seat 102 the guest on device P2.
class TwoProcessSide {
public:
    TwoProcessSide(const std::string& socketPath, bool host) : host(host) {
        world.air.attach(platform::bluetooth::AirLink::join(socketPath));
        world.addPhone(host ? "P1" : "P2", host ? 1 : 2);
        phone().manager->addListener(&watch);
        world.startAll();
        testsupport::RuleSet rules;
        rules.combinations = twoProcessCombinations;
        rules.minPlayers = 2;
        auto settings = std::make_shared<gamesettings::NearbyGameSettings>();
        settings->config = testsupport::configOf(rules);
        settings->gsid = "0123456789abcdef0123456789ab0000";
        GameController::PlayerList players;
        for (int seat = 0; seat < 2; ++seat) {
            auto player = std::make_shared<Player>();
            player->id = 101 + seat;
            player->name = "Seat " + std::to_string(seat + 1);
            player->udid = "P" + std::to_string(seat + 1);
            player->type = (seat == 0) == host ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer;
            players.push_back(player);
        }
        controller = std::make_shared<NearbyGameController>(settings, players, phone().context);
        recorder = std::make_shared<testsupport::RecordingListener>(&bed);
        controller->addNotificationListener(recorder);
    }
    ~TwoProcessSide() {
        phone().manager->removeListener(&watch);
        watch.forget();
        controller->stop();
    }

    nubo::support::BlePhone& phone() { return *world.phones.front(); }
    bool attached() const { return world.air.attached(); }
    int64_t me() const { return host ? 101 : 102; }

    /// The link to the other device once it is up and identified; null before.
    std::shared_ptr<twoProcessP2P::P2PConnection> identifiedLink() {
        for (const auto& connection : phone().manager->getConnections()) {
            if (connection->getState() == twoProcessP2P::P2PConnection::State::CONNECTED && connection->getRemoteDeviceId() == (host ? "P2" : "P1")) {
                return connection;
            }
        }
        return nullptr;
    }
    /// Radio, posted work and one frame of the game's timers; links that came up are offered to a
    /// started controller, as the game view does.
    void step() {
        world.settle();
        bed.frame(0.0f);
        if (!controller->isGameStarted()) return;
        const auto& known = controller->getConnections();
        const auto link = identifiedLink();
        if (link != nullptr && std::find(known.begin(), known.end(), link) == known.end()) controller->handleConnected(link);
    }
    /// Steps until `done`, waiting for the other process between steps; false at the bound.
    template <class Done>
    bool pumpUntil(Done done) {
        for (int round = 0; round < 1500; ++round) {
            step();
            if (done()) return true;
            world.air.waitForRemote(20);
        }
        return done();
    }
    template <class N>
    size_t count() const {
        return recorder->all<N>().size();
    }
    bool myTurn() const {
        const auto current = controller->getCurrentPlayer();
        if (current == nullptr || current->id != me()) return false;
        const auto picks = recorder->all<twoProcessNotes::CombinationPickedNotification>();
        return picks.empty() || picks.back()->playerId != me();
    }
    /// Plays this side's turns (a roll, then the first pick the rules take) until the game ends.
    bool playToTheEnd() {
        for (int turn = 0; turn < 100 && !controller->isGameFinished(); ++turn) {
            if (!pumpUntil([&] { return controller->isGameFinished() || myTurn(); })) return false;
            if (controller->isGameFinished()) break;
            const auto self = controller->getPlayers()[host ? 0 : 1];
            const size_t rolled = count<twoProcessNotes::DiceRolledNotification>();
            if (!controller->roll(self, false)) return false;
            if (!pumpUntil([&] { return count<twoProcessNotes::DiceRolledNotification>() > rolled; })) return false;
            const size_t picked = count<twoProcessNotes::CombinationPickedNotification>();
            bool accepted = false;
            for (int32_t combination : twoProcessCombinations) {
                if ((accepted = controller->pick(self, combination))) break;
            }
            if (!accepted || !pumpUntil([&] { return count<twoProcessNotes::CombinationPickedNotification>() > picked; })) return false;
        }
        return pumpUntil([&] { return controller->isGameFinished(); });
    }
    /// The moves as this side saw them, one line each, to tell where two sides parted.
    std::string moves() const {
        std::ostringstream out;
        for (const auto& n : recorder->received) {
            if (auto rolled = std::dynamic_pointer_cast<twoProcessNotes::DiceRolledNotification>(n)) {
                out << "roll " << rolled->playerId << ':';
                for (int32_t value : rolled->diceValues.value_or(std::vector<int32_t>{})) out << ' ' << value;
                out << '\n';
            } else if (auto picked = std::dynamic_pointer_cast<twoProcessNotes::CombinationPickedNotification>(n)) {
                out << "pick " << picked->playerId << ": " << picked->combinationId << " = " << picked->score << '\n';
            }
        }
        return out.str();
    }
    /// "clid:score" of each seat in the finish notification, in order.
    std::string finalScores() const {
        const auto finished = recorder->all<twoProcessNotes::GameFinishedNotification>();
        if (finished.size() != 1 || !finished[0]->scores) return "no single finish";
        std::ostringstream out;
        for (const auto& info : *finished[0]->scores) out << info.clid << ':' << info.score << ' ';
        return out.str();
    }

    bool host;
    testsupport::GameTestBed bed;
    nubo::support::BleWorld world;
    std::shared_ptr<NearbyGameController> controller;
    std::shared_ptr<testsupport::RecordingListener> recorder;
    TwoProcessRequestWatch watch;
};

// The guest's process (run by the test below).
TEST(NearbyTwoProcessTest, DISABLED_GuestProcess) {
    const char* socketPath = std::getenv("BRISORA_TEST_AIR_SOCKET");
    const char* resultPath = std::getenv("BRISORA_TEST_RESULT_FILE");
    ASSERT_TRUE(socketPath != nullptr && resultPath != nullptr);
    TwoProcessSide guest(socketPath, false);
    ASSERT_TRUE(guest.attached());
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.identifiedLink() != nullptr; })) << "the host never connected";
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.watch.requested; })) << "no ready-to-start request";
    guest.controller->start();
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.controller->isGameStarted(); }));
    EXPECT_TRUE(guest.playToTheEnd());
    // The last move leaves in pieces over the next frames: stay until the host has it and closes.
    EXPECT_TRUE(guest.pumpUntil([&] { return guest.identifiedLink() == nullptr; })) << "the host never closed";
    std::ofstream(resultPath) << guest.finalScores() << '\n' << guest.moves();
}

TEST(NearbyTwoProcessTest, TwoGameProcessesPlayANearbyGameToTheEnd) {
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string socketPath = platform::bluetooth::AirLink::privateSocketPath(folder.path());
    const std::string resultPath = folder / "guest-result.txt";
    TwoProcessSide hostSide(socketPath, true);
    ASSERT_TRUE(hostSide.attached());

    const pid_t guest = doz::support::spawnThisTestProgram(
        "NearbyTwoProcessTest.DISABLED_GuestProcess",
        {"BRISORA_TEST_AIR_SOCKET=" + socketPath, "BRISORA_TEST_RESULT_FILE=" + resultPath});
    ASSERT_GT(guest, 0);

    // The lobby's part: the host finds the guest's phone, connects and, once the link is
    // identified, starts the game.
    const auto& devices = hostSide.phone().adapter->getDevices();
    EXPECT_TRUE(hostSide.pumpUntil([&] { return !devices.empty(); })) << "the guest's phone is never seen";
    if (!devices.empty()) {
        devices.front()->connect();
        EXPECT_TRUE(hostSide.pumpUntil([&] { return hostSide.identifiedLink() != nullptr; }));
        hostSide.controller->start();
        EXPECT_TRUE(hostSide.pumpUntil([&] { return hostSide.controller->isGameStarted(); }));
        EXPECT_TRUE(hostSide.playToTheEnd());
        hostSide.controller->stop();
        hostSide.step();
    }
    int status = -1;
    ASSERT_EQ(::waitpid(guest, &status, 0), guest);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the guest's checks";
    std::ifstream result(resultPath);
    std::string guestScores;
    std::getline(result, guestScores);
    const std::string guestMoves((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    EXPECT_EQ(guestScores, hostSide.finalScores()) << "the host saw:\n" << hostSide.moves() << "the guest saw:\n" << guestMoves;
    EXPECT_NE(hostSide.finalScores(), "no single finish");
}

}  // namespace
}  // namespace brisora::gamecontrollers
