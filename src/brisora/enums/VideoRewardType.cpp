/*
 * Converts reward types to and from their 64-bit ids and works out the chip amount to report. Both
 * id lookups share find() and differ only in how they answer an unknown id.
 */
#include "brisora/enums/VideoRewardType.h"

#include <limits>
#include <optional>
#include <string>

#include "doz/utils/detail/Throw.h"
#include "doz/utils/JavaNumbers.h"

namespace brisora::enums {

namespace {

// The table's ids are 32-bit; an id beyond that range names no type (never a truncated match).
std::optional<VideoRewardType> find(int64_t id) {
    // Without this test 4295000296 (2^32 + 33000) would be cut to 33000 and taken for Default.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return doz::utils::enumFromId<VideoRewardType>(static_cast<int32_t>(id));
}

}  // namespace

int64_t videoRewardTypeId(VideoRewardType type) { return doz::utils::enumId(type); }

VideoRewardType videoRewardTypeFromId(int64_t id) {
    if (const std::optional<VideoRewardType> found = find(id)) return *found;
    doz::utils::throwIllegalArgumentException(std::to_string(id));
}

VideoRewardType videoRewardTypeFromId(int64_t id, VideoRewardType fallback) { return find(id).value_or(fallback); }

int64_t reportedVideoRewardAmount(VideoRewardType type, int64_t progressiveDailyBonusAward,
                                  int64_t currentRewardedVideoAmount, double randomFraction) {
    switch (type) {
        // A fraction of 0.5 gives 1073745919.5, reported as 1073745919.
        case VideoRewardType::Default: return doz::utils::d2l(randomFraction * 2147483647.0 + 4096.0);
        case VideoRewardType::DoubleDailyBonus: return progressiveDailyBonusAward;
        case VideoRewardType::SaveHalfOfLostChips: return currentRewardedVideoAmount / 2;
        // An award of 500 reports 1000. wrapMul replaces a plain product, whose signed overflow
        // would be undefined.
        case VideoRewardType::TripleDailyBonus: return doz::utils::wrapMul(int64_t{2}, progressiveDailyBonusAward);
        case VideoRewardType::TripleFirstDailyWin: return doz::utils::wrapMul(int64_t{2}, currentRewardedVideoAmount);
        case VideoRewardType::DoubleOtherDailyWin:
        case VideoRewardType::SaveAllLostChips:
        case VideoRewardType::MarketFreeChips: return currentRewardedVideoAmount;
    }
    // Reached only by a value that is none of the enumerators.
    return 0;
}

}  // namespace brisora::enums
