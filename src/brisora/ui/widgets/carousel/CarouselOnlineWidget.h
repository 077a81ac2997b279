#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/widgets/carousel/CarouselWidget.h"

namespace brisora::ui::widgets::carousel {

/// The level carousel of the online views: under an open level the random-opponent popup (view
/// modes All and WithRandomPlayer) and the live with-buddies popup (All and WithBuddyPlayer),
/// both on one rule variant. The focused level is remembered per view mode; the page only in
/// mode All. The cards count online buddies on the buddy page. Made with create() (or
/// initialize() after constructing a subclass). Render thread only.
class CarouselOnlineWidget : public CarouselWidget {
public:
    static constexpr int32_t ModeIndexOnline = 0;
    static constexpr int32_t ModeIndexWithBuddies = 1;

    explicit CarouselOnlineWidget(ViewMode viewMode);
    ~CarouselOnlineWidget() override;
    static std::shared_ptr<CarouselOnlineWidget> create(ViewMode viewMode);
    using CarouselWidget::initialize;

    void dispose() override;
    std::vector<std::shared_ptr<CarouselPopupWidget>> createPopupWidgets(const Level& level) override;
    int32_t getInitialLevelId() override;
    void setInitialLevelId(int32_t levelId) override;
    int32_t getInitialPopupIndex() override;
    void saveInitialPopupIndex(int32_t index) override;
    std::string getModeTitle(int32_t modeIndex) override;
    bool shouldShowNumberOfAvailableBuddies(int32_t modeIndex) override;

    nubo::zindo::enums::ZindoVariation getVariation() const { return variation; }

private:
    class VariationRelay;

    bool showWithRandomPlayer() const;
    bool showWithBuddyPlayer() const;
    void addPopupWidget(const Level& level, const std::shared_ptr<CarouselPopupWidget>& popup);
    void updateVariation(nubo::zindo::enums::ZindoVariation variation);

    nubo::zindo::enums::ZindoVariation variation;
    std::vector<std::shared_ptr<CarouselPopupWidget>> widgets;
    std::vector<std::shared_ptr<VariationRelay>> relays;
};

/// The level carousel of the play-and-wait view: a with-buddies popup in play-and-wait mode under
/// an open level; the cards count every buddy, online or not. The focused level is remembered
/// ("paw_sel_level"). Made with create() (or initialize() after constructing a subclass). Render
/// thread only.
class CarouselPlayAndWaitWidget : public CarouselWidget {
public:
    static constexpr int32_t ModeIndexPlayAndWait = 0;

    CarouselPlayAndWaitWidget();
    ~CarouselPlayAndWaitWidget() override;
    static std::shared_ptr<CarouselPlayAndWaitWidget> create();
    using CarouselWidget::initialize;

    void dispose() override;
    std::vector<std::shared_ptr<CarouselPopupWidget>> createPopupWidgets(const Level& level) override;
    int32_t getInitialLevelId() override;
    void setInitialLevelId(int32_t levelId) override;
    int32_t getInitialPopupIndex() override { return 0; }
    void saveInitialPopupIndex(int32_t index) override;
    std::string getModeTitle(int32_t modeIndex) override;
    bool shouldShowNumberOfAvailableBuddies(int32_t) override { return true; }
    bool shouldIncludeOfflinePlayersInAvailableBuddies() override { return true; }

    /// After a play-and-wait registration: true when the player took the confirmation's accept.
    virtual void onMatchRegistrationSent(bool accepted) { (void)accepted; }

private:
    class Popup;

    std::vector<std::shared_ptr<CarouselPopupWidget>> widgets;
};

}  // namespace brisora::ui::widgets::carousel
