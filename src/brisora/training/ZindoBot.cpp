/*
 * Runs a computer seat as a loop of notification, decision and delayed action. Notifications
 * update the bot's own state; evaluateNextAction() then asks the AI and plans a task, and when
 * that task runs, perform() makes at most one controller call. The next decision waits for the
 * next notification, so held dice, rolls left and scores come from what the controller reports and
 * not from what the bot asked for. Planned tasks refer to the bot weakly, so they neither keep it
 * alive nor act once it is gone.
 */
#include "brisora/training/ZindoBot.h"

#include <algorithm>
#include <string>

#include "brisora/Player.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/GameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/training/ZindoGame.h"
#include "doz/math/MathUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieNotification.h"

namespace brisora::training {

using doz::math::MathUtils;
using nubo::core::common::PeriodicTask;
using nubo::core::logger::Log;
using nubo::zindo::enums::ZindoNetNotificationType;
using namespace nubo::zindo::notifications;

/// The bot's notification listener; it owns the bot, and only the controller owns it.
class ZindoBot::Listener : public gamecontrollers::GameController::NotificationListener {
public:
    explicit Listener(std::shared_ptr<ZindoBot> bot) : bot(std::move(bot)) {}
    void handle(const std::shared_ptr<ZindoNetNotification>& notification) override {
        if (notification != nullptr) bot->handleNotification(*notification);
    }
    bool isBotListener() const override { return true; }

private:
    // A strong reference: the bot lives as long as this listener does, while the bot itself holds
    // no pointer back to the listener, so there is no ownership cycle.
    std::shared_ptr<ZindoBot> bot;
};

// The bot keeps shared ownership of the game data and the configuration because the AI receives
// plain pointers into both.
ZindoBot::ZindoBot(std::shared_ptr<Player> seat, gamecontrollers::TrainingGameController& owner)
    : controller(owner), gameData(global::Zindo::getEmbeddedGameData()), player(std::move(seat)) {
    if (controller.getGameSettings() != nullptr) config = controller.getGameSettings()->config;
    ai.setGameConfig(config.get());
    // Without a catalogue the AI gets a null pointer, isValid() is false, and a missing decision
    // ends up as a roll in getAction().
    ai.setCombinations(gameData != nullptr && gameData->combinations ? &*gameData->combinations : nullptr);
}

std::shared_ptr<ZindoBot> ZindoBot::create(std::shared_ptr<Player> player, gamecontrollers::TrainingGameController& controller) {
    // The bot must be owned by a shared_ptr before anything is evaluated, since
    // evaluateNextAction() calls weak_from_this(). That is why the first move is planned here and
    // not in the constructor.
    std::shared_ptr<ZindoBot> bot(new ZindoBot(std::move(player), controller));
    controller.addNotificationListener(std::make_shared<Listener>(bot));
    if (controller.isGameStarted() && controller.getCurrentPlayer() == bot->player) bot->evaluateNextAction();
    return bot;
}

ZindoBot::~ZindoBot() {
    // Planned moves die with the bot; one already taken into this frame's update finds the bot
    // gone and does nothing.
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
        for (const auto& task : plannedTasks) tasks->remove(task);
    }
}

// A bot without a player matches no id, so it treats every roll as someone else's.
bool ZindoBot::isMe(int64_t playerId) const { return player != nullptr && player->id == playerId; }

void ZindoBot::handleNotification(const ZindoNetNotification& notification) {
    switch (notification.type) {
        case ZindoNetNotificationType::GameStarted:
            if (controller.getCurrentPlayer() == player) evaluateNextAction();
            break;
        case ZindoNetNotificationType::DiceRolled:
            handleDiceRolled(notification);
            break;
        case ZindoNetNotificationType::CombinationPicked:
            if (const auto* picked = dynamic_cast<const CombinationPickedNotification*>(&notification)) {
                // The scores belonged to the turn that just ended, whoever picked, and the next
                // roll brings new ones.
                state.allowedPicks.clear();
                if (isMe(picked->curPlayerId)) {
                    state.rollsLeft = picked->rollsLeft;
                    evaluateNextAction();
                }
            }
            break;
        case ZindoNetNotificationType::DieHeld:
        case ZindoNetNotificationType::DieUnheld:
            // The held list changes here, on the report, and not when the bot makes its request.
            if (const auto* die = dynamic_cast<const DieNotification*>(&notification); die != nullptr && isMe(die->playerId)) {
                std::vector<int32_t>& held = state.heldDieIndices;
                if (notification.type == ZindoNetNotificationType::DieHeld) {
                    held.push_back(die->dieIndex);
                } else if (const auto found = std::find(held.begin(), held.end(), die->dieIndex); found != held.end()) {
                    held.erase(found);
                }
                // Each reported die leads to a new evaluation, so a keep set is reached one die at
                // a time. With nothing held and dice 0, 2 and 4 to keep, three holds come before
                // the roll, as long as the AI repeats its answer.
                evaluateNextAction();
            }
            break;
        default:
            break;
    }
}

