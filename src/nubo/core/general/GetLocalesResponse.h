#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/LocalizationData.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The languages the server holds texts for; the body is read under status OK only.
class GetLocalesResponse : public packets::GeneralResponse {
public:
    GetLocalesResponse() : GeneralResponse(enums::GeneralRequestType::GetLocales) {}

    std::optional<std::string> gameConfigId;
    std::optional<std::vector<common::LocalizationData>> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
