#pragma once

#include <optional>

#include "nubo/core/enums/Status.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/packets/PlatformObject.h"

namespace nubo::core::packets {

/// An answer of the platform server: "category", then "status" (read as OK when absent, with an
/// info line). A Redirect carries the endpoint to reconnect to, as "data"."conn" or, without a
/// "data" object, as a flat "host" and "port".
class PlatformResponse : public PlatformObject {
public:
    enums::Status status = enums::Status::OK;
    /// Set only when the status is Redirect: the endpoint as the message gives it, unchecked and
    /// possibly incomplete (no host, port 0) or none.
    std::optional<net::HostAndPort> redirectionEndpoint;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PlatformResponse(enums::Category category) : PlatformObject(category) {}
};

/// The condition of the keys read and written only when the response's status is OK.
bool statusOk(const WireRecord& response);

}  // namespace nubo::core::packets
