#pragma once

#include <optional>
#include <string>

#include "brisora/gamesettings/GameSettings.h"

namespace brisora::gamesettings {

/// A nearby game between phones in the same room.
class NearbyGameSettings : public GameSettings {
public:
    std::string getSimpleClassName() const override { return "NearbyGameSettings"; }

    /// The nearby game's session id.
    std::optional<std::string> gsid;
    /// The game is a rematch of the previous one.
    bool rematch = false;
};

}  // namespace brisora::gamesettings
