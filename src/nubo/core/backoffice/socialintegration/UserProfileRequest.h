#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/SocialIntegrationRequest.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::socialintegration {

/// The profile of the account a provider's token names; with the guest provider and the build's guest-account
/// token it creates a guest account.
class UserProfileRequest : public packets::SocialIntegrationRequest {
public:
    UserProfileRequest() : SocialIntegrationRequest(enums::SocialIntegrationMethod::UserProfile) {}

    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
    /// Sent only when set.
    std::optional<std::string> deviceId;
};

}  // namespace nubo::core::backoffice::socialintegration
