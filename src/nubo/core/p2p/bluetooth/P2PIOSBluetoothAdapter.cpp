/*
 * Finds other phones by scanning and advertising at once, and builds two-way links from two
 * one-way subscriptions. A dialled phone's characteristic is subscribed to, which makes an
 * outgoing connection; the other phone answers the subscription with an incoming connection and
 * dials back. When that second subscription arrives, the first phone sends a ping, and the pong
 * completes the set-up. The delegates receive the radio's events and act on the adapter's shared
 * list of connections, where phones are matched by identifier. The managers must exist before
 * scanning or advertising can begin, and requests made before power-on are remembered in flags.
 */
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"

#include <algorithm>

#include "doz/Preferences.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothConnection.h"
#include "nubo/core/p2p/bluetooth/P2PBluetoothDevice.h"
#include "platform/bluetooth/AirLink.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::core::p2p {

using logger::Log;
using platform::bluetooth::CentralManager;
using platform::bluetooth::Characteristic;
using platform::bluetooth::ManagerState;
using platform::bluetooth::PeripheralManager;
using platform::bluetooth::RemoteCentral;
using platform::bluetooth::RemotePeripheral;
using platform::bluetooth::Service;

namespace {

// Result codes of the Bluetooth attribute protocol, used to answer read requests.
constexpr int32_t bleAttSuccess = 0x00;
constexpr int32_t bleAttUnlikelyError = 0x0E;

// A missing handle gives nullopt rather than an empty string, so bleMatches can tell "no handle"
// from an identifier.
std::optional<std::string> bleIdentifier(const std::shared_ptr<RemoteCentral>& central) {
    return central ? std::optional<std::string>(central->getIdentifier()) : std::nullopt;
}

std::optional<std::string> bleIdentifier(const std::shared_ptr<RemotePeripheral>& peripheral) {
    return peripheral ? std::optional<std::string>(peripheral->getIdentifier()) : std::nullopt;
}

/// A remote's identifier as log lines show it: the other radio chose it.
std::string bleText(const std::optional<std::string>& text) { return text ? p2pLogText(*text) : std::string("null"); }

/// The line of an event that only reports: its error as a warning, else an empty debug line.
void bleReport(const std::optional<platform::bluetooth::Error>& error) {
    if (error) {
        Log::w(P2PIOSBluetoothAdapter::nsErrorToString(error));
    } else {
        Log::d("");
    }
}

/// Whether the handles of one side name the phone c or p.
bool bleMatches(const std::shared_ptr<RemoteCentral>& central, const std::shared_ptr<RemotePeripheral>& peripheral,
                const std::optional<std::string>& c, const std::optional<std::string>& p) {
    const auto mine = {bleIdentifier(central), bleIdentifier(peripheral)};
    for (const auto& id : mine) {
        // Each of the two own identifiers is held against both c and p, because a phone first seen
        // as a peripheral may later turn up as a central under the same identifier. An absent
        // identifier matches nothing, so two missing handles do not make a match.
        if (id && ((c && *id == *c) || (p && *id == *p))) return true;
    }
    return false;
}

}  // namespace

// A manager that does not exist yet counts as switched off, so callers need no separate null test.
template <typename Manager>
bool P2PIOSBluetoothAdapter::isManagerPoweredOn(const Manager* manager) {
    return manager != nullptr && manager->getState() == ManagerState::PoweredOn;
}
// The template is defined in this source file, so the two manager types it serves are instantiated
// here for use from elsewhere.
template bool P2PIOSBluetoothAdapter::isManagerPoweredOn(const CentralManager* manager);
template bool P2PIOSBluetoothAdapter::isManagerPoweredOn(const PeripheralManager* manager);

// Ends the handshake for both sides: a ping makes this phone answer and report the connection as
// created, a pong makes it report its own connection as accepted.
class P2PIOSBluetoothAdapter::ControlHandler : public P2PBluetoothConnectionControlHandler {
public:
    explicit ControlHandler(P2PIOSBluetoothAdapter& adapter) : adapter(adapter) {}
    void pingReceived(const std::shared_ptr<P2PBluetoothConnection>& connection) override {
        // On an incoming connection the ping is the expected next step. On an outgoing one it
        // means that the other phone dialled as well, and yields decides which of the two links
        // keeps its direction. Whoever does not yield sends no pong and waits for the other's.
        if (connection->isOutgoing() && !yields(*connection)) {
            Log::i("Ping on an outgoing connection: both phones picked each other. The other phone yields");
            return;
        }
        connection->sendPong();
        adapter.connectionCreated(connection);
    }
    /// Two players who pick each other at once each open a link and send the ping on it, so the
    /// ping arrives on an outgoing link. The phone with the lower address yields: its link is
    /// the incoming one, answered and reported as created; the other keeps its link as the
    /// outgoing one and hears the answer. The phones see each other under their addresses, so
    /// both come to the same decision.
    bool yields(P2PBluetoothConnection& connection) {
        // An outgoing connection has its peripheral from the start, so the central is only the
        // fallback.
        const auto remote = connection.getPeripheral() != nullptr ? bleIdentifier(connection.getPeripheral())
                                                                  : bleIdentifier(connection.getCentral());
        // A plain string comparison. Between 0a:11:22:33:44:55 and 1b:11:22:33:44:55 the first
        // phone finds its address lower and yields, while the second finds the opposite and keeps
        // its link. Without a known remote identifier the link is kept too.
        if (!remote || !(adapter.getAddress() < *remote)) return false;
        Log::i("Ping on an outgoing connection: both phones picked each other. Yielding to " + p2pLogText(*remote));
        // Must come before the pong and the report in pingReceived, so that the connection is
        // already incoming when it is reported as created.
        connection.yieldToRemote();
        return true;
    }
    void pongReceived(const std::shared_ptr<P2PBluetoothConnection>& connection) override { adapter.connectionAccepted(connection); }
    P2PIOSBluetoothAdapter& adapter;
};

// Carries a device's notice to the adapter. It holds plain references, so it has to go when its
// device goes; createP2PBluetoothDevice clears out the listeners of expired devices.
class P2PIOSBluetoothAdapter::DeviceListener : public P2PBluetoothDeviceListener {
public:
    DeviceListener(P2PIOSBluetoothAdapter& adapter, P2PBluetoothDevice& device) : adapter(adapter), device(device) {}
    void connectionAboutToBeCreated() override { adapter.handleConnectionAboutToBeCreated(device.getPeripheral()); }
    P2PIOSBluetoothAdapter& adapter;
    P2PBluetoothDevice& device;
};

// Events of the scanning and dialling side. It refers back to the adapter, which owns it.
class P2PIOSBluetoothAdapter::CentralDelegate : public platform::bluetooth::CentralManagerDelegate {
public:
    explicit CentralDelegate(P2PIOSBluetoothAdapter& adapter) : adapter(adapter) {}

    void didUpdateState(CentralManager& manager) override {
        Log::d("State: " + std::to_string(static_cast<int>(manager.getState())));
        // A scan asked for while the radio was off could not start then. The flag scanForDevices
        // kept the wish, and it is carried out here once power is on.
        if (isManagerPoweredOn(&manager) && adapter.scanForDevices) adapter.startDeviceDiscovery();
        // Also needed when the radio goes off, since scanning may have ended without a call from
        // this adapter.
        adapter.updateDeviceStates();
    }
    void willRestoreState(CentralManager&) override { Log::d(""); }
    void didDiscoverPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& peripheral,
                               const std::string& advertisedName, int32_t) override {
        if (peripheral == nullptr) {
            Log::e("No Peripheral");
            return;
        }
        Log::d("Desc: " + p2pLogText(peripheral->description()) + ". Advertisement: " + p2pLogText(advertisedName));
        Log::d("BEG: didDiscoverPeripheral.deviceFound");
        // Each report builds a new device object with its own listener. The manager is passed as a
        // shared_ptr, so it has to be owned by one for shared_from_this to work.
        adapter.deviceFound(adapter.createP2PBluetoothDevice(manager.shared_from_this(), nullptr, peripheral));
        Log::d("END: didDiscoverPeripheral.deviceFound");
    }
    void didConnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& peripheral) override {
        Log::d("");
        // A radio link alone is not yet a connection: the object is made later, in
        // didDiscoverCharacteristics, once the transfer characteristic is found.
        adapter.handleConnectionCreated(peripheral);
    }
    void didFailToConnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& peripheral,
                                    const std::optional<platform::bluetooth::Error>& error) override {
        if (error) Log::w(nsErrorToString(error));
        Log::d("");
        adapter.handleConnectionFailedToBeCreated(peripheral);
    }
    void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<RemotePeripheral>& peripheral,
                                 const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
        } else {
            Log::d("");
        }
        // Runs with or without an error, so an orderly disconnect and a lost phone both close what
        // is left of the connection.
        adapter.handlePeripheralLost(peripheral);
    }

    P2PIOSBluetoothAdapter& adapter;
};

// One object serves all peripherals that this adapter made devices for, so the methods tell the
// phones apart by the peripheral passed in. Most events are only logged; the discovery of services
// and characteristics and the arrival of values drive the link.
class P2PIOSBluetoothAdapter::PeripheralDelegate : public platform::bluetooth::PeripheralDelegate {
public:
    explicit PeripheralDelegate(P2PIOSBluetoothAdapter& adapter) : adapter(adapter) {}

