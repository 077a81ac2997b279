#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace nubo::zindo::notifications {

/// A progressive daily bonus was granted, outside any game: the chips granted now, which day of
/// the series this is (from 1), every day's award, and when the next bonus is due.
class BonusNotification : public ZindoNetNotification {
public:
    BonusNotification() : ZindoNetNotification(enums::ZindoNetNotificationType::Bonus) {}

    int64_t award = 0;
    int32_t count = 0;
    std::optional<std::vector<int32_t>> values;
    /// Milliseconds since 1970 ("next").
    std::optional<int64_t> nextBonusTime;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<BonusNotification>& t) {
        t.name("com.korvane.nubo.zindo.notifications.BonusNotification").super<ZindoNetNotification>();
    }
};

}  // namespace nubo::zindo::notifications
