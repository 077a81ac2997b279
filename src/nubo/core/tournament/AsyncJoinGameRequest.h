/*
 * Names the game to enter by configuration and session id, both unset until the caller fills them;
 * the constructor sets the request type and schema() supplies the key table.
 */
#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Enter a play-and-wait game to take a turn.
class AsyncJoinGameRequest : public packets::MatchRequest {
public:
    AsyncJoinGameRequest() : MatchRequest(enums::MatchRequestType::AsyncJoinGame) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
