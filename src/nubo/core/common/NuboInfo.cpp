/*
 * Answers the public getters from one constant table, indexed by the title's ordinal, and returns
 * fresh strings.
 */
#include "nubo/core/common/NuboInfo.h"

namespace nubo::core::common {

namespace {

constexpr std::string_view nuboVersion = "1.6.0";

// One row per title, in the order of GameTitle.
constexpr NuboInfo::PluginInfo plugins[] = {
    {"Brisora", "zindo", NUBO_GAME_CONFIG_ID, NUBO_GAME_PLUGIN_ID},
};
// Stops the build when a title is named without a row; only counts are compared, so rows in the
// wrong order still compile.
static_assert(std::size(plugins) == doz::utils::EnumTraits<NuboInfo::GameTitle>::names.size());

}  // namespace

std::string NuboInfo::getNuboVersion() { return std::string(nuboVersion); }
std::string NuboInfo::getGameName(GameTitle title) { return std::string(pluginInfo(title).name); }
std::string NuboInfo::getGameCode(GameTitle title) { return std::string(pluginInfo(title).code); }
std::string NuboInfo::getGameConfigId(GameTitle title) { return std::string(pluginInfo(title).pcid); }
std::string NuboInfo::getGamePluginId(GameTitle title) { return std::string(pluginInfo(title).plid); }

// The index is not checked, so title must be a declared GameTitle.
const NuboInfo::PluginInfo& NuboInfo::pluginInfo(GameTitle title) { return plugins[doz::utils::ordinal(title)]; }

}  // namespace nubo::core::common
