#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the friend requests waiting for the player's answer.
class GetAllBuddyRequestsRequest : public packets::GeneralRequest {
public:
    GetAllBuddyRequestsRequest() : GeneralRequest(enums::GeneralRequestType::GetAllBuddyRequests) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