    void didUpdateName(RemotePeripheral& peripheral) override { Log::d("Name: " + p2pLogText(peripheral.getName())); }
    void didModifyServices(RemotePeripheral& peripheral, const std::vector<std::shared_ptr<Service>>& invalidated) override {
        Log::d("Name: " + p2pLogText(peripheral.getName()));
        for (const auto& service : invalidated) {
            if (service != nullptr) Log::d(p2pLogText(service->description()));
        }
    }
    void didUpdateRSSI(RemotePeripheral&, const std::optional<platform::bluetooth::Error>& error) override { bleReport(error); }
    void didReadRSSI(RemotePeripheral&, int32_t, const std::optional<platform::bluetooth::Error>& error) override { bleReport(error); }
    void didDiscoverIncludedServices(RemotePeripheral&, const std::shared_ptr<Service>&,
                                     const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void didWriteValue(RemotePeripheral&, const std::shared_ptr<Characteristic>&, const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void didUpdateNotificationState(RemotePeripheral&, const std::shared_ptr<Characteristic>&,
                                    const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void didDiscoverDescriptors(RemotePeripheral&, const std::shared_ptr<Characteristic>&,
                                const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void didUpdateDescriptorValue(RemotePeripheral&, const platform::bluetooth::Descriptor&,
                                  const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void didWriteDescriptorValue(RemotePeripheral&, const platform::bluetooth::Descriptor&,
                                 const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }
    void isReadyToSendWriteWithoutResponse(RemotePeripheral&) override { Log::d("peripheralIsReadyToSendWrite"); }
    void didOpenChannel(RemotePeripheral&, const std::optional<platform::bluetooth::Channel>&,
                        const std::optional<platform::bluetooth::Error>& error) override {
        bleReport(error);
    }

    void didDiscoverServices(RemotePeripheral& peripheral, const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
            return;
        }
        Log::d("");
        // Asks for the transfer characteristic alone. The answer comes for one service at a time
        // in didDiscoverCharacteristics.
        for (const auto& service : peripheral.getServices()) {
            peripheral.discoverCharacteristics({TRANSFER_CHARACTERISTIC_UUID}, service);
        }
    }

    void didDiscoverCharacteristics(RemotePeripheral& peripheral, const std::shared_ptr<Service>& service,
                                    const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
            return;
        }
        Log::d("");
        std::vector<std::shared_ptr<Characteristic>> found;
        for (const auto& characteristic : service->characteristics) {
            if (characteristic->uuid == TRANSFER_CHARACTERISTIC_UUID) {
                Log::i("Characteristic found: " + characteristic->uuid);
                found.push_back(characteristic);
            }
        }
        // The link is set up only on an unambiguous answer. With none or several matching
        // characteristics, no subscription and no connection is made for this service.
        if (found.size() != 1) {
            Log::w("FoundCharacteristics: " + std::to_string(found.size()) + " of 1");
            return;
        }
        const auto self = peripheral.shared_from_this();
        // The lookup compares identifiers, so it also finds an incoming connection that so far
        // knows this phone only as a central. That is the usual case when this phone is dialling
        // back.
        const auto existing = adapter.getConnectionsByRemoteDevice(nullptr, self);
        if (existing.size() > 1) {
            Log::d("Found " + std::to_string(existing.size()) + " connections to peripheral");
            return;
        }
        if (existing.size() == 1) {
            Log::d("Found connection to peripheral");
            // Subscribing is what the other phone waits for: it sees this as centralDidSubscribe
            // and then sends the ping on its outgoing connection.
            for (const auto& characteristic : found) peripheral.setNotifyValue(true, characteristic);
            if (existing.front()->getPeripheral() == nullptr) {
                // didUpdateValue finds connections by their peripheral, so without this the ping
                // arriving on an incoming connection would reach nobody.
                existing.front()->setPeripheral(self);
                Log::d("Updated connection peripheral");
            }
            return;
        }
        Log::d("No connection found to peripheral");
        for (const auto& characteristic : found) peripheral.setNotifyValue(true, characteristic);
        adapter.addDeviceForConnectionIfNone(adapter.centralManager, nullptr, self);
        // Both the characteristic and the peripheral manager are this phone's own, because each
        // side sends by notifying from its own characteristic. The central stays unset until the
        // other phone subscribes, and queued messages wait for that.
        adapter.connections.push_back(P2PBluetoothConnection::createOutgoingConnection(
            adapter.getContext(), adapter.connectionControlHandler.get(), adapter.transferCharacteristic, adapter.peripheralManager,
            self));
    }

    void didUpdateValue(RemotePeripheral& peripheral, const std::shared_ptr<Characteristic>& characteristic,
                        const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
            return;
        }
        Log::d("");
        if (characteristic == nullptr) {
            Log::w("No characteristic");
            return;
        }
        // The value came from the other phone, which could repeat it at will, so the line goes
        // through the paced log.
        if (characteristic->uuid != TRANSFER_CHARACTERISTIC_UUID) {
            adapter.logPeerAttempt(false, "Unknown characteristic");
            return;
        }
        int count = 0;
        // Handling a chunk can complete a body and lead to a connection being closed, which
        // changes the adapter's list. The copy keeps the loop valid and the connections alive.
        const auto copy = adapter.connections;
        for (const auto& connection : copy) {
            // Identifiers are compared rather than pointers, so another handle for the same phone
            // still finds its connection.
            if (connection->getPeripheral() == nullptr || connection->getPeripheral()->getIdentifier() != peripheral.getIdentifier()) continue;
            Log::d("Connection found");
            connection->handleDataReceived(characteristic->value);
            ++count;
        }
        if (count != 1) Log::w("Found " + std::to_string(count) + " connections!");
    }

    P2PIOSBluetoothAdapter& adapter;
};

// Events of the side that offers the service: announcing it, noticing who subscribes and leaves,
// and passing on that the transmit queue has room.
class P2PIOSBluetoothAdapter::PeripheralManagerDelegate : public platform::bluetooth::PeripheralManagerDelegate {
public:
    explicit PeripheralManagerDelegate(P2PIOSBluetoothAdapter& adapter) : adapter(adapter) {}

    void didUpdateState(PeripheralManager& manager) override {
        Log::d("State: " + std::to_string(static_cast<int>(manager.getState())));
        // The service is registered first and advertising follows from didAddService, so a phone
        // that answers the advertisement finds the characteristic. The characteristic is the same
        // object that the connections send on.
        if (isManagerPoweredOn(&manager)) {
            auto service = std::make_shared<Service>(SERVICE_UUID, true);
            service->characteristics.push_back(adapter.transferCharacteristic);
            manager.addService(service);
        }
        adapter.updateDeviceStates();
    }
    void willRestoreState(PeripheralManager&) override { Log::d(""); }
    void didStartAdvertising(PeripheralManager&, const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
            return;
        }
        Log::d("");
        adapter.updateDeviceStates();
    }
    void didAddService(PeripheralManager&, const std::shared_ptr<Service>&, const std::optional<platform::bluetooth::Error>& error) override {
        if (error) {
            Log::w(nsErrorToString(error));
            return;
        }
        Log::d("");
        // Advertising that was asked for before the service stood is started here.
        if (adapter.advertise) adapter.startDeviceAdvertising();
    }

    void centralDidSubscribe(PeripheralManager&, const std::shared_ptr<RemoteCentral>& central,
                             const std::shared_ptr<Characteristic>& characteristic) override {
        Log::d("");
        if (central == nullptr || characteristic == nullptr) {
            Log::e("Null value(s)");
            return;
        }
        if (characteristic->uuid != TRANSFER_CHARACTERISTIC_UUID) {
            adapter.logPeerAttempt(true, "Unknown characteristic: " + p2pLogText(characteristic->uuid));
            return;
        }
        // Only a phone already on the device list is served, because the way back needs a device
        // to dial. A subscriber that has not been discovered is logged and gets no connection.
        const auto device = adapter.getDeviceByRemoteDevice(central, nullptr);
        if (device == nullptr) {
            adapter.logPeerAttempt(false, "Device not found for central " + p2pLogText(central->getIdentifier()));
            return;
        }
        const auto existing = adapter.getConnectionsByRemoteDevice(central, nullptr);
        for (const auto& connection : existing) {
            if (connection->getCentral() == nullptr) {
                // Done in a pass of its own before any ping: the central is the address that
                // notifications go to, and setting it also sends what has been waiting.
                connection->setCentral(central);
                Log::d("Updated connection central");
            }
        }
        for (const auto& connection : existing) {
            // An incoming connection already stands for this phone, so a repeated subscription
            // changes nothing. The ping is the job of the side that dialled.
            if (connection->isIncoming()) {
                Log::d("Found incoming connection from " + p2pLogText(central->getIdentifier()));
                return;
            }
            // The other phone's subscription completes the second direction of an outgoing
            // connection. When both players dialled, each phone comes here and pings, and
            // ControlHandler settles it.
            connection->sendPing();
        }
        if (!existing.empty()) {
            // The outgoing connection now runs both ways: a second, incoming one for the same
            // phone would never complete.
            Log::d("Link complete with " + p2pLogText(central->getIdentifier()));
            return;
        }
        Log::d("Incoming connection not found from " + p2pLogText(central->getIdentifier()));
        adapter.addDeviceForConnectionIfNone(adapter.centralManager, central, nullptr);
        // The connection has to be on the list before the phone is dialled back.
        // didDiscoverCharacteristics then finds it and adds the peripheral, instead of making a
        // second, outgoing connection.
        adapter.connections.push_back(P2PBluetoothConnection::createIncomingConnection(
            adapter.getContext(), adapter.connectionControlHandler.get(), adapter.transferCharacteristic, adapter.peripheralManager,
            central));
        // Starts the way back: this phone connects to the other's peripheral side and subscribes
        // there. Until that is done it can send but not receive.
        device->connect();
    }

    void centralDidUnsubscribe(PeripheralManager&, const std::shared_ptr<RemoteCentral>& central,
                               const std::shared_ptr<Characteristic>&) override {
        Log::d("");
        // The result is a separate list, so closeConnection may remove entries from the adapter's
        // own while this loop runs.
        const auto closing = adapter.getConnectionsByRemoteDevice(central, nullptr);
        Log::d("Connections: " + std::to_string(closing.size()));
        for (const auto& connection : closing) adapter.closeConnection(connection);
    }

    void didReceiveReadRequest(PeripheralManager& manager, platform::bluetooth::ReadRequest& request) override {
        Log::d("");
        // Starts as a failure and becomes a success only for data that is present and not empty.
        // The request is answered on every path, since the asking phone waits for a response.
        int32_t answer = bleAttUnlikelyError;
        const auto data = getATTRequestData(&request);
        if (!data) {
            Log::e("P2P-PM: didReceiveReadRequest. No data!");
        } else if (data->empty()) {
            Log::e("P2P-PM: didReceiveReadRequest. Empty data!");
        } else {
            // The data comes from another phone: its size and an excerpt are debug lines only.
            Log::d("P2P-PM: didReceiveReadRequest. Size: " + std::to_string(data->size()));
            answer = bleAttSuccess;
            Log::d("JSON: " + p2pLogText(std::string(data->begin(), data->end())));
        }
        manager.respond(request, answer);
    }

    void didReceiveWriteRequests(PeripheralManager&, const std::vector<platform::bluetooth::WriteRequest>&) override {
        // Not answered: the transfer characteristic offers no write.
        Log::d("");
    }

    void isReadyToUpdateSubscribers(PeripheralManager&) override {
        Log::d("");
        // The connections share one peripheral manager and so its transmit queue. Each pump is
        // resumed in list order, and one that finds the queue full again stops at its unsent chunk
        // until the next call.
        const auto copy = adapter.connections;
        for (const auto& connection : copy) connection->sendNextChunk();
    }

    P2PIOSBluetoothAdapter& adapter;
};

// Settles the address and makes the delegates, but no managers: nothing touches the radio until
// start.
P2PIOSBluetoothAdapter::P2PIOSBluetoothAdapter(std::shared_ptr<P2PContext> context, platform::bluetooth::Air& air, std::string name,
                                               doz::Preferences* store)
    : P2PAdapter(std::move(context), Type::Bluetooth), air(air), name(std::move(name)) {
    if (store == nullptr) {
        // Without a store and without an installed platform helper there is nowhere to keep the
        // address, and a newly made one lasts only as long as this adapter.
        if (const auto helper = PlatformHelper::installed()) store = &helper->getPreferences("BrisoraBT");
    }
    std::string stored = store != nullptr && store->contains("bt_address") ? store->getString("bt_address", "") : "";
    bool made = false;
    // A stored but empty address is treated like a missing one and replaced.
    if (stored.empty()) {
        stored = addressFromUuid(getContext()->uuid());
        made = true;
        if (store != nullptr) {
            store->putString("bt_address", stored);
            // Written out at once, so the next run finds the same address and other phones
            // recognise this one.
            store->flush();
        }
    }
    addr = stored;
    Log::d("GetAdapterAddress: " + addr + (made ? " (New)" : ""));
    // The delegates are handed to the radio as plain pointers in startCBManagers, so they are made
    // here and live as long as the adapter.
    centralManagerDelegate = std::make_unique<CentralDelegate>(*this);
    peripheralManagerDelegate = std::make_unique<PeripheralManagerDelegate>(*this);
    peripheralDelegate = std::make_unique<PeripheralDelegate>(*this);
    // Other phones can read it and subscribe to it, but not write. Data flows by notification,
    // which is why each direction needs a subscription of its own.
    transferCharacteristic = std::make_shared<Characteristic>(TRANSFER_CHARACTERISTIC_UUID,
                                                              Characteristic::PROPERTY_READ | Characteristic::PROPERTY_NOTIFY);
    connectionControlHandler = std::make_unique<ControlHandler>(*this);
    // A budget for lines that other phones can provoke: a burst, then a slow refill on the
    // context's clock.
    peerLines = std::make_unique<platform::bluetooth::AirLogPace>(PEER_LOG_BURST, PEER_LOG_REFILL_MILLIS, getContext()->clock());
}

// The pace decides whether the line appears at all, and the text it returns is what gets logged.
// The flag error only selects the level.
void P2PIOSBluetoothAdapter::logPeerAttempt(bool error, const std::string& line) {
    const auto admitted = peerLines->admit(line, getContext()->clock());
    if (!admitted) return;
    if (error) {
        Log::e(*admitted);
    } else {
        Log::w(*admitted);
    }
}

P2PIOSBluetoothAdapter::~P2PIOSBluetoothAdapter() {
    // The handles this adapter answered for hear nothing more of it.
    const auto release = [this](const std::shared_ptr<RemotePeripheral>& peripheral) {
        // The delegate is cleared only if it is still this adapter's own, so a handle taken over
        // by somebody else keeps its delegate.
        if (peripheral != nullptr && peripheral->getDelegate() == peripheralDelegate.get()) peripheral->setDelegate(nullptr);
    };
    for (const auto& device : getDevices()) {
        if (auto* bluetooth = dynamic_cast<P2PBluetoothDevice*>(device.get())) release(bluetooth->getPeripheral());
    }
    // A connection can hold a peripheral that is not among the listed devices, so both lists are
    // gone through.
    for (const auto& connection : connections) release(connection->getPeripheral());
}

// Takes the first twelve characters of the uuid without its dashes, in lower case and in pairs:
// 1A2B3C4D-5E6F-... becomes 1a:2b:3c:4d:5e:6f. A shorter uuid gives a shorter address, and an
// empty one gives an empty address.
std::string P2PIOSBluetoothAdapter::addressFromUuid(const std::string& uuid) {
    std::string digits;
    for (const char c : uuid) {
        // The cast to unsigned char is required: std::tolower is undefined for negative values
        // other than EOF, and char may be signed.
        if (c != '-') digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string address;
    for (size_t i = 0; i < 12 && i < digits.size(); i += 2) {
        if (!address.empty()) address += ':';
        address += digits.substr(i, 2);
    }
    return address;
}

void P2PIOSBluetoothAdapter::dispose() {
    // Links are released too, so the other phones see this one leave.
    const auto all = getConnections();
    // getConnections returned a copy, so closeConnection can erase from the member list during the
    // loop.
    for (const auto& connection : all) closeConnection(connection);
    stop();
}

// The managers come first, because the two starts below only log a warning without them. If the
// radio is not on yet, the starts leave their flags set and the delegates finish the work at
// power-on.
void P2PIOSBluetoothAdapter::start() {
    startCBManagers();
    startDeviceDiscovery();
    startDeviceAdvertising();
}

void P2PIOSBluetoothAdapter::stop() {
    stopDeviceDiscovery();
    stopCBManagers();
}

void P2PIOSBluetoothAdapter::setSearchForDevices(bool on) {
    if (on) {
        startDeviceDiscovery();
    } else {
        stopDeviceDiscovery();
    }
}

void P2PIOSBluetoothAdapter::setVisibleToOtherDevices() { startDeviceAdvertising(); }

// Makes each manager once; a later start uses the same ones again. Both go by the same address,
// which is what lets the other phone match this one as central and as peripheral.
void P2PIOSBluetoothAdapter::startCBManagers() {
    if (centralManager == nullptr) centralManager = air.createCentralManager(addr, centralManagerDelegate.get());
    if (peripheralManager == nullptr) peripheralManager = air.createPeripheralManager(addr, peripheralManagerDelegate.get());
}

// Ends scanning and advertising but keeps the manager objects, so open connections can still use
// them.
void P2PIOSBluetoothAdapter::stopCBManagers() {
    stopDeviceDiscovery();
    stopDeviceAdvertising();
}

void P2PIOSBluetoothAdapter::startDeviceDiscovery() {
    if (centralManager == nullptr) {
        Log::w("No Central Manager");
    } else if (!isManagerPoweredOn(centralManager.get())) {
        Log::w("Not powered on");
    } else if (centralManager->isScanning()) {
        Log::w("Already scanning");
    } else {
        Log::d("Starting device scan");
        centralManager->scanForPeripherals({SERVICE_UUID});
    }
    // Set whatever happened above, even when nothing could start: didUpdateState reads it at
    // power-on to begin the scan then.
    scanForDevices = true;
    updateDeviceStates();
}

void P2PIOSBluetoothAdapter::stopDeviceDiscovery() {
    if (centralManager == nullptr) {
        Log::w("No Central Manager");
    } else if (!isManagerPoweredOn(centralManager.get())) {
        Log::w("Not powered on");
    } else if (!centralManager->isScanning()) {
        Log::w("Not scanning");
    } else {
        Log::d("Stopping device scan");
        centralManager->stopScan();
    }
    // Cleared even when no scan was running, so that a later power-on does not start one.
    scanForDevices = false;
    updateDeviceStates();
}

void P2PIOSBluetoothAdapter::startDeviceAdvertising() {
    if (peripheralManager == nullptr) {
        Log::w("No Peripheral Manager");
    } else if (!isManagerPoweredOn(peripheralManager.get())) {
        Log::w("Not powered on");
    } else if (peripheralManager->isAdvertising()) {
        Log::w("Already advertising");
    } else {
        Log::d("Starting to advertise");
        peripheralManager->startAdvertising(name, {SERVICE_UUID});
    }
    // Remembered also when the radio was not ready; didAddService reads it once the service is
    // registered.
    advertise = true;
    updateDeviceStates();
}

void P2PIOSBluetoothAdapter::stopDeviceAdvertising() {
    if (peripheralManager == nullptr) {
        Log::w("No Peripheral Manager");
    } else if (!isManagerPoweredOn(peripheralManager.get())) {
        Log::w("Not powered on");
    } else if (!peripheralManager->isAdvertising()) {
        Log::w("Not advertising");
    } else {
        Log::d("Stopping advertising");
        peripheralManager->stopAdvertising();
    }
    updateDeviceStates();
}

// Reports what the managers are doing now rather than what was asked for, so a request still
// waiting for power does not show as active. The start and stop functions and the state events
// therefore all end here.
void P2PIOSBluetoothAdapter::updateDeviceStates() {
    setIsVisibleToOtherDevices(peripheralManager != nullptr && peripheralManager->isAdvertising());
    setIsAcceptingConnections(false);
    setIsSearchingForDevices(centralManager != nullptr && centralManager->isScanning());
}

// Returns the first Bluetooth device whose identifier equals that of either handle. A phone found
// by scanning has only a peripheral, yet a lookup with its central succeeds because both carry one
// identifier. Null comes back when nothing matches, when the list is empty, or when both handles
// are missing.
std::shared_ptr<P2PBluetoothDevice> P2PIOSBluetoothAdapter::getDeviceByRemoteDevice(const std::shared_ptr<RemoteCentral>& central,
                                                                                    const std::shared_ptr<RemotePeripheral>& peripheral) {
    if (central == nullptr && peripheral == nullptr) {
        Log::e("GetDeviceByRemoteDevice. No central nor peripheral!");
        return nullptr;
    }
    if (getDevices().empty()) {
        Log::i("GetDeviceByRemoteDevice. No devices!");
        return nullptr;
    }
    const auto c = bleIdentifier(central);
    const auto p = bleIdentifier(peripheral);
    for (const auto& device : getDevices()) {
        auto bluetooth = std::dynamic_pointer_cast<P2PBluetoothDevice>(device);
        if (bluetooth != nullptr && bleMatches(bluetooth->getCentral(), bluetooth->getPeripheral(), c, p)) return bluetooth;
    }
    logPeerAttempt(false, "GetDeviceByRemoteDevice. Not found. C: " + bleText(c) + ". P: " + bleText(p));
    return nullptr;
}

// Works like the device lookup but collects all matches, so callers can notice duplicates. The
// result shares ownership, so the connections stay alive while a caller closes them.
std::vector<std::shared_ptr<P2PBluetoothConnection>> P2PIOSBluetoothAdapter::getConnectionsByRemoteDevice(
    const std::shared_ptr<RemoteCentral>& central, const std::shared_ptr<RemotePeripheral>& peripheral) {
    std::vector<std::shared_ptr<P2PBluetoothConnection>> found;
    if (central == nullptr && peripheral == nullptr) {
        Log::e("GetConnectionByRemoteDevice. No central nor peripheral!");
        return found;
    }
    if (connections.empty()) {
        Log::i("GetConnectionByRemoteDevice. No connections!");
        return found;
    }
    const auto c = bleIdentifier(central);
    const auto p = bleIdentifier(peripheral);
    for (const auto& connection : connections) {
        if (bleMatches(connection->getCentral(), connection->getPeripheral(), c, p)) found.push_back(connection);
    }
    Log::d("GetConnectionByRemoteDevice. C: " + bleText(c) + ". P: " + bleText(p) + ". Found: " + std::to_string(found.size()));
    return found;
}

// The connection may know its phone by one handle or by both; either is enough for the lookup.
// Null is returned for a connection of another kind.
std::shared_ptr<P2PDevice> P2PIOSBluetoothAdapter::findDeviceForConnection(const std::shared_ptr<P2PConnection>& connection) {
    Log::d("FindDeviceForConnection. RDID: " + (connection ? p2pLogText(connection->getRemoteDeviceId()) : std::string()));
    auto bluetooth = std::dynamic_pointer_cast<P2PBluetoothConnection>(connection);
    if (bluetooth == nullptr) return nullptr;
    return getDeviceByRemoteDevice(bluetooth->getCentral(), bluetooth->getPeripheral());
}

std::shared_ptr<P2PDevice> P2PIOSBluetoothAdapter::findDeviceByAddress(const std::string& address) {
    if (address.empty()) {
        Log::e("No address");
        return nullptr;
    }
    Log::d("FindDeviceByAddress: " + p2pLogText(address));
    for (const auto& device : getDevices()) {
        if (device->getAddress() == address) {
            Log::d("Found device for address: " + p2pLogText(address));
            return device;
        }
    }
    return nullptr;
}

// A copy, converted to the base type: changes to it do not reach the adapter's list.
std::vector<std::shared_ptr<P2PConnection>> P2PIOSBluetoothAdapter::getConnections() {
    return {connections.begin(), connections.end()};
}

std::shared_ptr<P2PBluetoothDevice> P2PIOSBluetoothAdapter::createP2PBluetoothDevice(const std::shared_ptr<CentralManager>& manager,
                                                                                     const std::shared_ptr<RemoteCentral>& central,
                                                                                     const std::shared_ptr<RemotePeripheral>& peripheral) {
    Log::d("");
    Log::d("centralManager: " + (manager != nullptr ? manager->description() : std::string("null")));
    Log::d("c-uuid: " + bleText(bleIdentifier(central)));
    Log::d("p-uuid: " + bleText(bleIdentifier(peripheral)));
    if (manager == nullptr) {
        Log::e("CreateP2PBluetoothDevice. No central manager");
        return nullptr;
    }
    if (central == nullptr && peripheral == nullptr) {
        Log::e("CreateP2PBluetoothDevice. No central nor peripheral!");
        return nullptr;
    }
    // A device stands for one handle, so a pair is refused here, just as a call with neither
    // handle is.
    if (central != nullptr && peripheral != nullptr) {
        Log::e("CreateP2PBluetoothDevice. Got central and peripheral!");
        return nullptr;
    }
    auto device = std::make_shared<P2PBluetoothDevice>(manager, central, peripheral);
    Log::d("device: " + p2pLogText(device->toString()));
    if (peripheral != nullptr) {
        // The delegate must be in place before the phone is dialled, because the discovery of
        // services and the incoming values are reported through it.
        peripheral->setDelegate(peripheralDelegate.get());
        Log::d("CreateP2PBluetoothDevice. Peripheral delegate set");
    }
    // A listener whose device is gone is called no more.
    std::erase_if(deviceListeners, [](const auto& entry) { return entry.first.expired(); });
    deviceListeners.emplace_back(device, std::make_unique<DeviceListener>(*this, *device));
    // The device keeps a plain pointer. The listener sits behind a unique_ptr, so it stays at the
    // same place when the list grows or is cleaned.
    device->addListener(deviceListeners.back().second.get());
    Log::d("CreateP2PBluetoothDevice. Listener added");
    return device;
}

// Finds the device before making one, so a phone that was already discovered keeps its object and
// its listener. Null comes back without a central manager or without a handle.
std::shared_ptr<P2PBluetoothDevice> P2PIOSBluetoothAdapter::addDeviceForConnectionIfNone(const std::shared_ptr<CentralManager>& manager,
                                                                                         const std::shared_ptr<RemoteCentral>& central,
                                                                                         const std::shared_ptr<RemotePeripheral>& peripheral) {
    if (manager == nullptr) {
        Log::w("AddDeviceForConnectionIfNone. No central manager");
        return nullptr;
    }
    if (central == nullptr && peripheral == nullptr) {
        Log::w("AddDeviceForConnectionIfNone. No central nor peripheral");
        return nullptr;
    }
    if (auto device = getDeviceByRemoteDevice(central, peripheral)) {
        Log::d("Found device: " + p2pLogText(device->toString()));
        return device;
    }
    Log::d("Creating device. C: " + bleText(bleIdentifier(central)) + ". P: " + bleText(bleIdentifier(peripheral)));
    return createP2PBluetoothDevice(manager, central, peripheral);
}

// Called by the device's listener just before dialling, so the base adapter hears of the attempt
// before any result of it.
void P2PIOSBluetoothAdapter::handleConnectionAboutToBeCreated(const std::shared_ptr<RemotePeripheral>& peripheral) {
    connectionAboutToBeCreated(addDeviceForConnectionIfNone(centralManager, nullptr, peripheral));
}

void P2PIOSBluetoothAdapter::handleConnectionFailedToBeCreated(const std::shared_ptr<RemotePeripheral>& peripheral) {
    connectionFailedToBeCreated(addDeviceForConnectionIfNone(centralManager, nullptr, peripheral));
}

void P2PIOSBluetoothAdapter::handleConnectionCreated(const std::shared_ptr<RemotePeripheral>& peripheral) {
    // A phone has been reached, so the scan ends; it is not started again here. No connection is
    // reported yet, since the services must be discovered first.
    stopDeviceDiscovery();
    if (peripheral != nullptr) peripheral->discoverServices({SERVICE_UUID});
}

void P2PIOSBluetoothAdapter::handlePeripheralLost(const std::shared_ptr<RemotePeripheral>& peripheral) {
    if (peripheral == nullptr) return;
    // Several connections to the phone are possible, and each of them is closed. A peripheral that
    // never got as far as a connection yields an empty list.
    const auto lost = getConnectionsByRemoteDevice(nullptr, peripheral);
    for (const auto& connection : lost) closeConnection(connection);
}

// Takes a connection off the list, ends its subscription and radio link, and disposes it. A null,
// foreign or already closed connection is ignored, so repeated calls do no harm.
void P2PIOSBluetoothAdapter::closeConnection(const std::shared_ptr<P2PConnection>& connection) {
    auto bluetooth = std::dynamic_pointer_cast<P2PBluetoothConnection>(connection);
    const auto found = std::find(connections.begin(), connections.end(), bluetooth);
    if (bluetooth == nullptr || found == connections.end()) return;
    // Removed before the radio is told: a disconnect event that comes back through
    // handlePeripheralLost then no longer finds this connection and cannot close it twice. The
    // local shared_ptr keeps it alive to the end.
    connections.erase(found);
    if (const auto& peripheral = bluetooth->getPeripheral()) {
        for (const auto& service : peripheral->getServices()) {
            for (const auto& characteristic : service->characteristics) {
                // Ending the subscription is what the other phone notices in
                // centralDidUnsubscribe, where it closes its own side.
                if (characteristic->uuid == TRANSFER_CHARACTERISTIC_UUID) peripheral->setNotifyValue(false, characteristic);
            }
        }
        if (centralManager != nullptr) centralManager->cancelPeripheralConnection(peripheral);
    }
    bluetooth->dispose();
}

// Gives the part of the value from the requested offset on. With 50 bytes, offset 20 gives the
// last 30, offset 50 an empty result, and offset 51 or a negative one nullopt. The caller answers
// an empty result as a failure too.
std::optional<std::vector<uint8_t>> P2PIOSBluetoothAdapter::getATTRequestData(const platform::bluetooth::ReadRequest* request) {
    if (request == nullptr) {
        Log::e("Null request");
        return std::nullopt;
    }
    if (!request->value) {
        Log::e("Null value");
        return std::nullopt;
    }
    // Signed, so that the comparisons with the offset are not made in unsigned arithmetic.
    const auto length = static_cast<int64_t>(request->value->size());
    if (request->offset < 0 || request->offset > length) {
        Log::e("Offset out of range: " + std::to_string(request->offset) + ". Length: " + std::to_string(length));
        return std::nullopt;
    }
    if (request->offset == length) {
        Log::w("Empty data");
        return std::vector<uint8_t>();
    }
    if (request->offset > 0) {
        Log::w("Offset: " + std::to_string(request->offset) + ". TotalSize: " + std::to_string(length) + ". Size: " +
               std::to_string(length - request->offset));
    }
    return std::vector<uint8_t>(request->value->begin() + request->offset, request->value->end());
}

std::string P2PIOSBluetoothAdapter::nsErrorToString(const std::optional<platform::bluetooth::Error>& error) {
    if (!error) return "";
    return "Error: " + std::to_string(error->code) + " (" + error->description + ")";
}

}  // namespace nubo::core::p2p
