#pragma once

#include <memory>
#include <vector>

#include "nubo/core/p2p/P2PDevice.h"

namespace platform::bluetooth {
class CentralManager;
class RemoteCentral;
class RemotePeripheral;
}  // namespace platform::bluetooth

namespace nubo::core::p2p {

/// Told before a device starts an outgoing link.
class P2PBluetoothDeviceListener {
public:
    virtual ~P2PBluetoothDeviceListener() = default;
    virtual void connectionAboutToBeCreated() = 0;
};

/// Another phone seen over Bluetooth LE, as a central or as a peripheral (exactly one of them).
/// Its address is the remote's system identifier.
class P2PBluetoothDevice : public P2PDevice {
public:
    using Listener = P2PBluetoothDeviceListener;

    P2PBluetoothDevice(std::shared_ptr<platform::bluetooth::CentralManager> centralManager,
                       std::shared_ptr<platform::bluetooth::RemoteCentral> central,
                       std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral);

    void connect() override;
    bool hasSameRemoteAddress(const P2PDevice& other) const override;
    bool addListener(Listener* listener);
    bool removeListener(Listener* listener);
    const std::shared_ptr<platform::bluetooth::CentralManager>& getCentralManager() const { return centralManager; }
    const std::shared_ptr<platform::bluetooth::RemoteCentral>& getCentral() const { return central; }
    const std::shared_ptr<platform::bluetooth::RemotePeripheral>& getPeripheral() const { return peripheral; }

private:
    std::shared_ptr<platform::bluetooth::CentralManager> centralManager;
    std::shared_ptr<platform::bluetooth::RemoteCentral> central;
    std::shared_ptr<platform::bluetooth::RemotePeripheral> peripheral;
    std::vector<Listener*> listeners;
};

}  // namespace nubo::core::p2p
