/*
 * Runs a vertical strip of level cards and the change between choosing a level and showing its
 * popups. Drawing drives trackScrolling, which first centres the remembered level, then snaps the
 * strip to a card whenever a movement ends. A tap on the centred card replaces the strip with a
 * header card and a row of popups side by side; closing plays this backwards and disposes them.
 * Both changes are timed actions guarded by switchingMode, and their last step clears that flag.
 * initialize must run before layout or drawing, which use the widgets it creates.
 */
#include "brisora/ui/widgets/carousel/CarouselWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::carousel {

/// The strip of the carousel: taps reach the carousel once the start-up centring has ended.
class CarouselWidget::Strip : public CarouselWidgetGroup {
public:
    explicit Strip(CarouselWidget& carousel) : carousel(carousel) {}
    void itemClicked(CarouselWidgetItem& card) override {
        if (carousel.itemClickEnabled) carousel.onItemClicked(card);
    }

private:
    // A plain reference, because the carousel itself holds the strip through widgetGroup; a shared
    // pointer back would keep both alive.
    CarouselWidget& carousel;
};

/// The header card of an open level: a tap closes the level.
class CarouselWidget::HeaderCard : public CarouselWidgetItem {
public:
    explicit HeaderCard(CarouselWidget& carousel) : carousel(carousel) {}
    void onClicked(CarouselWidgetItem&) override { carousel.switchToLevelSelectionMode(); }

private:
    CarouselWidget& carousel;
};

namespace {

using doz::scenes::scene2d::actions::Actions;
using nubo::core::logger::Log;

}  // namespace

CarouselWidget::CarouselWidget(ViewMode viewMode) : viewMode(viewMode) {}

// The delayed actions capture this together with a weak token of the alive flag. Clearing the flag
// and letting the token expire makes a late action return before it touches the carousel.
CarouselWidget::~CarouselWidget() {
    *alive = false;
    removeGlobalEventListeners();
}

// Runs after construction because it calls virtual methods such as getInitialLevelId, which would
// not reach a subclass from this constructor. The scroll pane comes first, since the arrow and
// label code reads it, and retranslateUI comes last, since it needs the labels and the strip.
void CarouselWidget::initialize() {
    switchingMode = false;
    createScrollPane();
    createInfoLabels();
    if (viewMode == ViewMode::All) createArrowButtons();
    updateArrowsVisibility();
    addGlobalEventListeners();
    loadSettings();
    retranslateUI();
}

void CarouselWidget::createScrollPane() {
    auto strip = std::make_shared<Strip>(*this);
    widgetGroup = strip;
    scrollPane = doz::scenes::scene2d::ui::ScrollPane::create(widgetGroup);
    strip->build();
    // Horizontal scrolling is off and vertical scrolling stays on; the rest of the class
    // accordingly follows scrollY alone.
    scrollPane->setScrollingDisabled(true, false);
    scrollPane->setOverscroll(false, false);
    addActor(scrollPane);
}

void CarouselWidget::createInfoLabels() {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font38,
                                                                              doz::graphics::Color::WHITE);
    // The labels are added after the scroll pane and lie over it. Being untouchable, they let
    // drags and taps through to the cards.
    for (auto* label : {&topInfoLabel, &bottomInfoLabel}) {
        *label = doz::scenes::scene2d::ui::Label::create("", style);
        (*label)->setAlignment(doz::utils::Align::center);
        (*label)->setWrap(true);
        (*label)->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(*label);
    }
}

// The buttons are created in view mode All alone and stay null otherwise, which is why the layout
// and visibility code checks them.
void CarouselWidget::createArrowButtons() {
    arrowButtonLeft = Utility::createImageButton(global::Assets::texArrowLeft);
    arrowButtonLeft->addListener(detail::LobbyClickListener::create([this] {
        if (InputGuard::canAcceptUserInput(arrowButtonLeft.get())) navigatePopups(true);
    }));
    arrowButtonRight = Utility::createImageButton(global::Assets::texArrowRight);
    arrowButtonRight->addListener(detail::LobbyClickListener::create([this] {
        if (InputGuard::canAcceptUserInput(arrowButtonRight.get())) navigatePopups(false);
    }));
    addActor(arrowButtonLeft);
    addActor(arrowButtonRight);
}

