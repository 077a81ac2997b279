#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "brisora/events/PlainEvents.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace nubo::zindo::common {
class Level;
}

namespace brisora::ui::widgets::carousel {

class CarouselWidgetItem;

/// The strip of level cards inside the level carousel's scroll pane: one card per level of the
/// game data, the first at the top. It keeps the cards sized by the distance of their slots from
/// the scroll position (full size in the middle, down to a tenth farther away), tells which card
/// is in the middle and gives the rectangle that brings a card there. Card i is in the middle at
/// the scroll amount i × H, H being a full card's height. Lock states and buddy counts follow the
/// game's events. Made with create(); the carousel derives to receive itemClicked. Render thread
/// only.
class CarouselWidgetGroup : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// The width and height scale of one card.
    struct ScaleFactor {
        float x = 1;
        float y = 1;
    };

    CarouselWidgetGroup();
    ~CarouselWidgetGroup() override;

    static std::shared_ptr<CarouselWidgetGroup> create();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    virtual void dispose();

    /// A full-size card's height is at most this share of the visible height.
    static constexpr float FULL_ITEM_HEIGHT_SHARE = 0.8f;

    /// The group's width, or less where a card that wide would be taller than
    /// FULL_ITEM_HEIGHT_SHARE of the visible height; 0 when empty.
    virtual float getFullItemWidth();
    /// The height of a full-size card; 0 when empty.
    virtual float getFullItemHeight();
    /// The centring rectangle of the first card of that level id; null, with the warning
    /// "LevelID: " + id + ". No item.", when there is none.
    virtual std::optional<doz::math::Rectangle> getCenteredTopRectForLevel(int32_t levelId);
    /// The same for the level's id.
    virtual std::optional<doz::math::Rectangle> getCenteredTopRectForLevel(const nubo::zindo::common::Level& level);
    /// The rectangle, given by its top edge, that the scroll pane centres to bring the card into
    /// the middle; null for no card or one not in the strip.
    virtual std::optional<doz::math::Rectangle> getCenteredTopRectForItem(const CarouselWidgetItem* card);
    virtual bool isEmpty() const { return items.empty(); }
    /// The scroll pane's visual scroll amount: lays the cards out for it.
    virtual void setCenterPosition(float position);
    /// The card whose slot is nearest; ties go to the card above. Null when empty.
    virtual CarouselWidgetItem* getItemAt(float position);
    /// Shows or hides the cards' buddy counts; does not recount.
    virtual void setShowNumberOfAvailableBuddies(bool show, bool includeOffline);
    /// Called with the card the player tapped.
    virtual void itemClicked(CarouselWidgetItem& card) { (void)card; }

    const std::vector<std::shared_ptr<CarouselWidgetItem>>& getItems() const { return items; }
    float getCenterPosition() const { return currentPos; }

    /// The scale of a card at distance `distance` from the scroll position with the limit
    /// 2.2 × the visible height; every card is at full size while there is no visible height.
    static ScaleFactor calculateScaleFactor(float distance, float limit);
    /// The signed distances from the scroll position to each card's slot.
    static std::vector<float> calculateCenterOffsets(float position, float fullItemHeight, int32_t count);
    /// The index of the smallest distance, ties to the lower index; -1 for none.
    static int32_t closestItemIndex(const std::vector<float>& offsets);
    /// The buddies available for a level id: those who reached it, online ones only unless
    /// `includeOffline`.
    static int32_t countAvailableBuddies(int32_t levelId, bool includeOffline);

    /// Registers the listeners and builds the cards; run once after construction (create(), or
    /// the owner of a derived strip once the strip has its place).
    void build();

private:
    class Card;

    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    void refreshItems();
    void refreshItemsLevelState();
    void refreshNumberOfAvailableBuddies();
    void updateGeometries();
    float getParentHeight() const;

    float prefHeight = 0;
    float currentPos = 0;
    std::vector<std::shared_ptr<CarouselWidgetItem>> items;
    bool showNumberOfAvailableBuddies = false;
    bool includeOfflinePlayersInAvailableBuddies = false;
    std::shared_ptr<events::BalanceChangeListener> balanceChangeListener;
    std::shared_ptr<events::UserDataChangeListener> userDataChangeListener;
    std::shared_ptr<events::BuddyListChangedListener> buddyListChangedListener;
    std::shared_ptr<events::LevelInfosReceivedListener> levelInfosReceivedListener;
};

}  // namespace brisora::ui::widgets::carousel
