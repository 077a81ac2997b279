#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::backoffice::gamingportal {

/// A support ticket with an optional attachment; its body is the parameters' JSON.
class CreateSupportTicketRequest : public packets::GamingPortalRequest {
public:
    /// The ticket's body. It cannot be written without a provider; the attachment's two keys are
    /// written only when set.
    class Parameters : public core::packets::WireRecord {
    public:
        // User-provided: the request holds it in std::optional before its members are complete.
        Parameters() {}

        std::optional<std::string> email;
        std::optional<std::string> token;
        std::optional<core::enums::TokenProvider> provider;
        std::optional<std::string> message;
        std::optional<std::string> attachment;
        std::optional<std::string> attachmentType;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    CreateSupportTicketRequest() : GamingPortalRequest(enums::GamingPortalMethod::CreateSupportTicket) {}

    std::optional<Parameters> parameters;
};

}  // namespace nubo::core::backoffice::gamingportal