void CarouselWidget::addGlobalEventListeners() {
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    buddyListChangedListener = events::LambdaEventListener<events::BuddyListChangedEvent>::create(
        [this](const events::BuddyListChangedEvent&) { refreshNumberOfAvailableBuddies(); });
    levelInfosReceivedListener = events::LambdaEventListener<events::LevelInfosReceivedEvent>::create(
        [this](const events::LevelInfosReceivedEvent&) { refreshNumberOfAvailableBuddies(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(buddyListChangedListener);
        dispatcher->addListener(levelInfosReceivedListener);
    }
}

// dispose and the destructor both come here; nulling the pointers makes the second call do
// nothing.
void CarouselWidget::removeGlobalEventListeners() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (buddyListChangedListener) dispatcher->removeListener(buddyListChangedListener);
        if (levelInfosReceivedListener) dispatcher->removeListener(levelInfosReceivedListener);
    }
    languageChangeListener = nullptr;
    buddyListChangedListener = nullptr;
    levelInfosReceivedListener = nullptr;
}

// Only reads the values. The strip is moved later by trackScrolling, and the popup index is
// checked against the real number of popups when a level opens.
void CarouselWidget::loadSettings() {
    initialLevelId = getInitialLevelId();
    currentPopupIndex = getInitialPopupIndex();
}

// With no card in the centre the level id passed on is 0, which trackScrolling treats as nothing
// to centre when it comes back as the initial level.
void CarouselWidget::saveSettings() {
    setInitialLevelId(getFocusedLevel());
    saveInitialPopupIndex(currentPopupIndex);
    gamesettings::Settings::save();
}

// Returns null during the opening and closing animations, even though the header card exists then.
// Callers therefore see a level only while it is fully open.
const CarouselWidget::Level* CarouselWidget::getSelectedLevel() const {
    if (switchingMode || !selectedItem) return nullptr;
    return selectedItem->getLevel();
}

// Asks the current popup first; if it refuses to drop its pending actions, the level stays open.
void CarouselWidget::closeLevelPopupWidget() {
    if (currentPopupWidget && currentPopupWidget->cancelPendingActions()) switchToLevelSelectionMode();
}

CarouselWidgetItem* CarouselWidget::getCenteredItem() { return widgetGroup->getItemAt(scrollPane->getVisualScrollY()); }

std::optional<doz::math::Rectangle> CarouselWidget::getCenteredItemRect() {
    auto* item = getCenteredItem();
    if (item == nullptr) return std::nullopt;
    return widgetGroup->getCenteredTopRectForItem(item);
}

// Returns 0 both when no card is centred and when the centred card has no level.
int32_t CarouselWidget::getFocusedLevel() {
    auto* item = getCenteredItem();
    return item != nullptr && item->getLevel() != nullptr ? item->getLevel()->id : 0;
}

// Recounts for the header card of an open level and does nothing while no level is open.
void CarouselWidget::refreshNumberOfAvailableBuddies() {
    if (!selectedItem || selectedItem->getLevel() == nullptr) return;
    selectedItem->setNumberOfAvailableBuddies(CarouselWidgetGroup::countAvailableBuddies(
        selectedItem->getLevel()->id, shouldIncludeOfflinePlayersInAvailableBuddies()));
}

void CarouselWidget::updateCurrentModeState() {
    updateShowNumberOfAvailableBuddies();
    onUpdateCurrentModeState();
}

// The answer depends on the popup in front, so this runs again after each popup switch. The strip
// and the header are both told, because the header is a separate card outside the strip.
void CarouselWidget::updateShowNumberOfAvailableBuddies() {
    const bool show = shouldShowNumberOfAvailableBuddies(currentPopupIndex);
    widgetGroup->setShowNumberOfAvailableBuddies(show, shouldIncludeOfflinePlayersInAvailableBuddies());
    if (selectedItem) selectedItem->setShowNumberOfAvailableBuddies(show);
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    // The casts serve this log line alone; no behaviour depends on the concrete class.
    Log::d(std::string("ShowNumberOfAvailableBuddies: ") + flag(show) + ". Bet: " +
           flag(dynamic_cast<const CarouselBetWidget*>(this) != nullptr) +
           ". Online: " + flag(dynamic_cast<const CarouselOnlineWidget*>(this) != nullptr) +
           ". PlayAndWait: " + flag(dynamic_cast<const CarouselPlayAndWaitWidget*>(this) != nullptr));
}

