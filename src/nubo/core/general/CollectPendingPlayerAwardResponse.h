#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The collected award: the ids under any status, the amount under status OK only (required then, 0 otherwise).
class CollectPendingPlayerAwardResponse : public packets::GeneralResponse {
public:
    CollectPendingPlayerAwardResponse() : GeneralResponse(enums::GeneralRequestType::CollectPendingPlayerAward) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::string> gameSessionId;
    int64_t amount = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
