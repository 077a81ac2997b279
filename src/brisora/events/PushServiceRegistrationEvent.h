#pragma once

#include <string>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// The device's push token, handed over by the host after push registration.
class PushServiceRegistrationEvent final : public ZindoEvent {
public:
    explicit PushServiceRegistrationEvent(std::string token)
        : ZindoEvent(Type::PushServiceRegistration), token(std::move(token)) {}

    /// Read directly.
    const std::string token;
};

using PushServiceRegistrationListener = EventListener<PushServiceRegistrationEvent>;

}  // namespace brisora::events
