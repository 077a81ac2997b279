#pragma once

#include "nubo/core/plugin/LowLevelRequest.h"

namespace nubo::core::plugin {

/// Ask for the leaderboards the server offers; no keys of its own.
class GetLeaderboardInfosRequest : public LowLevelRequest {
public:
    GetLeaderboardInfosRequest() : LowLevelRequest(enums::LowLevelRequestType::GetLeaderboardInfos) {}
};

}  // namespace nubo::core::plugin
