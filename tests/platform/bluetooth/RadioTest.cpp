#include "platform/bluetooth/Radio.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/bluetooth/AirLink.h"
#include "support/RawAirClient.h"
#include "support/SelfProcess.h"
#include "support/TempFolder.h"

namespace platform::bluetooth {
namespace {

using doz::support::claimRaw;
using doz::support::listenRaw;
using doz::support::rawClient;
using doz::support::receiveRaw;
using doz::support::sendRaw;

/// Records what one phone's managers are told.
struct RadioEvents : CentralManagerDelegate, PeripheralManagerDelegate, PeripheralDelegate {
    void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& peripheral, const std::string& name, int32_t) override {
        discovered.push_back(peripheral->getIdentifier() + "/" + name);
        happened.push_back("found " + peripheral->getIdentifier());
        lastPeripheral = peripheral;
    }
    void didConnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>&) override { ++connected; }
    void didFailToConnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>&, const std::optional<Error>&) override { ++failed; }
    void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>&, const std::optional<Error>&) override {
        ++disconnected;
    }
    void didAddService(PeripheralManager& manager, const std::shared_ptr<Service>&, const std::optional<Error>&) override {
        manager.startAdvertising(name, {"svc"});
    }
    void didUpdateState(PeripheralManager& manager) override {
        auto service = std::make_shared<Service>("svc", true);
        service->characteristics.push_back(characteristic);
        manager.addService(service);
    }
    void didUpdateState(CentralManager& manager) override { manager.scanForPeripherals({"svc"}); }
    void centralDidSubscribe(PeripheralManager&, const std::shared_ptr<RemoteCentral>& central, const std::shared_ptr<Characteristic>&) override {
        subscriber = central;
        happened.push_back("subscribed by " + central->getIdentifier());
    }
    void centralDidUnsubscribe(PeripheralManager&, const std::shared_ptr<RemoteCentral>&, const std::shared_ptr<Characteristic>&) override {
        ++unsubscribed;
    }
    void isReadyToUpdateSubscribers(PeripheralManager&) override { ++ready; }
    void didDiscoverServices(RemotePeripheral& peripheral, const std::optional<Error>&) override {
        for (const auto& service : peripheral.getServices()) peripheral.discoverCharacteristics({"chr"}, service);
    }
    void didDiscoverCharacteristics(RemotePeripheral& peripheral, const std::shared_ptr<Service>& service, const std::optional<Error>&) override {
        for (const auto& c : service->characteristics) peripheral.setNotifyValue(true, c);
    }
    void didUpdateValue(RemotePeripheral&, const std::shared_ptr<Characteristic>& c, const std::optional<Error>&) override {
        values.push_back(c->value);
    }
    void didUpdateNotificationState(RemotePeripheral&, const std::shared_ptr<Characteristic>& c, const std::optional<Error>& error) override {
        switches.push_back(c->uuid + ":" + (error ? std::to_string(error->code) : "on"));
    }
    void didUpdateName(RemotePeripheral& peripheral) override { names.push_back(peripheral.getName()); }
    void didModifyServices(RemotePeripheral&, const std::vector<std::shared_ptr<Service>>& invalidated) override {
        for (const auto& service : invalidated) modified.push_back(service->uuid);
    }

    std::string name;
    std::shared_ptr<Characteristic> characteristic = std::make_shared<Characteristic>("chr", Characteristic::PROPERTY_NOTIFY);
    std::vector<std::string> discovered;
    std::vector<std::string> happened;  // discoveries and subscriptions, in order
    std::shared_ptr<RemotePeripheral> lastPeripheral;
    std::shared_ptr<RemoteCentral> subscriber;
    std::vector<Bytes> values;
    std::vector<std::string> switches;  // characteristic and outcome of each notification switch
    std::vector<std::string> names;     // the names a peripheral took
    std::vector<std::string> modified;  // services invalidated
    int connected = 0, failed = 0, disconnected = 0, unsubscribed = 0, ready = 0;
};

/// Phone "a" subscribed to phone "b"'s characteristic.
struct RadioPair {
    RadioPair() {
        a.name = "A";
        b.name = "B";
        aCentral = air.createCentralManager("a", &a);
        aPeripheral = air.createPeripheralManager("a", &a);
        bCentral = air.createCentralManager("b", &b);
        bPeripheral = air.createPeripheralManager("b", &b);
        air.step();
    }
    void subscribe() {
        a.lastPeripheral->setDelegate(&a);
        aCentral->connect(a.lastPeripheral);
        air.step();
        a.lastPeripheral->discoverServices({"svc"});
        air.step();
    }
    int64_t now = 0;
    Air air{[this] { return now; }};
    RadioEvents a, b;
    std::shared_ptr<CentralManager> aCentral, bCentral;
    std::shared_ptr<PeripheralManager> aPeripheral, bPeripheral;
};

TEST(RadioTest, ScanReportsEachAdvertiserOncePerScan) {
    RadioPair pair;
    EXPECT_EQ(pair.a.discovered, std::vector<std::string>{"b/B"});
    EXPECT_EQ(pair.b.discovered, std::vector<std::string>{"a/A"});
    pair.aCentral->scanForPeripherals({"svc"});
    pair.air.step();
    EXPECT_EQ(pair.a.discovered.size(), 2u);
    pair.aCentral->scanForPeripherals({"other"});
    pair.air.step();
    EXPECT_EQ(pair.a.discovered.size(), 2u);
}

TEST(RadioTest, NotificationsGoThroughABoundedTransmitQueue) {
    RadioPair pair;
    pair.subscribe();
    ASSERT_NE(pair.b.subscriber, nullptr);
    EXPECT_FALSE(pair.bPeripheral->updateValue(Bytes(Air::MAX_VALUE_BYTES + 1, 1), pair.b.characteristic, pair.b.subscriber));
    size_t accepted = 0;
    while (pair.bPeripheral->updateValue(Bytes{static_cast<uint8_t>(accepted)}, pair.b.characteristic, pair.b.subscriber)) ++accepted;
    EXPECT_EQ(accepted, Air::TRANSMIT_QUEUE);
    pair.air.step();
    EXPECT_EQ(pair.a.values.size(), Air::TRANSMIT_QUEUE);
    EXPECT_EQ(pair.a.values.back(), Bytes{static_cast<uint8_t>(Air::TRANSMIT_QUEUE - 1)});
    EXPECT_EQ(pair.b.ready, 1);
}

TEST(RadioTest, DelayLossAndALeavingDevice) {
    RadioPair pair;
    pair.subscribe();
    pair.air.setNotificationDelay(100);
    pair.air.setLossRule([](const std::string&, const std::string&, const Bytes& value) { return value == Bytes{7}; });
    pair.bPeripheral->updateValue(Bytes{7}, pair.b.characteristic, nullptr);
    pair.bPeripheral->updateValue(Bytes{8}, pair.b.characteristic, nullptr);
    pair.air.step();
    EXPECT_TRUE(pair.a.values.empty());
    pair.now = 100;
    pair.air.step();
    EXPECT_EQ(pair.a.values, std::vector<Bytes>{Bytes{8}});

    pair.air.leave("b");
    pair.air.step();
    EXPECT_EQ(pair.a.disconnected, 1);
    EXPECT_EQ(pair.b.unsubscribed, 1);
    EXPECT_TRUE(pair.bPeripheral->updateValue(Bytes{9}, pair.b.characteristic, nullptr));
    pair.now = 300;
    pair.air.step();
    EXPECT_EQ(pair.a.values.size(), 1u);
    pair.aCentral->connect(pair.a.lastPeripheral);
    pair.air.step();
    EXPECT_EQ(pair.a.failed, 1);
}

