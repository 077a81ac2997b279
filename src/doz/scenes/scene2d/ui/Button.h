#pragma once

#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/utils/Disableable.h"

namespace doz::scenes::scene2d::utils {
class ClickListener;
}

namespace doz::scenes::scene2d::ui {

class ButtonGroup;

/// The base of every tap target: a table whose background follows its state (disabled, pressed,
/// hovered, checked, focused), whose click toggles a checked flag with a cancellable change
/// event, and whose children are drawn moved by a small offset while pressed or checked.
///
/// Made with create(). The style is shared; the button owns its click listener and children. A
/// group it belongs to is borrowed (the group and the button forget each other when either
/// goes). Render thread only.
class Button : public Table, public Styleable, public utils::Disableable {
public:
    /// The state drawables (each may be null) and the children's offsets per state.
    class ButtonStyle {
    public:
        ButtonStyle() = default;
        ButtonStyle(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                    std::shared_ptr<utils::Drawable> checked)
            : up(std::move(up)), down(std::move(down)), checked(std::move(checked)) {}
        virtual ~ButtonStyle() = default;
        ButtonStyle(const ButtonStyle&) = default;
        ButtonStyle& operator=(const ButtonStyle&) = default;

        std::shared_ptr<utils::Drawable> up, down, over, focused, disabled, checked, checkedOver, checkedDown,
            checkedFocused;
        float pressedOffsetX = 0, pressedOffsetY = 0;
        float unpressedOffsetX = 0, unpressedOffsetY = 0;
        float checkedOffsetX = 0, checkedOffsetY = 0;
    };

    /// Fields only; create() gives the button its listener and style.
    Button();
    /// Leaves its group.
    ~Button() override;

    /// Without a style: setStyle must come before the button is measured or drawn.
    static std::shared_ptr<Button> create();
    static std::shared_ptr<Button> create(std::shared_ptr<ButtonStyle> style);
    static std::shared_ptr<Button> create(std::shared_ptr<Actor> child, std::shared_ptr<ButtonStyle> style);
    /// The skin's "default" button style; the skin is recorded on the table.
    static std::shared_ptr<Button> create(Skin& skin);
    static std::shared_ptr<Button> create(Skin& skin, const std::string& styleName);
    /// The child in one cell; the skin is recorded.
    static std::shared_ptr<Button> create(std::shared_ptr<Actor> child, Skin& skin, const std::string& styleName);
    /// The child in one cell; the skin is not recorded.
    static std::shared_ptr<Button> create(std::shared_ptr<Actor> child, Skin& skin);
    /// A new style of the up drawable alone.
    static std::shared_ptr<Button> create(std::shared_ptr<utils::Drawable> up);
    static std::shared_ptr<Button> create(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                                          std::shared_ptr<utils::Drawable> checked = nullptr);

    /// Fires a change event when programmatic change events are on.
    void setChecked(bool isChecked) { setChecked(isChecked, programmaticChangeEvents); }
    /// Asks the group, stores the flag and, with fireEvent, fires a change event; a cancelled
    /// event puts the flag and the group back as they were.
    virtual void setChecked(bool isChecked, bool fireEvent);
    void toggle() { setChecked(!checked_); }
    virtual bool isChecked() const { return checked_; }
    /// Pressed, or a short visual press after a tap.
    virtual bool isPressed() const;
    virtual bool isOver() const;
    utils::ClickListener& getClickListener() const { return *clickListener; }
    bool isDisabled() const override { return disabled_; }
    /// Stored only: the next draw shows it; clicks stop toggling.
    void setDisabled(bool isDisabled) override { disabled_ = isDisabled; }
    void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }

    /// A null style is "style cannot be null.". Sets the background for the current state.
    virtual void setStyle(std::shared_ptr<ButtonStyle> style);
    const std::shared_ptr<ButtonStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    /// Any button style (a std::shared_ptr to it); another object is "style must be a ButtonStyle.".
    void setStyleAny(const std::any& style) override;
    ButtonGroup* getButtonGroup() const { return buttonGroup; }

    /// The largest of the table's and the up, down and checked drawables' sizes.
    float getPrefWidth() override;
    float getPrefHeight() override;
    /// A button never shrinks below its preferred size.
    float getMinWidth() override { return getPrefWidth(); }
    float getMinHeight() override { return getPrefHeight(); }
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

protected:
    /// Touchable, with the button's click listener.
    void initializeButton();
    /// initializeButton(), the child (when given) in one cell, the style, the preferred size.
    void initialize(std::shared_ptr<Actor> child, std::shared_ptr<ButtonStyle> style);
    /// The state's background: disabled, pressed, over, checked, focused, then up.
    virtual std::shared_ptr<utils::Drawable> getBackgroundDrawable();

private:
    friend class ButtonGroup;

    std::shared_ptr<ButtonStyle> style;
    bool checked_ = false;
    bool disabled_ = false;
    ButtonGroup* buttonGroup = nullptr;
    std::shared_ptr<utils::ClickListener> clickListener;
    bool programmaticChangeEvents = true;
};

}  // namespace doz::scenes::scene2d::ui
