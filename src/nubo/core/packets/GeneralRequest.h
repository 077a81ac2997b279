#pragma once

#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/packets/PlatformRequest.h"

namespace nubo::core::packets {

/// A general request: "category" 1, "code" its type. Each request class passes its own type,
/// so a request can never carry another.
class GeneralRequest : public PlatformRequest {
public:
    enums::GeneralRequestType requestType;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit GeneralRequest(enums::GeneralRequestType type) : PlatformRequest(enums::Category::General), requestType(type) {}
};

}  // namespace nubo::core::packets