// A central's handle hears how each notification switch went, the name its peripheral takes and
// the services it publishes no more as they were.
TEST(RadioTest, AHandleHearsItsSwitchesItsPeripheralsNewNameAndChangedServices) {
    RadioPair pair;
    pair.subscribe();
    EXPECT_EQ(pair.a.switches, std::vector<std::string>{"chr:on"});
    pair.a.lastPeripheral->setNotifyValue(true, std::make_shared<Characteristic>("nope", Characteristic::PROPERTY_NOTIFY));
    pair.air.step();
    EXPECT_EQ(pair.a.switches.back(), "nope:10") << "b publishes no such characteristic";

    pair.bPeripheral->startAdvertising("B2", {"svc"});
    pair.air.step();
    EXPECT_EQ(pair.a.names, std::vector<std::string>{"B2"});
    EXPECT_EQ(pair.a.lastPeripheral->getName(), "B2");
    pair.bPeripheral->startAdvertising("B2", {"svc"});
    pair.air.step();
    EXPECT_EQ(pair.a.names.size(), 1u) << "the same name again is no news";

    auto again = std::make_shared<Service>("svc", true);
    again->characteristics.push_back(pair.b.characteristic);
    pair.bPeripheral->addService(again);
    pair.air.step();
    EXPECT_TRUE(pair.a.modified.empty()) << "published again as it was";
    auto changed = std::make_shared<Service>("svc", true);
    changed->characteristics.push_back(std::make_shared<Characteristic>("other", Characteristic::PROPERTY_NOTIFY));
    pair.bPeripheral->addService(changed);
    pair.air.step();
    EXPECT_EQ(pair.a.modified, std::vector<std::string>{"svc"});
    EXPECT_TRUE(pair.a.lastPeripheral->getServices().empty()) << "to be discovered again";

    pair.air.dropLink("a", "b");
    pair.air.step();
    pair.a.switches.clear();
    pair.a.lastPeripheral->setNotifyValue(true, pair.b.characteristic);
    pair.a.lastPeripheral->setNotifyValue(false, pair.b.characteristic);
    pair.air.step();
    EXPECT_EQ(pair.a.switches, std::vector<std::string>{"chr:6"}) << "no link to switch on; switching off has nothing to say";
}

TEST(AirMessageTest, RoundTripsAndRefusesMalformedBytes) {
    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = "radio-1";
    presence.flag = true;
    presence.name = "Ann's phone";
    presence.services = {{"svc", true, {{"chr", Characteristic::PROPERTY_NOTIFY}, {"other", 0}}}};
    const auto bytes = presence.encode();
    const auto back = AirMessage::decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "Ann's phone");
    ASSERT_EQ(back->services.size(), 1u);
    EXPECT_EQ(back->services[0].characteristics[1].uuid, "other");
    EXPECT_EQ(back->encode(), bytes);

    AirMessage notify;
    notify.kind = AirMessage::Kind::Notify;
    notify.from = "b";
    notify.to = "a";
    notify.uuid = "chr";
    notify.value = Bytes(AirMessage::MAX_VALUE, 9);
    auto longValue = notify;
    longValue.value.push_back(1);
    auto fromNobody = notify;
    fromNobody.from.clear();
    auto tooManyServices = presence;
    tooManyServices.services.resize(AirMessage::MAX_SERVICES + 1);
    auto trailing = notify.encode();
    trailing.push_back(0);
    auto cut = notify.encode();
    cut.resize(cut.size() - 3);
    auto unknownKind = notify.encode();
    unknownKind[0] = 42;
    const struct {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {longValue.encode(), "at most 20"},     {fromNobody.encode(), "no radio"},   {tooManyServices.encode(), "at most 8"},
        {trailing, "after the message"},        {cut, "cut short"},                  {unknownKind, "unknown kind"},
        {std::vector<uint8_t>(AirMessage::MAX_BYTES + 1, 2), "longer than"},      {{}, "cut short"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AirMessage::decode(c.bytes, &error).has_value()) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    EXPECT_TRUE(AirMessage::decode(notify.encode()).has_value());
}

// Each line that follows a gap counts the lines left out since the line before it, so two gaps
// are told apart, and a line after no gap says nothing of the earlier ones.
TEST(AirLogPaceTest, EachLineCountsOnlyTheLinesLeftOutSinceTheLastOneWritten) {
    AirLogPace pace(2, 1000, 0);
    const auto admit = [&](const std::string& line, int64_t now) { return pace.admit(line, now).value_or("(left out)"); };
    EXPECT_EQ(admit("a", 0), "a");
    EXPECT_EQ(admit("b", 0), "b");
    EXPECT_EQ(admit("c", 0), "(left out)");
    EXPECT_EQ(admit("d", 999), "(left out)");
    EXPECT_EQ(admit("e", 1000), "e (2 lines before it were not logged)");
    EXPECT_EQ(admit("f", 1500), "(left out)");
    EXPECT_EQ(admit("g", 2000), "g (1 lines before it were not logged)") << "the second gap counts from none";
    EXPECT_EQ(admit("h", 4000), "h");
    EXPECT_EQ(admit("i", 4000), "i") << "two seconds refilled two places";
}

TEST(AirLinkTest, TheSocketLivesOnlyInAPrivateFolderOfThisUser) {
    doz::support::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
    EXPECT_EQ(AirLink::privateSocketPath(folder.path()), folder / "brisora-air.sock");
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    EXPECT_EQ(AirLink::privateSocketPath(folder.path()), "");
    EXPECT_EQ(AirLink::privateSocketPath(folder / "missing"), "");
    EXPECT_EQ(AirLink::join(""), nullptr);
}

// A socket nobody listens on, left by a game that ended, is removed and the game hosts the broker
// there; a program that listens on the path with a socket of another kind keeps it, the game says
// so on stderr and stays apart.
TEST(AirLinkTest, OnlyASocketNobodyListensOnIsTakenForTheBroker) {
    for (const bool listening : {false, true}) {
        doz::support::TempFolder folder;
        ::chmod(folder.path().c_str(), 0700);
        const std::string path = AirLink::privateSocketPath(folder.path());
        const int program = ::socket(AF_UNIX, listening ? SOCK_STREAM : SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(program, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        if (listening) {
            ASSERT_EQ(::listen(program, 1), 0);
        } else {
            ::close(program);
        }
        testing::internal::CaptureStderr();
        const auto link = AirLink::join(path);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!listening) {
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->hostsBroker()) << said;
            continue;
        }
        EXPECT_EQ(link, nullptr);
        EXPECT_NE(said.find(path + " is taken by another program"), std::string::npos) << said;
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << "the program still listens";
        ::close(client);
        ::close(program);
    }
}

/// Two Airs, as two games would have, joined through the broker on a socket of a private folder:
/// the first hosts it, the second joins.
struct LinkedAirs {
    LinkedAirs() {
        ::chmod(folder.path().c_str(), 0700);
        path = AirLink::privateSocketPath(folder.path());
        auto first = AirLink::join(path);
        auto second = AirLink::join(path);
        hosted = first != nullptr && first->hostsBroker() && second != nullptr && !second->hostsBroker();
        airA.attach(std::move(first));
        airB.attach(std::move(second));
        a.name = "A";
        b.name = "B";
        aCentral = airA.createCentralManager("a", &a);
        bPeripheral = airB.createPeripheralManager("b", &b);
    }
    /// Steps both Airs, waiting for the broker between rounds, until `done` or a bound.
    template <class Done>
    bool pumpUntil(Done done) {
        for (int round = 0; round < 200 && !done(); ++round) {
            airA.step();
            airB.step();
            if (!done()) airA.waitForRemote(20) || airB.waitForRemote(20);
        }
        return done();
    }
    /// Steps both Airs until neither hears anything more for a moment.
    void drain() {
        for (int round = 0; round < 50; ++round) {
            airA.step();
            airB.step();
            if (!airA.waitForRemote(30) && !airB.waitForRemote(30)) return;
        }
    }
    doz::support::TempFolder folder;
    std::string path;
    bool hosted = false;
    int64_t now = 0;
    Air airA{[this] { return now; }};
    Air airB{[this] { return now; }};
    RadioEvents a, b;
    std::shared_ptr<CentralManager> aCentral;
    std::shared_ptr<PeripheralManager> bPeripheral;
};

