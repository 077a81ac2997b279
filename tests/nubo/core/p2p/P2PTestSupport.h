#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nubo/core/p2p/P2PAdapter.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"

namespace nubo::support {

/// Stands in for the render thread's queue: tasks posted by the nearby layer wait until run().
class ManualPostQueue {
public:
    void post(std::function<void()> task) { tasks.push_back(std::move(task)); }
    /// Runs what was queued before the call (a task posted meanwhile waits for the next run).
    int run() {
        std::deque<std::function<void()>> now;
        now.swap(tasks);
        for (auto& task : now) task();
        return static_cast<int>(now.size());
    }
    bool empty() const { return tasks.empty(); }

private:
    std::deque<std::function<void()>> tasks;
};

/// A phone's nearby context with a fixed device id, a clock the test sets and counted ids.
inline std::shared_ptr<core::p2p::P2PContext> makeP2PContext(const std::string& deviceId, ManualPostQueue& queue,
                                                             std::shared_ptr<int64_t> now = std::make_shared<int64_t>(1000)) {
    auto context = std::make_shared<core::p2p::P2PContext>();
    context->deviceId = [deviceId] { return deviceId; };
    context->clock = [now] { return *now; };
    auto counter = std::make_shared<int>(0);
    context->uuid = [deviceId, counter] { return deviceId + "-msg-" + std::to_string(++*counter); };
    context->post = [&queue](std::function<void()> task) { queue.post(std::move(task)); };
    return context;
}

/// A connection whose sent bodies are kept, and handed to a peer's dataReceived when linked.
class LoopConnection : public core::p2p::P2PConnection {
public:
    using P2PConnection::P2PConnection;
    void dispose() override { close(); }
    void open() override { setState(State::CONNECTED); }
    void close() override { setState(State::CLOSED); }
    bool sendData(std::span<const uint8_t> bytes) override {
        if (refuse) return false;
        sent.emplace_back(bytes.begin(), bytes.end());
        if (auto other = peer.lock()) other->dataReceived(bytes);
        return true;
    }
    /// A body arriving from the other side, as text.
    void receiveText(const std::string& text) {
        dataReceived(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    std::vector<std::vector<uint8_t>> sent;
    std::weak_ptr<core::p2p::P2PConnection> peer;
    bool refuse = false;
};

/// A device with a plain address.
class PlainDevice : public core::p2p::P2PDevice {
public:
    using P2PDevice::P2PDevice;
    void connect() override { ++connects; }
    bool hasSameRemoteAddress(const P2PDevice& other) const override { return other.getAddress() == getAddress(); }
    int connects = 0;
};

/// An adapter over fixed lists, exposing the core's protected reports.
class ListAdapter : public core::p2p::P2PAdapter {
public:
    ListAdapter(std::shared_ptr<core::p2p::P2PContext> context, std::string name, std::string address)
        : P2PAdapter(std::move(context), Type::Bluetooth), name(std::move(name)), address(std::move(address)) {}
    void dispose() override {}
    void start() override {}
    void stop() override {}
    void restartListener() override {}
    void setSearchForDevices(bool on) override { setIsSearchingForDevices(on); }
    void setVisibleToOtherDevices() override { setIsVisibleToOtherDevices(true); }
    void closeConnection(const std::shared_ptr<core::p2p::P2PConnection>& connection) override {
        std::erase(connections, connection);
    }
    std::shared_ptr<core::p2p::P2PDevice> findDeviceByAddress(const std::string& wanted) override {
        for (const auto& device : getDevices()) {
            if (device->getAddress() == wanted) return device;
        }
        return nullptr;
    }
    std::shared_ptr<core::p2p::P2PDevice> findDeviceForConnection(const std::shared_ptr<core::p2p::P2PConnection>& connection) override {
        for (size_t i = 0; i < connections.size(); ++i) {
            if (connections[i] == connection) return i < deviceOfConnection.size() ? deviceOfConnection[i] : nullptr;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<core::p2p::P2PConnection>> getConnections() override { return connections; }
    std::string getName() override { return name; }
    std::string getAddress() override { return address; }

    using P2PAdapter::deviceFound;
    using P2PAdapter::deviceLost;
    using P2PAdapter::setDeviceList;

    std::string name;
    std::string address;
    std::vector<std::shared_ptr<core::p2p::P2PConnection>> connections;
    std::vector<std::shared_ptr<core::p2p::P2PDevice>> deviceOfConnection;
};

}  // namespace nubo::support
