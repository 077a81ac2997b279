#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Statistics of players for a period; the body is read under status OK only.
class PlayerStatisticsResponse : public packets::GeneralResponse {
public:
    /// The player, game and period the numbers are for; "from" and "to" are written only when set and not empty.
    class Params : public packets::WireRecord {
    public:
        std::optional<std::string> clid;
        std::optional<std::string> pcid;
        std::optional<std::string> dateFrom;
        std::optional<std::string> dateTo;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// Named counts and averages.
    class Data : public packets::WireRecord {
    public:
        std::optional<std::map<std::string, int32_t>> counts;
        std::optional<std::map<std::string, double>> averages;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One player's numbers.
    class Result : public packets::WireRecord {
    public:
        std::optional<std::string> clid;
        std::optional<std::string> pcid;
        std::optional<Data> data;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    PlayerStatisticsResponse() : GeneralResponse(enums::GeneralRequestType::PlayerStatistics) {}

    std::optional<Params> params;
    std::optional<std::vector<Result>> results;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
