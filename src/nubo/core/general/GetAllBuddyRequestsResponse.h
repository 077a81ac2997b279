#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The friend requests waiting for the player's answer; under status OK only.
class GetAllBuddyRequestsResponse : public packets::GeneralResponse {
public:
    GetAllBuddyRequestsResponse() : GeneralResponse(enums::GeneralRequestType::GetAllBuddyRequests) {}

    std::optional<std::vector<common::BuddyInfoEx>> buddies;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
