#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the result of a game session.
class GameResultRequest : public packets::GeneralRequest {
public:
    GameResultRequest() : GeneralRequest(enums::GeneralRequestType::GameResult) {}

    std::optional<std::string> gsid;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
