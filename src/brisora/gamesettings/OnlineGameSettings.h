#pragma once

#include <optional>
#include <string>

#include "brisora/gamesettings/GameSettings.h"
#include "nubo/core/net/HostAndPort.h"

namespace brisora::gamesettings {

/// A game refereed by a game server. Not a game mode of its own: the bet and head-to-head
/// settings derive from it.
class OnlineGameSettings : public GameSettings {
public:
    std::string getSimpleClassName() const override { return "OnlineGameSettings"; }

    /// An unfinished game joined again: the first accepted announce asks for the game's state.
    bool reconnecting = false;
    std::optional<std::string> gameSessionId;
    /// The game server; none means the facade's default game server.
    std::optional<nubo::core::net::HostAndPort> endpoint;
};

}  // namespace brisora::gamesettings
