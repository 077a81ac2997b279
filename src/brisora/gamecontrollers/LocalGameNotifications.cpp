/*
 * Turns the state of the local rules engine into the notification objects that listeners and, in
 * nearby games, the other devices receive. Each move builder runs after the engine has accepted
 * the move: the current player and rolls left are those that follow it, while the playerId
 * argument names who made it. The builders keep no state and take the engine as const, so the
 * caller applies the move first and passes its result in.
 */
#include "brisora/gamecontrollers/LocalGameNotifications.h"

#include "brisora/Player.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"

namespace brisora::gamecontrollers::local_game {

namespace notifications = nubo::zindo::notifications;

nubo::zindo::common::AllowedPicks allowedPicksOf(const training::ZindoGame& game) {
    nubo::zindo::common::AllowedPicks picks;
    const auto fields = game.getAllowedPicks();
    if (!fields) return picks;
    // The map entry for a column is created on first use, and scores keep the order of the fields.
    // Fields (A, 5), (B, 7), (A, 10) become A: 5, 10 and B: 7.
    for (const auto& field : *fields) picks.getAllowedPicksMap()[field.sseq].push_back(field.score);
    return picks;
}

std::shared_ptr<notifications::GameStartedNotification> gameStarted(const training::ZindoGame& game,
                                                                    const std::string& gameSessionId,
                                                                    const std::vector<std::shared_ptr<Player>>& seats) {
    auto started = std::make_shared<notifications::GameStartedNotification>();
    started->gameSessionId = gameSessionId;
    started->gameModId = doz::utils::enumId(game.getVariation());
    started->secondsLeftForTurn = std::nullopt;
    started->curPlayerId = game.getCurrentPlayerId();
    // Makes the list present even if no seat follows. A receiving device in a nearby game compares
    // it with its own seats index by index, so the seat order must be kept.
    started->players.emplace();
    for (const auto& seat : seats) {
        if (seat == nullptr) continue;
        notifications::GameStartedNotification::PlayerInfo info;
        info.clid = seat->id;
        info.name = seat->name;
        info.gameRank = seat->rank;
        started->players->push_back(std::move(info));
    }
    return started;
}

std::shared_ptr<notifications::DiceRolledNotification> diceRolled(const training::ZindoGame& game, int64_t playerId,
                                                                  const training::ZindoGame::RollResult& result) {
    auto rolled = std::make_shared<notifications::DiceRolledNotification>();
    rolled->playerId = playerId;
    rolled->curPlayerId = game.getCurrentPlayerId();
    // Dereferenced directly, so this builder may run only after a roll has given the dice values.
    rolled->diceValues = *game.getDiceValues();
    rolled->rolledDieIndexes.emplace();
    // The rolled dice are the ones not held. With 5 dice and 1 and 3 held, the indexes are 0, 2
    // and 4.
    for (int32_t i = 0; i < game.getNumberOfDice(); ++i) {
        if (game.getHeldDiceIndices()->count(i) == 0) rolled->rolledDieIndexes->push_back(i);
    }
    rolled->bonuses.emplace();
    rolled->rollsLeft = game.getNumberOfRollsLeft();
    // Left unset otherwise, so a receiver can tell no bonus from a bonus of zero.
    if (result.hasAdditionalZindo) rolled->additionalZindoBonus = result.additionalZindoScore;
    rolled->allowedPicks = allowedPicksOf(game);
    return rolled;
}

std::shared_ptr<notifications::CombinationPickedNotification> combinationPicked(
    const training::ZindoGame& game, int64_t playerId, int32_t combinationId, const training::ZindoGame::PickResult& result) {
    auto picked = std::make_shared<notifications::CombinationPickedNotification>();
    picked->playerId = playerId;
    picked->curPlayerId = game.getCurrentPlayerId();
    picked->combinationId = combinationId;
    // Must match the column the controller passed to the engine, because a nearby device replays
    // the pick with this value.
    picked->sso = nubo::zindo::enums::ScoringSequenceOrder::Any;
    picked->score = result.score;
    picked->totalScore = result.total;
    picked->rollsLeft = game.getNumberOfRollsLeft();
    picked->bonuses = result.bonuses;
    return picked;
}

std::shared_ptr<notifications::GameFinishedNotification> gameFinished(const training::ZindoGame& game) {
    auto finished = std::make_shared<notifications::GameFinishedNotification>();
    finished->scores.emplace();
    // Places and scores are taken over as the engine reports them; nothing is ranked or sorted
    // here.
    for (const auto& line : game.getPlayerScores()) {
        notifications::GameFinishedNotification::PlayerInfo info;
        info.clid = line.clid;
        info.rank = line.rank;
        info.score = line.score;
        info.award = 0;
        finished->scores->push_back(info);
    }
    return finished;
}

}  // namespace brisora::gamecontrollers::local_game
