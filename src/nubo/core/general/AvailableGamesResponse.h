#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The games on offer.
class AvailableGamesResponse : public packets::GeneralResponse {
public:
    /// One game: its configuration id, its name and the ids of its open game sessions.
    class Item : public packets::WireRecord {
    public:
        std::optional<std::string> pcid;
        std::optional<std::string> name;
        std::optional<std::vector<std::string>> activeGameIds;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    AvailableGamesResponse() : GeneralResponse(enums::GeneralRequestType::AvailableGames) {}

    std::optional<std::vector<Item>> games;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
