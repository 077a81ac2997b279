#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Join a game session on a game server.
class JoinGameRequest : public packets::GeneralRequest {
public:
    JoinGameRequest() : GeneralRequest(enums::GeneralRequestType::JoinGame) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
