#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/events/PlainEvents.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::events {
class LanguageChangeEvent;
}
namespace doz::scenes::scene2d::ui {
class ImageButton;
class Label;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::carousel {

class CarouselPopupWidget;
class CarouselWidgetGroup;
class CarouselWidgetItem;

/// The level carousel of the bet, online and play-and-wait views: every level as a vertical strip
/// of cards in a scroll pane. The player drags and flings the strip; when it comes to rest the
/// nearest card snaps into the middle. A tap on a side card scrolls it to the middle; a tap on the
/// middle card opens its level: a copy of the card flies to the top as a half-height header and
/// the level's popups (made by the subclass) grow out under it. A tap on the header, or
/// closeLevelPopupWidget, closes the level again. With more than one popup, two arrows page
/// between them. The focused level and the popup index go to the subclass for storage.
///
/// Abstract: the mode carousels fill in the popups, the stored level and page and the titles.
/// Made in two steps: a subclass's factory constructs it, then calls initialize(), which may call
/// the subclass's virtual operations. Owned by its view, which calls dispose(). Render thread only.
class CarouselWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Level = nubo::zindo::common::Level;

    /// Which popups the online carousel offers; the bet and play-and-wait carousels use All.
    enum class ViewMode { All, WithRandomPlayer, WithBuddyPlayer };

    /// Seconds of every open, close and page move.
    static constexpr float MOVE_DURATION = 0.3f;

    explicit CarouselWidget(ViewMode viewMode);
    ~CarouselWidget() override;

    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    void layout() override;
    virtual void dispose();

    virtual ViewMode getViewMode() const { return viewMode; }
    /// Reads the level to centre and the popup index through the subclass.
    virtual void loadSettings();
    /// Stores the focused level and the popup index through the subclass, then saves the settings.
    virtual void saveSettings();
    /// The view is about to hide the carousel: saveSettings().
    virtual void aboutToHide() { saveSettings(); }
    /// The open level; null when none is open and while opening or closing.
    virtual const Level* getSelectedLevel() const;
    /// The popup on show; null when no level is open.
    virtual CarouselPopupWidget* getPopupWidget() const { return currentPopupWidget.get(); }
    /// Closes the open level when its popup's cancelPendingActions() agrees.
    virtual void closeLevelPopupWidget();
    /// The id of the middle card's level; 0 without cards.
    virtual int32_t getFocusedLevel();
    /// Recounts the buddies available for the open level on the header card.
    virtual void refreshNumberOfAvailableBuddies();
    virtual void updateCurrentModeState();
    virtual std::string getCurrentModeTitle() { return getModeTitle(currentPopupIndex); }

    // Hooks.
    virtual void onSelectedLevelChanged() {}
    virtual void onSelectedPopupChanged() {}
    virtual void onUpdateCurrentModeState() {}
    virtual bool shouldShowNumberOfAvailableBuddies(int32_t modeIndex) {
        (void)modeIndex;
        return false;
    }
    virtual bool shouldIncludeOfflinePlayersInAvailableBuddies() { return false; }

    // What each mode carousel fills in.
    virtual std::vector<std::shared_ptr<CarouselPopupWidget>> createPopupWidgets(const Level& level) = 0;
    virtual int32_t getInitialLevelId() = 0;
    virtual void setInitialLevelId(int32_t levelId) = 0;
    virtual int32_t getInitialPopupIndex() = 0;
    virtual void saveInitialPopupIndex(int32_t index) = 0;
    virtual std::string getModeTitle(int32_t modeIndex) = 0;

    /// Where an opened level's popup comes to rest, in the carousel's coordinates: the logical
    /// size (0.9 of `headerWidth`, the header's width as if its card were as wide as the strip,
    /// with the popup's preferred shape), drawn at `scale` so that it fits between the header
    /// and the carousel's bottom edge; x and y are the lower left corner of the drawn popup,
    /// centred under the header.
    struct PopupPlace {
        float x = 0, y = 0, width = 0, height = 0, scale = 1;
    };
    /// The smallest scale fitPopup draws a popup at.
    static constexpr float MIN_POPUP_SCALE = 0.05f;
    /// The smallest font scale the hint above the first card shrinks to; a hint that does not fit
    /// its room even so is not shown.
    static constexpr float MIN_HINT_SCALE = 0.5f;
    static PopupPlace fitPopup(float carouselWidth, float headerTop, float headerWidth, float prefWidth, float prefHeight);

