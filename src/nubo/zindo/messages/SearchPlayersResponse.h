#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/BuddyInfo.h"
#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The players found, with the searched name as the server echoes it; both none unless the
/// status is OK.
class SearchPlayersResponse : public ZindoNetResponse {
public:
    SearchPlayersResponse() : ZindoNetResponse(enums::ZindoNetRequestType::SearchPlayers) {}

    std::optional<std::string> userName;
    std::optional<std::vector<core::common::BuddyInfo>> data;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages
