// What a phone does with radios that do not follow the link set-up: a subscriber it never
// discovered, a subscription or a notification of another characteristic, a radio that is off,
// a scan switched off while none runs, a device that is only a subscriber, a lookup without an
// address, and two players who pick each other at once. Each is checked by what the players get:
// links made or refused, devices offered or not, messages delivered or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothConnection.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothDevice.h"
#include "nubo/support/LogCapture.h"
#include "support/HeapInUse.h"

namespace nubo::core::p2p {
namespace {

using platform::bluetooth::Bytes;
using platform::bluetooth::CentralManager;
using platform::bluetooth::Characteristic;
using platform::bluetooth::ManagerState;
using platform::bluetooth::PeripheralManager;
using platform::bluetooth::RemotePeripheral;
using platform::bluetooth::Service;
using support::BlePhone;
using support::BleWorld;

/// A radio of the test's own on the air: it scans for the game's service, connects to what it
/// finds and subscribes to the characteristic it is told; when `advertises`, it also publishes
/// the game's service so that phones discover it. It records the notifications it hears.
class StrangerRadio : public platform::bluetooth::CentralManagerDelegate,
                      public platform::bluetooth::PeripheralDelegate,
                      public platform::bluetooth::PeripheralManagerDelegate {
public:
    StrangerRadio(BleWorld& world, std::string radio, std::string subscribeTo, bool advertises)
        : radio(std::move(radio)), subscribeTo(std::move(subscribeTo)), advertises(advertises) {
        central = world.air.createCentralManager(this->radio, this);
        if (advertises) peripheral = world.air.createPeripheralManager(this->radio, this);
    }
    ~StrangerRadio() override {
        for (const auto& found : peripherals) found->setDelegate(nullptr);
    }

    void didUpdateState(CentralManager& manager) override {
        if (manager.getState() == ManagerState::PoweredOn) manager.scanForPeripherals({P2PIOSBluetoothAdapter::SERVICE_UUID});
    }
    void didDiscoverPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& found, const std::string&,
                               int32_t) override {
        peripherals.push_back(found);
        found->setDelegate(this);
        manager.connect(found);
    }
    void didConnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& found) override {
        found->discoverServices({P2PIOSBluetoothAdapter::SERVICE_UUID});
    }
    void didDiscoverServices(RemotePeripheral& found, const std::optional<platform::bluetooth::Error>&) override {
        for (const auto& service : found.getServices()) found.discoverCharacteristics({}, service);
    }
    void didDiscoverCharacteristics(RemotePeripheral& found, const std::shared_ptr<Service>&,
                                    const std::optional<platform::bluetooth::Error>&) override {
        found.setNotifyValue(true, std::make_shared<Characteristic>(subscribeTo, Characteristic::PROPERTY_NOTIFY));
    }
    void didUpdateValue(RemotePeripheral&, const std::shared_ptr<Characteristic>& characteristic,
                        const std::optional<platform::bluetooth::Error>&) override {
        notified.push_back(characteristic->value);
    }

    void didUpdateState(PeripheralManager& manager) override {
        if (manager.getState() != ManagerState::PoweredOn) return;
        auto service = std::make_shared<Service>(P2PIOSBluetoothAdapter::SERVICE_UUID, true);
        service->characteristics.push_back(std::make_shared<Characteristic>(
            P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID, Characteristic::PROPERTY_READ | Characteristic::PROPERTY_NOTIFY));
        manager.addService(service);
        manager.startAdvertising("Stranger", {P2PIOSBluetoothAdapter::SERVICE_UUID});
    }

    const std::string radio;
    const std::string subscribeTo;
    const bool advertises;
    std::shared_ptr<CentralManager> central;
    std::shared_ptr<PeripheralManager> peripheral;
    std::vector<std::shared_ptr<RemotePeripheral>> peripherals;
    std::vector<Bytes> notified;
};

bool airOffers(BlePhone& phone, const std::string& address) {
    for (const auto& device : phone.manager->getDevices()) {
        if (device->getAddress() == address) return true;
    }
    return false;
}

/// The notifications that carry one message from the phone: header, pieces of 20 bytes, footer.
std::vector<Bytes> airFramedPieces(BlePhone& from, RematchMessage message) {
    message.prepareForSending(*from.context);
    const std::string body = message.toJson();
    std::vector<Bytes> pieces{Bytes{'=', 'X', 'X', 'X', 'X', '='}};
    for (size_t at = 0; at < body.size(); at += 20) {
        const std::string piece = body.substr(at, 20);
        pieces.emplace_back(piece.begin(), piece.end());
    }
    pieces.push_back(Bytes{'=', 'Y', 'Y', 'Y', 'Y', '='});
    return pieces;
}