// Nulling selectedItem makes a later recount return early. The popups store their own settings on
// the way out, but the focused level and popup index are not written here; saveSettings does that.
void CarouselWidget::dispose() {
    widgetGroup->dispose();
    if (selectedItem) {
        selectedItem->dispose();
        selectedItem->remove();
        selectedItem = nullptr;
    }
    disposePopupWidgets();
    removeGlobalEventListeners();
}

// Each popup saves before it is disposed, while its controls can still be read. Runs on closing,
// before another opening and on disposal, and an empty list is fine.
void CarouselWidget::disposePopupWidgets() {
    for (const auto& popup : popupWidgets) {
        popup->saveSettings();
        popup->dispose();
    }
    popupWidgets.clear();
    currentPopupWidget = nullptr;
}

void CarouselWidget::retranslateUI() {
    topInfoLabel->setText(global::Zindo::getText("CAROUSEL_MESSAGE_TOP"));
    bottomInfoLabel->setText(global::Zindo::getText("CAROUSEL_MESSAGE_BOTTOM"));
    // Must follow the new texts, because whether the hint fits depends on its words.
    updateInfoLabelsGeometry();
}

void CarouselWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    WidgetGroup::draw(batch, parentAlpha);
    trackScrolling();
}

// Polls the scroll pane once per drawn frame. Until the first centring ends, it only steers
// towards the remembered level; afterwards it watches for the end of a drag or fling and for a new
// card reaching the middle.
void CarouselWidget::trackScrolling() {
    if (!initialLevelSet) {
        if (initialLevelId == 0) {
            initialLevelSettingFinished();
        } else if (getFocusedLevel() == initialLevelId) {
            initialLevelSettingFinished();
        } else if (auto rect = widgetGroup->getCenteredTopRectForLevel(initialLevelId)) {
            // Repeated in each frame until the wanted card is the centred one. A level without a
            // rectangle ends the attempt instead, so that taps do not stay disabled.
            scrollPane->scrollTo(rect->x, rect->y, rect->width, rect->height, true, true);
        } else {
            Log::w("No rectangle found for level " + std::to_string(initialLevelId));
            initialLevelSettingFinished();
        }
    } else {
        // Taken before the flags are updated, so the frame in which movement stops can be
        // recognised. A drag that turns into a fling within one frame goes from panning to
        // flinging, counts as still moving and causes no snap; when the fling ends, the snap
        // follows.
        const bool wasMoving = flinging || panning;
        if (scrollPane->isFlinging() != flinging) {
            flinging = !flinging;
            Log::d(std::string("Flinging: ") + (flinging ? "true" : "false"));
        }
        if (scrollPane->isPanning() != panning) {
            panning = !panning;
            Log::d(std::string("Panning : ") + (panning ? "true" : "false"));
        }
        const bool moving = flinging || panning;
        auto* centered = getCenteredItem();
        const auto rect = widgetGroup->getCenteredTopRectForItem(centered);
        if (wasMoving && !moving && centered != nullptr) {
            const auto name = global::Zindo::getLevelName(centered->getLevel());
            Log::d("Scrolling to: " + name);
            if (rect) {
                scrollPane->scrollTo(rect->x, rect->y, rect->width, rect->height, true, true);
            } else {
                Log::e("No rectangle found for: " + name);
            }
        }
        // Plays one click per newly centred card. lastCenteredItem changes only after the sound,
        // so the test repeats each frame until the card's middle is within half a unit of the
        // slot's middle, and then stays quiet. The subtraction treats rect->y as the upper edge of
        // the slot.
        if (centered != nullptr && centered != lastCenteredItem && rect) {
            const float centre = centered->getY() + centered->getHeight() / 2;
            const float slotCentre = rect->y - rect->height / 2;
            if (std::fabs(centre - slotCentre) < 0.5f) {
                global::Zindo::playSoundCarouselClick();
                lastCenteredItem = centered;
            }
        }
    }
    updateVisualScrollPosition(false);
    updateInfoLabelsVisibility();
}

void CarouselWidget::initialLevelSettingFinished() {
    initialLevelSet = true;
    itemClickEnabled = true;
    // Counts the starting card as already announced, so the first centring ends without a click
    // sound.
    lastCenteredItem = getCenteredItem();
}

// Skips the strip update while the scroll position stands still. layout forces it, because a new
// size changes the cards' places even at the same scroll position.
void CarouselWidget::updateVisualScrollPosition(bool force) {
    const float v = scrollPane->getVisualScrollY();
    if (force || std::fabs(visualScrollY - v) > 0.001f) {
        widgetGroup->setCenterPosition(v);
        visualScrollY = v;
    }
}