// Two ids matter here: playerId rolled and decides whose dice these are, while curPlayerId has the
// turn now and decides whether the bot plans a move.
void ZindoBot::handleDiceRolled(const ZindoNetNotification& notification) {
    const auto* rolled = dynamic_cast<const DiceRolledNotification*>(&notification);
    if (rolled == nullptr) return;
    if (isMe(rolled->playerId)) {
        state.rollsLeft = rolled->rollsLeft;
        // Missing values become an empty list, which the AI's state defines as the time before the
        // first roll.
        state.diceValues = rolled->diceValues.value_or(std::vector<int32_t>{});
        rebuildAllowedPicks(*rolled);
    } else {
        // Another player's roll: this bot's turn is over, its held dice with it.
        state.rollsLeft = 0;
        state.diceValues.clear();
        state.heldDieIndices.clear();
        state.allowedPicks.clear();
    }
    if (isMe(rolled->curPlayerId)) evaluateNextAction();
}

// Joins two lists by position: the sheet supplies the catalogue records, the notification the
// scores.
void ZindoBot::rebuildAllowedPicks(const DiceRolledNotification& rolled) {
    state.allowedPicks.clear();
    if (config == nullptr) return;
    // Indexing creates an empty column for each configured order, and scores for an order without
    // a column are skipped below.
    for (auto order : config->scoringSequences) state.allowedPicks[order];
    for (const ZindoGame::SheetField& field : ZindoGame::sheetFields(*config, gameData.get())) {
        // A field starts as not pickable and stays so unless a score arrives for its position.
        state.allowedPicks[field.sseq].push_back(ZindoAI::PickData{field.combination, std::nullopt});
    }
    // Both lists follow the sheet order of the same configuration, entry by entry.
    for (const auto& [order, scores] : rolled.allowedPicks.getAllowedPicksMap()) {
        const auto column = state.allowedPicks.find(order);
        if (column == state.allowedPicks.end()) continue;
        // The shorter list sets the limit: with 13 fields and 12 scores the last field stays
        // without a score.
        for (size_t i = 0; i < scores.size() && i < column->second.size(); ++i) column->second[i].score = scores[i];
    }
}

float ZindoBot::calculateSleepTime(Action action, std::optional<Action> lastAction) {
    float min = 0;
    float max = 0;
    // For a roll or a pick, having no previous action counts the same as following a pick; the
    // hold case below gives the first action a range of its own.
    const bool afterPick = !lastAction || *lastAction == Action::PICK;
    switch (action) {
        case Action::ROLL:
            if (afterPick) {
                min = 0.4f, max = 1.0f;
            } else if (*lastAction == Action::ROLL) {
                min = 1.5f, max = 2.5f;
            } else {
                min = 1.0f, max = 1.5f;
            }
            break;
        case Action::HOLD_UNHOLD:
            if (!lastAction) {
                min = 0.7f, max = 1.4f;
            } else if (*lastAction == Action::ROLL) {
                min = 1.4f, max = 2.0f;
            } else {
                min = 0.5f, max = 1.0f;
            }
            break;
        case Action::PICK:
            if (afterPick) {
                min = 1.0f, max = 2.0f;
            } else if (*lastAction == Action::ROLL) {
                min = 2.0f, max = 3.0f;
            } else {
                min = 1.5f, max = 2.0f;
            }
            break;
    }
    // Maps the random draw onto the range: a pick right after a roll with a draw of 0.5 waits 2 +
    // 0.5 * 1 = 2.5 seconds.
    return min + MathUtils::random() * (max - min);
}

