#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace doz::scenes::scene2d::ui {

/// A button holding an image and a label in one row, 3 units apart; both follow the button's
/// state. Made with create(); the image and label are children the button owns.
class ImageTextButton : public Button {
public:
    /// The text button look plus an image per state (each may be null).
    class ImageTextButtonStyle : public TextButton::TextButtonStyle {
    public:
        ImageTextButtonStyle() = default;
        ImageTextButtonStyle(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                             std::shared_ptr<utils::Drawable> checked, std::shared_ptr<graphics::g2d::BitmapFont> font)
            : TextButtonStyle(std::move(up), std::move(down), std::move(checked), std::move(font)) {}
        /// The text button style's fields; no images.
        explicit ImageTextButtonStyle(const TextButtonStyle& style) : TextButtonStyle(style) {}
        ImageTextButtonStyle(const ImageTextButtonStyle&) = default;
        ImageTextButtonStyle& operator=(const ImageTextButtonStyle&) = default;

        std::shared_ptr<utils::Drawable> imageUp, imageDown, imageOver, imageDisabled, imageChecked, imageCheckedDown,
            imageCheckedOver;
    };

    ImageTextButton();

    static std::shared_ptr<ImageTextButton> create(std::string_view text, std::shared_ptr<ImageTextButtonStyle> style);
    static std::shared_ptr<ImageTextButton> create(std::string_view text, Skin& skin);
    static std::shared_ptr<ImageTextButton> create(std::string_view text, Skin& skin, const std::string& styleName);

    /// Anything but an image-text button style (null included) is "style must be a
    /// ImageTextButtonStyle.", one without a font "Missing ImageTextButtonStyle font.".
    void setStyle(std::shared_ptr<ButtonStyle> style) override;
    using Button::setStyle;
    const std::shared_ptr<ImageTextButtonStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    const std::shared_ptr<Image>& getImage() const { return image; }
    Cell* getImageCell() const;
    /// The new label takes the old one's cell.
    void setLabel(std::shared_ptr<Label> label);
    const std::shared_ptr<Label>& getLabel() const { return label; }
    Cell* getLabelCell() const;
    void setText(std::string_view text);
    const doz::utils::StringBuilder& getText() const;

    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The name, or the class name (with "ImageTextButton " before a name holding '$'), ": ",
    /// the image's drawable, a blank and the text.
    std::string toString() const override;

protected:
    void initialize(std::string_view text, std::shared_ptr<ImageTextButtonStyle> style);
    virtual std::shared_ptr<Image> newImage();
    virtual std::shared_ptr<Label> newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style);
    virtual std::shared_ptr<utils::Drawable> getImageDrawable();
    virtual void updateImage();
    virtual const graphics::Color* getFontColor();

private:
    std::shared_ptr<Image> image;
    std::shared_ptr<Label> label;
    std::shared_ptr<ImageTextButtonStyle> style;
};

}  // namespace doz::scenes::scene2d::ui
