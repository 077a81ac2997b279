/*
 * Links two simulated phones over a simulated radio and checks what arrives at the other side,
 * then tests the framing and the adapter's helpers without a link. A linked test builds a
 * BleWorld, lets LinkedPair find and connect the phones, and takes a side's connection through
 * onlyConnection. After an action the test calls settle or advance before it looks at the result.
 * The air's loss rule is given the value of a notification and drops it by returning true, so a
 * rule that returns false serves as a plain recorder of the traffic.
 */
#include <gtest/gtest.h>

#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothConnection.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::p2p {
namespace {

using support::BlePhone;
using support::BleWorld;

// Registered by address with a connection that outlives it, so the tests take it off with
// removeListener before they end.
struct ReceivedMessages : P2PConnection::Listener {
    void messageReceived(const std::shared_ptr<P2PMessage>& message) override { received.push_back(message); }
    std::vector<std::shared_ptr<P2PMessage>> received;
};

// Null both for no connection and for more than one, so a check against null also catches a link
// that was made twice.
std::shared_ptr<P2PConnection> onlyConnection(BlePhone& phone) {
    const auto connections = phone.manager->getConnections();
    return connections.size() == 1 ? connections.front() : nullptr;
}

/// Two phones that found each other, with A linked to B.
struct LinkedPair {
    // When A has not found B, deviceFor gives null and no link is made; the tests notice that
    // through the null of onlyConnection. The last settle lets the handshake finish, so both
    // connections are ready for use once the constructor returns. A is the side that connects,
    // which makes its connection the outgoing one.
    explicit LinkedPair(BleWorld& world) : a(world.addPhone("A")), b(world.addPhone("B")) {
        world.startAll();
        auto device = a.deviceFor(b);
        if (device != nullptr) device->connect();
        world.settle();
    }
    BlePhone& a;
    BlePhone& b;
};

TEST(P2PBluetoothTest, TwoPhonesLinkWithPingAndPongAndExchangeMessages) {
    support::LogCapture log;
    BleWorld world;
    LinkedPair pair(world);
    EXPECT_TRUE(pair.a.adapter->isSearchingForDevices() == false) << "connecting stops the scan";
    EXPECT_TRUE(pair.b.adapter->isVisibleToOtherDevices());
    auto ab = onlyConnection(pair.a);
    auto ba = onlyConnection(pair.b);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(ba, nullptr);
    EXPECT_TRUE(ab->isOutgoing());
    EXPECT_TRUE(ba->isIncoming());
    EXPECT_EQ(ab->getState(), P2PConnection::State::CONNECTED);
    EXPECT_EQ(ab->getRemoteDeviceId(), "B");
    EXPECT_EQ(ba->getRemoteDeviceId(), "A");
    // One ping and one pong in the whole world: the handshake runs once for the link, not once for
    // each phone.
    EXPECT_EQ(log.count("PingReceived"), 1);
    EXPECT_EQ(log.count("PongReceived"), 1);

    ReceivedMessages atB;
    ba->addListener(&atB);
    auto message = std::make_shared<ReadyToStartResponse>();
    message->gsid = std::string(300, 'g');
    message->result = true;
    std::vector<size_t> sizes;
    // Loses nothing and only notes the size of the values. It is set after the handshake, so the
    // sizes belong to this one message.
    world.air.setLossRule([&](const std::string&, const std::string&, const platform::bluetooth::Bytes& value) {
        sizes.push_back(value.size());
        return false;
    });
    ASSERT_TRUE(ab->sendMessage(message));
    world.settle();
    ASSERT_EQ(atB.received.size(), 1u);
    auto back = std::dynamic_pointer_cast<ReadyToStartResponse>(atB.received.front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gsid, message->gsid);
    const size_t length = message->toJson().size();
    // Body pieces rounded up, plus header and footer. A body of 345 bytes gives (345 + 19) / 20 =
    // 18 pieces and 20 notifications, the last piece holding 345 % 20 = 5 bytes; at 340 bytes the
    // remainder is 0 and the last of 17 pieces is a full 20.
    ASSERT_EQ(sizes.size(), (length + 19) / 20 + 2);
    EXPECT_EQ(sizes.front(), 6u);
    EXPECT_EQ(sizes.back(), 6u);
    EXPECT_EQ(sizes[sizes.size() - 2], length % 20 == 0 ? 20 : length % 20);
    EXPECT_TRUE(log.contains("UpdateValue failed.")) << "a long body fills the transmit queue and resumes when it drains";
    ba->removeListener(&atB);
}

TEST(P2PBluetoothTest, LostChunksDropOnlyTheirMessage) {
    support::LogCapture log;
    BleWorld world;
    LinkedPair pair(world);
    auto ab = onlyConnection(pair.a);
    auto ba = onlyConnection(pair.b);
    ASSERT_TRUE(ab && ba);
    ReceivedMessages atB;
    ba->addListener(&atB);
    // Limits the loss to the first 39 values on the air, so the rule cannot go on eating footers.
    int notifications = 0;
    world.air.setLossRule([&](const std::string&, const std::string&, const platform::bluetooth::Bytes& value) {
        ++notifications;
        // Loses the footer of the first message.
        return notifications < 40 && value == platform::bluetooth::Bytes{'=', 'Y', 'Y', 'Y', 'Y', '='};
    });
    ab->sendMessage(std::make_shared<RematchMessage>());
    world.settle();
    // The second message needs its footer, so the rule goes first. B still holds the body of the
    // first message open at this point, and the new header makes it drop that body and begin
    // afresh; joining the two would lose both.
    world.air.setLossRule({});
    ab->sendMessage(std::make_shared<RematchMessage>());
    world.settle();
    EXPECT_EQ(atB.received.size(), 1u) << "the second message restarts the body at its header";
    EXPECT_TRUE(log.contains("Header inside a message. Starting again"));
    ba->removeListener(&atB);
}

TEST(P2PBluetoothTest, DroppedLinkClosesBothSides) {
    BleWorld world;
    LinkedPair pair(world);
    auto ab = onlyConnection(pair.a);
    auto ba = onlyConnection(pair.b);
    ASSERT_TRUE(ab && ba);
    // Cuts the radio link beneath both connections without a close call on either; they learn of
    // it during settle.
    world.air.dropLink(pair.a.adapter->getAddress(), pair.b.adapter->getAddress());
    world.settle();
    EXPECT_EQ(ab->getState(), P2PConnection::State::CLOSED);
    EXPECT_EQ(ba->getState(), P2PConnection::State::CLOSED);
    EXPECT_TRUE(pair.a.manager->getConnections().empty());
    EXPECT_TRUE(pair.b.manager->getConnections().empty());
    // A closed connection refuses data with false, although the caller still holds a pointer to
    // it.
    EXPECT_FALSE(ab->sendData(std::vector<uint8_t>{1}));
}

TEST(P2PBluetoothTest, DelayedNotificationsArriveWhenTheirTimeComes) {
    BleWorld world;
    LinkedPair pair(world);
    auto ab = onlyConnection(pair.a);
    auto ba = onlyConnection(pair.b);
    ASSERT_TRUE(ab && ba);
    ReceivedMessages atB;
    ba->addListener(&atB);
    world.air.setNotificationDelay(500);
    ab->sendMessage(std::make_shared<RematchMessage>());
    world.settle();
    EXPECT_TRUE(atB.received.empty());
    // Bounded at 40 steps of 500, that is 20000 on the world's clock, so a message that never
    // comes fails the test and does not hang it.
    for (int i = 0; i < 40 && atB.received.empty(); ++i) world.advance(500);
    EXPECT_EQ(atB.received.size(), 1u);
    ba->removeListener(&atB);
}

// The chunks around a body on the air are the connection's markers.
TEST(P2PBluetoothFramingTest, ABodyTravelsBetweenTheConnectionsMarkers) {
    BleWorld world;
    LinkedPair pair(world);
    auto ab = onlyConnection(pair.a);
    ASSERT_NE(ab, nullptr);
    std::vector<std::string> values;
    world.air.setLossRule([&](const std::string&, const std::string&, const platform::bluetooth::Bytes& value) {
        values.emplace_back(value.begin(), value.end());
        return false;
    });
    ASSERT_TRUE(ab->sendMessage(std::make_shared<RematchMessage>()));
    world.settle();
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), P2PBluetoothConnection::DATA_HEADER);
    EXPECT_EQ(values.back(), P2PBluetoothConnection::DATA_FOOTER);
    EXPECT_EQ(values.front(), "=XXXX=");
    EXPECT_EQ(values.back(), "=YYYY=");
    values.clear();
    // Goes in as raw data, past sendMessage, to show that control words get no framing of their
    // own. Just the first three values are compared, since B may react to the ping and more
    // traffic may follow.
    ab->sendData(std::span(reinterpret_cast<const uint8_t*>(P2PBluetoothConnection::DATA_PING.data()), 6));
    world.settle();
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 3), (std::vector<std::string>{"=XXXX=", "=PING=", "=YYYY="}))
        << "a control word is framed as any body";
    EXPECT_EQ(P2PBluetoothConnection::DATA_PONG, "=PONG=");
}

