// A nearby game between two processes, as between two copies of the game on one machine: each
// process has its own air joined through the radio broker, its own phone and its own nearby
// controller; the host (this test) starts the game, the guest (the same test program run again
// on a test of its own) starts on the host's ready-to-start request, as its lobby would, and both
// play their own turns to the end. The guest writes its final scores to a file the host compares.

#include <gtest/gtest.h>
#include <spawn.h>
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
#include "support/TempFolder.h"

extern char** environ;

namespace brisora::gamecontrollers {
namespace {

namespace twoProcessP2P = nubo::core::p2p;
namespace twoProcessNotes = nubo::zindo::notifications;

const std::vector<int32_t> twoProcessCombinations = {doz::utils::enumId(enums::CombinationType::Chance),
                                                     doz::utils::enumId(enums::CombinationType::Ones),
                                                     doz::utils::enumId(enums::CombinationType::Sixes)};

/// Notes the host's ready-to-start request on a link, for the guest's side to start its game.
class TwoProcessRequestWatch : public twoProcessP2P::P2PConnection::Listener {
public:
    void messageReceived(const std::shared_ptr<twoProcessP2P::P2PMessage>& message) override {
        if (message->type == twoProcessP2P::P2PMessageType::ReadyToStartRequest) requested = true;
    }
    bool requested = false;
};

/// One process's side: seat 101 is the host on device P1, seat 102 the guest on device P2.
class TwoProcessSide {
public:
    TwoProcessSide(const std::string& socketPath, bool host) : host(host) {
        world.air.attach(platform::bluetooth::AirLink::join(socketPath));
        world.addPhone(host ? "P1" : "P2", host ? 1 : 2);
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
        for (const auto& link : watched) link->removeListener(&watch);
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
        bed.frame(0.02f);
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
    /// The guest's lobby: watches its link for the host's request.
    void watchLink(const std::shared_ptr<twoProcessP2P::P2PConnection>& link) {
        link->addListener(&watch);
        watched.push_back(link);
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
    std::vector<std::shared_ptr<twoProcessP2P::P2PConnection>> watched;
};

// The guest's process (run by the test below).
TEST(NearbyTwoProcessTest, DISABLED_GuestProcess) {
    const char* socketPath = std::getenv("BRISORA_TEST_AIR_SOCKET");
    const char* resultPath = std::getenv("BRISORA_TEST_RESULT_FILE");
    ASSERT_TRUE(socketPath != nullptr && resultPath != nullptr);
    TwoProcessSide guest(socketPath, false);
    ASSERT_TRUE(guest.attached());
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.identifiedLink() != nullptr; })) << "the host never connected";
    guest.watchLink(guest.identifiedLink());
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.watch.requested; })) << "no ready-to-start request";
    guest.controller->start();
    ASSERT_TRUE(guest.pumpUntil([&] { return guest.controller->isGameStarted(); }));
    EXPECT_TRUE(guest.playToTheEnd());
    std::ofstream(resultPath) << guest.finalScores();
}

TEST(NearbyTwoProcessTest, TwoGameProcessesPlayANearbyGameToTheEnd) {
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string socketPath = platform::bluetooth::AirLink::privateSocketPath(folder.path());
    const std::string resultPath = folder / "guest-result.txt";
    TwoProcessSide hostSide(socketPath, true);
    ASSERT_TRUE(hostSide.attached());

    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=NearbyTwoProcessTest.DISABLED_GuestProcess";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program.data(), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> environment{"BRISORA_TEST_AIR_SOCKET=" + socketPath, "BRISORA_TEST_RESULT_FILE=" + resultPath};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "BRISORA_TEST_", 13) != 0 && std::strncmp(*variable, "GTEST_", 6) != 0) environment.emplace_back(*variable);
    }
    std::vector<char*> environmentList;
    for (auto& variable : environment) environmentList.push_back(variable.data());
    environmentList.push_back(nullptr);
    pid_t guest = 0;
    ASSERT_EQ(::posix_spawn(&guest, program.c_str(), nullptr, nullptr, arguments, environmentList.data()), 0);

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
    }
    int status = -1;
    ASSERT_EQ(::waitpid(guest, &status, 0), guest);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the guest's checks";
    std::ifstream result(resultPath);
    const std::string guestScores((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    EXPECT_EQ(guestScores, hostSide.finalScores());
    EXPECT_NE(hostSide.finalScores(), "no single finish");
}

}  // namespace
}  // namespace brisora::gamecontrollers
