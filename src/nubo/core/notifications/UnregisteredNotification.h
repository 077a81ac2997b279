#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/Status.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// The player was taken off a match registration. Here, unlike elsewhere, the match ids are texts.
class UnregisteredNotification : public packets::PlatformNotification {
public:
    UnregisteredNotification() : PlatformNotification(enums::NotificationType::Unregistered) {}

    enums::Status status = enums::Status::OK;
    std::optional<std::string> matchId;
    std::optional<std::string> matchConfigId;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
