#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The game's statistics for a player; the body is read under status OK only.
class GameStatisticsResponse : public packets::GeneralResponse {
public:
    /// Lowest, highest and average score; all required.
    class Scores : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        Scores() {}

        int32_t min = 0;
        int32_t max = 0;
        int32_t avg = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// Games won, lost and drawn; all required.
    class Results : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        Results() {}

        int32_t won = 0;
        int32_t lost = 0;
        int32_t draw = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The numbers of one filter.
    class Statistics : public packets::WireRecord {
    public:
        /// 0 when absent, null or not plain.
        int64_t numGames = 0;
        std::optional<std::map<std::string, std::string>> filters;
        std::optional<Scores> scores;
        std::optional<Results> results;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GameStatisticsResponse() : GeneralResponse(enums::GeneralRequestType::GameStatistics) {}

    std::optional<std::string> gameConfigId;
    /// The player the statistics are for.
    std::optional<std::string> playerId;
    std::optional<std::vector<Statistics>> statistics;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
