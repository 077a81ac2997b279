#pragma once

// The state pickers the text and image buttons share: the font colour and the image of the
// button's current state.

#include <memory>
#include <optional>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Button.h"

namespace doz::scenes::scene2d::ui::detail {

/// The first set colour of: disabled, pressed (checked first), over (checked or not), checked
/// (focused first, then over), focused, plain; null when the style leaves it unset.
template <typename Style>
const graphics::Color* stateFontColor(Button& button, const Style& style) {
    auto set = [](const std::optional<graphics::Color>& color) { return color ? &*color : nullptr; };
    if (button.isDisabled() && style.disabledFontColor) return set(style.disabledFontColor);
    if (button.isPressed()) {
        if (button.isChecked() && style.checkedDownFontColor) return set(style.checkedDownFontColor);
        if (style.downFontColor) return set(style.downFontColor);
    }
    if (button.isOver()) {
        if (button.isChecked()) {
            if (style.checkedOverFontColor) return set(style.checkedOverFontColor);
        } else if (style.overFontColor) {
            return set(style.overFontColor);
        }
    }
    const bool focused = button.hasKeyboardFocus();
    if (button.isChecked()) {
        if (focused && style.checkedFocusedFontColor) return set(style.checkedFocusedFontColor);
        if (style.checkedFontColor) return set(style.checkedFontColor);
        if (button.isOver() && style.overFontColor) return set(style.overFontColor);
    }
    if (focused && style.focusedFontColor) return set(style.focusedFontColor);
    return set(style.fontColor);
}

/// The first set image of: disabled, pressed (checked first), over (checked or not), checked
/// (then over), up.
template <typename Style>
std::shared_ptr<utils::Drawable> stateImage(Button& button, const Style& style) {
    if (button.isDisabled() && style.imageDisabled) return style.imageDisabled;
    if (button.isPressed()) {
        if (button.isChecked() && style.imageCheckedDown) return style.imageCheckedDown;
        if (style.imageDown) return style.imageDown;
    }
    if (button.isOver()) {
        if (button.isChecked()) {
            if (style.imageCheckedOver) return style.imageCheckedOver;
        } else if (style.imageOver) {
            return style.imageOver;
        }
    }
    if (button.isChecked()) {
        if (style.imageChecked) return style.imageChecked;
        if (button.isOver() && style.imageOver) return style.imageOver;
    }
    return style.imageUp;
}

}  // namespace doz::scenes::scene2d::ui::detail
