#pragma once

#include "nubo/core/backoffice/enums/ServiceType.h"

namespace nubo::core::backoffice::packets {

/// A request or reply of the back office. Its class fixes the service and the method.
class BackofficeObject {
public:
    virtual ~BackofficeObject() = default;

    enums::ServiceType serviceType;

protected:
    explicit BackofficeObject(enums::ServiceType serviceType) : serviceType(serviceType) {}
    BackofficeObject(const BackofficeObject&) = default;
    BackofficeObject& operator=(const BackofficeObject&) = default;
};

}  // namespace nubo::core::backoffice::packets
