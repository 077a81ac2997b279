#pragma once

#include "nubo/core/plugin/ConnectionQuality.h"

namespace brisora::enums {

// The connection quality scale belongs to the game-server channel, below the game; the game
// keeps its names for it.
using nubo::core::plugin::ConnectionQuality;
using nubo::core::plugin::connectionQualityFromPingTime;

}  // namespace brisora::enums
