/*
 * Wraps one shared general response as an event, so that the dispatcher can route it by class to
 * the listeners of this type.
 */
#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::packets {
// A declaration is enough here because the event just holds a shared pointer; a listener that
// reads the response needs the full type.
class GeneralResponse;
}

namespace brisora::events {

/// Published for every general response of the platform channel.
class PlatformGeneralResponseEvent final : public ZindoEvent {
public:
    explicit PlatformGeneralResponseEvent(std::shared_ptr<nubo::core::packets::GeneralResponse> response)
        : ZindoEvent(Type::PlatformGeneralResponse), response(std::move(response)) {}

    const std::shared_ptr<nubo::core::packets::GeneralResponse>& getResponse() const { return response; }

private:
    std::shared_ptr<nubo::core::packets::GeneralResponse> response;
};

using PlatformGeneralResponseListener = EventListener<PlatformGeneralResponseEvent>;

}  // namespace brisora::events
