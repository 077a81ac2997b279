#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"

namespace nubo::core::backoffice::gamingportal {

/// Asks whether an account name is taken.
class ValidateUsernameExistsRequest : public packets::GamingPortalRequest {
public:
    ValidateUsernameExistsRequest() : GamingPortalRequest(enums::GamingPortalMethod::ValidateUsernameExists) {}

    std::optional<std::string> userName;
};

}  // namespace nubo::core::backoffice::gamingportal
