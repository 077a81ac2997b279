#pragma once

#include "brisora/gamesettings/GameSettings.h"

namespace brisora::gamesettings {

/// A training game on this device against computer seats.
class TrainingGameSettings : public GameSettings {
public:
    std::string getSimpleClassName() const override { return "TrainingGameSettings"; }
};

}  // namespace brisora::gamesettings