    // State, for the views and checks.
    CarouselWidgetGroup& getWidgetGroup() const { return *widgetGroup; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *scrollPane; }
    CarouselWidgetItem* getSelectedItem() const { return selectedItem.get(); }
    CarouselWidgetItem* getCenteredItem();
    const std::vector<std::shared_ptr<CarouselPopupWidget>>& getPopupWidgets() const { return popupWidgets; }
    int32_t getCurrentPopupIndex() const { return currentPopupIndex; }
    bool isSwitchingMode() const { return switchingMode; }
    bool isItemClickEnabled() const { return itemClickEnabled; }
    doz::scenes::scene2d::ui::ImageButton* getArrowButtonLeft() const { return arrowButtonLeft.get(); }
    doz::scenes::scene2d::ui::ImageButton* getArrowButtonRight() const { return arrowButtonRight.get(); }
    doz::scenes::scene2d::ui::Label& getTopInfoLabel() const { return *topInfoLabel; }
    doz::scenes::scene2d::ui::Label& getBottomInfoLabel() const { return *bottomInfoLabel; }

protected:
    /// The rest of the construction, which asks the subclass for its stored level and page; the
    /// subclass's factory calls it once.
    void initialize();

private:
    class Strip;
    class HeaderCard;

    void disposePopupWidgets();
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void createScrollPane();
    void createInfoLabels();
    void createArrowButtons();
    void retranslateUI();
    void initialLevelSettingFinished();
    void updateVisualScrollPosition(bool force);
    void updateInfoLabelsVisibility();
    void updateInfoLabelVisibility(doz::scenes::scene2d::ui::Label& label, bool visible);
    void layoutArrows();
    void updateArrowsVisibility();
    void updateInfoLabelsGeometry();
    void onItemClicked(CarouselWidgetItem& item);
    std::optional<doz::math::Rectangle> getCenteredItemRect();
    void switchToLevelSelectionMode();
    void switchToLevelSelectedMode(CarouselWidgetItem& item);
    void setCurrentPopup(int32_t index, bool animate);
    void navigatePopups(bool back);
    void updateShowNumberOfAvailableBuddies();
    void trackScrolling();
    void placeOpenLevel();
    /// The width a header of this width would have if its card were as wide as the strip.
    float popupBaseWidth(float headerWidth) const;

    ViewMode viewMode;
    std::shared_ptr<CarouselWidgetGroup> widgetGroup;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> topInfoLabel, bottomInfoLabel;
    // The top hint's text fits the room above the middle card.
    bool topInfoFits = false;
    bool flinging = false;
    bool panning = false;
    float visualScrollY = 0;
    CarouselWidgetItem* lastCenteredItem = nullptr;
    std::shared_ptr<CarouselWidgetItem> selectedItem;
    std::optional<doz::math::Rectangle> selectedItemCenteredRect;
    // The carousel's size when the open level was placed.
    float openedWidth = 0, openedHeight = 0;
    bool switchingMode = false;
    std::vector<std::shared_ptr<CarouselPopupWidget>> popupWidgets;
    std::shared_ptr<CarouselPopupWidget> currentPopupWidget;
    int32_t currentPopupIndex = 0;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> arrowButtonLeft, arrowButtonRight;
    int32_t initialLevelId = 0;
    bool initialLevelSet = false;
    bool itemClickEnabled = false;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<events::BuddyListChangedListener> buddyListChangedListener;
    std::shared_ptr<events::LevelInfosReceivedListener> levelInfosReceivedListener;
    // Cleared when the carousel goes: the end-of-animation steps check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace brisora::ui::widgets::carousel

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::carousel::CarouselWidget::ViewMode> {
    static constexpr std::string_view typeName = "OnlineView.ViewMode";
    static constexpr std::array<std::string_view, 3> names{"All", "WithRandomPlayer", "WithBuddyPlayer"};
};
