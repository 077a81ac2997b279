#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/InputAdapter.h"
#include "doz/InputMultiplexer.h"
#include "doz/ScreenAdapter.h"
#include "brisora/ui/views/TabbedViews.h"

namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class Batch;
}
namespace doz::scenes::scene2d {
class EventListener;
class Stage;
}  // namespace doz::scenes::scene2d
namespace doz::scenes::scene2d::ui {
class Image;
}
namespace doz::utils::viewport {
class ScreenViewport;
}
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::plugin {
enum class ConnectionQuality;
}
namespace brisora::global {
class Theme;
}
namespace brisora {
class PlayAndWaitGameData;
}
namespace brisora::events {
class ZindoEventListener;
}
namespace brisora::ui::popups {
class TopBarWidget;
class ZindoPopup;
}
namespace brisora::ui::views {
class GameView;
class LoadingView;
class NearbyView;
class ZindoView;
}  // namespace brisora::ui::views
namespace brisora {
class Player;
}
namespace brisora::gamecontrollers {
class GameController;
class NearbyGameController;
class OnlineGameController;
}  // namespace brisora::gamecontrollers
namespace brisora::gamesettings {
class BetGameSettings;
class NearbyGameSettings;
class TrainingGameSettings;
}  // namespace brisora::gamesettings
namespace nubo::core::general {
class GameResultResponse;
}
namespace nubo::core::notifications {
class H2HChallengeReceivedNotification;
class MatchCanceledNotification;
}  // namespace nubo::core::notifications
namespace nubo::core::p2p {
class P2PConnection;
}

namespace brisora::ui::screens {

/// The one game screen after start-up: the stage with the theme's background, the main top bar,
/// every full-screen view, the stack of views the player walked through with the slide between
/// two of them, and BACK (and ESCAPE) turned into closing the popup, the view's own handling or
/// going back one view. Views are made once and only moved on and off the stage. The constructor
/// registers the screen in the facade; dispose() (or the destructor) takes it out again.
/// Render thread only.
class MainScreen : public doz::ScreenAdapter {
public:
    using ZindoView = views::ZindoView;
    using ViewPtr = std::shared_ptr<ZindoView>;
    using PopupPtr = std::shared_ptr<popups::ZindoPopup>;

    /// Seconds of a view slide.
    static constexpr float SLIDE_DURATION = 0.3f;
    /// Milliseconds of the start-up wait before the main screen takes input.
    static constexpr int64_t ACTIVATION_DELAY_MS = 1500;
    /// Frames between two polls of the game view's keep-screen-on wish.
    static constexpr int32_t KEEP_SCREEN_ON_POLL_FRAMES = 120;

    /// The views of the screen, in the order the screen walks them. An absent view is skipped
    /// everywhere; the main menu must be present.
    struct Views {
        ViewPtr mainMenu, mainUser, training, nearby, bet, online, withBuddies, playAndWait, game, leaderboards,
            history, statistics, settings, playerSearch, instructions;
        std::shared_ptr<views::LoadingView> loading;
    };

    /// Builds the screen with the game's own views. `batch` is borrowed (null: the stage makes
    /// its own).
    explicit MainScreen(doz::graphics::g2d::Batch* batch);
    /// Builds the screen around the given views (tests host their own views this way).
    MainScreen(doz::graphics::g2d::Batch* batch, Views views);
    ~MainScreen() override;
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    void render(float delta) override;
    void resize(int32_t width, int32_t height) override;
    void pause() override;
    void resume() override;
    void dispose() override;

    /// Makes `view` the active one, sliding from the active view when `animate`. During an
    /// animation the request is queued; activating the main menu empties the stack.
    void setActiveView(const ViewPtr& view, bool animate = true);
    ZindoView* getActiveView() const;
    /// Goes back one view (the game view is asked instead).
    void popActiveView();
    /// The BACK action: the current popup, else the active view's own handling, else one view back.
    void navigateBack();
    /// Keyboard focus to the next text field.
    void handleTabKeyPress();
    /// Ends the start-up wait at once; only the first call does anything.
    void activate();
    bool isActivated() const { return activated; }
    void showPlayerSearchView();
    /// The play-and-wait view, on its games list.
    void showPlayAndWaitView(bool animate);
    /// The play-and-wait view's next game after that session waiting for the player; null
    /// without one or without the view.
    const PlayAndWaitGameData* getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const;
    void setConnectionQuality(nubo::core::plugin::ConnectionQuality quality);
    /// The user view on the given tab.
    void showMainUserView(views::MainUserView::TabSection section, bool animate);
    /// The buddy requests waiting; the icon badge follows once both counts were reported.
    void setBuddyNotificationCount(int32_t count);
    /// The play-and-wait games waiting for the player (the main menu's badge and the icon's).
    void setPlayAndWaitNotificationCount(int32_t count);
    /// The nearby view; the first time, after asking the platform to start Bluetooth (0.3 s).
    void showNearbyView();

