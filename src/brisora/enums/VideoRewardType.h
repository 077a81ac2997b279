#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::enums {

/// What a rewarded video pays. The 64-bit id is stored in the settings and sent to the reward
/// server; the ids run from 33000 to 33008 and none is 33002.
enum class VideoRewardType {
    Default,
    DoubleDailyBonus,
    SaveHalfOfLostChips,
    TripleDailyBonus,
    TripleFirstDailyWin,
    DoubleOtherDailyWin,
    SaveAllLostChips,
    MarketFreeChips,
};

/// The type's id (doz::utils::enumId widened to 64 bits, as it is stored and sent).
int64_t videoRewardTypeId(VideoRewardType type);
/// The first type with that id; none is an IllegalArgumentException whose message is the id.
VideoRewardType videoRewardTypeFromId(int64_t id);
/// The first type with that id, else `fallback`.
VideoRewardType videoRewardTypeFromId(int64_t id, VideoRewardType fallback);
/// The chips a finished video of the type reports to the reward server: the progressive daily
/// bonus (doubling, twice it for tripling), the current video's amount (half of it, rounded toward
/// zero, for saving half; twice it for tripling the first win), or for Default
/// `randomFraction` (0 to below 1) x 2147483647 + 4096 cut toward zero.
int64_t reportedVideoRewardAmount(VideoRewardType type, int64_t progressiveDailyBonusAward,
                                  int64_t currentRewardedVideoAmount, double randomFraction);

}  // namespace brisora::enums

template <>
struct doz::utils::EnumTraits<brisora::enums::VideoRewardType> {
    static constexpr std::string_view typeName = "VideoRewardType";
    static constexpr std::array<std::string_view, 8> names{
        "Default",          "DoubleDailyBonus",    "SaveHalfOfLostChips",
        "TripleDailyBonus", "TripleFirstDailyWin", "DoubleOtherDailyWin",
        "SaveAllLostChips", "MarketFreeChips"};
    static constexpr std::array<int32_t, 8> ids{33000, 33001, 33003, 33004, 33005, 33006, 33007, 33008};
};
