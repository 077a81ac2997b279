#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"
#include "doz/Input.h"

namespace doz::graphics {
class Texture;
}
namespace doz::scenes::scene2d {
class EventListener;
}
namespace doz::scenes::scene2d::ui {
class Button;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace brisora::events {
class ZindoEventListener;
}
namespace brisora::ui::widgets::common {
class NumberNotificationWidget;
}
namespace brisora::ui::popups {
class TopBarWidget;
}

namespace brisora::ui::views {

/// The home view: five main buttons for the game modes, side buttons beside the top bar (add
/// buddies and nearby on the left, rate us and instructions on the right), a bottom bar
/// (statistics, leaderboards, history), the free-chips tile, the theme's logo and the counters
/// of players and buddies online. The view decides what is shown, enabled and counted; each
/// button calls a hook that the main screen's subclass fills. Made with create() (or a
/// subclass's create calling initialize()). Render thread only.
class MainMenuView : public ZindoView {
public:
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    MainMenuView() = default;
    ~MainMenuView() override;
    static std::shared_ptr<MainMenuView> create();

    void dispose() override;
    /// Clicks are accepted only once the main screen's start-up wait is over.
    virtual void setActive(bool active) { this->active = active; }
    bool isActive() const { return active; }
    virtual void setPlayAndWaitNotificationCount(int32_t count);

    virtual void onClickAddBuddies() {}
    virtual void onClickRateUs() {}
    virtual void onClickWatchAd() {}
    virtual void onClickInstructions() {}
    virtual void onClickTraining() {}
    virtual void onClickNearby() {}
    virtual void onClickBet() {}
    virtual void onClickOnline() {}
    virtual void onClickWithBuddies() {}
    virtual void onClickPlayAndWait() {}
    virtual void onClickLeaderboards() {}
    virtual void onClickHistory() {}
    virtual void onClickStatistics() {}

    void layout() override;
    void aboutToShow() override;
    void aboutToHide() override;
    void shown() override;
    std::string getViewName() const override { return "MainMenuView"; }

    /// The free-chips amount of a rank: list item `rank` for 1 <= rank < size, else 0.
    static int32_t getFreeChipsAmount(const std::vector<int32_t>& videoRewardsPerLevel, int32_t rank);

