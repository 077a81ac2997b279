#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/ui/widgets/game/DiceBoard.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics {
class Texture;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::zindo::notifications {
class ZindoNetNotification;
class DiceRolledNotification;
class DieNotification;
class CombinationPickedNotification;
class GameFinishedNotification;
class PlayerDisconnectedNotification;
class PlayerConnectedNotification;
class PlayerLeftNotification;
}  // namespace nubo::zindo::notifications
namespace nubo::zindo::enums {
enum class ZindoGameMode;
enum class ZindoNetNotificationType;
}
namespace nubo::zindo::common {
class GameState;
}
namespace nubo::core::enums {
enum class GameResultStatus;
}
namespace nubo::core::general {
class GameResultResponse;
}
namespace nubo::core::notifications {
class H2HChallengeReceivedNotification;
}
namespace brisora::enums {
enum class VideoRewardType;
}
namespace brisora::ui::widgets {
class LoadingWidget;
}
namespace brisora::ui::widgets::carousel {
class CarouselPopupWidget;
}
namespace nubo::zindo::common {
class Level;
class MatchConfig;
}
namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class GameSettings;
}

namespace brisora::ui::widgets::game {

class ChatWidget;
class CombinationHintWidget;
class DiceWidget;
class GameFinishedRankWidget;
class GameFinishedWidget;
class GameNotificationWidget;
class GameUtilityButtons;
class PlayerNameWidget;
class RollButton;
class ScoreProgressWidget;
class ScoringTableWidget;
class ShakerWidget;
class TopBarGameWidget;

/// The table of one game: score sheet, roll button, dice in their holders, utility buttons and
/// the combination hint, placed by hand for portrait and landscape. It learns the game only from
/// its controller's notifications, which it holds back until it has been shown once (released
/// 0.5 s after the first layout that follows), and passes the local player's taps (roll button,
/// dice, pick bubbles) to the controller. The game view makes it for one controller through a
/// subclass that overrides the nine hooks.
///
/// Lifetime: made with std::make_shared; the controller is shared and outlives nothing of the
/// table: the table's notification and reconnect listeners and its timers hold the table weakly
/// and are cut when it goes. Render thread only.
class GameWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using NotificationPtr = std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>;

    /// One die of the table: its motion, its place on the board, its widget and holder.
    struct Dice {
        float stateTime = 0;
        float unholdStartX = 0;
        float unholdStartY = 0;
        float boardPercPosX = 0;
        float boardPercPosY = 0;
        float rotation = 0;
        bool checked = false;
        std::shared_ptr<DiceWidget> widget;
        std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> holder;
        DiceMoveState moveState = DiceMoveState::NONE;
    };

    static constexpr int32_t GAME_NOTIFICATION_TIMEOUT_MS = 6000;
    static constexpr int64_t MIN_ROLL_INTERVAL_MS = 1000;
    /// Rewarded-video offers are made after games played in turns by mail too (parked with the
    /// play-and-wait manager until the player comes to them).
    static constexpr bool OFFER_REWARDED_VIDEOS_IN_ASYNC = true;
    static constexpr float SHAKE_TIME_SEC = 0.2f;
    static constexpr float THROW_TIME_SEC = 0.3f;
    static constexpr float HOLD_TIME_SEC = 0.3f;
    static constexpr float OFFSET_BOTTOM = 2;
    /// Seconds between the first show and the release of the held notifications.
    static constexpr float INITIAL_NOTIFICATIONS_DELAY_SEC = 0.5f;
    /// Seconds after which notifications found paused while the table is active are released.
    static constexpr float RESUME_NOTIFICATIONS_DELAY_SEC = 1.5f;

    /// The controller must not be null (NullPointerException).
    explicit GameWidget(std::shared_ptr<gamecontrollers::GameController> controller);
    ~GameWidget() override;

    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The layout's steps, run again while a pass moved the roll button (the tabs in landscape
    /// read its x before it is placed), at most MAX_LAYOUT_PASSES times: every layout ends
    /// settled, also the one a paused window draws once for its new size.
    void layout() override;
    static constexpr int32_t MAX_LAYOUT_PASSES = 3;
    /// The base's, then the holder pictures checked against the theme's.
    void sizeChanged() override;

