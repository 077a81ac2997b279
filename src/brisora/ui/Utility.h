#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/Color.h"

namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::utils {
class Layout;
class TextureRegionDrawable;
}  // namespace doz::scenes::scene2d::utils
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui {

/// The game's interface helpers (not the platform library's class of the same name): tinted
/// image buttons and the big text button, text fitted into its space by font scale, and number
/// texts with unit suffixes. Render thread only.
class Utility {
public:
    using Color = doz::graphics::Color;
    using Texture = doz::graphics::Texture;
    using TextureRegion = doz::graphics::g2d::TextureRegion;
    using TextureRegionDrawable = doz::scenes::scene2d::utils::TextureRegionDrawable;
    using Layout = doz::scenes::scene2d::utils::Layout;
    using Image = doz::scenes::scene2d::ui::Image;
    using ImageButton = doz::scenes::scene2d::ui::ImageButton;
    using Label = doz::scenes::scene2d::ui::Label;
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    /// The virtual screen of the interface layout.
    static constexpr int32_t VIRTUAL_WIDTH = 603;
    static constexpr int32_t VIRTUAL_HEIGHT = 1072;
    /// Tints of a button picture for the hover, pressed and disabled looks, shared by all buttons.
    static constexpr Color TINT_COLOR_OVER{0.9f, 0.9f, 0.9f, 1.0f};
    static constexpr Color TINT_COLOR_DOWN{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr Color TINT_COLOR_DISABLED{0.5f, 0.5f, 0.5f, 1.0f};

    Utility() = delete;

    // Buttons.

    /// The drawable up, and tinted for over, down and disabled.
    static std::shared_ptr<ImageButton> createImageButton(const std::shared_ptr<TextureRegionDrawable>& drawable);
    static std::shared_ptr<ImageButton> createImageButton(const std::shared_ptr<TextureRegion>& region);
    /// The texture is borrowed and must outlive the button.
    static std::shared_ptr<ImageButton> createImageButton(Texture& texture);
    /// White text in the 38-pixel font (grey when disabled) on the background and its three tints,
    /// text 10 up (9 when pressed); sized to 1.2 times its preferred size.
    static std::shared_ptr<TextButton> createBigButton(std::string_view text,
                                                       const std::shared_ptr<TextureRegion>& background);
    static std::shared_ptr<TextButton> createBigButton(std::string_view text, Texture& background);
    /// A button style's unpressed and checked X (or Y) text offsets = `normal`, pressed =
    /// `pressed`; nothing for no style.
    template <typename Style>
    static void setTextOffsetsX(Style* style, float normal, float pressed) {
        if (style == nullptr) return;
        style->unpressedOffsetX = normal;
        style->checkedOffsetX = normal;
        style->pressedOffsetX = pressed;
    }
    template <typename Style>
    static void setTextOffsetsY(Style* style, float normal, float pressed) {
        if (style == nullptr) return;
        style->unpressedOffsetY = normal;
        style->checkedOffsetY = normal;
        style->pressedOffsetY = pressed;
    }
    /// Every image of the style gets the minimum size; then the button gets the size.
    static void setImageButtonSize(ImageButton& button, float width, float height);
    /// The image shows the whole texture (borrowed), unless it already shows it.
    static void setImageTexture(Image& image, Texture& texture);

    // Layout sizes.

    static float scaledHeight(Layout& layout, float width);
    static float scaledWidth(Layout& layout, float height);

    // Text fitting: only the labels' font scales change.

    /// The scale at which the text fills the label's width or height, within the limits (none:
    /// any positive scale). Nothing when the limits are empty or the text has no size.
    static void fitText(Label* label, std::optional<float> minScale, std::optional<float> maxScale);
    static void fitText(Label* label) { fitText(label, std::nullopt, std::nullopt); }
    /// For a wrapping label at its final bounds: the largest font scale up to 1, in steps of 0.05
    /// down to `minScale`, at which its lines fit its height.
    static void fitWrappedText(Label& label, float minScale);
    /// One scale for all the buttons' labels so that every text fits `maxWidth`.
    static void adjustFontScale(const std::vector<std::shared_ptr<TextButton>>& buttons, float maxWidth);
    static void adjustFontScale(const std::shared_ptr<TextButton>& button, float maxWidth);
    /// Within 0.95 of the button's width.
    static void adjustFontScale(const std::shared_ptr<TextButton>& button);
    /// One scale, at most `startScale`, for all the labels so that every text fits `maxWidth`.
    static void adjustFontScale(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth, float startScale);
    static void adjustFontScale(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth);
    /// Within the label's own width.
    static void adjustFontScale(const std::shared_ptr<Label>& label);
    /// One scale, at most `startScale`, for all the labels so that each word of their texts fits
    /// `maxWidth`: wrapping labels then break lines between words only.
    static void adjustFontScaleToWords(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth, float startScale);
    /// The smallest scale among the labels, given to all of them.
    static void setLowestFontScale(const std::vector<std::shared_ptr<Label>>& labels);
    /// The scale (at least 0.01) given to every label more than 0.01 away from it.
    static void setLabelFontScale(const std::vector<std::shared_ptr<Label>>& labels, float scale);

    // Number texts.

    /// Trailing zeros after the point removed, the point too when nothing follows it; with
    /// `decimals` other than -1, then cut (never rounded) to that many digits after the point.
    static std::string getTrimmedDecimalNumberString(std::string_view number, int32_t decimals = -1);
    /// "512 B", "1.5 KB", "MB", "GB" in steps of 1024, one decimal.
    static std::string getStringWithUnitForBytes(double value);
    /// "999", "2.5K", "1.25M" in steps of 1000.
    static std::string getStringWithUnit(double value, int32_t decimals = 1);

    // Other.

    static Color createColor(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    static bool isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
    static bool isNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
};

}  // namespace brisora::ui
