/*
 * Carries a leaderboard page to listeners by shared pointer, so they see one object and not
 * copies.
 */
#pragma once

#include <memory>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::common {
// Enough for storing the pointer; a listener that reads the page needs the full class definition.
class LeaderboardData;
}

namespace brisora::events {

/// Published when a page of a leaderboard arrives from the game server.
class LeaderboardDataReceivedEvent final : public ZindoEvent {
public:
    explicit LeaderboardDataReceivedEvent(std::shared_ptr<nubo::core::common::LeaderboardData> leaderboardData)
        : ZindoEvent(Type::LeaderboardDataReceived), leaderboardData(std::move(leaderboardData)) {}

    // The reference is valid only while the event lives; copy the pointer to keep the page.
    const std::shared_ptr<nubo::core::common::LeaderboardData>& getLeaderboardData() const { return leaderboardData; }

private:
    std::shared_ptr<nubo::core::common::LeaderboardData> leaderboardData;
};

using LeaderboardDataReceivedListener = EventListener<LeaderboardDataReceivedEvent>;

}  // namespace brisora::events
