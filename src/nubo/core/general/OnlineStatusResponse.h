#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The number of players online in the game; the body is read under status OK only.
class OnlineStatusResponse : public packets::GeneralResponse {
public:
    /// The players online in the game; required.
    class GameStatus : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        GameStatus() {}

        int64_t onlinePlayers = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    OnlineStatusResponse() : GeneralResponse(enums::GeneralRequestType::OnlineStatus) {}

    std::optional<std::string> gameConfigId;
    std::optional<GameStatus> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
