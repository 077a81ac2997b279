#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The result of sign-in. Under any status but OK the body stays none (player id 0).
class AuthenticationResponse : public packets::GeneralResponse {
public:
    AuthenticationResponse() : GeneralResponse(enums::GeneralRequestType::Authenticate) {}

    /// The platform session.
    std::optional<std::string> sessionId;
    /// The token of the player's service account.
    std::optional<std::string> plexaToken;
    std::optional<std::string> pictureUrl;
    std::optional<std::string> name;
    /// The nickname; empty when absent, null or not plain.
    std::optional<std::string> userName;
    /// The account's provider; empty when absent, null or not plain.
    std::optional<std::string> provider;
    /// 0 when absent, null or not plain.
    int64_t playerId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
