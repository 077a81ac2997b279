#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The player's buddies; under status OK only, from the compressed payload (the list itself) when zlib.
class GetAllBuddiesResponse : public packets::GeneralResponse {
public:
    /// One buddy: the platform id (required) and the nickname.
    class SocialContact : public packets::WireRecord {
    public:
        int64_t clid = 0;
        std::optional<std::string> userName;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GetAllBuddiesResponse() : GeneralResponse(enums::GeneralRequestType::GetAllBuddies) {}

    enums::CompressionType compression = enums::CompressionType::none;
    std::optional<std::vector<SocialContact>> buddies;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
