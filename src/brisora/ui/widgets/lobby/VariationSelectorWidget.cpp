/*
 * Shows the rule variants as a row of equal cells and keeps one selection among them. Taps and
 * outside calls both end in the two-argument setSelectedVariation, which stores the choice,
 * re-checks the buttons, tells the listeners of a real change and lays out again. Button creation,
 * click listeners and the first selection run in that order in build, each relying on the step
 * before.
 */
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"

#include <algorithm>
#include <string>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Enums.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::lobby {

VariationSelectorWidget::VariationSelectorWidget() : variation(gamesettings::Settings::DEFAULT_ZINDO_VARIATION) {}

VariationSelectorWidget::~VariationSelectorWidget() = default;

std::shared_ptr<VariationSelectorWidget> VariationSelectorWidget::create() {
    auto selector = std::make_shared<VariationSelectorWidget>();
    selector->build();
    return selector;
}

void VariationSelectorWidget::build() {
    createButtons();
    setClickListeners();
    // Forced because the constructor already stored this value; an unforced call would return
    // early and leave no button checked.
    setSelectedVariation(gamesettings::Settings::DEFAULT_ZINDO_VARIATION, true);
    pack();
}

// Old buttons are taken out first, so a repeated call does not double the row. New buttons have no
// click listeners until setClickListeners runs.
void VariationSelectorWidget::createButtons() {
    for (const auto& data : buttons) data.button->remove();
    buttons.clear();
    // This order is also the order from left to right.
    for (const auto kind : {ZindoVariation::Standard, ZindoVariation::Maxi, ZindoVariation::American}) {
        if (auto data = createButton(kind)) buttons.push_back(*data);
    }
    for (const auto& data : buttons) {
        data.button->setChecked(false);
        addActor(data.button);
    }
    calculatePrefSizes();
}

std::optional<VariationSelectorWidget::ButtonData> VariationSelectorWidget::createButton(ZindoVariation kind) {
    std::shared_ptr<doz::graphics::g2d::TextureRegion> region;
    switch (kind) {
        case ZindoVariation::Standard: region = global::Assets::texBtnZindoStandard; break;
        case ZindoVariation::Maxi: region = global::Assets::texBtnZindoMaxi; break;
        case ZindoVariation::American: region = global::Assets::texBtnZindoAmerican; break;
    }
    // A variant without a texture is logged and left out; the remaining buttons then share the
    // full width.
    if (!region) {
        nubo::core::logger::Log::e("No texture for variation: " + std::string(doz::utils::enumName(kind)));
        return std::nullopt;
    }
    auto plain = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    // Halves each colour channel and keeps the alpha, which gives the darker look of an unchecked
    // button.
    style->imageUp = plain->tint(doz::graphics::Color(0.5f, 0.5f, 0.5f, 1.0f));
    style->imageChecked = plain;
    return ButtonData{doz::scenes::scene2d::ui::ImageButton::create(style), kind};
}

void VariationSelectorWidget::setClickListeners() {
    for (const auto& data : buttons) {
        // A raw pointer, because the button holds the listener and a shared pointer inside it
        // would keep the button alive forever.
        auto* button = data.button.get();
        const auto kind = data.variation;
        button->addListener(detail::LobbyClickListener::create([this, button, kind] {
            // A refused tap selects the current variant again, which undoes the button's own toggle.
            setSelectedVariation(InputGuard::canAcceptUserInput(button) ? kind : variation, true);
        }));
    }
}

// Every cell is as wide as the widest button: widths of 100, 120 and 110 give a preferred width of
// 360, not 330.
void VariationSelectorWidget::calculatePrefSizes() {
    float width = 0;
    float height = 0;
    for (const auto& data : buttons) {
        width = std::max(width, data.button->getPrefWidth() * data.button->getScaleX());
        height = std::max(height, data.button->getPrefHeight() * data.button->getScaleY());
    }
    prefWidth = static_cast<float>(buttons.size()) * width;
    prefHeight = height;
}

bool VariationSelectorWidget::addVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener) {
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool VariationSelectorWidget::removeVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener) {
    if (!listener) return false;
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

void VariationSelectorWidget::dispose() { listeners.clear(); }

// force repeats the checking and layout for the current variant, which a tap on the checked button
// needs because it has just toggled itself off. It does not make listeners hear of an unchanged
// value. The member is written before they are told, so getSelectedVariation already gives them
// the new variant.
void VariationSelectorWidget::setSelectedVariation(ZindoVariation selected, bool force) {
    if (selected == variation && !force) return;
    const bool changed = selected != variation;
    variation = selected;
    for (const auto& data : buttons) data.button->setChecked(data.variation == selected, false);
    if (changed) {
        // A listener may register or remove listeners while it is told.
        const auto snapshot = listeners;
        // The copied shared pointers keep each listener alive through the loop; one removed during
        // the round is still told this time.
        for (const auto& listener : snapshot) listener->variationChanged(selected);
    }
    layout();
}

void VariationSelectorWidget::setEnlargeSelectedVariation(bool enlarge) {
    if (enlarge == enlargeSelected) return;
    enlargeSelected = enlarge;
    calculatePrefSizes();
    layout();
}

// Affects the buttons only; setSelectedVariation still works from code.
void VariationSelectorWidget::setDisabled(bool disabled) {
    for (const auto& data : buttons) data.button->setDisabled(disabled);
}

void VariationSelectorWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    // Also keeps the division below from dividing by zero.
    if (buttons.empty()) return;
    const float cellWidth = getWidth() / static_cast<float>(buttons.size());
    const float height = getHeight();
    float x = 0;
    for (const auto& data : buttons) {
        auto& button = *data.button;
        if (enlargeSelected && data.variation == variation) {
            Utility::setImageButtonSize(button, cellWidth * 1.06f, height * 1.06f);
            // Centres the larger button on its cell, so its size must be set first. With cells of
            // 100, a middle button 106 wide starts at 97 and ends at 203, reaching 3 into each
            // neighbour. The extra height is not centred, as y stays 0.
            button.setPosition(x - (button.getWidth() - cellWidth) / 2, 0);
        } else {
            Utility::setImageButtonSize(button, cellWidth, height);
            button.setPosition(x, 0);
        }
        x += cellWidth;
    }
}

}  // namespace brisora::ui::widgets::lobby
