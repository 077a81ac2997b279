#pragma once

#include <memory>

namespace nubo::zindo::common {
class GameData;
}

namespace brisora::global {

/// The game's packaged assets. Process-wide and static; render thread only.
class Assets {
public:
    /// The packaged rules file "data/gamedata.json", read anew on every call. A missing or
    /// malformed file is logged ("Failed to load game data") and gives null.
    static std::shared_ptr<nubo::zindo::common::GameData> getGameData();

    Assets() = delete;
};

}  // namespace brisora::global
