#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace nubo::zindo::common {
class GameState;
}
namespace nubo::zindo::notifications {
class ZindoNetNotification;
}
namespace nubo::core::general {
class GameResultResponse;
}

namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class GameSettings;
}

namespace brisora::gamecontrollers {

/// The one face every kind of game shows to the rest of the game: players, rolls left and
/// allowed picks, moves (roll, hold, unhold, pick, leave), and every event of the game as a game
/// notification delivered to the registered listeners.
///
/// Delivery is synchronous, on the render thread, in registration order, to a copy of the
/// listener list (a listener may add, remove or call back into the controller inside handle()).
/// While notifications are paused they queue in order and are delivered later. The controller
/// keeps its listeners alive (shared ownership); seats are shared Player objects, told apart by
/// identity.
class GameController {
public:
    using Notification = nubo::zindo::notifications::ZindoNetNotification;
    using PlayerList = std::vector<std::shared_ptr<Player>>;

    /// Receives every delivered notification. Only a computer player's listener answers true to
    /// isBotListener(); the game table's rebuild keeps those listeners.
    class NotificationListener {
    public:
        virtual ~NotificationListener() = default;
        virtual void handle(const std::shared_ptr<Notification>& notification) { (void)notification; }
        virtual bool isBotListener() const { return false; }
    };

    /// Told the complete state of an online game after it was joined again.
    class ReconnectListener {
    public:
        virtual ~ReconnectListener() = default;
        virtual void update(const nubo::zindo::common::GameState& state) = 0;
    };

    /// The mode comes from the class of the settings (tested in the order training, nearby, bet,
    /// head-to-head); any other class is an IllegalArgumentException "Unknown GameMode: " + its
    /// simple name.
    explicit GameController(std::shared_ptr<gamesettings::GameSettings> settings);
    virtual ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    /// The index of that very player object in the list; -1 when absent or null.
    virtual int32_t getPlayerIndex(const std::shared_ptr<Player>& player) const;
    virtual int32_t getCurrentPlayerIndex() const;
    /// The list itself, in seat order.
    virtual const PlayerList& getPlayers() const { return players; }
    virtual std::shared_ptr<Player> getCurrentPlayer() const { return currentPlayer; }
    virtual std::shared_ptr<Player> getPreviousPlayer() const { return previousPlayer; }
    /// The first player with that id, or null.
    virtual std::shared_ptr<Player> getPlayer(int64_t id) const;
    virtual int32_t getNumberOfPlayers() const { return static_cast<int32_t>(players.size()); }
    virtual const std::shared_ptr<gamesettings::GameSettings>& getGameSettings() const { return gameSettings; }
    virtual nubo::zindo::enums::ZindoGameMode getGameMode() const { return gameMode; }
    virtual bool isGameInProgess() const { return isGameStarted() && !isGameFinished(); }
    /// Rolls are left, or the extra-roll joker may be used and the user owns one.
    virtual bool getCanRoll() const;

    virtual void dispose() = 0;
    virtual std::string getGameSessionId() const = 0;
    /// Milliseconds since the epoch.
    virtual int64_t timeGameStarted() const = 0;
    virtual bool isGameStarted() const = 0;
    virtual bool isGameFinished() const = 0;
    virtual bool isPlayerConnected(const std::shared_ptr<Player>& player) const = 0;
    /// The players still in the game (active) and those who left (left), as a new list.
    virtual PlayerList getPlayers(bool active, bool left) const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual int64_t getEntryFee() const = 0;
    virtual int32_t getNumberOfRollsLeft() const = 0;
    virtual bool getCanUseExtraRollJoker() const = 0;
    virtual nubo::zindo::common::AllowedPicks getAllowedPicks() const = 0;
    virtual bool isSpeculativeExecutionEnabled() const = 0;
    /// The platform's final result; the online controller may re-rank its players in place.
    virtual bool handleGameResultResponse(nubo::core::general::GameResultResponse& response) = 0;
    virtual bool roll(const std::shared_ptr<Player>& player, bool useJoker) = 0;
    /// Scores the combination in column `Any`.
    virtual bool pick(const std::shared_ptr<Player>& player, int32_t combinationId) = 0;
    virtual bool hold(const std::shared_ptr<Player>& player, int32_t dieIndex) = 0;
    virtual bool unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) = 0;
    virtual bool leaveGame() = 0;

    /// The configuration's rerolls + 1; 0 without settings or configuration.
    virtual int32_t getNumberOfInitialRolls() const;

    virtual bool addReconnectListener(std::shared_ptr<ReconnectListener> listener);
    virtual bool removeReconnectListener(const std::shared_ptr<ReconnectListener>& listener);
    /// False for null; the same listener may be added twice and is then called twice.
    virtual bool addNotificationListener(std::shared_ptr<NotificationListener> listener);
    /// Removes the first registration of that listener.
    virtual bool removeNotificationListener(const std::shared_ptr<NotificationListener>& listener);
    /// All of them (true), or all but the computer players' listeners (false).
    virtual void removeNotificationListeners(bool all);
    /// Delivers now, or queues while paused.
    virtual void notifyNotificationListeners(const std::shared_ptr<Notification>& notification);
    virtual bool isPauseNotifications() const { return pauseNotifications; }
    /// Unpausing delivers the queue oldest first until a listener pauses again.
    virtual void setPauseNotifications(bool paused);
    /// Delivers every queued notification, unpausing as often as listeners pause again.
    virtual void sendAllPausedNotifications();
    /// Queues without delivering, whatever the pause state.
    virtual void enqueueNotification(const std::shared_ptr<Notification>& notification);
    virtual const std::optional<std::map<std::string, std::string>>& getLogParameters() const { return logParameters; }
    virtual void setLogParameters(std::optional<std::map<std::string, std::string>> parameters) {
        logParameters = std::move(parameters);
    }
    /// Hooks for the screens that start online games; empty here.
    virtual void onH2HChallengeDeclined() {}
    virtual void onGameStartError() {}

protected:
    virtual void setPlayerList(PlayerList newPlayers) { players = std::move(newPlayers); }
    /// previousPlayer = currentPlayer, then currentPlayer = player (also when unchanged).
    virtual void setCurrentPlayer(std::shared_ptr<Player> player);
    virtual void notifyReconnectListenersToUpdate(const nubo::zindo::common::GameState& state);

private:
    std::shared_ptr<gamesettings::GameSettings> gameSettings;
    nubo::zindo::enums::ZindoGameMode gameMode;
    std::vector<std::shared_ptr<ReconnectListener>> reconnectListeners;
    std::vector<std::shared_ptr<NotificationListener>> notificationListeners;
    PlayerList players;
    std::shared_ptr<Player> currentPlayer;
    std::shared_ptr<Player> previousPlayer;
    std::optional<std::map<std::string, std::string>> logParameters;
    bool pauseNotifications = false;
    std::deque<std::shared_ptr<Notification>> notificationQueue;
};

}  // namespace brisora::gamecontrollers
