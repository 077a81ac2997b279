#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace doz::scenes::scene2d::ui {

/// A text button laid out as a box image followed by left-aligned text; the box shows on, off,
/// hover and disabled looks. Made with create(); the image is a child the box owns.
class CheckBox : public TextButton {
public:
    /// The text button look plus the box drawables (each may be null).
    class CheckBoxStyle : public TextButtonStyle {
    public:
        CheckBoxStyle() = default;
        CheckBoxStyle(std::shared_ptr<utils::Drawable> checkboxOff, std::shared_ptr<utils::Drawable> checkboxOn,
                      std::shared_ptr<graphics::g2d::BitmapFont> font, std::optional<graphics::Color> fontColor)
            : checkboxOn(std::move(checkboxOn)), checkboxOff(std::move(checkboxOff)) {
            this->font = std::move(font);
            this->fontColor = fontColor;
        }
        CheckBoxStyle(const CheckBoxStyle&) = default;
        CheckBoxStyle& operator=(const CheckBoxStyle&) = default;

        std::shared_ptr<utils::Drawable> checkboxOn, checkboxOff, checkboxOnOver, checkboxOver, checkboxOnDisabled,
            checkboxOffDisabled;
    };

    CheckBox();

    static std::shared_ptr<CheckBox> create(std::string_view text, std::shared_ptr<CheckBoxStyle> style);
    /// The skin is not recorded on the box.
    static std::shared_ptr<CheckBox> create(std::string_view text, Skin& skin);
    static std::shared_ptr<CheckBox> create(std::string_view text, Skin& skin, const std::string& styleName);

    /// Anything but a check box style (null included) is "style must be a CheckBoxStyle."; the
    /// text button's refusals apply too.
    void setStyle(std::shared_ptr<ButtonStyle> style) override;
    using Button::setStyle;
    const std::shared_ptr<CheckBoxStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    const std::shared_ptr<Image>& getImage() const { return image; }
    Cell* getImageCell() const { return imageCell; }

    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

protected:
    void initialize(std::string_view text, std::shared_ptr<CheckBoxStyle> style);
    /// An image without drawable, drawn at its own size.
    virtual std::shared_ptr<Image> newImage();
    /// Disabled (on when checked), then on (on-over when hovered), over, then off.
    virtual std::shared_ptr<utils::Drawable> getImageDrawable();

private:
    std::shared_ptr<Image> image;
    Cell* imageCell = nullptr;
    std::shared_ptr<CheckBoxStyle> style;
};

}  // namespace doz::scenes::scene2d::ui
