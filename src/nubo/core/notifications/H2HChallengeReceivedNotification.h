#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/Status.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// Another player challenges this one to a head-to-head match, live or play-and-wait.
class H2HChallengeReceivedNotification : public packets::PlatformNotification {
public:
    /// Who challenges.
    class Challenger : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        Challenger() {}

        int64_t id = 0;
        std::optional<std::string> name;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    H2HChallengeReceivedNotification() : PlatformNotification(enums::NotificationType::H2HChallengeReceived) {}

    enums::Status status = enums::Status::OK;
    int64_t matchId = 0;
    int32_t matchConfigId = 0;
    std::optional<std::string> gameConfigId;
    std::optional<Challenger> challenger;
    enums::ManualMatchingType manualMatchingType = enums::ManualMatchingType::Default;
    enums::ManualSynchroType manualSynchroType = enums::ManualSynchroType::Default;
    /// The play-and-wait game session of an asynchronous challenge (the wire spells it with three s).
    std::optional<std::string> asyncGameSesssionId;
    /// The match being replayed; 0 when absent.
    int64_t oldMatchId = 0;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
