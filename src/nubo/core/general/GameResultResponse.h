#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The result of a game session, one entry per player; the body is read under status OK only.
class GameResultResponse : public packets::GeneralResponse {
public:
    /// One player's result; every number required.
    class GamePlayer : public packets::WireRecord {
    public:
        int64_t clid = 0;
        int64_t award = 0;
        int64_t loss = 0;
        int64_t score = 0;
        enums::GameResultStatus result = enums::GameResultStatus::Unknown;
        /// The player's place in the result.
        int32_t rank = 0;
        std::optional<std::string> name;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GameResultResponse() : GeneralResponse(enums::GeneralRequestType::GameResult) {}

    std::optional<std::string> gsid;
    std::optional<std::vector<GamePlayer>> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
