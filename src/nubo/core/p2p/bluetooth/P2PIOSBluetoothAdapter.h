#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/p2p/P2PAdapter.h"

namespace doz {
class Preferences;
}
namespace platform::bluetooth {
class Air;
class AirLogPace;
class CentralManager;
class Characteristic;
class PeripheralManager;
class RemoteCentral;
class RemotePeripheral;
struct Error;
struct ReadRequest;
}  // namespace platform::bluetooth

namespace nubo::core::p2p {

class P2PBluetoothConnection;
class P2PBluetoothDevice;

/// The Bluetooth LE adapter: this phone is a peripheral that publishes one service with one
/// transfer characteristic and advertises it, and a central that scans for that service,
/// connects and subscribes. Every link is a pair of subscriptions; its connection carries the
/// data (P2PBluetoothConnection). The radio's events arrive through three callback objects on
/// the thread that steps the radio, the render thread.
///
/// The radio knows this phone by the adapter address, so the address in message paths is the one
/// other phones list this phone under, and a path node leads to its device. A link the radio
/// loses closes its connections. A subscriber this phone never discovered is not served. When
/// two phones pick each other at once, the one with the lower address yields: its link becomes
/// the incoming one. One callback object serves every remote peripheral, and a device's listener
/// lives as long as its device, so finding the same phones again and again holds nothing more.
/// The lines about what other radios attempt (a subscription to another
/// characteristic, a subscriber never discovered) keep a pace of PEER_LOG_BURST at once and one
/// a PEER_LOG_REFILL_MILLIS after, and every name from another radio is logged masked
/// (p2pLogText).
class P2PIOSBluetoothAdapter : public P2PAdapter {
public:
    static constexpr const char* SERVICE_UUID = "86de9a68-6716-4efa-953c-7aa58409289e";
    static constexpr const char* TRANSFER_CHARACTERISTIC_UUID = "b3a347c4-f39c-4970-a21f-273ba4eb64cb";
    static constexpr int PEER_LOG_BURST = 8;
    static constexpr int64_t PEER_LOG_REFILL_MILLIS = 1000;

    /// `store` keeps the address ("bt_address"); null takes the platform helper's "BrisoraBT".
    P2PIOSBluetoothAdapter(std::shared_ptr<P2PContext> context, platform::bluetooth::Air& air, std::string name,
                           doz::Preferences* store = nullptr);
    ~P2PIOSBluetoothAdapter() override;

    void dispose() override;
    void start() override;
    void stop() override;
    void restartListener() override {}
    void setSearchForDevices(bool on) override;
    void setVisibleToOtherDevices() override;
    void closeConnection(const std::shared_ptr<P2PConnection>& connection) override;
    std::shared_ptr<P2PDevice> findDeviceByAddress(const std::string& address) override;
    std::shared_ptr<P2PDevice> findDeviceForConnection(const std::shared_ptr<P2PConnection>& connection) override;
    std::vector<std::shared_ptr<P2PConnection>> getConnections() override;
    std::string getName() override { return name; }
    std::string getAddress() override { return addr; }

    /// Text of six pairs of hexadecimal digits from the first twelve digits of a UUID text.
    static std::string addressFromUuid(const std::string& uuid);
    /// Whether `manager` (the central or the peripheral manager) exists and reports its radio on.
    template <typename Manager>
    static bool isManagerPoweredOn(const Manager* manager);
    static std::optional<std::vector<uint8_t>> getATTRequestData(const platform::bluetooth::ReadRequest* request);
    static std::string nsErrorToString(const std::optional<platform::bluetooth::Error>& error);

private:
    class CentralDelegate;
    class PeripheralDelegate;
    class PeripheralManagerDelegate;
    class ControlHandler;
    class DeviceListener;

    void startCBManagers();
    void stopCBManagers();
    void startDeviceDiscovery();
    void stopDeviceDiscovery();
    void startDeviceAdvertising();
    void stopDeviceAdvertising();
    void updateDeviceStates();
    std::shared_ptr<P2PBluetoothDevice> getDeviceByRemoteDevice(const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
                                                                const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    std::vector<std::shared_ptr<P2PBluetoothConnection>> getConnectionsByRemoteDevice(
        const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
        const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    std::shared_ptr<P2PBluetoothDevice> createP2PBluetoothDevice(const std::shared_ptr<platform::bluetooth::CentralManager>& manager,
                                                                 const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
                                                                 const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    std::shared_ptr<P2PBluetoothDevice> addDeviceForConnectionIfNone(const std::shared_ptr<platform::bluetooth::CentralManager>& manager,
                                                                     const std::shared_ptr<platform::bluetooth::RemoteCentral>& central,
                                                                     const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    void handleConnectionCreated(const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    void handleConnectionAboutToBeCreated(const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    void handleConnectionFailedToBeCreated(const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    void handlePeripheralLost(const std::shared_ptr<platform::bluetooth::RemotePeripheral>& peripheral);
    /// A line about what another radio attempted, at the pace of peerLines (an error or a warning).
    void logPeerAttempt(bool error, const std::string& line);

    platform::bluetooth::Air& air;
    std::string name;
    std::string addr;
    std::shared_ptr<platform::bluetooth::CentralManager> centralManager;
    std::shared_ptr<platform::bluetooth::PeripheralManager> peripheralManager;
    std::unique_ptr<CentralDelegate> centralManagerDelegate;
    std::unique_ptr<PeripheralManagerDelegate> peripheralManagerDelegate;
    /// The one callback object of every remote peripheral: it holds only the adapter.
    std::unique_ptr<PeripheralDelegate> peripheralDelegate;
    std::shared_ptr<platform::bluetooth::Characteristic> transferCharacteristic;
    std::unique_ptr<ControlHandler> connectionControlHandler;
    /// Each device's listener, kept while its device lives.
    std::vector<std::pair<std::weak_ptr<P2PBluetoothDevice>, std::unique_ptr<DeviceListener>>> deviceListeners;
    std::vector<std::shared_ptr<P2PBluetoothConnection>> connections;
    bool scanForDevices = false;
    bool advertise = false;
    std::unique_ptr<platform::bluetooth::AirLogPace> peerLines;
};

}  // namespace nubo::core::p2p
