#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the rank of players (the sender puts in the signed-in player alone).
class GetPlayerRankRequest : public packets::GeneralRequest {
public:
    GetPlayerRankRequest() : GeneralRequest(enums::GeneralRequestType::GetPlayerRank) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<int64_t>> playerIds;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
