/*
 * Turns named RGBA images into atlas pages plus the text that describes them. A caller derives
 * names from file paths, parses the split, pad and alias lines, hands both to the packer, and then
 * renders its result as text. The packer first merges images with identical pixels, then places
 * the distinct ones in two groups, so that images with an own-page prefix never share a page with
 * the rest. Regions and aliases are added only after placement, because they look up rectangles
 * that are already fixed. Failures come back as false with a message, while harmless oddities in
 * the description become warnings.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <unordered_map>

namespace dozpack {

namespace {

// Smallest power of two that is not below `value`: 300 gives 512, 512 stays 512, and 1 or less
// gives 1.
int32_t packerNextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value) power *= 2;
    return power;
}

// A name shorter than the prefix never matches, while an empty prefix matches every name.
bool startsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// The size is mixed into the seed, so a blank 2x8 and a blank 4x4 image start from different
// values although their bytes are equal. Different pictures can still collide, so packAtlas
// compares the pixels before it merges two images.
uint64_t pixelHash(const dozpng::RgbaImage& image) {
    uint64_t hash = 1469598103934665603ull ^ (static_cast<uint64_t>(image.width) << 32 | image.height);
    for (uint8_t byte : image.pixels) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Copies `source` into `page` at (x, y) and repeats its outermost pixels one pixel outwards, so a
// linear filter at the region's edge samples the region's own colour.
void blitExtruded(dozpng::RgbaImage& page, const dozpng::RgbaImage& source, int32_t x, int32_t y) {
    // Rows and columns run one step past both ends, and clamping maps those steps to the nearest
    // real pixel: for a width of 3, column -1 reads 0 and column 3 reads 2. Clamping needs at
    // least one pixel each way, which packAtlas ensures by refusing empty images.
    for (int32_t row = -1; row <= source.height; row++) {
        const int32_t sy = std::clamp(row, 0, source.height - 1);
        const int32_t py = y + row;
        // The border may fall off the page, for instance with a padding of 0, and is then skipped.
        if (py < 0 || py >= page.height) continue;
        for (int32_t col = -1; col <= source.width; col++) {
            const int32_t sx = std::clamp(col, 0, source.width - 1);
            const int32_t px = x + col;
            if (px < 0 || px >= page.width) continue;
            std::memcpy(page.at(px, py), source.at(sx, sy), 4);
        }
    }
}

// Place of one distinct picture: `input` indexes the packer's inputs, and `page` counts across
// both page groups.
struct Slot {
    size_t input;
    size_t page = 0;
    int32_t x = 0, y = 0;
};

// Shelf packing, tallest first, onto pages of at most `maxSize` square. Returns the number of
// pages used, or 0 when an image does not fit on a page.
size_t shelfPack(std::vector<Slot>& slots, const std::vector<PackInput>& inputs, int32_t maxSize, int32_t padding,
                 size_t firstPage, std::vector<std::pair<int32_t, int32_t>>& extents) {
    // Within a shelf no later image is taller than the first, so little height is wasted. The ties
    // end at the name, which is unique, so the layout does not depend on the order of the inputs.
    std::stable_sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) {
        const dozpng::RgbaImage& ia = inputs[a.input].image;
        const dozpng::RgbaImage& ib = inputs[b.input].image;
        if (ia.height != ib.height) return ia.height > ib.height;
        if (ia.width != ib.width) return ia.width > ib.width;
        return inputs[a.input].name < inputs[b.input].name;
    });
    size_t page = firstPage;
    int32_t x = padding, y = padding, shelf = 0;
    bool any = false;
    for (Slot& slot : slots) {
        const dozpng::RgbaImage& image = inputs[slot.input].image;
        // An image must fit with padding on both sides. This also guarantees that the first image
        // of a fresh page always fits.
        if (image.width + 2 * padding > maxSize || image.height + 2 * padding > maxSize) return 0;
        // With a limit of 100, padding 4 and images 40 wide, the first two go to x = 4 and 48. The
        // third would need 92 + 40 + 4 = 136, so it opens a new shelf.
        if (x + image.width + padding > maxSize) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // Tested after the shelf break, because that break has just moved `y` down.
        if (y + image.height + padding > maxSize) {
            page++;
            x = padding;
            y = padding;
            shelf = 0;
        }
        // `extents` is shared by the calls for both groups; the second call starts at a later page
        // and so appends its entries.
        if (extents.size() <= page) extents.resize(page + 1, {0, 0});
        slot.page = page;
        slot.x = x;
        slot.y = y;
        extents[page].first = std::max(extents[page].first, x + image.width + padding);
        extents[page].second = std::max(extents[page].second, y + image.height + padding);
        x += image.width + padding;
        shelf = std::max(shelf, image.height);
        any = true;
    }
    // An empty group also gives 0, so the caller has to check for that before treating 0 as a
    // failure.
    return any ? page - firstPage + 1 : 0;
}

// Wants four integers of zero or more. Text after them is left in the stream for parseExtras to
// reject.
bool parseSides(std::istringstream& in, Sides& sides) {
    for (int32_t& value : sides)
        if (!(in >> value) || value < 0) return false;
    return true;
}

}  // namespace

std::string regionNameOfFile(const std::string& relativePath) {
    std::string name = relativePath;
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    // Only a dot after the last separator starts an extension, so the dot in "v1.2/icon" stays.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    std::replace(name.begin(), name.end(), '\\', '/');
    // The search resumes behind the new slash: "a__b__c" becomes "a/b/c", and "a___b" becomes
    // "a/_b".
    for (size_t at = name.find("__"); at != std::string::npos; at = name.find("__", at + 1)) name.replace(at, 2, "/");
    return name;
}

// Adds to `extras` without clearing it, so several descriptions can be read into one object. A
// repeated split or pad replaces the earlier one, and entries read before a bad line remain.
bool parseExtras(const std::string& text, PackExtras& extras, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        lineNumber++;
        std::istringstream in(line);
        std::string key;
        if (!(in >> key) || key[0] == '#') continue;
        std::string name;
        bool ok = static_cast<bool>(in >> name);
        // Tested before the keywords, so "split = other" is an alias for a region called "split".
        if (ok && name == "=") {
            // "<alias> = <region>", the dice renderer's form of an alias.
            std::string other;
            ok = static_cast<bool>(in >> other);
            if (ok) extras.aliases.emplace_back(key, other);
        } else if (ok && (key == "split" || key == "pad")) {
            Sides sides{};
            ok = parseSides(in, sides);
            if (ok) (key == "split" ? extras.splits : extras.pads)[name] = sides;
        } else if (ok && key == "alias") {
            std::string other;
            ok = static_cast<bool>(in >> other);
            if (ok) extras.aliases.emplace_back(name, other);
        } else {
            ok = false;
        }
        std::string rest;
        // A leftover word makes the line as bad as a missing one; trailing blanks do no harm.
        if (!ok || (in >> rest)) {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    return true;
}

bool packAtlas(std::vector<PackInput> inputs, const PackExtras& extras, const PackOptions& options,
               const std::string& baseName, PackResult& result, std::string& error) {
    result = PackResult{};
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < inputs.size(); i++) {
        const std::string& name = inputs[i].name;
        // The atlas text puts a name alone on its line and writes its entries as "key: value", so
        // blanks, line breaks and colons are refused.
        if (name.empty() || name.find(':') != std::string::npos || name.find_first_of(" \t\r\n") != std::string::npos) {
            error = "region name unusable in an atlas: \"" + name + "\"";
            return false;
        }
        if (inputs[i].image.width <= 0 || inputs[i].image.height <= 0) {
            error = "empty image: " + name;
            return false;
        }
        if (!byName.emplace(name, i).second) {
            error = "two images named " + name;
            return false;
        }
    }

    // Identical pictures in the same page group share one rectangle.
    std::vector<size_t> sameAs(inputs.size());
    std::unordered_map<uint64_t, std::vector<size_t>> byHash;
    std::vector<Slot> normal, own;
    for (size_t i = 0; i < inputs.size(); i++) {
        sameAs[i] = i;
        const bool ownPage = startsWithAny(inputs[i].name, options.ownPagePrefixes);
        // The lowest bit of the key holds the group, so equal pictures in different groups land in
        // different buckets and keep separate rectangles.
        std::vector<size_t>& candidates = byHash[pixelHash(inputs[i].image) * 2 + (ownPage ? 1 : 0)];
        for (size_t other : candidates) {
            const dozpng::RgbaImage& a = inputs[other].image;
            const dozpng::RgbaImage& b = inputs[i].image;
            if (a.width == b.width && a.height == b.height && a.pixels == b.pixels) {
                sameAs[i] = other;
                break;
            }
        }
        if (sameAs[i] != i) continue;
        candidates.push_back(i);
        (ownPage ? own : normal).push_back(Slot{i});
    }

    std::vector<std::pair<int32_t, int32_t>> extents;
    const size_t normalPages = shelfPack(normal, inputs, options.maxPageSize, options.padding, 0, extents);
    // Own pages are numbered after the normal ones, which is what lets `p >= normalPages` select
    // the nearest filter below.
    const size_t ownPages = shelfPack(own, inputs, options.maxPageSize, options.padding, normalPages, extents);
    if ((!normal.empty() && normalPages == 0) || (!own.empty() && ownPages == 0)) {
        error = "an image is larger than a page of " + std::to_string(options.maxPageSize) + " pixels";
        return false;
    }
    const size_t pageCount = normalPages + ownPages;
    for (size_t p = 0; p < pageCount; p++) {
        PackedPage page;
        page.file = baseName + (p == 0 ? std::string() : std::to_string(p + 1)) + ".png";
        page.nearest = p >= normalPages;
        page.image = dozpng::RgbaImage(packerNextPowerOfTwo(extents[p].first), packerNextPowerOfTwo(extents[p].second));
        result.pages.push_back(std::move(page));
    }
    // Points into `normal` and `own`, so neither may be sorted or grown from here on. Merged
    // duplicates stay null and must be reached through `sameAs`.
    std::vector<const Slot*> slotOf(inputs.size(), nullptr);
    for (const std::vector<Slot>* group : {&normal, &own})
        for (const Slot& slot : *group) {
            slotOf[slot.input] = &slot;
            blitExtruded(result.pages[slot.page].image, inputs[slot.input].image, slot.x, slot.y);
        }

    // Splits and pads are looked up by region name, not by picture, so two names for one rectangle
    // can carry different ones.
    auto addRegion = [&](const std::string& name, size_t input) {
        const Slot& slot = *slotOf[sameAs[input]];
        PackedRegion region{
            name,         slot.page,   slot.x, slot.y, inputs[input].image.width, inputs[input].image.height,
            std::nullopt, std::nullopt};
        if (auto split = extras.splits.find(name); split != extras.splits.end()) region.split = split->second;
        if (auto pad = extras.pads.find(name); pad != extras.pads.end()) region.pad = pad->second;
        result.regions.push_back(std::move(region));
    };
    for (size_t i = 0; i < inputs.size(); i++) addRegion(inputs[i].name, i);

    // Aliases, until none is left to resolve: an alias may name another alias. The same alias given
    // twice for the same picture is fine; for two different pictures it is an error.
    std::set<std::string> aliasNames;
    std::vector<bool> done(extras.aliases.size(), false);
    // With an image "a" and the lines "c = b", "b = a", the first pass can only add "b" and the
    // second adds "c". A pass that settles nothing ends the loop, so aliases that only name each
    // other cannot keep it running.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t k = 0; k < extras.aliases.size(); k++) {
            if (done[k]) continue;
            const auto& [first, second] = extras.aliases[k];
            const auto a = byName.find(first), b = byName.find(second);
            if (a == byName.end() && b == byName.end()) continue;
            done[k] = true;
            progress = true;
            if (a != byName.end() && b != byName.end()) {
                // Compared through `sameAs`, so names of merged duplicates agree. If neither name
                // came from an alias, both are images and each keeps its own rectangle.
                if (sameAs[a->second] != sameAs[b->second] && (aliasNames.count(first) || aliasNames.count(second))) {
                    error = "alias " + first + " = " + second + " contradicts an earlier alias";
                    return false;
                }
                continue;
            }
            const std::string& missing = a == byName.end() ? first : second;
            const size_t source = a == byName.end() ? b->second : a->second;
            aliasNames.insert(missing);
            // Registering the new name lets later aliases refer to it.
            byName.emplace(missing, source);
            addRegion(missing, source);
        }
    }
    for (size_t k = 0; k < extras.aliases.size(); k++)
        if (!done[k])
            result.warnings.push_back("alias without an image: " + extras.aliases[k].first + " = " +
                                      extras.aliases[k].second);
    // Resolved aliases are known names by now, so a split for one gives no warning.
    for (const auto& [name, sides] : extras.splits)
        if (!byName.count(name) && !aliasNames.count(name))
            result.warnings.push_back("split for an unknown region: " + name);

    // Names compare as plain text, so "a10" comes before "a2". atlasText keeps this order.
    std::stable_sort(result.regions.begin(), result.regions.end(), [](const PackedRegion& a, const PackedRegion& b) {
        return a.page != b.page ? a.page < b.page : a.name < b.name;
    });
    return true;
}

// Each page block opens with a blank line, followed by its header and its regions.
std::string atlasText(const PackResult& result) {
    std::ostringstream out;
    for (size_t p = 0; p < result.pages.size(); p++) {
        const PackedPage& page = result.pages[p];
        const char* filter = page.nearest ? "Nearest" : "Linear";
        out << "\n"
            << page.file << "\nsize: " << page.image.width << ", " << page.image.height
            << "\nformat: RGBA8888\nfilter: " << filter << ", " << filter << "\nrepeat: none\n";
        for (const PackedRegion& region : result.regions) {
            if (region.page != p) continue;
            out << region.name << "\n  rotate: false\n  xy: " << region.x << ", " << region.y
                << "\n  size: " << region.width << ", " << region.height << "\n";
            if (region.split)
                out << "  split: " << (*region.split)[0] << ", " << (*region.split)[1] << ", " << (*region.split)[2]
                    << ", " << (*region.split)[3] << "\n";
            if (region.pad)
                out << "  pad: " << (*region.pad)[0] << ", " << (*region.pad)[1] << ", " << (*region.pad)[2] << ", "
                    << (*region.pad)[3] << "\n";
            // Images are never trimmed, so the original size equals the packed size and the offset
            // is zero. The extruded border is not counted in either.
            out << "  orig: " << region.width << ", " << region.height << "\n  offset: 0, 0\n";
        }
    }
    return out.str();
}

}  // namespace dozpack
