/*
 * Text enters through setText or addText, is laid out in the cache's colour, and addToCache turns
 * its glyphs into quads in the vertex array of the font page they sit on. idx holds the floats in
 * use per page and glyphCount numbers the quads across pages; with several pages, pageGlyphIndices
 * maps a page's quads back to those numbers for the range forms of setColors and draw.
 * requireGlyphs must reserve room first, because addGlyph writes without a bounds check. tint()
 * revisits the recorded layouts in the order addToCache used, so both loops have to stay in step.
 */
#include "doz/graphics/g2d/BitmapFontCache.h"

#include <algorithm>
#include <string>

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/detail/RegionMath.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/NumberUtils.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

// Floats per quad: four vertices of x, y, packed colour, u and v. The colours of quad n therefore
// sit at 20n + 2, 20n + 7, 20n + 12 and 20n + 17, which is why the colour loops start at 2 and
// step by 5.
constexpr int32_t QUAD = 20;

float rounded(float value) { return static_cast<float>(detail::roundHalfUp(value)); }

/// Walks a layout's (glyph index, colour) pairs glyph by glyph; the first colour holds from
/// glyph 0 whatever its index.
class ColorWalk {
public:
    // Keeps a reference, so the array must outlive the walk. One walk serves a whole layout, since
    // its glyph indexes run on from one run to the next.
    explicit ColorWalk(const utils::IntArray& colors) : colors(colors) {}

    /// Moves to the next glyph; true when a colour starts there (it is then `color`).
    bool next() {
        // With colors = [0, red, 5, blue], the first call matches index 0, takes red and arms
        // index 5; the next four calls return false and the sixth takes blue. After the last pair
        // -1 is armed, which the rising glyphIndex does not match. The first call reads the first
        // pair unasked, so a layout with glyphs needs at least one.
        if (glyphIndex++ != nextColorGlyphIndex) return false;
        color = colors.get(++colorsIndex);
        nextColorGlyphIndex = ++colorsIndex < colors.size ? colors.get(colorsIndex) : -1;
        return true;
    }

    int32_t color = 0;

private:
    const utils::IntArray& colors;
    int32_t colorsIndex = 0;
    int32_t nextColorGlyphIndex = 0;
    int32_t glyphIndex = 0;
};

}  // namespace

BitmapFontCache::BitmapFontCache(BitmapFont& font) : BitmapFontCache(font, font.usesIntegerPositions()) {}

BitmapFontCache::BitmapFontCache(BitmapFont& font, bool integer) : font(&font), integer(integer) {
    const int32_t pageCount = font.getRegions().size;
    if (pageCount == 0) {
        utils::throwIllegalArgumentException("The specified font must contain at least one texture page.");
    }
    pageVertices.resize(static_cast<size_t>(pageCount));
    idx.assign(static_cast<size_t>(pageCount), 0);
    tempGlyphCount.assign(static_cast<size_t>(pageCount), 0);
    // pageGlyphIndices stays empty for a one-page font, where a quad's position is already its
    // glyph index. The other methods test empty() to tell the two cases apart.
    if (pageCount > 1) pageGlyphIndices.resize(static_cast<size_t>(pageCount));
    // New quads carry their laid-out colours, which equals a white tint.
    currentTint = Color::WHITE_FLOAT_BITS;
}

BitmapFontCache::~BitmapFontCache() = default;

// Works from the tracked position, so with integer positions the result can differ from the
// request: from x = 10, a request for 12.4 moves by 2 and getX() then gives 12.
void BitmapFontCache::setPosition(float x, float y) { translate(x - this->x, y - this->y); }

void BitmapFontCache::translate(float xAmount, float yAmount) {
    if (xAmount == 0 && yAmount == 0) return;
    // The amounts are rounded before they are added to x and y as well, so the tracked position
    // stays equal to what the vertices really moved.
    if (integer) {
        xAmount = rounded(xAmount);
        yAmount = rounded(yAmount);
    }
    x += xAmount;
    y += yAmount;
    for (size_t page = 0; page < pageVertices.size(); page++) {
        std::vector<float>& vertices = pageVertices[page];
        // Bounded by idx, not by the vector's size: floats past idx are spare room or leftovers
        // from before clear().
        for (int32_t i = 0, n = idx[page]; i < n; i += 5) {
            vertices[static_cast<size_t>(i)] += xAmount;
            vertices[static_cast<size_t>(i) + 1] += yAmount;
        }
    }
}

