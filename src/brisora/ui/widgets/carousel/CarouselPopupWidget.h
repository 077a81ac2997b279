#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "brisora/events/PlainEvents.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::events {
class LanguageChangeEvent;
}
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::carousel {

/// The base of the popups that open under the centred card of a level carousel: the level's
/// background picture, the rule-variant selector while the level is unlocked, or, while it is
/// locked, an unlock title with the chips and games still needed. The rest of the popup (the
/// content rectangle) belongs to the subclass. The carousel sizes the popup; its children scale
/// from the design size 524 × 626 and all but the background hide at 0.4 of it or less. What the
/// carousel drives: loadSettings once before it shows, saveSettings then dispose when it is thrown
/// away, and cancelPendingActions, which tells whether it may close now.
///
/// Subclasses are made in two steps: constructed, then build() once. Render thread only.
class CarouselPopupWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Level = nubo::zindo::common::Level;
    using ZindoVariation = nubo::zindo::enums::ZindoVariation;
    using VariationChangeListener = lobby::VariationSelectorWidget::VariationChangeListener;

    static constexpr float DESIGN_WIDTH = 524;
    static constexpr float DESIGN_HEIGHT = 626;

    CarouselPopupWidget();
    ~CarouselPopupWidget() override;

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }
    void layout() override;

    /// Removes the listeners and disposes the selector; subclasses call it first.
    virtual void dispose();
    virtual bool isDisposed() const { return disposed; }
    virtual const Level* getLevel() const { return level ? &*level : nullptr; }
    /// Null logs "Null level!" and changes nothing; any other level recomputes the lock state.
    virtual void setLevel(const Level* level);
    void setLevel(const Level& newLevel) { setLevel(&newLevel); }
    virtual bool isLevelLocked() const { return levelLocked; }
    virtual bool addVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener);
    virtual bool removeVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener);
    virtual ZindoVariation getVariation() const;
    virtual void setVariation(ZindoVariation variation);
    virtual void setVariationSelectorDisabled(bool disabled);
    /// Here only the selector; subclasses add their controls.
    virtual void setDisabled(bool disabled) { setVariationSelectorDisabled(disabled); }
    /// At this scale of the design size or below only the background shows.
    virtual float getMinVisibilityScale() const { return 0.4f; }
    /// Called after each recomputation of the lock state.
    virtual void handleLevelChange() {}
    virtual const doz::math::Rectangle& getContentRect() const { return contentRect; }

    /// True when the popup may close now; drops what it started when it agrees.
    virtual bool cancelPendingActions() = 0;
    /// Back to the idle look.
    virtual void setInitialState() = 0;
    virtual void loadSettings() = 0;
    virtual void saveSettings() = 0;

    int64_t getChipsNeededToUnlock() const { return chipsNeededToUnlock; }
    int32_t getGamesNeededToUnlock() const { return gamesNeededToUnlock; }
    int32_t getTicketsNeededToUnlock() const { return ticketsNeededToUnlock; }
    lobby::VariationSelectorWidget& getVariationSelector() const { return *variationSelector; }
    doz::scenes::scene2d::ui::Label& getUnlockTitleLabel() const { return *lblUnlockTitle; }
    doz::scenes::scene2d::ui::Label& getBuyChipsLabel() const { return *lblBuyChips; }
    doz::scenes::scene2d::ui::Label& getBuyTicketLabel() const { return *lblBuyTicket; }
    /// The index of the background picture shown.
    int32_t getBackgroundIndex() const { return backgroundIndex; }

    /// Builds the children, registers the listeners and takes the design size; run once after
    /// construction, before the subclass adds its own children.
    void build();

private:
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void retranslateUI();
    void createUnlockSection();
    void updateLevelState();
    static int32_t getTextureIndexForLevel(int32_t levelId);

    std::shared_ptr<doz::scenes::scene2d::ui::Image> backgroundImage;
    int32_t backgroundIndex = 0;
    std::shared_ptr<lobby::VariationSelectorWidget> variationSelector;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblUnlockTitle, lblBuyChips, lblBuyTicket;
    doz::math::Rectangle contentRect;
    std::optional<Level> level;
    bool levelLocked = false;
    int64_t chipsNeededToUnlock = 0;
    int32_t gamesNeededToUnlock = 0;
    int32_t ticketsNeededToUnlock = 0;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<events::BalanceChangeListener> balanceChangeListener;
    std::shared_ptr<events::UserDataChangeListener> userDataChangeListener;
    bool disposed = false;
};

}  // namespace brisora::ui::widgets::carousel
