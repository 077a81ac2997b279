#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/ui/views/ZindoView.h"
#include "doz/utils/Enums.h"

namespace doz::graphics {
class Texture;
}
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::enums {
enum class ChallengeAnswer;
enum class GameResultStatus;
}  // namespace nubo::core::enums
namespace nubo::core::general {
class GameResultResponse;
}
namespace nubo::core::notifications {
class H2HChallengeReceivedNotification;
}
namespace nubo::core::p2p {
class P2PConnection;
}
namespace brisora::gamecontrollers {
class GameController;
}
namespace brisora::ui::widgets::game {
class GameSwitchWidget;
class GameWidget;
}  // namespace brisora::ui::widgets::game

namespace brisora::ui::views {

namespace gameview_detail {
class PlayAgainStartListener;
}

/// The view in which games are played: one game table per running game over a background picked
/// by the game's level, and the game switcher (kept hidden). It starts and ends tables for their
/// controllers, answers which game sessions run, routes game results and nearby reconnections to
/// the right table, asks before the player leaves a running game, runs the actions of the
/// end-of-game panel (play again, rematch, collect, share) and reports game starts and ends to
/// analytics. Its own design size is 603 x 1072.
///
/// The main screen makes it through a subclass that fills the four hooks. Made with create()
/// (or a subclass's maker calling initialize()); delayed actions and table callbacks hold the
/// view weakly, so nothing runs on a view that is gone. Render thread only.
class GameView : public ZindoView {
public:
    using ControllerPtr = std::shared_ptr<gamecontrollers::GameController>;
    using TablePtr = std::shared_ptr<widgets::game::GameWidget>;

    /// The wording of the leave confirmation, by kind of game.
    enum class ClosePopupType { TRAINING, NEARBY, BET, H2H, PLAY_AND_WAIT };

    static constexpr float GAME_VIEW_WIDTH = 603;
    static constexpr float GAME_VIEW_HEIGHT = 1072;
    /// Seconds between a popup's answer and its action.
    static constexpr float POPUP_ACTION_DELAY = 0.1f;
    /// Seconds between leaving a game and the interstitial advertisement.
    static constexpr float INTERSTITIAL_DELAY = 0.35f;
    /// Seconds between a collect request sent and the table closed.
    static constexpr float COLLECT_CLOSE_DELAY = 1.0f;

    GameView() = default;
    ~GameView() override;
    static std::shared_ptr<GameView> create();
    /// Builds the background and the switcher; run once after construction.
    void initialize();

    float getPrefWidth() override { return GAME_VIEW_WIDTH; }
    float getPrefHeight() override { return GAME_VIEW_HEIGHT; }
    void layout() override;
    std::string getViewName() const override { return "GameView"; }

    /// Disposes every table, the switcher and the background textures; idempotent.
    void dispose() override;
    /// The player goes back from this view: the first unfinished game gets the leave question.
    virtual void closeRequested();
    virtual void setGameSwitchVisible(bool visible);
    /// Removes every table (giving up their running games), then empties the switcher.
    virtual void clearGames();
    /// Makes `controller` the game shown: every other table is removed; a table is added for it
    /// unless one exists.
    virtual void setGame(const ControllerPtr& controller);
    /// Some table's game runs and is not a training game.
    virtual bool hasActiveOnlineGameSessions() const;
    virtual std::vector<std::string> getActiveGameSessions() const { return getActiveGameSessions(false); }
    /// The tables' game session ids in order; without the finished games when `activeOnly`.
    virtual std::vector<std::string> getActiveGameSessions(bool activeOnly) const;
    virtual bool handleRematchNotification(const nubo::core::notifications::H2HChallengeReceivedNotification& notification);
    virtual bool handleGameResultResponse(nubo::core::general::GameResultResponse& response);
    virtual bool handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection);
    /// Some table's game is not finished.
    virtual bool shouldKeepScreenOn() const;

    // The hooks, empty here; the main screen fills them.