TEST(AirLinkTest, RadiosOfTwoAirsFindConnectSubscribeAndNotifyThroughTheBroker) {
    LinkedAirs airs;
    ASSERT_TRUE(airs.hosted);
    ASSERT_TRUE(airs.pumpUntil([&] { return !airs.a.discovered.empty(); }));
    EXPECT_EQ(airs.a.discovered, std::vector<std::string>{"b/B"});
    airs.a.lastPeripheral->setDelegate(&airs.a);
    airs.aCentral->connect(airs.a.lastPeripheral);
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.a.connected == 1; }));
    airs.a.lastPeripheral->discoverServices({"svc"});
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.b.subscriber != nullptr; }));
    EXPECT_EQ(airs.b.subscriber->getIdentifier(), "a");

    EXPECT_TRUE(airs.bPeripheral->updateValue(Bytes{1, 2, 3}, airs.b.characteristic, nullptr));
    ASSERT_TRUE(airs.pumpUntil([&] { return !airs.a.values.empty(); }));
    EXPECT_EQ(airs.a.values, std::vector<Bytes>{Bytes({1, 2, 3})});

    // The link dropped on one side ends it on the other, with its events.
    airs.airA.dropLink("a", "b");
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.b.unsubscribed == 1; }));
    EXPECT_EQ(airs.a.disconnected, 1);
    EXPECT_TRUE(airs.bPeripheral->updateValue(Bytes{4}, airs.b.characteristic, nullptr));
    airs.drain();
    EXPECT_EQ(airs.a.values.size(), 1u) << "nothing reaches a central that is gone";

    // A game that quits is gone for the others.
    airs.aCentral->connect(airs.a.lastPeripheral);
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.a.connected == 2; }));
    airs.airB.attach(nullptr);
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.a.disconnected == 2; }));
    EXPECT_TRUE(airs.airA.remoteRadios().empty());
}

TEST(AirLinkTest, TheBrokerRelaysOnlyForRadiosTheSenderOwnsAndSurvivesGarbage) {
    LinkedAirs airs;
    ASSERT_TRUE(airs.pumpUntil([&] { return !airs.a.discovered.empty(); }));
    airs.a.lastPeripheral->setDelegate(&airs.a);
    airs.aCentral->connect(airs.a.lastPeripheral);
    airs.pumpUntil([&] { return airs.a.connected == 1; });
    airs.a.lastPeripheral->discoverServices({"svc"});
    ASSERT_TRUE(airs.pumpUntil([&] { return airs.b.subscriber != nullptr; }));

    const int rogue = rawClient(airs.path);
    ASSERT_GE(rogue, 0);
    AirMessage forged;
    forged.kind = AirMessage::Kind::Notify;
    forged.from = "b";  // owned by the other process
    forged.to = "a";
    forged.uuid = "chr";
    forged.value = {6, 6, 6};
    AirMessage claim;
    claim.kind = AirMessage::Kind::Own;
    claim.from = "b";
    for (const auto& bytes : {std::vector<uint8_t>{0xff, 0x00}, claim.encode(), forged.encode()}) {
        ASSERT_EQ(::send(rogue, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    EXPECT_TRUE(airs.bPeripheral->updateValue(Bytes{5}, airs.b.characteristic, nullptr));
    ASSERT_TRUE(airs.pumpUntil([&] { return !airs.a.values.empty(); }));
    airs.drain();
    EXPECT_EQ(airs.a.values, std::vector<Bytes>{Bytes{5}}) << "the forged notification is not relayed";
    ::close(rogue);
}

/// `message` with published services that bring it near the largest size a message may have.
AirMessage filledToTheLimit(AirMessage message) {
    for (char service = 'a'; service < 'd'; ++service) {
        AirMessage::PublishedService published{std::string(AirMessage::MAX_TEXT, service), true, {}};
        for (size_t c = 0; c < AirMessage::MAX_CHARACTERISTICS; ++c) {
            published.characteristics.push_back({std::string(AirMessage::MAX_TEXT - 1, service) + std::to_string(c), 0});
        }
        message.services.push_back(std::move(published));
    }
    return message;
}

/// A broker of the test's own on a private socket, whose log lines the test reads; its log's pace
/// and a reader's stall follow `millis`, which the test moves.
struct TestBroker {
    explicit TestBroker(size_t outboxLimit = AirBroker::MAX_OUTBOX_BYTES) {
        ::chmod(folder.path().c_str(), 0700);
        path = AirLink::privateSocketPath(folder.path());
        broker = std::make_unique<AirBroker>(
            path,
            [this](const std::string& line) {
                std::lock_guard guard(lock);
                lines.push_back(line);
                grew.notify_all();
            },
            [this] { return millis.load(); }, outboxLimit);
    }
    std::vector<std::string> logged() {
        std::lock_guard guard(lock);
        return lines;
    }
    /// The lines once there are `count`, waiting at most five seconds for the broker's thread.
    std::vector<std::string> loggedOnce(size_t count) {
        std::unique_lock guard(lock);
        grew.wait_for(guard, std::chrono::seconds(5), [&] { return lines.size() >= count; });
        return lines;
    }
    doz::support::TempFolder folder;
    std::string path;
    std::mutex lock;
    std::condition_variable grew;
    std::vector<std::string> lines;
    std::atomic<int64_t> millis = 0;
    std::unique_ptr<AirBroker> broker;
};

/// A game's air joined to the broker on `path`, with a phone `radio` that advertises. The
/// broker's first word (admitted, or full) is read before the test goes on.
struct JoinedGame {
    JoinedGame(const std::string& path, const std::string& radio) {
        air.setLog([this](const std::string& line) { lines.push_back(line); });
        air.attach(AirLink::join(path));
        events.name = radio;
        peripheral = air.createPeripheralManager(radio, &events);
        central = air.createCentralManager(radio, &events);
        air.waitForRemote(5000);
        air.step();
    }
    /// Steps until `done`, waiting for the broker between rounds, within a bound.
    template <class Done>
    bool pumpUntil(Done done) {
        for (int round = 0; round < 200 && !done(); ++round) {
            air.step();
            if (!done()) air.waitForRemote(20);
        }
        return done();
    }
    int64_t now = 0;
    Air air{[this] { return now; }};
    RadioEvents events;
    std::vector<std::string> lines;
    std::shared_ptr<PeripheralManager> peripheral;
    std::shared_ptr<CentralManager> central;
};

TEST(AirLinkTest, OneProcessCannotMakeTheBrokerKeepMoreThanItsShare) {
    TestBroker broker;
    JoinedGame game(broker.path, "g");
    ASSERT_TRUE(game.air.attached());
    const int rogue = rawClient(broker.path);
    ASSERT_GE(rogue, 0);
    // It claims many radios and advertises each; only its share is kept and relayed.
    int granted = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string radio = "r" + std::to_string(i);
        const std::optional<bool> owned = claimRaw(rogue, radio);
        ASSERT_TRUE(owned.has_value());
        granted += *owned ? 1 : 0;
        AirMessage presence;
        presence.kind = AirMessage::Kind::Presence;
        presence.from = radio;
        presence.flag = true;
        presence.name = std::string(AirMessage::MAX_TEXT, 'n');
        presence.services.push_back({"svc", true, {}});
        ASSERT_TRUE(sendRaw(rogue, presence));
    }
    EXPECT_EQ(granted, static_cast<int>(AirBroker::MAX_RADIOS_PER_CLIENT));
    ASSERT_TRUE(claimRaw(rogue, "sync").has_value());  // all the above is handled
    game.pumpUntil([&] { return game.air.remoteRadios().size() >= AirBroker::MAX_RADIOS_PER_CLIENT; });
    game.air.step();
    EXPECT_EQ(game.air.remoteRadios().size(), AirBroker::MAX_RADIOS_PER_CLIENT);

    // When it leaves, the game hears its radios go and keeps its link.
    ::close(rogue);
    EXPECT_TRUE(game.pumpUntil([&] { return game.air.remoteRadios().empty(); }));
    EXPECT_TRUE(game.air.attached());

    // Processes past the limit are turned away: the broker closes their connection.
    std::vector<int> others;
    for (size_t i = 1; i < AirBroker::MAX_CLIENTS; ++i) {
        others.push_back(rawClient(broker.path));
        ASSERT_TRUE(claimRaw(others.back(), "o" + std::to_string(i)).value_or(false)) << i;
    }
    const int extra = rawClient(broker.path);
    ASSERT_GE(extra, 0);
    EXPECT_EQ(claimRaw(extra, "x"), std::nullopt) << "one process more than the broker takes";
    ::close(extra);
    for (const int other : others) ::close(other);
}

TEST(AirLinkTest, ASquattedRadioNameIsRefusedAndItsGameSeesItsConnectionsFail) {
    TestBroker broker;
    const int squatter = rawClient(broker.path);
    ASSERT_EQ(claimRaw(squatter, "b"), std::optional<bool>(true));
    JoinedGame other(broker.path, "a");
    ASSERT_TRUE(other.pumpUntil([&] { return other.peripheral->isAdvertising(); }));
    JoinedGame game(broker.path, "b");
    EXPECT_FALSE(game.air.claim("b")) << "the name is the squatter's";
    EXPECT_TRUE(game.air.claim("b2"));
    ASSERT_TRUE(game.pumpUntil([&] { return game.air.refused("b") && game.events.lastPeripheral != nullptr; }));
    EXPECT_EQ(game.lines, std::vector<std::string>{"radio b is taken by another game on this machine; it cannot reach the other games"});

    // Its connection to the other game fails instead of reporting a link nobody hears.
    game.events.lastPeripheral->setDelegate(&game.events);
    game.central->connect(game.events.lastPeripheral);
    game.air.step();
    EXPECT_EQ(game.events.failed, 1);
    EXPECT_EQ(game.events.connected, 0);
    other.air.step();

    // A message from a radio its sender does not own is answered with the same refusal.
    AirMessage forged;
    forged.kind = AirMessage::Kind::Connect;
    forged.from = "a";
    forged.to = "b";
    ASSERT_TRUE(sendRaw(squatter, forged));
    std::optional<AirMessage> answer = receiveRaw(squatter);
    while (answer && answer->kind != AirMessage::Kind::Claimed) answer = receiveRaw(squatter);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->from, "a");
    EXPECT_FALSE(answer->flag);
    ::close(squatter);
}

TEST(AirLinkTest, TheBrokerLogsAFewEscapedLinesPerProcessAndCountsTheRest) {
    TestBroker broker;
    const int rogue = rawClient(broker.path);
    AirMessage forged;
    forged.kind = AirMessage::Kind::Notify;
    forged.from = "evil\x1b[2J\n";
    forged.to = "x";
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(sendRaw(rogue, forged));
    ASSERT_TRUE(claimRaw(rogue, "sync").has_value());  // all the above is handled
    ::close(rogue);
    const std::vector<std::string> lines = broker.loggedOnce(AirBroker::LOGGED_DROPS_PER_CLIENT + 1);
    ASSERT_EQ(lines.size(), static_cast<size_t>(AirBroker::LOGGED_DROPS_PER_CLIENT) + 1);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i], "dropped a message for a radio the sender does not own: evil\\x1b[2J\\x0a");
    }
    EXPECT_EQ(lines.back(), "a game left; " + std::to_string(100 - AirBroker::LOGGED_DROPS_PER_CLIENT) +
                                " more of its refused messages were not logged");
}

