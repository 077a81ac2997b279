#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/backoffice/packets/GamingPortalResponse.h"

namespace nubo::core::backoffice::gamingportal {

/// The account's token and the status.
class GeneratePlexaAuthTokenResponse : public packets::GamingPortalResponse {
public:
    GeneratePlexaAuthTokenResponse() : GamingPortalResponse(enums::GamingPortalMethod::GeneratePlexaAuthToken) {}

    std::optional<std::string> token;
    enums::ResponseStatus status = enums::ResponseStatus::OK;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::gamingportal
