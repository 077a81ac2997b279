#pragma once

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::packets {

/// The root of every wire message of the platform and game-server channels.
class NetObject : public WireRecord {};

}  // namespace nubo::core::packets