TEST(P2PBluetoothFramingTest, PiecesOfTwentyBytes) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;
    };
    for (const Case& c : {Case{1, {1}}, Case{20, {20}}, Case{21, {20, 1}}, Case{45, {20, 20, 5}}}) {
        P2PBluetoothConnection::Message message(std::vector<uint8_t>(c.length, 'x'));
        std::vector<size_t> pieces;
        // Reading a piece does not move past it; incOffset does. With 45 bytes the offsets are 0,
        // 20 and 40, the pieces 20, 20 and 5, and at offset 45 there is no further piece.
        while (auto chunk = message.getNextChunk()) {
            pieces.push_back(chunk->size());
            message.incOffset(static_cast<int64_t>(chunk->size()));
        }
        EXPECT_EQ(pieces, c.pieces) << c.length;
        EXPECT_TRUE(message.isAtEnd());
    }
}

TEST(P2PBluetoothFramingTest, ReassemblyChecksWhatComesFromTheAir) {
    support::LogCapture log;
    using Incoming = P2PBluetoothConnection::IncomingMessage;
    const auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // Without a header first, nothing is collected.
    Incoming early;
    EXPECT_FALSE(early.append(bytes("body")));
    EXPECT_TRUE(log.contains("Discarding data. Expected header!"));
    Incoming oversized;
    ASSERT_TRUE(oversized.append(bytes("=XXXX=")));
    EXPECT_FALSE(oversized.append(std::vector<uint8_t>(21, 'x'))) << "a notification longer than a piece";
    Incoming big;
    ASSERT_TRUE(big.append(bytes("=XXXX=")));
    bool accepted = true;
    // Sends one piece more than a whole-number share of the limit, which always passes it: with a
    // limit of 100 the loop would offer 6 pieces, 120 bytes. It stops at the first refusal.
    for (size_t i = 0; accepted && i <= P2PBluetoothConnection::MAX_BODY_BYTES / 20; ++i) accepted = big.append(std::vector<uint8_t>(20, 'x'));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(big.getData().empty()) << "the partial body is dropped";
    Incoming normal;
    ASSERT_TRUE(normal.append(bytes("=XXXX=")));
    ASSERT_TRUE(normal.append(bytes("ab")));
    ASSERT_TRUE(normal.append(bytes("=YYYY=")));
    EXPECT_TRUE(normal.isComplete());
    EXPECT_EQ(normal.getData(), bytes("ab"));
    // Once the footer has come the message is closed, so later data cannot change a body that is
    // already complete.
    EXPECT_FALSE(normal.append(bytes("c")));
}

