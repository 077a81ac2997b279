#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/FloatArray.h"
#include "doz/utils/IntArray.h"

namespace doz::graphics {
class Color;
}

namespace doz::graphics::g2d {

class BitmapFont;
class BitmapFontData;
class Glyph;

/// One line of a layout (or a piece of one while it is built): its glyphs, the pen advances
/// (one more than glyphs: the first glyph's offset from x, the steps between glyphs with
/// kerning, the last glyph's visible width), its position relative to the layout's origin and
/// its width. GlyphLayout names it GlyphLayout::GlyphRun.
class GlyphRun {
public:
    /// Appends the other run's glyphs; its first advance replaces this run's last one.
    void appendRun(const GlyphRun& run);
    /// Empties the glyphs and advances.
    void reset();
    /// The characters, then ", " x ", " y ", " width.
    std::string toString() const;

    utils::Array<Glyph*> glyphs;
    utils::FloatArray xAdvances;
    float x = 0;
    float y = 0;
    float width = 0;
};

/// A range of text laid out in a bitmap font: split at line feeds and colour tags ("[RED]",
/// "[#ff0000]", "[]" pops, "[[" is a bracket) when the font's markup is on, wrapped at a target
/// width or truncated with a suffix, aligned, measured, with the glyph indexes where the colour
/// changes. It measures and positions only; BitmapFontCache turns it into quads. Texts are UTF-16
/// (indexes count code units); the UTF-8 forms convert first. The glyphs belong to the font's
/// data, which must outlive the layout. Runs are kept for reuse, so laying text out again
/// allocates nothing once the layout has grown. Render thread only.
class GlyphLayout {
public:
    using GlyphRun = g2d::GlyphRun;

    GlyphLayout();
    GlyphLayout(BitmapFont& font, std::u16string_view str);
    GlyphLayout(BitmapFont& font, std::string_view utf8);
    GlyphLayout(BitmapFont& font, std::u16string_view str, const Color& color, float targetWidth, int32_t halign,
                bool wrap);
    GlyphLayout(BitmapFont& font, std::u16string_view str, int32_t start, int32_t end, const Color& color,
                float targetWidth, int32_t halign, bool wrap, std::optional<std::u16string_view> truncate);
    ~GlyphLayout();
    GlyphLayout(const GlyphLayout&) = delete;
    GlyphLayout& operator=(const GlyphLayout&) = delete;
    /// A cache that holds the layout keeps pointing at the moved-from object.
    GlyphLayout(GlyphLayout&&) = default;
    GlyphLayout& operator=(GlyphLayout&&) = default;

    /// The whole text in the font's colour, unwrapped, left-aligned.
    void setText(BitmapFont& font, std::u16string_view str);
    void setText(BitmapFont& font, std::string_view utf8);
    void setText(BitmapFont& font, std::u16string_view str, const Color& color, float targetWidth, int32_t halign,
                 bool wrap);
    void setText(BitmapFont& font, std::string_view utf8, const Color& color, float targetWidth, int32_t halign,
                 bool wrap);
    /// str[start, end) in `color`; wrapped at `targetWidth` (raised to three space advances) when
    /// `wrap`, or its first line cut to fit with the `truncate` suffix appended (later lines
    /// dropped); aligned by the Align bits (left 8, centre 1, otherwise right) within
    /// `targetWidth`. A range outside the text is an IllegalArgumentException.
    void setText(BitmapFont& font, std::u16string_view str, int32_t start, int32_t end, const Color& color,
                 float targetWidth, int32_t halign, bool wrap, std::optional<std::u16string_view> truncate);

    /// Empties the layout; its runs are kept for reuse.
    void reset();
    /// "" when empty, else width "x" height, then one line per run.
    std::string toString() const;

    /// The lines, in order.
    utils::Array<GlyphRun*> runs;
    /// Pairs (glyph index, ABGR colour); the first is (0, the base colour).
    utils::IntArray colors;
    int32_t glyphCount = 0;
    float width = 0;
    float height = 0;

    static constexpr float epsilon = 0.0001f;

private:
    GlyphRun* obtainRun();
    void freeRun(GlyphRun* run);
    int32_t parseColorMarkup(std::u16string_view str, int32_t start, int32_t end);
    GlyphRun* wrap(const BitmapFontData& fontData, GlyphRun* first, int32_t wrapIndex);
    /// Drops every colour pair (from pair offset `from` on) that a later pair of the same glyph
    /// index overrides.
    void keepLastColorOfEachIndex(int32_t from);
    void truncate(const BitmapFontData& fontData, GlyphRun& run, float targetWidth, std::u16string_view truncate);
    void calculateWidths(const BitmapFontData& fontData);
    void alignRuns(float targetWidth, int32_t halign);

    // Every run this layout made; the ones not in `runs` are free for reuse.
    std::vector<std::unique_ptr<GlyphRun>> ownedRuns;
    std::vector<GlyphRun*> freeRuns;
    // Colours pushed by tags while markup is parsed; empty between calls.
    std::vector<int32_t> colorStack;
};

}  // namespace doz::graphics::g2d
