#pragma once

#include <optional>
#include <string>

#include "brisora/gamesettings/OnlineGameSettings.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::gamesettings {

/// An online bet game with its chosen stake and win multiplier.
class BetGameSettings : public OnlineGameSettings {
public:
    std::string getSimpleClassName() const override { return "BetGameSettings"; }

    std::optional<nubo::zindo::common::Level::Bet> bet;
    std::optional<nubo::zindo::common::Level::Multiplier> multiplier;
};

}  // namespace brisora::gamesettings