struct AirHeard : P2PConnection::Listener {
    void messageReceived(const std::shared_ptr<P2PMessage>& message) override { received.push_back(message); }
    std::vector<std::shared_ptr<P2PMessage>> received;
};

TEST(P2PBluetoothAirTest, ASubscriberThePhoneNeverDiscoveredIsRefused) {
    support::LogCapture log;
    BleWorld world;
    auto& phone = world.addPhone("A");
    world.startAll();
    // It scans, connects and subscribes like a phone, but advertises nothing to be discovered by.
    StrangerRadio stranger(world, "5e:5e:5e:5e:5e:5e", P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID, false);
    world.settle();
    ASSERT_EQ(stranger.peripherals.size(), 1u) << "the stranger found the phone and subscribed";

    EXPECT_TRUE(phone.manager->getConnections().empty()) << "no link for it";
    EXPECT_FALSE(airOffers(phone, stranger.radio)) << "and no device";
    EXPECT_TRUE(stranger.notified.empty()) << "it hears nothing, not even the link's ping";
    EXPECT_TRUE(log.contains("Device not found for central " + stranger.radio));
}

TEST(P2PBluetoothAirTest, ASubscriptionToAnotherCharacteristicMakesNoLink) {
    support::LogCapture log;
    BleWorld world;
    auto& phone = world.addPhone("A");
    world.startAll();
    // A radio the phone discovered (it advertises the game's service) subscribes to something else.
    StrangerRadio stranger(world, "5e:5e:5e:5e:5e:5e", "0000aaaa-0000-1000-8000-00805f9b34fb", true);
    world.settle();
    ASSERT_TRUE(airOffers(phone, stranger.radio)) << "the phone lists it";
    EXPECT_TRUE(phone.manager->getConnections().empty()) << "but links with no one";
    EXPECT_TRUE(stranger.notified.empty());
    EXPECT_TRUE(log.contains("Unknown characteristic: 0000aaaa-0000-1000-8000-00805f9b34fb"));
}

/// Two phones that found each other, with A linked to B.
struct AirLinkedPair {
    explicit AirLinkedPair(BleWorld& world) : a(world.addPhone("A")), b(world.addPhone("B")) {
        world.startAll();
        if (auto device = a.deviceFor(b)) device->connect();
        world.settle();
    }
    std::shared_ptr<P2PConnection> only(BlePhone& phone) {
        const auto connections = phone.manager->getConnections();
        return connections.size() == 1 ? connections.front() : nullptr;
    }
    /// B's radio tells A of a whole framed message from B on the characteristic, as a radio
    /// that does not keep to the subscriptions would: through the handle A holds for B.
    void notifyAOutsideTheAir(const std::string& characteristic) {
        auto bSeenByA = std::dynamic_pointer_cast<P2PBluetoothDevice>(a.deviceFor(b));
        ASSERT_NE(bSeenByA, nullptr);
        const auto handle = bSeenByA->getPeripheral();
        ASSERT_NE(handle->getDelegate(), nullptr);
        auto notified = std::make_shared<Characteristic>(characteristic, Characteristic::PROPERTY_NOTIFY);
        for (const Bytes& piece : airFramedPieces(b, RematchMessage())) {
            notified->value = piece;
            handle->getDelegate()->didUpdateValue(*handle, notified, std::nullopt);
        }
    }
    BlePhone& a;
    BlePhone& b;
};

