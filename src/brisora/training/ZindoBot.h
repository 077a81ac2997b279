#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "brisora/training/ZindoAI.h"

namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::zindo::common {
class GameConfig;
class GameData;
}  // namespace nubo::zindo::common
namespace nubo::zindo::notifications {
class DiceRolledNotification;
class ZindoNetNotification;
}  // namespace nubo::zindo::notifications
namespace brisora {
class Player;
}
namespace brisora::gamecontrollers {
class TrainingGameController;
}

namespace brisora::training {

/// Plays one computer seat of a training game like a player who only sees the table: it listens
/// to the controller's notifications, keeps its own picture of the dice, held dice and allowed
/// picks, asks its ZindoAI what to do and does it through the controller, one action at a time
/// (a roll, a pick, or holding or releasing one die), after a short random pause drawn from the
/// shared random generator and timed by the facade's periodic tasks.
///
/// The controller owns the bot through the bot's notification listener; the bot borrows the
/// controller. When the controller drops the listener (stop(), or the controller going away) the
/// bot goes too and its planned moves are cancelled: a planned move never reaches a stopped or
/// destroyed controller.
class ZindoBot : public std::enable_shared_from_this<ZindoBot> {
public:
    enum class Action { ROLL, PICK, HOLD_UNHOLD };

    /// Makes the computer player of the seat and registers its listener on the controller (which
    /// keeps it from then on); when the game has already started it plans its first move.
    static std::shared_ptr<ZindoBot> create(std::shared_ptr<Player> player,
                                            gamecontrollers::TrainingGameController& controller);
    ~ZindoBot();
    ZindoBot(const ZindoBot&) = delete;
    ZindoBot& operator=(const ZindoBot&) = delete;

    /// The pause before `action` in seconds, drawn uniformly from the range that the previous
    /// action (none before the first) sets, so that a person can follow the play.
    static float calculateSleepTime(Action action, std::optional<Action> lastAction);

private:
    class Listener;

    ZindoBot(std::shared_ptr<Player> player, gamecontrollers::TrainingGameController& controller);

    void handleNotification(const nubo::zindo::notifications::ZindoNetNotification& notification);
    void handleDiceRolled(const nubo::zindo::notifications::ZindoNetNotification& notification);
    void rebuildAllowedPicks(const nubo::zindo::notifications::DiceRolledNotification& rolled);
    void evaluateNextAction();
    Action getAction(const std::optional<ZindoAI::Choice>& choice) const;
    bool shouldRequestHoldOrUnhold(const std::optional<ZindoAI::Choice>& choice) const;
    void requestNextDieIndexToHoldOrUnhold(const ZindoAI::Choice& choice);
    void perform(Action action, const std::optional<ZindoAI::Choice>& choice);
    /// The held dice the keep set releases; out-of-range ones are logged and left out.
    std::vector<int32_t> heldToRelease(const std::vector<bool>& keepSet) const;
    bool isMe(int64_t playerId) const;

    ZindoAI ai;
    gamecontrollers::TrainingGameController& controller;
    std::shared_ptr<const nubo::zindo::common::GameData> gameData;
    std::shared_ptr<const nubo::zindo::common::GameConfig> config;
    std::optional<Action> lastAction;
    std::shared_ptr<Player> player;
    ZindoAI::State state;
    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> plannedTasks;
};

}  // namespace brisora::training