std::vector<int32_t> ZindoBot::heldToRelease(const std::vector<bool>& keepSet) const {
    std::vector<int32_t> release;
    for (int32_t held : state.heldDieIndices) {
        // Held indices come from notifications and the keep set from the AI, so the range is
        // checked before indexing.
        if (held < 0 || held >= static_cast<int32_t>(keepSet.size())) {
            Log::e("Invalid value for i: " + std::to_string(held) + ". KS size: " + std::to_string(keepSet.size()));
        } else if (!keepSet[static_cast<size_t>(held)]) {
            release.push_back(held);
        }
    }
    return release;
}

// True while the held dice differ from the keep set in either direction. To keep dice 0 and 2 with
// die 0 held, the answer is true; once both are held it is false and getAction() turns to rolling.
bool ZindoBot::shouldRequestHoldOrUnhold(const std::optional<ZindoAI::Choice>& choice) const {
    if (!choice || choice->shouldPick() || !choice->keepSet || choice->keepSet->empty()) return false;
    const std::vector<bool>& keep = *choice->keepSet;
    const std::vector<int32_t>& held = state.heldDieIndices;
    for (size_t i = 0; i < keep.size(); ++i) {
        if (keep[i] && std::find(held.begin(), held.end(), static_cast<int32_t>(i)) == held.end()) return true;
    }
    return !heldToRelease(keep).empty();
}

ZindoBot::Action ZindoBot::getAction(const std::optional<ZindoAI::Choice>& choice) const {
    if (!choice) return Action::ROLL;
    if (choice->shouldPick()) return Action::PICK;
    return shouldRequestHoldOrUnhold(choice) ? Action::HOLD_UNHOLD : Action::ROLL;
}

void ZindoBot::evaluateNextAction() {
    ai.setState(&state);
    // The decision is made now and carried out after the pause, so the task captures action and
    // choice by value.
    const std::optional<ZindoAI::Choice> choice = ai.respond();
    const Action action = getAction(choice);
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    // Finished tasks are dropped so that the list holds just what the destructor may still have to
    // cancel.
    std::erase_if(plannedTasks, [](const std::shared_ptr<PeriodicTask>& task) { return task->isFinished(); });
    // The bot owns its tasks through plannedTasks; a strong pointer in the callback would close a
    // cycle and keep the bot alive.
    const std::weak_ptr<ZindoBot> self = weak_from_this();
    auto task = std::make_shared<PeriodicTask>(
        [self, action, choice] {
            if (const std::shared_ptr<ZindoBot> bot = self.lock()) bot->perform(action, choice);
        },
        calculateSleepTime(action, lastAction));
    plannedTasks.push_back(task);
    tasks->add(std::move(task));
}

void ZindoBot::perform(Action action, const std::optional<ZindoAI::Choice>& choice) {
    // Recorded before the controller call, so that a notification arriving during the call already
    // draws its pause from this action.
    lastAction = action;
    switch (action) {
        case Action::ROLL:
            controller.roll(player, false);
            break;
        case Action::PICK:
            if (choice && choice->pick) controller.pick(player, choice->pick->combinationId);
            break;
        case Action::HOLD_UNHOLD:
            if (choice) requestNextDieIndexToHoldOrUnhold(*choice);
            break;
    }
}

void ZindoBot::requestNextDieIndexToHoldOrUnhold(const ZindoAI::Choice& choice) {
    // Tested again because the held dice may have changed during the pause. Passing it also
    // guarantees a keep set and at least one entry in one of the two lists below.
    if (!shouldRequestHoldOrUnhold(choice)) {
        Log::e("Should not hold nor unhold!");
        return;
    }
    const std::vector<bool>& keep = *choice.keepSet;
    const std::vector<int32_t>& held = state.heldDieIndices;
    std::vector<int32_t> toHold;
    for (size_t i = 0; i < keep.size(); ++i) {
        if (keep[i] && std::find(held.begin(), held.end(), static_cast<int32_t>(i)) == held.end()) {
            toHold.push_back(static_cast<int32_t>(i));
        }
    }
    const std::vector<int32_t> toRelease = heldToRelease(keep);
    // With both kinds of change open a coin flip decides. To keep dice 1 and 3 while 0 and 1 are
    // held, a draw below 0.5 holds die 3, otherwise die 0 is released.
    const bool hold = toRelease.empty() || (!toHold.empty() && MathUtils::random() < 0.5f);
    if (hold) {
        controller.hold(player, *std::min_element(toHold.begin(), toHold.end()));
    } else {
        // The release list follows the order in which the dice were held, so its lowest index has
        // to be searched for.
        controller.unhold(player, *std::min_element(toRelease.begin(), toRelease.end()));
    }
}

}  // namespace brisora::training
