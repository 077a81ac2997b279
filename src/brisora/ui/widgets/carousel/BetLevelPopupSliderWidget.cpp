/*
 * Shows the bets or multipliers of a level as rows of labels beside a vertical bar, with a knob at
 * the selected row. A new level, variation or mode goes through updateData(), which rebuilds the
 * labels together with a reversed copy of the entries, so that one index addresses both. Taps on a
 * label or the bar and the value setters all end in setSelectedIndex(), which stores the index and
 * moves the knob. A changed choice is reported through onSelectedValueChanged() after the knob has
 * moved, which for a glide means at its end.
 */
#include "brisora/ui/widgets/carousel/BetLevelPopupSliderWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::carousel {

namespace {

using doz::scenes::scene2d::ui::Label;
using nubo::core::logger::Log;

/// The bar's tap: the entry at the tapped height.
class StakeBarTapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    StakeBarTapListener(BetLevelPopupSliderWidget& slider, std::function<void(int32_t)> select)
        : slider(slider), select(std::move(select)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float y) override {
        if (!InputGuard::canAcceptUserInput(&slider.getBar())) return;
        const auto count = static_cast<int32_t>(slider.getLeftLabels().size());
        if (count == 0) return;
        // The tap height is local to the bar and so is compared with the bar's own height.
        select(BetLevelPopupSliderWidget::indexAt(y, slider.getBar().getHeight(), count));
    }

private:
    BetLevelPopupSliderWidget& slider;
    std::function<void(int32_t)> select;
};

// Leaves a scale that is already within 0.001 of the wanted one alone, so repeated layouts do not
// set it again.
void setStakeFontScale(Label& label, float x, float y) {
    if (std::fabs(label.getFontScaleX() - x) > 0.001f) label.setFontScaleX(x);
    if (std::fabs(label.getFontScaleY() - y) > 0.001f) label.setFontScaleY(y);
}

}  // namespace

void BetLevelPopupSliderWidget::LabelClickListener::clicked(doz::scenes::scene2d::InputEvent&, float, float) {
    // Animated but not forced, so a tap on the row already selected does nothing.
    slider.setSelectedIndex(index, true, false);
}

BetLevelPopupSliderWidget::BetLevelPopupSliderWidget() : variation(gamesettings::Settings::DEFAULT_ZINDO_VARIATION) {}

BetLevelPopupSliderWidget::~BetLevelPopupSliderWidget() = default;

std::shared_ptr<BetLevelPopupSliderWidget> BetLevelPopupSliderWidget::create() {
    auto slider = std::make_shared<BetLevelPopupSliderWidget>();
    // The children must exist before a level is set, because updateData() writes to the title
    // without a null check.
    slider->build();
    return slider;
}

void BetLevelPopupSliderWidget::build() {
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    auto bar = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texVerticalSliderBar);
    style->imageUp = bar;
    style->imageDisabled = bar->tint(Utility::TINT_COLOR_DISABLED);
    btnSlider = doz::scenes::scene2d::ui::ImageButton::create(style);
    // A first position in design units; layout() sets it again with the current scale.
    btnSlider->setPosition(74, 0);
    addActor(btnSlider);
    imgSlider = doz::scenes::scene2d::ui::Image::create(global::Assets::texSliderButton);
    // Taps on the knob pass through to the bar beneath it, which then selects by height.
    imgSlider->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    imgSlider->setPosition(76, 10);
    addActor(imgSlider);
    lblTitle = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font38, doz::graphics::Color::WHITE));
    lblTitle->setAlignment(doz::utils::Align::center);
    lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblTitle);
    btnSlider->addListener(std::make_shared<StakeBarTapListener>(*this, [this](int32_t index) {
        setSelectedIndex(index, true, false);
    }));
}

// Cuts the bar into equal bands, counted from the bottom. With height 332 and 4 entries a band is
// 83 high, so a tap at 200 gives 2.4 and thus index 2. A tap right at the top edge gives 4 and is
// clamped to 3. Without entries or a positive height the result is -1, which setSelectedIndex()
// ignores.
int32_t BetLevelPopupSliderWidget::indexAt(float tapY, float barHeight, int32_t count) {
    if (count <= 0 || !(barHeight > 0)) return -1;
    const int32_t index = doz::utils::f2i(tapY / (barHeight / static_cast<float>(count)));
    return std::clamp(index, 0, count - 1);
}

