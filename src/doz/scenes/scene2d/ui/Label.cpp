/*
 * Measures text, lays it out into a font cache and draws that cache at the label's position.
 * Setters only store values and mark the layout or preferred size as stale; the work happens
 * later, in the getPref methods and in layout(), which draw() triggers through validate(). The
 * font is shared with other users, so a label with its own scale changes the font only inside a
 * FontScale scope. An ellipsis switches wrapping off for measuring and layout, although
 * getPrefWidth() still goes by the wrap flag alone.
 */
#include "doz/scenes/scene2d/ui/Label.h"

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using graphics::g2d::BitmapFont;
using graphics::g2d::GlyphLayout;

namespace {

/// The one layout every label measures its preferred size with.
GlyphLayout& prefSizeLayout() {
    // Scratch space that the next measurement overwrites, so callers must copy out what they need,
    // as computePrefSize() does with width and height.
    static GlyphLayout layout;
    return layout;
}

/// Sets the font's scale for the scope when the label has its own font scale, and puts the shared
/// font back exactly as it was (scaling back would leave its metrics a rounding off each time).
class FontScale {
public:
    // The old metrics are saved in the initialiser list, before the body changes the scale. Scopes
    // may nest: the one opened by scaleAndComputePrefSize() during layout() restores the label's
    // scale, and the outer one then restores the font's.
    FontScale(BitmapFont& font, bool changed, float scaleX, float scaleY)
        : font(font), changed(changed), old(font.getData().getScaledMetrics()) {
        if (changed) font.getData().setScale(scaleX, scaleY);
    }
    ~FontScale() {
        if (changed) font.getData().setScaledMetrics(old);
    }
    FontScale(const FontScale&) = delete;
    FontScale& operator=(const FontScale&) = delete;

private:
    BitmapFont& font;
    bool changed;
    graphics::g2d::BitmapFontData::ScaledMetrics old;
};

}  // namespace

Label::Label() = default;
// Defined here because the header only forward-declares BitmapFontCache, and the unique_ptr needs
// the full type to delete it.
Label::~Label() = default;

std::shared_ptr<Label> Label::create(std::u16string_view text, std::shared_ptr<LabelStyle> style) {
    auto label = std::make_shared<Label>();
    label->initialize(text, std::move(style));
    return label;
}

std::shared_ptr<Label> Label::create(std::string_view text, std::shared_ptr<LabelStyle> style) {
    // The converted string is a temporary that lives until the call returns, which is enough
    // because initialize() copies the text.
    return create(doz::utils::utf8ToUtf16(text), std::move(style));
}

std::shared_ptr<Label> Label::create(std::string_view text, Skin& skin) { return create(text, skin.get<LabelStyle>()); }

std::shared_ptr<Label> Label::create(std::string_view text, Skin& skin, const std::string& styleName) {
    return create(text, skin.get<LabelStyle>(styleName));
}

std::shared_ptr<Label> Label::create(std::string_view text, Skin& skin, const std::string& fontName,
                                     const graphics::Color& color) {
    return create(text, std::make_shared<LabelStyle>(skin.getFont(fontName), color));
}

std::shared_ptr<Label> Label::create(std::string_view text, Skin& skin, const std::string& fontName,
                                     const std::string& colorName) {
    return create(text, std::make_shared<LabelStyle>(skin.getFont(fontName), skin.getColor(colorName)));
}

void Label::initialize(std::u16string_view text, std::shared_ptr<LabelStyle> style) {
    if (!text.empty()) this->text.append(text);
    setStyle(std::move(style));
    // Needs the style and cache from setStyle(). A label created empty keeps the size it had.
    if (!text.empty()) setSize(getPrefWidth(), getPrefHeight());
}

void Label::setStyle(std::shared_ptr<LabelStyle> style) {
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    if (style->font == nullptr) doz::utils::throwIllegalArgumentException("Missing LabelStyle font.");
    // Both checks come first because the cache belongs to one font and has to be replaced together
    // with the style. The new cache holds no text until layout() fills it.
    cache = style->font->newFontCache();
    this->style = std::move(style);
    invalidateHierarchy();
}

void Label::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<LabelStyle>(style, "style must be a LabelStyle."));
}

