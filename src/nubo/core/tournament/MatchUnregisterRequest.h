/*
 * Asks to withdraw the one registration whose id it carries, the id a MatchRegisterResponse holds;
 * the constructor fixes the type Unregister in the base.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/packets/MatchRequest.h"

namespace nubo::core::tournament {

/// Withdraw a registration.
class MatchUnregisterRequest : public packets::MatchRequest {
public:
    MatchUnregisterRequest() : MatchRequest(enums::MatchRequestType::Unregister) {}

    int64_t registrationId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
