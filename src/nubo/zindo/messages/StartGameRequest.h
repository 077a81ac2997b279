#pragma once

#include <cstdint>

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Start a bet game: the rule set, the human and computer players, and the chosen bet and
/// multiplier of the level. Every key is always written.
class StartGameRequest : public ZindoNetRequest {
public:
    StartGameRequest() : ZindoNetRequest(enums::ZindoNetRequestType::StartGame) {}

    int32_t configId = 0;
    int32_t numberOfPlayers = 0;
    int32_t numberOfBots = 0;
    int32_t riskModeBetId = 0;
    int32_t riskModeMultiplierId = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages
