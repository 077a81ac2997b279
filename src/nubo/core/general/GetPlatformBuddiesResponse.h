#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The player's buddies; under status OK only, from the compressed payload's "buddies" when zlib.
class GetPlatformBuddiesResponse : public packets::GeneralResponse {
public:
    GetPlatformBuddiesResponse() : GeneralResponse(enums::GeneralRequestType::GetPlatformBuddies) {}

    /// Echoes the request; required under status OK.
    bool onlineOnly = false;
    enums::CompressionType compression = enums::CompressionType::none;
    std::optional<std::vector<common::BuddyInfoEx>> buddies;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
