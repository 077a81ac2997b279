#pragma once

#include <optional>
#include <vector>

#include "nubo/core/common/MatchConfigWinCount.h"
#include "nubo/core/plugin/LowLevelResponse.h"

namespace nubo::core::plugin {

/// The player's wins per match configuration ("matchStats"); the server sends it unasked.
class GetPluginMatchesInfoResponse : public LowLevelResponse {
public:
    GetPluginMatchesInfoResponse() : LowLevelResponse(enums::LowLevelRequestType::GetPluginMatchesInfo) {}

    std::optional<std::vector<common::MatchConfigWinCount>> matchStats;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
