#pragma once

#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/packets/PlatformResponse.h"

namespace nubo::core::packets {

/// The answer to a general request: "category" 1, "status", "code" the request type.
class GeneralResponse : public PlatformResponse {
public:
    enums::GeneralRequestType requestType;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit GeneralResponse(enums::GeneralRequestType type) : PlatformResponse(enums::Category::General), requestType(type) {}
};

}  // namespace nubo::core::packets
