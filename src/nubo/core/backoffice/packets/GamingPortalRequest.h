#pragma once

#include "nubo/core/backoffice/enums/GamingPortalMethod.h"
#include "nubo/core/backoffice/packets/BackofficeRequest.h"

namespace nubo::core::backoffice::packets {

/// A request of the GamingPortal service; the record's class passes its method.
class GamingPortalRequest : public BackofficeRequest {
public:
    enums::GamingPortalMethod method;

protected:
    explicit GamingPortalRequest(enums::GamingPortalMethod method)
        : BackofficeRequest(enums::ServiceType::GamingPortal), method(method) {}
};

}  // namespace nubo::core::backoffice::packets
