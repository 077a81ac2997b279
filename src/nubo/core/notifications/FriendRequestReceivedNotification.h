/*
 * Holds the other player's name, rank, level and balance together with a friendship status, all
 * filled from JSON through the table that schema() returns.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A friend request came in, or its state changed.
class FriendRequestReceivedNotification : public packets::PlatformNotification {
public:
    FriendRequestReceivedNotification() : PlatformNotification(enums::NotificationType::FriendRequestReceived) {}

    std::optional<std::string> gameConfigId;
    /// The other player.
    int64_t userId = 0;
    std::optional<std::string> userName;
    int32_t userRank = 0;
    int32_t userLevel = 0;
    // 64 bits wide, unlike rank and level, so a balance above 2147483647 still fits.
    int64_t userBalance = 0;
    // Stays Unknown until a status is read.
    enums::SocialContactFriendsStatus requestedStatus = enums::SocialContactFriendsStatus::Unknown;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
