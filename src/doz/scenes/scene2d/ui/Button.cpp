/*
 * Builds and draws a clickable table with a checked state. The create() overloads attach the click
 * listener and, except for the one without arguments, also apply a style and set the preferred
 * size. A click toggles the state through setChecked(), where the button group can refuse the
 * change and a change listener can undo it. Each draw() chooses the background afresh from the
 * current state and shifts the children by the style's offset for that state.
 */
#include "doz/scenes/scene2d/ui/Button.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ButtonGroup.h"
#include "doz/scenes/scene2d/ui/CheckBox.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/ImageTextButton.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

namespace {

/// Toggles the button it is registered on at every click, unless the button is disabled.
class ToggleOnClick : public utils::ClickListener {
public:
    void clicked(InputEvent& event, float, float) override {
        // The cast relies on this listener being registered on buttons only.
        auto* button = static_cast<Button*>(event.getListenerActor());
        if (button->isDisabled()) return;
        button->setChecked(!button->isChecked(), true);
    }
};

}  // namespace

Button::Button() = default;

Button::~Button() {
    if (buttonGroup != nullptr) buttonGroup->remove(this);
}

std::shared_ptr<Button> Button::create() {
    auto button = std::make_shared<Button>();
    button->initializeButton();
    return button;
}

std::shared_ptr<Button> Button::create(std::shared_ptr<ButtonStyle> style) { return create(nullptr, std::move(style)); }

std::shared_ptr<Button> Button::create(std::shared_ptr<Actor> child, std::shared_ptr<ButtonStyle> style) {
    auto button = std::make_shared<Button>();
    button->initialize(std::move(child), std::move(style));
    return button;
}

std::shared_ptr<Button> Button::create(Skin& skin) {
    auto button = std::make_shared<Button>();
    button->setSkin(&skin);
    button->initialize(nullptr, skin.get<ButtonStyle>());
    return button;
}

std::shared_ptr<Button> Button::create(Skin& skin, const std::string& styleName) {
    auto button = std::make_shared<Button>();
    button->setSkin(&skin);
    button->initialize(nullptr, skin.get<ButtonStyle>(styleName));
    return button;
}

std::shared_ptr<Button> Button::create(std::shared_ptr<Actor> child, Skin& skin, const std::string& styleName) {
    auto button = create(std::move(child), skin.get<ButtonStyle>(styleName));
    // Set once the button is built, so adding the child and applying the style happen before the
    // button has its skin.
    button->setSkin(&skin);
    return button;
}

std::shared_ptr<Button> Button::create(std::shared_ptr<Actor> child, Skin& skin) {
    return create(std::move(child), skin.get<ButtonStyle>());
}

std::shared_ptr<Button> Button::create(std::shared_ptr<utils::Drawable> up) { return create(std::move(up), nullptr, nullptr); }

// A null drawable is allowed here: it is skipped when the background is chosen and when the button
// is measured.
std::shared_ptr<Button> Button::create(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                                       std::shared_ptr<utils::Drawable> checked) {
    return create(std::make_shared<ButtonStyle>(std::move(up), std::move(down), std::move(checked)));
}

void Button::initializeButton() {
    setTouchable(Touchable::enabled);
    clickListener = std::make_shared<ToggleOnClick>();
    addListener(clickListener);
}

void Button::initialize(std::shared_ptr<Actor> child, std::shared_ptr<ButtonStyle> style) {
    // The listener must exist before setStyle(), because choosing the background asks isPressed()
    // and isOver(), which dereference it.
    initializeButton();
    if (child) add(std::move(child));
    setStyle(std::move(style));
    // Comes last, as the preferred size depends on the child and on the style's drawables.
    setSize(getPrefWidth(), getPrefHeight());
}

// Setting the current value again returns early, so no event fires. The group is asked before the
// state changes, and the new state is stored before the event, so listeners see it. When
// fireChange() returns true, the button flips back and the group gets the same change record to
// revert its side.
void Button::setChecked(bool isChecked, bool fireEvent) {
    if (checked_ == isChecked) return;
    ButtonGroup::Change change;
    if (buttonGroup != nullptr && !buttonGroup->canCheck(*this, isChecked, change)) return;
    checked_ = isChecked;
    if (fireEvent && detail::fireChange(*this)) {
        checked_ = !isChecked;
        if (buttonGroup != nullptr) buttonGroup->revert(*this, isChecked, change);
    }
}

bool Button::isPressed() const { return clickListener->isVisualPressed(); }

bool Button::isOver() const { return clickListener->isOver(); }

void Button::setStyle(std::shared_ptr<ButtonStyle> style) {
    // Checked before the move, so a null argument leaves the previous style in place.
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    this->style = std::move(style);
    setBackground(getBackgroundDrawable());
}

void Button::setStyleAny(const std::any& style) {
    // A std::any gives back only the exact type it holds, so the derived styles are listed one by
    // one to be accepted as a ButtonStyle.
    setStyle(detail::styleFromAny<ButtonStyle, TextButton::TextButtonStyle, ImageButton::ImageButtonStyle,
                                  ImageTextButton::ImageTextButtonStyle, CheckBox::CheckBoxStyle>(
        style, "style must be a ButtonStyle."));
}

// Tries the states by priority, disabled, pressed, over, then checked and focused, and falls
// through when the style lacks the drawable. A checked button under the pointer without
// checkedOver, for example, goes on to checkedFocused if focused, then to checked. The result is
// null when nothing matches and up is not set.
std::shared_ptr<utils::Drawable> Button::getBackgroundDrawable() {
    if (isDisabled() && style->disabled) return style->disabled;
    if (isPressed()) {
        if (isChecked() && style->checkedDown) return style->checkedDown;
        if (style->down) return style->down;
    }
    if (isOver()) {
        if (isChecked()) {
            if (style->checkedOver) return style->checkedOver;
        } else if (style->over) {
            return style->over;
        }
    }
    const bool focused = hasKeyboardFocus();
    if (isChecked()) {
        if (focused && style->checkedFocused) return style->checkedFocused;
        if (style->checked) return style->checked;
        // The hover block above tries over only for unchecked buttons; a checked one gets it here,
        // after its own drawables.
        if (isOver() && style->over) return style->over;
    }
    if (focused && style->focused) return style->focused;
    return style->up;
}

// The largest of the table's width and the minimum widths of up, down and checked: 40 with 50, 60
// and 30 gives 60. The other drawables do not count.
float Button::getPrefWidth() {
    float width = Table::getPrefWidth();
    if (style->up) width = std::max(width, style->up->getMinWidth());
    if (style->down) width = std::max(width, style->down->getMinWidth());
    if (style->checked) width = std::max(width, style->checked->getMinWidth());
    return width;
}

float Button::getPrefHeight() {
    float height = Table::getPrefHeight();
    if (style->up) height = std::max(height, style->up->getMinHeight());
    if (style->down) height = std::max(height, style->down->getMinHeight());
    if (style->checked) height = std::max(height, style->checked->getMinHeight());
    return height;
}

void Button::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    // Layout runs before the shift below, so the offset is added to the children's final
    // positions.
    validate();
    setBackground(getBackgroundDrawable());
    float offsetX, offsetY;
    // Pressed wins over checked, and a disabled button takes the unpressed offsets in either
    // state.
    if (isPressed() && !isDisabled()) {
        offsetX = style->pressedOffsetX;
        offsetY = style->pressedOffsetY;
    } else if (isChecked() && !isDisabled()) {
        offsetX = style->checkedOffsetX;
        offsetY = style->checkedOffsetY;
    } else {
        offsetX = style->unpressedOffsetX;
        offsetY = style->unpressedOffsetY;
    }
    const bool offset = offsetX != 0 || offsetY != 0;
    auto& children = getChildren();
    if (offset) {
        for (int32_t i = 0; i < children.size; i++) children.get(i)->moveBy(offsetX, offsetY);
    }
    Table::draw(batch, parentAlpha);
    if (offset) {
        // Undoes the shift; otherwise the children would drift by the offset with each frame
        // drawn.
        for (int32_t i = 0; i < children.size; i++) children.get(i)->moveBy(-offsetX, -offsetY);
    }
    Stage* stage = getStage();
    // While the visual press differs from the real one, another frame is requested, so the change
    // of look gets drawn even when nothing else asks for rendering.
    if (stage != nullptr && stage->getActionsRequestRendering() && isPressed() != clickListener->isPressed()) {
        Doz::graphics->requestRendering();
    }
}

}  // namespace doz::scenes::scene2d::ui
