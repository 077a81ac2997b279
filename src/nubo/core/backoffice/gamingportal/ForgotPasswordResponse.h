#pragma once

#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/backoffice/packets/GamingPortalResponse.h"

namespace nubo::core::backoffice::gamingportal {

/// The status of the reset.
class ForgotPasswordResponse : public packets::GamingPortalResponse {
public:
    ForgotPasswordResponse() : GamingPortalResponse(enums::GamingPortalMethod::ForgotPassword) {}

    enums::ResponseStatus status = enums::ResponseStatus::OK;
    bool success = false;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::gamingportal
