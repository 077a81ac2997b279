/*
 * Lays the level cards out as a vertical strip in which a card shrinks with its distance from the
 * middle of the visible band. A scroll position becomes one offset per card, the offsets become
 * scales, and updateGeometries turns both into sizes and places. layout must have set prefHeight
 * first, since vertical places are measured down from the strip's top edge. Game events reach the
 * strip through four listeners: new level infos rebuild the cards, the others refresh those
 * already there.
 */
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::ui::widgets::carousel {

/// Every card of the strip: its tap goes to the strip's itemClicked.
class CarouselWidgetGroup::Card : public CarouselWidgetItem {
public:
    explicit Card(CarouselWidgetGroup& group) : group(group) {}
    void onClicked(CarouselWidgetItem& card) override { group.itemClicked(card); }

    static std::shared_ptr<Card> make(CarouselWidgetGroup& group) {
        // build runs on a fully constructed card that a shared_ptr already owns, which a
        // constructor could not offer.
        auto card = std::make_shared<Card>(group);
        card->build();
        return card;
    }

private:
    // Not owning: a card that someone else still holds must not be clicked once the strip is gone.
    CarouselWidgetGroup& group;
};

CarouselWidgetGroup::CarouselWidgetGroup() = default;

CarouselWidgetGroup::~CarouselWidgetGroup() { removeGlobalEventListeners(); }

std::shared_ptr<CarouselWidgetGroup> CarouselWidgetGroup::create() {
    auto group = std::make_shared<CarouselWidgetGroup>();
    group->build();
    return group;
}

void CarouselWidgetGroup::build() {
    setSize(getPrefWidth(), getPrefHeight());
    // The strip has no cards yet, so the size set above is zero; refreshItems creates them and its
    // layout call sets the real height.
    addGlobalEventListeners();
    refreshItems();
}

// The lambdas capture a bare this, so the listeners must be removed before the strip dies. Calling
// this twice without a removal between would overwrite the handles and leave the first set
// registered with no way to remove it.
void CarouselWidgetGroup::addGlobalEventListeners() {
    auto* dispatcher = global::Zindo::getEventDispatcher();
    balanceChangeListener = events::LambdaEventListener<events::BalanceChangeEvent>::create(
        [this](const events::BalanceChangeEvent&) { refreshItemsLevelState(); });
    userDataChangeListener = events::LambdaEventListener<events::UserDataChangeEvent>::create(
        [this](const events::UserDataChangeEvent&) { refreshItemsLevelState(); });
    buddyListChangedListener = events::LambdaEventListener<events::BuddyListChangedEvent>::create(
        [this](const events::BuddyListChangedEvent&) { refreshNumberOfAvailableBuddies(); });
    levelInfosReceivedListener = events::LambdaEventListener<events::LevelInfosReceivedEvent>::create(
        [this](const events::LevelInfosReceivedEvent&) { refreshItems(); });
    if (dispatcher == nullptr) return;
    dispatcher->addListener(balanceChangeListener);
    dispatcher->addListener(userDataChangeListener);
    dispatcher->addListener(buddyListChangedListener);
    dispatcher->addListener(levelInfosReceivedListener);
}

// Runs from both dispose and the destructor. Clearing the handles makes the second run do nothing.
void CarouselWidgetGroup::removeGlobalEventListeners() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (balanceChangeListener) dispatcher->removeListener(balanceChangeListener);
        if (userDataChangeListener) dispatcher->removeListener(userDataChangeListener);
        if (buddyListChangedListener) dispatcher->removeListener(buddyListChangedListener);
        if (levelInfosReceivedListener) dispatcher->removeListener(levelInfosReceivedListener);
    }
    balanceChangeListener = nullptr;
    userDataChangeListener = nullptr;
    buddyListChangedListener = nullptr;
    levelInfosReceivedListener = nullptr;
}

float CarouselWidgetGroup::getPrefWidth() { return isEmpty() ? 0 : items.front()->getPrefWidth(); }

float CarouselWidgetGroup::getPrefHeight() { return isEmpty() ? 0 : prefHeight; }

float CarouselWidgetGroup::getFullItemWidth() {
    if (isEmpty()) return 0;
    // The card frame is taller for its width than a carousel is high for its width: a card as
    // wide as the strip would stand cut at the top and bottom of the visible band and leave the
    // hint above the first card no room. It stays whole, with room above and below it.
    const float visible = getParentHeight();
    const float pw = items.front()->getPrefWidth();
    const float ph = items.front()->getPrefHeight();
    if (visible <= 0 || pw <= 0 || ph <= 0) return getWidth();
    // The second term is the width at which the card's height equals FULL_ITEM_HEIGHT_SHARE of the
    // visible height, so the card keeps its shape whichever limit wins.
    return std::min(getWidth(), FULL_ITEM_HEIGHT_SHARE * visible * pw / ph);
}

