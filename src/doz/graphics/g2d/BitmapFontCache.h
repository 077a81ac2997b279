#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "doz/graphics/Color.h"
#include "doz/utils/Array.h"
#include "doz/utils/IntArray.h"

namespace doz::graphics::g2d {

class Batch;
class BitmapFont;
class Glyph;
class GlyphLayout;

/// Ready-made glyph quads of one or more laid-out texts of one font, one vertex array per font
/// page, so static text is laid out once and drawn each frame with one batch call per page. The
/// cached text can be moved, recoloured, tinted or faded without laying it out again. The font
/// is borrowed and must outlive the cache. Layouts added by the caller stay the caller's and must
/// not change while cached; layouts made by the text forms belong to the cache until clear().
/// Arrays only grow. Glyph ranges count glyphs added since the last clear(), in order. Render
/// thread only.
class BitmapFontCache {
public:
    explicit BitmapFontCache(BitmapFont& font);
    /// IllegalArgumentException when the font has no page region.
    BitmapFontCache(BitmapFont& font, bool integer);
    ~BitmapFontCache();
    BitmapFontCache(const BitmapFontCache&) = delete;
    BitmapFontCache& operator=(const BitmapFontCache&) = delete;

    void setPosition(float x, float y);
    /// Moves every cached quad (by whole units with integer positions).
    void translate(float xAmount, float yAmount);
    /// Every glyph becomes its laid-out colour times the tint; unchanged tints cost nothing.
    void tint(const Color& tint);
    /// Replaces the alpha of every vertex.
    void setAlphas(float alpha);
    /// Every vertex gets the colour (markup colours are lost).
    void setColors(float packedColor);
    void setColors(const Color& tint);
    void setColors(float r, float g, float b, float a);
    /// Glyphs start (inclusive) to end (exclusive); glyphs past the cached ones are ignored. A
    /// negative start or an end before start is an IllegalArgumentException.
    void setColors(const Color& tint, int32_t start, int32_t end);
    void setColors(float packedColor, int32_t start, int32_t end);
    /// The colour of text added afterwards (the cache's own object).
    Color& getColor() { return color; }
    void setColor(const Color& color) { this->color.set(color); }
    void setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }

    void draw(Batch& batch);
    /// Glyphs start (inclusive) to end (exclusive); a range outside the cached glyphs is an
    /// IllegalArgumentException.
    void draw(Batch& batch, int32_t start, int32_t end);
    /// Draws with the cache colour's alpha times `alphaModulation`; afterwards every glyph has
    /// the cache colour.
    void draw(Batch& batch, float alphaModulation);

    /// Empties the cache and its translation; the arrays keep their capacity.
    void clear();

    /// clear(), then the matching addText.
    GlyphLayout& setText(std::u16string_view str, float x, float y);
    GlyphLayout& setText(std::string_view utf8, float x, float y);
    GlyphLayout& setText(std::u16string_view str, float x, float y, float targetWidth, int32_t halign, bool wrap);
    GlyphLayout& setText(std::string_view utf8, float x, float y, float targetWidth, int32_t halign, bool wrap);
    GlyphLayout& setText(std::u16string_view str, float x, float y, int32_t start, int32_t end, float targetWidth,
                         int32_t halign, bool wrap);
    GlyphLayout& setText(std::u16string_view str, float x, float y, int32_t start, int32_t end, float targetWidth,
                         int32_t halign, bool wrap, std::optional<std::u16string_view> truncate);
    void setText(GlyphLayout& layout, float x, float y);

    /// Lays the text out in the cache colour and adds it; the layout is the cache's until clear().
    GlyphLayout& addText(std::u16string_view str, float x, float y);
    GlyphLayout& addText(std::string_view utf8, float x, float y);
    GlyphLayout& addText(std::u16string_view str, float x, float y, float targetWidth, int32_t halign, bool wrap);
    GlyphLayout& addText(std::string_view utf8, float x, float y, float targetWidth, int32_t halign, bool wrap);
    GlyphLayout& addText(std::u16string_view str, float x, float y, int32_t start, int32_t end, float targetWidth,
                         int32_t halign, bool wrap);
    GlyphLayout& addText(std::u16string_view str, float x, float y, int32_t start, int32_t end, float targetWidth,
                         int32_t halign, bool wrap, std::optional<std::u16string_view> truncate);
    /// Adds the layout with its origin at (x, y + the font's ascent): for unflipped fonts y is
    /// the top of the first line's capital letters. The layout must stay unchanged while cached.
    void addText(GlyphLayout& layout, float x, float y);

    float getX() const { return x; }
    float getY() const { return y; }
    BitmapFont& getFont() const { return *font; }
    void setUseIntegerPositions(bool integer) { this->integer = integer; }
    bool usesIntegerPositions() const { return integer; }
    int32_t getPageCount() const { return static_cast<int32_t>(pageVertices.size()); }
    const std::vector<float>& getVertices() const { return getVertices(0); }
    /// The page's vertex array; its first getVertexCount(page) floats are in use.
    const std::vector<float>& getVertices(int32_t page) const;
    int32_t getVertexCount(int32_t page) const;
    const utils::Array<GlyphLayout*>& getLayouts() const { return layouts; }

private:
    GlyphLayout& obtainLayout();
    void addToCache(GlyphLayout& layout, float x, float y);
    void setPageCount(int32_t pageCount);
    void requireGlyphs(const GlyphLayout& layout);
    void requirePageGlyphs(int32_t page, int32_t glyphCount);
    void addGlyph(const Glyph& glyph, float x, float y, float color);
    int32_t checkPage(int32_t page) const;

    BitmapFont* font;
    bool integer;
    utils::Array<GlyphLayout*> layouts{1};
    // Layouts this cache laid out itself: all it ever made, and those free for reuse.
    std::vector<std::unique_ptr<GlyphLayout>> ownedLayouts;
    std::vector<GlyphLayout*> freeLayouts;
    utils::Array<GlyphLayout*> pooledLayouts{0};
    int32_t glyphCount = 0;
    float x = 0;
    float y = 0;
    Color color{1, 1, 1, 1};
    float currentTint = 0;
    std::vector<std::vector<float>> pageVertices;
    std::vector<int32_t> idx;
    // For fonts of several pages: each page's quads' glyph indexes, in order.
    std::vector<utils::IntArray> pageGlyphIndices;
    std::vector<int32_t> tempGlyphCount;
};

}  // namespace doz::graphics::g2d
