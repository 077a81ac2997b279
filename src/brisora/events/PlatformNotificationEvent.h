/*
 * Hands one shared platform notification to the listeners of this event class through the
 * dispatcher's posted delivery.
 */
#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::packets {
class PlatformNotification;
}

namespace brisora::events {

/// Published for every notification of the platform channel.
class PlatformNotificationEvent final : public ZindoEvent {
public:
    // The pointer is moved in without a null check, so a null given here is what getNotification()
    // later returns to each listener.
    explicit PlatformNotificationEvent(std::shared_ptr<nubo::core::packets::PlatformNotification> notification)
        : ZindoEvent(Type::PlatformNotification), notification(std::move(notification)) {}

    const std::shared_ptr<nubo::core::packets::PlatformNotification>& getNotification() const { return notification; }

private:
    std::shared_ptr<nubo::core::packets::PlatformNotification> notification;
};

using PlatformNotificationListener = EventListener<PlatformNotificationEvent>;

}  // namespace brisora::events
