#pragma once

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The answer to a guest upgrade; the caller reads its status.
class UpgradeGuestUserResponse : public packets::GeneralResponse {
public:
    UpgradeGuestUserResponse() : GeneralResponse(enums::GeneralRequestType::UpgradeGuestUser) {}
};

}  // namespace nubo::core::general