    bool isAnimating() const { return animating; }
    void setAnimating(bool animating);

    void resizeViews();
    void resizeViews(int32_t width, int32_t height);
    void setShowAds(bool show);
    bool getShowAds() const { return showAds; }

    popups::TopBarWidget* getTopBarWidget() const { return topBarWidget.get(); }
    void setCurrentTheme(global::Theme& theme);

    // The loading view: an overlay outside the view stack, hidden by itself after 10 s.
    static constexpr float LOADING_VIEW_TIMEOUT = 10.0f;
    void showLoadingView();
    void hideLoadingView();
    bool isLoadingViewVisible() const;

    // ---- popups: one at a time (plus the parent under a child), slid in and out over a dim layer.
    /// Popups waiting in each queue at most; past it the oldest is dropped.
    static constexpr size_t MAX_QUEUED_POPUPS = 32;
    /// Shows `popup`, as the child of `parent` when given (which must be the current popup).
    void showPopup(const PopupPtr& popup, const PopupPtr& parent = nullptr);
    /// Slides the popup out, then closes and disposes it; a popup still waiting leaves its queue.
    void hidePopup(const PopupPtr& popup);
    void hideCurrentPopup();
    bool hasCurrentPopup() const;
    popups::ZindoPopup* getCurrentPopup() const { return currentPopup.get(); }
    popups::ZindoPopup* getCurrentPopupParent() const { return currentPopupParent.get(); }
    size_t getPopupQueueSize() const { return popupQueue.size(); }
    size_t getDelayedPopupQueueSize() const { return delayedPopupQueue.size(); }
    bool shouldDelayPopup(popups::ZindoPopup& popup) const;
    bool isDelayedPopup(popups::ZindoPopup& popup) const;
    bool canShowDelayedPopup() const;
    void enqueueDelayedPopup(const PopupPtr& popup);
    void resumeDelayedPopups();
    void layoutPopup(popups::ZindoPopup& popup);
    void layoutCurrentPopup();
    bool shouldLayoutPopupAtTop(popups::ZindoPopup& popup) const;
    void updatePopupBackgroundZOrder();

    // ---- games: started into the game view, which then holds them; the screen keeps none.
    using PlayerList = std::vector<std::shared_ptr<Player>>;
    /// Milliseconds input is blocked while a bet or nearby game is being started.
    static constexpr int64_t GAME_START_INPUT_BLOCK_MS = 5000;
    /// A training game of these settings and seats: the game view holds only it, the game starts
    /// and the game view slides in at once.
    void startTrainingGame(std::shared_ptr<gamesettings::TrainingGameSettings> settings, PlayerList players);
    /// A training game of the training view's set-up.
    void startTrainingGame();
    /// A nearby game of these settings and seats: the nearby view is disabled and input blocked
    /// until the game started (the game view slides in) or failed (the view is enabled again).
    void startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players) {
        (void)launchNearbyGame(std::move(settings), std::move(players));
    }
    /// startNearbyGame, answering the new controller (a rematch's old controller keeps it).
    std::shared_ptr<gamecontrollers::NearbyGameController> launchNearbyGame(
        std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players);
    /// A bet game, the same way, from the bet view.
    void startBetGame(std::shared_ptr<gamesettings::BetGameSettings> settings);
    /// An online game that has started: the game view holds only it and slides in at the next
    /// frame.
    void gameStarted(const std::shared_ptr<gamecontrollers::OnlineGameController>& controller);
    /// A game ended: the popups held back during it show 0.5 s later.
    void gameFinished();
    /// Whether the game view holds a game that is not finished.
    bool hasActiveGameSession() const;
    bool hasActiveOnlineGameSessions() const;
    /// The game view's sessions while it is the active view; else none.
    std::vector<std::string> getActiveGameSessions() const;
    bool handleRematchNotification(const nubo::core::notifications::H2HChallengeReceivedNotification& notification);
    bool handleGameResultResponse(nubo::core::general::GameResultResponse& response);
    /// Hides every challenge popup of that match, shown or waiting.
    void handleMatchCanceledNotification(const nubo::core::notifications::MatchCanceledNotification& notification);
    /// A nearby peer connected: true when a running game took it, or when a game runs (the
    /// connection is then closed: no second game starts while one runs).
    bool handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection);
    /// Null without a game view.
    views::GameView* getGameView() const;

    doz::scenes::scene2d::Stage& getStage() { return *stage; }
    const Views& getViews() const { return views; }
    /// The view stack, bottom first.
    const std::vector<ViewPtr>& getViewStack() const { return viewStack; }
    /// Views waiting for the end of an animation.
    size_t getShowViewQueueSize() const { return showViewQueue.size(); }
    /// Whether the game view wants the screen kept on; false without a game view.
    bool shouldKeepScreenOn() const;

    // ---- nearby: the lobby
    /// The lobby whose games start on this screen, its connection handler set.
    std::shared_ptr<views::NearbyView> createNearbyView();
    /// The lobby listens to the facade's nearby manager; the network start calls it once.
    void initializeP2PManager();
    /// The views' choices (the training set-up, the lobby's variant) into the settings, before
    /// they are saved.
    void updateSettings();