    /// Disposes the score sheet, removes the global listeners and stops the table's timers;
    /// idempotent.
    virtual void dispose();

    virtual std::shared_ptr<gamesettings::GameSettings> getGameSettings() const;
    /// The controller's players, in seat order.
    virtual const gamecontrollers::GameController::PlayerList& getPlayers() const;
    virtual nubo::zindo::enums::ZindoGameMode getGameMode() const;
    virtual bool isGameFinished() const;
    virtual std::shared_ptr<gamecontrollers::GameController> getController() const { return controller; }

    // The game view's calls.

    virtual void aboutToShow();
    virtual void aboutToHide();
    virtual void shown();
    virtual void hidden() {}
    bool isGameActive() const { return active; }

    // The hooks, empty here; the game view overrides them.

    virtual void onGameFinished(GameWidget&) {}
    virtual void onShowInstructions(GameWidget&) {}
    virtual void onShowSettings(GameWidget&) {}
    virtual void onLeave(GameWidget&) {}
    virtual void onShare(GameWidget&) {}
    virtual void onCollect(GameWidget&) {}
    virtual void onPlayAgain(GameWidget&) {}
    virtual void onRematch(GameWidget&) {}
    virtual void onClose(GameWidget&) {}

    /// The single entry of the controller's notifications.
    void handleNotification(const NotificationPtr& notification);

    /// The source of the dice's resting angles and board places (uniform over [0, 1)).
    void setRandom(DiceBoard::Random random) { this->random = std::move(random); }

    // The children, for the game view and tests.

    ScoringTableWidget& getScoringTable() { return *scoringTableWidget; }
    RollButton& getRollButton() { return *rollButton; }
    GameUtilityButtons& getUtilityButtons() { return *utilityButtons; }
    const std::vector<std::shared_ptr<PlayerNameWidget>>& getPlayerNameWidgets() const { return playerNameWidgets; }
    const std::vector<Dice>& getDice() const { return dice; }
    const DiceBoard& getDiceBoard() const { return board; }
    CombinationHintWidget* getCombinationHint() { return combinationHintWidget.get(); }
    /// The bet game's progress towards the multiplier's target score; null in other games.
    ScoreProgressWidget* getScoreProgressWidget() { return scoreProgressWidget.get(); }
    /// The ranking panel of a finished training, nearby or play-and-wait game; null before.
    GameFinishedRankWidget* getGameFinishedRankWidget() { return gameFinishedRankWidget.get(); }
    bool isRolling() const;
    /// The dice cup (tablets only); null without one.
    ShakerWidget* getShaker() { return shaker.get(); }
    /// The free area right of the score sheet in which thrown dice lie.
    doz::math::Rectangle getDiceStageRect() const;
    /// Whether the table is in cup mode, as last decided.
    bool isCupMode() const { return canUseShakerValue; }
    /// The holders' upper limit: in landscape the utility buttons' y + 0.15 × their height, in
    /// portrait the first player tab's y.
    float getHoldersTopPos() const;

    /// The turn timers: the current player's tab counts down the reconnect time when it is at
    /// least 1, else the turn time (none counts as 0); no tab shows a timer when both are 0 or
    /// the game is played in turns by mail.
    void updateTimeout(std::optional<int32_t> turnTimeLeft, std::optional<int32_t> reconnectTimeLeft);
    // Toasts: one on screen at a time, the others waiting in order.

    /// The narrowest toast of the landscape layout.
    static float getMinGameNotificationLandscapeWidth() { return 400; }
    /// Builds a toast that hides itself on a tap or at its time-out and shows or queues it.
    void showGameNotification(const std::string& title, const std::string& message, int32_t timeout);
    /// Shows the toast now when none is current or sliding and the table is active, sized and on
    /// a stage; else queues it.
    void showGameNotification(const std::shared_ptr<GameNotificationWidget>& widget);
    /// Shows the next waiting toast when none is sliding.
    void showPendingGameNotificationWidgets();
    GameNotificationWidget* getCurrentGameNotification() { return currentGameNotificationWidget.get(); }
    size_t getQueuedGameNotificationCount() const { return gameNotificationWidgetQueue.size(); }

