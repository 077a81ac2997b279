#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/SocialIntegrationRequest.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::socialintegration {

/// Asks for the deletion of the account the token signs in.
class DeleteAccountRequest : public packets::SocialIntegrationRequest {
public:
    DeleteAccountRequest() : SocialIntegrationRequest(enums::SocialIntegrationMethod::DeleteAccount) {}

    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
};

}  // namespace nubo::core::backoffice::socialintegration
