#pragma once

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player reached the limit of game sessions; the type alone is the message.
class GameSessionLimitReachedNotification : public packets::PlatformNotification {
public:
    GameSessionLimitReachedNotification() : PlatformNotification(enums::NotificationType::GameSessionLimitReached) {}
};

}  // namespace nubo::core::notifications
