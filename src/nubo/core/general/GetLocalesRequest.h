#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the languages the server holds texts for.
class GetLocalesRequest : public packets::GeneralRequest {
public:
    GetLocalesRequest() : GeneralRequest(enums::GeneralRequestType::GetLocales) {}

    std::optional<std::string> gameConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
