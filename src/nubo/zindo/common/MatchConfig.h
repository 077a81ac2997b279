#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"
#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::zindo::common {

/// One match configuration of the platform's match lobby: fees, player limits, play-and-wait
/// time-outs and a free-form configuration map ("GameModId": the variant's id as decimal text,
/// "Stakes": "low" or "high").
class MatchConfig : public core::packets::WireRecord {
public:
    /// The stakes of a configuration, from the text of "Stakes".
    enum class StakesType { Low, High };

    static constexpr std::string_view TAG = "MatchConfig";

    /// The variant "GameModId" names; none when absent, or unknown (then with an error line).
    std::optional<enums::ZindoVariation> getVariation() const;
    /// The stakes "Stakes" names ignoring case; none when absent, or unknown (then with an error line).
    std::optional<StakesType> getStakesType() const;
    /// The log text: "MatchConfig[mcid=...,name=...,...,configData={...}]".
    std::string toString() const;

    std::optional<std::string> name;
    /// Carried as decimal text under "id".
    int32_t mcid = 0;
    /// The level the configuration belongs to.
    int32_t leid = 0;
    int32_t entryFee = 0;
    int32_t minPlayers = 0;
    int32_t maxPlayers = 0;
    int32_t entryFeeFrom = 0;
    int32_t entryFeeTo = 0;
    int64_t asyncNudgeTimeoutSecs = 0;
    int64_t asyncTurnTimeoutSecs = 0;
    int64_t asyncMatchAutoCancelTimeoutSecs = 0;
    std::optional<std::map<std::string, std::string>> configData;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::common

template <>
struct doz::utils::EnumTraits<nubo::zindo::common::MatchConfig::StakesType> {
    static constexpr std::string_view typeName = "MatchConfig.StakesType";
    static constexpr std::array<std::string_view, 2> names{"Low", "High"};
};
