#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::packets {
class KnockoutResponse;
}

namespace brisora::events {

/// Published for every knockout-tournament response of the platform channel; nobody listens, so
/// each one only logs the dispatcher's warning.
class PlatformKnockoutResponseEvent final : public ZindoEvent {
public:
    explicit PlatformKnockoutResponseEvent(std::shared_ptr<nubo::core::packets::KnockoutResponse> response)
        : ZindoEvent(Type::PlatformKnockoutResponse), response(std::move(response)) {}

    const std::shared_ptr<nubo::core::packets::KnockoutResponse>& getResponse() const { return response; }

private:
    std::shared_ptr<nubo::core::packets::KnockoutResponse> response;
};

using PlatformKnockoutResponseListener = EventListener<PlatformKnockoutResponseEvent>;

}  // namespace brisora::events
