#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Whether the friendship changed and its status now; both required under status OK.
class UpdateFriendsStatusResponse : public packets::GeneralResponse {
public:
    UpdateFriendsStatusResponse() : GeneralResponse(enums::GeneralRequestType::UpdateFriendsStatus) {}

    bool result = false;
    std::optional<enums::SocialContactFriendsStatus> newStatus;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
