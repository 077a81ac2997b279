#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The answer to stored user data; under status OK only.
class SetUserDataResponse : public packets::GeneralResponse {
public:
    SetUserDataResponse() : GeneralResponse(enums::GeneralRequestType::SetUserData) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
