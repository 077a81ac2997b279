#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "doz/MemoryPreferences.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "nubo/core/p2p/P2PTestSupport.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::support {

/// Plays the lobby's part of a link for tests: a new link is opened and identified with an
/// IdentMessage, and the first identification straight from the peer names the link's device.
class IdentifyingLobby : public core::p2p::P2PManager::Listener, public core::p2p::P2PConnection::Listener {
public:
    explicit IdentifyingLobby(core::p2p::P2PManager& manager) : manager(manager) { manager.addListener(this); }
    ~IdentifyingLobby() override {
        manager.removeListener(this);
        for (const auto& weak : links) {
            if (auto connection = weak.lock()) connection->removeListener(this);
        }
    }
    void connectionAccepted(core::p2p::P2PAdapter&, const std::shared_ptr<core::p2p::P2PConnection>& connection) override {
        take(connection);
    }
    void connectionCreated(core::p2p::P2PAdapter&, const std::shared_ptr<core::p2p::P2PConnection>& connection) override {
        take(connection);
    }
    void messageReceived(const std::shared_ptr<core::p2p::P2PMessage>& message) override {
        if (message->type != core::p2p::P2PMessageType::IdentMessage || message->path->size() != 1) return;
        for (const auto& weak : links) {
            auto connection = weak.lock();
            if (connection != nullptr && connection->getRemoteDeviceId().empty() && pendingIdent == connection.get()) {
                connection->setRemoteDeviceId(message->getOrigin()->udid);
            }
        }
    }

private:
    /// The listener is shared by every link, so the receiving link is told apart by a wrapper.
    class LinkListener : public core::p2p::P2PConnection::Listener {
    public:
        LinkListener(IdentifyingLobby& lobby, std::weak_ptr<core::p2p::P2PConnection> connection) : lobby(lobby), connection(std::move(connection)) {}
        void messageReceived(const std::shared_ptr<core::p2p::P2PMessage>& message) override {
            auto link = connection.lock();
            if (link == nullptr) return;
            lobby.pendingIdent = link.get();
            lobby.messageReceived(message);
            lobby.pendingIdent = nullptr;
        }
        IdentifyingLobby& lobby;
        std::weak_ptr<core::p2p::P2PConnection> connection;
    };

    void take(const std::shared_ptr<core::p2p::P2PConnection>& connection) {
        linkListeners.push_back(std::make_unique<LinkListener>(*this, connection));
        connection->addListener(linkListeners.back().get());
        links.push_back(connection);
        if (connection->getState() != core::p2p::P2PConnection::State::CONNECTED) connection->open();
        connection->sendMessage(std::make_shared<core::p2p::IdentMessage>());
    }

    core::p2p::P2PManager& manager;
    std::vector<std::weak_ptr<core::p2p::P2PConnection>> links;
    std::vector<std::unique_ptr<LinkListener>> linkListeners;
    core::p2p::P2PConnection* pendingIdent = nullptr;
};

/// A store in memory: each simulated phone keeps its own adapter address.
using MemoryPreferences = doz::MemoryPreferences;

/// One simulated phone on the air: context, Bluetooth LE adapter, manager and the test lobby.
class BlePhone {
public:
    BlePhone(platform::bluetooth::Air& air, ManualPostQueue& queue, std::shared_ptr<int64_t> now, int index, const std::string& udid)
        : context(makeP2PContext(udid, queue, now)) {
        auto counter = std::make_shared<uint64_t>(0);
        context->uuid = [index, counter] {
            char text[40];
            std::snprintf(text, sizeof text, "%02x%06llx-0000-4000-8000-000000000000", index, static_cast<unsigned long long>(++*counter));
            return std::string(text);
        };
        adapter = std::make_shared<core::p2p::P2PIOSBluetoothAdapter>(context, air, udid + "'s phone", &store);
        manager = std::make_unique<core::p2p::P2PManager>(context, [this] {
            return std::vector<std::shared_ptr<core::p2p::P2PAdapter>>{adapter};
        });
        lobby = std::make_unique<IdentifyingLobby>(*manager);
    }
    ~BlePhone() {
        lobby.reset();
        manager.reset();
    }
    /// This phone's device for another phone, found by its address.
    std::shared_ptr<core::p2p::P2PDevice> deviceFor(BlePhone& other) { return adapter->findDeviceByAddress(other.adapter->getAddress()); }

    MemoryPreferences store;
    std::shared_ptr<core::p2p::P2PContext> context;
    std::shared_ptr<core::p2p::P2PIOSBluetoothAdapter> adapter;
    std::unique_ptr<core::p2p::P2PManager> manager;
    std::unique_ptr<IdentifyingLobby> lobby;
};

/// Phones on one simulated air, a clock the test moves and the render thread's queue.
class BleWorld {
public:
    /// A phone whose addresses start with its index (1, 2, ... in order unless given: phones of
    /// two processes need different ones).
    BlePhone& addPhone(const std::string& udid, int index = 0) {
        if (index == 0) index = static_cast<int>(phones.size()) + 1;
        phones.push_back(std::make_unique<BlePhone>(air, queue, now, index, udid));
        return *phones.back();
    }
    /// Runs radio events and posted tasks until both are quiet at the current time.
    void settle() {
        for (int i = 0; i < 1000; ++i) {
            const int ran = air.step() + queue.run();
            if (ran == 0) return;
        }
    }
    void advance(int64_t millis) {
        *now += millis;
        settle();
    }
    /// Starts every phone and lets them see each other.
    void startAll() {
        for (auto& phone : phones) phone->manager->start();
        settle();
    }

    std::shared_ptr<int64_t> now = std::make_shared<int64_t>(1000000);
    platform::bluetooth::Air air{[clock = now] { return *clock; }};
    ManualPostQueue queue;
    std::vector<std::unique_ptr<BlePhone>> phones;
};

}  // namespace nubo::support
