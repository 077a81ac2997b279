#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The players online; the body is read under status OK only.
class OnlinePlayersResponse : public packets::GeneralResponse {
public:
    /// One player online: the platform id (required) and the name.
    class PlayerInfo : public packets::WireRecord {
    public:
        int64_t clid = 0;
        std::optional<std::string> name;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    OnlinePlayersResponse() : GeneralResponse(enums::GeneralRequestType::OnlinePlayers) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<PlayerInfo>> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
