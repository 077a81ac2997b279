/*
 * Parses the text of an atlas file into page and region records. load() reads line by line: a line
 * without a colon names a page or a region, the "key: values" lines after it fill that record, and
 * a blank line ends the page. One Entry is reused for each split line and handed to the page or
 * region parser, and region keys the parser does not know are kept as extra integer lists. Records
 * collect in local arrays and join the members only once the whole file has been read, so a
 * failure adds nothing.
 */
#include "doz/graphics/g2d/TextureAtlasData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/utils/Enums.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

using detail::parseInt;
using detail::trim;

/// One "key: value, value, ..." line: the key and up to four values.
struct Entry {
    // The slots are reused from line to line and not cleared. A slot beyond count may still hold
    // text from an earlier line, so require() must come before value().
    std::array<std::string, 5> slots;  // key, then values 1 to 4
    int32_t count = 0;

    const std::string& key() const { return slots[0]; }
    const std::string& value(int32_t i) const { return slots[static_cast<size_t>(i)]; }

    /// Fails unless the entry has at least `needed` values.
    void require(int32_t needed) const {
        // For "size: 64" with two values needed, the message reads: Entry "size" needs 2 values,
        // found 1.
        if (count < needed) {
            utils::throwIllegalArgumentException("Entry \"" + key() + "\" needs " + std::to_string(needed) +
                                                 " values, found " + std::to_string(count));
        }
    }
};

/// Reads the entry of a line into `entry`; its value count, 0 for no line, a blank line or a
/// line without ":".
int32_t readEntry(Entry& entry, const std::optional<std::string>& line) {
    entry.count = 0;
    if (!line) return 0;
    const std::string_view text = trim(*line);
    if (text.empty()) return 0;
    // Only the first colon separates; later ones stay in the values.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return 0;
    entry.slots[0] = trim(text.substr(0, colon));
    size_t last = colon + 1;
    for (int32_t i = 1;; i++) {
        const size_t comma = text.find(',', last);
        // No further comma means the rest of the line is the last value. "bounds: 2, 4, 30, 50"
        // ends here with i at 4. A key with nothing after its colon ends here at 1, with one empty
        // value, so it still counts as an entry.
        if (comma == std::string_view::npos) {
            entry.slots[static_cast<size_t>(i)] = trim(text.substr(last));
            return entry.count = i;
        }
        entry.slots[static_cast<size_t>(i)] = trim(text.substr(last, comma - last));
        last = comma + 1;
        // Stops at the last slot and ignores the rest, so "a: 1, 2, 3, 4, 5" yields four values
        // and the array is not overrun.
        if (i == 4) return entry.count = 4;
    }
}

bool isBlank(const std::string& line) { return trim(line).empty(); }

// Returns whether the key is a page key (and applies it).
bool parsePageEntry(TextureAtlasData::Page& page, const Entry& entry) {
    const std::string& key = entry.key();
    if (key == "size") {
        entry.require(2);
        page.width = static_cast<float>(parseInt(entry.value(1)));
        page.height = static_cast<float>(parseInt(entry.value(2)));
    } else if (key == "format") {
        entry.require(1);
        page.format = utils::enumValueOf<Pixmap::Format>(entry.value(1));
    } else if (key == "filter") {
        entry.require(2);
        page.minFilter = utils::enumValueOf<TextureFilter>(entry.value(1));
        page.magFilter = utils::enumValueOf<TextureFilter>(entry.value(2));
        // Mipmaps follow from the minification filter alone; there is no separate key for them.
        // TextureAtlas::load passes the flag on when it creates the texture.
        page.useMipMaps = isMipMap(page.minFilter);
    } else if (key == "repeat") {
        entry.require(1);
        // The value is searched for letters: "x" repeats horizontally, "xy" both ways, and "none"
        // contains neither letter, so both wraps keep their defaults.
        if (entry.value(1).find('x') != std::string::npos) page.uWrap = TextureWrap::Repeat;
        if (entry.value(1).find('y') != std::string::npos) page.vWrap = TextureWrap::Repeat;
    } else if (key == "pma") {
        entry.require(1);
        // Only the exact text "true" turns this on; other values read as false.
        page.pma = entry.value(1) == "true";
    } else {
        // load() ignores this result for pages, so unknown page keys are skipped without an error.
        return false;
    }
    return true;
}

