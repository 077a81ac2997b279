#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"

namespace nubo::core::backoffice::gamingportal {

/// Asks whether an e-mail address is taken.
class ValidateEmailExistsRequest : public packets::GamingPortalRequest {
public:
    ValidateEmailExistsRequest() : GamingPortalRequest(enums::GamingPortalMethod::ValidateEmailExists) {}

    std::optional<std::string> email;
};

}  // namespace nubo::core::backoffice::gamingportal