    virtual void onGameFinished() {}
    virtual void onShowInstructions() {}
    virtual void onShowSettings() {}
    /// No table is left: the main screen goes back to the main menu.
    virtual void onClose() {}

    bool handleBackKey() override;
    void aboutToHide() override;
    void aboutToShow() override;
    void hidden() override;
    void shown() override;
    void pause() override;
    void resume() override;
    bool setBottomBannerEnabled(bool enabled) override;

    // What the main screen and tests read.

    const std::vector<TablePtr>& getGameWidgets() const { return gameWidgets; }
    widgets::game::GameSwitchWidget& getGameSwitchWidget() { return *gameSwitchWidget; }
    const std::shared_ptr<Image>& getBackgroundImage() const { return imgBackground; }
    int32_t getBackgroundLevelId() const { return backgroundLevelId; }
    const std::set<int64_t>& getClosedH2HMatches() const { return closedH2HMatches; }
    /// The leave wording of a table's game.
    static ClosePopupType getClosePopupType(const widgets::game::GameWidget& table);

    // The leave and end-of-game actions of one table (public for the table subclass).

    void confirmClose(const TablePtr& table);
    void closeGame(const TablePtr& table);
    void playAgainClicked(const TablePtr& table);
    void rematchClicked(const TablePtr& table);
    void collectClicked(const TablePtr& table);
    void shareClicked(const TablePtr& table);
    /// The interstitial advertisement 0.35 s later, when one can be shown.
    void showInterstitialAd();

protected:
    /// The table made for a controller; the game view's own subclass by default.
    virtual TablePtr createGameWidget(const ControllerPtr& controller);

private:
    void createBackground();
    void createGameSwitchWidget();
    void addGame(const ControllerPtr& controller);
    void removeGame(const TablePtr& table);
    void setCurrentGame(const ControllerPtr& controller);
    void confirmAsyncGameClose(const TablePtr& table);
    void confirmAsyncGameForfeit(const TablePtr& table);
    void forfeitAsyncGame(const TablePtr& table);
    void answerRematchRequest(const TablePtr& table, nubo::core::enums::ChallengeAnswer answer);
    /// A new bet game of the table's bet and multiplier; it replaces the table once it started.
    void playBetAgain(const TablePtr& table);
    void updateBackground(widgets::game::GameWidget& table);
    void updateBackground(int32_t level);
    void disposeBackgroundTextures();
    void logGameStarted(gamecontrollers::GameController& controller);
    void logGameFinished(gamecontrollers::GameController* controller, bool cancelled,
                         std::optional<nubo::core::enums::GameResultStatus> status);
    void logBetGameFinished(gamecontrollers::GameController& controller,
                            std::optional<nubo::core::enums::GameResultStatus> status);
    /// A one-shot task of the facade's manager that runs `action` while this view lives.
    void runLater(float delay, std::function<void(GameView&)> action);

    std::vector<TablePtr> gameWidgets;
    std::shared_ptr<widgets::game::GameSwitchWidget> gameSwitchWidget;
    std::set<int64_t> closedH2HMatches;
    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<doz::graphics::Texture> texBackgroundPort;
    std::shared_ptr<doz::graphics::Texture> texBackgroundLand;
    doz::graphics::Texture* shownBackground = nullptr;
    int32_t backgroundLevelId = -1;
    bool isAboutToShow = false;
    bool isShown = false;
    bool disposed = false;
    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> tasks;
    /// A bet game started again from a finished table, held until it starts.
    ControllerPtr startingBetGame;

    friend class gameview_detail::PlayAgainStartListener;
};

}  // namespace brisora::ui::views

template <>
struct doz::utils::EnumTraits<brisora::ui::views::GameView::ClosePopupType> {
    static constexpr std::string_view typeName = "GameView.ClosePopupType";
    static constexpr std::array<std::string_view, 5> names{"TRAINING", "NEARBY", "BET", "H2H", "PLAY_AND_WAIT"};
};
