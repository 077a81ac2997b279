/*
 * Supplies level carousels for online play: one with a random-opponent popup, a buddy popup or
 * both, depending on the view mode, and one with a single play-and-wait popup. Both look up the
 * game data's own level before they create popups, and keep the focused level in the settings. In
 * the first, each popup gets a relay that reports a new variant to updateVariation(), which brings
 * the other popups into line. Relays are detached before the carousel lets go of them, so a popup
 * that lives longer cannot call back into it.
 */
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::ui::widgets::carousel {

using gamesettings::Settings;
using nubo::core::logger::Log;

namespace {

// The game data's own copy of the level, when the level may open: it has a popup picture.
const nubo::zindo::common::Level* carouselOpenableLevel(const nubo::zindo::common::Level& level) {
    const auto data = global::Zindo::getGameData();
    const auto pictures = static_cast<int32_t>(global::Assets::texLevelPopupBackground.size());
    // The id must also index a background picture: with 8 pictures, id 8 is refused even if the
    // game data has such a level.
    if (!data || !data->levels || level.id < 0 || level.id >= pictures) return nullptr;
    for (const auto& own : *data->levels) {
        // The pointer leads into the game data's level list, not to the caller's object, so it is
        // valid only as long as that list is unchanged.
        if (own.id == level.id) return &own;
    }
    return nullptr;
}

}  // namespace

/// Spreads a popup's new variant to every popup of the carousel.
class CarouselOnlineWidget::VariationRelay : public CarouselPopupWidget::VariationChangeListener {
public:
    explicit VariationRelay(CarouselOnlineWidget& carousel) : carousel(&carousel) {}
    // A popup may still hold the relay after the carousel has dropped it. With the pointer
    // cleared, a late variationChanged() does nothing.
    void detach() { carousel = nullptr; }
    void variationChanged(nubo::zindo::enums::ZindoVariation newVariation) override {
        if (carousel != nullptr) carousel->updateVariation(newVariation);
    }

private:
    CarouselOnlineWidget* carousel;
};

CarouselOnlineWidget::CarouselOnlineWidget(ViewMode viewMode)
    : CarouselWidget(viewMode), variation(Settings::DEFAULT_ZINDO_VARIATION) {}

CarouselOnlineWidget::~CarouselOnlineWidget() {
    // Needed when the carousel is destroyed without dispose(); after dispose() the list is empty.
    for (const auto& relay : relays) relay->detach();
}

std::shared_ptr<CarouselOnlineWidget> CarouselOnlineWidget::create(ViewMode viewMode) {
    auto carousel = std::make_shared<CarouselOnlineWidget>(viewMode);
    carousel->initialize();
    return carousel;
}

void CarouselOnlineWidget::dispose() {
    CarouselWidget::dispose();
    for (const auto& popup : widgets) {
        if (!popup->isDisposed()) popup->dispose();
    }
    widgets.clear();
    for (const auto& relay : relays) relay->detach();
    relays.clear();
}

bool CarouselOnlineWidget::showWithRandomPlayer() const {
    return getViewMode() == ViewMode::All || getViewMode() == ViewMode::WithRandomPlayer;
}

bool CarouselOnlineWidget::showWithBuddyPlayer() const {
    return getViewMode() == ViewMode::All || getViewMode() == ViewMode::WithBuddyPlayer;
}

std::vector<std::shared_ptr<CarouselPopupWidget>> CarouselOnlineWidget::createPopupWidgets(const Level& level) {
    widgets.clear();
    // The popups of the level opened before may still be alive, and their changes must no longer
    // alter this carousel's variant.
    for (const auto& relay : relays) relay->detach();
    relays.clear();
    const auto* own = carouselOpenableLevel(level);
    if (own == nullptr) return widgets;
    if (showWithRandomPlayer()) addPopupWidget(*own, OnlineLevelPopupWidget::create());
    if (showWithBuddyPlayer()) addPopupWidget(*own, WithBuddiesLevelPopupWidget::create(false));
    // New popups start with the variant the carousel remembers, so the choice carries over from
    // one opened level to the next.
    updateVariation(variation);
    return widgets;
}

void CarouselOnlineWidget::addPopupWidget(const Level& level, const std::shared_ptr<CarouselPopupWidget>& popup) {
    auto relay = std::make_shared<VariationRelay>(*this);
    // The relay is attached before the level is set, so a variant change raised by setLevel()
    // already updates `variation`. The popup is not in `widgets` yet; the updateVariation() call
    // in createPopupWidgets() then evens out all of them.
    popup->addVariationChangeListener(relay);
    relays.push_back(relay);
    popup->setLevel(&level);
    widgets.push_back(popup);
}

void CarouselOnlineWidget::updateVariation(nubo::zindo::enums::ZindoVariation newVariation) {
    Log::i("UpdateVariation: " + std::string(doz::utils::enumName(newVariation)));
    variation = newVariation;
    for (const auto& popup : widgets) {
        // A popup's change comes back here through its relay. Skipping popups that already have
        // the variant keeps them from notifying each other in turn.
        if (popup->getVariation() != newVariation) popup->setVariation(newVariation);
    }
}

int32_t CarouselOnlineWidget::getInitialLevelId() {
    // Each view mode remembers its own level, so browsing in one does not move the others.
    // setInitialLevelId() has to use the same mapping.
    switch (getViewMode()) {
        case ViewMode::WithRandomPlayer: return Settings::onlineWithRandomModeLevelId;
        case ViewMode::WithBuddyPlayer: return Settings::onlineWithBuddyModeLevelId;
        default: return Settings::onlineModeLevelId;
    }
}

void CarouselOnlineWidget::setInitialLevelId(int32_t levelId) {
    switch (getViewMode()) {
        case ViewMode::WithRandomPlayer: Settings::onlineWithRandomModeLevelId = levelId; break;
        case ViewMode::WithBuddyPlayer: Settings::onlineWithBuddyModeLevelId = levelId; break;
        default: Settings::onlineModeLevelId = levelId; break;
    }
}

int32_t CarouselOnlineWidget::getInitialPopupIndex() {
    // Only ViewMode::All holds two popups and so has a position to restore; the other modes start
    // at 0, their single popup.
    return getViewMode() == ViewMode::All ? Settings::onlineModePopupIndex : 0;
}

void CarouselOnlineWidget::saveInitialPopupIndex(int32_t index) {
    if (getViewMode() != ViewMode::All) return;
    if (index != ModeIndexOnline && index != ModeIndexWithBuddies) {
        Log::e("Invalid index: " + std::to_string(index));
        // An unknown index is logged and stored as 0, so the next start does not restore it.
        index = 0;
    }
    Settings::onlineModePopupIndex = index;
}

std::string CarouselOnlineWidget::getModeTitle(int32_t modeIndex) {
    // In the single-popup modes the title follows from the view mode alone and modeIndex is
    // ignored; only ViewMode::All needs the index to tell the two popups apart.
    if (getViewMode() == ViewMode::WithRandomPlayer) return global::Zindo::getText("ONLINE_TITLE");
    if (getViewMode() == ViewMode::WithBuddyPlayer) return global::Zindo::getText("WITH_BUDDY");
    if (modeIndex == ModeIndexOnline) return global::Zindo::getText("ONLINE_TITLE");
    if (modeIndex == ModeIndexWithBuddies) return global::Zindo::getText("WITH_BUDDY");
    Log::e("Unhandled mode: " + std::to_string(modeIndex));
    return "";
}

bool CarouselOnlineWidget::shouldShowNumberOfAvailableBuddies(int32_t modeIndex) {
    // In WithBuddyPlayer the only popup is the buddy one, so the answer is true whatever the
    // index.
    return getViewMode() == ViewMode::WithBuddyPlayer || modeIndex == ModeIndexWithBuddies;
}

// ---- play-and-wait

/// The play-and-wait popup of the carousel: a sent registration reaches the carousel's hook.
class CarouselPlayAndWaitWidget::Popup : public WithBuddiesLevelPopupWidget {
public:
    explicit Popup(CarouselPlayAndWaitWidget& carousel) : WithBuddiesLevelPopupWidget(true), carousel(carousel) {}
    // `accepted` is passed on unchanged; the popup takes no action of its own here on a refused
    // registration.
    void onAsyncMatchRegistrationSent(bool accepted) override { carousel.onMatchRegistrationSent(accepted); }

private:
    CarouselPlayAndWaitWidget& carousel;
};

CarouselPlayAndWaitWidget::CarouselPlayAndWaitWidget() : CarouselWidget(ViewMode::All) {}

CarouselPlayAndWaitWidget::~CarouselPlayAndWaitWidget() = default;

std::shared_ptr<CarouselPlayAndWaitWidget> CarouselPlayAndWaitWidget::create() {
    auto carousel = std::make_shared<CarouselPlayAndWaitWidget>();
    carousel->initialize();
    return carousel;
}

void CarouselPlayAndWaitWidget::dispose() {
    CarouselWidget::dispose();
    for (const auto& popup : widgets) {
        if (!popup->isDisposed()) popup->dispose();
    }
    widgets.clear();
}

std::vector<std::shared_ptr<CarouselPopupWidget>> CarouselPlayAndWaitWidget::createPopupWidgets(const Level& level) {
    // Only the carousel's own references are dropped here; popups are disposed in dispose() only
    // if they are still in this list.
    widgets.clear();
    const auto* own = carouselOpenableLevel(level);
    if (own == nullptr) return widgets;
    auto popup = std::make_shared<Popup>(*this);
    // Popup is constructed directly, not through a create() function, so build() has to be called
    // here before the level is set.
    popup->build();
    popup->setLevel(own);
    widgets.push_back(popup);
    return widgets;
}

int32_t CarouselPlayAndWaitWidget::getInitialLevelId() { return Settings::playAndWaitModeLevelId; }

void CarouselPlayAndWaitWidget::setInitialLevelId(int32_t levelId) { Settings::playAndWaitModeLevelId = levelId; }

void CarouselPlayAndWaitWidget::saveInitialPopupIndex(int32_t index) {
    if (index != 0) Log::e("Invalid index: " + std::to_string(index));
}

std::string CarouselPlayAndWaitWidget::getModeTitle(int32_t modeIndex) {
    if (modeIndex == ModeIndexPlayAndWait) return global::Zindo::getText("PLAY_AND_WAIT");
    Log::e("Unhandled mode: " + std::to_string(modeIndex));
    return "";
}

}  // namespace brisora::ui::widgets::carousel