/// How many lines are exactly `line`.
int airLinesEqual(support::LogCapture& log, const std::string& line) {
    const auto lines = log.recorder().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The events a phone only reports: a peripheral's new name and changed services (raised by the
// radio, names masked), each event that carries an error (its text as a warning, else an empty
// line), a peripheral ready for writes, state restoration and write requests, never answered.
TEST(P2PBluetoothAirTest, EventsThatOnlyReportLogWhatTheySay) {
    using platform::bluetooth::Error;
    support::LogCapture log;
    BleWorld world;
    AirLinkedPair pair(world);
    auto bSeenByA = std::dynamic_pointer_cast<P2PBluetoothDevice>(pair.a.deviceFor(pair.b));
    ASSERT_NE(bSeenByA, nullptr);
    const auto handle = bSeenByA->getPeripheral();
    auto bManager = world.air.peripheralManager(pair.b.adapter->getAddress());
    ASSERT_NE(bManager, nullptr);

    bManager->stopAdvertising();
    bManager->startAdvertising("B\x1b[2J", {P2PIOSBluetoothAdapter::SERVICE_UUID});
    world.settle();
    EXPECT_TRUE(log.contains("DEBG Name: B\\x1b[2J"));
    bManager->addService(std::make_shared<Service>(P2PIOSBluetoothAdapter::SERVICE_UUID, true));
    world.settle();
    EXPECT_TRUE(log.contains("DEBG Service[" + std::string(P2PIOSBluetoothAdapter::SERVICE_UUID) + ",primary]"))
        << "the service A discovered, published no more with its characteristic";

    auto* events = handle->getDelegate();
    ASSERT_NE(events, nullptr);
    const auto characteristic = std::make_shared<Characteristic>(P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID, 0);
    const platform::bluetooth::Descriptor descriptor{"2902", {}};
    const std::vector<std::function<void(const std::optional<Error>&)>> reported{
        [&](const auto& e) { events->didUpdateRSSI(*handle, e); },
        [&](const auto& e) { events->didReadRSSI(*handle, -40, e); },
        [&](const auto& e) { events->didDiscoverIncludedServices(*handle, nullptr, e); },
        [&](const auto& e) { events->didWriteValue(*handle, characteristic, e); },
        [&](const auto& e) { events->didUpdateNotificationState(*handle, characteristic, e); },
        [&](const auto& e) { events->didDiscoverDescriptors(*handle, characteristic, e); },
        [&](const auto& e) { events->didUpdateDescriptorValue(*handle, descriptor, e); },
        [&](const auto& e) { events->didWriteDescriptorValue(*handle, descriptor, e); },
        [&](const auto& e) { events->didOpenChannel(*handle, std::nullopt, e); },
    };
    for (size_t i = 0; i < reported.size(); ++i) {
        const int empty = airLinesEqual(log, "DEBG ");
        reported[i](Error{static_cast<int32_t>(40 + i), "why"});
        EXPECT_EQ(airLinesEqual(log, "WARN Error: " + std::to_string(40 + i) + " (why)"), 1) << "event " << i;
        reported[i](std::nullopt);
        EXPECT_EQ(airLinesEqual(log, "DEBG "), empty + 1) << "event " << i;
    }
    events->isReadyToSendWriteWithoutResponse(*handle);
    EXPECT_TRUE(log.contains("DEBG peripheralIsReadyToSendWrite"));

    auto aCentral = world.air.centralManager(pair.a.adapter->getAddress());
    auto aManager = world.air.peripheralManager(pair.a.adapter->getAddress());
    ASSERT_NE(aCentral, nullptr);
    ASSERT_NE(aManager, nullptr);
    const int empty = airLinesEqual(log, "DEBG ");
    aCentral->getDelegate()->willRestoreState(*aCentral);
    aManager->getDelegate()->willRestoreState(*aManager);
    aManager->getDelegate()->didReceiveWriteRequests(*aManager, {platform::bluetooth::WriteRequest{characteristic->uuid, 0, Bytes{1}}});
    EXPECT_EQ(airLinesEqual(log, "DEBG "), empty + 3);
    EXPECT_EQ(aManager->lastReadResult, std::nullopt) << "a write is not answered";
    // A read is answered, with success only when it carries data of its own.
    platform::bluetooth::ReadRequest read;
    aManager->getDelegate()->didReceiveReadRequest(*aManager, read);
    EXPECT_EQ(aManager->lastReadResult, std::optional<int32_t>(0x0E)) << "a read without data";
    read.value = Bytes{'{', '}'};
    aManager->getDelegate()->didReceiveReadRequest(*aManager, read);
    EXPECT_EQ(aManager->lastReadResult, std::optional<int32_t>(0x00));
    EXPECT_NE(pair.only(pair.a), nullptr) << "and the link goes on";
}

TEST(P2PBluetoothAirTest, ANotificationOfAnotherCharacteristicIsDroppedAndTheLinkGoesOn) {
    support::LogCapture log;
    BleWorld world;
    AirLinkedPair pair(world);
    auto ab = pair.only(pair.a);
    ASSERT_NE(ab, nullptr);
    AirHeard atA;
    ab->addListener(&atA);
    // B's radio notifies A of a characteristic A never subscribed to.
    pair.notifyAOutsideTheAir("0000aaaa-0000-1000-8000-00805f9b34fb");
    world.settle();
    EXPECT_TRUE(atA.received.empty()) << "nothing reaches the game";
    EXPECT_TRUE(log.contains("Unknown characteristic"));

    ASSERT_TRUE(pair.only(pair.b)->sendMessage(std::make_shared<RematchMessage>()));
    world.settle();
    ASSERT_EQ(atA.received.size(), 1u) << "the link's own messages still arrive whole";
    EXPECT_EQ(atA.received[0]->type, P2PMessageType::RematchMessage);
    EXPECT_TRUE(log.contains("DEBG Connection found"));
    ab->removeListener(&atA);
}

TEST(P2PBluetoothAirTest, AnEmptyBodyIsAcceptedAndNothingGoesOutWhileADroppedOneIsReportedSo) {
    BleWorld world;
    AirLinkedPair pair(world);
    auto ab = pair.only(pair.a);
    ASSERT_NE(ab, nullptr);
    int notifications = 0;
    world.air.setLossRule([&](const std::string&, const std::string&, const Bytes&) {
        ++notifications;
        return false;
    });
    EXPECT_TRUE(ab->sendData(std::vector<uint8_t>{})) << "nothing to send is nothing lost";
    world.settle();
    EXPECT_EQ(notifications, 0) << "not even a header and a footer";
    EXPECT_FALSE(ab->sendData(std::vector<uint8_t>(P2PBluetoothConnection::MAX_BODY_BYTES + 1, 'x'))) << "a body dropped";
    world.settle();
    EXPECT_EQ(notifications, 0);
}

TEST(P2PBluetoothAirTest, ANotificationForALinkAlreadyClosedReachesNoOne) {
    support::LogCapture log;
    BleWorld world;
    AirLinkedPair pair(world);
    auto ab = pair.only(pair.a);
    ASSERT_NE(ab, nullptr);
    AirHeard atA;
    ab->addListener(&atA);
    // A's player leaves; a message B's radio sent just before still comes in on the transfer
    // characteristic.
    pair.a.manager->closeConnections({ab});
    world.settle();
    pair.notifyAOutsideTheAir(P2PIOSBluetoothAdapter::TRANSFER_CHARACTERISTIC_UUID);
    world.settle();
    EXPECT_TRUE(atA.received.empty());
    EXPECT_EQ(ab->getState(), P2PConnection::State::CLOSED);
    EXPECT_TRUE(pair.a.manager->getConnections().empty());
    EXPECT_TRUE(log.contains("Found 0 connections!"));
    ab->removeListener(&atA);
}

TEST(P2PBluetoothAirTest, APhoneWhoseBluetoothIsOffIsNeitherSeenNorSearchingUntilItIsOn) {
    support::LogCapture log;
    BleWorld world;
    auto& a = world.addPhone("A");
    auto& b = world.addPhone("B");
    world.air.setPowered(a.adapter->getAddress(), false);
    a.manager->start();
    b.manager->start();
    EXPECT_EQ(log.count("Not powered on"), 4) << "each phone's scan and advertising wait for the radio";
    EXPECT_FALSE(a.adapter->isSearchingForDevices());
    EXPECT_FALSE(a.adapter->isVisibleToOtherDevices());
    world.settle();
    EXPECT_TRUE(b.adapter->isSearchingForDevices()) << "B's radio came on";
    EXPECT_TRUE(b.adapter->isVisibleToOtherDevices());
    EXPECT_FALSE(a.adapter->isSearchingForDevices()) << "A's did not";
    EXPECT_FALSE(a.adapter->isVisibleToOtherDevices());
    EXPECT_FALSE(airOffers(b, a.adapter->getAddress())) << "B is not offered A";
    EXPECT_FALSE(airOffers(a, b.adapter->getAddress()));

    world.air.setPowered(a.adapter->getAddress(), true);
    world.settle();
    EXPECT_TRUE(a.adapter->isSearchingForDevices()) << "what was asked before is done once the radio is on";
    EXPECT_TRUE(a.adapter->isVisibleToOtherDevices());
    EXPECT_TRUE(airOffers(b, a.adapter->getAddress()));
    EXPECT_TRUE(airOffers(a, b.adapter->getAddress()));
}

TEST(P2PBluetoothAirTest, SearchSwitchedOffWhileNoScanRunsStaysOffWhenTheRadioComesBack) {
    support::LogCapture log;
    BleWorld world;
    auto& a = world.addPhone("A");
    world.startAll();
    ASSERT_TRUE(a.adapter->isSearchingForDevices());
    // Bluetooth goes off; the player switches searching off before the phone has heard of it.
    world.air.setPowered(a.adapter->getAddress(), false);
    a.adapter->setSearchForDevices(false);
    EXPECT_TRUE(log.contains("Not scanning"));
    world.settle();
    world.air.setPowered(a.adapter->getAddress(), true);
    auto& c = world.addPhone("C");
    c.manager->start();
    world.settle();
    EXPECT_FALSE(a.adapter->isSearchingForDevices()) << "the player's choice holds";
    EXPECT_TRUE(a.adapter->isVisibleToOtherDevices()) << "visibility comes back";
    EXPECT_FALSE(airOffers(a, c.adapter->getAddress())) << "no new phone is found";
    EXPECT_TRUE(airOffers(c, a.adapter->getAddress()));
}

TEST(P2PBluetoothAirTest, ADeviceThatIsOnlyASubscriberIsNotConnectedTo) {
    support::LogCapture log;
    BleWorld world;
    AirLinkedPair pair(world);
    const auto before = pair.b.manager->getConnections();
    // A device made for A seen as a subscriber of B (a remote central) has nothing to connect to.
    struct Told : P2PBluetoothDeviceListener {
        void connectionAboutToBeCreated() override { ++count; }
        int count = 0;
    } told;
    auto centralManager = std::dynamic_pointer_cast<P2PBluetoothDevice>(pair.b.deviceFor(pair.a))->getCentralManager();
    P2PBluetoothDevice subscriber(centralManager, std::make_shared<platform::bluetooth::RemoteCentral>(pair.a.adapter->getAddress()),
                                  nullptr);
    subscriber.addListener(&told);
    subscriber.connect();
    world.settle();
    EXPECT_EQ(told.count, 0) << "no one is told a link is coming";
    EXPECT_EQ(pair.b.manager->getConnections(), before) << "no new link";
    EXPECT_TRUE(log.contains("Incoming connection!"));
}

// A lobby that searches again and again finds the same phones each time: the phone holds no more
// for it than it did, and links as before.
TEST(P2PBluetoothAirTest, FindingTheSamePhonesAgainAndAgainHoldsNothingMore) {
    support::LogCapture log;
    BleWorld world;
    auto& a = world.addPhone("A");
    auto& b = world.addPhone("B");
    world.addPhone("C");
    world.startAll();
    const auto searchAgain = [&] {
        a.adapter->setSearchForDevices(false);
        a.adapter->setSearchForDevices(true);
        world.settle();
        log.recorder().clear();
    };
    for (int i = 0; i < 10; ++i) searchAgain();
    const size_t heap = doz::support::heapInUse();
    for (int i = 0; i < 300; ++i) searchAgain();
    const size_t heapAfter = doz::support::heapInUse();
    const size_t grown = heapAfter > heap ? heapAfter - heap : 0;
    EXPECT_LT(grown, 300u * 16u) << "bytes held after 300 searches";
    EXPECT_EQ(a.manager->getDevices().size(), 2u) << "B and C, each found again in place of its older entry";
    a.deviceFor(b)->connect();
    world.settle();
    EXPECT_EQ(a.manager->getConnections().size(), 1u);
    EXPECT_EQ(b.manager->getConnections().size(), 1u);
}

// When a phone's adapter goes, no radio handle keeps the callbacks it gave them: also the handle
// that only a link leads to, once the radio reported the linked phone again under a fresh handle
// (the listed device holds that one). A value the other phone still sends over the link reaches
// nothing that is gone.
TEST(P2PBluetoothAirTest, WhenTheAdapterGoesNoHandleKeepsItsCallbacks) {
    BleWorld world;
    AirLinkedPair pair(world);
    auto link = std::dynamic_pointer_cast<P2PBluetoothConnection>(pair.only(pair.a));
    ASSERT_NE(link, nullptr);
    const std::shared_ptr<RemotePeripheral> linked = link->getPeripheral();
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked->getDelegate(), nullptr);
    auto aCentral = world.air.centralManager(pair.a.adapter->getAddress());
    ASSERT_NE(aCentral, nullptr);
    const auto fresh = std::make_shared<RemotePeripheral>(world.air, aCentral->getRadio(), pair.b.adapter->getAddress(), "B's phone");
    aCentral->getDelegate()->didDiscoverPeripheral(*aCentral, fresh, "B's phone", -50);
    auto listed = std::dynamic_pointer_cast<P2PBluetoothDevice>(pair.a.deviceFor(pair.b));
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->getPeripheral(), fresh) << "the device listed now holds the fresh handle";
    ASSERT_EQ(pair.only(pair.a), link) << "and the link goes on";
    listed.reset();
    link.reset();

    const std::weak_ptr<P2PIOSBluetoothAdapter> adapter = pair.a.adapter;
    pair.a.lobby.reset();
    pair.a.manager.reset();
    pair.a.adapter.reset();
    ASSERT_TRUE(adapter.expired());
    EXPECT_EQ(fresh->getDelegate(), nullptr);
    EXPECT_EQ(linked->getDelegate(), nullptr) << "the handle only the link led to";

    auto ba = pair.only(pair.b);
    ASSERT_NE(ba, nullptr);
    ASSERT_TRUE(ba->sendMessage(std::make_shared<RematchMessage>()));
    world.settle();
}

