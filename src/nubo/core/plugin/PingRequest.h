#pragma once

#include <cstdint>

#include "nubo/core/plugin/LowLevelRequest.h"

namespace nubo::core::plugin {

/// The game-server channel's ping: the sender's wall-clock time in milliseconds ("ts"), which the
/// server echoes. Reading takes "ts" only when it is an integer; anything else is logged
/// "Invalid timestamp type" and reads as 0. (The platform channel's ping of the same name is
/// general::PingRequest.)
class PingRequest : public LowLevelRequest {
public:
    PingRequest() : PingRequest(0) {}
    explicit PingRequest(int64_t timestamp) : LowLevelRequest(enums::LowLevelRequestType::Ping), timestamp(timestamp) {}

    int64_t timestamp;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
