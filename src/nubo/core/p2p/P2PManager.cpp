/*
 * Gathers the platform's adapters behind one object and keeps the names of other phones in the
 * preferences. Each adopted adapter gets a Forwarder, which turns its events into calls of the
 * manager's listeners. Commands go to the adapters in the order they were adopted, and a look-up
 * of a device takes the first answer. The settings half is static: it builds a key from type and
 * address, filters the names and writes what is left in one batch, to the store the process
 * context selects at that moment.
 */
#include "nubo/core/p2p/P2PManager.h"

#include <algorithm>

#include "doz/Preferences.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PLogText.h"

namespace nubo::core::p2p {

using logger::Log;

/// Forwards one adapter's events to the manager's listeners with the adapter in front.
class P2PManager::Forwarder : public P2PAdapter::Listener {
public:
    Forwarder(P2PManager& manager, P2PAdapter& adapter) : manager(manager), adapter(adapter) {}
    void stateChanged() override {
        // notify walks a copy of the listener list, so a listener added during an event hears only
        // later ones.
        manager.notify([this](P2PManager::Listener& l) { l.stateChanged(adapter); });
    }
    void searchingForDevicesChanged() override {
        manager.notify([this](P2PManager::Listener& l) { l.searchingForDevicesChanged(adapter); });
    }
    void acceptingConnectionsChanged() override {
        manager.notify([this](P2PManager::Listener& l) { l.acceptingConnectionsChanged(adapter); });
    }
    void visibleToOtherDevicesChanged() override {
        manager.notify([this](P2PManager::Listener& l) { l.visibleToOtherDevicesChanged(adapter); });
    }
    void deviceFound(const std::shared_ptr<P2PDevice>& device) override {
        manager.notify([this, &device](P2PManager::Listener& l) { l.deviceFound(adapter, device); });
    }
    void deviceLost(const std::shared_ptr<P2PDevice>& device) override {
        manager.notify([this, &device](P2PManager::Listener& l) { l.deviceLost(adapter, device); });
    }
    void connectionAccepted(const std::shared_ptr<P2PConnection>& connection) override {
        manager.notify([this, &connection](P2PManager::Listener& l) { l.connectionAccepted(adapter, connection); });
    }
    void connectionCreated(const std::shared_ptr<P2PConnection>& connection) override {
        manager.notify([this, &connection](P2PManager::Listener& l) { l.connectionCreated(adapter, connection); });
    }
    void connectionAboutToBeCreated(const std::shared_ptr<P2PDevice>& device) override {
        manager.notify([this, &device](P2PManager::Listener& l) { l.connectionAboutToBeCreated(adapter, device); });
    }
    void connectionFailedToBeCreated(const std::shared_ptr<P2PDevice>& device) override {
        manager.notify([this, &device](P2PManager::Listener& l) { l.connectionFailedToBeCreated(adapter, device); });
    }

