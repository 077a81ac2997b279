#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::common {

/// The platform library's own version and the identifiers by which the platform servers know
/// this game. Static only. The game configuration and plugin ids are settings of the build
/// (CMake cache variables NUBO_GAME_CONFIG_ID and NUBO_GAME_PLUGIN_ID).
class NuboInfo {
public:
    /// The game titles of the platform; this system's is ZINDO.
    enum class GameTitle { ZINDO };

    /// One title's row.
    struct PluginInfo {
        std::string_view name;
        std::string_view code;
        /// Game configuration id: 32 lower-case hexadecimal digits.
        std::string_view pcid;
        /// Plugin id: 32 lower-case hexadecimal digits.
        std::string_view plid;
    };

    NuboInfo() = delete;

    /// "1.6.0".
    static std::string getNuboVersion();
    static std::string getGameName(GameTitle title);
    static std::string getGameCode(GameTitle title);
    static std::string getGameConfigId(GameTitle title);
    static std::string getGamePluginId(GameTitle title);

private:
    static const PluginInfo& pluginInfo(GameTitle title);
};

}  // namespace nubo::core::common

template <>
struct doz::utils::EnumTraits<nubo::core::common::NuboInfo::GameTitle> {
    static constexpr std::string_view typeName = "NuboInfo.GameTitle";
    static constexpr std::array<std::string_view, 1> names{"ZINDO"};
};