void BitmapFontCache::tint(const Color& tint) {
    const float newTint = tint.toFloatBits();
    // Compared as bits because a packed colour can form a NaN pattern, and NaN is unequal even to
    // itself; the early return would then never be taken for such a tint.
    if (utils::floatToRawIntBits(currentTint) == utils::floatToRawIntBits(newTint)) return;
    currentTint = newTint;
    // From here on tempGlyphCount counts the glyphs already met on each page, which gives the
    // position of the next quad there.
    std::fill(tempGlyphCount.begin(), tempGlyphCount.end(), 0);
    Color glyphColor;
    for (int32_t l = 0; l < layouts.size; l++) {
        const GlyphLayout& layout = *layouts.items[static_cast<size_t>(l)];
        ColorWalk walk(layout.colors);
        float lastColorFloat = 0;
        for (int32_t r = 0; r < layout.runs.size; r++) {
            const GlyphRun& run = *layout.runs.items[static_cast<size_t>(r)];
            for (int32_t g = 0; g < run.glyphs.size; g++) {
                if (walk.next()) {
                    Color::abgr8888ToColor(glyphColor, walk.color);
                    // The product starts from the layout's colour, not from the vertex, so
                    // successive tints replace each other instead of multiplying up.
                    lastColorFloat = glyphColor.mul(tint).toFloatBits();
                }
                const int32_t page = run.glyphs.items[static_cast<size_t>(g)]->page;
                // The third glyph met on a page gets offset 2 * 20 + 2 = 42, and its four colours
                // are at 42, 47, 52 and 57. This hits the right quad only while layouts and runs
                // are walked exactly as addToCache walked them.
                const auto offset = static_cast<size_t>(tempGlyphCount[static_cast<size_t>(page)]++) * QUAD + 2;
                std::vector<float>& vertices = pageVertices[static_cast<size_t>(page)];
                vertices[offset] = lastColorFloat;
                vertices[offset + 5] = lastColorFloat;
                vertices[offset + 10] = lastColorFloat;
                vertices[offset + 15] = lastColorFloat;
            }
        }
    }
}

void BitmapFontCache::setAlphas(float alpha) {
    // The alpha goes to the top byte of the ABGR integer: alpha 0.5 gives 254 * 0.5 = 127, so the
    // bits are 0x7F000000.
    const uint32_t alphaBits = static_cast<uint32_t>(utils::f2i(254 * alpha)) << 24;
    float previous = 0;
    float newColor = 0;
    for (size_t page = 0; page < pageVertices.size(); page++) {
        std::vector<float>& vertices = pageVertices[page];
        for (int32_t i = 2, n = idx[page]; i < n; i += 5) {
            const float c = vertices[static_cast<size_t>(i)];
            // Neighbouring vertices mostly share a colour, so the last conversion is reused while
            // the old bits repeat. The first vertex of a page is converted regardless, as previous
            // holds no colour yet on the first page.
            if (i != 2 && utils::floatToRawIntBits(c) == utils::floatToRawIntBits(previous)) {
                vertices[static_cast<size_t>(i)] = newColor;
            } else {
                previous = c;
                const auto abgr = static_cast<uint32_t>(utils::NumberUtils::floatToIntColor(c));
                newColor = utils::NumberUtils::intToFloatColor(static_cast<int32_t>((abgr & 0x00FFFFFFu) | alphaBits));
                vertices[static_cast<size_t>(i)] = newColor;
            }
        }
    }
}

void BitmapFontCache::setColors(float packedColor) {
    for (size_t page = 0; page < pageVertices.size(); page++) {
        std::vector<float>& vertices = pageVertices[page];
        for (int32_t i = 2, n = idx[page]; i < n; i += 5) vertices[static_cast<size_t>(i)] = packedColor;
    }
}

void BitmapFontCache::setColors(const Color& tint) { setColors(tint.toFloatBits()); }

