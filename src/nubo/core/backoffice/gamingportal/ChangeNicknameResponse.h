#pragma once

#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/backoffice/packets/GamingPortalResponse.h"

namespace nubo::core::backoffice::gamingportal {

/// The status of the change.
class ChangeNicknameResponse : public packets::GamingPortalResponse {
public:
    ChangeNicknameResponse() : GamingPortalResponse(enums::GamingPortalMethod::ChangeNickname) {}

    enums::ResponseStatus status = enums::ResponseStatus::OK;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::gamingportal
