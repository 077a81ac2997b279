/*
 * Runs a dice game against a local rules engine and reports its progress through the notifications
 * listeners already understand. A move first goes to the engine, which accepts or refuses it; only
 * an accepted move updates the current player where needed, is turned into a notification and is
 * delivered to the listeners. Computer players are created in the constructor with a reference to
 * this controller and send their moves through the same methods. The engine holds the game state,
 * so the query methods simply ask it.
 */
#include "brisora/gamecontrollers/TrainingGameController.h"

#include "brisora/Player.h"
#include "brisora/gamecontrollers/LocalGameNotifications.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/training/ZindoBot.h"
#include "brisora/training/ZindoGame.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"

namespace brisora::gamecontrollers {

using nubo::core::logger::Log;
using nubo::zindo::common::AllowedPicks;
using nubo::zindo::enums::ScoringSequenceOrder;
using namespace nubo::zindo::notifications;

TrainingGameController::TrainingGameController(std::shared_ptr<gamesettings::TrainingGameSettings> settings,
                                               PlayerList seats)
    : GameController(settings) {
    // The engine and the loop below both read the seats, so the list is moved into the base class
    // only as the last step; moving it earlier would leave them an emptied list.
    game = std::make_unique<training::ZindoGame>(settings->config, seats);
    for (const auto& seat : seats) {
        // A seat may be null, so that is tested before its type is read.
        if (seat != nullptr && enums::isLocalBot(seat->type)) training::ZindoBot::create(seat, *this);
    }
    setPlayerList(std::move(seats));
}

// Defined here because the header only forward-declares ZindoGame, and destroying the unique_ptr
// needs the complete type.
TrainingGameController::~TrainingGameController() = default;

std::string TrainingGameController::getGameSessionId() const { return std::string(32, '0'); }

bool TrainingGameController::isGameStarted() const { return game->isStarted(); }

bool TrainingGameController::isGameFinished() const { return game->isFinished(); }

GameController::PlayerList TrainingGameController::getPlayers(bool active, bool) const {
    return active ? getPlayers() : PlayerList{};
}

int32_t TrainingGameController::getNumberOfRollsLeft() const { return game->getNumberOfRollsLeft(); }

void TrainingGameController::start() {
    if (!game->start()) return;
    // Reached only once the engine has accepted the start, so a refused start leaves the earlier
    // time in place.
    timeStarted = doz::utils::TimeUtils::millis();
    auto started = local_game::gameStarted(*game, "", getPlayers());
    // The current player is set before the listeners run, so one that asks the controller during
    // the notification finds the player whose turn it is.
    setCurrentPlayer(game->getCurrentPlayer());
    notifyNotificationListeners(started);
}

void TrainingGameController::stop() {
    // The engine is stopped while the listeners are still registered; they are dropped afterwards.
    game->stop();
    removeNotificationListeners(true);
}

AllowedPicks TrainingGameController::getAllowedPicks() const { return local_game::allowedPicksOf(*game); }

bool TrainingGameController::roll(const std::shared_ptr<Player>& player, bool) {
    // A null player takes the same failure path as a move the engine refuses, which is why
    // player->id can be read without a test further down.
    const auto result = player != nullptr ? game->roll(player->id) : std::nullopt;
    if (!result) {
        Log::e("Roll failed.");
        return false;
    }
    setCurrentPlayer(game->getCurrentPlayer());
    auto rolled = local_game::diceRolled(*game, player->id, *result);
    notifyNotificationListeners(rolled);
    return true;
}

bool TrainingGameController::pick(const std::shared_ptr<Player>& player, int32_t combinationId) {
    const auto result = player != nullptr ? game->pick(player->id, ScoringSequenceOrder::Any, combinationId) : std::nullopt;
    if (!result) {
        Log::e("Pick failed");
        return false;
    }
    // The engine has already applied the pick here, so this takes over whoever it now names as the
    // current player.
    setCurrentPlayer(game->getCurrentPlayer());
    auto picked = local_game::combinationPicked(*game, player->id, combinationId, *result);
    notifyNotificationListeners(picked);
    // The last pick produces two notifications in a fixed order: the pick itself, then the end of
    // the game, so listeners have the final score entry before the result.
    if (game->isFinished()) {
        notifyNotificationListeners(local_game::gameFinished(*game));
    }
    return true;
}

bool TrainingGameController::changeHold(const std::shared_ptr<Player>& player, int32_t dieIndex, bool held) {
    // The null test comes first and short-circuits, so the engine is asked only with a real player
    // id.
    const bool accepted = player != nullptr && (held ? game->hold(player->id, dieIndex) : game->unhold(player->id, dieIndex));
    if (!accepted) {
        Log::e(held ? "Hold failed" : "Unhold failed");
        return false;
    }
    // Both kinds share the DieNotification base, so the player and die are filled in once below
    // whichever kind was created. The current player is not set again, unlike after a roll or a
    // pick.
    std::shared_ptr<DieNotification> notification;
    if (held) {
        notification = std::make_shared<DieHeldNotification>();
    } else {
        notification = std::make_shared<DieUnheldNotification>();
    }
    notification->playerId = player->id;
    notification->dieIndex = dieIndex;
    notifyNotificationListeners(notification);
    return true;
}

bool TrainingGameController::hold(const std::shared_ptr<Player>& player, int32_t dieIndex) {
    return changeHold(player, dieIndex, true);
}

bool TrainingGameController::unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) {
    return changeHold(player, dieIndex, false);
}

}  // namespace brisora::gamecontrollers
