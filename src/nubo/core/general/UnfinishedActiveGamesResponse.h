#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::core::general {

/// The game sessions the player left unfinished and can return to; the body is read under
/// status OK only.
class UnfinishedActiveGamesResponse : public packets::GeneralResponse {
public:
    /// One named property of a session ("type": the variant's id, "mode": the game mode's id).
    class GameInfo : public packets::WireRecord {
    public:
        std::optional<std::string> name;
        std::optional<std::string> value;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The stake of a bet game: indexes of the bet and the multiplier within the level's lists.
    class RiskData : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        RiskData() {}

        int32_t betId = 0;
        int32_t mulId = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One unfinished session.
    class ActiveGameSessInfo : public packets::WireRecord {
    public:
        /// The value of the first property named `name` ignoring case; none without a match.
        std::optional<std::string> getGameInfoValue(std::optional<std::string_view> name) const;
        /// The variant of the "type" property, or none.
        std::optional<zindo::enums::ZindoVariation> getVariation() const;
        /// The game mode of the "mode" property, or none.
        std::optional<zindo::enums::ZindoGameMode> getGameMode() const;

        std::optional<std::string> gsid;
        /// The match id, a decimal number as text.
        std::optional<std::string> maid;
        /// The match configuration id, a decimal number as text.
        std::optional<std::string> mcid;
        std::optional<std::vector<GameInfo>> gameInfo;
        std::optional<RiskData> riskData;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    UnfinishedActiveGamesResponse() : GeneralResponse(enums::GeneralRequestType::UnfinishedActiveGames) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<ActiveGameSessInfo>> gameSessions;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
