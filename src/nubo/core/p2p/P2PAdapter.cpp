/*
 * Keeps the transport-independent state of an adapter and tells listeners when it changes. A
 * transport subclass calls the protected setters and report methods; they update the fields or the
 * device list first and then notify, so a listener that reads the adapter back sees the new value.
 * Device reports pass through deviceFound, which keeps the list free of repeated addresses and
 * limits its growth, while setDeviceList reduces a full scan to such reports. Nothing here locks,
 * so calls that touch this state must not overlap.
 */
#include "nubo/core/p2p/P2PAdapter.h"

#include <algorithm>

#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PLogText.h"

namespace nubo::core::p2p {

using logger::Log;

P2PAdapter::P2PAdapter(std::shared_ptr<P2PContext> context, Type type) : context(std::move(context)), type(type) {}

// Refusing a listener already present means one removeListener call is enough to end its
// callbacks.
bool P2PAdapter::addListener(Listener* listener) {
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool P2PAdapter::removeListener(Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (listener == nullptr || found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

// Setting the current state again does nothing, so listeners hear real changes only; the three
// flag setters below follow the same rule.
void P2PAdapter::setState(State newState) {
    if (newState == state) return;
    // Logged before the assignment, while `state` still holds the previous value.
    Log::d("State: " + std::string(doz::utils::enumName(newState)) + ". Previous: " + std::string(doz::utils::enumName(state)));
    state = newState;
    notify([](Listener& l) { l.stateChanged(); });
}

void P2PAdapter::setIsSearchingForDevices(bool on) {
    if (on == searchingForDevices) return;
    searchingForDevices = on;
    Log::d(std::string("IsSearchingForDevices: ") + (on ? "true" : "false"));
    notify([](Listener& l) { l.searchingForDevicesChanged(); });
}

void P2PAdapter::setIsAcceptingConnections(bool on) {
    if (on == acceptingConnections) return;
    acceptingConnections = on;
    Log::d(std::string("IsAcceptingConnections: ") + (on ? "true" : "false"));
    notify([](Listener& l) { l.acceptingConnectionsChanged(); });
}

void P2PAdapter::setIsVisibleToOtherDevices(bool on) {
    if (on == visibleToOtherDevices) return;
    visibleToOtherDevices = on;
    Log::d(std::string("IsVisibleToOtherDevices: ") + (on ? "true" : "false"));
    notify([](Listener& l) { l.visibleToOtherDevicesChanged(); });
}

// Replaces any entry with the same address and puts the device at the back, so the list runs from
// least to most recently found.
void P2PAdapter::deviceFound(const std::shared_ptr<P2PDevice>& device) {
    if (device == nullptr) return;
    Log::d("DeviceFound: " + p2pLogText(device->toString(), P2P_LOGGED_DEVICE_BYTES));
    std::vector<std::shared_ptr<P2PDevice>> removed;
    for (auto it = devices.begin(); it != devices.end();) {
        if ((*it)->getAddress() == device->getAddress()) {
            removed.push_back(*it);
            it = devices.erase(it);
        } else {
            ++it;
        }
    }
    // Checked after the same-address entries are gone: finding a listed device again in a list of
    // 64 leaves 63 and pushes nobody out. A new address at 64 drops one entry and ends at 64
    // again; if every entry has a link, nothing is dropped and the list grows to 65.
    if (devices.size() >= MAX_DEVICES) {
        if (auto oldest = oldestDeviceWithoutLink(); oldest != devices.end()) {
            Log::d("Too many devices. Removing: " + p2pLogText((*oldest)->toString(), P2P_LOGGED_DEVICE_BYTES));
            removed.push_back(*oldest);
            devices.erase(oldest);
        }
    }
    // Losses are reported after the erasing and before the append, so during these callbacks the
    // list holds neither the old entry nor the new one.
    for (const auto& old : removed) notify([&old](Listener& l) { l.deviceLost(old); });
    devices.push_back(device);
    notify([&device](Listener& l) { l.deviceFound(device); });
}

// Entries are appended at the back, so the first match from the front is the one found longest
// ago.
std::vector<std::shared_ptr<P2PDevice>>::iterator P2PAdapter::oldestDeviceWithoutLink() {
    std::vector<std::shared_ptr<P2PDevice>> linked;
    for (const auto& connection : getConnections()) {
        // A connection whose device the transport cannot name protects no entry.
        if (auto device = findDeviceForConnection(connection)) linked.push_back(std::move(device));
    }
    return std::find_if(devices.begin(), devices.end(), [&](const std::shared_ptr<P2PDevice>& listed) {
        // Compared by remote address, since the transport may return a different object for the
        // same phone.
        return std::none_of(linked.begin(), linked.end(), [&](const auto& device) { return device->hasSameRemoteAddress(*listed); });
    });
}

// Only logs: the entry stays and no listener is called. Listeners hear of a loss only when
// deviceFound replaces or pushes out an entry.
void P2PAdapter::deviceLost(const std::shared_ptr<P2PDevice>& device) {
    Log::w("DeviceLost. Not removing: " + (device ? p2pLogText(device->toString(), P2P_LOGGED_DEVICE_BYTES) : std::string("null")));
}

// Both differences are worked out before anything is reported, because deviceFound changes
// `devices`. With phones 1 and 2 listed and 2 and 3 given, 3 is added, 1 is merely logged, and the
// list becomes 1, 2, 3.
void P2PAdapter::setDeviceList(const std::vector<std::shared_ptr<P2PDevice>>& given) {
    std::vector<std::shared_ptr<P2PDevice>> found;
    std::vector<std::shared_ptr<P2PDevice>> lost;
    for (const auto& device : given) {
        const bool listed = std::any_of(devices.begin(), devices.end(),
                                        [&device](const auto& listedDevice) { return device->hasSameRemoteAddress(*listedDevice); });
        if (!listed) found.push_back(device);
    }
    for (const auto& listedDevice : devices) {
        const bool present = std::any_of(given.begin(), given.end(),
                                         [&listedDevice](const auto& device) { return device->hasSameRemoteAddress(*listedDevice); });
        if (!present) lost.push_back(listedDevice);
    }
    for (const auto& device : found) deviceFound(device);
    for (const auto& device : lost) deviceLost(device);
}

// This and the three methods below only pass the event on; the connections themselves are kept by
// the transport, which answers getConnections.
void P2PAdapter::connectionAccepted(const std::shared_ptr<P2PConnection>& connection) {
    notify([&connection](Listener& l) { l.connectionAccepted(connection); });
}

void P2PAdapter::connectionCreated(const std::shared_ptr<P2PConnection>& connection) {
    notify([&connection](Listener& l) { l.connectionCreated(connection); });
}

void P2PAdapter::connectionAboutToBeCreated(const std::shared_ptr<P2PDevice>& device) {
    notify([&device](Listener& l) { l.connectionAboutToBeCreated(device); });
}

void P2PAdapter::connectionFailedToBeCreated(const std::shared_ptr<P2PDevice>& device) {
    notify([&device](Listener& l) { l.connectionFailedToBeCreated(device); });
}

}  // namespace nubo::core::p2p