// Processes that come one after another, each with refused messages, cannot flood the log either:
// a burst of lines, then one a second, and the next line counts those left out.
TEST(AirLinkTest, ProcessesComingInTurnFillTheLogOnlyAtItsPace) {
    TestBroker broker;
    AirMessage forged;
    forged.kind = AirMessage::Kind::Notify;
    forged.from = "nobody's";
    const int processes = AirBroker::LOG_BURST / (AirBroker::LOGGED_DROPS_PER_CLIENT + 1) + 2;
    for (int p = 0; p < processes; ++p) {
        const int rogue = rawClient(broker.path);
        for (int i = 0; i < AirBroker::LOGGED_DROPS_PER_CLIENT + 2; ++i) ASSERT_TRUE(sendRaw(rogue, forged));
        ASSERT_TRUE(claimRaw(rogue, "sync-" + std::to_string(p)).has_value());  // its messages are handled
        ::close(rogue);
    }
    const int last = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(last, "last").value_or(false));
    EXPECT_EQ(broker.logged().size(), static_cast<size_t>(AirBroker::LOG_BURST));

    // A second later, one line more: five refusals give one line, the others are counted.
    broker.millis += AirBroker::LOG_REFILL_MILLIS;
    AirMessage late = forged;
    late.from = "late";
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(sendRaw(last, late));
    ASSERT_TRUE(claimRaw(last, "sync").value_or(false));  // the five are handled
    const std::vector<std::string> lines = broker.logged();
    ASSERT_EQ(lines.size(), static_cast<size_t>(AirBroker::LOG_BURST) + 1);
    EXPECT_NE(lines.back().find("dropped a message for a radio the sender does not own: late ("), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(" lines before it were not logged)"), std::string::npos);
    ::close(last);
}

TEST(AirLinkTest, AGameTheBrokerLetGoForReadingLateJoinsAgain) {
    TestBroker broker;
    JoinedGame game(broker.path, "g");
    const int rogue = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(rogue, "r").value_or(false));
    // The game reads nothing while far more than the broker keeps for it arrives: large presences
    // of the rogue's radio, which the broker hands to every other game.
    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = "r";
    presence.name = std::string(AirMessage::MAX_TEXT, 'n');
    presence = filledToTheLimit(presence);
    const size_t size = presence.encode().size();
    ASSERT_LE(size, AirMessage::MAX_BYTES);
    // Half of what the broker keeps fills the game's socket and waits; the game goes on reading
    // nothing for a while, and the rest does not fit.
    for (size_t i = 0; i < AirBroker::MAX_OUTBOX_BYTES / 2 / size; ++i) ASSERT_TRUE(sendRaw(rogue, presence)) << i;
    ASSERT_TRUE(claimRaw(rogue, "sync").has_value());
    broker.millis += AirBroker::STALL_MILLIS;
    for (size_t i = 0; i < AirBroker::MAX_OUTBOX_BYTES / 2 / size + 200; ++i) ASSERT_TRUE(sendRaw(rogue, presence)) << i;
    EXPECT_EQ(broker.loggedOnce(1), std::vector<std::string>{"a game stopped reading the radio; it is let go"});
    ASSERT_TRUE(game.pumpUntil([&] { return game.lines.size() == 2; }));
    EXPECT_TRUE(game.air.attached());
    EXPECT_EQ(game.lines, (std::vector<std::string>{"lost the link to the other games on this machine; joining again",
                                                   "joined the other games on this machine again"}));
    ::close(rogue);
}

// The broker's outbox counts what waits, not what went: twice its limit passes through a game that
// keeps reading, and neither side is let go.
TEST(AirLinkTest, AGameThatKeepsReadingKeepsItsLinkHoweverMuchPassesThrough) {
    constexpr size_t limit = 64 << 10;
    TestBroker broker(limit);
    const int sender = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(sender, "s").value_or(false));
    const int reader = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(reader, "r").value_or(false));
    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = "s";
    presence = filledToTheLimit(presence);
    const size_t size = presence.encode().size();
    constexpr int batch = 8;
    for (size_t passed = 0; passed < 2 * limit; passed += batch * size) {
        for (int i = 0; i < batch; ++i) ASSERT_TRUE(sendRaw(sender, presence)) << passed;
        for (int i = 0; i < batch; ++i) {
            const std::optional<AirMessage> heard = receiveRaw(reader);
            ASSERT_TRUE(heard.has_value() && heard->kind == AirMessage::Kind::Presence) << passed;
        }
    }
    EXPECT_EQ(claimRaw(reader, "r2"), std::optional<bool>(true)) << "the reader is still joined";
    EXPECT_EQ(claimRaw(sender, "s2"), std::optional<bool>(true)) << "so is the sender";
    EXPECT_TRUE(broker.logged().empty());
    ::close(sender);
    ::close(reader);
}

/// Steps two games until `done`, waiting for the broker between rounds, within a bound.
template <class Done>
bool pumpBoth(JoinedGame& a, JoinedGame& b, Done done) {
    for (int round = 0; round < 200 && !done(); ++round) {
        a.air.step();
        b.air.step();
        if (!done()) a.air.waitForRemote(20) || b.air.waitForRemote(20);
    }
    return done();
}

