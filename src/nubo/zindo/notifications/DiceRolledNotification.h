#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A player rolled: the values of all dice, which dice were rolled (the ones not held, in
/// ascending order), rolls left, what the current player may pick now, and the extra score of a
/// repeated five-of-a-kind made by this roll.
class DiceRolledNotification : public ZindoNetNotification {
public:
    DiceRolledNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::DiceRolled) {}

    int64_t playerId = 0;
    int64_t curPlayerId = 0;
    int32_t rollsLeft = 0;
    std::optional<std::vector<int32_t>> diceValues;
    std::optional<std::vector<int32_t>> rolledDieIndexes;
    common::AllowedPicks allowedPicks{nullptr};
    std::optional<int32_t> additionalZindoBonus;
    std::optional<std::vector<int32_t>> bonuses;
    bool extraRollJokerUsed = false;
    bool canUseExtraRollJoker = false;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<DiceRolledNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.DiceRolledNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
