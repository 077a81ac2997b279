#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "brisora/ui/views/ZindoView.h"
#include "brisora/ui/widgets/carousel/CarouselWidget.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace brisora {
class PlayAndWaitGameData;
}
namespace brisora::gamesettings {
class BetGameSettings;
}
namespace brisora::ui::widgets::carousel {
class BetLevelPopupWidget;
class CarouselBetWidget;
class CarouselOnlineWidget;
class CarouselPlayAndWaitWidget;
}  // namespace brisora::ui::widgets::carousel
namespace brisora::ui::widgets::lobby {
class PlayAndWaitGamesWidget;
}

namespace brisora::ui::views {

/// The bet mode: a carousel of levels whose popup chooses the stake, the target score and the
/// rule variant, and a start button under it, shown while a level is open and enabled while its
/// popup is unlocked and the view is enabled. The start checks the server's rules and
/// Zindo::canStartGame, then hands the bet settings to onStartGame, which the main screen fills.
/// Made with create() (or initialize() after constructing a subclass). Render thread only.
class BetView : public ZindoView {
public:
    BetView() = default;
    ~BetView() override;
    static std::shared_ptr<BetView> create();

    void dispose() override;
    void layout() override;
    bool handleBackKey() override;
    void aboutToShow() override;
    void aboutToHide() override;
    void shown() override { isShown = true; }
    bool setBottomBannerEnabled(bool enabled) override;
    std::string getViewName() const override { return "BetView"; }

    /// The view's own disabled state: the start button and the open popup follow it.
    virtual void setDisabled(bool disabled);
    bool isDisabled() const { return disabled; }
    /// A bet game may start with these settings; empty here.
    virtual void onStartGame(const std::shared_ptr<gamesettings::BetGameSettings>& settings) { (void)settings; }

    widgets::carousel::CarouselBetWidget& getCarousel() const { return *carousel; }
    doz::scenes::scene2d::ui::TextButton& getStartGameButton() const { return *btnStartGame; }
    void updateStartGameButtonState();
    void startGameClicked();

protected:
    void initialize();
    /// Starts a bet game with the popup's variant, level, stake and target: with the server's
    /// rules for the variant, through Zindo::canStartGame, to onStartGame. Without the rules, a
    /// level, a stake or a target, the general error popup and nothing starts.
    void startGame(widgets::carousel::BetLevelPopupWidget& popup);

private:
    class Carousel;

    void retranslateUI();
    void retranslateTitle();

    std::shared_ptr<widgets::carousel::CarouselBetWidget> carousel;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnStartGame;
    std::function<void()> unregisterListener;
    bool disabled = false;
    bool isShown = false;
};

/// Online head-to-head play in one of two modes: against a random opponent or a chosen buddy.
/// A carousel of levels whose popups register the player and hand the started game to the main
/// screen; under it a cross-promotion banner where the game shows one. Each visit refreshes the
/// buddy list; hiding the view returns an open popup to its stake buttons. Made with create().
/// Render thread only.
class OnlineView : public ZindoView {
public:
    using ViewMode = widgets::carousel::CarouselWidget::ViewMode;

    OnlineView() = default;
    ~OnlineView() override;
    static std::shared_ptr<OnlineView> create(ViewMode mode);

    void dispose() override;
    void layout() override;
    bool handleBackKey() override;
    void aboutToShow() override;
    void aboutToHide() override;
    void shown() override;
    void hidden() override;
    bool setBottomBannerEnabled(bool enabled) override;
    std::string getViewName() const override { return "OnlineView"; }

    widgets::carousel::CarouselOnlineWidget& getCarousel() const { return *carousel; }
    const std::shared_ptr<Image>& getCrossPromotionBanner() const { return imgCrossPromotionBanner; }

private:
    class Carousel;

    void retranslateTitle();

    std::shared_ptr<widgets::carousel::CarouselOnlineWidget> carousel;
    std::shared_ptr<Image> imgCrossPromotionBanner;
    std::function<void()> unregisterListener;
    bool isShown = false;
};

/// Play-and-wait games: the list of the player's games and requests with a create-game button
/// under it, or a level carousel whose popup sends a new challenge; the two slide into each
/// other's place in 0.3 s. Opening the view asks for the buddies each time and for the games and
/// requests at most every 10 s. Made with create(). Render thread only.
class PlayAndWaitView : public ZindoView {
public:
    enum class LayoutMode { ACTIVE_GAMES, CREATE_GAME };
    static constexpr float SLIDE_DURATION = 0.3f;
    static constexpr int64_t REFRESH_INTERVAL_MS = 10000;

    PlayAndWaitView() = default;
    ~PlayAndWaitView() override;
    static std::shared_ptr<PlayAndWaitView> create();

    void dispose() override;
    void layout() override;
    bool handleBackKey() override;
    void aboutToShow() override;
    void aboutToHide() override;
    void shown() override { isShown = true; }
    void hidden() override;
    bool setBottomBannerEnabled(bool enabled) override;
    std::string getViewName() const override { return "PlayAndWaitView"; }

    /// Back to the games list at once.
    virtual void setInitialView();
    /// The next game after that session waiting for the player's move; null when none.
    virtual const PlayAndWaitGameData* getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId);
    void setLayoutMode(LayoutMode mode, bool animate);

    std::optional<LayoutMode> getLayoutMode() const { return layoutMode; }
    bool isAnimating() const { return animating; }
    widgets::carousel::CarouselPlayAndWaitWidget& getCarousel() const { return *carousel; }
    widgets::lobby::PlayAndWaitGamesWidget& getGamesWidget() const { return *gamesWidget; }
    doz::scenes::scene2d::ui::TextButton& getCreateGameButton() const { return *btnCreateGame; }

private:
    class Carousel;

    void retranslateUI();
    void retranslateTitle();
    void checkAndShowAds();
    void applyVisibility();

    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnCreateGame;
    std::shared_ptr<widgets::carousel::CarouselPlayAndWaitWidget> carousel;
    std::shared_ptr<widgets::lobby::PlayAndWaitGamesWidget> gamesWidget;
    std::function<void()> unregisterListener;
    std::optional<LayoutMode> layoutMode;
    int64_t lastRefreshTime = 0;
    bool animating = false;
    bool isShown = false;
};

}  // namespace brisora::ui::views

template <>
struct doz::utils::EnumTraits<brisora::ui::views::PlayAndWaitView::LayoutMode> {
    static constexpr std::string_view typeName = "PlayAndWaitView.LayoutMode";
    static constexpr std::array<std::string_view, 2> names{"ACTIVE_GAMES", "CREATE_GAME"};
};
