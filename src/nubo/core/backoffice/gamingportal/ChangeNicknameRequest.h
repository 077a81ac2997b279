#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/GamingPortalRequest.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::gamingportal {

/// Changes the nickname of the account the token signs in.
class ChangeNicknameRequest : public packets::GamingPortalRequest {
public:
    ChangeNicknameRequest() : GamingPortalRequest(enums::GamingPortalMethod::ChangeNickname) {}

    std::optional<std::string> nickName;
    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
};

}  // namespace nubo::core::backoffice::gamingportal
