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

/// Both sliders: a new value refreshes the winnings.
class BetLevelPopupWidget::Slider : public BetLevelPopupSliderWidget {
public:
    explicit Slider(BetLevelPopupWidget& popup) : popup(popup) {}
    void onSelectedValueChanged() override { popup.updateWinningsText(); }

private:
    BetLevelPopupWidget& popup;
};

namespace {

/// Hands a new variant to both sliders.
class BetPopupVariationListener : public CarouselPopupWidget::VariationChangeListener {
public:
    BetPopupVariationListener(BetLevelPopupSliderWidget& bet, BetLevelPopupSliderWidget& score) : bet(bet), score(score) {}
    void variationChanged(nubo::zindo::enums::ZindoVariation variation) override {
        bet.setVariation(variation);
        score.setVariation(variation);
    }

private:
    BetLevelPopupSliderWidget& bet;
    BetLevelPopupSliderWidget& score;
};

}  // namespace

BetLevelPopupWidget::BetLevelPopupWidget() = default;

BetLevelPopupWidget::~BetLevelPopupWidget() {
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
    variationChangeListener = std::make_shared<BetPopupVariationListener>(*betSlider, *scoreSlider);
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
    if (!betSlider || !scoreSlider) return;
    betSlider->setLevel(getLevel());
    scoreSlider->setLevel(getLevel());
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

void BetLevelPopupWidget::updateWinningsText() {
    if (!lblWinnings) return;
    std::string text = global::Zindo::getText("BET_WINNINGS");
    const auto bet = betSlider ? betSlider->getSelectedBet() : std::nullopt;
    const auto multiplier = scoreSlider ? scoreSlider->getSelectedMultiplier() : std::nullopt;
    if (bet && multiplier) {
        text += " " + Utility::getStringWithUnit(static_cast<double>(bet->value) * multiplier->win) + " *";
    }
    lblWinnings->setText(text);
}

void BetLevelPopupWidget::layout() {
    CarouselPopupWidget::layout();
    if (!betSlider || !scoreSlider) return;
    const float w = getWidth();
    const float h = getHeight();
    const float sx = std::max(0.01f, w / DESIGN_WIDTH);
    const float sy = std::max(0.01f, h / DESIGN_HEIGHT);
    const bool visible = sx > getMinVisibilityScale() && sy > getMinVisibilityScale();
    lblWinnings->setVisible(visible && !isLevelLocked());
    betSlider->setVisible(visible);
    scoreSlider->setVisible(visible);
    if (!visible) return;
    const auto& r = getContentRect();
    if (lblWinnings->isVisible()) {
        const float height = std::min(sy * 70, r.height);
        lblWinnings->setBounds((w - r.width) / 2, (r.y + 380) * sy, r.width, height);
        if (std::fabs(lblWinnings->getFontScaleX() - sx) > 0.01f) lblWinnings->setFontScaleX(sx);
        if (std::fabs(lblWinnings->getFontScaleY() - sy) > 0.01f) lblWinnings->setFontScaleY(sy);
    }
    const float s = w * 0.62f * sy;
    const float width = s * BetLevelPopupSliderWidget::DESIGN_WIDTH / BetLevelPopupSliderWidget::DESIGN_HEIGHT;
    const float y = (r.y + 6) * sy;
    betSlider->setBounds(r.x + 0.57f * (r.width / 2) - width / 2, y, width, s);
    scoreSlider->setBounds(r.x + r.width / 2 + 0.43f * (r.width / 2) - width / 2, y, width, s);
    betSlider->getTitleLabel().setVisible(true);
    scoreSlider->getTitleLabel().setVisible(true);
    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> titles{
        std::static_pointer_cast<doz::scenes::scene2d::ui::Label>(betSlider->getTitleLabel().shared_from_this()),
        std::static_pointer_cast<doz::scenes::scene2d::ui::Label>(scoreSlider->getTitleLabel().shared_from_this())};
    // The titles are as wide as their sliders, narrower than half the content: fitted to half the
    // content they would run into each other.
    Utility::adjustFontScale(titles, std::min(r.width / 2, width));
}

}  // namespace brisora::ui::widgets::carousel
