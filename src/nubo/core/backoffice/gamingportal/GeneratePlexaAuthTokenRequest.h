#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"

namespace nubo::core::backoffice::gamingportal {

/// Signs a service account in with its name and password; the reply carries its token.
class GeneratePlexaAuthTokenRequest : public packets::GamingPortalRequest {
public:
    GeneratePlexaAuthTokenRequest() : GamingPortalRequest(enums::GamingPortalMethod::GeneratePlexaAuthToken) {}

    std::optional<std::string> userName;
    std::optional<std::string> password;
    std::optional<std::string> ipAddress = "none";
};

}  // namespace nubo::core::backoffice::gamingportal
