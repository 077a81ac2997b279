#pragma once

#include "nubo/core/backoffice/packets/PushNotificationResponse.h"

namespace nubo::core::backoffice::pushnotification {

/// The registration's reply: any JSON object (its HTTP status tells the outcome).
class PushNotificationRegisterResponse : public packets::PushNotificationResponse {
public:
    PushNotificationRegisterResponse() : PushNotificationResponse(enums::PushNotificationMethod::Register) {}

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::pushnotification