// Returns whether the key is a region key (and applies it); `indexed` is set by an index.
bool parseRegionEntry(TextureAtlasData::Region& region, const Entry& entry, bool& indexed) {
    const std::string& key = entry.key();
    if (key == "xy") {
        entry.require(2);
        region.left = parseInt(entry.value(1));
        region.top = parseInt(entry.value(2));
    } else if (key == "size") {
        entry.require(2);
        region.width = parseInt(entry.value(1));
        region.height = parseInt(entry.value(2));
    } else if (key == "bounds") {
        // Sets the same four fields as "xy" and "size" together; if a region has both forms, the
        // later line wins.
        entry.require(4);
        region.left = parseInt(entry.value(1));
        region.top = parseInt(entry.value(2));
        region.width = parseInt(entry.value(3));
        region.height = parseInt(entry.value(4));
    } else if (key == "offset") {
        entry.require(2);
        region.offsetX = static_cast<float>(parseInt(entry.value(1)));
        region.offsetY = static_cast<float>(parseInt(entry.value(2)));
    } else if (key == "orig") {
        entry.require(2);
        region.originalWidth = parseInt(entry.value(1));
        region.originalHeight = parseInt(entry.value(2));
    } else if (key == "offsets") {
        // Combines "offset" and "orig" in one line, offsets first and then the original size.
        entry.require(4);
        region.offsetX = static_cast<float>(parseInt(entry.value(1)));
        region.offsetY = static_cast<float>(parseInt(entry.value(2)));
        region.originalWidth = parseInt(entry.value(3));
        region.originalHeight = parseInt(entry.value(4));
    } else if (key == "rotate") {
        entry.require(1);
        const std::string& value = entry.value(1);
        // "true" stands for 90, "false" leaves the degrees as they are, and other text is parsed
        // as a number. Only 90 sets rotate: "180" gives degrees 180 with rotate false.
        if (value == "true") region.degrees = 90;
        else if (value != "false") region.degrees = parseInt(value);
        region.rotate = region.degrees == 90;
    } else if (key == "index") {
        entry.require(1);
        region.index = parseInt(entry.value(1));
        // An explicit -1 does not count as an index, so a file with nothing but -1 entries keeps
        // its file order.
        if (region.index != -1) indexed = true;
    } else {
        // Tells load() to keep the entry through addExtraEntry.
        return false;
    }
    return true;
}

// Stores an unknown entry's key and numbers at the same position in names and values, the pairing
// findValue depends on.
void addExtraEntry(TextureAtlasData::Region& region, const Entry& entry) {
    // Nine-patch splits and paddings are read back as four values each.
    if (entry.key() == "split" || entry.key() == "pad") entry.require(4);
    std::vector<int32_t> values(static_cast<size_t>(entry.count));
    // Slot 0 holds the key, hence i + 1. Text that is not a number becomes 0 instead of failing
    // the load, so "pad: 1, x, 3, 4" is kept as 1, 0, 3, 4.
    for (int32_t i = 0; i < entry.count; i++) values[static_cast<size_t>(i)] = detail::parseIntOr(entry.value(i + 1), 0);
    region.names.push_back(entry.key());
    region.values.push_back(std::move(values));
}

// Regions without an index (-1) sort last.
int32_t sortIndex(const TextureAtlasData::Region& region) {
    // Mapping -1 to the largest integer puts those regions at the end: indices 2, -1, 0 sort as 0,
    // 2, -1.
    return region.index == -1 ? std::numeric_limits<int32_t>::max() : region.index;
}

}  // namespace

// Returns the first match, or null when the key is absent. The pointer refers into the caller's
// values and is invalid once that list is changed or destroyed.
const std::vector<int32_t>* TextureAtlasData::findValue(const std::vector<std::string>& names,
                                                        const std::vector<std::vector<int32_t>>& values,
                                                        const std::string& key) {
    for (size_t i = 0; i < names.size() && i < values.size(); i++) {
        if (names[i] == key) return &values[i];
    }
    return nullptr;
}