float CarouselWidgetGroup::getFullItemHeight() {
    if (isEmpty()) return 0;
    const float pw = items.front()->getPrefWidth();
    return pw <= 0 ? 0 : getFullItemWidth() * items.front()->getPrefHeight() / pw;
}

float CarouselWidgetGroup::getParentHeight() const {
    const auto* parent = getParent();
    return parent == nullptr ? 0 : parent->getHeight();
}

void CarouselWidgetGroup::dispose() {
    prefHeight = 0;
    currentPos = 0;
    for (const auto& card : items) card->dispose();
    removeGlobalEventListeners();
}

// The position is the distance scrolled down from the first card: 0 centres card 0, and i times
// the full card height centres card i. It is not clamped here, and prefHeight is left as layout
// computed it.
void CarouselWidgetGroup::setCenterPosition(float position) {
    currentPos = position;
    updateGeometries();
}

// An offset is negative for a card above the middle and positive for one below. With full height
// 200 and position 250, three cards get -250, -50 and 150.
std::vector<float> CarouselWidgetGroup::calculateCenterOffsets(float position, float fullItemHeight, int32_t count) {
    std::vector<float> offsets;
    // A negative count cast straight to size_t would ask for an enormous reservation.
    offsets.reserve(static_cast<size_t>(std::max(0, count)));
    for (int32_t i = 0; i < count; ++i) offsets.push_back(static_cast<float>(i) * fullItemHeight - position);
    return offsets;
}

CarouselWidgetGroup::ScaleFactor CarouselWidgetGroup::calculateScaleFactor(float distance, float limit) {
    // Without a visible height every distance would divide by zero: all cards stay full size
    // until the strip has a parent.
    if (!(limit > 0)) return {};
    const float a = std::fabs(distance);
    // The scale falls linearly from 0.9991 in the middle to 0.1 at the limit and stays there
    // beyond it. With limit 880, a card 200 away gets 1 - 0.9 * 200 / 880, about 0.8.
    float scale = a > limit ? 0.1f : 1.0f - 0.9f * std::max(0.001f, a / limit);
    scale = std::max(0.001f, scale);
    return {scale, scale};
}

int32_t CarouselWidgetGroup::closestItemIndex(const std::vector<float>& offsets) {
    if (offsets.empty()) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < static_cast<int32_t>(offsets.size()); ++i) {
        // The strict comparison lets the earlier card win a tie: offsets -100 and 100 give index
        // 0.
        if (std::fabs(offsets[static_cast<size_t>(i)]) < std::fabs(offsets[static_cast<size_t>(best)])) best = i;
    }
    return best;
}

// The pointer stays owned by the strip, and refreshItems drops the card behind it, so a caller
// must not keep it across a rebuild.
CarouselWidgetItem* CarouselWidgetGroup::getItemAt(float position) {
    if (isEmpty()) return nullptr;
    const int32_t index =
        closestItemIndex(calculateCenterOffsets(position, getFullItemHeight(), static_cast<int32_t>(items.size())));
    return items[static_cast<size_t>(index)].get();
}

void CarouselWidgetGroup::updateGeometries() {
    if (isEmpty()) return;
    const float fullWidth = getFullItemWidth();
    const float fullHeight = getFullItemHeight();
    const float visible = getParentHeight();
    const auto count = static_cast<int32_t>(items.size());
    const auto offsets = calculateCenterOffsets(currentPos, fullHeight, count);
    const float limit = 2.2f * visible;
    std::vector<ScaleFactor> scales;
    scales.reserve(items.size());
    for (const float offset : offsets) scales.push_back(calculateScaleFactor(offset, limit));
    for (size_t i = 0; i < items.size(); ++i) {
        auto& card = *items[i];
        card.setSize(scales[i].x * fullWidth, scales[i].y * fullHeight);
        card.layout();
        // Centring needs the scaled width, so it follows setSize.
        card.setX((getWidth() - card.getWidth()) / 2);
    }
    const int32_t k = closestItemIndex(offsets);
    const float p = getPrefHeight();
    auto& middle = *items[static_cast<size_t>(k)];
    // The offset is scaled along with the card so that nothing jumps when the middle passes to a
    // neighbour. At full height 200 and position 100, cards 0 and 1 have equal scales, and their
    // shared edge lies exactly at 100 whichever of them is placed first.
    middle.setY(p - visible / 2 - middle.getHeight() / 2 -
                (currentPos + scales[static_cast<size_t>(k)].y * offsets[static_cast<size_t>(k)]));
    // The other cards are stacked outwards from the middle one, edge to edge. Spacing them by full
    // height would open gaps between the shrunken cards.
    float top = middle.getY() + middle.getHeight();
    for (int32_t i = k - 1; i >= 0; --i) {
        auto& card = *items[static_cast<size_t>(i)];
        card.setY(top);
        top += card.getHeight();
    }
    float bottom = middle.getY();
    for (int32_t i = k + 1; i < count; ++i) {
        auto& card = *items[static_cast<size_t>(i)];
        bottom -= card.getHeight();
        card.setY(bottom);
    }
}

