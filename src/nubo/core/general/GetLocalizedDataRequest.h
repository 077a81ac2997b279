#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Ask for the texts of one language.
class GetLocalizedDataRequest : public packets::GeneralRequest {
public:
    GetLocalizedDataRequest() : GeneralRequest(enums::GeneralRequestType::GetLocalizedData) {}

    std::optional<std::string> gameConfigId;
    /// The language code.
    std::optional<std::string> language;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
