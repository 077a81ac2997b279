#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the player's buddies, all or only those online.
class GetPlatformBuddiesRequest : public packets::GeneralRequest {
public:
    GetPlatformBuddiesRequest() : GeneralRequest(enums::GeneralRequestType::GetPlatformBuddies) {}

    std::optional<std::string> gameConfigId;
    bool onlineOnly = false;
    /// Written only when not none.
    enums::CompressionType compressionType = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
