#pragma once

#include "nubo/core/packets/NetObject.h"

namespace nubo::zindo::messages {

/// The root of every message of the dice game on the game-server channel: requests, responses
/// and game notifications. It has no keys of its own.
class ZindoNetObject : public core::packets::NetObject {};

}  // namespace nubo::zindo::messages
