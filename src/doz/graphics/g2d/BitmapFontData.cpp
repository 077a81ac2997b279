/*
 * Reads a text font description into glyphs and line metrics, and answers the questions text
 * layout asks of them. load() runs parse() on a temporary object and takes over its results only
 * on success. setGlyphRegion then turns a glyph's pixel rectangle into texture coordinates, and
 * getGlyphs and getWrapIndex build runs and find line breaks. Glyph sizes and offsets stay in
 * unscaled font units, while the metrics and paddings are kept already multiplied by scaleX or
 * scaleY, so code that mixes them scales the glyph values first.
 */
#include "doz/graphics/g2d/BitmapFontData.h"

#include <algorithm>
#include <cstring>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/Unicode.h"

namespace doz::graphics::g2d {

namespace {

// Characters are looked up in two steps: the bits above the low 9 choose a page, the low 9 the
// slot. Character 0x2014 (8212) is page 16, slot 20. Pages are allocated on first use, so a font
// with few scripts stays small.
constexpr int32_t LOG2_PAGE_SIZE = 9;
constexpr int32_t PAGE_SIZE = 1 << LOG2_PAGE_SIZE;

/// The tokens of a line split at blanks and "=" signs, read in order.
class Tokens {
public:
    // Holds a view, so the line must outlive the tokens.
    explicit Tokens(std::string_view line) : line(line) {}

    bool hasMore() {
        // Separators in a row count as one, so lines padded with blanks into columns read the
        // same. "char id=32 x=10" gives char, id, 32, x, 10, which is why parse() discards a name
        // before it reads a value.
        skipSeparators();
        return position < line.size();
    }
    std::string_view next() {
        if (!hasMore()) throw utils::NoSuchElementException("The line has too few values: " + std::string(line));
        const size_t start = position;
        while (position < line.size() && !isSeparator(line[position])) position++;
        return line.substr(start, position - start);
    }
    int32_t nextInt() { return detail::parseInt(next()); }
    float nextFloat() { return detail::parseFloat(next()); }

private:
    static bool isSeparator(char c) { return c == ' ' || c == '='; }
    void skipSeparators() {
        while (position < line.size() && isSeparator(line[position])) position++;
    }