    /// Rebuilds the table from the server's state of the game after a reconnect: every player's
    /// scores (the last pick entered last), bonus and total, the current player's allowed
    /// picks, the dice values without animation and the held dice. Groups of another scoring
    /// order, dice values beyond the table's dice and held indexes outside them are skipped with
    /// an error line; then the automatic roll runs.
    void updateGameState(const nubo::zindo::common::GameState& state);
    /// Tells the controller the player left, unless the game is over. Outside training games the
    /// abandoned game goes into the history: the local player last in rank, the others by their
    /// sheet totals (dense ranks), the pot split among the first.
    virtual void sendLeaveGameRequest();
    /// Stops the controller (a nearby one 0.3 s later) and every tab's timer, and cuts the
    /// table's listeners on the online controller and the application's events.
    virtual void stopGame();

    // Online games: reconnection, chat, the result panel and what follows it.

    /// Whether the game is an online one played in turns by mail.
    virtual bool isAsync() const;
    /// The game connection went from one state to another: leaving CONNECTED in a game that is
    /// not over covers the table with the reconnecting overlay.
    void connectionStateChanged(gamecontrollers::OnlineGameController::ConnectionState previous,
                                gamecontrollers::OnlineGameController::ConnectionState current);
    void showReconnectingOverlay();
    void hideReconnectingOverlay();
    bool isReconnectingOverlayShown() const;
    widgets::LoadingWidget* getLoadingWidget() { return loadingWidget.get(); }

    /// The bar over the table on tablets (shown in landscape); null on phones.
    TopBarGameWidget* getTopBarWidget() { return topBarWidget.get(); }
    /// The chat button (head-to-head games); null otherwise.
    doz::scenes::scene2d::ui::ImageButton* getChatButton() { return chatButton.get(); }
    /// The chat panel (head-to-head games); null otherwise.
    ChatWidget* getChatWidget() { return chatWidget.get(); }
    bool hasUnreadChatMessage() const { return hasIncomingChatMessage; }
    int64_t getIncomingMessageStartTime() const { return incomingMessageStartTime; }
    void chatButtonClicked();
    /// Closes the open chat panel; false when none was open.
    bool closeChatWidget();
    void updateChatButton();
    /// A message of a player of this game; one of an unknown sender is dropped.
    void handleChatMessage(int64_t senderId, const std::string& text);
    bool sendChatMessage(const std::string& text);
    /// Free text only when there is an opponent and every opponent is a buddy.
    void updateChatPermissions();
    void buddiesUpdated();
    void onlinePlayersStatusChanged(const gamecontrollers::OnlineGameController& online);

    /// Hands the diagnostic report of the game and its dice to the log-report upload.
    void sendUserGameReport();
    std::string createGameReport() const;
    std::string createDiceReport();

    /// The server's result of this game: builds the head-to-head panel from it when the
    /// controller takes it.
    virtual bool handleGameResultResponse(nubo::core::general::GameResultResponse& response);
    /// A rematch request for this table's match goes to the head-to-head panel (true).
    virtual bool handleRematchNotification(
        const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& notification);
    virtual std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification> getRematchNotification() const;
    /// The head-to-head panel's result, else the ranking panel's; none before the end.
    virtual std::optional<nubo::core::enums::GameResultStatus> getGameResultStatus() const;
    /// Nearby games: asks the other devices for another game from the ranking panel.
    virtual void requestPlayAgain();
    /// Online head-to-head games: a level popup over the table that looks for a new opponent at
    /// the same level and variant; whether it started.
    virtual bool showPlayAgainOverlay();
    /// Online head-to-head games: a level popup over the table that challenges the same opponent
    /// again; whether it started. The challenge goes out with a copy of the game's settings.
    virtual bool showRematchOverlay();
    /// The level popup of a play-again or rematch; null before.
    carousel::CarouselPopupWidget* getCarouselPopupWidget() { return carouselPopupWidget.get(); }
    /// Whether BACK was taken: an open chat closes, else a result panel leaves the table.
    virtual bool handleBackKey();
    virtual void pause();
    virtual void resume();
    virtual void setDisabled(bool disabled);
    /// The head-to-head and bet result panel; null before the end of such a game.
    GameFinishedWidget* getGameFinishedWidget() { return gameFinishedWidget.get(); }
    /// Whether the result panel waits for an interstitial advertisement to close.
    bool isGameFinishedDelayedForInterstitial() const { return gameFinishedDelayedForInterstitial; }
    int32_t getH2HAdCounter() const { return h2hAdCounter; }

