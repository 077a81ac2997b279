#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/BuddyInfo.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Suggested players; under status OK only, from the compressed payload (the list itself) when zlib.
class GetFriendSuggestionsResponse : public packets::GeneralResponse {
public:
    GetFriendSuggestionsResponse() : GeneralResponse(enums::GeneralRequestType::GetFriendSuggestions) {}

    std::optional<std::string> gameConfigId;
    enums::CompressionType compression = enums::CompressionType::none;
    std::optional<std::vector<common::BuddyInfo>> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
