#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/AuthenticationType.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// The sign-in request base; the system sends it only as TokenAuthenticationRequest.
class AuthenticationRequest : public packets::GeneralRequest {
public:
    /// Request type Authenticate, the library's version, extended, no device id, no compression.
    explicit AuthenticationRequest(enums::AuthenticationType type);

    enums::AuthenticationType authenticationType;
    /// The platform library's version.
    std::optional<std::string> version;
    bool extended = true;
    /// Written only when set.
    std::optional<std::string> deviceId;
    /// Written only when not none.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
