#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for players to befriend.
class GetFriendSuggestionsRequest : public packets::GeneralRequest {
public:
    GetFriendSuggestionsRequest() : GeneralRequest(enums::GeneralRequestType::GetFriendSuggestions) {}

    std::optional<std::string> gameConfigId;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
