#pragma once

#include <cstdint>
#include <string>

#include "brisora/enums/PlayerType.h"

namespace brisora {

/// A seat at a game table. Controllers and the rules engine share seats as
/// std::shared_ptr<Player> and tell them apart by identity, as the game table does.
class Player {
public:
    int64_t id = 0;
    int64_t balance = 0;
    int32_t rank = 0;
    std::string name;
    /// The id of the seat's device, as the nearby-play layer reports it.
    std::string udid;
    enums::PlayerType type = enums::PlayerType::LocalHuman;
};

}  // namespace brisora
