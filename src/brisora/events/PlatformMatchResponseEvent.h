/*
 * Carries one shared match response from the platform side to the listeners registered for this
 * event class.
 */
#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::packets {
class MatchResponse;
}

namespace brisora::events {

/// Published for every match-tournament response of the platform channel.
class PlatformMatchResponseEvent final : public ZindoEvent {
public:
    explicit PlatformMatchResponseEvent(std::shared_ptr<nubo::core::packets::MatchResponse> response)
        : ZindoEvent(Type::PlatformMatchResponse), response(std::move(response)) {}

    // Refers to the event's own pointer, so a listener that needs the response after handle()
    // returns must copy the shared pointer, not keep the reference.
    const std::shared_ptr<nubo::core::packets::MatchResponse>& getResponse() const { return response; }

private:
    std::shared_ptr<nubo::core::packets::MatchResponse> response;
};

using PlatformMatchResponseListener = EventListener<PlatformMatchResponseEvent>;

}  // namespace brisora::events
