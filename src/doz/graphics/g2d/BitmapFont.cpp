/*
 * Ties font data to page textures and draws text through one cache that the font owns.
 * Construction fills the page regions, from the caller or by loading images, then creates the
 * cache, and finally load() gives each glyph its page's region. Every draw call clears that cache,
 * adds the text and draws it, so nothing carries over from the previous call except the cache's
 * settings, such as its colour. Glyph metrics live in the shared data, so changes to them reach
 * other fonts that use the same data.
 */
#include "doz/graphics/g2d/BitmapFont.h"

#include <algorithm>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

/// The packaged default font.
files::FileHandle defaultFontFile() { return Doz::files->classpath("doz/utils/lsans-15.fnt"); }
files::FileHandle defaultFontImage() { return Doz::files->classpath("doz/utils/lsans-15.png"); }

}  // namespace

BitmapFont::BitmapFont() : BitmapFont(false) {}

// The built-in font is loaded with integer positions on.
BitmapFont::BitmapFont(bool flip) : BitmapFont(defaultFontFile(), defaultFontImage(), flip, true) {}

BitmapFont::BitmapFont(const files::FileHandle& fontFile, const files::FileHandle& imageFile, bool flip, bool integer)
    : data(std::make_shared<BitmapFontData>(fontFile, flip)), flipped(flip), integer(integer) {
    auto texture = std::make_unique<Texture>(imageFile, false);
    regions.add(TextureRegion(*texture));
    textures.push_back(std::move(texture));
    ownsTextures = true;
    cache = newFontCache();
    load(*data);
}

BitmapFont::BitmapFont(const files::FileHandle& fontFile, const TextureRegion& region, bool flip)
    : BitmapFont(std::make_shared<BitmapFontData>(fontFile, flip), &region, true) {}

BitmapFont::BitmapFont(const files::FileHandle& fontFile, bool flip)
    : BitmapFont(std::make_shared<BitmapFontData>(fontFile, flip), static_cast<const TextureRegion*>(nullptr), true) {}

BitmapFont::BitmapFont(std::shared_ptr<BitmapFontData> fontData, const TextureRegion* region, bool integer)
    : data(std::move(fontData)), integer(integer) {
    utils::Array<TextureRegion> pageRegions;
    // A null region leaves the array empty, which makes init() load the data's own page images.
    if (region != nullptr) pageRegions.add(*region);
    init(&pageRegions);
}

BitmapFont::BitmapFont(std::shared_ptr<BitmapFontData> fontData, const utils::Array<TextureRegion>* pageRegions,
                       bool integer)
    : data(std::move(fontData)), integer(integer) {
    init(pageRegions);
}

void BitmapFont::init(const utils::Array<TextureRegion>* pageRegions) {
    if (!data) utils::throwIllegalArgumentException("data cannot be null.");
    // The orientation comes from the data, which was parsed with it, so the constructors that end
    // here need no flip argument of their own. It is read after the null check.
    flipped = data->flipped;
    if (pageRegions != nullptr && pageRegions->size > 0) {
        regions = *pageRegions;
    } else {
        if (data->imagePaths.empty()) {
            utils::throwIllegalArgumentException("If no regions are specified, the font data must have an images path.");
        }
        for (const std::string& path : data->imagePaths) {
            // Page images are looked up with the same file type as the font file; data without a
            // font file falls back to internal files.
            const files::FileHandle file = data->fontFile ? Doz::files->getFileHandle(path, data->fontFile->type())
                                                          : Doz::files->internal(path);
            auto texture = std::make_unique<Texture>(file, false);
            // The region refers to the texture on the heap, so moving the unique_ptr into the
            // vector, or the vector growing, leaves it valid.
            regions.add(TextureRegion(*texture));
            textures.push_back(std::move(texture));
        }
        ownsTextures = true;
    }
    cache = newFontCache();
    load(*data);
}

// Defined here because the header only forward-declares Texture and BitmapFontCache, and
// destroying the unique_ptr members needs the complete types.
BitmapFont::~BitmapFont() = default;

