#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/widgets/carousel/CarouselWidget.h"

namespace brisora::ui::widgets::carousel {

class BetLevelPopupWidget;

/// The level carousel of the bet view: one bet popup under an open level; the focused level is
/// remembered in the settings ("bet_sel_level"). Made with create() (or initialize() after
/// constructing a subclass); the view derives to receive handleLevelStateChanged. Render thread
/// only.
class CarouselBetWidget : public CarouselWidget {
public:
    static constexpr int32_t ModeIndexBet = 0;

    CarouselBetWidget();
    ~CarouselBetWidget() override;
    static std::shared_ptr<CarouselBetWidget> create();
    using CarouselWidget::initialize;

    void dispose() override;
    std::vector<std::shared_ptr<CarouselPopupWidget>> createPopupWidgets(const Level& level) override;
    int32_t getInitialLevelId() override;
    void setInitialLevelId(int32_t levelId) override;
    int32_t getInitialPopupIndex() override { return 0; }
    void saveInitialPopupIndex(int32_t index) override;
    std::string getModeTitle(int32_t modeIndex) override;

    /// Called whenever the open bet popup's level state changes.
    virtual void handleLevelStateChanged() {}

    /// The open bet popup; null when no level is open.
    BetLevelPopupWidget* getBetPopup() const;

private:
    class Popup;

    std::vector<std::shared_ptr<CarouselPopupWidget>> widgets;
};

}  // namespace brisora::ui::widgets::carousel
