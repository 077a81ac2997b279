#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the game sessions the player left unfinished.
class UnfinishedActiveGamesRequest : public packets::GeneralRequest {
public:
    UnfinishedActiveGamesRequest() : GeneralRequest(enums::GeneralRequestType::UnfinishedActiveGames) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
