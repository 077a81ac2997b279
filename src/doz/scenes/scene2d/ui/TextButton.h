#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace doz::graphics::g2d {
class BitmapFont;
}

namespace doz::scenes::scene2d::ui {

/// A button holding one centred label, whose font colour follows the button's state like the
/// background. Made with create(); the label is a child the button owns.
class TextButton : public Button {
public:
    /// The button look plus the font and a font colour per state (each may be unset).
    class TextButtonStyle : public ButtonStyle {
    public:
        TextButtonStyle() = default;
        TextButtonStyle(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                        std::shared_ptr<utils::Drawable> checked, std::shared_ptr<graphics::g2d::BitmapFont> font)
            : ButtonStyle(std::move(up), std::move(down), std::move(checked)), font(std::move(font)) {}
        TextButtonStyle(const TextButtonStyle&) = default;
        TextButtonStyle& operator=(const TextButtonStyle&) = default;

        std::shared_ptr<graphics::g2d::BitmapFont> font;
        std::optional<graphics::Color> fontColor, downFontColor, overFontColor, focusedFontColor, disabledFontColor,
            checkedFontColor, checkedDownFontColor, checkedOverFontColor, checkedFocusedFontColor;
    };

    TextButton();

    static std::shared_ptr<TextButton> create(std::string_view text, std::shared_ptr<TextButtonStyle> style);
    static std::shared_ptr<TextButton> create(std::string_view text, Skin& skin);
    static std::shared_ptr<TextButton> create(std::string_view text, Skin& skin, const std::string& styleName);

    /// A null style is a NullPointerException "style cannot be null"; a button style of another
    /// class is "style must be a TextButtonStyle.", one without a font "Missing TextButtonStyle
    /// font."; a refused style changes nothing.
    void setStyle(std::shared_ptr<ButtonStyle> style) override;
    using Button::setStyle;
    const std::shared_ptr<TextButtonStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }

    /// The new label takes the old one's cell. A null label is "label cannot be null.".
    void setLabel(std::shared_ptr<Label> label);
    const std::shared_ptr<Label>& getLabel() const { return label; }
    Cell* getLabelCell() const;
    void setText(std::string_view text);
    /// The label's own text.
    const doz::utils::StringBuilder& getText() const;

    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The name, or the class name (with "TextButton " before a name holding '$'), ": " and the text.
    std::string toString() const override;

protected:
    /// The button, the style, the centred label growing in its one cell, the preferred size.
    void initialize(std::string_view text, std::shared_ptr<TextButtonStyle> style);
    virtual std::shared_ptr<Label> newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style);
    /// The colour of the current state: disabled, pressed, over, checked, focused, then fontColor.
    virtual const graphics::Color* getFontColor();

private:
    std::shared_ptr<Label> label;
    std::shared_ptr<TextButtonStyle> style;
};

}  // namespace doz::scenes::scene2d::ui