    // The end-of-game offers (public for the game view and tests).

    bool shouldOfferToMultiplyWin(nubo::core::enums::GameResultStatus result, int64_t amount) const;
    bool shouldOfferToSaveLostChips(nubo::core::enums::GameResultStatus result, int64_t amount) const;
    bool shouldConsiderRewardedVideoOffer(int64_t amount, enums::VideoRewardType type) const;
    bool isFirstWinOfTheDay() const;
    bool isFirstLossOfTheDay() const;
    /// Whether the rate-us question is due: never after a panel button, a lost or tied game or a
    /// review; after a training game only when the first seat won; then by the history's size
    /// against the number of earlier refusals.
    bool shouldShowRateUsPopup() const;
    static std::string getCurrentDateString();

protected:
    // The steps a table of the game view may take its own way.

    /// The table's mode (getGameMode()) is Training, respectively Nearby.
    virtual bool isTrainingMode() const;
    virtual bool isNearbyMode() const;
    /// The controller's mode is Bet, respectively H2H.
    virtual bool isBetMode() const;
    virtual bool isH2HMode() const;
    /// The last layout step without the dice cup in use: the cup hidden, each holder showing its
    /// picture only while its die is held.
    virtual void adjustPortraitOrientationLayout();
    /// The last layout step in cup mode: the cup shown, every holder showing its picture.
    virtual void adjustLandscapeOrientationLayout();
    /// After a language change (and once at construction): the chat panel's texts, and its layout.
    virtual void retranslateUI();

    // Steps of the game's flow that a table of the game view may take too.

    /// The toasts of an opponent who lost the link (with the seconds left to come back; none
    /// without them), came back or left. Only for an online player of a game played live, from
    /// its start to its end; an unknown id shows nothing and logs "No player with id: " + id.
    void showPlayerDisconnectedNotification(const nubo::zindo::notifications::PlayerDisconnectedNotification& n);
    void showPlayerConnectedNotification(const nubo::zindo::notifications::PlayerConnectedNotification& n);
    void showPlayerLeftNotification(const nubo::zindo::notifications::PlayerLeftNotification& n);
    /// Whether the combination is one of all the dice alike: Zindo (five dice) or MaxiZindo (six).
    static bool isZindoOrMaxiZindo(int32_t combinationId);
    /// The light overlay behind the combination hint: over the whole table, taking its taps (a
    /// tap closes the hint); made on first use, added each time.
    void createGameHintOverlay();
    /// Stops the dice cup's shaking sound.
    void stopRollDiceSound();
    /// A result panel was made: the next draw, once it is laid out, shows it (or waits for an
    /// interstitial).
    void gameFinishedWidgetCreated();
    /// The light overlay under the result panel: over the whole table, so the table below takes
    /// no taps; made on first use, added each time.
    void createGameFinishedOverlay();

private:
    class NotificationRelay;
    class ReconnectRelay;
    class OnlineRelay;

    void createUtilityButtons();
    void createScoreProgressBar();
    void createPlayerNameWidgets();
    void createDice();
    void createRollButton();
    void createScoringTable();
    void setInitialValues();

    /// One pass of the layout's steps, in their order.
    void layoutOnce();
    void layoutUtilityButtons();
    void layoutScoringTable();
    void layoutPlayerNameWidgets();
    void updatePlayerNameWidgets();
    /// The progress bar follows the local player's total (the only seat of a bet game).
    void updateScoreProgressWidget(const std::shared_ptr<Player>& player, int32_t score);
    void layoutScoreProgressBar();
    /// The progress bar exists and is visible.
    bool hasVisibleScoreProgressBar() const;
    /// Every holder shows the current theme's holder picture; the table is laid out again when
    /// one changed.
    void updateSkinnedWidgets();
    /// The one-time hint of the game's first turns: shown when hints are on, the table active and
    /// visible and the game not over; the setting is then cleared.
    void checkAndShowCombinationHintPopup();
    void showPlayerCard(int64_t playerId);
    void layoutRollButton();
    void layoutHolders();
    void layoutDice();
    void layoutCombinationHintWidget();
    void adjustOrientationSpecificLayout();

