#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the number of players online in the game.
class OnlineStatusRequest : public packets::GeneralRequest {
public:
    OnlineStatusRequest() : GeneralRequest(enums::GeneralRequestType::OnlineStatus) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
