#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "doz/utils/Enums.h"
#include "nubo/core/common/ConnType.h"
#include "nubo/core/net/HostAndPort.h"

namespace nubo::core::net {

/// A long-lived socket connection that carries whole messages: it connects and reconnects by
/// itself once opened, hands each received frame's payload to its data listener, and writes the
/// payloads given to sendData as frames. State changes reach the state listeners on the render
/// thread. Made by PlatformHelper::createNetConnection, closed. Listeners are shared with the
/// connection and compared by identity.
class AbstractNetConnection {
public:
    enum class State { DISCONNECTED, CONNECTED };

    class StateChangedListener {
    public:
        virtual ~StateChangedListener() = default;
        virtual void stateChanged(State newState) = 0;
    };

    class DataReceivedListener {
    public:
        virtual ~DataReceivedListener() = default;
        /// Exactly one frame's payload, now the listener's. Called on the connection's receiver
        /// thread; the listener hands its results to the render thread itself.
        virtual void dataReceived(std::vector<uint8_t> data) = 0;
    };

    /// Hears of payloads that sendData accepted but that were never written, because the link was
    /// lost or the connection closed first. Called on the render thread.
    class DataDroppedListener {
    public:
        virtual ~DataDroppedListener() = default;
        virtual void dataDropped(std::vector<std::vector<uint8_t>> payloads) = 0;
    };

    virtual ~AbstractNetConnection() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// Queues one payload; true means queued, not written.
    virtual bool sendData(std::vector<uint8_t> data) = 0;
    virtual std::optional<HostAndPort> getHostAndPort() = 0;
    virtual std::optional<common::ConnType> getConnectionType() = 0;
    /// Whether the connection is open (connected or still connecting).
    virtual bool isRunning() = 0;
    /// CONNECTED while running, even before the first connect succeeds.
    virtual State getState() = 0;
    /// Appends the listener when it is not there yet; false for null or a listener already there.
    virtual bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener) = 0;
    /// Whether the listener was there.
    virtual bool removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) = 0;
    virtual std::vector<std::shared_ptr<StateChangedListener>> getStateChangedListeners() = 0;
    virtual void setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners) = 0;
    /// Replaces the data listener (null allowed).
    virtual void setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener) = 0;
    /// Replaces the listener of dropped payloads (null allowed).
    virtual void setDataDroppedListener(std::shared_ptr<DataDroppedListener> listener) = 0;
};

}  // namespace nubo::core::net

template <>
struct doz::utils::EnumTraits<nubo::core::net::AbstractNetConnection::State> {
    static constexpr std::string_view typeName = "AbstractNetConnection.State";
    static constexpr std::array<std::string_view, 2> names{"DISCONNECTED", "CONNECTED"};
};
