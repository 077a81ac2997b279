// A program of this user on the radio broker that speaks the broker's protocol itself, beside a
// game whose phones A and B are linked: it links to A's radio and subscribes to characteristics
// by the thousand, or joins and leaves in a loop, under names with control characters. Each case
// is checked by what the game keeps: its link, what its air holds, its memory, and a log that
// stays short and shows other radios' names masked.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothDevice.h"
#include "nubo/support/LogCapture.h"
#include "platform/bluetooth/AirLink.h"
#include "support/HeapInUse.h"
#include "support/RawAirClient.h"
#include "support/TempFolder.h"

namespace nubo::core::p2p {
namespace {

using platform::bluetooth::Air;
using platform::bluetooth::AirBroker;
using platform::bluetooth::AirLink;
using platform::bluetooth::AirMessage;

/// Phones A and B of one game on an air joined to a broker of the test's own, B linked to A.
struct PeerProgramWorld {
    PeerProgramWorld() {
        ::chmod(folder.path().c_str(), 0700);
        path = AirLink::privateSocketPath(folder.path());
        broker = std::make_unique<AirBroker>(path, [](const std::string&) {});
        world.air.setLog([](const std::string&) {});
        world.air.attach(AirLink::join(path));
        world.air.waitForRemote(5000);
        world.settle();
        a = &world.addPhone("A");
        b = &world.addPhone("B");
        world.startAll();
        if (auto device = b->deviceFor(*a)) device->connect();
        world.settle();
        const auto atA = a->manager->getConnections();
        const auto atB = b->manager->getConnections();
        if (atA.size() == 1 && atB.size() == 1) {
            ba = atB.front();
            ba->addListener(&heardByA);
            ab = atA.front();
            ab->addListener(&heardByA);
        }
    }
    ~PeerProgramWorld() {
        if (ab != nullptr) ab->removeListener(&heardByA);
        if (ba != nullptr) ba->removeListener(&heardByA);
    }
    /// Steps the game, waiting for the broker between frames, until `done` or a bound.
    template <class Done>
    bool pumpUntil(Done done) {
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            world.air.waitForRemote(20);
            world.settle();
        }
        return done();
    }
    /// Whether a message from B still reaches A over their link.
    bool linkCarries() {
        heardByA.received.clear();
        return ba->sendMessage(std::make_shared<RematchMessage>()) && pumpUntil([&] { return heardByA.received.size() == 1; });
    }
    AirMessage connectToA(const std::string& radio) const {
        AirMessage connect;
        connect.kind = AirMessage::Kind::Connect;
        connect.from = radio;
        connect.to = a->adapter->getAddress();
        return connect;
    }
    AirMessage subscribeToA(const std::string& radio, const std::string& characteristic) const {
        AirMessage subscribe = connectToA(radio);
        subscribe.kind = AirMessage::Kind::Subscribe;
        subscribe.uuid = characteristic;
        subscribe.flag = true;
        return subscribe;
    }

    struct Heard : P2PConnection::Listener {
        void messageReceived(const std::shared_ptr<P2PMessage>& message) override { received.push_back(message); }
        std::vector<std::shared_ptr<P2PMessage>> received;
    };

    doz::support::TempFolder folder;
    std::string path;
    std::unique_ptr<AirBroker> broker;
    support::BleWorld world;
    support::BlePhone* a = nullptr;
    support::BlePhone* b = nullptr;
    std::shared_ptr<P2PConnection> ab;
    std::shared_ptr<P2PConnection> ba;
    Heard heardByA;
};

/// The lines about what other radios attempted.
int peerAttemptLines(support::LogCapture& log) {
    return log.count("Unknown characteristic") + log.count("Device not found for central") +
           log.count("GetDeviceByRemoteDevice. Not found");
}

TEST(P2PBluetoothPeerProgramTest, ThousandsOfSubscriptionsToOtherCharacteristicsLeaveTheGameAsItWas) {
    support::LogCapture log;
    PeerProgramWorld game;
    ASSERT_NE(game.ba, nullptr);
    ASSERT_TRUE(game.linkCarries());
    const Air::Held before = game.world.air.held();
    const std::string radio = "peer\x1b[2J\n";
    const int peer = doz::support::rawClient(game.path);
    ASSERT_TRUE(doz::support::claimRaw(peer, radio).value_or(false));
    ASSERT_TRUE(doz::support::sendRaw(peer, game.connectToA(radio)));
    // The transfer characteristic first: A never discovered this radio, so it is not served.
    ASSERT_TRUE(doz::support::sendRaw(peer, game.subscribeToA(radio, P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID)));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(doz::support::sendRaw(peer, game.subscribeToA(radio, "x\x1b[31m" + std::to_string(i) + "\r"))) << i;
    }
    // A link of a second radio of the program's, sent last, says when the game has taken in all
    // of the above (a bounded share each frame).
    ASSERT_TRUE(doz::support::claimRaw(peer, "marker").value_or(false));
    ASSERT_TRUE(doz::support::sendRaw(peer, game.connectToA("marker")));
    ASSERT_TRUE(game.pumpUntil([&] { return game.world.air.held().links == before.links + 2; }));

    EXPECT_EQ(game.world.air.held().subscriptions, before.subscriptions + 1) << "the one characteristic A publishes";
    EXPECT_EQ(game.a->manager->getConnections().size(), 1u) << "no link for the program";
    EXPECT_EQ(peerAttemptLines(log), P2PIOSBluetoothAdapter::PEER_LOG_BURST) << "the first few, the rest counted";
    EXPECT_TRUE(log.contains("Device not found for central peer\\x1b[2J\\x0a"));
    EXPECT_TRUE(log.contains("Unknown characteristic: x\\x1b[31m0\\x0d"));
    EXPECT_TRUE(game.linkCarries()) << "B's messages still reach A";

