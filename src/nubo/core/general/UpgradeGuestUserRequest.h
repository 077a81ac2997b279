#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// Turns the signed-in guest account into an account of the provider. It carries a credential: it is sent over TLS only.
class UpgradeGuestUserRequest : public packets::GeneralRequest {
public:
    UpgradeGuestUserRequest() : GeneralRequest(enums::GeneralRequestType::UpgradeGuestUser) {}

    enums::TokenProvider provider = enums::TokenProvider::Default;
    /// Sent in the hexadecimal form of Utility::stringToHex.
    std::optional<std::string> token;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
