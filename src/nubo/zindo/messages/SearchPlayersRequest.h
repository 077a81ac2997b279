#pragma once

#include <optional>
#include <string>

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Search players by user name (or part of one); "userName" is always written, null when unset.
class SearchPlayersRequest : public ZindoNetRequest {
public:
    SearchPlayersRequest() : ZindoNetRequest(enums::ZindoNetRequestType::SearchPlayers) {}

    std::optional<std::string> userName;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages
