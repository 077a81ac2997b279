#pragma once

#include "nubo/core/backoffice/packets/GamingPortalResponse.h"

namespace nubo::core::backoffice::gamingportal {

/// Whether the value is taken.
class ValidateUsernameExistsResponse : public packets::GamingPortalResponse {
public:
    ValidateUsernameExistsResponse() : GamingPortalResponse(enums::GamingPortalMethod::ValidateUsernameExists) {}

    bool exists = false;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::gamingportal