    void updateUserControls();
    void enableInitialControllerNotifications();
    void setGameActive(bool initial);
    void setGameInactive();

    // Dice.
    void setInitialPlayerRollState();
    void showDice();
    void startRollingUnheldDice();
    bool hasAvailableDiceToRoll() const;
    bool getCanRoll() const;
    void rollDiceClicked();
    void onDiceClicked(int32_t index);
    void doLocalRoll(const std::shared_ptr<Player>& player, bool useJoker);
    /// Cup mode: a dice cup exists, the table is in landscape and the board holds the dice. The
    /// answer is kept until the layout or a throw marks it dirty.
    bool canUseShaker();
    void updateDiceBoardPositions() { (void)canUseShaker(); }
    bool calculateDiceBoardPositions();
    void throwTheDice();
    void updateDice();
    void updateDice(Dice& die, int32_t index, bool immediate);
    void layoutShakerWidget();

    // Notifications.
    void gameStarted();
    void doAutoRoll();
    void handleDiceRolled(const nubo::zindo::notifications::DiceRolledNotification& n);
    void handleDieHeld(const nubo::zindo::notifications::DieNotification& n, bool held);
    void handleCombinationPicked(const nubo::zindo::notifications::CombinationPickedNotification& n);
    void handleGameFinished(const NotificationPtr& notification);
    /// Records the finished game in the local history: the scores in seat order with the seats'
    /// names and kinds; nothing for no scores or a score of a player the table does not know.
    void createGameFinishedRankWidget(const nubo::zindo::notifications::GameFinishedNotification& finished);
    void gameFinishedWidgetCreatedPhase2();
    void showGameFinishedWidget();
    void layoutGameFinishedRankWidget();
    void createGameHistoryEntry(const nubo::zindo::notifications::GameFinishedNotification& finished);
    void updateAllowedPicks();
    void setNewCurrentPlayerState();
    void combinationPicked(const std::shared_ptr<Player>& player, int32_t combinationId, int32_t score);
    bool shouldConfirmZeroScore() const;
    void acceptPickedCombination(const std::shared_ptr<Player>& player, int32_t combinationId);
    void playRollDiceSound();
    void showCombinationHint(const std::shared_ptr<CombinationHintWidget>& hint);
    void hideCombinationHint();
    void startResumeNotificationsTask();
    void stopResumeNotificationsTask();
    bool isResumeNotificationsTimerActive() const;
    /// Adds a one-shot task of the facade's manager that runs `action` on this table while it lives.
    std::shared_ptr<nubo::core::common::PeriodicTask> scheduleOnTable(float delay, void (GameWidget::*action)());
    void releaseInitialNotifications();
    void layoutGameNotificationWidget(GameNotificationWidget& widget);
    bool shouldLayoutGameNotificationWidgetInPortrait() const;
    void setGameNotificationWidgetAnimating(bool animating);
    void hideCurrentGameNotification();
    void showGameStartedNotification();
    void handlePlayerNotification(const nubo::zindo::notifications::ZindoNetNotification& n);
    /// The player a player toast is about, when the toast applies: the game started and in
    /// progress, the player online and the game played live. Null otherwise, and for an unknown
    /// id (with an error line).
    std::shared_ptr<Player> playerForToast(int64_t playerId) const;
    /// Nearby games: when the player who went was the one to play, the table follows the turn the
    /// controller passed on (and rolls by itself for the local player when that is set).
    void updateGameStateForDisconnectedPlayer(int64_t playerId);
    /// Nearby games: when the local player is the only one still playing, asks whether to go on
    /// alone or end the game; whether it asked.
    bool checkShowCustomNotificationPlayerLeftOrDisconnected(int64_t playerId);
    void updatePlayerConnectedState(int64_t playerId);
    void updateTimeout();
    void stopController();
    void resumeNotifications();
    int32_t getNumberOfPlayers() const;
    int32_t columnOf(const std::shared_ptr<Player>& player) const;
    bool isLocalHumanTurn() const;

