/*
 * Represents another phone by the one radio handle it was seen through, and starts outgoing links
 * to it. Address and name are read from that handle once, at construction. connect tells the
 * listeners first and then asks the central manager, so the adapter hears of a link before the
 * radio begins it.
 */
#include "nubo/core/p2p/bluetooth/P2PBluetoothDevice.h"

#include <algorithm>

#include "nubo/core/logger/Log.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::core::p2p {

using logger::Log;

namespace {

std::string bleDeviceAddress(const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
                             const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral) {
    if (central != nullptr) return central->getIdentifier();
    if (peripheral != nullptr) return peripheral->getIdentifier();
    Log::e("No central nor peripheral!");
    return "";
}

// A central offers only its identifier here, so that stands in for the name; a peripheral gives
// its own name, which may be absent.
std::optional<std::string> bleDeviceName(const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
                                         const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral) {
    if (central != nullptr) return central->getIdentifier();
    if (peripheral != nullptr) return peripheral->getName();
    Log::e("No central nor peripheral!");
    return std::string();
}

}  // namespace

// The base is built before the members, so both helpers read the parameters before they are moved
// from.
P2PBluetoothDevice::P2PBluetoothDevice(std::shared_ptr<platform::bluetooth::CentralManager> centralManager,
                                       std::shared_ptr<platform::bluetooth::RemoteCentral> central,
                                       std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral)
    : P2PDevice(bleDeviceAddress(central, peripheral), bleDeviceName(central, peripheral)),
      centralManager(std::move(centralManager)),
      central(std::move(central)),
      peripheral(std::move(peripheral)) {}

void P2PBluetoothDevice::connect() {
    // A phone known only as a central cannot be dialled: the central manager connects to
    // peripherals.
    if (central != nullptr) {
        Log::w("Incoming connection!");
        return;
    }
    Log::d("Connecting...");
    Log::d("Notifying connection about to be created: " + std::to_string(listeners.size()));
    // Looping over a copy lets a listener add or remove listeners during the call. The pointers
    // are not owned.
    const std::vector<Listener*> copy = listeners;
    for (Listener* listener : copy) listener->connectionAboutToBeCreated();
    if (centralManager != nullptr && peripheral != nullptr) centralManager->connect(peripheral);
}

// An equal address counts only between two Bluetooth devices, whichever handle each holds.
bool P2PBluetoothDevice::hasSameRemoteAddress(const P2PDevice& other) const {
    return dynamic_cast<const P2PBluetoothDevice*>(&other) != nullptr && other.getAddress() == getAddress();
}

// Refuses null and duplicates, so one removeListener call is enough to end the notices.
bool P2PBluetoothDevice::addListener(Listener* listener) {
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool P2PBluetoothDevice::removeListener(Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (listener == nullptr || found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

}  // namespace nubo::core::p2p