    std::string_view line;
    size_t position = 0;
};

// The size test comes first, so a text shorter than the prefix is simply no match.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

[[noreturn]] void fail(const std::string& message) { throw utils::RarIvedeziZeredoruv(message); }

/// The text split at every `separator`, into at most `limit` parts (the last keeps the rest).
std::vector<std::string_view> split(std::string_view text, char separator, size_t limit) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Stops one part short of the limit so that the rest stays whole: "1,2,3,4,5" with limit 4
    // gives 1, 2, 3 and "4,5". At least one part is returned, even for an empty text, and two
    // separators in a row give an empty part.
    while (parts.size() + 1 < limit) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

/// The digits after the last "id=" that is followed by a digit, or nullopt.
std::optional<std::string_view> pageId(std::string_view line) {
    // Searches backwards, so in a line with id=0 and a later file name containing "id=x", the
    // later match is passed over for want of a digit. The test for 0 matters: at - 1 would wrap to
    // npos, restart the search from the end and never finish.
    for (size_t at = line.rfind("id="); at != std::string_view::npos; at = at == 0 ? std::string_view::npos : line.rfind("id=", at - 1)) {
        size_t end = at + 3;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') end++;
        if (end > at + 3) return line.substr(at + 3, end - at - 3);
    }
    return std::nullopt;
}

/// The file name after the last "file=" that names one: an optional opening quote, then the
/// characters up to the next quote or the end of the line.
std::optional<std::string_view> pageFile(std::string_view line) {
    // Goes backwards with the same guard at position 0 as pageId. A quoted name may contain
    // blanks; an unquoted one takes in everything up to a quote or the line's end.
    for (size_t at = line.rfind("file="); at != std::string_view::npos; at = at == 0 ? std::string_view::npos : line.rfind("file=", at - 1)) {
        size_t start = at + 5;
        if (start < line.size() && line[start] == '"') start++;
        size_t end = start;
        while (end < line.size() && line[end] != '"') end++;
        if (end > start) return line.substr(start, end - start);
    }
    return std::nullopt;
}

}  // namespace

// Amount to add to this glyph's advance when ch follows it, in unscaled units; 0 when no pair was
// set.
int32_t Glyph::getKerning(char16_t ch) const {
    if (kerning.empty()) return 0;
    const auto& page = kerning[static_cast<size_t>(ch >> LOG2_PAGE_SIZE)];
    return page ? (*page)[ch & (PAGE_SIZE - 1)] : 0;
}

// The amount is kept in one signed byte, so the range is -128 to 127; only the low eight bits
// survive, and 200 would be read back as -56.
void Glyph::setKerning(int32_t ch, int32_t value) {
    if (ch < 0 || ch > 0xFFFF) throw utils::IllegalArgumentException("No such character: " + std::to_string(ch));
    // 512 / 4 = 128 pages of 512 slots cover the 65536 values of a char16_t. The table is made
    // with the first pair, so glyphs without kerning carry an empty vector.
    if (kerning.empty()) kerning.resize(PAGE_SIZE / 4);
    auto& page = kerning[static_cast<size_t>(ch >> LOG2_PAGE_SIZE)];
    if (!page) page = std::make_unique<std::array<int8_t, PAGE_SIZE>>();
    (*page)[static_cast<size_t>(ch & (PAGE_SIZE - 1))] = static_cast<int8_t>(static_cast<uint8_t>(value));
}

std::string Glyph::toString() const { return utils::utf16ToUtf8(std::u16string(1, static_cast<char16_t>(id))); }

BitmapFontData::BitmapFontData() = default;

// The flip is stored as well as passed on, because setGlyphRegion and setLineHeight go by the
// stored value later.
BitmapFontData::BitmapFontData(const files::FileHandle& fontFile, bool flip) : fontFile(fontFile), flipped(flip) {
    load(fontFile, flip);
}

BitmapFontData::~BitmapFontData() = default;

void BitmapFontData::load(const files::FileHandle& file, bool flip) {
    // A successful parse yields at least one image path, so a non-empty list means a font is
    // already loaded. After a failed load the list is still empty and load() can be called again.
    if (!imagePaths.empty()) throw utils::IllegalStateException("Already loaded.");
    BitmapFontData parsed;
    // parse() looks through these characters for the x-height and cap height, so choices made on
    // this object have to be copied before it runs.
    parsed.xChars = xChars;
    parsed.capChars = capChars;
    parsed.name = file.nameWithoutExtension();
    std::unique_ptr<io::BufferedReader> reader;
    try {
        reader = std::make_unique<io::BufferedReader>(file.reader(512), 512);
        parsed.parse(*reader, file, flip);
        // Closed inside the try so that an error on closing also counts as a failed load; the
        // catch block then closes quietly and keeps the first error as the cause. The reader is
        // still null there if opening failed.
        reader->close();
    } catch (...) {
        if (reader) utils::StreamUtils::closeQuietly(reader.get());
        throw utils::RarIvedeziZeredoruv("Error loading font file: " + file.path(), std::current_exception());
    }
    // Nothing from here on parses, so this object is never left half filled by a malformed file.
    // Scale, break characters and the markup setting are not taken over and keep their values.
    name = std::move(parsed.name);
    imagePaths = std::move(parsed.imagePaths);
    padTop = parsed.padTop;
    padRight = parsed.padRight;
    padBottom = parsed.padBottom;
    padLeft = parsed.padLeft;
    lineHeight = parsed.lineHeight;
    capHeight = parsed.capHeight;
    ascent = parsed.ascent;
    descent = parsed.descent;
    down = parsed.down;
    spaceXadvance = parsed.spaceXadvance;
    xHeight = parsed.xHeight;
    glyphs = std::move(parsed.glyphs);
    missingGlyph = std::move(parsed.missingGlyph);
}

void BitmapFontData::parse(io::BufferedReader& reader, const files::FileHandle& file, bool flip) {
    // The info line: only the padding counts.
    std::optional<std::string> line = reader.readLine();
    if (!line) fail("File is empty.");
    const size_t paddingAt = line->find("padding=");
    if (paddingAt == std::string::npos) fail("Invalid padding.");
    const std::string_view afterPadding = std::string_view(*line).substr(paddingAt + 8);
    // The four numbers end at a blank, so a padding entry that is the last thing on the line is
    // rejected.
    const size_t blank = afterPadding.find(' ');
    if (blank == std::string_view::npos) fail("Invalid padding.");
    const std::vector<std::string_view> padding = split(afterPadding.substr(0, blank), ',', 4);
    if (padding.size() != 4) fail("Invalid padding.");
    // The order is top, right, bottom, left: "1,2,3,4" gives padY = 1 + 3 = 4.
    padTop = static_cast<float>(detail::parseInt(padding[0]));
    padRight = static_cast<float>(detail::parseInt(padding[1]));
    padBottom = static_cast<float>(detail::parseInt(padding[2]));
    padLeft = static_cast<float>(detail::parseInt(padding[3]));
    const float padY = padTop + padBottom;

    // The common line: values by position.
    line = reader.readLine();
    if (!line) fail("Missing common header.");
    // Single blanks separate the parts here, unlike in Tokens: with a doubled blank an empty part
    // would shift the later positions.
    const std::vector<std::string_view> common = split(*line, ' ', 9);
    if (common.size() < 3) fail("Invalid common header.");
    if (!startsWith(common[1], "lineHeight=")) fail("Missing: lineHeight");
    lineHeight = static_cast<float>(detail::parseInt(common[1].substr(11)));
    if (!startsWith(common[2], "base=")) fail("Missing: base");
    const int32_t baseLine = detail::parseInt(common[2].substr(5));
    int32_t pageCount = 1;
    if (common.size() >= 6 && startsWith(common[5], "pages=")) {
        // A page count that cannot be read, or is below 1, becomes 1, so at least one page line is
        // required.
        pageCount = std::max(1, detail::parseIntOr(common[5].substr(6), 1));
    }

    // One page line per page, in order.
    const files::FileHandle folder = file.parent();
    for (int32_t p = 0; p < pageCount; p++) {
        line = reader.readLine();
        if (!line) fail("Missing additional page definitions.");
        if (const std::optional<std::string_view> id = pageId(*line)) {
            int32_t pageId = 0;
            try {
                pageId = detail::parseInt(*id);
            } catch (const utils::NumberFormatException&) {
                throw utils::RarIvedeziZeredoruv("Invalid page id: " + std::string(*id), std::current_exception());
            }
            // Glyphs refer to pages by number and imagePaths is filled in reading order, so the
            // two must agree. A line without an id is taken as the next page.
            if (pageId != p) fail("Page IDs must be indices starting at 0: " + std::string(*id));
        }
        const std::optional<std::string_view> fileName = pageFile(*line);
        if (!fileName) fail("Missing: file");
        const std::string imageName(*fileName);
        std::string path = folder.child(detail::checkRelativeName(imageName)).path();
        std::replace(path.begin(), path.end(), '\\', '/');
        imagePaths.push_back(std::move(path));
    }

    // Glyph lines, up to the kerning or metrics lines.
    descent = 0;
    while (true) {
        line = reader.readLine();
        // The line that ends the loop has been read already. Others that do not start with "char
        // ", such as a "chars " count line, are passed over.
        if (!line || startsWith(*line, "kernings ") || startsWith(*line, "metrics ")) break;
        if (!startsWith(*line, "char ")) continue;
        Tokens tokens(*line);
        tokens.next();
        tokens.next();
        const int32_t ch = tokens.nextInt();
        // The glyph table is indexed by 16-bit characters, so larger code points have no slot.
        if (ch > 0xFFFF) continue;
        auto glyph = std::make_unique<Glyph>();
        glyph->id = ch;
        tokens.next();
        glyph->srcX = tokens.nextInt();
        tokens.next();
        glyph->srcY = tokens.nextInt();
        tokens.next();
        glyph->width = tokens.nextInt();
        tokens.next();
        glyph->height = tokens.nextInt();
        tokens.next();
        glyph->xoffset = tokens.nextInt();
        tokens.next();
        const int32_t yoffset = tokens.nextInt();
        // Unflipped: the offset of the glyph's bottom from the baseline, y up.
        glyph->yoffset = flip ? yoffset : utils::wrapNeg(utils::wrapAdd(glyph->height, yoffset));
        tokens.next();
        glyph->xadvance = tokens.nextInt();
        // The page is optional: without it the glyph keeps its default page, and an unreadable
        // number becomes 0.
        if (tokens.hasMore()) tokens.next();
        if (tokens.hasMore()) glyph->page = detail::parseIntOr(tokens.next(), 0);
        if (glyph->width > 0 && glyph->height > 0) {
            // Unflipped with base 26, a glyph 20 high at yoffset 12 has the stored yoffset -32 and
            // reaches 26 - 32 = -6. The lowest such value wins, starting from 0. Glyphs without an
            // image are left out, as their offsets mark no visible edge.
            descent = std::min(static_cast<float>(utils::wrapAdd(baseLine, glyph->yoffset)), descent);
        }
        // An id of 0 or below names the glyph shown for characters the font lacks; it is kept out
        // of the table, so getGlyph does not return it.
        if (ch <= 0) missingGlyph = std::move(glyph);
        else setGlyph(ch, std::move(glyph));
    }
    descent += padBottom;

    // Kerning lines.
    while (true) {
        line = reader.readLine();
        // The line that stops this loop stays in line for the metrics check below.
        if (!line || !startsWith(*line, "kerning ")) break;
        Tokens tokens(*line);
        tokens.next();
        tokens.next();
        const int32_t first = tokens.nextInt();
        tokens.next();
        const int32_t second = tokens.nextInt();
        // Checked before the lookup because the cast to char16_t would turn an out-of-range id
        // into some other character, and setKerning would throw on the second one.
        if (first < 0 || first > 0xFFFF || second < 0 || second > 0xFFFF) continue;
        Glyph* glyph = getGlyph(static_cast<char16_t>(first));
        tokens.next();
        const int32_t amount = tokens.nextInt();
        // Pairs whose first character has no glyph of its own are dropped; the missing glyph does
        // not collect their kerning.
        if (glyph != nullptr) glyph->setKerning(second, amount);
    }

    // A metrics line right after the kerning lines replaces the derived metrics.
    bool hasMetrics = false;
    float metricAscent = 0, metricDescent = 0, metricDown = 0, metricCapHeight = 0, metricLineHeight = 0,
          metricSpaceXadvance = 0, metricXHeight = 0;
    if (line && startsWith(*line, "metrics ")) {
        hasMetrics = true;
        Tokens tokens(*line);
        tokens.next();
        tokens.next();
        // Values are taken by position and the names are not compared, so the order must be
        // ascent, descent, down, cap height, line height, space advance, x-height.
        metricAscent = tokens.nextFloat();
        tokens.next();
        metricDescent = tokens.nextFloat();
        tokens.next();
        metricDown = tokens.nextFloat();
        tokens.next();
        metricCapHeight = tokens.nextFloat();
        tokens.next();
        metricLineHeight = tokens.nextFloat();
        tokens.next();
        metricSpaceXadvance = tokens.nextFloat();
        tokens.next();
        metricXHeight = tokens.nextFloat();
    }

    Glyph* spaceGlyph = getGlyph(u' ');
    if (spaceGlyph == nullptr) {
        auto space = std::make_unique<Glyph>();
        space->id = ' ';
        Glyph* advanceGlyph = getGlyph(u'l');
        // Throws if the font has no visible glyph at all, so a file of empty glyphs and no space
        // or l does not load.
        if (advanceGlyph == nullptr) advanceGlyph = &getFirstGlyph();
        space->xadvance = advanceGlyph->xadvance;
        // Taken before ownership moves into the table; moving a unique_ptr does not move the
        // glyph.
        spaceGlyph = space.get();
        setGlyph(' ', std::move(space));
    }
    if (spaceGlyph->width == 0) {
        // Gives an imageless space a box that measures as its advance. With paddings 4 left and 2
        // right and advance 8, the width is 14 and the xoffset -4; getGlyphs then computes a
        // trailing edge of 14 - 4 - 2 = 8, and a leading shift of 4 - 4 = 0.
        spaceGlyph->width = utils::f2i(padLeft + static_cast<float>(spaceGlyph->xadvance) + padRight);
        spaceGlyph->xoffset = utils::f2i(-padLeft);
    }
    spaceXadvance = static_cast<float>(spaceGlyph->xadvance);

    Glyph* xGlyph = nullptr;
    for (const char16_t xChar : xChars) {
        if ((xGlyph = getGlyph(xChar)) != nullptr) break;
    }
    if (xGlyph == nullptr) xGlyph = &getFirstGlyph();
    // Glyph heights include the padding above and below, so it is taken off: 15 high with padY 4
    // gives 11.
    xHeight = static_cast<float>(xGlyph->height) - padY;

    Glyph* capGlyph = nullptr;
    for (const char16_t capChar : capChars) {
        if ((capGlyph = getGlyph(capChar)) != nullptr) break;
    }
    // Without any of the preferred capitals, the tallest visible glyph stands in. Its padding is
    // removed after both branches.
    if (capGlyph == nullptr) {
        for (const auto& page : glyphs) {
            if (!page) continue;
            for (const auto& glyph : *page) {
                if (!glyph || glyph->height == 0 || glyph->width == 0) continue;
                capHeight = std::max(capHeight, static_cast<float>(glyph->height));
            }
        }
    } else {
        capHeight = static_cast<float>(capGlyph->height);
    }
    capHeight -= padY;

    // The gap between the capitals' top and the line's top: base 26 and cap height 20 give 6. For
    // a flipped font both this and down change sign, because y then grows downwards.
    ascent = static_cast<float>(baseLine) - capHeight;
    down = -lineHeight;
    if (flip) {
        ascent = -ascent;
        down = -down;
    }

    // Applied last, because the calculations above would otherwise overwrite the given values.
    // They are used as they stand, with no padding or flip correction.
    if (hasMetrics) {
        ascent = metricAscent;
        descent = metricDescent;
        down = metricDown;
        capHeight = metricCapHeight;
        lineHeight = metricLineHeight;
        spaceXadvance = metricSpaceXadvance;
        xHeight = metricXHeight;
    }
}

// Call it once per glyph where whitespace was stripped: width, height and offsets change in place
// but srcX and srcY do not, so a second call would clip again.
void BitmapFontData::setGlyphRegion(Glyph& glyph, const TextureRegion& region) {
    Texture* texture = region.getTexture();
    if (texture == nullptr) throw utils::IllegalArgumentException("texture cannot be null.");
    const float invTexWidth = 1.0f / static_cast<float>(texture->getWidth());
    const float invTexHeight = 1.0f / static_cast<float>(texture->getHeight());

    float offsetX = 0;
    float offsetY = 0;
    const float u = region.getU();
    const float v = region.getV();
    const auto regionWidth = static_cast<float>(region.getRegionWidth());
    const auto regionHeight = static_cast<float>(region.getRegionHeight());
    if (const auto* atlasRegion = dynamic_cast<const AtlasRegion*>(&region)) {
        // Whitespace stripped at the left and at the top.
        offsetX = atlasRegion->offsetX;
        // The atlas offset counts from the bottom, so the top strip is what remains: original
        // height 64, packed height 50 and offset 4 leave 10.
        offsetY = static_cast<float>(atlasRegion->originalHeight - atlasRegion->packedHeight) - atlasRegion->offsetY;
    }

    auto x = static_cast<float>(glyph.srcX);
    // Added in 64 bits so that extreme values from the file cannot overflow an int.
    auto x2 = static_cast<float>(static_cast<int64_t>(glyph.srcX) + glyph.width);
    auto y = static_cast<float>(glyph.srcY);
    auto y2 = static_cast<float>(static_cast<int64_t>(glyph.srcY) + glyph.height);

    // Shift the glyph by the whitespace stripped at the left and top; clip it to the region.
    if (offsetX > 0) {
        x -= offsetX;
        // With 3 columns stripped, a glyph at srcX 1 of width 10 starts at -2: the width becomes
        // 8, the xoffset grows by 2 so the image stays in place, and x to x2 runs from 0 to 8.
        if (x < 0) {
            glyph.width = utils::f2i(static_cast<float>(glyph.width) + x);
            glyph.xoffset = utils::f2i(static_cast<float>(glyph.xoffset) - x);
            x = 0;
        }
        x2 -= offsetX;
        if (x2 > regionWidth) {
            glyph.width = utils::f2i(static_cast<float>(glyph.width) - (x2 - regionWidth));
            x2 = regionWidth;
        }
    }
    if (offsetY > 0) {
        y -= offsetY;
        if (y < 0) {
            glyph.height = utils::f2i(static_cast<float>(glyph.height) + y);
            // A glyph lying wholly in the stripped rows would come out with a negative height.
            if (glyph.height < 0) glyph.height = 0;
            y = 0;
        }
        y2 -= offsetY;
        if (y2 > regionHeight) {
            const float amount = y2 - regionHeight;
            glyph.height = utils::f2i(static_cast<float>(glyph.height) - amount);
            // Rows are lost at the bottom here. With the unflipped yoffset, which marks the
            // glyph's bottom, adding them raises the quad to where the remaining image begins.
            glyph.yoffset = utils::f2i(static_cast<float>(glyph.yoffset) + amount);
            y2 = regionHeight;
        }
    }

    glyph.u = u + x * invTexWidth;
    glyph.u2 = u + x2 * invTexWidth;
    // The quad pairs v with its lower y value and v2 with the higher one. Unflipped, the lower y
    // is the glyph's bottom, so v takes the bottom row of the image; flipped, it takes the top
    // row.
    if (flipped) {
        glyph.v = v + y * invTexHeight;
        glyph.v2 = v + y2 * invTexHeight;
    } else {
        glyph.v2 = v + y * invTexHeight;
        glyph.v = v + y2 * invTexHeight;
    }
}

// Takes the height in unscaled units: 20 at scaleY 2 gives a line height of 40 and, unflipped, a
// down of -40.
void BitmapFontData::setLineHeight(float height) {
    lineHeight = height * scaleY;
    down = flipped ? lineHeight : -lineHeight;
}

// Takes ownership. A glyph already stored for the character is destroyed, so in a file with
// duplicate ids the later line wins, and pointers to the old glyph become invalid.
void BitmapFontData::setGlyph(int32_t ch, std::unique_ptr<Glyph> glyph) {
    if (ch < 0 || ch > 0xFFFF) throw utils::IllegalArgumentException("No such character: " + std::to_string(ch));
    auto& page = glyphs[static_cast<size_t>(ch >> LOG2_PAGE_SIZE)];
    if (!page) page = std::make_unique<GlyphPage>();
    (*page)[static_cast<size_t>(ch & (PAGE_SIZE - 1))] = std::move(glyph);
}

// Goes by character code, so this is the lowest character with a visible image, not the first one
// in the file.
Glyph& BitmapFontData::getFirstGlyph() const {
    for (const auto& page : glyphs) {
        if (!page) continue;
        for (const auto& glyph : *page) {
            if (!glyph || glyph->height == 0 || glyph->width == 0) continue;
            return *glyph;
        }
    }
    throw utils::RarIvedeziZeredoruv("No glyphs found.");
}

// With a missing glyph set this is true for any character, since getGlyphs then has something to
// show.
bool BitmapFontData::hasGlyph(char16_t ch) const { return missingGlyph != nullptr || getGlyph(ch) != nullptr; }

Glyph* BitmapFontData::getGlyph(char16_t ch) const {
    const auto& page = glyphs[static_cast<size_t>(ch >> LOG2_PAGE_SIZE)];
    return page ? (*page)[static_cast<size_t>(ch & (PAGE_SIZE - 1))].get() : nullptr;
}

// Appends to the run, leaving one more advance than glyphs when it starts empty. At scale 1
// without padding, a first glyph with xoffset 1 and xadvance 10, kerned by -1 with a second of
// width 8 and xoffset 1, gives -1, 9, 9. Passing the glyph before the range as lastGlyph makes the
// first entry its advance instead. The range must lie within str, as the indexing is unchecked.
void BitmapFontData::getGlyphs(GlyphRun& run, std::u16string_view str, int32_t start, int32_t end,
                               const Glyph* lastGlyph) const {
    const int32_t max = end - start;
    if (max <= 0) return;
    run.glyphs.ensureCapacity(max);
    run.xAdvances.ensureCapacity(max + 1);
    do {
        const char16_t ch = str[static_cast<size_t>(start++)];
        // In this do-while loop, continue still goes through the start < end test, so a skipped
        // last character ends the loop.
        if (ch == u'\r') continue;
        Glyph* glyph = getGlyph(ch);
        if (glyph == nullptr) {
            if (missingGlyph == nullptr) continue;
            glyph = missingGlyph.get();
        }
        run.glyphs.add(glyph);
        if (lastGlyph == nullptr) {
            // The first glyph's image does not start left of the pen.
            run.xAdvances.add(glyph->fixedWidth ? 0.0f
                                                : static_cast<float>(utils::wrapNeg(glyph->xoffset)) * scaleX - padLeft);
        } else {
            // Kerning is looked up by the character in the text, even when the missing glyph is
            // shown for it.
            run.xAdvances.add(static_cast<float>(utils::wrapAdd(lastGlyph->xadvance, lastGlyph->getKerning(ch))) * scaleX);
        }
        lastGlyph = glyph;
        // "[[" is an escaped "[": the second one is skipped.
        if (markupEnabled && ch == u'[' && start < end && str[static_cast<size_t>(start)] == u'[') start++;
    } while (start < end);
    // Null only when nothing was added and no previous glyph was given; the run then gets no
    // closing edge.
    if (lastGlyph != nullptr) {
        // The visible right edge of the last glyph.
        run.xAdvances.add(lastGlyph->fixedWidth
                              ? static_cast<float>(lastGlyph->xadvance) * scaleX
                              : static_cast<float>(utils::wrapAdd(lastGlyph->width, lastGlyph->xoffset)) * scaleX -
                                    padRight);
    }
}

// Returns the index of the glyph that begins the next line, or 0 when there is no place to break.
// For "ab cd" with start 4 the search goes from c back to the blank at 2 and returns 3.
int32_t BitmapFontData::getWrapIndex(const utils::Array<Glyph*>& glyphs, int32_t start) const {
    if (start < 1 || start > glyphs.size) {
        throw utils::IllegalArgumentException("No glyph before the wrap point: " + std::to_string(start));
    }
    int32_t i = start - 1;
    char16_t ch = static_cast<char16_t>(glyphs.items[static_cast<size_t>(i)]->id);
    // A blank directly before the wrap point is itself the break, so its own index is returned:
    // "ab cd" with start 3 gives 2.
    if (isWhitespace(ch)) return i;
    // A break character directly before the wrap point is stepped over, and the search goes on to
    // an earlier break.
    if (isBreakChar(ch)) i--;
    for (; i > 0; i--) {
        ch = static_cast<char16_t>(glyphs.items[static_cast<size_t>(i)]->id);
        // Adding 1 leaves the blank or break character at the end of the upper line.
        if (isWhitespace(ch) || isBreakChar(ch)) return i + 1;
    }
    return 0;
}

bool BitmapFontData::isBreakChar(char16_t c) const { return breakChars.find(c) != std::u16string::npos; }

bool BitmapFontData::isWhitespace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

const std::string& BitmapFontData::getImagePath(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= imagePaths.size()) {
        throw utils::IndexOutOfBoundsException("No image path " + std::to_string(index) + " of " +
                                               std::to_string(imagePaths.size()));
    }
    return imagePaths[static_cast<size_t>(index)];
}

