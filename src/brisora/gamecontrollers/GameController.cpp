/*
 * Keeps the state that every kind of game shares (settings and mode, seats, whose turn it is,
 * registered listeners) and hands game events on to those listeners. A derived controller sets the
 * seats and the current player, then passes an event to notifyNotificationListeners(), which calls
 * the listeners at once or, while paused, appends the event to a queue. Unpausing drains that
 * queue through the same method. Listener lists are copied before a round of calls, so
 * registrations may change during a call. There is no locking, so calls belong on one thread.
 */
#include "brisora/gamecontrollers/GameController.h"

#include <algorithm>

#include "brisora/Player.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::gamecontrollers {

using doz::utils::enumName;
using nubo::core::logger::Log;
using nubo::zindo::enums::ZindoGameMode;

namespace {

// The first matching class wins. A dynamic_cast of a null pointer yields null, so missing settings
// also reach the exception, with the text null in place of a class name.
ZindoGameMode modeOf(const gamesettings::GameSettings* settings) {
    if (dynamic_cast<const gamesettings::TrainingGameSettings*>(settings) != nullptr) return ZindoGameMode::Training;
    if (dynamic_cast<const gamesettings::NearbyGameSettings*>(settings) != nullptr) return ZindoGameMode::Nearby;
    if (dynamic_cast<const gamesettings::BetGameSettings*>(settings) != nullptr) return ZindoGameMode::Bet;
    if (dynamic_cast<const gamesettings::H2HGameSettings*>(settings) != nullptr) return ZindoGameMode::H2H;
    doz::utils::throwIllegalArgumentException("Unknown GameMode: " +
                                               (settings != nullptr ? settings->getSimpleClassName() : std::string("null")));
}

}  // namespace

// gameSettings is declared before gameMode and is therefore initialised first; modeOf() must read
// the member because the parameter has been moved from by then.
GameController::GameController(std::shared_ptr<gamesettings::GameSettings> settings)
    : gameSettings(std::move(settings)), gameMode(modeOf(gameSettings.get())) {
    Log::d("Mode: " + std::string(enumName(gameMode)));
}

GameController::~GameController() = default;

int32_t GameController::getPlayerIndex(const std::shared_ptr<Player>& player) const {
    // Without this test a null argument would match an empty seat in the list.
    if (player == nullptr) return -1;
    const auto found = std::find(players.begin(), players.end(), player);
    return found != players.end() ? static_cast<int32_t>(found - players.begin()) : -1;
}

int32_t GameController::getCurrentPlayerIndex() const { return getPlayerIndex(currentPlayer); }

std::shared_ptr<Player> GameController::getPlayer(int64_t id) const {
    const auto found =
        std::find_if(players.begin(), players.end(), [id](const std::shared_ptr<Player>& p) { return p != nullptr && p->id == id; });
    return found != players.end() ? *found : nullptr;
}

bool GameController::getCanRoll() const {
    // Rolls left decide first, so the joker stock is looked up only when none remain and the game
    // allows the joker.
    if (getNumberOfRollsLeft() >= 1) return true;
    return getCanUseExtraRollJoker() && global::Zindo::getExtraRollJokerCount() >= 1;
}

int32_t GameController::getNumberOfInitialRolls() const {
    if (gameSettings == nullptr || gameSettings->config == nullptr) return 0;
    // The first roll of a turn is not a reroll: maxRerolls of 2 gives 3 rolls.
    return doz::utils::wrapAdd(gameSettings->config->maxRerolls, 1);
}

void GameController::setCurrentPlayer(std::shared_ptr<Player> player) {
    // The old player has to be moved out before the next line overwrites it.
    previousPlayer = std::move(currentPlayer);
    currentPlayer = std::move(player);
}

bool GameController::addReconnectListener(std::shared_ptr<ReconnectListener> listener) {
    if (listener == nullptr) return false;
    reconnectListeners.push_back(std::move(listener));
    return true;
}

bool GameController::removeReconnectListener(const std::shared_ptr<ReconnectListener>& listener) {
    if (listener == nullptr) return false;
    const auto found = std::find(reconnectListeners.begin(), reconnectListeners.end(), listener);
    if (found == reconnectListeners.end()) return false;
    reconnectListeners.erase(found);
    return true;
}

void GameController::notifyReconnectListenersToUpdate(const nubo::zindo::common::GameState& state) {
    const auto listeners = reconnectListeners;
    Log::d("Listeners: " + std::to_string(listeners.size()));
    for (const auto& listener : listeners) listener->update(state);
}

bool GameController::addNotificationListener(std::shared_ptr<NotificationListener> listener) {
    if (listener == nullptr) return false;
    notificationListeners.push_back(std::move(listener));
    return true;
}

bool GameController::removeNotificationListener(const std::shared_ptr<NotificationListener>& listener) {
    if (listener == nullptr) return false;
    const auto found = std::find(notificationListeners.begin(), notificationListeners.end(), listener);
    if (found == notificationListeners.end()) return false;
    notificationListeners.erase(found);
    return true;
}

void GameController::removeNotificationListeners(bool all) {
    // The removed listeners are destroyed after the list is consistent again, so one whose
    // destruction reaches back into the controller finds it in order.
    std::vector<std::shared_ptr<NotificationListener>> removed;
    if (all) {
        removed.swap(notificationListeners);
    } else {
        // Both lists keep the registration order. Moving the entries out leaves nulls behind, so
        // notificationListeners has to be replaced as a whole after the loop.
        std::vector<std::shared_ptr<NotificationListener>> kept;
        for (auto& listener : notificationListeners) {
            (listener->isBotListener() ? kept : removed).push_back(std::move(listener));
        }
        notificationListeners = std::move(kept);
    }
}

void GameController::notifyNotificationListeners(const std::shared_ptr<Notification>& notification) {
    // The flag is read once per notification: if a listener pauses inside handle(), the remaining
    // listeners still receive this one and the next goes to the queue.
    if (pauseNotifications) {
        notificationQueue.push_back(notification);
        return;
    }
    const auto listeners = notificationListeners;
    for (const auto& listener : listeners) listener->handle(notification);
}

void GameController::setPauseNotifications(bool paused) {
    if (pauseNotifications == paused) return;
    pauseNotifications = paused;
    Log::d(std::string("Paused: ") + (paused ? "true" : "false"));
    // The loop tests the member, not the parameter, because a listener may pause again during
    // delivery. With A, B and C queued and a pause during A, B and C stay queued in that order.
    while (!pauseNotifications && !notificationQueue.empty()) {
        const std::shared_ptr<Notification> next = notificationQueue.front();
        // Removed before delivery, so a listener that pauses and unpauses inside handle() does not
        // receive the same notification again.
        notificationQueue.pop_front();
        notifyNotificationListeners(next);
    }
}

void GameController::sendAllPausedNotifications() {
    // Entries added by enqueueNotification() while nothing is paused are not sent from here; they
    // wait for the next change from paused to unpaused.
    if (!pauseNotifications) return;
    do {
        // This returns early when a listener pauses again, hence the loop. If that happens during
        // the last queued notification, the loop ends and the controller stays paused.
        setPauseNotifications(false);
    } while (pauseNotifications && !notificationQueue.empty());
}

void GameController::enqueueNotification(const std::shared_ptr<Notification>& notification) {
    notificationQueue.push_back(notification);
}

}  // namespace brisora::gamecontrollers