    // A second later one more line, which counts those left out.
    *game.world.now += P2PIOSBluetoothAdapter::PEER_LOG_REFILL_MILLIS;
    ASSERT_TRUE(doz::support::sendRaw(peer, game.subscribeToA(radio, "late")));
    ASSERT_TRUE(game.pumpUntil([&] { return log.contains("Unknown characteristic: late ("); }));
    EXPECT_TRUE(log.contains(std::to_string(3000 - P2PIOSBluetoothAdapter::PEER_LOG_BURST + 2) + " lines before it were not logged)"));
    EXPECT_EQ(log.recorder().firstRawLine(), std::nullopt);

    ::close(peer);
    ASSERT_TRUE(game.pumpUntil([&] { return game.world.air.remoteRadios().empty(); }));
    game.world.settle();
    EXPECT_EQ(game.world.air.held().subscriptions, before.subscriptions);
    EXPECT_EQ(game.world.air.held().handles, before.handles);
    EXPECT_TRUE(game.linkCarries());
}

// Programs that join, link to A and subscribe, then leave, one after another: the game's memory
// stays where it was and its link goes on.
TEST(P2PBluetoothPeerProgramTest, ProgramsJoiningAndLeavingInALoopDoNotGrowTheGame) {
    support::LogCapture log;
    PeerProgramWorld game;
    ASSERT_NE(game.ba, nullptr);
    int visits = 0;
    const auto visit = [&] {
        const std::string radio = "visitor-" + std::to_string(++visits) + "\x07";
        const int peer = doz::support::rawClient(game.path);
        ASSERT_TRUE(doz::support::claimRaw(peer, radio).value_or(false));
        ASSERT_TRUE(doz::support::sendRaw(peer, game.connectToA(radio)));
        ASSERT_TRUE(doz::support::sendRaw(peer, game.subscribeToA(radio, P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID)));
        ASSERT_TRUE(doz::support::claimRaw(peer, radio + "-sync").value_or(false));
        ASSERT_TRUE(game.pumpUntil([&] { return game.world.air.held().links == 3; })) << "B's two links and the visitor's";
        ::close(peer);
        ASSERT_TRUE(game.pumpUntil([&] { return game.world.air.remoteRadios().empty(); }));
        game.world.settle();
        *game.world.now += P2PIOSBluetoothAdapter::PEER_LOG_REFILL_MILLIS;
        log.recorder().clear();
    };
    for (int i = 0; i < 20; ++i) visit();
    const Air::Held before = game.world.air.held();
    const size_t heap = doz::support::heapInUse();
    for (int i = 0; i < 200; ++i) visit();
    const size_t heapAfter = doz::support::heapInUse();
    const size_t grown = heapAfter > heap ? heapAfter - heap : 0;
    const Air::Held after = game.world.air.held();
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(after.subscriptions, before.subscriptions);
    EXPECT_LT(grown, 200u * 32u) << "bytes held after 200 visitors";
    EXPECT_TRUE(game.linkCarries());
}

// Programs that advertise the game's service under ever-new names while A searches, each leaving
// once A lists it: A's list of phones keeps its share, its memory stays where it was, and B, which
// A is linked to, stays listed.
TEST(P2PBluetoothPeerProgramTest, ProgramsAdvertisingUnderNewNamesDoNotGrowTheListOfPhones) {
    support::LogCapture log;
    PeerProgramWorld game;
    ASSERT_NE(game.ba, nullptr);
    game.a->adapter->setSearchForDevices(true);
    int visits = 0;
    const auto visit = [&] {
        const std::string radio = "ad-" + std::to_string(++visits);
        const int peer = doz::support::rawClient(game.path);
        ASSERT_TRUE(doz::support::claimRaw(peer, radio).value_or(false));
        AirMessage presence;
        presence.kind = AirMessage::Kind::Presence;
        presence.from = radio;
        presence.flag = true;
        presence.name = std::string(AirMessage::MAX_TEXT, 'n');
        presence.services.push_back({P2PIOSBluetoothAdapter::SERVICE_UUID, true, {{P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID, 0x12}}});
        ASSERT_TRUE(doz::support::sendRaw(peer, presence));
        ASSERT_TRUE(game.pumpUntil([&] { return game.a->adapter->findDeviceByAddress(radio) != nullptr; }));
        ::close(peer);
        ASSERT_TRUE(game.pumpUntil([&] { return game.world.air.remoteRadios().empty(); }));
        game.world.settle();
        log.recorder().clear();
    };
    for (size_t i = 0; i < P2PAdapter::MAX_DEVICES + 10; ++i) visit();
    const size_t heap = doz::support::heapInUse();
    for (int i = 0; i < 150; ++i) visit();
    const size_t heapAfter = doz::support::heapInUse();
    const size_t grown = heapAfter > heap ? heapAfter - heap : 0;
    EXPECT_EQ(game.a->manager->getDevices().size(), P2PAdapter::MAX_DEVICES);
    EXPECT_NE(game.a->deviceFor(*game.b), nullptr) << "the phone A is linked to stays listed";
    EXPECT_LT(grown, 150u * 32u) << "bytes held after 150 programs";
    EXPECT_TRUE(game.linkCarries());
}

}  // namespace
}  // namespace nubo::core::p2p
