#pragma once

#include "nubo/core/backoffice/enums/PushNotificationMethod.h"
#include "nubo/core/backoffice/packets/BackofficeResponse.h"

namespace nubo::core::backoffice::packets {

/// A response of the PushNotification service; the record's class passes its method.
class PushNotificationResponse : public BackofficeResponse {
public:
    enums::PushNotificationMethod method;

protected:
    explicit PushNotificationResponse(enums::PushNotificationMethod method)
        : BackofficeResponse(enums::ServiceType::PushNotification), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
