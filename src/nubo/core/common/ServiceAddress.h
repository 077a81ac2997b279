#pragma once

#include <cstdint>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One port of a platform or game service and the transport to use on it. Both keys are required.
class ServiceAddress : public packets::WireRecord {
public:
    int32_t port = 0;
    ConnType type = ConnType::Tcp;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