void CarouselWidget::updateInfoLabelsVisibility() {
    // Without a card (no levels yet) the hint has nothing to point at and no place to stand in.
    updateInfoLabelVisibility(*topInfoLabel, !switchingMode && scrollPane->isVisible() && scrollPane->isTopEdge() &&
                                                 getCenteredItem() != nullptr && topInfoFits);
    updateInfoLabelVisibility(*bottomInfoLabel, false);
}

void CarouselWidget::updateInfoLabelVisibility(doz::scenes::scene2d::ui::Label& label, bool visible) {
    // This is called in every drawn frame; without the early return a new fade would be added each
    // time.
    if (label.isVisible() == visible) return;
    if (visible) {
        auto color = label.getColor();
        // The fade-in starts from full transparency, whatever alpha an earlier fade left behind.
        color.a = 0;
        label.setColor(color);
        label.addAction(Actions::fadeIn(0.8f));
        label.setVisible(true);
    } else {
        label.addAction(Actions::fadeOut(0.5f));
        label.setVisible(false);
    }
}

void CarouselWidget::updateInfoLabelsGeometry() {
    const auto rect = getCenteredItemRect();
    if (!rect) return;
    // The rooms above and below the middle card, inside the carousel: a hint never stands over
    // the view's title. Its words shrink to the room, and without room enough it is not shown.
    const float height = std::max(0.0f, getHeight() / 2 - rect->height / 2);
    // In a carousel 600 high with a card 200 high, the room is 300 - 100 = 200 units, so the top
    // hint covers 400 to 600. A card taller than the carousel gives 0, and the hint is then held
    // back.
    topInfoLabel->setBounds(0, getHeight() - height, getWidth(), height);
    bottomInfoLabel->setBounds(0, 0, getWidth(), height);
    Utility::fitWrappedText(*topInfoLabel, MIN_HINT_SCALE);
    // The text may still be too tall at the smallest permitted font scale; the hint is then left
    // out.
    topInfoFits = height > 0 && topInfoLabel->getPrefHeight() <= height;
}

void CarouselWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    scrollPane->setSize(getWidth(), getHeight());
    // Lays out the strip at once, so that the scroll position and card rectangles read below
    // belong to the new size.
    scrollPane->validate();
    updateVisualScrollPosition(true);
    updateInfoLabelsGeometry();
    layoutArrows();
    // Repositions an open level only after a real change of size, and not during an animation,
    // whose actions are still moving the same widgets.
    if (selectedItem && !switchingMode && (openedWidth != getWidth() || openedHeight != getHeight())) placeOpenLevel();
}

void CarouselWidget::placeOpenLevel() {
    // The carousel took another size (the screen turned) while a level is open: the header and
    // the popups go where opening would have put them at this size.
    openedWidth = getWidth();
    openedHeight = getHeight();
    const float w = widgetGroup->getFullItemWidth();
    const float h = widgetGroup->getFullItemHeight();
    if (w <= 0 || h <= 0) return;
    const float x = (getWidth() - w) / 2;
    // The header keeps half the card's height at the top edge. With a carousel 600 high and a card
    // 200 high it covers 500 to 600, while the rectangle remembered for closing starts at 200 and
    // has the full height.
    const float top = getHeight() - h / 2;
    selectedItemCenteredRect = doz::math::Rectangle(x, getHeight() / 2 - h / 2, w, h);
    selectedItem->setBounds(x, top, w, h / 2);
    for (size_t i = 0; i < popupWidgets.size(); ++i) {
        auto& popup = *popupWidgets[i];
        const auto place = fitPopup(getWidth(), top, popupBaseWidth(w), popup.getPrefWidth(), popup.getPrefHeight());
        popup.setScale(place.scale);
        // Popups stand one carousel width apart around the current one: at width 800 with index 1
        // in front, the offsets are -800, 0 and 800.
        popup.setBounds(place.x + getWidth() * static_cast<float>(static_cast<int32_t>(i) - currentPopupIndex), place.y,
                        place.width, place.height);
    }
}