std::u16string_view Label::textView() const {
    // Borrows the first length units of the buffer, so the view must not be kept across a change
    // to the text.
    return std::u16string_view(text.chars.data(), static_cast<size_t>(text.length));
}

bool Label::textEquals(std::u16string_view other) const { return textView() == other; }

void Label::setText(std::u16string_view newText) {
    if (textEquals(newText)) return;
    text.clear();
    text.append(newText);
    // Forgets the last number, as the text no longer comes from it. After setText(5) and then
    // setText("7"), another setText(5) is therefore not skipped.
    intValue = INT32_MIN;
    invalidateHierarchy();
}

void Label::setText(std::string_view newText) { setText(std::u16string_view(doz::utils::utf8ToUtf16(newText))); }

void Label::setText(const doz::utils::StringBuilder& newText) {
    if (text.equals(newText)) return;
    text.clear();
    text.append(std::u16string_view(newText.chars.data(), static_cast<size_t>(newText.length)));
    intValue = INT32_MIN;
    invalidateHierarchy();
}

bool Label::setText(int32_t value) {
    if (intValue == value) return false;
    text.clear();
    text.append(value);
    intValue = value;
    invalidateHierarchy();
    return true;
}

void Label::setWrap(bool wrap) {
    this->wrap = wrap;
    invalidateHierarchy();
}

void Label::setAlignment(int32_t labelAlign, int32_t lineAlign) {
    this->labelAlign = labelAlign;
    // Left wins if both bits are set, and a value with neither, such as Align::top, becomes
    // centre.
    if ((lineAlign & Align::left) != 0) this->lineAlign = Align::left;
    else if ((lineAlign & Align::right) != 0) this->lineAlign = Align::right;
    else this->lineAlign = Align::center;
    // The preferred size does not depend on alignment, so the parents need not be told.
    invalidate();
}

void Label::setFontScale(float fontScaleX, float fontScaleY) {
    // Never reset, so from the first call on the label's scale replaces the font's, even when it
    // is set back to 1.
    fontScaleChanged = true;
    this->fontScaleX = fontScaleX;
    this->fontScaleY = fontScaleY;
    invalidateHierarchy();
}

void Label::setEllipsis(std::optional<std::string> ellipsis) {
    if (ellipsis && !ellipsis->empty()) this->ellipsis = doz::utils::utf8ToUtf16(*ellipsis);
    else this->ellipsis.reset();
}

void Label::setEllipsis(bool ellipsis) {
    if (ellipsis) this->ellipsis = u"...";
    else this->ellipsis.reset();
}

void Label::invalidate() {
    Widget::invalidate();
    prefSizeInvalid = true;
}

void Label::scaleAndComputePrefSize() {
    BitmapFont& font = cache->getFont();
    const FontScale scale(font, fontScaleChanged, fontScaleX, fontScaleY);
    computePrefSize(prefSizeLayout());
}

void Label::computePrefSize(GlyphLayout& layout) {
    prefSizeInvalid = false;
    BitmapFont& font = cache->getFont();
    if (wrap && !ellipsis) {
        float width = getWidth();
        if (style->background) {
            // Gives the room left for text: with a label 200 wide, a background minimum of 50 and
            // borders of 10 each, the text wraps at 180.
            width = std::max(width, style->background->getMinWidth()) - style->background->getLeftWidth() -
                    style->background->getRightWidth();
        }
        layout.setText(font, textView(), graphics::Color(1, 1, 1, 1), width, Align::left, true);
    } else {
        layout.setText(font, textView());
    }
    prefWidth = layout.width;
    prefHeight = layout.height;
}

float Label::getPrefWidth() {
    if (wrap) return 0;
    if (prefSizeInvalid) scaleAndComputePrefSize();
    float width = prefWidth;
    if (const auto& background = style->background) {
        // Text 100 wide with borders of 4 each needs 108, but a background minimum of 120 raises
        // that to 120.
        width = std::max(width + background->getLeftWidth() + background->getRightWidth(), background->getMinWidth());
    }
    return width;
}

