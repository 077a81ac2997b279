#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/enums/KnockoutRequestType.h"
#include "nubo/core/enums/MatchRequestType.h"
#include "nubo/core/enums/NotificationType.h"

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::packets {

class GeneralResponse;
class KnockoutResponse;
class MatchResponse;
class PlatformNotification;

// The class of a received platform message, chosen by its type ids: a new, empty message of
// that class, or null for a type that has none to read (AddApplicationNote). The tables are
// constant; any thread may use them.

std::shared_ptr<GeneralResponse> newGeneralResponse(enums::GeneralRequestType type);
std::shared_ptr<MatchResponse> newMatchResponse(enums::MatchRequestType type);
std::shared_ptr<KnockoutResponse> newKnockoutResponse(enums::KnockoutRequestType type);
std::shared_ptr<PlatformNotification> newNotification(enums::NotificationType type);

/// A type id of the envelope ("category", "code", "request"): the member must be there and be an
/// integer number (no fraction, no exponent, not text); anything else fails with
/// IllegalArgumentException "Invalid type".
int32_t envelopeId(const doz::utils::JsonValue& message, std::string_view name);

}  // namespace nubo::core::packets
