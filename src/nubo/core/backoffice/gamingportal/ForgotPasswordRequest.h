#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::backoffice::gamingportal {

/// Asks for a password reset; its body is the parameters' JSON.
class ForgotPasswordRequest : public packets::GamingPortalRequest {
public:
    /// The reset's body: every key always written (an absent text as null). It cannot be written
    /// without a provider.
    class Parameters : public core::packets::WireRecord {
    public:
        // User-provided: the request holds it in std::optional before its members are complete.
        Parameters() {}

        std::optional<std::string> email;
        std::optional<std::string> token;
        std::optional<core::enums::TokenProvider> provider;
        std::optional<std::string> message;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    ForgotPasswordRequest() : GamingPortalRequest(enums::GamingPortalMethod::ForgotPassword) {}

    std::optional<Parameters> parameters;
};

}  // namespace nubo::core::backoffice::gamingportal
