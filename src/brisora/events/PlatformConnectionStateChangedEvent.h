#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora {
class PlatformConnectionState;
}

namespace brisora::events {

/// Published by the authenticator at each change of the platform sign-in state; carries that
/// same state object, which goes on changing with the sign-in.
class PlatformConnectionStateChangedEvent final : public ZindoEvent {
public:
    explicit PlatformConnectionStateChangedEvent(
        std::shared_ptr<brisora::PlatformConnectionState> connectionState)
        : ZindoEvent(Type::PlatformConnectionStateChanged), connectionState(std::move(connectionState)) {}

    const std::shared_ptr<brisora::PlatformConnectionState>& getConnectionState() const {
        return connectionState;
    }

private:
    std::shared_ptr<brisora::PlatformConnectionState> connectionState;
};

using PlatformConnectionStateChangedListener = EventListener<PlatformConnectionStateChangedEvent>;

}  // namespace brisora::events
