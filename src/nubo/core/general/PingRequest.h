#pragma once

#include <cstdint>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// The platform channel's keep-alive; the sender stamps the current time.
class PingRequest : public packets::GeneralRequest {
public:
    PingRequest() : PingRequest(0) {}
    explicit PingRequest(int64_t timestamp) : GeneralRequest(enums::GeneralRequestType::Ping), timestamp(timestamp) {}

    /// Milliseconds since 1970.
    int64_t timestamp;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
