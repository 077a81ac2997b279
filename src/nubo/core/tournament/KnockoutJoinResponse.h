#pragma once

#include "nubo/core/packets/KnockoutResponse.h"

namespace nubo::core::tournament {

/// A knockout join's result; the caller reads its status.
class KnockoutJoinResponse : public packets::KnockoutResponse {
public:
    KnockoutJoinResponse() : KnockoutResponse(enums::KnockoutRequestType::Join) {}
};

}  // namespace nubo::core::tournament
