#pragma once

#include <cstdint>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Echoes the ping's time stamp: 0 when absent or not an integer (the latter with an error line).
class PingResponse : public packets::GeneralResponse {
public:
    PingResponse() : GeneralResponse(enums::GeneralRequestType::Ping) {}

    int64_t timestamp = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
