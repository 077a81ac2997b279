#pragma once

#include <memory>
#include <optional>

#include "brisora/ui/widgets/carousel/BetLevelPopupSliderWidget.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"

namespace brisora::ui::widgets::carousel {

/// The level popup of the bet carousel: the variant selector, a bet slider and a target-score
/// slider side by side, and above them the possible winnings (stake × the score's win
/// multiplier). The bet view starts the game with the level, the variant and the two selections;
/// the choice is remembered per level. Made with create() (or build() after constructing a
/// subclass). Render thread only.
class BetLevelPopupWidget : public CarouselPopupWidget {
public:
    BetLevelPopupWidget();
    ~BetLevelPopupWidget() override;
    static std::shared_ptr<BetLevelPopupWidget> create();
    /// The base's children, then the winnings and the two sliders; run once after construction.
    void build();

    void layout() override;
    void dispose() override;
    void handleLevelChange() override;
    void setDisabled(bool disabled) override;
    /// Nothing is ever pending: true.
    bool cancelPendingActions() override { return true; }
    void setInitialState() override {}
    void loadSettings() override;
    void saveSettings() override;

    /// The bet slider's stake, whatever the balance: the start check asks for the chips missing.
    virtual std::optional<Level::Bet> getSelectedBet();
    virtual std::optional<Level::Multiplier> getSelectedMultiplier();
    /// Whether both sliders have an entry selected: a bet game can be started with them. A level
    /// without bets, or a variant without targets of the level, has none.
    bool hasBetAndMultiplier() const;
    /// Called after each level-state update, and when the selection changed (a slider's value or
    /// the variant), since whether the game can start follows it.
    virtual void onLevelStateChanged() {}

    BetLevelPopupSliderWidget& getBetSlider() const { return *betSlider; }
    BetLevelPopupSliderWidget& getScoreSlider() const { return *scoreSlider; }
    doz::scenes::scene2d::ui::Label& getWinningsLabel() const { return *lblWinnings; }

private:
    class Slider;
    class VariationListener;

    void selectionChanged();
    void updateWinningsText();
    /// The label's font at the popup's scale, shrunk when its text is wider than the plate.
    void fitWinningsText();

    bool disabled = false;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblWinnings;
    std::shared_ptr<BetLevelPopupSliderWidget> betSlider, scoreSlider;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<VariationChangeListener> variationChangeListener;
};

}  // namespace brisora::ui::widgets::carousel
