#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brisora/gamecontrollers/GameController.h"

namespace brisora::gamesettings {
class TrainingGameSettings;
}
namespace brisora::training {
class ZindoGame;
}

namespace brisora::gamecontrollers {

/// A training game on this device: every move is checked and applied by a local rules engine and
/// becomes the same game notifications an online game receives, so the table cannot tell the
/// modes apart. Every computer seat gets a computer player that listens to the notifications and
/// answers with moves through this controller; stop() removes every listener, computer players
/// included, and with them their planned moves. Training always scores in column `Any`.
class TrainingGameController : public GameController {
public:
    TrainingGameController(std::shared_ptr<gamesettings::TrainingGameSettings> settings, PlayerList players);
    ~TrainingGameController() override;

    void dispose() override {}
    /// 32 zeros.
    std::string getGameSessionId() const override;
    int64_t timeGameStarted() const override { return timeStarted; }
    bool isGameStarted() const override;
    bool isGameFinished() const override;
    bool isPlayerConnected(const std::shared_ptr<Player>&) const override { return true; }
    /// The seats when `active`, else an empty list: nobody leaves a training game.
    PlayerList getPlayers(bool active, bool left) const override;
    using GameController::getPlayers;
    /// Starts the game and delivers GameStarted; nothing when the engine refuses.
    void start() override;
    void stop() override;
    int64_t getEntryFee() const override { return 0; }
    int32_t getNumberOfRollsLeft() const override;
    bool getCanUseExtraRollJoker() const override { return false; }
    /// Per column, the scores of the current player's fields in sheet order (nullopt: may not
    /// be picked); an empty map while no pick is possible.
    nubo::zindo::common::AllowedPicks getAllowedPicks() const override;
    bool isSpeculativeExecutionEnabled() const override { return false; }
    bool handleGameResultResponse(nubo::core::general::GameResultResponse&) override { return false; }
    bool roll(const std::shared_ptr<Player>& player, bool useJoker) override;
    bool pick(const std::shared_ptr<Player>& player, int32_t combinationId) override;
    bool hold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    bool unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) override;
    /// True; the game goes on and the caller stops the controller.
    bool leaveGame() override { return true; }

private:
    bool changeHold(const std::shared_ptr<Player>& player, int32_t dieIndex, bool held);

    std::unique_ptr<training::ZindoGame> game;
    int64_t timeStarted = 0;
};

}  // namespace brisora::gamecontrollers
