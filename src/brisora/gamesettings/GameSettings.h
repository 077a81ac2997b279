#pragma once

#include <memory>
#include <string>

namespace nubo::zindo::common {
class GameConfig;
}

namespace brisora::gamesettings {

/// What a game controller is built with. The class of the settings fixes the game mode; `config`
/// is the game's rule set (null when none was found). Plain records: whoever prepares a game
/// fills the public fields.
class GameSettings {
public:
    virtual ~GameSettings() = default;

    /// The class's simple name, for messages.
    virtual std::string getSimpleClassName() const = 0;

    std::shared_ptr<const nubo::zindo::common::GameConfig> config;

protected:
    GameSettings() = default;
    GameSettings(const GameSettings&) = default;
    GameSettings& operator=(const GameSettings&) = default;
};

}  // namespace brisora::gamesettings
