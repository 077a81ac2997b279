#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/Enums.h"
#include "nubo/core/p2p/P2PTypes.h"

namespace nubo::core::p2p {

class P2PConnection;
class P2PContext;
class P2PDevice;

enum class P2PAdapterState { STOPPED, STARTED, STOPPING, STARTING };

/// One kind of transport on this phone: finds other phones, offers and makes links, and keeps
/// the devices it has seen. The core part keeps the listeners, the device list and the published
/// flags; a transport fills in the rest. Listeners are borrowed and remove themselves.
class P2PAdapter {
public:
    using Type = P2PAdapterType;
    using State = P2PAdapterState;
    /// A device reported lost stays listed.
    static constexpr bool REMOVE_LOST_DEVICES = false;
    /// Devices listed at most, far more than the phones of any nearby game: a device found beyond
    /// it takes the place of the oldest listed one without a link, which is reported lost. Other
    /// radios that come and go under new names cannot grow the list without end.
    static constexpr size_t MAX_DEVICES = 64;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void stateChanged() {}
        virtual void searchingForDevicesChanged() {}
        virtual void acceptingConnectionsChanged() {}
        virtual void visibleToOtherDevicesChanged() {}
        virtual void deviceFound(const std::shared_ptr<P2PDevice>& device) { (void)device; }
        virtual void deviceLost(const std::shared_ptr<P2PDevice>& device) { (void)device; }
        virtual void connectionAccepted(const std::shared_ptr<P2PConnection>& connection) { (void)connection; }
        virtual void connectionCreated(const std::shared_ptr<P2PConnection>& connection) { (void)connection; }
        virtual void connectionAboutToBeCreated(const std::shared_ptr<P2PDevice>& device) { (void)device; }
        virtual void connectionFailedToBeCreated(const std::shared_ptr<P2PDevice>& device) { (void)device; }
    };

    P2PAdapter(std::shared_ptr<P2PContext> context, Type type);
    virtual ~P2PAdapter() = default;
    P2PAdapter(const P2PAdapter&) = delete;
    P2PAdapter& operator=(const P2PAdapter&) = delete;

    bool addListener(Listener* listener);
    bool removeListener(Listener* listener);
    Type getType() const { return type; }
    State getState() const { return state; }
    bool isSearchingForDevices() const { return searchingForDevices; }
    bool isAcceptingConnections() const { return acceptingConnections; }
    bool isVisibleToOtherDevices() const { return visibleToOtherDevices; }
    /// The list itself; callers only read it.
    const std::vector<std::shared_ptr<P2PDevice>>& getDevices() const { return devices; }
    const std::shared_ptr<P2PContext>& getContext() const { return context; }

    virtual void dispose() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void restartListener() = 0;
    virtual void setSearchForDevices(bool on) = 0;
    virtual void setVisibleToOtherDevices() = 0;
    virtual void closeConnection(const std::shared_ptr<P2PConnection>& connection) = 0;
    virtual std::shared_ptr<P2PDevice> findDeviceByAddress(const std::string& address) = 0;
    virtual std::shared_ptr<P2PDevice> findDeviceForConnection(const std::shared_ptr<P2PConnection>& connection) = 0;
    virtual std::vector<std::shared_ptr<P2PConnection>> getConnections() = 0;
    virtual std::string getName() = 0;
    virtual std::string getAddress() = 0;

protected:
    void setState(State newState);
    void setIsSearchingForDevices(bool on);
    void setIsAcceptingConnections(bool on);
    void setIsVisibleToOtherDevices(bool on);
    void deviceFound(const std::shared_ptr<P2PDevice>& device);
    void deviceLost(const std::shared_ptr<P2PDevice>& device);
    void setDeviceList(const std::vector<std::shared_ptr<P2PDevice>>& given);
    void connectionAccepted(const std::shared_ptr<P2PConnection>& connection);
    void connectionCreated(const std::shared_ptr<P2PConnection>& connection);
    void connectionAboutToBeCreated(const std::shared_ptr<P2PDevice>& device);
    void connectionFailedToBeCreated(const std::shared_ptr<P2PDevice>& device);

private:
    /// The first listed device that no connection of this adapter leads to; end() when each does.
    std::vector<std::shared_ptr<P2PDevice>>::iterator oldestDeviceWithoutLink();
    template <class F>
    void notify(F call) {
        const std::vector<Listener*> copy = listeners;
        for (Listener* listener : copy) call(*listener);
    }

    std::shared_ptr<P2PContext> context;
    Type type;
    std::vector<std::shared_ptr<P2PDevice>> devices;
    std::vector<Listener*> listeners;
    State state = State::STOPPED;
    bool searchingForDevices = false;
    bool acceptingConnections = false;
    bool visibleToOtherDevices = false;
};

}  // namespace nubo::core::p2p

template <>
struct doz::utils::EnumTraits<nubo::core::p2p::P2PAdapterState> {
    static constexpr std::string_view typeName = "P2PAdapter$State";
    static constexpr std::array<std::string_view, 4> names{"STOPPED", "STARTED", "STOPPING", "STARTING"};
};
