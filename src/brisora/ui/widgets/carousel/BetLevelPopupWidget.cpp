/*
 * Puts a stake slider and a target-score slider side by side, with the winnings of the two
 * selections above them, and stores the choice per level. Levels and variants come in through
 * handleLevelChange() and the variation listener, which hand them to both sliders. A slider's
 * change comes back through the nested Slider to selectionChanged(), which rewrites the label and
 * then calls onLevelStateChanged() for the owner. build() has to run before the sliders are used;
 * dispose() or the destructor takes the language listener off the global dispatcher.
 */
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"

namespace brisora::ui::widgets::carousel {

/// Both sliders: a new value refreshes the winnings and what the bet view offers.
class BetLevelPopupWidget::Slider : public BetLevelPopupSliderWidget {
public:
    explicit Slider(BetLevelPopupWidget& popup) : popup(popup) {}
    // After an animated selection this runs when the glide ends, so the winnings text changes as
    // the knob arrives, not at the tap.
    void onSelectedValueChanged() override { popup.selectionChanged(); }

private:
    BetLevelPopupWidget& popup;
};

/// Hands a new variant to both sliders. The score slider's entries are the variant's own, and a
/// variant may have none: the winnings and the start follow what is selected now.
class BetLevelPopupWidget::VariationListener : public CarouselPopupWidget::VariationChangeListener {
public:
    explicit VariationListener(BetLevelPopupWidget& popup) : popup(popup) {}
    void variationChanged(nubo::zindo::enums::ZindoVariation variation) override {
        popup.betSlider->setVariation(variation);
        popup.scoreSlider->setVariation(variation);
        // The sliders' own hook is tied to a change of index. If the score index stays 2 while the
        // entry behind it now has another win multiplier, this call still recomputes the winnings.
        popup.selectionChanged();
    }

private:
    BetLevelPopupWidget& popup;
};

BetLevelPopupWidget::BetLevelPopupWidget() = default;

BetLevelPopupWidget::~BetLevelPopupWidget() {
    // Covers a popup dropped without dispose(). The listener's lambda holds a raw `this`, so the
    // dispatcher must not keep it any longer; after dispose() the pointer is null and this step is
    // skipped.
    if (auto* dispatcher = global::Zindo::getEventDispatcher(); dispatcher != nullptr && languageChangeListener) {
        dispatcher->removeListener(languageChangeListener);
    }
}

std::shared_ptr<BetLevelPopupWidget> BetLevelPopupWidget::create() {
    auto popup = std::make_shared<BetLevelPopupWidget>();
    popup->build();
    return popup;
}

void BetLevelPopupWidget::build() {
    CarouselPopupWidget::build();
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font38,
                                                                              doz::graphics::Color::WHITE);
    if (global::Assets::texSemiTransparentRect) {
        style->background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16));
    }
    lblWinnings = doz::scenes::scene2d::ui::Label::create(global::Zindo::getText("BET_WINNINGS"), style);
    lblWinnings->setAlignment(doz::utils::Align::center);
    lblWinnings->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblWinnings);
    const auto variation = getVariation();
    // Both sliders stay in locals until they are configured. A value hook fired by setMode() or
    // setVariation() then finds the members null, and hasBetAndMultiplier() answers false; the
    // label it writes to already exists.
    auto bet = std::make_shared<Slider>(*this);
    bet->build();
    bet->setMode(BetLevelPopupSliderWidget::Mode::BET);
    bet->setVariation(variation);
    auto score = std::make_shared<Slider>(*this);
    score->build();
    score->setMode(BetLevelPopupSliderWidget::Mode::MULTIPLIER);
    score->setVariation(variation);
    betSlider = bet;
    scoreSlider = score;
    addActor(betSlider);
    addActor(scoreSlider);
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { updateWinningsText(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    // Added once both sliders are set, because variationChanged() dereferences them.
    variationChangeListener = std::make_shared<VariationListener>(*this);
    addVariationChangeListener(variationChangeListener);
    updateWinningsText();
    pack();
}

void BetLevelPopupWidget::dispose() {
    CarouselPopupWidget::dispose();
    cancelPendingActions();
    if (auto* dispatcher = global::Zindo::getEventDispatcher(); dispatcher != nullptr && languageChangeListener) {
        dispatcher->removeListener(languageChangeListener);
    }
    languageChangeListener = nullptr;
    if (variationChangeListener) removeVariationChangeListener(variationChangeListener);
    variationChangeListener = nullptr;
}

void BetLevelPopupWidget::handleLevelChange() {
    // Before build() has set the sliders this does nothing, so a level set too early reaches
    // neither them nor the owner's hook.
    if (!betSlider || !scoreSlider) return;
    betSlider->setLevel(getLevel());
    scoreSlider->setLevel(getLevel());
    // A locked level disables the sliders on top of the popup's own flag, which stays unchanged:
    // for a later unlocked level only `disabled` counts.
    const bool off = disabled || isLevelLocked();
    betSlider->setDisabled(off);
    scoreSlider->setDisabled(off);
    lblWinnings->setVisible(!isLevelLocked());
    onLevelStateChanged();
}

void BetLevelPopupWidget::setDisabled(bool isDisabled) {
    disabled = isDisabled;
    betSlider->setDisabled(isDisabled);
    scoreSlider->setDisabled(isDisabled);
    lblWinnings->setColor(isDisabled ? Utility::TINT_COLOR_DISABLED : doz::graphics::Color::WHITE);
}

void BetLevelPopupWidget::loadSettings() {
    const auto* level = getLevel();
    if (level == nullptr) return;
    const auto stored = gamesettings::Settings::getBetPopupSettings(level->id);
    // The variant goes first because the score entries belong to it, and the stored score index
    // refers to that variant's list. An index outside the list changes nothing, so a stored -1,
    // saved when nothing was selected, leaves the slider as it is.
    setVariation(stored.variation);
    betSlider->setSelectedIndex(stored.betIndex, false);
    scoreSlider->setSelectedIndex(stored.mulIndex, false);
}

void BetLevelPopupWidget::saveSettings() {
    const auto* level = getLevel();
    if (level == nullptr) return;
    gamesettings::Settings::BetPopupSettings stored;
    stored.levelId = level->id;
    stored.betIndex = betSlider->getSelectedIndex();
    stored.mulIndex = scoreSlider->getSelectedIndex();
    stored.variation = getVariation();
    gamesettings::Settings::setBetPopupSettings(stored);
}

std::optional<CarouselPopupWidget::Level::Bet> BetLevelPopupWidget::getSelectedBet() { return betSlider->getSelectedBet(); }

std::optional<CarouselPopupWidget::Level::Multiplier> BetLevelPopupWidget::getSelectedMultiplier() {
    return scoreSlider->getSelectedMultiplier();
}

bool BetLevelPopupWidget::hasBetAndMultiplier() const {
    return betSlider && scoreSlider && betSlider->getSelectedBet() && scoreSlider->getSelectedMultiplier();
}

void BetLevelPopupWidget::selectionChanged() {
    updateWinningsText();
    onLevelStateChanged();
}

void BetLevelPopupWidget::updateWinningsText() {
    if (!lblWinnings) return;
    // Without a stake and a target (the server offers none for this variant or level) there is
    // nothing to win here, and the label says so rather than showing a bare "Winnings:".
    if (!hasBetAndMultiplier()) {
        lblWinnings->setText(global::Zindo::getText("BET_NOT_AVAILABLE"));
        fitWinningsText();
        return;
    }
    const auto bet = betSlider->getSelectedBet();
    const auto multiplier = scoreSlider->getSelectedMultiplier();
    // A stake of 500 with a win multiplier of 3 gives 1500. The cast makes the product a double,
    // so a large stake cannot overflow an integer on the way.
    lblWinnings->setText(global::Zindo::getText("BET_WINNINGS") + " " +
                         Utility::getStringWithUnit(static_cast<double>(bet->value) * multiplier->win) + " *");
    fitWinningsText();
}

void BetLevelPopupWidget::fitWinningsText() {
    // The popup's own scale is restored before the text is measured, so shrinking does not build
    // up over repeated calls. The floor of 0.01 keeps the scale above zero while the popup has no
    // size.
    const float sx = std::max(0.01f, getWidth() / DESIGN_WIDTH);
    const float sy = std::max(0.01f, getHeight() / DESIGN_HEIGHT);
    if (std::fabs(lblWinnings->getFontScaleX() - sx) > 0.01f) lblWinnings->setFontScaleX(sx);
    if (std::fabs(lblWinnings->getFontScaleY() - sy) > 0.01f) lblWinnings->setFontScaleY(sy);
    // A text wider than the plate (the notice in some languages) shrinks to fit inside its
    // borders, both axes alike.
    const auto* background = lblWinnings->getStyle()->background.get();
    const float borders = background != nullptr ? background->getLeftWidth() + background->getRightWidth() : 0;
    const float room = lblWinnings->getWidth() - borders;
    const float wide = lblWinnings->getPrefWidth() - borders;
    if (room > 0 && wide > room) {
        // With borders of 32 in total, a label 332 wide has 300 of room. A preferred width of 432
        // means 400 of text, so f is 0.75 and a font scale of 1 becomes 0.75.
        const float f = room / wide;
        lblWinnings->setFontScale(lblWinnings->getFontScaleX() * f, lblWinnings->getFontScaleY() * f);
    }
}

void BetLevelPopupWidget::layout() {
    CarouselPopupWidget::layout();
    if (!betSlider || !scoreSlider) return;
    const float w = getWidth();
    const float h = getHeight();
    const float sx = std::max(0.01f, w / DESIGN_WIDTH);
    const float sy = std::max(0.01f, h / DESIGN_HEIGHT);
    // Both axes must exceed the minimum scale; otherwise the label and the sliders are hidden and
    // keep their old bounds. A locked level hides only the label.
    const bool visible = sx > getMinVisibilityScale() && sy > getMinVisibilityScale();
    lblWinnings->setVisible(visible && !isLevelLocked());
    betSlider->setVisible(visible);
    scoreSlider->setVisible(visible);
    if (!visible) return;
    const auto& r = getContentRect();
    if (lblWinnings->isVisible()) {
        const float height = std::min(sy * 70, r.height);
        lblWinnings->setBounds((w - r.width) / 2, (r.y + 380) * sy, r.width, height);
        fitWinningsText();
    }
    const float s = w * 0.62f * sy;
    const float width = s * BetLevelPopupSliderWidget::DESIGN_WIDTH / BetLevelPopupSliderWidget::DESIGN_HEIGHT;
    const float y = (r.y + 6) * sy;
    // The centres lie at 57 % of the left half and 43 % of the right half, equally far from the
    // middle. With r.x = 0 and r.width = 400 they are 114 and 286, each 86 from 200.
    betSlider->setBounds(r.x + 0.57f * (r.width / 2) - width / 2, y, width, s);
    scoreSlider->setBounds(r.x + r.width / 2 + 0.43f * (r.width / 2) - width / 2, y, width, s);
    betSlider->getTitleLabel().setVisible(true);
    scoreSlider->getTitleLabel().setVisible(true);
    // getTitleLabel() returns a reference, so shared_from_this() recovers the owning pointer.
    // Fitting both titles in one call lets them be treated as a group.
    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> titles{
        std::static_pointer_cast<doz::scenes::scene2d::ui::Label>(betSlider->getTitleLabel().shared_from_this()),
        std::static_pointer_cast<doz::scenes::scene2d::ui::Label>(scoreSlider->getTitleLabel().shared_from_this())};
    // The titles are as wide as their sliders, narrower than half the content: fitted to half the
    // content they would run into each other.
    Utility::adjustFontScale(titles, std::min(r.width / 2, width));
}

}  // namespace brisora::ui::widgets::carousel
