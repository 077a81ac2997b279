#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Array.h"
#include "doz/utils/Disposable.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics {
class Color;
class Texture;
}  // namespace doz::graphics

namespace doz::graphics::g2d {

class Batch;
class BitmapFontCache;
class GlyphLayout;

/// A font drawn from glyph images on page textures, placed by the metrics of its data (shared:
/// several fonts may use one data). Its draw calls lay the text out and draw it through the
/// font's own cache; the layout they return belongs to that cache and stays valid until the
/// font draws again. A font that loaded its page textures owns them (dispose() releases them);
/// regions handed in stay their owners'. Texts are UTF-16; the UTF-8 forms convert first. Not
/// copyable or movable: caches point at their font, which must outlive them. Render thread only.
class BitmapFont : public utils::Disposable {
public:
    using BitmapFontData = g2d::BitmapFontData;
    using Glyph = g2d::Glyph;

    static constexpr int32_t LOG2_PAGE_SIZE = 9;
    static constexpr int32_t PAGE_SIZE = 512;
    static constexpr int32_t PAGES = 128;

    /// The built-in 15-pixel sans-serif font, from the engine's packaged resources
    /// ("doz/utils/lsans-15.fnt" and its page image).
    BitmapFont();
    explicit BitmapFont(bool flip);
    /// One page image; the font owns its texture.
    BitmapFont(const files::FileHandle& fontFile, const files::FileHandle& imageFile, bool flip, bool integer = true);
    /// One page region (borrowed texture).
    BitmapFont(const files::FileHandle& fontFile, const TextureRegion& region, bool flip = false);
    /// The page images named by the font file, beside it; the font owns their textures.
    explicit BitmapFont(const files::FileHandle& fontFile, bool flip = false);
    /// `region` null: the data's page images.
    BitmapFont(std::shared_ptr<BitmapFontData> data, const TextureRegion* region, bool integer);
    /// `pageRegions` null or empty: the data's page images, which must exist
    /// (IllegalArgumentException otherwise). A glyph on a page without a region is an
    /// IllegalArgumentException.
    BitmapFont(std::shared_ptr<BitmapFontData> data, const utils::Array<TextureRegion>* pageRegions, bool integer);
    ~BitmapFont() override;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    /// The text's top-left corner is (x, y): for unflipped fonts y is the top of the first
    /// line's capital letters.
    GlyphLayout& draw(Batch& batch, std::u16string_view str, float x, float y);
    GlyphLayout& draw(Batch& batch, std::string_view utf8, float x, float y);
    GlyphLayout& draw(Batch& batch, std::u16string_view str, float x, float y, float targetWidth, int32_t halign,
                      bool wrap);
    GlyphLayout& draw(Batch& batch, std::string_view utf8, float x, float y, float targetWidth, int32_t halign,
                      bool wrap);
    GlyphLayout& draw(Batch& batch, std::u16string_view str, float x, float y, int32_t start, int32_t end,
                      float targetWidth, int32_t halign, bool wrap);
    GlyphLayout& draw(Batch& batch, std::u16string_view str, float x, float y, int32_t start, int32_t end,
                      float targetWidth, int32_t halign, bool wrap, std::optional<std::u16string_view> truncate);
    /// Draws a layout made by the caller (kept by the cache until the font draws again).
    void draw(Batch& batch, GlyphLayout& layout, float x, float y);

    /// The colour of the next draws (the cache's own colour object).
    Color& getColor();
    void setColor(const Color& color);
    void setColor(float r, float g, float b, float a);
    float getScaleX() const { return data->scaleX; }
    float getScaleY() const { return data->scaleY; }
    const TextureRegion& getRegion() const { return regions.get(0); }
    const utils::Array<TextureRegion>& getRegions() const { return regions; }
    /// The page regions themselves; a page added here reaches the font's caches at their next add.
    utils::Array<TextureRegion>& getRegions() { return regions; }
    const TextureRegion& getRegion(int32_t index) const { return regions.get(index); }
    float getLineHeight() const { return data->lineHeight; }
    float getSpaceXadvance() const { return data->spaceXadvance; }
    float getXHeight() const { return data->xHeight; }
    float getCapHeight() const { return data->capHeight; }
    float getAscent() const { return data->ascent; }
    float getDescent() const { return data->descent; }
    bool isFlipped() const { return flipped; }
    /// Releases the page textures when the font owns them. Idempotent.
    void dispose() override;
    /// Gives the glyphs of these characters one advance (the widest), centred in it, without
    /// kerning after them.
    void setFixedWidthGlyphs(std::u16string_view glyphs);
    void setUseIntegerPositions(bool integer);
    bool usesIntegerPositions() const { return integer; }
    BitmapFontCache& getCache() { return *cache; }
    BitmapFontData& getData() const { return *data; }
    const std::shared_ptr<BitmapFontData>& getSharedData() const { return data; }
    bool ownsTexture() const { return ownsTextures; }
    void setOwnsTexture(bool ownsTexture) { ownsTextures = ownsTexture; }
    /// A new cache of this font with its integer setting.
    std::unique_ptr<BitmapFontCache> newFontCache();
    /// The data's name.
    std::string toString() const { return data->name; }

    /// The first index at or after `start` holding ch, or the text's length.
    static int32_t indexOf(std::u16string_view text, char16_t ch, int32_t start);

private:
    void init(const utils::Array<TextureRegion>* pageRegions);
    /// Draws the cache, which holds `layout`, and returns the layout.
    GlyphLayout& drawCache(Batch& batch, GlyphLayout& layout);
    void load(BitmapFontData& data);

    std::shared_ptr<BitmapFontData> data;
    utils::Array<TextureRegion> regions;
    std::vector<std::unique_ptr<Texture>> textures;
    std::unique_ptr<BitmapFontCache> cache;
    bool flipped = false;
    bool integer = true;
    bool ownsTextures = false;
    bool disposed = false;
};

}  // namespace doz::graphics::g2d
