#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Where the joined session is played; the body is read under status OK only.
class JoinGameResponse : public packets::GeneralResponse {
public:
    JoinGameResponse() : GeneralResponse(enums::GeneralRequestType::JoinGame) {}

    std::optional<std::string> gameConfigId;
    /// The game-server instance.
    std::optional<std::string> gameInstanceId;
    std::optional<std::string> gameSessionId;
    /// The game server's host.
    std::optional<std::string> host;
    std::optional<std::vector<common::ServiceAddress>> ports;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
