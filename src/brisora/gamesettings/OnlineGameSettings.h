#pragma once

#include <optional>
#include <string>

#include "brisora/gamesettings/GameSettings.h"

namespace brisora::gamesettings {

/// A game refereed by a game server. Not a game mode of its own: the bet and head-to-head
/// settings derive from it.
class OnlineGameSettings : public GameSettings {
public:
    std::string getSimpleClassName() const override { return "OnlineGameSettings"; }

    bool reconnecting = false;
    std::optional<std::string> gameSessionId;
};

}  // namespace brisora::gamesettings