// A local client that sends a game's radio more between two of its frames than the broker keeps
// for it: the sender is let go, and the game, which reads each frame, keeps its link to the broker
// and its nearby links.
TEST(AirLinkTest, AClientThatFloodsAGameIsLetGoAndTheGameKeepsItsLinks) {
    constexpr size_t limit = 64 << 10;
    TestBroker broker(limit);
    JoinedGame game(broker.path, "g");
    JoinedGame other(broker.path, "h");
    ASSERT_TRUE(pumpBoth(game, other, [&] { return other.events.lastPeripheral != nullptr; }));
    other.events.lastPeripheral->setDelegate(&other.events);
    other.central->connect(other.events.lastPeripheral);
    ASSERT_TRUE(pumpBoth(game, other, [&] { return other.events.connected == 1; }));
    other.events.lastPeripheral->discoverServices({"svc"});
    ASSERT_TRUE(pumpBoth(game, other, [&] { return game.events.subscriber != nullptr; }));

    const int flooder = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(flooder, "f").value_or(false));
    AirMessage junk;
    junk.kind = AirMessage::Kind::Notify;
    junk.from = "f";
    junk.to = "g";
    junk.uuid = "chr";
    junk.value = Bytes(AirMessage::MAX_VALUE, 1);
    junk = filledToTheLimit(junk);
    int sent = 0;
    while (sent < 2000 && sendRaw(flooder, junk)) ++sent;
    EXPECT_LT(sent, 2000) << "the broker closed the flooder's connection";
    EXPECT_EQ(broker.loggedOnce(1), std::vector<std::string>{"a game sent more than another game could read; it is let go"});
    ASSERT_TRUE(pumpBoth(game, other, [&] { return game.air.remoteRadios() == std::vector<std::string>{"h"}; }));
    EXPECT_TRUE(game.air.attached());
    EXPECT_EQ(game.lines, std::vector<std::string>{});
    EXPECT_EQ(other.lines, std::vector<std::string>{});
    EXPECT_EQ(other.events.disconnected, 0);
    EXPECT_EQ(game.events.unsubscribed, 0);
    EXPECT_TRUE(game.peripheral->updateValue(Bytes{4, 2}, game.events.characteristic, nullptr));
    ASSERT_TRUE(pumpBoth(game, other, [&] { return !other.events.values.empty(); }));
    EXPECT_EQ(other.events.values, std::vector<Bytes>{Bytes({4, 2})}) << "their nearby link still carries values";
    ::close(flooder);
}

/// Two games on the broker, `other`'s radio "h" linked to `game`'s radio "g" and subscribed to
/// its characteristic.
struct LinkedGames {
    explicit LinkedGames(const std::string& path) : game(path, "g"), other(path, "h") {
        linked = pumpBoth(game, other, [&] { return other.events.lastPeripheral != nullptr; });
        if (!linked) return;
        other.events.lastPeripheral->setDelegate(&other.events);
        other.central->connect(other.events.lastPeripheral);
        linked = pumpBoth(game, other, [&] { return other.events.connected == 1; });
        if (!linked) return;
        other.events.lastPeripheral->discoverServices({"svc"});
        linked = pumpBoth(game, other, [&] { return game.events.subscriber != nullptr; });
    }
    /// Whether a value from "g" still reaches "h".
    bool carries(uint8_t value) {
        other.events.values.clear();
        return game.peripheral->updateValue(Bytes{value}, game.events.characteristic, nullptr) &&
               pumpBoth(game, other, [&] { return other.events.values == std::vector<Bytes>{Bytes{value}}; });
    }
    JoinedGame game;
    JoinedGame other;
    bool linked = false;
};

/// A raw client's radio `radio` connected to the game's radio "g".
AirMessage rawConnectToGame(const std::string& radio) {
    AirMessage connect;
    connect.kind = AirMessage::Kind::Connect;
    connect.from = radio;
    connect.to = "g";
    return connect;
}

AirMessage rawSubscribe(const std::string& radio, const std::string& characteristic) {
    AirMessage subscribe;
    subscribe.kind = AirMessage::Kind::Subscribe;
    subscribe.from = radio;
    subscribe.to = "g";
    subscribe.uuid = characteristic;
    subscribe.flag = true;
    return subscribe;
}

// A peer linked to a game's peripheral subscribes to ever-new characteristics: the game holds
// only its subscription to the one the peripheral publishes, every value the game sends visits
// only what is held, and the peer's leaving ends what it held, one event each.
TEST(AirLinkTest, APeerSubscribingToEverNewCharacteristicsHoldsOnlyWhatThePeripheralPublishes) {
    TestBroker broker;
    LinkedGames games(broker.path);
    ASSERT_TRUE(games.linked);
    const Air::Held before = games.game.air.held();
    const int peer = rawClient(broker.path);
    ASSERT_TRUE(claimRaw(peer, "p").value_or(false));
    ASSERT_TRUE(sendRaw(peer, rawConnectToGame("p")));
    ASSERT_TRUE(sendRaw(peer, rawSubscribe("p", "chr")));
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(sendRaw(peer, rawSubscribe("p", "x" + std::to_string(i)))) << i;
    ASSERT_TRUE(claimRaw(peer, "sync").value_or(false));  // all the above is relayed
    ASSERT_TRUE(games.game.pumpUntil([&] { return games.game.air.held().subscriptions == before.subscriptions + 1; }));
    games.game.air.waitForRemote(100);
    games.game.air.step();
    EXPECT_EQ(games.game.air.held().subscriptions, before.subscriptions + 1) << "the published characteristic alone";
    EXPECT_EQ(games.game.air.held().links, before.links + 1);
    EXPECT_TRUE(games.carries(7)) << "the game's own link goes on";

    games.game.events.unsubscribed = 0;
    ::close(peer);
    ASSERT_TRUE(games.game.pumpUntil([&] { return games.game.air.remoteRadios() == std::vector<std::string>{"h"}; }));
    games.game.air.step();
    EXPECT_EQ(games.game.events.unsubscribed, 1) << "one event for the one subscription it held";
    const Air::Held after = games.game.air.held();
    EXPECT_EQ(after.subscriptions, before.subscriptions);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(after.events, 0u);
    EXPECT_TRUE(games.carries(8));
}

// Peers that join, link to the game and leave, one after another: the game forgets each one when
// it goes, handles included, and keeps its own link.
TEST(AirLinkTest, PeersThatJoinAndLeaveLeaveNothingBehind) {
    TestBroker broker;
    LinkedGames games(broker.path);
    ASSERT_TRUE(games.linked);
    const auto visit = [&](const std::string& radio) {
        const int peer = rawClient(broker.path);
        ASSERT_TRUE(claimRaw(peer, radio).value_or(false));
        ASSERT_TRUE(sendRaw(peer, rawConnectToGame(radio)));
        ASSERT_TRUE(sendRaw(peer, rawSubscribe(radio, "chr")));
        ASSERT_TRUE(claimRaw(peer, radio + "-sync").value_or(false));
        ASSERT_TRUE(games.game.pumpUntil([&] { return games.game.events.subscriber->getIdentifier() == radio; }));
        ::close(peer);
        ASSERT_TRUE(games.game.pumpUntil([&] { return games.game.air.remoteRadios() == std::vector<std::string>{"h"}; }));
        games.game.air.step();
    };
    visit("p0");
    const Air::Held before = games.game.air.held();
    for (int i = 1; i <= 20; ++i) visit("p" + std::to_string(i));
    const Air::Held after = games.game.air.held();
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(after.subscriptions, before.subscriptions);
    EXPECT_EQ(after.remoteRadios, 1u);
    EXPECT_TRUE(games.carries(9));
}

// A radio that went and came back: the air forgot its handle, and the game links to it again
// through the handle it kept, which hears the link's values.
TEST(AirLinkTest, AHandleTheGameKeptOfARadioThatCameBackStillHearsItsLink) {
    TestBroker broker;
    LinkedGames games(broker.path);
    ASSERT_TRUE(games.linked);
    games.other.central->stopScan();
    const std::shared_ptr<RemotePeripheral> kept = games.other.events.lastPeripheral;
    games.game.air.attach(nullptr);
    ASSERT_TRUE(games.other.pumpUntil([&] { return games.other.air.remoteRadios().empty(); }));
    games.game.air.attach(AirLink::join(broker.path));
    ASSERT_TRUE(pumpBoth(games.game, games.other, [&] { return games.other.air.remoteRadios() == std::vector<std::string>{"g"}; }));
    games.other.central->connect(kept);
    ASSERT_TRUE(pumpBoth(games.game, games.other, [&] { return games.other.events.connected == 2; }));
    games.game.events.subscriber = nullptr;
    kept->discoverServices({"svc"});
    ASSERT_TRUE(pumpBoth(games.game, games.other, [&] { return games.game.events.subscriber != nullptr; }));
    EXPECT_TRUE(games.carries(10));
}

