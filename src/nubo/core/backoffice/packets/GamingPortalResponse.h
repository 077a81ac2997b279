#pragma once

#include "nubo/core/backoffice/enums/GamingPortalMethod.h"
#include "nubo/core/backoffice/packets/BackofficeResponse.h"

namespace nubo::core::backoffice::packets {

/// A response of the GamingPortal service; the record's class passes its method.
class GamingPortalResponse : public BackofficeResponse {
public:
    enums::GamingPortalMethod method;

protected:
    explicit GamingPortalResponse(enums::GamingPortalMethod method)
        : BackofficeResponse(enums::ServiceType::GamingPortal), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
