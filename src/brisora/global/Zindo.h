#pragma once

#include <cstdint>
#include <memory>

namespace nubo::core::common {
class PeriodicTaskManager;
}
namespace nubo::zindo::common {
class GameData;
}

namespace brisora::global {

/// The game's static facade: the process-wide services and server data that game and interface
/// code reach through one place. Render thread only. initialize() runs once at the game's start
/// before any other use; resetForTests() puts everything back to the state before it.
class Zindo {
public:
    Zindo() = delete;

    /// Creates the services and clears the server data.
    static void initialize();
    /// Back to the state before initialize(), for the next test.
    static void resetForTests();

    /// The frame-driven timers of the whole game, ticked once per frame; null before initialize().
    static nubo::core::common::PeriodicTaskManager* getPeriodicTaskManager();

    /// The rules data received from the server; null until received.
    static std::shared_ptr<nubo::zindo::common::GameData> getGameData();
    static void setGameData(std::shared_ptr<nubo::zindo::common::GameData> data);
    /// The packaged rules file, loaded at first use and kept once it loaded; null (asked again
    /// next time) while it cannot be loaded.
    static std::shared_ptr<const nubo::zindo::common::GameData> getEmbeddedGameData();
    /// The user's extra-roll jokers in the server's game data; 0 when any part of it is missing.
    static int32_t getExtraRollJokerCount();
};

}  // namespace brisora::global
