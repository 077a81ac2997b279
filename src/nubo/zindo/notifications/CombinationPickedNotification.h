#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A player scored a combination: the field (combination id and column, both as decimal text on
/// the wire), its score, the picker's new total with the bonuses this pick earned, and the next
/// player's rolls.
class CombinationPickedNotification : public ZindoNetNotification {
public:
    CombinationPickedNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::CombinationPicked) {}

    int64_t playerId = 0;
    int64_t curPlayerId = 0;
    int32_t combinationId = 0;
    int32_t score = 0;
    int32_t totalScore = 0;
    int32_t rollsLeft = 0;
    std::optional<int32_t> secondsLeftForTurn;
    std::optional<int32_t> secondsLeftForReconnect;
    std::optional<int32_t> additionalZindoBonus;
    enums::ScoringSequenceOrder sso = enums::ScoringSequenceOrder::Any;
    std::optional<std::vector<int32_t>> bonuses;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<CombinationPickedNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.CombinationPickedNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
