#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/SocialIntegrationResponse.h"

namespace nubo::core::backoffice::socialintegration {

/// Where the deletion is confirmed; success is the HTTP status alone.
class DeleteAccountResponse : public packets::SocialIntegrationResponse {
public:
    DeleteAccountResponse() : SocialIntegrationResponse(enums::SocialIntegrationMethod::DeleteAccount) {}

    std::optional<std::string> url;
    std::optional<std::string> confirmationCode;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::socialintegration