void BitmapFontCache::setColors(float r, float g, float b, float a) {
    // Packs alpha, blue, green and red from the top byte down; opaque red gives 0xFF0000FF.
    // Components must lie in 0 to 1, or their bits run into the neighbouring channels.
    const uint32_t intBits = (static_cast<uint32_t>(utils::f2i(255 * a)) << 24) |
                             (static_cast<uint32_t>(utils::f2i(255 * b)) << 16) |
                             (static_cast<uint32_t>(utils::f2i(255 * g)) << 8) | static_cast<uint32_t>(utils::f2i(255 * r));
    setColors(utils::NumberUtils::intToFloatColor(static_cast<int32_t>(intBits)));
}

void BitmapFontCache::setColors(const Color& tint, int32_t start, int32_t end) {
    setColors(tint.toFloatBits(), start, end);
}

void BitmapFontCache::setColors(float packedColor, int32_t start, int32_t end) {
    if (start < 0 || end < start) {
        utils::throwIllegalArgumentException("Invalid glyph range: " + std::to_string(start) + " to " +
                                             std::to_string(end));
    }
    if (pageVertices.size() == 1) {
        std::vector<float>& vertices = pageVertices[0];
        // Computed in 64 bits so that a huge end does not overflow, then cut to the floats in use.
        // Glyphs 1 to 3 colour offsets 22 to 57, which are quads 1 and 2.
        const int64_t last = std::min<int64_t>(static_cast<int64_t>(end) * QUAD, idx[0]);
        for (int64_t i = static_cast<int64_t>(start) * QUAD + 2; i < last; i += 5) {
            vertices[static_cast<size_t>(i)] = packedColor;
        }
        return;
    }
    for (size_t page = 0; page < pageVertices.size(); page++) {
        std::vector<float>& vertices = pageVertices[page];
        const utils::IntArray& glyphIndices = pageGlyphIndices[page];
        for (int32_t j = 0; j < glyphIndices.size; j++) {
            // j is the quad's position on this page, glyphIndex its number in the whole cache. If
            // the page holds glyphs 0, 3 and 4, the range 3 to 5 recolours its quads 1 and 2.
            const int32_t glyphIndex = glyphIndices.items[static_cast<size_t>(j)];
            // Indexes are appended in rising order, so nothing later on this page can be in range.
            if (glyphIndex >= end) break;
            if (glyphIndex < start) continue;
            for (size_t offset = 0; offset < QUAD; offset += 5) {
                vertices[offset + static_cast<size_t>(j) * QUAD + 2] = packedColor;
            }
        }
    }
}

void BitmapFontCache::draw(Batch& batch) {
    const auto& regions = font->getRegions();
    for (size_t page = 0; page < pageVertices.size(); page++) {
        // Pages without quads cost no batch call. Drawing goes page by page, so where quads of
        // different pages overlap, the higher page is drawn later whatever the text order.
        if (idx[page] > 0) batch.draw(*regions.get(static_cast<int32_t>(page)).getTexture(), pageVertices[page], 0, idx[page]);
    }
}

void BitmapFontCache::draw(Batch& batch, int32_t start, int32_t end) {
    // Stricter than setColors: the end is checked against glyphCount because the one-page path
    // hands the range straight to the batch.
    if (start < 0 || end < start || end > glyphCount) {
        utils::throwIllegalArgumentException("Invalid glyph range: " + std::to_string(start) + " to " +
                                             std::to_string(end) + " of " + std::to_string(glyphCount) + " glyphs");
    }
    const auto& regions = font->getRegions();
    if (pageVertices.size() == 1) {
        if (end > start) batch.draw(*regions.get(0).getTexture(), pageVertices[0], start * QUAD, (end - start) * QUAD);
        return;
    }
    for (size_t page = 0; page < pageVertices.size(); page++) {
        int32_t offset = -1;
        int32_t count = 0;
        const utils::IntArray& glyphIndices = pageGlyphIndices[page];
        for (int32_t i = 0; i < glyphIndices.size; i++) {
            const int32_t glyphIndex = glyphIndices.items[static_cast<size_t>(i)];
            if (glyphIndex >= end) break;
            if (glyphIndex < start) continue;
            // Since the indexes rise, the quads in range lie next to each other, and the first
            // position plus a count describes them. For page glyphs 0, 3, 4 and the range 3 to 5
            // this gives offset 1 and count 2, so 40 floats from float 20.
            if (offset == -1) offset = i;
            count++;
        }
        if (offset == -1 || count == 0) continue;
        batch.draw(*regions.get(static_cast<int32_t>(page)).getTexture(), pageVertices[page], offset * QUAD, count * QUAD);
    }
}

