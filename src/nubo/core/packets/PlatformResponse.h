#pragma once

#include "nubo/core/enums/Status.h"
#include "nubo/core/packets/PlatformObject.h"

namespace nubo::core::packets {

/// An answer of the platform server: "category", then "status" (read as OK when absent, with an
/// info line).
class PlatformResponse : public PlatformObject {
public:
    enums::Status status = enums::Status::OK;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PlatformResponse(enums::Category category) : PlatformObject(category) {}
};

/// The condition of the keys read and written only when the response's status is OK.
bool statusOk(const WireRecord& response);

}  // namespace nubo::core::packets
