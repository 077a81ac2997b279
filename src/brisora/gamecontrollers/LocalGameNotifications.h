#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/training/ZindoGame.h"
#include "nubo/zindo/common/AllowedPicks.h"

namespace nubo::zindo::notifications {
class CombinationPickedNotification;
class DiceRolledNotification;
class GameFinishedNotification;
class GameStartedNotification;
}  // namespace nubo::zindo::notifications

namespace brisora {
class Player;
}

namespace brisora::gamecontrollers {

/// The notifications of a game the rules engine runs on this device (training and nearby games),
/// built from the engine's state right after the move, as a game server would send them.
namespace local_game {

/// Per column, the scores of the current player's fields in sheet order; empty while no pick is
/// possible.
nubo::zindo::common::AllowedPicks allowedPicksOf(const training::ZindoGame& game);

std::shared_ptr<nubo::zindo::notifications::GameStartedNotification> gameStarted(
    const training::ZindoGame& game, const std::string& gameSessionId, const std::vector<std::shared_ptr<Player>>& seats);

std::shared_ptr<nubo::zindo::notifications::DiceRolledNotification> diceRolled(
    const training::ZindoGame& game, int64_t playerId, const training::ZindoGame::RollResult& result);

std::shared_ptr<nubo::zindo::notifications::CombinationPickedNotification> combinationPicked(
    const training::ZindoGame& game, int64_t playerId, int32_t combinationId, const training::ZindoGame::PickResult& result);

/// Every player's place and score; no awards in a game without stakes.
std::shared_ptr<nubo::zindo::notifications::GameFinishedNotification> gameFinished(const training::ZindoGame& game);

}  // namespace local_game

}  // namespace brisora::gamecontrollers