void BitmapFontCache::draw(Batch& batch, float alphaModulation) {
    // At 1 the vertices are drawn as they are, so differing glyph colours survive; with another
    // value setColors overwrites them.
    if (alphaModulation == 1) {
        draw(batch);
        return;
    }
    const float oldAlpha = color.a;
    color.a *= alphaModulation;
    setColors(color);
    draw(batch);
    // The saved alpha is put back rather than divided out, as a modulation of 0 could not be
    // undone.
    color.a = oldAlpha;
    setColors(color);
}

// Layouts the cache made are reset and go back to freeLayouts, so references from earlier addText
// calls must not be used after this. Layouts added by the caller are only dropped from the list.
void BitmapFontCache::clear() {
    x = 0;
    y = 0;
    for (int32_t i = 0; i < pooledLayouts.size; i++) {
        GlyphLayout* layout = pooledLayouts.items[static_cast<size_t>(i)];
        layout->reset();
        freeLayouts.push_back(layout);
    }
    pooledLayouts.clear();
    layouts.clear();
    for (size_t page = 0; page < idx.size(); page++) {
        if (!pageGlyphIndices.empty()) pageGlyphIndices[page].clear();
        idx[page] = 0;
    }
    glyphCount = 0;
}

GlyphLayout& BitmapFontCache::obtainLayout() {
    GlyphLayout* layout;
    if (!freeLayouts.empty()) {
        layout = freeLayouts.back();
        freeLayouts.pop_back();
    } else {
        // ownedLayouts holds pointers, so a layout keeps its address when the vector grows and the
        // raw pointers in the other lists stay valid.
        ownedLayouts.push_back(std::make_unique<GlyphLayout>());
        layout = ownedLayouts.back().get();
    }
    pooledLayouts.add(layout);
    return *layout;
}

GlyphLayout& BitmapFontCache::setText(std::u16string_view str, float x, float y) {
    clear();
    return addText(str, x, y);
}

GlyphLayout& BitmapFontCache::setText(std::string_view utf8, float x, float y) {
    clear();
    return addText(utf8, x, y);
}

GlyphLayout& BitmapFontCache::setText(std::u16string_view str, float x, float y, float targetWidth, int32_t halign,
                                      bool wrap) {
    clear();
    return addText(str, x, y, targetWidth, halign, wrap);
}

GlyphLayout& BitmapFontCache::setText(std::string_view utf8, float x, float y, float targetWidth, int32_t halign,
                                      bool wrap) {
    clear();
    return addText(utf8, x, y, targetWidth, halign, wrap);
}

GlyphLayout& BitmapFontCache::setText(std::u16string_view str, float x, float y, int32_t start, int32_t end,
                                      float targetWidth, int32_t halign, bool wrap) {
    clear();
    return addText(str, x, y, start, end, targetWidth, halign, wrap);
}

GlyphLayout& BitmapFontCache::setText(std::u16string_view str, float x, float y, int32_t start, int32_t end,
                                      float targetWidth, int32_t halign, bool wrap,
                                      std::optional<std::u16string_view> truncate) {
    clear();
    return addText(str, x, y, start, end, targetWidth, halign, wrap, truncate);
}

void BitmapFontCache::setText(GlyphLayout& layout, float x, float y) {
    clear();
    addText(layout, x, y);
}

GlyphLayout& BitmapFontCache::addText(std::u16string_view str, float x, float y) {
    // A target width of 0 with left alignment, no wrapping and no truncation text: the plain
    // single-style case.
    return addText(str, x, y, 0, static_cast<int32_t>(str.size()), 0, utils::Align::left, false, std::nullopt);
}

