#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "brisora/gamesettings/OnlineGameSettings.h"
#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/MatchMakingMode.h"

namespace nubo::core::general {
class GameResultResponse;
}
namespace nubo::core::tournament {
class AsyncJoinGameResponse;
class MatchJoinResponse;
}  // namespace nubo::core::tournament

namespace brisora::gamesettings {

/// An online head-to-head game: the match configuration and how players are matched, the
/// challenged player and the match ids, and the platform's answers a game may start from (a
/// match already joined, a play-and-wait game joined, the result of one already over).
class H2HGameSettings : public OnlineGameSettings {
public:
    std::string getSimpleClassName() const override { return "H2HGameSettings"; }

    int32_t matchConfigId = 0;
    nubo::core::enums::MatchMakingMode matchMakingMode = nubo::core::enums::MatchMakingMode::Auto;
    int64_t challengedPlayerId = 0;
    std::shared_ptr<const nubo::core::tournament::MatchJoinResponse> matchJoinResponse;
    std::shared_ptr<const nubo::core::tournament::AsyncJoinGameResponse> asyncJoinGameResponse;
    /// The controller re-ranks its players in place when the ranks disagree with the awards.
    std::shared_ptr<nubo::core::general::GameResultResponse> gameResultResponse;
    int64_t matchId = 0;
    int64_t oldMatchId = 0;
    std::optional<nubo::core::enums::ManualMatchingType> manualMatchingType;
    std::optional<nubo::core::enums::ManualSynchroType> manualSynchroType;
};

}  // namespace brisora::gamesettings