// Arrows need a fully open level with at least two popups, and one towards a missing neighbour
// stays hidden: with two popups and index 0, just the right arrow shows. The layout call is needed
// because layoutArrows skips hidden buttons.
void CarouselWidget::updateArrowsVisibility() {
    if (viewMode != ViewMode::All || !arrowButtonLeft || !arrowButtonRight) return;
    const auto count = static_cast<int32_t>(popupWidgets.size());
    const bool shown = !switchingMode && !scrollPane->isVisible() && count >= 2 && currentPopupWidget != nullptr;
    arrowButtonLeft->setVisible(shown && currentPopupIndex > 0);
    arrowButtonRight->setVisible(shown && currentPopupIndex < count - 1);
    layoutArrows();
}

void CarouselWidget::layoutArrows() {
    if (arrowButtonLeft && arrowButtonLeft->isVisible()) {
        arrowButtonLeft->setBounds(-12, 0, arrowButtonLeft->getPrefWidth(), getHeight());
    }
    if (arrowButtonRight && arrowButtonRight->isVisible()) {
        const float width = arrowButtonRight->getPrefWidth();
        arrowButtonRight->setBounds(getWidth() - width + 12, 0, width, getHeight());
    }
}

void CarouselWidget::onItemClicked(CarouselWidgetItem& item) {
    const auto rect = widgetGroup->getCenteredTopRectForItem(&item);
    if (!rect) return;
    const auto centered = getCenteredItemRect();
    const auto name = global::Zindo::getLevelName(item.getLevel());
    // Equal rectangles mean the tapped card is the one in the middle. Any other card is first
    // scrolled there, and a second tap opens it.
    if (centered && centered->equals(*rect)) {
        Log::i("(Center item) : " + name);
        switchToLevelSelectedMode(item);
    } else {
        Log::i("(Side item) : " + name);
        scrollPane->scrollTo(rect->x, rect->y, rect->width, rect->height, true, true);
    }
}

// Opens a level in two equal steps: the header moves to the top edge, then the popups unfold
// beneath it. switchingMode is set only once there are popups to show, so an empty list leaves the
// strip usable.
void CarouselWidget::switchToLevelSelectedMode(CarouselWidgetItem& item) {
    if (switchingMode || item.getLevel() == nullptr) return;
    disposePopupWidgets();
    // A copy, so the header and popups are set up from a level that does not depend on the card's
    // own.
    const Level level = *item.getLevel();
    popupWidgets = createPopupWidgets(level);
    if (popupWidgets.empty()) return;
    switchingMode = true;
    const auto count = static_cast<int32_t>(popupWidgets.size());
    // The remembered index may not fit the popups of this view: index 1 with a single popup
    // becomes 0.
    if (currentPopupIndex < 0 || currentPopupIndex >= count) currentPopupIndex = 0;
    currentPopupWidget = popupWidgets[static_cast<size_t>(currentPopupIndex)];
    if (selectedItem) {
        selectedItem->dispose();
        selectedItem->remove();
        Log::w("SelectedItem != null");
    }
    for (const auto& popup : popupWidgets) popup->loadSettings();

    auto header = std::make_shared<HeaderCard>(*this);
    header->build();
    selectedItem = header;
    // Turns the card's place in the strip into one in the carousel. The result is the gap above
    // the card, which for a centred card equals the gap below and so serves as y. For a strip 1000
    // high scrolled by 300, a card at y 300 with height 200 gives 1000 - 300 - 300 - 200 = 200, as
    // it should in a carousel 600 high.
    selectedItemCenteredRect = doz::math::Rectangle(
        item.getX(), widgetGroup->getHeight() - scrollPane->getScrollY() - item.getY() - item.getHeight(),
        item.getWidth(), item.getHeight());
    header->setLevel(&level);
    header->setBounds(selectedItemCenteredRect->x, selectedItemCenteredRect->y, selectedItemCenteredRect->width,
                      selectedItemCenteredRect->height);
    header->setShowNumberOfAvailableBuddies(item.isShowNumberOfAvailableBuddies());
    header->setNumberOfAvailableBuddies(item.getNumberOfAvailableBuddies());
    addActor(header);

    const float wc = getWidth();
    openedWidth = wc;
    openedHeight = getHeight();
    const float w = header->getWidth();
    const float h = header->getHeight();
    const float top = getHeight() - h / 2;
    header->addAction(Actions::parallel(Actions::moveTo(item.getX(), top, MOVE_DURATION),
                                        Actions::sizeTo(w, h / 2, MOVE_DURATION)));
    for (int32_t i = 0; i < count; ++i) {
        auto& popup = *popupWidgets[static_cast<size_t>(i)];
        const auto place = fitPopup(wc, top, popupBaseWidth(w), popup.getPrefWidth(), popup.getPrefHeight());
        const float x = place.x + wc * static_cast<float>(i - currentPopupIndex);
        popup.setVisible(false);
        popup.setScale(place.scale);
        // Starts with no height at the middle of the header's final place and is inserted below
        // the scroll pane and header in drawing order, so the popup seems to slide out from behind
        // the header.
        popup.setSize(place.width, 0);
        popup.setPosition(x, top + h / 4);
        addActorBefore(scrollPane.get(), popupWidgets[static_cast<size_t>(i)]);
        const bool current = i == currentPopupIndex;
        // The delay lets the header arrive first. The neighbours move to their places too but stay
        // invisible until a popup switch.
        popup.addAction(Actions::sequence(
            Actions::delay(MOVE_DURATION),
            Actions::parallel(Actions::visible(current), Actions::moveTo(x, place.y, MOVE_DURATION),
                              Actions::sizeTo(place.width, place.height, MOVE_DURATION))));
    }
    std::weak_ptr<bool> token = alive;
    // Runs when both steps are over. The flag is cleared before the hooks, so getSelectedLevel
    // already returns the opened level to them.
    addAction(Actions::sequence(Actions::delay(2 * MOVE_DURATION), Actions::run([this, token] {
        const auto live = token.lock();
        if (!live || !*live) return;
        switchingMode = false;
        updateCurrentModeState();
        updateArrowsVisibility();
        onSelectedLevelChanged();
        onSelectedPopupChanged();
    })));
    scrollPane->setVisible(false);
    // Sets the buddy display at once for the opening header; the closing action repeats it when
    // the popups are in place.
    updateCurrentModeState();
    global::Zindo::playSoundCarouselOpen();
}

