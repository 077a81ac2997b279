#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::gamingportal {

/// Changes the password of the account the token signs in.
class ChangePasswordRequest : public packets::GamingPortalRequest {
public:
    ChangePasswordRequest() : GamingPortalRequest(enums::GamingPortalMethod::ChangePassword) {}

    std::optional<std::string> oldPassword;
    std::optional<std::string> newPassword;
    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
};

}  // namespace nubo::core::backoffice::gamingportal
