#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "brisora/gamecontrollers/OnlineGameController.h"
#include "nubo/zindo/common/GameState.h"

namespace brisora::testsupport {

/// An online controller as its owners write it: it counts the hooks the controller calls, and
/// records every change of its connection state and every game state its reconnect listeners
/// are given.
class RecordingOnlineGameController : public gamecontrollers::OnlineGameController {
public:
    using ConnectionState = gamecontrollers::OnlineGameController::ConnectionState;
    using Change = std::pair<ConnectionState, ConnectionState>;

    template <typename Settings>
    static std::shared_ptr<RecordingOnlineGameController> create(std::shared_ptr<Settings> settings) {
        auto controller = std::make_shared<RecordingOnlineGameController>(std::move(settings));
        controller->addConnectionStateChangeListener(controller->stateRecorder);
        controller->addReconnectListener(controller->reconnectRecorder);
        return controller;
    }

    using gamecontrollers::OnlineGameController::OnlineGameController;

    void onGameStartError() override { ++startErrors; }
    void onH2HChallengeDeclined() override { ++challengesDeclined; }
    void onMatchJoinFinished() override { ++matchJoins; }
    void onMatchCanceled() override { ++matchesCanceled; }

    const std::vector<Change>& stateChanges() const { return stateRecorder->changes; }
    /// The session ids of the game states given to the reconnect listeners, in order.
    const std::vector<std::string>& reloadedStates() const { return reconnectRecorder->sessions; }

    int32_t startErrors = 0;
    int32_t challengesDeclined = 0;
    int32_t matchJoins = 0;
    int32_t matchesCanceled = 0;

private:
    struct StateRecorder : ConnectionStateChangeListener {
        void stateChanged(ConnectionState oldState, ConnectionState newState) override { changes.emplace_back(oldState, newState); }
        std::vector<Change> changes;
    };
    struct ReconnectRecorder : ReconnectListener {
        void update(const nubo::zindo::common::GameState& state) override { sessions.push_back(state.gameSessionId.value_or("")); }
        std::vector<std::string> sessions;
    };

    std::shared_ptr<StateRecorder> stateRecorder = std::make_shared<StateRecorder>();
    std::shared_ptr<ReconnectRecorder> reconnectRecorder = std::make_shared<ReconnectRecorder>();
};

}  // namespace brisora::testsupport