protected:
    /// Whether the popup is a challenge for that match.
    static bool isChallengePopupForMatch(const PopupPtr& popup, int64_t matchId);

private:
    class KeyHandler : public doz::InputAdapter {
    public:
        explicit KeyHandler(MainScreen& screen) : screen(screen) {}
        bool keyUp(int32_t keycode) override;

    private:
        MainScreen& screen;
    };

    Views createViews();
    /// The training and game views with the screen's hooks.
    void createGameViews(Views& made);
    /// Puts a started game alone into the game view and slides it in.
    void showStartedGame(const std::shared_ptr<gamecontrollers::GameController>& controller);
    void build(Views views);
    void createBackground();
    void createTopBar();
    void showBackground(std::shared_ptr<doz::graphics::Texture> texture);
    void createLoadingView();
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void notificationCountsUpdated();
    void switchViews(const ViewPtr& from, const ViewPtr& to, bool animate);
    ViewPtr findView(const ZindoView* view) const;
    bool isStretchedView(const ZindoView* view) const;
    /// Whether the active view's opaque table picture covers the whole stage (the screen's own
    /// background is then left out of the frame).
    bool isBackgroundCovered() const;
    void layoutView(ZindoView& view, int32_t width, int32_t height, float topBarY);
    float layoutTopBar(int32_t width, int32_t height, float usableWidth);
    void setTopBarVisible(bool visible);
    void setKeepScreenOn(bool on);
    /// Runs the queues' steps until one starts a slide or none is left.
    void drainQueues();
    /// One step of the drain, hides first, then shows, then delayed popups, then view switches;
    /// false when nothing was waiting.
    bool drainStep();
    void createPopupBackground();
    void enqueuePopup(const PopupPtr& popup, const PopupPtr& parent);
    bool removeFromQueues(const PopupPtr& popup);
    void startHideLoadingViewTask();
    void stopHideLoadingViewTask();
    void resetHideLoadingViewTask();

    std::shared_ptr<doz::utils::viewport::ScreenViewport> viewport;
    std::unique_ptr<doz::scenes::scene2d::Stage> stage;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::graphics::Texture> backgroundTexture;
    std::shared_ptr<popups::TopBarWidget> topBarWidget;
    Views views;
    std::array<ViewPtr, 16> allViews;
    std::vector<ViewPtr> viewStack;
    std::deque<ViewPtr> showViewQueue;
    bool animating = false;
    bool activated = false;
    int64_t activateTime = 0;
    bool keepScreenOn = false;
    int32_t keepScreenOnUpdateCounter = 0;
    bool showAds = false;
    bool disposed = false;
    bool bluetoothInitializationTriggered = false;
    int32_t buddyNotificationCount = -1;
    int32_t playAndWaitNotificationCount = -1;
    std::function<void()> unregisterEventListeners;
    int64_t elapsedMs = 0;
    KeyHandler keyHandler{*this};
    doz::InputMultiplexer multiplexer;
    std::shared_ptr<doz::scenes::scene2d::EventListener> captureListener;
    std::shared_ptr<nubo::core::common::PeriodicTask> hideLoadingViewTask;
    struct QueuedPopup {
        PopupPtr popup;
        PopupPtr parent;
    };
    PopupPtr currentPopup;
    PopupPtr currentPopupParent;
    std::deque<QueuedPopup> popupQueue;
    /// The first queued child of the current popup, when that popup has no child yet.
    std::deque<QueuedPopup>::iterator queuedChildOfCurrentPopup();
    std::deque<PopupPtr> delayedPopupQueue;
    std::deque<PopupPtr> hidePopupQueue;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgPopupBackground;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // ---- nearby
    /// The nearby game started last, until it reports its start.
    std::shared_ptr<gamecontrollers::GameController> startingNearbyGame;
    /// The bet game being started, held until it starts (a failed one until the next start).
    std::shared_ptr<gamecontrollers::GameController> startingBetGame;
    /// Starts a bet or nearby game whose start the server or the other phones report: its
    /// GameStarted notification puts it into the game view; `starting` holds it until then.
    void startGameIntoView(const std::shared_ptr<gamecontrollers::GameController>& controller,
                           std::shared_ptr<gamecontrollers::GameController>& starting);
};

}  // namespace brisora::ui::screens