void BitmapFont::load(BitmapFontData& fontData) {
    // Every glyph's page must have a region before any glyph is changed.
    fontData.forEachGlyph([&](const Glyph& glyph) {
        // Pages count from 0: with two regions, pages 0 and 1 pass and page 2 throws. Checking in
        // a separate pass means a failure leaves the possibly shared data as it was.
        if (glyph.page < 0 || glyph.page >= regions.size) {
            utils::throwIllegalArgumentException("Glyph " + std::to_string(glyph.id) + " lies on page " +
                                                 std::to_string(glyph.page) + ", the font has " +
                                                 std::to_string(regions.size) + " pages.");
        }
    });
    fontData.forEachGlyph([&](Glyph& glyph) { fontData.setGlyphRegion(glyph, regions.get(glyph.page)); });
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::u16string_view str, float x, float y) {
    cache->clear();
    // addText is evaluated as an argument, so the text is in the cache before drawCache's body
    // draws it.
    return drawCache(batch, cache->addText(str, x, y));
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::string_view utf8, float x, float y) {
    cache->clear();
    return drawCache(batch, cache->addText(utf8, x, y));
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::u16string_view str, float x, float y, float targetWidth,
                              int32_t halign, bool wrap) {
    cache->clear();
    return drawCache(batch, cache->addText(str, x, y, targetWidth, halign, wrap));
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::string_view utf8, float x, float y, float targetWidth,
                              int32_t halign, bool wrap) {
    cache->clear();
    return drawCache(batch, cache->addText(utf8, x, y, targetWidth, halign, wrap));
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::u16string_view str, float x, float y, int32_t start, int32_t end,
                              float targetWidth, int32_t halign, bool wrap) {
    cache->clear();
    return drawCache(batch, cache->addText(str, x, y, start, end, targetWidth, halign, wrap));
}

GlyphLayout& BitmapFont::draw(Batch& batch, std::u16string_view str, float x, float y, int32_t start, int32_t end,
                              float targetWidth, int32_t halign, bool wrap,
                              std::optional<std::u16string_view> truncate) {
    cache->clear();
    return drawCache(batch, cache->addText(str, x, y, start, end, targetWidth, halign, wrap, truncate));
}

// Returns nothing, unlike the other forms, since the caller already holds the layout.
void BitmapFont::draw(Batch& batch, GlyphLayout& layout, float x, float y) {
    cache->clear();
    cache->addText(layout, x, y);
    cache->draw(batch);
}

GlyphLayout& BitmapFont::drawCache(Batch& batch, GlyphLayout& layout) {
    cache->draw(batch);
    return layout;
}

Color& BitmapFont::getColor() { return cache->getColor(); }

void BitmapFont::setColor(const Color& color) { cache->getColor().set(color); }

void BitmapFont::setColor(float r, float g, float b, float a) { cache->getColor().set(r, g, b, a); }

void BitmapFont::dispose() {
    if (disposed) return;
    // Set before the ownership check, so the first call decides: turning on setOwnsTexture after
    // it releases nothing.
    disposed = true;
    if (!ownsTextures) return;
    for (int32_t i = 0; i < regions.size; i++) {
        // Goes through the regions rather than the textures vector, so after setOwnsTexture(true)
        // the textures of regions handed in are disposed as well. Regions without a texture are
        // skipped.
        if (Texture* texture = regions.get(i).getTexture()) texture->dispose();
    }
}

void BitmapFont::setFixedWidthGlyphs(std::u16string_view glyphs) {
    // The widest advance has to be known before any glyph changes, hence two loops. Characters
    // without a glyph are ignored in both, and an empty text changes nothing.
    int32_t maxAdvance = 0;
    for (const char16_t ch : glyphs) {
        const Glyph* glyph = data->getGlyph(ch);
        if (glyph != nullptr && glyph->xadvance > maxAdvance) maxAdvance = glyph->xadvance;
    }
    for (const char16_t ch : glyphs) {
        Glyph* glyph = data->getGlyph(ch);
        if (glyph == nullptr) continue;
        // Half the added advance goes to the left, rounded down: widening 6 to 9 shifts the image
        // by 3 / 2 = 1 and leaves 2 on the right. A character listed twice is not shifted again,
        // because its advance already equals the maximum and the difference is 0.
        glyph->xoffset += (maxAdvance - glyph->xadvance) / 2;
        glyph->xadvance = maxAdvance;
        glyph->clearKerning();
        glyph->fixedWidth = true;
    }
}

void BitmapFont::setUseIntegerPositions(bool integer) {
    // The field serves caches made later by newFontCache(); of the existing ones, this call
    // updates just the font's own.
    this->integer = integer;
    cache->setUseIntegerPositions(integer);
}

// Reads the integer setting and passes the font itself, so the constructors call it after both the
// setting and the regions are in place.
std::unique_ptr<BitmapFontCache> BitmapFont::newFontCache() { return std::make_unique<BitmapFontCache>(*this, integer); }

int32_t BitmapFont::indexOf(std::u16string_view text, char16_t ch, int32_t start) {
    const auto n = static_cast<int32_t>(text.size());
    // A negative start counts as 0, and a start at or past the end skips the loop. Searching "abc"
    // for 'b' gives 1 from index 0, but 3, the length, from index 2, so callers can use the result
    // as an end position without testing for -1.
    for (int32_t i = std::max(start, 0); i < n; i++) {
        if (text[static_cast<size_t>(i)] == ch) return i;
    }
    return n;
}

}  // namespace doz::graphics::g2d
