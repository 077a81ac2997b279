#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora::gamecontrollers {
class OnlineGameController;
}
namespace nubo::core::common {
class PeriodicTask;
}
namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace brisora::ui::widgets::lobby {
class MatchingWidget;
}

namespace brisora::ui::widgets::carousel {

/// The level popup of the online carousel for a game against a random opponent: the stakes
/// question over a low-stakes and a high-stakes button, each with the entry fee of the level's
/// head-to-head configuration for the chosen variant. A tap registers the player through an
/// online game controller and shows the versus panel; once the server pairs the player a 20 s
/// match-start timer runs, and when the game starts the opponent is shown and the controller,
/// its notifications paused and queued, goes to the main screen one second later. A failure,
/// cancellation or time-out brings the stake buttons back. Within 3 s of the game's start the
/// popup refuses to be closed.
///
/// Once the controller is handed over the popup forgets it: it never stops a game the game view
/// owns. Made with create() (or build() after constructing a subclass). Render thread only.
class OnlineLevelPopupWidget : public CarouselPopupWidget {
public:
    enum class State { INITIAL, MATCHING };
    using MatchConfig = nubo::zindo::common::MatchConfig;

    /// Seconds from the opponent found to the game start before the attempt is given up.
    static constexpr float MATCH_START_TIMEOUT = 20.0f;
    /// Seconds from the game start to the hand-over.
    static constexpr float HAND_OVER_DELAY = 1.0f;
    /// Milliseconds after the game start during which a close is refused.
    static constexpr int64_t GAME_STARTED_CLOSE_GUARD_MS = 3000;

    OnlineLevelPopupWidget();
    ~OnlineLevelPopupWidget() override;
    static std::shared_ptr<OnlineLevelPopupWidget> create();
    /// The base's children, then the question, the buttons with their fees and the panel; once.
    void build();

    void layout() override;
    void dispose() override;
    void handleLevelChange() override;
    bool cancelPendingActions() override;
    void setInitialState() override;
    void loadSettings() override;
    void saveSettings() override;

    virtual void setState(State state);
    virtual void setOnlinePlayerInfo(int32_t rank, const std::string& name);
    /// Starts an attempt with that configuration (none: nothing).
    virtual void onMatchRegister(const std::optional<MatchConfig>& config);
    /// Called after every failed or abandoned attempt.
    virtual void onGameStartAborted() {}

    State getState() const { return state; }
    int64_t getRegistrationId() const { return registrationId; }
    /// The controller of the attempt; null when none or once handed over.
    gamecontrollers::OnlineGameController* getGameController() const { return gameController.get(); }
    bool isMatchStartTimerRunning() const { return matchStartTimerTask != nullptr; }
    const std::optional<MatchConfig>& getMatchConfigLow() const { return matchConfigLow; }
    const std::optional<MatchConfig>& getMatchConfigHigh() const { return matchConfigHigh; }
    doz::scenes::scene2d::ui::TextButton& getLowButton() const { return *btnLow; }
    doz::scenes::scene2d::ui::TextButton& getHighButton() const { return *btnHigh; }
    doz::scenes::scene2d::ui::Label& getLowLabel() const { return *lblLow; }
    doz::scenes::scene2d::ui::Label& getHighLabel() const { return *lblHigh; }
    doz::scenes::scene2d::ui::Label& getStakesLabel() const { return *lblStakes; }
    lobby::MatchingWidget& getMatchingWidget() const { return *matchingWidget; }

private:
    class Controller;
    class ControllerListener;

    void retranslateUI();
    void updateMatchConfigs();
    void startMatchStartTimerTask();
    void stopMatchStartTimerTask();
    void handleGameStarted();
    void handOver();
    void abortAttempt();
    void onMatchJoinFinished();

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblStakes, lblLow, lblHigh;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnLow, btnHigh;
    std::shared_ptr<lobby::MatchingWidget> matchingWidget;
    std::optional<MatchConfig> matchConfigLow, matchConfigHigh;
    State state = State::INITIAL;
    int64_t registrationId = 0;
    int64_t handedOverStartMs = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> matchStartTimerTask;
    std::shared_ptr<gamecontrollers::OnlineGameController> gameController;
    std::shared_ptr<ControllerListener> controllerNotificationListener;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<events::MatchConfigsReceivedListener> matchConfigsReceivedListener;
    std::shared_ptr<VariationChangeListener> variationChangeListener;
    // Cleared when the popup goes: its tasks and the controller's hooks check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace brisora::ui::widgets::carousel