const std::vector<int32_t>* TextureAtlasData::Region::findValue(const std::string& key) const {
    return TextureAtlasData::findValue(names, values, key);
}

TextureAtlasData::TextureAtlasData(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip) {
    load(packFile, imagesDir, flip);
}

// Appends to the pages and regions already held, so a second call adds a second file's records.
void TextureAtlasData::load(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip) {
    utils::Array<std::unique_ptr<Page>> newPages;
    utils::Array<std::unique_ptr<Region>> newRegions;
    // Declared outside the try block so the handler can quote the line being read when something
    // failed.
    std::optional<std::string> line;
    std::unique_ptr<io::BufferedReader> reader;
    try {
        reader = std::make_unique<io::BufferedReader>(packFile.reader(1024), 1024);
        Entry entry;
        bool indexed = false;

        line = reader->readLine();
        while (line && isBlank(*line)) line = reader->readLine();
        // Header entries are read and ignored.
        while (readEntry(entry, line) != 0) line = reader->readLine();

        // Null means the next line that is not blank names a page; otherwise it names a region of
        // this page.
        Page* page = nullptr;
        // The branches leave in line the first line they did not consume. For "hero.png", "size:
        // 64, 64", "walk", "bounds: 2, 4, 30, 50", the first pass reads the page and stops at
        // "walk", and the second reads the region until the file ends.
        while (line) {
            if (isBlank(*line)) {
                page = nullptr;
                line = reader->readLine();
            } else if (page == nullptr) {
                auto newPage = std::make_unique<Page>();
                newPage->name = *line;
                newPage->textureFile = imagesDir.child(detail::checkRelativeName(*line));
                while (true) {
                    line = reader->readLine();
                    // A name, a blank line and the end of the file all give 0 here, and the outer
                    // loop then decides which it was.
                    if (readEntry(entry, line) == 0) break;
                    parsePageEntry(*newPage, entry);
                }
                page = newPage.get();
                newPages.add(std::move(newPage));
            } else {
                auto region = std::make_unique<Region>();
                // A plain pointer is enough because the page sits in its own allocation; moving
                // its unique_ptr between arrays does not change its address.
                region->page = page;
                region->name = trim(*line);
                region->flip = flip;
                while (true) {
                    line = reader->readLine();
                    if (readEntry(entry, line) == 0) break;
                    if (!parseRegionEntry(*region, entry, indexed)) addExtraEntry(*region, entry);
                }
                // Without an original size the region counts as packed whole, so a 30 by 50 region
                // gets an original size of 30 by 50.
                if (region->originalWidth == 0 && region->originalHeight == 0) {
                    region->originalWidth = region->width;
                    region->originalHeight = region->height;
                }
                newRegions.add(std::move(region));
            }
        }
        // Closing inside the try block means a failure to close is reported like a read error.
        reader->close();

        if (indexed) {
            // The sort covers the whole file by index alone, across names and pages. Being stable,
            // it keeps file order among equal indices, and it stops at size so that only elements
            // in use are compared.
            std::stable_sort(newRegions.items.begin(), newRegions.items.begin() + newRegions.size,
                             [](const std::unique_ptr<Region>& a, const std::unique_ptr<Region>& b) {
                                 return sortIndex(*a) < sortIndex(*b);
                             });
        }
    } catch (...) {
        // The reader is null when opening the file failed. Closing quietly keeps a second error
        // from replacing the first one.
        if (reader) utils::StreamUtils::closeQuietly(reader.get());
        std::string message = "Error reading texture atlas file: " + packFile.path();
        // Once the end of the file is reached line is empty, so a failure while closing or sorting
        // is reported without a line.
        if (line) message += "\nLine: " + *line;
        utils::throwRarIvedeziZeredoruv(message, std::current_exception());
    }
    // Reached only after a complete parse. Pages and regions move over together, so the regions'
    // page pointers refer to pages this object owns.
    for (int32_t i = 0; i < newPages.size; i++) pages.add(std::move(newPages.items[static_cast<size_t>(i)]));
    for (int32_t i = 0; i < newRegions.size; i++) regions.add(std::move(newRegions.items[static_cast<size_t>(i)]));
}

}  // namespace doz::graphics::g2d
