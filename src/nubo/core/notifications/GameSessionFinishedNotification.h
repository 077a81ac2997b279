#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A game session ended, with each player's final score.
class GameSessionFinishedNotification : public packets::PlatformNotification {
public:
    /// One player's final score; both keys required.
    class Score : public packets::WireRecord {
    public:
        int64_t clientId = 0;
        int64_t score = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GameSessionFinishedNotification() : PlatformNotification(enums::NotificationType::GameSessionFinished) {}

    std::optional<std::string> gameSessionId;
    /// Read from "scores", else from "playerScores", else empty with an error line.
    std::optional<std::vector<Score>> scores;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
