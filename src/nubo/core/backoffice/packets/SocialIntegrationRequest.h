#pragma once

#include "nubo/core/backoffice/enums/SocialIntegrationMethod.h"
#include "nubo/core/backoffice/packets/BackofficeRequest.h"

namespace nubo::core::backoffice::packets {

/// A request of the SocialIntegration service; the record's class passes its method.
class SocialIntegrationRequest : public BackofficeRequest {
public:
    enums::SocialIntegrationMethod method;

protected:
    explicit SocialIntegrationRequest(enums::SocialIntegrationMethod method)
        : BackofficeRequest(enums::ServiceType::SocialIntegration), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