float CarouselWidget::popupBaseWidth(float headerWidth) const {
    // A card kept narrower than the strip, to stand whole in a short carousel, gives its popups
    // the size a card as wide as the strip would: the size their layouts show their controls at.
    // fitPopup draws them smaller where the room under the header is short.
    const float full = widgetGroup->getFullItemWidth();
    // With a strip 800 wide and full cards 500 wide, a header of 500 gives 800. A card width of 0,
    // before the strip has a size, returns the header width and avoids the division.
    return full > 0 ? headerWidth * widgetGroup->getWidth() / full : headerWidth;
}

// Width and height stay unscaled, so the popup lays out its controls for the larger size and is
// merely drawn smaller. A base width of 800 and a 524 × 626 popup give about 720 × 860. With the
// header at 500 the room is 540, so the scale is about 0.63, unless MIN_POPUP_SCALE is larger, and
// y comes to 0.
CarouselWidget::PopupPlace CarouselWidget::fitPopup(float carouselWidth, float headerTop, float headerWidth,
                                                    float prefWidth, float prefHeight) {
    PopupPlace place;
    place.width = 0.9f * headerWidth;
    place.height = prefWidth > 0 ? place.width * prefHeight / prefWidth : 0;
    // The popup's top edge lies 40 units above the header's bottom edge; from there down to the
    // carousel's bottom is all the room it has. A taller popup is drawn smaller, whole (never
    // at scale 0, which would leave its touches nowhere to go).
    const float room = headerTop + 40;
    if (place.height > room) place.scale = std::max(MIN_POPUP_SCALE, room / place.height);
    place.x = carouselWidth / 2 - place.scale * place.width / 2;
    place.y = headerTop + 40 - place.scale * place.height;
    return place;
}