    // What tests and the layout read.
    const std::shared_ptr<TextButton>& getTrainingButton() const { return btnTraining; }
    const std::shared_ptr<TextButton>& getBetButton() const { return btnBet; }
    const std::shared_ptr<TextButton>& getOnlineButton() const { return btnOnline; }
    const std::shared_ptr<TextButton>& getWithBuddiesButton() const { return btnWithBuddies; }
    const std::shared_ptr<TextButton>& getPlayAndWaitButton() const { return btnPlayAndWait; }
    const std::shared_ptr<ImageButton>& getStatisticsButton() const { return btnStatistics; }
    const std::shared_ptr<ImageButton>& getLeaderboardsButton() const { return btnLeaderboards; }
    const std::shared_ptr<ImageButton>& getHistoryButton() const { return btnHistory; }
    const std::shared_ptr<ImageButton>& getInstructionsButton() const { return btnInstructions; }
    const std::shared_ptr<ImageButton>& getNearbyButton() const { return btnNearbySmall; }
    const std::shared_ptr<ImageButton>& getAddBuddiesButton() const { return btnAddBuddies; }
    const std::shared_ptr<ImageButton>& getRateUsButton() const { return btnRateUs; }
    const std::shared_ptr<ImageButton>& getWatchAdButton() const { return btnWatchAd; }
    const std::shared_ptr<Label>& getOnlinePlayersLabel() const { return lblOnlinePlayers; }
    const std::shared_ptr<Label>& getWithBuddiesOnlinePlayersLabel() const { return lblWithBuddiesOnlinePlayers; }
    /// The bar and buddy icon the with-buddies count stands on.
    const std::shared_ptr<Image>& getWithBuddiesBar() const { return imgWithBuddiesAvailableBuddies; }
    const std::shared_ptr<Image>& getWithBuddiesIcon() const { return imgWithBuddiesBuddy; }
    const std::shared_ptr<Label>& getWatchAdCoinsLabel() const { return lblWatchAdCoins; }
    const std::shared_ptr<Image>& getGameLogo() const { return imgGameLogo; }
    const std::shared_ptr<widgets::common::NumberNotificationWidget>& getPlayAndWaitBadge() const {
        return nnwPlayAndWait;
    }
    bool isOnlineEnabled() const { return onlineEnabled; }

protected:
    void initialize();
    void sizeChanged() override;

private:
    void createLogo();
    void createWatchAdTile();
    void createBottomBar();
    void createLeftButtons();
    void createRightButtons();
    void createMainButtons(doz::Input::Orientation orientation, bool force);
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void attachClickListeners();
    void onClick(const std::shared_ptr<doz::scenes::scene2d::ui::Button>& button, void (MainMenuView::*hook)());
    void explainWithoutGameServer(const std::shared_ptr<doz::scenes::scene2d::ui::Button>& button);
    bool canClick(doz::scenes::scene2d::ui::Button* button);
    void retranslateUI();
    void updateOnlineButtons(bool ready);
    void setOnlineButtonsState(bool delayInput);
    void updateOnlinePlayerCount();
    void updateBuddiesCount();
    void updateWatchAdTile();
    void updateSkinnedWidgets();
    bool isRateUsAvailable() const;
    void layoutWithTopBar(popups::TopBarWidget& topBar);
    void layoutBottomBar();
    void layoutWatchAdTile();
    void layoutMainButtons(float top);
    void fitMainButtonLabels(const std::vector<std::shared_ptr<TextButton>>& buttons, bool portrait, float width,
                             float fontScale);

    /// Shares of a main button's width its label leaves free: the portrait pictures' icon disc
    /// (the online button's count pill and globe) at the left and their rounded end at the
    /// right; the landscape pictures' rounded ends, and the online button's count pill.
    static constexpr float kPortraitIconShare = 0.26f;
    static constexpr float kPortraitCountShare = 0.39f;
    static constexpr float kPortraitEndShare = 0.08f;
    static constexpr float kLandscapeEndShare = 0.06f;
    static constexpr float kLandscapeCountShare = 0.4f;
    std::vector<std::shared_ptr<TextButton>> mainButtons() const;

    std::shared_ptr<TextButton> btnTraining, btnBet, btnOnline, btnWithBuddies, btnPlayAndWait;
    bool sideListenersAttached = false;
    std::shared_ptr<widgets::common::NumberNotificationWidget> nnwPlayAndWait;
    std::shared_ptr<ImageButton> btnAddBuddies, btnNearbySmall, btnRateUs, btnInstructions;
    std::shared_ptr<ImageButton> btnStatistics, btnLeaderboards, btnHistory;
    std::shared_ptr<ImageButton> btnWatchAd;
    std::shared_ptr<Image> imgWatchAd;
    std::shared_ptr<Label> lblWatchAdTitle, lblWatchAdCoins;
    std::shared_ptr<Image> imgGameLogo;
    std::shared_ptr<doz::graphics::Texture> logoTexture;
    std::shared_ptr<Label> lblOnlinePlayers;
    std::shared_ptr<Image> imgWithBuddiesAvailableBuddies, imgWithBuddiesBuddy;
    std::shared_ptr<Label> lblWithBuddiesOnlinePlayers;
    std::optional<doz::Input::Orientation> mainButtonsOrientation;
    std::shared_ptr<nubo::core::common::PeriodicTask> updateOnlineStatusTask;
    bool active = false;
    bool onlineEnabled = false;
    bool showTransitButtons = false;
    std::vector<std::shared_ptr<events::ZindoEventListener>> eventListeners;
    std::vector<std::function<void()>> eventUnregistrations;
};

}  // namespace brisora::ui::views
