#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "doz/utils/Enums.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora::gamecontrollers {
class OnlineGameController;
}
namespace brisora::gamesettings {
class H2HGameSettings;
}
namespace nubo::core::common {
class PeriodicTask;
}
namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace brisora::ui::widgets::lobby {
class MatchingWidget;
}

namespace brisora::ui::widgets::carousel {

/// What the level popups of head-to-head games share: the low-stakes and high-stakes buttons with
/// the entry fees of the level's configurations for the chosen variant, the versus panel, and the
/// life of one attempt through an online game controller: its registration, the 20 s match-start
/// timer, the 3-second rule (a game that started less than 3 s ago refuses a close) and the
/// hand-over of the started game to the main screen, after which the popup forgets the
/// controller and can never stop a game the game view owns.
///
/// Abstract: the subclasses decide what a stakes tap registers and how the controller's news is
/// shown. Made in two steps like every level popup. Render thread only.
class HeadToHeadLevelPopupWidget : public CarouselPopupWidget {
public:
    enum class State { INITIAL, MATCHING };
    using MatchConfig = nubo::zindo::common::MatchConfig;

    /// Seconds from the opponent found to the game start before the attempt is given up.
    static constexpr float MATCH_START_TIMEOUT = 20.0f;
    /// Milliseconds after the game start during which a close is refused.
    static constexpr int64_t GAME_STARTED_CLOSE_GUARD_MS = 3000;

    ~HeadToHeadLevelPopupWidget() override;

    void dispose() override;
    bool cancelPendingActions() override;
    void setInitialState() override;
    void loadSettings() override;
    void saveSettings() override;

    virtual void setState(State state);
    virtual void setOnlinePlayerInfo(int32_t rank, const std::string& name);
    /// A stakes button's tap: an attempt with that configuration (none: nothing).
    virtual void onMatchRegister(const std::optional<MatchConfig>& config) = 0;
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
    lobby::MatchingWidget& getMatchingWidget() const { return *matchingWidget; }

protected:
    /// `name` opens the popup's log lines; `inputResetMs` is the input pause after a cancel or a
    /// return to the idle look.
    HeadToHeadLevelPopupWidget(std::string name, int64_t inputResetMs);

    /// The stake buttons on that picture, tapped into onMatchRegister, and their fee labels.
    void createStakeButtons(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& background);
    /// The versus panel, the state INITIAL and the listeners of the variant, the language and the
    /// match configurations; after the subclass's own children.
    void createMatchingSection();
    /// The configurations of the level for the chosen variant and their fees, then
    /// matchConfigsChanged().
    void updateMatchConfigs();
    /// The game rules of the configuration's variant in new settings of that matching mode; null,
    /// logged, when the game data has none.
    static std::shared_ptr<gamesettings::H2HGameSettings> createGameSettings(const MatchConfig& config,
                                                                           nubo::core::enums::MatchMakingMode mode);
    /// Starts the attempt's controller; `opponentName` comes back with its news.
    void startController(const std::shared_ptr<gamesettings::H2HGameSettings>& settings, const std::string& opponentName);
    /// The start notification is in: stops the timer and pauses the controller's notifications
    /// with the start queued for the game view. False, logged, without a controller.
    bool holdStartedGame();
    /// The started game goes to the main screen; the popup lets go of its controller.
    void handOverController();
    void startMatchStartTimerTask();
    void stopMatchStartTimerTask();
    /// Runs the action once after that many seconds of the task manager's time, unless the
    /// popup has gone or been disposed by then. The popup is held while the action runs, so an
    /// action whose first step closes the popup's owner (the table of a rematch overlay) goes on
    /// with its next steps on a live popup. The task, or null without a task manager.
    std::shared_ptr<nubo::core::common::PeriodicTask> runLater(float seconds, std::function<void()> action);
    /// `step` made to run only while the popup lives, holding it until the step returns; the
    /// popup's tasks and listeners go through this.
    std::function<void()> whileAlive(std::function<void()> step);
    /// The popup as the controller's hooks and relay hold it: locked for each call.
    std::weak_ptr<HeadToHeadLevelPopupWidget> weakSelf();

    // The controller's news, while the popup holds it.
    virtual void onControllerMatchJoinFinished(const std::string& opponentName) { (void)opponentName; }
    virtual void onControllerMatchCanceled(const std::string& opponentName) { (void)opponentName; }
    virtual void onControllerGameStartError(const std::string& opponentName) { (void)opponentName; }
    virtual void onControllerChallengeDeclined(const std::string& opponentName) { (void)opponentName; }
    /// The game has not started 20 s after the opponent was found (same registration): the
    /// attempt is withdrawn and the popup shows its stakes again.
    virtual void onMatchStartTimedOut();
    /// The game-started notification.
    virtual void handleGameStarted() = 0;
    /// New configurations or fees: the subclass sets its buttons.
    virtual void matchConfigsChanged() = 0;
    virtual void retranslateUI() = 0;

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblLow, lblHigh;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnLow, btnHigh;
    std::shared_ptr<lobby::MatchingWidget> matchingWidget;
    std::optional<MatchConfig> matchConfigLow, matchConfigHigh;
    State state = State::INITIAL;
    int64_t registrationId = 0;
    std::shared_ptr<gamecontrollers::OnlineGameController> gameController;

private:
    class Controller;
    class ControllerListener;

    void dropController();

    const std::string name;
    const int64_t inputResetMs;
    int64_t handedOverStartMs = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> matchStartTimerTask;
    std::shared_ptr<ControllerListener> controllerNotificationListener;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<events::MatchConfigsReceivedListener> matchConfigsReceivedListener;
    std::shared_ptr<VariationChangeListener> variationChangeListener;
};

}  // namespace brisora::ui::widgets::carousel

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::carousel::HeadToHeadLevelPopupWidget::State> {
    static constexpr std::string_view typeName = "HeadToHeadLevelPopupWidget.State";
    static constexpr std::array<std::string_view, 2> names{"INITIAL", "MATCHING"};
};
