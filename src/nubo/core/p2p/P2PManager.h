#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nubo/core/p2p/P2PAdapter.h"
#include "nubo/core/p2p/P2PDevice.h"

namespace nubo::core::p2p {

class P2PConnection;
class P2PContext;
class P2PDevice;

/// The game's one entry to nearby play: owns the platform's adapters, forwards their events with
/// the adapter attached, and answers questions across all adapters. It carries no messages
/// itself. It registers itself as its context's manager and unregisters when destroyed.
class P2PManager {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void stateChanged(P2PAdapter& adapter) { (void)adapter; }
        virtual void searchingForDevicesChanged(P2PAdapter& adapter) { (void)adapter; }
        virtual void acceptingConnectionsChanged(P2PAdapter& adapter) { (void)adapter; }
        virtual void visibleToOtherDevicesChanged(P2PAdapter& adapter) { (void)adapter; }
        virtual void deviceFound(P2PAdapter& adapter, const std::shared_ptr<P2PDevice>& device) { (void)adapter, (void)device; }
        virtual void deviceLost(P2PAdapter& adapter, const std::shared_ptr<P2PDevice>& device) { (void)adapter, (void)device; }
        virtual void connectionAccepted(P2PAdapter& adapter, const std::shared_ptr<P2PConnection>& connection) {
            (void)adapter, (void)connection;
        }
        virtual void connectionCreated(P2PAdapter& adapter, const std::shared_ptr<P2PConnection>& connection) {
            (void)adapter, (void)connection;
        }
        virtual void connectionAboutToBeCreated(P2PAdapter& adapter, const std::shared_ptr<P2PDevice>& device) {
            (void)adapter, (void)device;
        }
        virtual void connectionFailedToBeCreated(P2PAdapter& adapter, const std::shared_ptr<P2PDevice>& device) {
            (void)adapter, (void)device;
        }
    };

    using AdapterSource = std::function<std::vector<std::shared_ptr<P2PAdapter>>()>;

    /// Adopts the adapters of the source (by default the installed platform helper's).
    explicit P2PManager(std::shared_ptr<P2PContext> context, AdapterSource source = {});
    ~P2PManager();
    P2PManager(const P2PManager&) = delete;
    P2PManager& operator=(const P2PManager&) = delete;

    void dispose();
    bool addListener(Listener* listener);
    bool removeListener(Listener* listener);
    bool hasAdapters() const { return !adapters.empty(); }
    void start();
    void stop();
    void restartListeners();
    std::shared_ptr<P2PDevice> findDeviceForConnection(const std::shared_ptr<P2PConnection>& connection);
    std::vector<std::shared_ptr<P2PConnection>> findConnectionsForDevice(const std::shared_ptr<P2PDevice>& device);
    std::shared_ptr<P2PDevice> findDevice(P2PAdapterType type, const std::string& address);
    void closeConnections(const std::vector<std::shared_ptr<P2PConnection>>& connections);
    /// The list itself.
    const std::vector<std::shared_ptr<P2PAdapter>>& getAdapters() const { return adapters; }
    std::vector<std::shared_ptr<P2PDevice>> getDevices();
    std::vector<std::shared_ptr<P2PConnection>> getConnections();
    void setSearchForDevices(bool on);
    void setVisibleToOtherDevices();
    void updateAdapters();
    const std::shared_ptr<P2PContext>& getContext() const { return context; }

private:
    class Forwarder;
    template <class F>
    void notify(F call) {
        const std::vector<Listener*> copy = listeners;
        for (Listener* listener : copy) call(*listener);
    }

    std::shared_ptr<P2PContext> context;
    AdapterSource source;
    std::vector<std::shared_ptr<P2PAdapter>> adapters;
    std::vector<std::unique_ptr<Forwarder>> forwarders;
    std::vector<Listener*> listeners;
};

/// The friendly names other phones announce for their adapters, kept in the preferences store
/// "Brisora_P2P" ("BrisoraTL_P2P" when the game uses its test servers, by the process context's
/// server choice) under "p2p-dev-" + type id + "-" + normalised address. Only hexadecimal addresses
/// are stored, names are kept as p2pAnnouncedName keeps them (cut to MAX_NAME_BYTES; a refused
/// one is skipped), one call stores at most MAX_NAMES_PER_CALL names, and the store holds at most
/// MAX_NAMES (a name for a device it does not know yet is skipped past them), since all of them
/// come from other phones.
class P2PSettings {
public:
    static constexpr size_t MAX_NAME_BYTES = P2P_NAME_BYTES;
    static constexpr size_t MAX_NAMES_PER_CALL = 16;
    static constexpr size_t MAX_NAMES = 256;
    static constexpr size_t MAX_ADDRESS_DIGITS = 32;

    P2PSettings() = delete;
    /// The store in use: "Brisora_P2P" on the production servers, else "BrisoraTL_P2P".
    static std::string storeName();
    static std::string getDeviceFriendlyName(P2PAdapterType type, const std::optional<std::string>& address);
    static void setDeviceFriendlyName(P2PAdapterType type, const std::string& address, const std::optional<std::string>& name);
    /// Address to name, in the order given.
    static void setDeviceFriendlyNames(P2PAdapterType type,
                                       const std::vector<std::pair<std::string, std::optional<std::string>>>& names);
    /// The key for an address; empty (after the error "Invalid address") when it cannot be made.
    static std::string getDeviceFriendlyNameKey(P2PAdapterType type, const std::optional<std::string>& address);
};

}  // namespace nubo::core::p2p
