#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/utils/StringBuilder.h"

namespace doz::graphics::g2d {
class BitmapFont;
class BitmapFontCache;
}  // namespace doz::graphics::g2d

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// Shows text in a font, optionally over a background: laid out into a font cache, drawn in the
/// actor colour times the style's font colour. The preferred size is the text's (0 wide when
/// wrapping, whose height then follows the current width), computed lazily.
///
/// Made with create(). The style (font, colour, background) is shared; the label owns its text,
/// layout and cache. Render thread only.
class Label : public Widget, public Styleable {
public:
    /// The look of a label. Fonts and drawables are shared; the colour is the style's own.
    class LabelStyle {
    public:
        LabelStyle() = default;
        LabelStyle(std::shared_ptr<graphics::g2d::BitmapFont> font, std::optional<graphics::Color> fontColor)
            : font(std::move(font)), fontColor(fontColor) {}
        virtual ~LabelStyle() = default;
        LabelStyle(const LabelStyle&) = default;
        LabelStyle& operator=(const LabelStyle&) = default;

        std::shared_ptr<graphics::g2d::BitmapFont> font;
        /// Multiplied into the text colour when set.
        std::optional<graphics::Color> fontColor;
        std::shared_ptr<utils::Drawable> background;
    };

    /// Fields only; create() gives the label its text and style.
    Label();
    ~Label() override;

    static std::shared_ptr<Label> create(std::u16string_view text, std::shared_ptr<LabelStyle> style);
    static std::shared_ptr<Label> create(std::string_view text, std::shared_ptr<LabelStyle> style);
    /// The skin's label style "default".
    static std::shared_ptr<Label> create(std::string_view text, Skin& skin);
    static std::shared_ptr<Label> create(std::string_view text, Skin& skin, const std::string& styleName);
    /// A new style of the skin's font of that name in the colour.
    static std::shared_ptr<Label> create(std::string_view text, Skin& skin, const std::string& fontName,
                                         const graphics::Color& color);
    /// A new style of the skin's font and colour of those names.
    static std::shared_ptr<Label> create(std::string_view text, Skin& skin, const std::string& fontName,
                                         const std::string& colorName);

    /// A null style is "style cannot be null.", one without a font "Missing LabelStyle font."
    /// (invalid-argument errors; the old style stays).
    virtual void setStyle(std::shared_ptr<LabelStyle> style);
    const std::shared_ptr<LabelStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    /// False (nothing done) when the number is the one last set this way.
    bool setText(int32_t value);
    void setText(std::u16string_view text);
    void setText(std::string_view text);
    void setText(const char* text) { setText(std::string_view(text)); }
    void setText(const doz::utils::StringBuilder& text);
    bool textEquals(std::u16string_view other) const;
    /// The label's own buffer.
    const doz::utils::StringBuilder& getText() const { return text; }
    std::string getTextUtf8() const { return text.toString(); }

    void setWrap(bool wrap);
    bool getWrap() const { return wrap; }
    int32_t getLabelAlign() const { return labelAlign; }
    int32_t getLineAlign() const { return lineAlign; }
    void setAlignment(int32_t alignment) { setAlignment(alignment, alignment); }
    /// The line alignment is reduced to left, right or centre.
    void setAlignment(int32_t labelAlign, int32_t lineAlign);
    void setFontScale(float fontScale) { setFontScale(fontScale, fontScale); }
    void setFontScale(float fontScaleX, float fontScaleY);
    float getFontScaleX() const { return fontScaleX; }
    void setFontScaleX(float fontScaleX) { setFontScale(fontScaleX, fontScaleY); }
    float getFontScaleY() const { return fontScaleY; }
    void setFontScaleY(float fontScaleY) { setFontScale(fontScaleX, fontScaleY); }
    /// Text that does not fit is cut and this appended; empty turns it off. Takes effect at the
    /// next layout.
    void setEllipsis(std::optional<std::string> ellipsis);
    /// "..." or none.
    void setEllipsis(bool ellipsis);
    /// Whether text too wide for the label ends in an ellipsis.
    bool hasEllipsis() const { return ellipsis.has_value(); }

    /// The layout of the last layout().
    graphics::g2d::GlyphLayout& getGlyphLayout() { return layout_; }
    graphics::g2d::BitmapFontCache& getBitmapFontCache() { return *cache; }

    float getPrefWidth() override;
    float getPrefHeight() override;
    void invalidate() override;
    void layout() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The name, or the class name (with "Label " before a name holding '$'), ": " and the text.
    std::string toString() const override;

protected:
    void initialize(std::u16string_view text, std::shared_ptr<LabelStyle> style);
    /// Measures the text into prefWidth and prefHeight with the given layout.
    virtual void computePrefSize(graphics::g2d::GlyphLayout& layout);

private:
    void scaleAndComputePrefSize();
    std::u16string_view textView() const;

    std::shared_ptr<LabelStyle> style;
    graphics::g2d::GlyphLayout layout_;
    float prefWidth = 0, prefHeight = 0;
    doz::utils::StringBuilder text;
    int32_t intValue = INT32_MIN;
    std::unique_ptr<graphics::g2d::BitmapFontCache> cache;
    int32_t labelAlign = 8;
    int32_t lineAlign = 8;
    bool wrap = false;
    float lastPrefHeight = 0;
    bool prefSizeInvalid = true;
    float fontScaleX = 1, fontScaleY = 1;
    bool fontScaleChanged = false;
    std::optional<std::u16string> ellipsis;
};

}  // namespace doz::scenes::scene2d::ui