// Closes in the reverse order: popups fold up, then the header returns to the centre. A call
// during either animation is ignored.
void CarouselWidget::switchToLevelSelectionMode() {
    if (switchingMode) return;
    switchingMode = true;
    for (const auto& popup : popupWidgets) {
        // Drops unfinished moves, which would otherwise compete with the closing ones.
        popup->clearActions();
        // Raising y by the drawn height while the height shrinks to 0 keeps the upper edge in
        // place, so the popup folds up towards the header.
        popup->addAction(Actions::parallel(
            Actions::moveTo(popup->getX(), popup->getY() + popup->getHeight() * popup->getScaleY(), MOVE_DURATION),
            Actions::sizeTo(popup->getWidth(), 0, MOVE_DURATION)));
    }
    // Without popups the header starts back at once and the final step comes one duration earlier.
    const float popupTime = popupWidgets.empty() ? 0 : MOVE_DURATION;
    if (selectedItem && selectedItemCenteredRect) {
        const auto& rect = *selectedItemCenteredRect;
        selectedItem->clearActions();
        selectedItem->addAction(Actions::sequence(
            Actions::delay(popupTime), Actions::parallel(Actions::moveTo(rect.x, rect.y, MOVE_DURATION),
                                                         Actions::sizeTo(rect.width, rect.height, MOVE_DURATION))));
    }
    std::weak_ptr<bool> token = alive;
    addAction(Actions::sequence(Actions::delay(popupTime + MOVE_DURATION), Actions::run([this, token] {
        const auto live = token.lock();
        if (!live || !*live) return;
        // The strip returns when the header has reached the remembered rectangle, so the real card
        // takes its place without a jump. The popups leave the stage before they save their
        // settings and are disposed.
        scrollPane->setVisible(true);
        if (selectedItem) selectedItem->remove();
        for (const auto& popup : popupWidgets) popup->remove();
        disposePopupWidgets();
        if (selectedItem) selectedItem->dispose();
        selectedItem = nullptr;
        currentPopupWidget = nullptr;
        switchingMode = false;
    })));
    updateArrowsVisibility();
    // switchingMode is still set here, so a hook asking getSelectedLevel gets null at the start of
    // the closing.
    onSelectedLevelChanged();
    global::Zindo::playSoundCarouselOpen();
}

void CarouselWidget::navigatePopups(bool back) {
    if (!currentPopupWidget) {
        Log::e("No currentPopupWidget!");
        return;
    }
    int32_t index = -1;
    for (size_t i = 0; i < popupWidgets.size(); ++i) {
        if (popupWidgets[i] == currentPopupWidget) index = static_cast<int32_t>(i);
    }
    // A step back from index 0 gives -1 and one forward from the last gives the list size; both
    // are refused below.
    const int32_t next = back ? index - 1 : index + 1;
    if (next < 0 || next >= static_cast<int32_t>(popupWidgets.size())) {
        Log::e("Index out of bounds: " + std::to_string(next));
        return;
    }
    setCurrentPopup(next, true);
}

// Invalid requests are logged and leave the state as it is. A valid one records the new popup
// immediately, while hooks and arrows wait for the end of the slide.
void CarouselWidget::setCurrentPopup(int32_t index, bool animate) {
    if (popupWidgets.empty()) {
        Log::e("No popup widgets!");
        return;
    }
    if (index < 0 || index >= static_cast<int32_t>(popupWidgets.size())) {
        Log::e("Index out of bounds: " + std::to_string(index));
        return;
    }
    if (!currentPopupWidget) {
        Log::e("No current popup widget!");
        return;
    }
    if (index == currentPopupIndex) {
        Log::i("Popup widget " + std::to_string(index) + " is already set.");
        return;
    }
    const bool back = index < currentPopupIndex;
    currentPopupIndex = index;
    currentPopupWidget = popupWidgets[static_cast<size_t>(index)];
    // Hidden for the length of the slide: the targets are computed from the current x, so another
    // tap halfway would start from unfinished positions. Both buttons must exist, which makes view
    // mode All a precondition.
    arrowButtonLeft->setVisible(false);
    arrowButtonRight->setVisible(false);
    // The whole row moves by one width, which suits the step to a neighbour that navigatePopups
    // requests. At width 800, going from 0 to 1 takes popup 0 from 0 to -800 and popup 1 from 800
    // to 0.
    const float shift = back ? getWidth() : -getWidth();
    const float duration = animate ? MOVE_DURATION : 0;
    for (const auto& popup : popupWidgets) {
        // The outgoing and incoming popups must both be seen during the slide; the final action
        // hides the rest again.
        popup->setVisible(true);
        popup->addAction(Actions::moveTo(popup->getX() + shift, popup->getY(), duration));
    }
    std::weak_ptr<bool> token = alive;
    // Even without animation the ending goes through this action, so callers must not expect the
    // hook or the arrows to be updated when the method returns.
    addAction(Actions::sequence(Actions::delay(duration), Actions::run([this, token] {
        const auto live = token.lock();
        if (!live || !*live) return;
        for (const auto& popup : popupWidgets) popup->setVisible(popup == currentPopupWidget);
        updateCurrentModeState();
        updateArrowsVisibility();
        onSelectedPopupChanged();
    })));
}

}  // namespace brisora::ui::widgets::carousel
