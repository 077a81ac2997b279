#include "platform/bluetooth/Radio.h"

#include <gtest/gtest.h>

namespace platform::bluetooth {
namespace {

/// Records what one phone's managers are told.
struct RadioEvents : CentralManagerDelegate, PeripheralManagerDelegate, PeripheralDelegate {
    void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& peripheral, const std::string& name, int32_t) override {
        discovered.push_back(peripheral->getIdentifier() + "/" + name);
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

    std::string name;
    std::shared_ptr<Characteristic> characteristic = std::make_shared<Characteristic>("chr", Characteristic::PROPERTY_NOTIFY);
    std::vector<std::string> discovered;
    std::shared_ptr<RemotePeripheral> lastPeripheral;
    std::shared_ptr<RemoteCentral> subscriber;
    std::vector<Bytes> values;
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

}  // namespace
}  // namespace platform::bluetooth
