#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"

namespace nubo::core::backoffice::gamingportal {

/// Registers a service account, taking over the guest account whose token it names.
class RegisterAccountRequest : public packets::GamingPortalRequest {
public:
    RegisterAccountRequest() : GamingPortalRequest(enums::GamingPortalMethod::RegisterAccount) {}

    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> nickName;
    std::optional<std::string> userName;
    std::optional<std::string> email;
    std::optional<std::string> password;
    /// Sent as "none" when absent or empty.
    std::optional<std::string> ipAddress;
    std::optional<std::string> guestToken;
    bool receivePromotionalEmails = false;
};

}  // namespace nubo::core::backoffice::gamingportal
