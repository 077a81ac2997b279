#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The player's progress through the levels: "gameConfigId" under any status, the rest under status OK (the numbers required then).
class GetPlayerLevelResponse : public packets::GeneralResponse {
public:
    GetPlayerLevelResponse() : GeneralResponse(enums::GeneralRequestType::GetPlayerLevel) {}

    std::optional<std::string> gameConfigId;
    int32_t gameCount = 0;
    int32_t levelsPaid = 0;
    int32_t levelsUnlocked = 0;
    std::optional<std::vector<common::LevelInfo>> levels;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