    // Online games, chat and the head-to-head result.
    void createChatWidget();
    void createChatButton();
    void createLoadingWidget();
    void addOnlineListeners();
    void removeOnlineListeners();
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void createTopBarWidget();
    void layoutGameTopBarWidget();
    void layoutChatButton();
    void layoutChatWidget();
    void layoutGameFinishedWidget();
    void requestTimerInfoUpdate(bool force);
    std::shared_ptr<gamecontrollers::OnlineGameController> online() const;
    void createGameFinishedWidget(const nubo::zindo::notifications::GameFinishedNotification& finished);
    void createGameFinishedWidget(const nubo::core::general::GameResultResponse& response);
    void createGameFinishedWidget(nubo::core::enums::GameResultStatus result, int64_t amount);
    void startShowDelayedGameFinishedWidgetTask();
    void stopShowDelayedGameFinishedWidgetTask();
    void showDelayedGameFinishedWidget();
    void startMultiplyWinFlow(int64_t amount);
    void startSaveLostChipsFlow(int64_t amount);
    void startRateUsFlow();
    void rateUsDue();
    void showRateUsPopup();
    void aboutToCloseGameFinishedRankWidget();
    bool canShowMatchingOverlay(std::optional<nubo::zindo::common::MatchConfig>& config,
                                std::optional<nubo::zindo::common::Level>& level) const;
    void showMatchingOverlay(const std::shared_ptr<carousel::CarouselPopupWidget>& popup);
    void layoutCarouselPopupWidget();

    std::shared_ptr<gamecontrollers::GameController> controller;
    std::shared_ptr<GameUtilityButtons> utilityButtons;
    std::shared_ptr<ScoringTableWidget> scoringTableWidget;
    std::shared_ptr<ScoreProgressWidget> scoreProgressWidget;
    /// The theme's holder picture the holders show; kept so that it lives as long as they do.
    std::shared_ptr<doz::graphics::Texture> holderTexture;
    std::vector<std::shared_ptr<PlayerNameWidget>> playerNameWidgets;
    std::shared_ptr<RollButton> rollButton;
    std::vector<Dice> dice;
    DiceBoard board{0};
    DiceBoard::Random random;
    bool diceHidden = true;
    std::shared_ptr<ShakerWidget> shaker;
    bool dicePositionsDirty = true;
    bool canUseShakerDirty = true;
    bool canUseShakerValue = false;

    std::shared_ptr<NotificationRelay> relay;
    std::shared_ptr<ReconnectRelay> reconnectRelay;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgGameHintOverlay;
    std::shared_ptr<CombinationHintWidget> combinationHintWidget;
    std::shared_ptr<GameNotificationWidget> currentGameNotificationWidget;
    std::vector<std::shared_ptr<GameNotificationWidget>> gameNotificationWidgetQueue;
    bool gameNotificationWidgetAnimating = false;
    std::shared_ptr<GameFinishedRankWidget> gameFinishedRankWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgGameFinishedOverlay;
    bool gameFinishedWidgetJustCreated = false;

    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> tasks;
    std::shared_ptr<nubo::core::common::PeriodicTask> resumeNotificationsTask;

    bool started = false;
    std::optional<int32_t> additionalZindoBonus;
    bool lastPickWasSpeculation = false;
    bool lastRollWasSpeculation = false;
    int64_t lastRollTime = 0;
    bool initialControllerNotificationsPaused = false;
    bool isShownOnce = false;
    bool active = false;
    bool disallowPromoPopups = false;
    bool disposed = false;

    std::shared_ptr<OnlineRelay> onlineRelay;
    std::shared_ptr<TopBarGameWidget> topBarWidget;
    std::shared_ptr<widgets::LoadingWidget> loadingWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> chatButton;
    std::shared_ptr<ChatWidget> chatWidget;
    bool hasIncomingChatMessage = false;
    int64_t incomingMessageStartTime = 0;
    int64_t lastTimerInfoRequestTime = 0;
    struct GlobalListeners;
    std::shared_ptr<GlobalListeners> globalListeners;
    std::shared_ptr<GameFinishedWidget> gameFinishedWidget;
    bool gameFinishedDelayedForInterstitial = false;
    std::shared_ptr<nubo::core::common::PeriodicTask> showDelayedGameFinishedWidgetTask;
    int32_t h2hAdCounter = 0;
    int64_t localAward = 0;
    std::shared_ptr<carousel::CarouselPopupWidget> carouselPopupWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgMatchingOverlay;
};

}  // namespace brisora::ui::widgets::game