void CarouselWidgetGroup::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    if (isEmpty()) {
        prefHeight = 0;
        currentPos = 0;
        return;
    }
    // Half a visible height of room above the first card's centre and below the last one's lets
    // both reach the middle. Five cards of 200 in a band of 400 give 400 + 4 * 200 = 1200.
    prefHeight = getParentHeight() + static_cast<float>(items.size() - 1) * getFullItemHeight();
    setHeight(prefHeight);
    updateGeometries();
}

// Gives the place of the card when centred at full size, whatever the present scroll position. The
// y is the upper edge, not the lower one: in a strip 1200 high with a band of 400 and cards of
// 200, card 2 gives 1200 - 200 + 100 - 400 = 700 and covers 500 to 700. Empty when the card is not
// in this strip.
std::optional<doz::math::Rectangle> CarouselWidgetGroup::getCenteredTopRectForItem(const CarouselWidgetItem* card) {
    if (isEmpty() || card == nullptr) return std::nullopt;
    const auto found = std::find_if(items.begin(), items.end(), [card](const auto& item) { return item.get() == card; });
    if (found == items.end()) return std::nullopt;
    const auto i = static_cast<float>(found - items.begin());
    const float visible = getParentHeight();
    const float fullHeight = getFullItemHeight();
    return doz::math::Rectangle(card->getX(), getPrefHeight() - visible / 2 + fullHeight / 2 - i * fullHeight,
                                getFullItemWidth(), fullHeight);
}

std::optional<doz::math::Rectangle> CarouselWidgetGroup::getCenteredTopRectForLevel(int32_t levelId) {
    for (const auto& card : items) {
        if (card->getLevel() != nullptr && card->getLevel()->id == levelId) return getCenteredTopRectForItem(card.get());
    }
    nubo::core::logger::Log::w("LevelID: " + std::to_string(levelId) + ". No item.");
    return std::nullopt;
}

std::optional<doz::math::Rectangle> CarouselWidgetGroup::getCenteredTopRectForLevel(const nubo::zindo::common::Level& level) {
    return getCenteredTopRectForLevel(level.id);
}

// Stores both settings but recounts nothing; new numbers reach the cards through
// refreshNumberOfAvailableBuddies.
void CarouselWidgetGroup::setShowNumberOfAvailableBuddies(bool show, bool includeOffline) {
    showNumberOfAvailableBuddies = show;
    includeOfflinePlayersInAvailableBuddies = includeOffline;
    for (const auto& card : items) card->setShowNumberOfAvailableBuddies(show);
}

void CarouselWidgetGroup::refreshItems() {
    for (const auto& card : items) {
        removeActor(card.get());
        card->dispose();
    }
    items.clear();
    const auto gameData = global::Zindo::getGameData();
    if (gameData && gameData->levels) {
        // Iterating by reference makes the address passed to setLevel that of the list's own
        // element, not of a loop copy.
        for (const auto& level : *gameData->levels) {
            auto card = Card::make(*this);
            card->setLevel(&level);
            items.push_back(card);
            addActor(card);
        }
    }
    // currentPos survives a rebuild unless no cards result, in which case layout resets it to 0.
    layout();
    refreshNumberOfAvailableBuddies();
}

void CarouselWidgetGroup::refreshItemsLevelState() {
    for (const auto& card : items) card->updateLevelState();
}

int32_t CarouselWidgetGroup::countAvailableBuddies(int32_t levelId, bool includeOffline) {
    // A buddy counts for every level number from 1 to the one reached.
    if (levelId < 1) return 0;
    int32_t count = 0;
    for (const auto& buddy : BuddyManager::getInstance().getBuddies()) {
        // A buddy at level 5 counts for ids 1 to 5 and not for 6.
        if ((buddy.online || includeOffline) && buddy.level >= levelId) ++count;
    }
    return count;
}

void CarouselWidgetGroup::refreshNumberOfAvailableBuddies() {
    // Passes the stored flag on again because cards just created by refreshItems have not received
    // it yet.
    setShowNumberOfAvailableBuddies(showNumberOfAvailableBuddies, includeOfflinePlayersInAvailableBuddies);
    if (!showNumberOfAvailableBuddies) return;
    for (const auto& card : items) {
        if (card->getLevel() == nullptr) continue;
        card->setNumberOfAvailableBuddies(countAvailableBuddies(card->getLevel()->id, includeOfflinePlayersInAvailableBuddies));
    }
}

}  // namespace brisora::ui::widgets::carousel