// One process holds every place: a game that joins is told the broker is full, says so once, and
// tries again ever more rarely; the broker logs the refusals once, and their number once a place
// frees, when the game is admitted at its next try.
TEST(AirLinkTest, AFullBrokerIsSaidOnceAndJoinedEverMoreRarely) {
    TestBroker broker;
    std::vector<int> held;
    for (size_t i = 0; i < AirBroker::MAX_CLIENTS; ++i) {
        held.push_back(rawClient(broker.path));
        const std::optional<AirMessage> answer = receiveRaw(held.back());
        ASSERT_TRUE(answer && answer->kind == AirMessage::Kind::Joined && answer->flag) << i;
    }
    const int extra = rawClient(broker.path);
    const std::optional<AirMessage> refusal = receiveRaw(extra);
    ASSERT_TRUE(refusal && refusal->kind == AirMessage::Kind::Joined && !refusal->flag);
    EXPECT_EQ(receiveRaw(extra), std::nullopt) << "then its connection closes";
    ::close(extra);

    const std::string full = "the radio broker is full: " + std::to_string(AirBroker::MAX_CLIENTS) +
                             " games are joined; trying again ever more rarely, at least once a minute";
    JoinedGame game(broker.path, "g");
    ASSERT_TRUE(game.pumpUntil([&] { return !game.air.attached(); })) << "the broker closes the link after its answer";
    EXPECT_EQ(game.lines, std::vector<std::string>{full});
    // Five seconds of frames: a join waits for the broker's word (its answer, then its close)
    // before the next frame.
    for (game.now = 16; game.now <= 5000; game.now += 16) {
        if (game.air.attached()) game.air.waitForRemote(5000);
        game.air.step();
    }
    EXPECT_EQ(game.lines, std::vector<std::string>{full});
    EXPECT_FALSE(game.air.attached());

    ::close(held.front());
    const std::vector<std::string> lines = broker.loggedOnce(2);
    // The extra client, the game's first join and its try two seconds later.
    EXPECT_EQ(lines, (std::vector<std::string>{"refused a game: 16 are joined already",
                                               "a place is free again; 3 games were turned away while 16 were joined"}));
    game.now = 6100;  // its next try, four seconds after the last
    game.air.step();
    ASSERT_TRUE(game.air.attached());
    game.air.waitForRemote(5000);
    game.air.step();
    EXPECT_EQ(game.lines, (std::vector<std::string>{full, "joined the other games on this machine"}));
    EXPECT_TRUE(game.air.attached());
    for (const int client : held) ::close(client);
}

// Each time the broker is full it says so once, and the games it counts as turned away when a
// place frees are those of that full period only: fill it, free a place, fill it again.
TEST(AirLinkTest, EachFullPeriodIsSaidOnceAndCountsOnlyItsOwnRefusals) {
    TestBroker broker;
    std::vector<int> held;
    const auto fill = [&] {
        while (held.size() < AirBroker::MAX_CLIENTS) {
            held.push_back(rawClient(broker.path));
            const std::optional<AirMessage> answer = receiveRaw(held.back());
            ASSERT_TRUE(answer && answer->kind == AirMessage::Kind::Joined && answer->flag) << held.size();
        }
    };
    const auto turnAway = [&](int games) {
        for (int i = 0; i < games; ++i) {
            const int extra = rawClient(broker.path);
            const std::optional<AirMessage> refusal = receiveRaw(extra);
            ASSERT_TRUE(refusal && refusal->kind == AirMessage::Kind::Joined && !refusal->flag) << i;
            ::close(extra);
        }
    };
    const auto freePlace = [&] {
        ::close(held.front());
        held.erase(held.begin());
    };
    const std::string full = "refused a game: " + std::to_string(AirBroker::MAX_CLIENTS) + " are joined already";
    const auto freed = [](int games) {
        return "a place is free again; " + std::to_string(games) + " games were turned away while " +
               std::to_string(AirBroker::MAX_CLIENTS) + " were joined";
    };

    fill();
    turnAway(2);
    freePlace();
    // The place is free once the broker says so: only then may a game take it.
    EXPECT_EQ(broker.loggedOnce(2), (std::vector<std::string>{full, freed(2)}));
    fill();
    turnAway(3);
    freePlace();
    EXPECT_EQ(broker.loggedOnce(4), (std::vector<std::string>{full, freed(2), full, freed(3)}));
    for (const int client : held) ::close(client);
}

TEST(AirLinkTest, AGameWhoseBrokerWentJoinsAgainAndHostsIt) {
    auto broker = std::make_unique<TestBroker>();
    JoinedGame game(broker->path, "g");
    ASSERT_TRUE(game.air.attached());
    game.air.step();
    // The game that hosted the broker ends; the socket's folder stays.
    broker->broker.reset();
    ASSERT_TRUE(game.pumpUntil([&] { return game.lines.size() == 2; }));
    EXPECT_TRUE(game.air.attached());
    EXPECT_EQ(game.lines, (std::vector<std::string>{"lost the link to the other games on this machine; joining again",
                                                   "joined the other games on this machine again"}));
    // The game is heard again: a process that joins now learns of its phone.
    const int newcomer = rawClient(broker->path);
    ASSERT_GE(newcomer, 0);
    std::optional<AirMessage> heard = receiveRaw(newcomer);
    while (heard && heard->kind != AirMessage::Kind::Presence) heard = receiveRaw(newcomer);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->from, "g");
    ::close(newcomer);
}

TEST(AirLinkTest, ASocketThatStaysUnusableIsTriedEverMoreRarely) {
    auto broker = std::make_unique<TestBroker>();
    JoinedGame game(broker->path, "g");
    game.air.step();
    // The broker's host ends and a file that is no socket takes the socket's place.
    broker->broker.reset();
    std::ofstream(broker->path) << "no socket";
    ASSERT_TRUE(game.pumpUntil([&] { return game.lines.size() == 2; }));
    EXPECT_EQ(game.lines[1], "cannot join the other games on this machine; trying again in 2 s");
    std::vector<int64_t> tries;
    for (game.now = 500; game.now <= 16000; game.now += 500) {
        const size_t before = game.lines.size();
        game.air.step();
        if (game.lines.size() > before) tries.push_back(game.now);
    }
    EXPECT_EQ(tries, (std::vector<int64_t>{2000, 6000, 14000}));
    EXPECT_EQ(game.lines.back(), "cannot join the other games on this machine; trying again in 16 s");
    EXPECT_FALSE(game.air.attached());
}

// The broker's last word before it closes is heard, whether the game's first words were still
// unread then (a reset, reported before that word) or came after (a send that fails).
TEST(AirLinkTest, TheBrokersLastWordBeforeItClosesIsHeard) {
    for (const bool spokeFirst : {true, false}) {
        doz::support::TempFolder folder;
        ::chmod(folder.path().c_str(), 0700);
        const int listener = listenRaw(AirLink::privateSocketPath(folder.path()));
        ASSERT_GE(listener, 0);
        int64_t now = 0;
        Air air{[&] { return now; }};
        std::vector<std::string> lines;
        air.setLog([&](const std::string& line) { lines.push_back(line); });
        air.attach(AirLink::join(AirLink::privateSocketPath(folder.path())));
        RadioEvents g;
        std::shared_ptr<CentralManager> central;
        if (spokeFirst) central = air.createCentralManager("g", &g);  // its claim waits, unread
        const int broker = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(broker, 0);
        AirMessage full;
        full.kind = AirMessage::Kind::Joined;
        full.from = "broker";
        full.flag = false;
        ASSERT_TRUE(sendRaw(broker, full));
        ::close(broker);
        if (!spokeFirst) central = air.createCentralManager("g", &g);  // its claim finds the link closed
        air.step();
        ASSERT_EQ(lines.size(), 1u) << spokeFirst;
        EXPECT_EQ(lines[0].find("the radio broker is full"), 0u) << spokeFirst << " " << lines[0];
        EXPECT_FALSE(air.attached());
        ::close(listener);
    }
}