    P2PManager& manager;
    P2PAdapter& adapter;
};

P2PManager::P2PManager(std::shared_ptr<P2PContext> context, AdapterSource source)
    : context(std::move(context)), source(std::move(source)) {
    // Set before the adapters are asked for, so the source can already reach this manager through
    // the context.
    this->context->manager = this;
    updateAdapters();
}

P2PManager::~P2PManager() {
    // adapters[i] and forwarders[i] belong together. The adapters are shared and may outlive the
    // manager, so each must drop its pointer before the forwarder is freed.
    for (size_t i = 0; i < adapters.size(); ++i) adapters[i]->removeListener(forwarders[i].get());
    // Another manager may have taken the place in the meantime; its entry is left alone.
    if (context->manager == this) context->manager = nullptr;
}

// Can be called again to pick up adapters that appeared later. It only adds: an adapter no longer
// offered stays, and one already held keeps its single forwarder, so its events are not forwarded
// twice.
void P2PManager::updateAdapters() {
    std::vector<std::shared_ptr<P2PAdapter>> offered;
    if (source) {
        offered = source();
    } else if (const auto helper = PlatformHelper::installed()) {
        offered = helper->getP2PAdapters();
    }
    for (const auto& adapter : offered) {
        // adapters grows inside this loop, so an adapter offered twice in one list is also taken
        // once.
        if (adapter == nullptr || std::find(adapters.begin(), adapters.end(), adapter) != adapters.end()) continue;
        // Pushed in step with adapters, as the destructor pairs the lists by index. The forwarder
        // lives on the heap, so growth of the list does not change the address the adapter is
        // given.
        forwarders.push_back(std::make_unique<Forwarder>(*this, *adapter));
        adapter->addListener(forwarders.back().get());
        adapters.push_back(adapter);
    }
}

// The destructor does not call this; it only detaches the forwarders. Disposed adapters stay in
// the list.
void P2PManager::dispose() {
    for (const auto& adapter : adapters) adapter->dispose();
}

// Listeners are not owned: one must be removed before it is destroyed. Null or a listener already
// held gives false.
bool P2PManager::addListener(Listener* listener) {
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool P2PManager::removeListener(Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (listener == nullptr || found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

void P2PManager::start() {
    for (const auto& adapter : adapters) adapter->start();
}

void P2PManager::stop() {
    for (const auto& adapter : adapters) adapter->stop();
}

void P2PManager::restartListeners() {
    for (const auto& adapter : adapters) adapter->restartListener();
}

std::shared_ptr<P2PDevice> P2PManager::findDeviceForConnection(const std::shared_ptr<P2PConnection>& connection) {
    for (const auto& adapter : adapters) {
        if (auto device = adapter->findDeviceForConnection(connection)) return device;
    }
    return nullptr;
}

// Matches by remote address, not by object, so a connection counts even when its adapter returns
// another P2PDevice for the same phone. Connections for which no adapter names a device are left
// out; a null device gives an empty list.
std::vector<std::shared_ptr<P2PConnection>> P2PManager::findConnectionsForDevice(const std::shared_ptr<P2PDevice>& device) {
    std::vector<std::shared_ptr<P2PConnection>> found;
    if (device == nullptr) return found;
    for (const auto& connection : getConnections()) {
        const auto other = findDeviceForConnection(connection);
        if (other != nullptr && other->hasSameRemoteAddress(*device)) found.push_back(connection);
    }
    return found;
}

std::shared_ptr<P2PDevice> P2PManager::findDevice(P2PAdapterType type, const std::string& address) {
    for (const auto& adapter : adapters) {
        // The same address on another type of adapter is no match; several adapters of one type
        // are tried in turn.
        if (adapter->getType() != type) continue;
        if (auto device = adapter->findDeviceByAddress(address)) return device;
    }
    return nullptr;
}

void P2PManager::closeConnections(const std::vector<std::shared_ptr<P2PConnection>>& connections) {
    for (const auto& connection : connections) {
        // The owner is not looked up: each adapter is asked, so closeConnection must cope with a
        // connection the adapter does not hold.
        for (const auto& adapter : adapters) adapter->closeConnection(connection);
    }
}

// The lists are joined without merging: a phone that two adapters report appears twice.
std::vector<std::shared_ptr<P2PDevice>> P2PManager::getDevices() {
    std::vector<std::shared_ptr<P2PDevice>> all;
    for (const auto& adapter : adapters) {
        const auto& devices = adapter->getDevices();
        all.insert(all.end(), devices.begin(), devices.end());
    }
    return all;
}

std::vector<std::shared_ptr<P2PConnection>> P2PManager::getConnections() {
    std::vector<std::shared_ptr<P2PConnection>> all;
    for (const auto& adapter : adapters) {
        const auto connections = adapter->getConnections();
        all.insert(all.end(), connections.begin(), connections.end());
    }
    return all;
}

void P2PManager::setSearchForDevices(bool on) {
    for (const auto& adapter : adapters) adapter->setSearchForDevices(on);
}

void P2PManager::setVisibleToOtherDevices() {
    for (const auto& adapter : adapters) adapter->setVisibleToOtherDevices();
}

namespace {

constexpr std::string_view p2pSettingsKeyPrefix = "p2p-dev-";

// Null without a platform helper; callers then read the empty text or write nothing. The store
// name is worked out at each call, so a change of the server choice counts from the next one.
doz::Preferences* p2pSettingsStore() {
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return nullptr;
    return &helper->getPreferences(P2PSettings::storeName());
}

}  // namespace

std::string P2PSettings::storeName() {
    return P2PContext::process()->usingProductionServers() ? "Brisora_P2P" : "BrisoraTL_P2P";
}

std::string P2PSettings::getDeviceFriendlyNameKey(P2PAdapterType type, const std::optional<std::string>& address) {
    const std::string normalized = address ? common::Utility::normalizedAddress(*address) : std::string();
    // Bounds what another phone can put into a key: 1 to 32 digits, letters in lower case only.
    // For a type with id 1 and the normalised address a1b2c3d4e5f6 the key is
    // p2p-dev-1-a1b2c3d4e5f6. An absent address is empty here and fails.
    const bool hex = !normalized.empty() && normalized.size() <= MAX_ADDRESS_DIGITS &&
                     std::all_of(normalized.begin(), normalized.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!hex) {
        Log::e("Invalid address");
        return "";
    }
    return std::string(p2pSettingsKeyPrefix) + std::to_string(doz::utils::enumId(type)) + "-" + normalized;
}

std::string P2PSettings::getDeviceFriendlyName(P2PAdapterType type, const std::optional<std::string>& address) {
    const std::string key = getDeviceFriendlyNameKey(type, address);
    doz::Preferences* store = key.empty() ? nullptr : p2pSettingsStore();
    return store != nullptr ? store->getString(key, "") : std::string();
}

void P2PSettings::setDeviceFriendlyName(P2PAdapterType type, const std::string& address, const std::optional<std::string>& name) {
    setDeviceFriendlyNames(type, {{address, name}});
}

void P2PSettings::setDeviceFriendlyNames(P2PAdapterType type,
                                         const std::vector<std::pair<std::string, std::optional<std::string>>>& names) {
    if (names.empty()) return;
    std::map<std::string, doz::PreferenceValue> remembered;
    size_t considered = 0;
    for (const auto& [address, name] : names) {
        // Counts the names looked at, not those stored, so refused ones use up the limit too: of
        // 20 names the first 16 are considered and the log line reports 4.
        if (++considered > MAX_NAMES_PER_CALL) {
            Log::w("Skipping " + std::to_string(names.size() - MAX_NAMES_PER_CALL) + " names over the limit");
            break;
        }
        const std::string key = getDeviceFriendlyNameKey(type, address);
        const std::string clean = p2pAnnouncedName(name);
        if (key.empty() || clean.empty()) {
            Log::w("Skipping. Type: " + std::string(doz::utils::enumName(type)) + ". Addr: " + p2pLogText(address) +
                   ". Name: " + (name ? p2pLogText(*name) : std::string("null")));
            continue;
        }
        // Two spellings that normalise to one address share a key, and the later usable name wins.
        // An empty or refused name does not erase a stored one.
        remembered[key] = clean;
    }
    if (remembered.empty()) return;
    doz::Preferences* store = p2pSettingsStore();
    if (store == nullptr) return;
    // Addresses come from other phones without end: past the total, only the names of devices
    // already known are written again.
    size_t kept = 0;
    // Keys of all adapter types count together; entries without the prefix do not count.
    for (const auto& [key, value] : store->get()) kept += key.rfind(p2pSettingsKeyPrefix, 0) == 0 ? 1 : 0;
    size_t dropped = 0;
    // Known keys are rewritten without adding to the total. With 255 kept and two new keys, the
    // first makes 256 and the second is dropped. The map is sorted, so key order, not the caller's
    // order, decides which new ones fit.
    for (auto entry = remembered.begin(); entry != remembered.end();) {
        if (store->contains(entry->first)) {
            ++entry;
        } else if (kept < MAX_NAMES) {
            ++kept;
            ++entry;
        } else {
            ++dropped;
            // erase returns the next entry, which is why the loop head does not advance.
            entry = remembered.erase(entry);
        }
    }
    if (dropped > 0) {
        Log::w("Skipping " + std::to_string(dropped) + " names of new devices: " + std::to_string(MAX_NAMES) + " names are kept");
    }
    if (remembered.empty()) return;
    store->put(remembered);
    store->flush();
}

}  // namespace nubo::core::p2p