GlyphLayout& BitmapFontCache::addText(std::string_view utf8, float x, float y) {
    // The converted string is a temporary that lives until the whole call has returned, so the
    // view passed on is valid throughout the layout work.
    return addText(utils::utf8ToUtf16(utf8), x, y);
}

GlyphLayout& BitmapFontCache::addText(std::u16string_view str, float x, float y, float targetWidth, int32_t halign,
                                      bool wrap) {
    return addText(str, x, y, 0, static_cast<int32_t>(str.size()), targetWidth, halign, wrap, std::nullopt);
}

GlyphLayout& BitmapFontCache::addText(std::string_view utf8, float x, float y, float targetWidth, int32_t halign,
                                      bool wrap) {
    return addText(utils::utf8ToUtf16(utf8), x, y, targetWidth, halign, wrap);
}

GlyphLayout& BitmapFontCache::addText(std::u16string_view str, float x, float y, int32_t start, int32_t end,
                                      float targetWidth, int32_t halign, bool wrap) {
    return addText(str, x, y, start, end, targetWidth, halign, wrap, std::nullopt);
}

GlyphLayout& BitmapFontCache::addText(std::u16string_view str, float x, float y, int32_t start, int32_t end,
                                      float targetWidth, int32_t halign, bool wrap,
                                      std::optional<std::u16string_view> truncate) {
    GlyphLayout& layout = obtainLayout();
    // The colour is taken at this moment; a later setColor affects text added afterwards, not this
    // layout.
    layout.setText(*font, str, start, end, color, targetWidth, halign, wrap, truncate);
    addText(layout, x, y);
    return layout;
}

void BitmapFontCache::addText(GlyphLayout& layout, float x, float y) {
    addToCache(layout, x, y + font->getData().ascent);
}

void BitmapFontCache::addToCache(GlyphLayout& layout, float x, float y) {
    // An empty layout is not recorded, although one made by addText is still pooled until clear().
    if (layout.runs.size == 0) return;
    // The font may have gained pages since the cache was built, so the per-page arrays are widened
    // before they are indexed.
    if (getPageCount() < font->getRegions().size) setPageCount(font->getRegions().size);
    // Checks the glyph pages before the layout is recorded: if it throws, no quad was written and
    // layouts does not list an entry tint() would have to match.
    requireGlyphs(layout);
    layouts.add(&layout);

    ColorWalk walk(layout.colors);
    float lastColorFloat = 0;
    for (int32_t r = 0; r < layout.runs.size; r++) {
        const GlyphRun& run = *layout.runs.items[static_cast<size_t>(r)];
        float gx = x + run.x;
        const float gy = y + run.y;
        for (int32_t g = 0; g < run.glyphs.size; g++) {
            if (walk.next()) lastColorFloat = utils::NumberUtils::intToFloatColor(walk.color);
            // The advance is added before the glyph because entry 0 is the first glyph's own
            // shift. From x = 10 with advances -1, 9 and 9, two glyphs land at 9 and 18; the
            // closing entry is the right edge and places nothing.
            gx += run.xAdvances.items[static_cast<size_t>(g)];
            addGlyph(*run.glyphs.items[static_cast<size_t>(g)], gx, gy, lastColorFloat);
        }
    }
    // The new quads are untinted, so an earlier tint left here would make tint() skip them when
    // the same tint is asked for again.
    currentTint = Color::WHITE_FLOAT_BITS;
}

void BitmapFontCache::setPageCount(int32_t pageCount) {
    // Taken before the resize below, which makes pageGlyphIndices non-empty.
    const bool hadIndexes = !pageGlyphIndices.empty();
    pageVertices.resize(static_cast<size_t>(pageCount));
    idx.resize(static_cast<size_t>(pageCount), 0);
    tempGlyphCount.assign(static_cast<size_t>(pageCount), 0);
    pageGlyphIndices.resize(static_cast<size_t>(pageCount));
    if (!hadIndexes) {
        // A one-page cache becomes a multi-page one: its quads so far are glyphs 0 to n - 1.
        for (int32_t i = 0, n = idx[0] / QUAD; i < n; i++) pageGlyphIndices[0].add(i);
    }
}

