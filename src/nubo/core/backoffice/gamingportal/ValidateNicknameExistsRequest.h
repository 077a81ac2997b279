#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"

namespace nubo::core::backoffice::gamingportal {

/// Asks whether a nickname is taken.
class ValidateNicknameExistsRequest : public packets::GamingPortalRequest {
public:
    ValidateNicknameExistsRequest() : GamingPortalRequest(enums::GamingPortalMethod::ValidateNicknameExists) {}

    std::optional<std::string> nickName;
};

}  // namespace nubo::core::backoffice::gamingportal
