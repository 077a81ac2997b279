#pragma once

#include <vector>

#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/plugin/LowLevelResponse.h"

namespace nubo::core::plugin {

/// The leaderboards the server offers ("leaderboards"; absent reads as an empty list).
class GetLeaderboardInfosResponse : public LowLevelResponse {
public:
    GetLeaderboardInfosResponse() : LowLevelResponse(enums::LowLevelRequestType::GetLeaderboardInfos) {}

    std::vector<common::LeaderboardInfo> leaderboards;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
