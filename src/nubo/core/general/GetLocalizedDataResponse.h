#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The texts of one language; under status OK only, the map of texts from the compressed payload (the object itself) when zlib.
class GetLocalizedDataResponse : public packets::GeneralResponse {
public:
    GetLocalizedDataResponse() : GeneralResponse(enums::GeneralRequestType::GetLocalizedData) {}

    std::optional<std::string> gameConfigId;
    /// The language code.
    std::optional<std::string> language;
    /// Milliseconds since 1970, carried as ISO 8601 text; required under status OK.
    int64_t lastModified = 0;
    enums::CompressionType compression = enums::CompressionType::none;
    /// Text key to translated text.
    std::optional<std::map<std::string, std::string>> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