// Keeps a copy, so the caller's level may go away afterwards. With null the rows on display stay
// as they are, since updateData() returns early without a level.
void BetLevelPopupSliderWidget::setLevel(const Level* newLevel) {
    if (newLevel == nullptr) {
        level.reset();
    } else {
        level = *newLevel;
    }
    updateData();
}

void BetLevelPopupSliderWidget::setVariation(ZindoVariation newVariation) {
    variation = newVariation;
    updateData();
}

void BetLevelPopupSliderWidget::setMode(Mode newMode) {
    mode = newMode;
    updateData();
}

void BetLevelPopupSliderWidget::updateData() {
    if (!level) return;
    lblTitle->setText(global::Zindo::getText(mode == Mode::BET ? "BET_POPUP_BET_TITLE" : "BET_POPUP_SCORE_TITLE"));
    updateLabels();
}

// Labels and entry copies go together, as they share one index. The selected index is kept so that
// updateLabels() can hold on to the same row.
void BetLevelPopupSliderWidget::clearLabels() {
    for (const auto& label : lstLeft) label->remove();
    for (const auto& label : lstRight) label->remove();
    lstLeft.clear();
    lstRight.clear();
    bets.reset();
    multipliers.reset();
}

void BetLevelPopupSliderWidget::updateLabels() {
    clearLabels();
    int32_t count = 0;
    if (mode == Mode::BET && level->bets && !level->bets->empty()) {
        // Rows are stacked from the bottom up, so the reversed copy puts the level's first entry
        // at the top: bets 100, 200, 500 become index 0 = 500, 1 = 200 and 2 = 100.
        bets.emplace(level->bets->rbegin(), level->bets->rend());
        count = static_cast<int32_t>(bets->size());
        lstLeft = createLabels(count, true);
        for (int32_t i = 0; i < count; ++i) {
            lstLeft[static_cast<size_t>(i)]->setText(Utility::getStringWithUnit((*bets)[static_cast<size_t>(i)].value));
        }
    } else if (mode == Mode::MULTIPLIER && level->multipliers && !level->multipliers->empty()) {
        std::vector<Level::Multiplier> matching;
        for (auto it = level->multipliers->rbegin(); it != level->multipliers->rend(); ++it) {
            // Multipliers without conditions are left out, so the score can be read below without
            // another check.
            if (it->conditions && it->conditions->variation == variation) matching.push_back(*it);
        }
        if (!matching.empty()) {
            multipliers = std::move(matching);
            count = static_cast<int32_t>(multipliers->size());
            lstLeft = createLabels(count, true);
            lstRight = createLabels(count, false);
            for (int32_t i = 0; i < count; ++i) {
                const auto& multiplier = (*multipliers)[static_cast<size_t>(i)];
                lstLeft[static_cast<size_t>(i)]->setText(std::to_string(multiplier.conditions->score));
                lstRight[static_cast<size_t>(i)]->setText(
                    "x " + Utility::getTrimmedDecimalNumberString(doz::utils::doubleToString(multiplier.win)));
            }
        }
    }
    // Has to come before the selection, which reads the knob's target height from the label's
    // position.
    layoutLabels();
    // With no entry there is nothing selected: no knob, which would otherwise stand wherever the
    // last list left it (over the title).
    imgSlider->setVisible(count > 0);
    // An index that still fits the new list is kept, even though another entry may now stand in
    // that row.
    if (count == 0) {
        selectedIndex = -1;
    } else if (selectedIndex == -1 || selectedIndex >= count) {
        // A shorter list than the one the index was chosen in (another variant) falls back to the
        // top entry, as a first display does, so the getters never read past the list.
        selectedIndex = -1;
        setSelectedIndex(count - 1, false, true);
    }
    // Fresh labels start out white and touchable, so a disabled slider has to disable them again.
    if (disabled) setDisabled(true);
}

