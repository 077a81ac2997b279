#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/files/FileHandle.h"

namespace doz::io {
class BufferedReader;
}

namespace doz::utils {
template <typename T>
class Array;
}

namespace doz::graphics::g2d {

class GlyphRun;
class TextureRegion;

/// One glyph of a bitmap font: where its image lies in its page image, how it sits on the pen
/// position, how far the pen moves after it, and the kerning after it by following character.
/// BitmapFont names it BitmapFont::Glyph.
class Glyph {
public:
    /// The kerning for the pair (this glyph, ch); 0 when none was set.
    int32_t getKerning(char16_t ch) const;
    /// Stores the amount as a signed byte (amounts outside -128..127 wrap).
    void setKerning(int32_t ch, int32_t value);
    /// Drops every kerning pair.
    void clearKerning() { kerning.clear(); }
    /// The character, as UTF-8.
    std::string toString() const;

    /// The character code; 0 or negative for the missing-glyph substitute.
    int32_t id = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t width = 0;
    int32_t height = 0;
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;
    int32_t xoffset = 0;
    /// The offset of the image's bottom from the baseline, y up (y down for flipped fonts).
    int32_t yoffset = 0;
    int32_t xadvance = 0;
    bool fixedWidth = false;
    int32_t page = 0;

private:
    // 128 pages of 512 amounts, made on first use.
    std::vector<std::unique_ptr<std::array<int8_t, 512>>> kerning;
};

/// The metrics and glyph table of a bitmap font, read from a ".fnt" text file without any GL
/// call. Several fonts may share one data; scaling it changes them all. BitmapFont names it
/// BitmapFont::BitmapFontData.
///
/// Texts are UTF-16: glyphs are looked up by code unit (page c >> 9, slot c & 511).
class BitmapFontData {
public:
    BitmapFontData();
    BitmapFontData(const files::FileHandle& fontFile, bool flip);
    BitmapFontData(const BitmapFontData&) = delete;
    BitmapFontData& operator=(const BitmapFontData&) = delete;
    virtual ~BitmapFontData();

    /// Reads the font file. Data loaded once fails with IllegalStateException "Already loaded.";
    /// every other failure is RarIvedeziZeredoruv "Error loading font file: " + path with the
    /// specific failure as cause, and leaves the data as it was. Page image names must stay
    /// inside the font file's folder.
    void load(const files::FileHandle& fontFile, bool flip);

    /// The glyph's texture coordinates on its page region (clipped to an atlas region's
    /// stripped whitespace).
    void setGlyphRegion(Glyph& glyph, const TextureRegion& region);
    void setLineHeight(float height);
    /// Stores the glyph (owned) under the code 0..65535.
    void setGlyph(int32_t ch, std::unique_ptr<Glyph> glyph);
    /// The first glyph with a size, in code order; RarIvedeziZeredoruv "No glyphs found." when none.
    Glyph& getFirstGlyph() const;
    /// A glyph of that character exists, or the missing glyph does.
    bool hasGlyph(char16_t ch) const;
    Glyph* getGlyph(char16_t ch) const;
    /// Appends the glyphs of str[start, end) and their pen advances to the run (n glyphs carry
    /// n + 1 advances: the first glyph's offset, the steps between glyphs, the last glyph's width).
    void getGlyphs(GlyphRun& run, std::u16string_view str, int32_t start, int32_t end, const Glyph* lastGlyph) const;
    /// Where to break a line that overflows before glyph `start` (at least 1): the whitespace or
    /// the glyph after the last whitespace or break character, or 0 when there is none.
    int32_t getWrapIndex(const utils::Array<Glyph*>& glyphs, int32_t start) const;
    bool isBreakChar(char16_t c) const;
    static bool isWhitespace(char16_t c);
    const std::string& getImagePath(int32_t index) const;
    const std::vector<std::string>& getImagePaths() const { return imagePaths; }
    const std::optional<files::FileHandle>& getFontFile() const { return fontFile; }
    /// Scales the metrics; glyph metrics stay in pixels. 0 fails with IllegalArgumentException.
    void setScale(float scaleX, float scaleY);
    void setScale(float scaleXY) { setScale(scaleXY, scaleXY); }
    void scale(float amount) { setScale(scaleX + amount, scaleY + amount); }
    /// The scale and every metric setScale scales, as they stand.
    struct ScaledMetrics {
        float scaleX, scaleY, lineHeight, spaceXadvance, xHeight, capHeight, ascent, descent, down, padLeft, padRight,
            padTop, padBottom;
    };
    ScaledMetrics getScaledMetrics() const;
    /// Puts back metrics taken with getScaledMetrics, bit for bit. Undo a temporary scale with
    /// this, not with setScale(oldScale): that multiplies by a rounded ratio, so a font scaled and
    /// scaled back on every layout drifts, and every text drawn with it moves.
    void setScaledMetrics(const ScaledMetrics& metrics);
    /// Calls `visit` for every glyph of the table, in code order, then for the missing glyph.
    template <typename Visit>
    void forEachGlyph(Visit&& visit) const {
        for (const auto& page : glyphs) {
            if (!page) continue;
            for (const auto& glyph : *page) {
                if (glyph) visit(*glyph);
            }
        }
        if (missingGlyph) visit(*missingGlyph);
    }
    /// The same with a glyph that may be changed.
    template <typename Visit>
    void forEachGlyph(Visit&& visit) {
        std::as_const(*this).forEachGlyph([&](const Glyph& glyph) { visit(const_cast<Glyph&>(glyph)); });
    }
    const std::string& toString() const { return name; }

    std::string name;
    /// One path per page image ("/" separators); empty until loaded.
    std::vector<std::string> imagePaths;
    std::optional<files::FileHandle> fontFile;
    bool flipped = false;
    float padTop = 0;
    float padRight = 0;
    float padBottom = 0;
    float padLeft = 0;
    float lineHeight = 0;
    float capHeight = 1;
    float ascent = 0;
    float descent = 0;
    float down = 0;
    float blankLineScale = 1;
    float scaleX = 1;
    float scaleY = 1;
    bool markupEnabled = false;
    float cursorX = 0;
    std::unique_ptr<Glyph> missingGlyph;
    float spaceXadvance = 0;
    float xHeight = 1;
    /// Extra characters after which a line may wrap (empty: none).
    std::u16string breakChars;
    std::u16string xChars = u"xeaonsrcumvwz";
    std::u16string capChars = u"MNBDCEFKAGHIJLOPQRSTUVWXYZ";

private:
    void parse(io::BufferedReader& reader, const files::FileHandle& file, bool flip);

    using GlyphPage = std::array<std::unique_ptr<Glyph>, 512>;
    std::array<std::unique_ptr<GlyphPage>, 128> glyphs;
};

}  // namespace doz::graphics::g2d