TEST(AirLinkTest, MessagesReadTogetherAreDeliveredOneAfterAnother) {
    // A game that falls behind reads a phone's advertisement, its link and its subscription in
    // one go; the phone must still be found before it subscribes, or the link is refused.
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string path = AirLink::privateSocketPath(folder.path());
    const int listener = listenRaw(path);
    ASSERT_GE(listener, 0);
    int64_t now = 0;
    Air air{[&] { return now; }};
    air.attach(AirLink::join(path));  // a broker of the test's own, which sends what it likes
    const int broker = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(broker, 0);
    RadioEvents b;
    b.name = "B";
    const auto central = air.createCentralManager("b", &b);
    const auto peripheral = air.createPeripheralManager("b", &b);
    air.step();

    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = "a";
    presence.flag = true;
    presence.name = "A";
    presence.services.push_back({"svc", true, {{"chr", Characteristic::PROPERTY_NOTIFY}}});
    AirMessage connect;
    connect.kind = AirMessage::Kind::Connect;
    connect.from = "a";
    connect.to = "b";
    AirMessage subscribe = connect;
    subscribe.kind = AirMessage::Kind::Subscribe;
    subscribe.uuid = "chr";
    subscribe.flag = true;
    for (const AirMessage& message : {presence, connect, subscribe}) {
        const auto bytes = message.encode();
        ASSERT_EQ(::send(broker, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    air.step();
    EXPECT_EQ(b.happened, (std::vector<std::string>{"found a", "subscribed by a"}));
    ::close(broker);
    ::close(listener);
}

/// A program of the test's own in the broker's place: it admits the game's air, reads nothing and
/// sends what the test likes, as far as the socket takes it.
struct ProgramInTheBrokersPlace {
    ProgramInTheBrokersPlace() {
        ::chmod(folder.path().c_str(), 0700);
        const std::string path = AirLink::privateSocketPath(folder.path());
        listener = listenRaw(path);
        air.setLog([this](const std::string& line) { lines.push_back(line); });
        air.attach(AirLink::join(path));
        broker = ::accept(listener, nullptr, nullptr);
        admitted = broker >= 0 && sendRaw(broker, {.kind = AirMessage::Kind::Joined, .from = "broker", .flag = true});
    }
    ~ProgramInTheBrokersPlace() {
        if (broker >= 0) ::close(broker);
        ::close(listener);
    }
    /// Sends `message` unless the socket is full; whether it went.
    bool offer(const AirMessage& message) const {
        const auto bytes = message.encode();
        return ::send(broker, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    /// A new radio of the program's, advertising the service "svc".
    static AirMessage advertised(int radio) {
        AirMessage presence;
        presence.kind = AirMessage::Kind::Presence;
        presence.from = "r" + std::to_string(radio);
        presence.flag = true;
        presence.name = presence.from;
        presence.services.push_back({"svc", true, {{"chr", Characteristic::PROPERTY_NOTIFY}}});
        return presence;
    }

    doz::support::TempFolder folder;
    int listener = -1;
    int broker = -1;
    bool admitted = false;
    int64_t now = 0;
    Air air{[this] { return now; }};
    std::vector<std::string> lines;
};

// A program in the broker's place announces twice as many radios as a broker relays for, as fast
// as the game's socket takes them: each step takes in a bounded share, the game keeps no more
// radios than a broker relays for, and it forgets them all when the program goes. Its refusal of
// a radio that is not the game's is no broker's word.
TEST(AirLinkTest, AProgramInTheBrokersPlaceIsTakenInABoundedShareEachStepAndWithinTheBrokersRadios) {
    ProgramInTheBrokersPlace program;
    ASSERT_TRUE(program.admitted);
    RadioEvents g;
    const auto central = program.air.createCentralManager("g", &g);
    program.air.step();
    ASSERT_TRUE(central->isScanning());
    ASSERT_TRUE(program.offer({.kind = AirMessage::Kind::Claimed, .from = "stranger", .flag = false}));

    constexpr int radios = 2 * static_cast<int>(Air::MAX_REMOTE_RADIOS);
    int sent = 0;
    size_t mostInOneStep = 0;
    for (int round = 0; round < 1000 && (sent < radios || program.air.waitForRemote(0)); ++round) {
        while (sent < radios && program.offer(ProgramInTheBrokersPlace::advertised(sent))) ++sent;
        const size_t before = g.discovered.size();
        program.air.step();
        mostInOneStep = std::max(mostInOneStep, g.discovered.size() - before);
    }
    ASSERT_EQ(sent, radios);
    EXPECT_LE(mostInOneStep, Air::MESSAGES_PER_STEP) << "radios found in one step";
    EXPECT_EQ(program.air.remoteRadios().size(), Air::MAX_REMOTE_RADIOS);
    EXPECT_EQ(g.discovered.size(), Air::MAX_REMOTE_RADIOS) << "radios past the broker's are not seen";
    EXPECT_EQ(program.lines, std::vector<std::string>{"the other games on this machine announce more than 256 radios; those past "
                                                      "them are not seen"});
    EXPECT_FALSE(program.air.refused("stranger"));
    // Nor is a central past them that links to the game's peripheral.
    const auto peripheral = program.air.createPeripheralManager("p", nullptr);
    program.air.step();
    ASSERT_TRUE(program.offer({.kind = AirMessage::Kind::Connect, .from = "newcomer", .to = "p"}));
    program.air.step();
    EXPECT_EQ(program.air.remoteRadios().size(), Air::MAX_REMOTE_RADIOS);
    EXPECT_EQ(program.air.held().links, 0u);

    ::close(program.broker);
    program.broker = -1;
    for (int round = 0; round < 100 && !program.air.remoteRadios().empty(); ++round) program.air.step();
    const Air::Held held = program.air.held();
    EXPECT_TRUE(program.air.remoteRadios().empty());
    EXPECT_EQ(held.handles, 0u);
    EXPECT_EQ(held.links, 0u);
    EXPECT_EQ(held.events, 0u);
}

// A program in the broker's place sends far more than a broker's replay before it answers a claim:
// the claim keeps what it may and stops waiting, the answer left for the steps after.
TEST(AirLinkTest, AClaimWaitsForItsAnswerOnlyWithinTheMessagesItMayKeep) {
    ProgramInTheBrokersPlace program;
    ASSERT_TRUE(program.admitted);
    std::atomic<bool> done = false;
    std::thread sender([&] {
        for (size_t i = 0; i < Air::MAX_EARLY_MESSAGES + 100; ++i) sendRaw(program.broker, ProgramInTheBrokersPlace::advertised(static_cast<int>(i)));
        sendRaw(program.broker, {.kind = AirMessage::Kind::Claimed, .from = "g", .flag = false});
        done = true;
    });
    // Far sooner than its deadline: a claim that waited on, past what it may keep, would take
    // the whole minute.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(program.air.claim("g", 60000)) << "its answer came past what a claim keeps";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    for (int round = 0; round < 10000 && !done; ++round) {
        program.air.step();
        program.air.waitForRemote(10);
    }
    sender.join();
    ASSERT_FALSE(program.lines.empty());
    EXPECT_EQ(program.lines.front(), "the radio broker sent too much before it answered the claim of g");
}

// What a claim read while it waited (the answer and what came around it) is taken in the steps
// after, first, and within the share of each step; what waits in the socket follows.
TEST(AirLinkTest, WhatAClaimKeptCountsInTheShareOfEachStep) {
    ProgramInTheBrokersPlace program;
    ASSERT_TRUE(program.admitted);
    program.air.step();  // the broker's welcome
    int radio = 0;
    for (; radio < 40; ++radio) ASSERT_TRUE(program.offer(ProgramInTheBrokersPlace::advertised(radio)));
    ASSERT_TRUE(program.offer({.kind = AirMessage::Kind::Claimed, .from = "g", .flag = true}));
    for (; radio < 80; ++radio) ASSERT_TRUE(program.offer(ProgramInTheBrokersPlace::advertised(radio)));
    ASSERT_TRUE(program.air.claim("g"));
    for (; radio < 150; ++radio) ASSERT_TRUE(program.offer(ProgramInTheBrokersPlace::advertised(radio)));
    std::vector<size_t> radios;
    for (int step = 0; step < 3; ++step) {
        program.air.step();
        radios.push_back(program.air.remoteRadios().size());
    }
    // 40 radios, the answer and 23 radios; 17 radios and 47 of the socket; its last 23.
    EXPECT_EQ(radios, (std::vector<size_t>{63, 127, 150}));
}

// A broker that ends after it said more than a step takes: all it said reaches the game before
// the link counts as lost and its radios are forgotten, whether a claim read it, to the broker's
// end, while it waited, or the game's words found the broker gone.
TEST(AirLinkTest, WhatTheBrokerSaidBeforeItClosedReachesTheGameBeforeTheLinkIsLost) {
    for (const bool claimWaited : {true, false}) {
        ProgramInTheBrokersPlace program;
        ASSERT_TRUE(program.admitted);
        RadioEvents g;
        const auto central = program.air.createCentralManager("g", &g);
        program.air.step();
        ASSERT_TRUE(central->isScanning());
        const int radios = claimWaited ? 70 : 100;
        for (int radio = 0; radio < radios; ++radio) ASSERT_TRUE(program.offer(ProgramInTheBrokersPlace::advertised(radio)));
        std::shared_ptr<PeripheralManager> peripheral;
        if (claimWaited) {
            // The broker answers and says no more; it still takes the claim.
            ASSERT_TRUE(program.offer({.kind = AirMessage::Kind::Claimed, .from = "c", .flag = true}));
            ::shutdown(program.broker, SHUT_WR);
            EXPECT_TRUE(program.air.claim("c"));
            EXPECT_FALSE(program.air.attached()) << "the claim read to the broker's end";
        } else {
            ::close(program.broker);
            program.broker = -1;
            peripheral = program.air.createPeripheralManager("p", nullptr);  // its claim finds the broker gone
        }
        for (int step = 0; step < 4; ++step) program.air.step();
        EXPECT_EQ(g.discovered.size(), static_cast<size_t>(radios)) << claimWaited;
        EXPECT_EQ(std::count(program.lines.begin(), program.lines.end(), "lost the link to the other games on this machine; joining again"), 1)
            << claimWaited;
    }
}

// A program in the broker's place that reads nothing: once the game's words waiting for it pass
// the limit, the link is given up, and nothing more of what the program sent is taken in.
TEST(AirLinkTest, ABrokerThatStoppedReadingIsGivenUpWithoutReadingMoreOfIt) {
    ProgramInTheBrokersPlace program;
    ASSERT_TRUE(program.admitted);
    RadioEvents g;
    const auto central = program.air.createCentralManager("g", &g);
    program.air.step();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(program.offer(ProgramInTheBrokersPlace::advertised(i))) << i;
    const auto peripheral = program.air.createPeripheralManager("p", nullptr);
    const std::string name(AirMessage::MAX_TEXT - 8, 'n');
    for (int i = 0; i < 100000 && program.air.attached(); ++i) peripheral->startAdvertising(name + std::to_string(i), {"other"});
    ASSERT_FALSE(program.air.attached()) << "the game gave the link up";
    program.air.step();
    EXPECT_TRUE(g.discovered.empty()) << g.discovered.size() << " radios of the program's taken in";
}

// A central subscribes, through the broker, to a characteristic the remote peripheral does not
// announce: the switch is refused, this air holds no subscription for it, and the other process is
// told nothing; a subscription to what it announces is held and told.
TEST(AirLinkTest, ASubscriptionToWhatARemotePeripheralDoesNotPublishIsHeldNowhere) {
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string path = AirLink::privateSocketPath(folder.path());
    const int listener = listenRaw(path);
    ASSERT_GE(listener, 0);
    int64_t now = 0;
    Air air{[&] { return now; }};
    air.attach(AirLink::join(path));
    const int broker = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(broker, 0);
    RadioEvents g;
    const auto central = air.createCentralManager("g", &g);
    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = "p";
    presence.flag = true;
    presence.name = "P";
    presence.services.push_back({"svc", true, {{"chr", Characteristic::PROPERTY_NOTIFY}}});
    ASSERT_TRUE(sendRaw(broker, presence));
    air.step();
    ASSERT_NE(g.lastPeripheral, nullptr);
    g.lastPeripheral->setDelegate(&g);
    central->connect(g.lastPeripheral);
    air.step();
    ASSERT_EQ(g.connected, 1);
    ASSERT_EQ(air.held().links, 1u);

    g.lastPeripheral->setNotifyValue(true, std::make_shared<Characteristic>("nope", Characteristic::PROPERTY_NOTIFY));
    air.step();
    EXPECT_EQ(g.switches, std::vector<std::string>{"nope:10"});
    EXPECT_EQ(air.held().subscriptions, 0u) << "nothing held for what p does not publish";
    g.lastPeripheral->setNotifyValue(true, std::make_shared<Characteristic>("chr", Characteristic::PROPERTY_NOTIFY));
    air.step();
    EXPECT_EQ(g.switches.back(), "chr:on");
    EXPECT_EQ(air.held().subscriptions, 1u);

    // What the other process heard, in order, up to the subscription it was told of.
    std::vector<std::string> subscribed;
    for (auto heard = receiveRaw(broker); heard && subscribed.size() < 2; heard = receiveRaw(broker)) {
        if (heard->kind == AirMessage::Kind::Subscribe) subscribed.push_back(heard->uuid);
        if (heard->uuid == "chr") break;
    }
    EXPECT_EQ(subscribed, std::vector<std::string>{"chr"});
    ::close(broker);
    ::close(listener);
}

// The other game of the test below, run as a process of its own: a phone "peer" that advertises
// and, once subscribed to, notifies "hi" and waits until its subscriber goes.
TEST(AirLinkTest, DISABLED_PeerProcess) {
    const char* path = std::getenv("BRISORA_TEST_AIR_SOCKET");
    ASSERT_NE(path, nullptr);
    int64_t now = 0;
    Air air{[&] { return now; }};
    air.attach(AirLink::join(path));
    ASSERT_TRUE(air.attached());
    RadioEvents peer;
    peer.name = "Peer";
    auto peripheral = air.createPeripheralManager("peer", &peer);
    bool said = false;
    for (int round = 0; round < 500 && peer.unsubscribed == 0; ++round) {
        air.step();
        if (peer.subscriber != nullptr && !said) said = peripheral->updateValue(Bytes{'h', 'i'}, peer.characteristic, nullptr);
        air.waitForRemote(20);
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(peer.unsubscribed, 1);
}

TEST(AirLinkTest, TwoProcessesTalkOverTheRadio) {
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string path = AirLink::privateSocketPath(folder.path());
    int64_t now = 0;
    Air air{[&] { return now; }};
    air.attach(AirLink::join(path));
    ASSERT_TRUE(air.attached());
    RadioEvents me;
    me.name = "Me";
    auto central = air.createCentralManager("me", &me);

    const pid_t child = doz::support::spawnThisTestProgram("AirLinkTest.DISABLED_PeerProcess", {"BRISORA_TEST_AIR_SOCKET=" + path});
    ASSERT_GT(child, 0);

    const auto pump = [&](auto done) {
        for (int round = 0; round < 500 && !done(); ++round) {
            air.step();
            if (!done()) air.waitForRemote(20);
        }
        return done();
    };
    EXPECT_TRUE(pump([&] { return !me.discovered.empty(); }));
    if (me.lastPeripheral != nullptr) {
        me.lastPeripheral->setDelegate(&me);
        central->connect(me.lastPeripheral);
        EXPECT_TRUE(pump([&] { return me.connected == 1; }));
        me.lastPeripheral->discoverServices({"svc"});
        EXPECT_TRUE(pump([&] { return !me.values.empty(); }));
        EXPECT_EQ(me.values, std::vector<Bytes>{Bytes({'h', 'i'})});
        central->cancelPeripheralConnection(me.lastPeripheral);
        air.step();
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's checks";
}

}  // namespace
}  // namespace platform::bluetooth
