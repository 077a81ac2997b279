/*
 * Binds MatchConfig's fields to their wire names in a constant table and interprets two entries of
 * its free-form configuration map. The schema built from the table is what the record returns from
 * schema(). getVariation and getStakesType look their text up through configValue on each call and
 * cache nothing, so they follow later changes to configData.
 */
#include "nubo/zindo/common/MatchConfig.h"

#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::zindo::common {

using namespace core::packets;
using namespace core::packets::wire;
using core::logger::Log;

namespace {

// An absent map and an absent key both give nullopt, so callers cannot tell them apart. A key with
// empty text counts as present, which sends getStakesType to its error line.
std::optional<std::string> configValue(const std::optional<std::map<std::string, std::string>>& configData, const std::string& name) {
    if (!configData) return std::nullopt;
    const auto found = configData->find(name);
    return found == configData->end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The strings are the wire format and differ from some field names: mcid travels as "id", and the
// async time-outs shorten their prefix to "a". Renaming a field is harmless, while changing a
// string breaks the exchange with the other side.
constexpr WireKey matchConfigKeys[] = {
    key<&MatchConfig::mcid>("id", int32TextCodec),
    key<&MatchConfig::name>("name"),
    key<&MatchConfig::leid>("leid"),
    key<&MatchConfig::entryFee>("entryFee"),
    key<&MatchConfig::minPlayers>("minPlayers"),
    key<&MatchConfig::maxPlayers>("maxPlayers"),
    key<&MatchConfig::entryFeeFrom>("entryFeeFrom"),
    key<&MatchConfig::entryFeeTo>("entryFeeTo"),
    key<&MatchConfig::asyncNudgeTimeoutSecs>("aNudgeTimeoutSecs"),
    key<&MatchConfig::asyncTurnTimeoutSecs>("aTurnTimeoutSecs"),
    key<&MatchConfig::asyncMatchAutoCancelTimeoutSecs>("aMatchAutoCancelTimeoutSecs"),
    key<&MatchConfig::configData>("configData"),
};

}  // namespace

// constinit forces compile-time initialisation, so other static initialisers can use the schema
// whatever their order.
constinit const WireSchema MatchConfig::wireSchema{"MatchConfig", nullptr, matchConfigKeys};

std::optional<enums::ZindoVariation> MatchConfig::getVariation() const {
    const std::optional<std::string> text = configValue(configData, "GameModId");
    if (!text) return std::nullopt;
    // The nullopt fallback turns unmatched text into an empty result instead of a default variant:
    // "2" gives Standard, while "7" matches no id and is logged.
    const auto variation = core::enums::fromNumberAsString<enums::ZindoVariation>(*text, std::nullopt);
    if (!variation) Log::e("Unknown variation: " + *text);
    return variation;
}

std::optional<MatchConfig::StakesType> MatchConfig::getStakesType() const {
    const std::optional<std::string> text = configValue(configData, "Stakes");
    if (!text) return std::nullopt;
    if (core::common::equalsIgnoreCase(*text, "low")) return StakesType::Low;
    if (core::common::equalsIgnoreCase(*text, "high")) return StakesType::High;
    Log::e("Unknown stakes type: " + *text);
    return std::nullopt;
}

std::string MatchConfig::toString() const {
    std::string map = "null";
    if (configData) {
        map = "{";
        // The opening brace alone makes the size 1, so the separator is skipped before the first
        // entry only. Entries come out in key order, as in {GameModId=2, Stakes=low}; an empty map
        // prints {} and an absent one null.
        for (const auto& [k, v] : *configData) map += (map.size() > 1 ? ", " : "") + k + "=" + v;
        map += "}";
    }
    return std::string(TAG) + "[mcid=" + std::to_string(mcid) + ",name=" + name.value_or("null") + ",leid=" + std::to_string(leid) +
           ",entryFee=" + std::to_string(entryFee) + ",entryFeeFrom=" + std::to_string(entryFeeFrom) + ",entryFeeTo=" +
           std::to_string(entryFeeTo) + ",minPlayers=" + std::to_string(minPlayers) + ",maxPlayers=" + std::to_string(maxPlayers) +
           ",asyncNudgeTimeoutSecs=" + std::to_string(asyncNudgeTimeoutSecs) + ",asyncTurnTimeoutSecs=" +
           std::to_string(asyncTurnTimeoutSecs) + ",asyncMatchAutoCancelTimeoutSecs=" + std::to_string(asyncMatchAutoCancelTimeoutSecs) +
           ",configData=" + map + "]";
}

}  // namespace nubo::zindo::common
