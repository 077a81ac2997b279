#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/general/AuthenticationRequest.h"

namespace nubo::core::general {

/// Sign-in with a stored or fresh token. It carries a credential: it is sent over TLS only.
class TokenAuthenticationRequest : public AuthenticationRequest {
public:
    TokenAuthenticationRequest() : AuthenticationRequest(enums::AuthenticationType::Token) {}

    enums::TokenProvider provider = enums::TokenProvider::Default;
    /// Sent in the hexadecimal form of Utility::stringToHex.
    std::optional<std::string> token;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
