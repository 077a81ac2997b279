#pragma once

#include "nubo/core/packets/PlatformObject.h"

namespace nubo::core::packets {

/// A request the system sends on the platform channel; no keys of its own.
class PlatformRequest : public PlatformObject {
protected:
    explicit PlatformRequest(enums::Category category) : PlatformObject(category) {}
};

}  // namespace nubo::core::packets