std::vector<std::shared_ptr<Label>> BetLevelPopupSliderWidget::createLabels(int32_t count, bool left) {
    const auto style = std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE);
    std::vector<std::shared_ptr<Label>> labels;
    for (int32_t i = 0; i < count; ++i) {
        auto label = Label::create("Label", style);
        label->setAlignment(left ? doz::utils::Align::right : doz::utils::Align::left);
        addActor(label);
        // The row number is fixed in the listener when the label is made, which is why a changed
        // list gets new labels instead of reused ones.
        label->addListener(std::make_shared<LabelClickListener>(*this, i));
        labels.push_back(label);
    }
    return labels;
}

void BetLevelPopupSliderWidget::layoutLabels() {
    layoutLabels(lstLeft, true);
    layoutLabels(lstRight, false);
}

void BetLevelPopupSliderWidget::layoutLabels(const std::vector<std::shared_ptr<Label>>& labels, bool left) {
    const auto n = static_cast<int32_t>(labels.size());
    if (n == 0) return;
    // Spreads rows 40 high between 28 and 318 in design units. Four rows leave 332 - 42 - 160 =
    // 130, or 43.3 per gap, and so start at 28, 111.3, 194.7 and 278. A single row stands at 28
    // and uses no gap. The gap stays positive for up to seven rows.
    float gap = 332.0f - 42.0f - 40.0f * static_cast<float>(n);
    if (n >= 2) gap /= static_cast<float>(n - 1);
    const float x = left ? 0.0f : 140.0f;
    for (int32_t i = 0; i < n; ++i) {
        auto& label = *labels[static_cast<size_t>(i)];
        label.setBounds(scaleX * x, scaleY * (28 + static_cast<float>(i) * (40 + gap)), scaleX * 80, scaleY * 40);
        // The selected row is written a tenth larger.
        const float f = i == selectedIndex ? 1.1f : 1.0f;
        setStakeFontScale(label, scaleX * f, scaleY * f);
    }
}

// An index outside the rows, including the -1 of an empty list, is logged and ignored. With force,
// the current index is accepted again, which layout() needs to put the knob back on its row after
// a change of size.
void BetLevelPopupSliderWidget::setSelectedIndex(int32_t index, bool animate, bool force) {
    if (index < 0 || index >= static_cast<int32_t>(lstLeft.size())) {
        Log::d("Index = " + std::to_string(index));
        return;
    }
    const bool changed = index != selectedIndex;
    if (!changed && !force) return;
    selectedIndex = index;
    // The knob moves only up and down; its x is set by layout(). Its lower edge goes 16 design
    // units below that of the label, so row 0 at 28 puts it at 12.
    const float targetX = imgSlider->getX();
    const float targetY = lstLeft[static_cast<size_t>(index)]->getY() + scaleY * -16.0f;
    // A glide to this same row is under way and will bring the knob there itself.
    if (!changed && sliderMoving) return;
    if (std::fabs(imgSlider->getX() - targetX) <= 0.001f && std::fabs(imgSlider->getY() - targetY) <= 0.001f) return;
    if (animate) {
        using doz::scenes::scene2d::actions::Actions;
        // While this is set, layout() leaves the knob's height to the glide.
        sliderMoving = true;
        imgSlider->addAction(Actions::sequence(Actions::moveTo(targetX, targetY, 0.2f),
                                               Actions::run([this, changed] { endGlide(changed); })));
    } else {
        imgSlider->setPosition(targetX, targetY);
        if (changed) onSelectedValueChanged();
    }
}

void BetLevelPopupSliderWidget::endGlide(bool changed) {
    // Laid out only now, so the new row grows when the knob arrives and not when it sets off.
    layoutLabels();
    // Cleared before the callback, so that a layout set off by the callback can place the knob
    // again.
    sliderMoving = false;
    if (changed) onSelectedValueChanged();
}

// Needs BET mode and a level with bets, or it logs an error and changes nothing. Both id and value
// must match; among equal entries the lowest row wins. The knob glides there as after a tap.
void BetLevelPopupSliderWidget::setSelectedValue(const Level::Bet& bet) {
    if (mode != Mode::BET) {
        Log::e("Invalid mode!");
        return;
    }
    if (!bets) {
        Log::e("No bets set!");
        return;
    }
    const auto found = std::find_if(bets->begin(), bets->end(),
                                    [&bet](const Level::Bet& own) { return own.id == bet.id && own.value == bet.value; });
    if (found == bets->end()) {
        Log::e("Bet not found!");
        return;
    }
    Log::i("Setting bet: " + std::to_string(bet.value));
    setSelectedIndex(static_cast<int32_t>(found - bets->begin()), true, false);
}