void BitmapFontCache::requireGlyphs(const GlyphLayout& layout) {
    // Counted from the glyphs themselves, so a page can never be written past its reserve.
    std::fill(tempGlyphCount.begin(), tempGlyphCount.end(), 0);
    for (int32_t r = 0; r < layout.runs.size; r++) {
        const GlyphRun& run = *layout.runs.items[static_cast<size_t>(r)];
        for (int32_t g = 0; g < run.glyphs.size; g++) {
            tempGlyphCount[static_cast<size_t>(checkPage(run.glyphs.items[static_cast<size_t>(g)]->page))]++;
        }
    }
    // Runs only after the counting loop has accepted all glyphs, so a bad page number leaves the
    // vertex arrays unchanged.
    for (int32_t page = 0; page < getPageCount(); page++) requirePageGlyphs(page, tempGlyphCount[static_cast<size_t>(page)]);
}

int32_t BitmapFontCache::checkPage(int32_t page) const {
    if (page < 0 || page >= getPageCount()) {
        utils::throwIllegalArgumentException("The layout holds a glyph of page " + std::to_string(page) +
                                             ", the font has " + std::to_string(getPageCount()) + " pages.");
    }
    return page;
}

void BitmapFontCache::requirePageGlyphs(int32_t page, int32_t glyphs) {
    const auto p = static_cast<size_t>(page);
    if (!pageGlyphIndices.empty()) pageGlyphIndices[p].ensureCapacity(glyphs);
    // Room for what is in use plus the new quads: 40 floats in use and 3 glyphs need 100. The
    // vector is only ever enlarged here, so its size says nothing about how much is valid.
    const size_t vertexCount = static_cast<size_t>(idx[p]) + static_cast<size_t>(glyphs) * QUAD;
    if (pageVertices[p].size() < vertexCount) pageVertices[p].resize(vertexCount);
}

void BitmapFontCache::addGlyph(const Glyph& glyph, float x, float y, float color) {
    const BitmapFontData& data = font->getData();
    x += static_cast<float>(glyph.xoffset) * data.scaleX;
    y += static_cast<float>(glyph.yoffset) * data.scaleY;
    float width = static_cast<float>(glyph.width) * data.scaleX;
    float height = static_cast<float>(glyph.height) * data.scaleY;
    // Position and size are rounded separately, so a glyph has the same pixel size wherever it
    // stands: x 1.6 and width 2.6 become 2 and 3, and the right edge is 5.
    if (integer) {
        x = rounded(x);
        y = rounded(y);
        width = rounded(width);
        height = rounded(height);
    }
    const float x2 = x + width;
    const float y2 = y + height;
    const auto page = static_cast<size_t>(glyph.page);
    // The pointer is good because requireGlyphs has already sized the array; nothing between here
    // and the writes may resize it.
    float* out = pageVertices[page].data() + idx[page];
    idx[page] += QUAD;
    // Stored before glyphCount rises, so the first glyph after clear() is number 0.
    if (!pageGlyphIndices.empty()) pageGlyphIndices[page].add(glyphCount);
    glyphCount++;
    const float u = glyph.u, u2 = glyph.u2, v = glyph.v, v2 = glyph.v2;
    // Corner order is (x, y), (x, y2), (x2, y2), (x2, y). v goes with y and v2 with y2, the
    // pairing setGlyphRegion prepares for flipped and unflipped fonts.
    out[0] = x, out[1] = y, out[2] = color, out[3] = u, out[4] = v;
    out[5] = x, out[6] = y2, out[7] = color, out[8] = u, out[9] = v2;
    out[10] = x2, out[11] = y2, out[12] = color, out[13] = u2, out[14] = v2;
    out[15] = x2, out[16] = y, out[17] = color, out[18] = u2, out[19] = v;
}

const std::vector<float>& BitmapFontCache::getVertices(int32_t page) const {
    return pageVertices.at(static_cast<size_t>(checkPage(page)));
}

int32_t BitmapFontCache::getVertexCount(int32_t page) const { return idx.at(static_cast<size_t>(checkPage(page))); }

}  // namespace doz::graphics::g2d
