/*
 * Builds a button from an image cell followed by a left-aligned label, and picks the image's
 * drawable anew on each draw. create() runs initialize(), which makes the image that draw() needs,
 * so a box that was only constructed must not be drawn. setStyle() keeps a typed pointer to the
 * style for that choice.
 */
#include "doz/scenes/scene2d/ui/CheckBox.h"

#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/utils/Align.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

CheckBox::CheckBox() = default;

std::shared_ptr<CheckBox> CheckBox::create(std::string_view text, std::shared_ptr<CheckBoxStyle> style) {
    auto box = std::make_shared<CheckBox>();
    box->initialize(text, std::move(style));
    return box;
}

std::shared_ptr<CheckBox> CheckBox::create(std::string_view text, Skin& skin) {
    return create(text, skin.get<CheckBoxStyle>());
}

std::shared_ptr<CheckBox> CheckBox::create(std::string_view text, Skin& skin, const std::string& styleName) {
    return create(text, skin.get<CheckBoxStyle>(styleName));
}

void CheckBox::initialize(std::string_view text, std::shared_ptr<CheckBoxStyle> style) {
    TextButton::initialize(text, style);
    getLabel()->setAlignment(doz::utils::Align::left);
    image = newImage();
    image->setDrawable(style->checkboxOff);
    // Emptying the children first lets the image take the cell before the label.
    clearChildren();
    imageCell = &add(image);
    add(getLabel());
    setSize(getPrefWidth(), getPrefHeight());
}

std::shared_ptr<Image> CheckBox::newImage() { return Image::create(nullptr, doz::utils::Scaling::none); }

void CheckBox::setStyle(std::shared_ptr<ButtonStyle> style) {
    auto boxStyle = std::dynamic_pointer_cast<CheckBoxStyle>(style);
    // The cast yields null for a null style as well as for another type, so one check refuses
    // both.
    if (boxStyle == nullptr) doz::utils::throwIllegalArgumentException("style must be a CheckBoxStyle.");
    TextButton::setStyle(std::move(style));
    // Changed only after the base has accepted the style, so a throw there leaves the old pointer
    // in place.
    this->style = std::move(boxStyle);
}

std::shared_ptr<utils::Drawable> CheckBox::getImageDrawable() {
    if (isDisabled()) {
        if (isChecked() && style->checkboxOnDisabled) return style->checkboxOnDisabled;
        // Also the fallback for a checked box without checkboxOnDisabled; the enabled drawables
        // are not tried, even if this one is null.
        return style->checkboxOffDisabled;
    }
    const bool over = isOver() && !isDisabled();
    // A checked, hovered box without checkboxOnOver shows checkboxOn, not checkboxOver.
    if (isChecked() && style->checkboxOn) return over && style->checkboxOnOver ? style->checkboxOnOver : style->checkboxOn;
    if (over && style->checkboxOver) return style->checkboxOver;
    return style->checkboxOff;
}

void CheckBox::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    image->setDrawable(getImageDrawable());
    TextButton::draw(batch, parentAlpha);
}

}  // namespace doz::scenes::scene2d::ui