// The counterpart for MULTIPLIER mode, matched by id and win. Only multipliers of the current
// variation can be found, as the others were filtered out when the rows were built.
void BetLevelPopupSliderWidget::setSelectedValue(const Level::Multiplier& multiplier) {
    if (mode != Mode::MULTIPLIER) {
        Log::e("Invalid mode!");
        return;
    }
    if (!multipliers) {
        Log::e("No multipliers set!");
        return;
    }
    const auto found = std::find_if(multipliers->begin(), multipliers->end(), [&multiplier](const Level::Multiplier& own) {
        return own.id == multiplier.id && own.win == multiplier.win;
    });
    if (found == multipliers->end()) {
        Log::e("Multiplier not found!");
        return;
    }
    Log::i("Setting multiplier: " + doz::utils::doubleToString(multiplier.win));
    setSelectedIndex(static_cast<int32_t>(found - multipliers->begin()), true, false);
}

// Empty in the other mode, without bets or with nothing selected. During a glide it already
// returns the new bet, because the index is stored before the knob moves.
std::optional<BetLevelPopupSliderWidget::Level::Bet> BetLevelPopupSliderWidget::getSelectedBet() const {
    if (mode != Mode::BET || !bets || selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(bets->size())) {
        return std::nullopt;
    }
    return (*bets)[static_cast<size_t>(selectedIndex)];
}

std::optional<BetLevelPopupSliderWidget::Level::Multiplier> BetLevelPopupSliderWidget::getSelectedMultiplier() const {
    if (mode != Mode::MULTIPLIER || !multipliers || selectedIndex < 0 ||
        selectedIndex >= static_cast<int32_t>(multipliers->size())) {
        return std::nullopt;
    }
    return (*multipliers)[static_cast<size_t>(selectedIndex)];
}

// Stops taps only: setSelectedIndex() does not look at the flag, so code can still change the
// selection. The flag is stored for updateLabels(), which applies it to rows built later.
void BetLevelPopupSliderWidget::setDisabled(bool isDisabled) {
    disabled = isDisabled;
    const auto color = isDisabled ? Utility::TINT_COLOR_DISABLED : doz::graphics::Color::WHITE;
    lblTitle->setColor(color);
    btnSlider->setDisabled(isDisabled);
    imgSlider->setColor(isDisabled ? Utility::TINT_COLOR_DISABLED : doz::graphics::Color::WHITE);
    const auto touchable = isDisabled ? doz::scenes::scene2d::Touchable::disabled : doz::scenes::scene2d::Touchable::enabled;
    for (const auto* list : {&lstLeft, &lstRight}) {
        for (const auto& label : *list) {
            label->setColor(color);
            label->setTouchable(touchable);
        }
    }
}

void BetLevelPopupSliderWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    // The lower limit keeps the scales above zero while the widget has no size yet.
    scaleX = std::max(0.01f, getWidth() / DESIGN_WIDTH);
    scaleY = std::max(0.01f, getHeight() / DESIGN_HEIGHT);
    lblTitle->setBounds(0, scaleY * 332, getWidth(), scaleY * 40);
    Utility::setImageButtonSize(*btnSlider, scaleX * 68, scaleY * 332);
    btnSlider->setPosition(scaleX * 74, 0);
    // Keeps the knob's current height, which may belong to a running glide.
    imgSlider->setBounds(scaleX * 76, imgSlider->getY(), scaleX * imgSlider->getPrefWidth(),
                         scaleY * imgSlider->getPrefHeight());
    // The rows must be in their new places before the knob is aligned with one of them.
    layoutLabels();
    if (!sliderMoving) setSelectedIndex(selectedIndex, false, true);
    if (imgSlider->getY() < 0) imgSlider->setY(0);
    layoutLabels();
}

}  // namespace brisora::ui::widgets::carousel
