/*
 * Gathers the reward in progress from the `Zindo` facade and the settings, and carries a granted
 * reward back into the game as an event. getVideoReward packs the kind as an id and a name, and
 * publishVideoRewarded turns that id back into a kind, so the two depend on the same id mapping.
 * The class keeps no state: its answers are read afresh at the call.
 */
#include "brisora/global/RewardedAdHost.h"

#include <chrono>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"

namespace brisora::global {

using nubo::core::common::RewardedAdHelper;

std::optional<RewardedAdHelper::VideoReward> RewardedAdHost::getVideoReward() {
    const enums::VideoRewardType type = Zindo::getVideoRewardType();
    RewardedAdHelper::VideoReward reward;
    reward.typeId = enums::videoRewardTypeId(type);
    reward.typeName = std::string(doz::utils::enumName(type));
    // The shared generator is drawn from for the Default kind only, giving a fraction from 0 up to
    // but not including 1; other kinds pass 0 and leave its sequence untouched.
    const double fraction = type == enums::VideoRewardType::Default ? doz::math::MathUtils::generator().nextDouble() : 0.0;
    reward.amount = enums::reportedVideoRewardAmount(type, Zindo::getProgressiveDailyBonusAward(),
                                                     Zindo::getCurrentRewardedVideoAmount(), fraction);
    reward.marketFreeChips = type == enums::VideoRewardType::MarketFreeChips;
    const bool dailyBonus = type == enums::VideoRewardType::DoubleDailyBonus || type == enums::VideoRewardType::TripleDailyBonus;
    // This amount, not `amount`, is what publishVideoRewarded sends on.
    reward.offerAmount = dailyBonus ? Zindo::getProgressiveDailyBonusAward() : Zindo::getCurrentRewardedVideoAmount();
    return reward;
}

int64_t RewardedAdHost::getUserId() { return Zindo::getUserId(); }

std::string RewardedAdHost::getRewardedAdCallbackUrl() { return gamesettings::Settings::getRewardedAdCallbackUrl(); }

char RewardedAdHost::getPaddingSubstitute() { return gamesettings::Settings::getBuildSettings().rewardedAdPaddingSubstitute; }

void RewardedAdHost::publishVideoRewarded(const RewardedAdHelper::VideoReward& reward) {
    if (doz::Doz::app == nullptr) return;
    // An id that matches no kind is published as Default rather than dropped.
    const enums::VideoRewardType type = enums::videoRewardTypeFromId(reward.typeId, enums::VideoRewardType::Default);
    // The task may run after this call has returned, so kind and amount are captured by value and
    // not through `reward`. The dispatcher is looked up when the task runs; with none, the event
    // is dropped.
    doz::Doz::app->postRunnable([type, amount = reward.offerAmount] {
        if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
            dispatcher->publish(events::VideoRewardedEvent(type, amount));
        }
    });
}

int64_t RewardedAdHost::currentTimeMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace brisora::global
