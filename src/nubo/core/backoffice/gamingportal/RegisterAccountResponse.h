#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/backoffice/packets/GamingPortalResponse.h"

namespace nubo::core::backoffice::gamingportal {

/// The new account's token and the status.
class RegisterAccountResponse : public packets::GamingPortalResponse {
public:
    RegisterAccountResponse() : GamingPortalResponse(enums::GamingPortalMethod::RegisterAccount) {}

    std::optional<std::string> token;
    enums::ResponseStatus status = enums::ResponseStatus::OK;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::gamingportal
