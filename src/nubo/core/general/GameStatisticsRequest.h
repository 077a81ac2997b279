#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/utils/JsonValue.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the game's statistics.
class GameStatisticsRequest : public packets::GeneralRequest {
public:
    GameStatisticsRequest() : GeneralRequest(enums::GeneralRequestType::GameStatistics) {}

    std::optional<std::string> gameConfigId;
    /// Filters of the statistics; the sender leaves it none, so "filters": null is sent.
    std::shared_ptr<const doz::utils::JsonValue> filters;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
