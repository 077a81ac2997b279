#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the player's progress through the levels.
class GetPlayerLevelRequest : public packets::GeneralRequest {
public:
    GetPlayerLevelRequest() : GeneralRequest(enums::GeneralRequestType::GetPlayerLevel) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
