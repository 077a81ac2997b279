#pragma once

#include <cstdint>
#include <string>

#include "brisora/gamesettings/OnlineGameSettings.h"

namespace brisora::gamesettings {

/// An online head-to-head game: the match configuration, the challenged player and the match ids.
class H2HGameSettings : public OnlineGameSettings {
public:
    std::string getSimpleClassName() const override { return "H2HGameSettings"; }

    int32_t matchConfigId = 0;
    int64_t challengedPlayerId = 0;
    int64_t matchId = 0;
    int64_t oldMatchId = 0;
};

}  // namespace brisora::gamesettings
