#pragma once

#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Image.h"

namespace doz::scenes::scene2d::ui {

/// A button holding one image whose drawable follows the button's state like the background.
/// Made with create(); the image is a child the button owns.
class ImageButton : public Button {
public:
    /// The button look plus an image per state (each may be null).
    class ImageButtonStyle : public ButtonStyle {
    public:
        ImageButtonStyle() = default;
        ImageButtonStyle(std::shared_ptr<utils::Drawable> up, std::shared_ptr<utils::Drawable> down,
                         std::shared_ptr<utils::Drawable> checked, std::shared_ptr<utils::Drawable> imageUp,
                         std::shared_ptr<utils::Drawable> imageDown, std::shared_ptr<utils::Drawable> imageChecked)
            : ButtonStyle(std::move(up), std::move(down), std::move(checked)),
              imageUp(std::move(imageUp)),
              imageDown(std::move(imageDown)),
              imageChecked(std::move(imageChecked)) {}
        /// The button style's fields; no images.
        explicit ImageButtonStyle(const ButtonStyle& style) : ButtonStyle(style) {}
        ImageButtonStyle(const ImageButtonStyle&) = default;
        ImageButtonStyle& operator=(const ImageButtonStyle&) = default;

        std::shared_ptr<utils::Drawable> imageUp, imageDown, imageOver, imageDisabled, imageChecked, imageCheckedDown,
            imageCheckedOver;
    };

    ImageButton();

    static std::shared_ptr<ImageButton> create(std::shared_ptr<ImageButtonStyle> style);
    static std::shared_ptr<ImageButton> create(Skin& skin);
    static std::shared_ptr<ImageButton> create(Skin& skin, const std::string& styleName);
    static std::shared_ptr<ImageButton> create(std::shared_ptr<utils::Drawable> imageUp,
                                               std::shared_ptr<utils::Drawable> imageDown = nullptr,
                                               std::shared_ptr<utils::Drawable> imageChecked = nullptr);

    /// Anything but an image button style (null included) is "style must be an ImageButtonStyle.".
    void setStyle(std::shared_ptr<ButtonStyle> style) override;
    using Button::setStyle;
    const std::shared_ptr<ImageButtonStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    const std::shared_ptr<Image>& getImage() const { return image; }
    Cell* getImageCell() const;

    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The name, or the class name (with "ImageButton " before a name holding '$'), ": " and the
    /// image's drawable.
    std::string toString() const override;

protected:
    void initialize(std::shared_ptr<ImageButtonStyle> style);
    /// An image without drawable, fitted to its cell.
    virtual std::shared_ptr<Image> newImage();
    virtual std::shared_ptr<utils::Drawable> getImageDrawable();
    virtual void updateImage();

private:
    std::shared_ptr<Image> image;
    std::shared_ptr<ImageButtonStyle> style;
};

}  // namespace doz::scenes::scene2d::ui
