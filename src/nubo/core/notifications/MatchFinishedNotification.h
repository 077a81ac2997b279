/*
 * Carries the results as a tree of three levels: the match holds its game sessions, and each
 * session holds a list of player scores. Each level is a record with its own key table, so
 * schema() on a nested record returns that record's table, not the match's.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::notifications {

/// A match ended.
class MatchFinishedNotification : public packets::PlatformNotification {
public:
    /// One player's score; both keys required.
    class PlayerScore : public packets::WireRecord {
    public:
        int64_t clientId = 0;
        int64_t score = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The scores of one game session of the match.
    class GameSessionScores : public packets::WireRecord {
    public:
        std::optional<std::string> gameSessionId;
        std::optional<std::vector<PlayerScore>> playerScores;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    MatchFinishedNotification() : PlatformNotification(enums::NotificationType::MatchFinished) {}

    int64_t matchId = 0;
    // Unset and empty are different states; check before iterating, and again for playerScores in
    // each session.
    std::optional<std::vector<GameSessionScores>> gameSessions;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::notifications