TEST(P2PBluetoothAirTest, ALookupWithoutAnAddressFindsNoDevice) {
    support::LogCapture log;
    BleWorld world;
    AirLinkedPair pair(world);
    ASSERT_FALSE(pair.a.manager->getDevices().empty());
    EXPECT_EQ(pair.a.adapter->findDeviceByAddress(""), nullptr);
    EXPECT_TRUE(log.contains("No address"));
    EXPECT_NE(pair.a.adapter->findDeviceByAddress(pair.b.adapter->getAddress()), nullptr);
    EXPECT_TRUE(log.contains("DEBG centralManager: CentralManager[")) << "each device made names its central manager";
    // A connection that holds neither remote handle leads to no device, and says so.
    const auto nowhere = std::make_shared<P2PBluetoothConnection>(pair.a.adapter->getContext(), false, nullptr, nullptr, nullptr);
    EXPECT_EQ(pair.a.adapter->findDeviceForConnection(nowhere), nullptr);
    EXPECT_TRUE(log.contains("ERRO GetDeviceByRemoteDevice. No central nor peripheral!"));
}

TEST(P2PBluetoothAirTest, TwoPhonesThatPickEachOtherAtOnceMakeOneLinkTheLowerAddressYields) {
    BleWorld world;
    auto& a = world.addPhone("A");
    auto& b = world.addPhone("B");
    world.startAll();
    ASSERT_LT(a.adapter->getAddress(), b.adapter->getAddress());
    a.deviceFor(b)->connect();
    b.deviceFor(a)->connect();
    world.settle();
    const auto atA = a.manager->getConnections();
    const auto atB = b.manager->getConnections();
    ASSERT_EQ(atA.size(), 1u);
    ASSERT_EQ(atB.size(), 1u);
    EXPECT_TRUE(atA[0]->isIncoming()) << "A, the lower address, yields";
    EXPECT_TRUE(atB[0]->isOutgoing()) << "B keeps the link it opened";
    EXPECT_EQ(atA[0]->getState(), P2PConnection::State::CONNECTED);
    EXPECT_EQ(atA[0]->getRemoteDeviceId(), "B");
    EXPECT_EQ(atB[0]->getRemoteDeviceId(), "A");

    AirHeard heardByA;
    AirHeard heardByB;
    atA[0]->addListener(&heardByA);
    atB[0]->addListener(&heardByB);
    auto challenge = std::make_shared<ChallengeRequest>();
    challenge->variation = zindo::enums::ZindoVariation::Standard;
    ASSERT_TRUE(atB[0]->sendMessage(challenge));
    ASSERT_TRUE(atA[0]->sendMessage(std::make_shared<RematchMessage>()));
    world.settle();
    ASSERT_EQ(heardByA.received.size(), 1u) << "the challenge reaches the phone that yielded";
    EXPECT_EQ(heardByA.received[0]->type, P2PMessageType::ChallengeRequest);
    ASSERT_EQ(heardByB.received.size(), 1u);
    atA[0]->removeListener(&heardByA);
    atB[0]->removeListener(&heardByB);
}

}  // namespace
}  // namespace nubo::core::p2p
