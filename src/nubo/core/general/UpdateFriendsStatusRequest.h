#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Answer a friend request or change a friendship: Requested adds a buddy, Delete removes one, Accept, Decline or Ignore answer a request.
class UpdateFriendsStatusRequest : public packets::GeneralRequest {
public:
    UpdateFriendsStatusRequest() : GeneralRequest(enums::GeneralRequestType::UpdateFriendsStatus) {}

    std::optional<std::string> gameConfigId;
    /// The other player's platform id.
    int64_t friendId = 0;
    enums::SocialContactFriendsStatus status = enums::SocialContactFriendsStatus::Unknown;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
