#pragma once

#include "nubo/core/backoffice/packets/PushNotificationResponse.h"

namespace nubo::core::backoffice::pushnotification {

/// The reply to an unregistration: any JSON object.
class PushNotificationUnregisterResponse : public packets::PushNotificationResponse {
public:
    PushNotificationUnregisterResponse() : PushNotificationResponse(enums::PushNotificationMethod::Unregister) {}

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::pushnotification
