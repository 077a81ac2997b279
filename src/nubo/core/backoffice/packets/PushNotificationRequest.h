#pragma once

#include "nubo/core/backoffice/enums/PushNotificationMethod.h"
#include "nubo/core/backoffice/packets/BackofficeRequest.h"

namespace nubo::core::backoffice::packets {

/// A request of the PushNotification service; the record's class passes its method.
class PushNotificationRequest : public BackofficeRequest {
public:
    enums::PushNotificationMethod method;

protected:
    explicit PushNotificationRequest(enums::PushNotificationMethod method)
        : BackofficeRequest(enums::ServiceType::PushNotification), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