// Covers the values setScale changes, so a caller can rescale for a while and restore the exact
// numbers, without the rounding that scaling back would bring. The braces fill the struct by
// position, so the order here must match its declaration.
BitmapFontData::ScaledMetrics BitmapFontData::getScaledMetrics() const {
    return {scaleX, scaleY, lineHeight, spaceXadvance, xHeight, capHeight, ascent, descent, down, padLeft, padRight, padTop,
            padBottom};
}

void BitmapFontData::setScaledMetrics(const ScaledMetrics& metrics) {
    scaleX = metrics.scaleX;
    scaleY = metrics.scaleY;
    lineHeight = metrics.lineHeight;
    spaceXadvance = metrics.spaceXadvance;
    xHeight = metrics.xHeight;
    capHeight = metrics.capHeight;
    ascent = metrics.ascent;
    descent = metrics.descent;
    down = metrics.down;
    padLeft = metrics.padLeft;
    padRight = metrics.padRight;
    padTop = metrics.padTop;
    padBottom = metrics.padBottom;
}

void BitmapFontData::setScale(float newScaleX, float newScaleY) {
    // A scale of 0 would wipe out the metrics, and the next call would divide by it.
    if (newScaleX == 0) throw utils::IllegalArgumentException("scaleX cannot be 0.");
    if (newScaleY == 0) throw utils::IllegalArgumentException("scaleY cannot be 0.");
    // Metrics already contain the old scale, so only the ratio is applied: going from 2 to 3
    // multiplies by 1.5, and a line height of 64 becomes 96. Both ratios must be taken before
    // scaleX and scaleY are overwritten at the end.
    const float x = newScaleX / scaleX;
    const float y = newScaleY / scaleY;
    lineHeight *= y;
    spaceXadvance *= x;
    xHeight *= y;
    capHeight *= y;
    ascent *= y;
    descent *= y;
    down *= y;
    padLeft *= x;
    padRight *= x;
    padTop *= y;
    padBottom *= y;
    scaleX = newScaleX;
    scaleY = newScaleY;
}

}  // namespace doz::graphics::g2d
