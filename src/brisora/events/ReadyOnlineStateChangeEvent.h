#pragma once

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// Published when everything online play needs becomes present, or stops being present.
class ReadyOnlineStateChangeEvent final : public ZindoEvent {
public:
    explicit ReadyOnlineStateChangeEvent(bool onlineStateReady)
        : ZindoEvent(Type::ReadyOnlineStateChange), onlineStateReady(onlineStateReady) {}

    bool isOnlineStateReady() const { return onlineStateReady; }

private:
    bool onlineStateReady;
};

using ReadyOnlineStateChangeListener = EventListener<ReadyOnlineStateChangeEvent>;

}  // namespace brisora::events
