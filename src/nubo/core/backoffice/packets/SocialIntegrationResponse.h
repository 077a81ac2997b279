#pragma once

#include "nubo/core/backoffice/enums/SocialIntegrationMethod.h"
#include "nubo/core/backoffice/packets/BackofficeResponse.h"

namespace nubo::core::backoffice::packets {

/// A response of the SocialIntegration service; the record's class passes its method.
class SocialIntegrationResponse : public BackofficeResponse {
public:
    enums::SocialIntegrationMethod method;

protected:
    explicit SocialIntegrationResponse(enums::SocialIntegrationMethod method)
        : BackofficeResponse(enums::ServiceType::SocialIntegration), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
