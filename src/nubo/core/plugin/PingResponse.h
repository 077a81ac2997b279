#pragma once

#include <cstdint>

#include "nubo/core/plugin/LowLevelResponse.h"

namespace nubo::core::plugin {

/// The echo of a ping: the time stamp it carried ("ts"; 0 when missing or not an integer, with
/// the log line "Invalid timestamp type" for the latter).
class PingResponse : public LowLevelResponse {
public:
    PingResponse() : LowLevelResponse(enums::LowLevelRequestType::Ping) {}

    int64_t timestamp = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
