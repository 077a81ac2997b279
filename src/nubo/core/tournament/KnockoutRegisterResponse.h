#pragma once

#include "nubo/core/packets/KnockoutResponse.h"

namespace nubo::core::tournament {

/// A knockout registration's result; the caller reads its status.
class KnockoutRegisterResponse : public packets::KnockoutResponse {
public:
    KnockoutRegisterResponse() : KnockoutResponse(enums::KnockoutRequestType::Register) {}
};

}  // namespace nubo::core::tournament
