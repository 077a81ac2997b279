/*
 * Supplies the level carousel with one bet popup for an opened level and passes that popup's state
 * changes on to handleLevelStateChanged(). The popup is built on the game data's own level, and
 * the focused level is kept in the settings. The popup refers back to the carousel by reference,
 * so the carousel has to outlive its use.
 */
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::ui::widgets::carousel {

/// The bet popup of the carousel: its level-state changes reach the carousel's hook.
class CarouselBetWidget::Popup : public BetLevelPopupWidget {
public:
    explicit Popup(CarouselBetWidget& carousel) : carousel(carousel) {}
    void onLevelStateChanged() override { carousel.handleLevelStateChanged(); }

private:
    CarouselBetWidget& carousel;
};

CarouselBetWidget::CarouselBetWidget() : CarouselWidget(ViewMode::All) {}

CarouselBetWidget::~CarouselBetWidget() = default;

std::shared_ptr<CarouselBetWidget> CarouselBetWidget::create() {
    auto carousel = std::make_shared<CarouselBetWidget>();
    carousel->initialize();
    return carousel;
}

void CarouselBetWidget::dispose() {
    CarouselWidget::dispose();
    for (const auto& popup : widgets) {
        // The base's dispose() has already run and may have disposed the open popup; the check
        // avoids doing it twice.
        if (!popup->isDisposed()) popup->dispose();
    }
    widgets.clear();
}

std::vector<std::shared_ptr<CarouselPopupWidget>> CarouselBetWidget::createPopupWidgets(const Level& level) {
    widgets.clear();
    const auto data = global::Zindo::getGameData();
    const auto pictures = static_cast<int32_t>(global::Assets::texLevelPopupBackground.size());
    // The id also has to index a background picture: with 8 pictures, ids 0 to 7 can open.
    // Otherwise the list stays empty.
    if (!data || !data->levels || level.id < 0 || level.id >= pictures) return widgets;
    for (const auto& own : *data->levels) {
        if (own.id != level.id) continue;
        auto popup = std::make_shared<Popup>(*this);
        popup->build();
        // The level comes after build(), since handleLevelChange() ignores it while there are no
        // sliders.
        popup->setLevel(&own);
        widgets.push_back(popup);
        break;
    }
    return widgets;
}

int32_t CarouselBetWidget::getInitialLevelId() { return gamesettings::Settings::betModeLevelId; }

void CarouselBetWidget::setInitialLevelId(int32_t levelId) { gamesettings::Settings::betModeLevelId = levelId; }

void CarouselBetWidget::saveInitialPopupIndex(int32_t index) {
    // With a single popup there is no index to remember; another value than 0 is only logged.
    if (index != 0) nubo::core::logger::Log::e("Invalid index: " + std::to_string(index));
}

std::string CarouselBetWidget::getModeTitle(int32_t modeIndex) {
    if (modeIndex == ModeIndexBet) return global::Zindo::getText("BET_MODE_TITLE");
    nubo::core::logger::Log::e("Unhandled mode: " + std::to_string(modeIndex));
    return "";
}

BetLevelPopupWidget* CarouselBetWidget::getBetPopup() const {
    return dynamic_cast<BetLevelPopupWidget*>(getPopupWidget());
}

}  // namespace brisora::ui::widgets::carousel
