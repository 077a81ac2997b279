#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::backoffice::enums {

/// The methods of the push-registration service. The game never sends the last two.
enum class PushNotificationMethod { Register, Unregister, SendPushNotification, SendTurnBasedPushNotification };

}  // namespace nubo::core::backoffice::enums

template <>
struct doz::utils::EnumTraits<nubo::core::backoffice::enums::PushNotificationMethod> {
    static constexpr std::string_view typeName = "PushNotificationMethod";
    static constexpr std::array<std::string_view, 4> names{"Register", "Unregister", "SendPushNotification",
                                                           "SendTurnBasedPushNotification"};
};