float Label::getPrefHeight() {
    if (prefSizeInvalid) scaleAndComputePrefSize();
    float descentScaleCorrection = 1;
    // Brings the descent to the label's scale whether or not a FontScale is active. With a font
    // scale of 1, a label scale of 2 and a descent of -3, the factor is 2 and the height grows by
    // 12. Inside layout() the font is already scaled, so the descent is -6, the factor 1 and the
    // result again 12.
    if (fontScaleChanged) descentScaleCorrection = fontScaleY / style->font->getScaleY();
    float height = prefHeight - style->font->getDescent() * descentScaleCorrection * 2;
    if (const auto& background = style->background) {
        height = std::max(height + background->getTopHeight() + background->getBottomHeight(),
                          background->getMinHeight());
    }
    return height;
}

void Label::layout() {
    BitmapFont& font = cache->getFont();
    const FontScale scale(font, fontScaleChanged, fontScaleX, fontScaleY);

    const bool wrapping = wrap && !ellipsis;
    if (wrapping) {
        const float prefHeight = getPrefHeight();
        // The wrapped height depends on the width, so parents must lay out again when it changes.
        // Comparing with the last height keeps an unchanged one from invalidating them on every
        // layout.
        if (prefHeight != lastPrefHeight) {
            lastPrefHeight = prefHeight;
            invalidateHierarchy();
        }
    }

    float width = getWidth(), height = getHeight();
    float x = 0, y = 0;
    if (const auto& background = style->background) {
        x = background->getLeftWidth();
        y = background->getBottomHeight();
        width -= background->getLeftWidth() + background->getRightWidth();
        height -= background->getBottomHeight() + background->getTopHeight();
    }

    const std::u16string_view str = textView();
    const int32_t end = static_cast<int32_t>(str.size());
    const graphics::Color white(1, 1, 1, 1);
    float textWidth, textHeight;
    // Several lines form a block that is placed by its measured width. In a box 200 wide, a block
    // of 120 moves right by 80 when right-aligned and by 40 when centred.
    if (wrapping || str.find(u'\n') != std::u16string_view::npos) {
        layout_.setText(font, str, 0, end, white, width, lineAlign, wrapping, ellipsis);
        textWidth = layout_.width;
        textHeight = layout_.height;
        if ((labelAlign & Align::left) == 0) {
            if ((labelAlign & Align::right) != 0) x += width - textWidth;
            else x += (width - textWidth) / 2;
        }
    } else {
        // A single line gets the whole width as its target, so lineAlign alone decides its
        // horizontal place.
        textWidth = width;
        textHeight = font.getData().capHeight;
    }

    if ((labelAlign & Align::top) != 0) {
        y += (cache->getFont().isFlipped() ? 0 : height - textHeight);
        y += style->font->getDescent();
    } else if ((labelAlign & Align::bottom) != 0) {
        y += (cache->getFont().isFlipped() ? height - textHeight : 0);
        y -= style->font->getDescent();
    } else {
        y += (height - textHeight) / 2;
    }
    // Text in an unflipped font hangs down from y, so y must be its top edge. Centring text 10
    // high in a height of 40 gives 15 above, and 25 here.
    if (!cache->getFont().isFlipped()) y += textHeight;

    // Laid out with textWidth as the target, so that lines align within their block and not within
    // the whole label. White glyphs let the tint in draw() decide the colour.
    layout_.setText(font, str, 0, end, white, textWidth, lineAlign, wrapping, ellipsis);
    // The position is relative to the label; draw() adds the label's own, so moving it needs no
    // new layout.
    cache->setText(layout_, x, y);
}

void Label::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    // A copy, so the multiplications below leave the actor's colour unchanged. An actor alpha of
    // 0.5 under a parent alpha of 0.5 gives 0.25.
    graphics::Color color = getColor();
    color.a *= parentAlpha;
    if (const auto& background = style->background) {
        batch.setColor(color.r, color.g, color.b, color.a);
        background->draw(batch, getX(), getY(), getWidth(), getHeight());
    }
    // Applied after the background is drawn, so the font colour affects only the text.
    if (style->fontColor) color.mul(*style->fontColor);
    cache->tint(color);
    cache->setPosition(getX(), getY());
    cache->draw(batch);
}

std::string Label::toString() const {
    if (getName()) return *getName();
    // Uses the full text, even where the layout cuts it off with an ellipsis.
    return detail::unnamedPrefix(*this, "Label") + text.toString();
}

}  // namespace doz::scenes::scene2d::ui
