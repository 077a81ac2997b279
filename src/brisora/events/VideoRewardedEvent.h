#pragma once

#include <cstdint>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// A rewarded video the reward server confirmed: its kind and the amount its offer named (the
/// win, the chips lost or the day's bonus). The amount travels with the reward, so that a later
/// offer cannot change what this video's result shows.
class VideoRewardedEvent final : public ZindoEvent {
public:
    explicit VideoRewardedEvent(enums::VideoRewardType videoRewardType = enums::VideoRewardType::Default, int64_t amount = 0)
        : ZindoEvent(Type::VideoRewarded), videoRewardType(videoRewardType), amount(amount) {}

    enums::VideoRewardType getVideoRewardType() const { return videoRewardType; }
    int64_t getAmount() const { return amount; }

private:
    enums::VideoRewardType videoRewardType;
    int64_t amount;
};

using VideoRewardedListener = EventListener<VideoRewardedEvent>;

}  // namespace brisora::events
