#pragma once

#include "nubo/core/packets/KnockoutResponse.h"

namespace nubo::core::tournament {

/// A knockout withdrawal's result; the caller reads its status.
class KnockoutUnregisterResponse : public packets::KnockoutResponse {
public:
    KnockoutUnregisterResponse() : KnockoutResponse(enums::KnockoutRequestType::Unregister) {}
};

}  // namespace nubo::core::tournament
