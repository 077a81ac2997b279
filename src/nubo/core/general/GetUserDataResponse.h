#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/utils/JsonValue.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Free-form user data the server keeps for the player; under status OK only.
class GetUserDataResponse : public packets::GeneralResponse {
public:
    GetUserDataResponse() : GeneralResponse(enums::GeneralRequestType::GetUserData) {}

    std::optional<std::string> gameConfigId;
    /// The received value, kept as it came.
    std::shared_ptr<const doz::utils::JsonValue> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
