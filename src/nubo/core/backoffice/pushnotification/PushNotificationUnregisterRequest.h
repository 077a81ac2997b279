#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/PushNotificationRequest.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::pushnotification {

/// Removes the device's push registration.
class PushNotificationUnregisterRequest : public packets::PushNotificationRequest {
public:
    PushNotificationUnregisterRequest() : PushNotificationRequest(enums::PushNotificationMethod::Unregister) {}

    std::optional<std::string> uri;
    std::optional<std::string> channel;
    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
};

}  // namespace nubo::core::backoffice::pushnotification