TEST(P2PBluetoothAdapterTest, AddressAndAttributeRequests) {
    support::LogCapture log;
    // The first twelve hexadecimal digits of the UUID, in pairs, make the address; the rest is not
    // used.
    EXPECT_EQ(P2PIOSBluetoothAdapter::addressFromUuid("3fa2c4d1-9b7e-4000-8000-000000000000"), "3f:a2:c4:d1:9b:7e");
    platform::bluetooth::ReadRequest request;
    request.value = platform::bluetooth::Bytes(10, 1);
    request.offset = 0;
    EXPECT_EQ(P2PIOSBluetoothAdapter::getATTRequestData(&request)->size(), 10u);
    // An offset equal to the length is a valid read of nothing, which is how a reader of a long
    // value learns that it has everything. One past that is an error and gives no data at all, so
    // empty and absent must stay distinct.
    request.offset = 10;
    EXPECT_TRUE(P2PIOSBluetoothAdapter::getATTRequestData(&request)->empty());
    request.offset = 11;
    EXPECT_FALSE(P2PIOSBluetoothAdapter::getATTRequestData(&request));
    EXPECT_TRUE(log.contains("Offset out of range: 11. Length: 10"));
    EXPECT_EQ(P2PIOSBluetoothAdapter::nsErrorToString(platform::bluetooth::Error{7, "gone"}), "Error: 7 (gone)");
}

TEST(P2PBluetoothAdapterTest, AManagerIsPoweredOnOnlyOnceItReportsItsRadioOn) {
    using platform::bluetooth::CentralManager;
    using platform::bluetooth::PeripheralManager;
    // Declared before the air, whose clock function refers to it.
    int64_t now = 0;
    platform::bluetooth::Air air([&] { return now; });
    // The casts choose between the two overloads; a bare nullptr would be ambiguous.
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(static_cast<const CentralManager*>(nullptr)));
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(static_cast<const PeripheralManager*>(nullptr)));
    const auto central = air.createCentralManager("a", nullptr);
    const auto peripheral = air.createPeripheralManager("a", nullptr);
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(central.get())) << "a new manager has not reported yet";
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(peripheral.get()));
    air.step();
    EXPECT_TRUE(P2PIOSBluetoothAdapter::isManagerPoweredOn(central.get()));
    EXPECT_TRUE(P2PIOSBluetoothAdapter::isManagerPoweredOn(peripheral.get()));
    // Switching the radio off is reported in the same way as switching it on, with the next step.
    air.setPowered("a", false);
    air.step();
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(central.get()));
    EXPECT_FALSE(P2PIOSBluetoothAdapter::isManagerPoweredOn(peripheral.get()));
}

}  // namespace
}  // namespace nubo::core::p2p
