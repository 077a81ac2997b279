/*
 * Passes one shared player-search answer to the listeners of this event class.
 */
#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::zindo::messages {
class SearchPlayersResponse;
}

namespace brisora::events {

/// Published for every answer to a player search, failed ones included.
class SearchPlayersReceivedEvent final : public ZindoEvent {
public:
    explicit SearchPlayersReceivedEvent(std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse> response)
        : ZindoEvent(Type::SearchPlayersReceived), response(std::move(response)) {}

    const std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse>& getResponse() const { return response; }

private:
    // Listeners of one delivery share this object. The getter's const covers the pointer, not the
    // response behind it, so a change made by one listener is seen by those called after it.
    std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse> response;
};

using SearchPlayersReceivedListener = EventListener<SearchPlayersReceivedEvent>;

}  // namespace brisora::events
