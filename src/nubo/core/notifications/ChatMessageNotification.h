/*
 * Holds one chat line with its sender and game session, filled from JSON through the key table
 * that schema() returns.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A chat message from another player.
class ChatMessageNotification : public packets::PlatformNotification {
public:
    ChatMessageNotification() : PlatformNotification(enums::NotificationType::ChatMessage) {}

    int64_t sender = 0;
    // Travels as "msg".
    std::optional<std::string> message;
    // Travels as "gsid", a key GameNotification uses too.
    std::optional<std::string> gameSessionId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
