/*
 * Builds tooltips whose contents are one label, and applies a style to that label and its
 * container. The overloads of create fill in a missing manager or style and end in the last one,
 * which constructs the tooltip empty and then has initialize add the label and the style. A
 * tooltip must pass through initialize before use, because the constructor sets neither. A later
 * setStyle restyles the same label in place.
 */
#include "doz/scenes/scene2d/ui/TextTooltip.h"

#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/TooltipManager.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, std::shared_ptr<TextTooltipStyle> style) {
    return create(text, TooltipManager::getInstance(), std::move(style));
}

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, Skin& skin) {
    return create(text, skin.get<TextTooltipStyle>());
}

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, Skin& skin, const std::string& styleName) {
    return create(text, skin.get<TextTooltipStyle>(styleName));
}

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, std::shared_ptr<TooltipManager> manager, Skin& skin) {
    return create(text, std::move(manager), skin.get<TextTooltipStyle>());
}

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, std::shared_ptr<TooltipManager> manager, Skin& skin,
                                                 const std::string& styleName) {
    return create(text, std::move(manager), skin.get<TextTooltipStyle>(styleName));
}

std::shared_ptr<TextTooltip> TextTooltip::create(std::string_view text, std::shared_ptr<TooltipManager> manager,
                                                 std::shared_ptr<TextTooltipStyle> style) {
    auto tooltip = std::make_shared<TextTooltip>(std::move(manager));
    tooltip->initialize(text, std::move(style));
    return tooltip;
}

void TextTooltip::initialize(std::string_view text, std::shared_ptr<TextTooltipStyle> style) {
    // The label needs the style, so a missing one is refused before anything is made.
    if (style == nullptr) doz::utils::throwNullPointerException("style cannot be null");
    // The label goes in before setStyle runs, because setStyle sets wrapping on whatever label the
    // container holds. Calling the virtual newLabel here and not in the constructor lets an
    // override in a subclass take effect.
    setActor(newLabel(text, style->label));
    setStyle(std::move(style));
}

std::shared_ptr<Label> TextTooltip::newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style) {
    return Label::create(text, std::move(style));
}

void TextTooltip::setStyle(std::shared_ptr<TextTooltipStyle> style) {
    // Checked before anything is assigned, so a refused style leaves the current one in force.
    if (style == nullptr) doz::utils::throwNullPointerException("style cannot be null");
    this->style = std::move(style);
    container->setBackground(this->style->background);
    container->maxWidth(this->style->wrapWidth);
    // One number drives three settings: a wrapWidth of 200 caps the container at 200 and turns on
    // both fill and label wrapping, while 0 turns both off.
    const bool wrap = this->style->wrapWidth != 0;
    container->fill(wrap);
    // The tooltip is constructed with null contents, so there may be no label to restyle.
    if (Label* label = getActor()) {
        label->setStyle(this->style->label);
        label->setWrap(wrap);
    }
}

void TextTooltip::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<TextTooltipStyle>(style, "style must be a TextTooltipStyle."));
}

}  // namespace doz::scenes::scene2d::ui
