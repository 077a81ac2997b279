#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/common/RewardedAdHelper.h"

namespace brisora::global {

/// The game's side of the rewarded-video report: the reward of the kind in progress (from the
/// settings, with the amount its offer named), the signed-in player, the reward server's address and padding character (build
/// settings), the wall clock, and the rewarded event, published on the render thread. Installed
/// by Zindo::initialize.
class RewardedAdHost : public nubo::core::common::RewardedAdHelper::Host {
public:
    std::optional<nubo::core::common::RewardedAdHelper::VideoReward> getVideoReward() override;
    int64_t getUserId() override;
    std::string getRewardedAdCallbackUrl() override;
    char getPaddingSubstitute() override;
    void publishVideoRewarded(const nubo::core::common::RewardedAdHelper::VideoReward& reward) override;
    int64_t currentTimeMillis() override;
};

}  // namespace brisora::global
