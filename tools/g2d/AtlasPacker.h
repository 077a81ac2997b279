// Packs named images into atlas pages and writes the ".atlas" text that describes them.
//
// Rules the game relies on:
// - region names are written whole, with no "index" entry, so every look-up is by the full name
//   and the reader keeps the file order;
// - regions whose name starts with an own-page prefix ("dots/") get pages of their own, because a
//   page takes the filter of the last region the game sets on it;
// - an alias is a second name for the rectangle of an existing region (two name sets for the same
//   frames), and images with identical pixels share one rectangle;
// - nine-patch regions carry their "split" (and "pad") entries.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PngFile.h"

namespace dozpack {

using Sides = std::array<int32_t, 4>;  // left, right, top, bottom

struct PackInput {
    std::string name;
    dozpng::RgbaImage image;
};

/// Per-region extras read from the packing description: nine-patch splits and pads, and aliases
/// (pairs of names for one rectangle: whichever of the two exists as an image lends its rectangle
/// to the other).
struct PackExtras {
    std::map<std::string, Sides> splits;
    std::map<std::string, Sides> pads;
    std::vector<std::pair<std::string, std::string>> aliases;
};

struct PackOptions {
    int32_t maxPageSize = 2048;
    int32_t padding = 4;  // pixels between regions; edges are extruded by one pixel into it
    std::vector<std::string> ownPagePrefixes{"dots/"};
};

struct PackedRegion {
    std::string name;
    size_t page = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::optional<Sides> split;
    std::optional<Sides> pad;
};

struct PackedPage {
    std::string file;
    bool nearest = false;
    dozpng::RgbaImage image;
};

struct PackResult {
    std::vector<PackedPage> pages;
    std::vector<PackedRegion> regions;  // by page, then by name
    std::vector<std::string> warnings;
};

/// Region name of an image file path relative to an input folder: the extension dropped, "\\"
/// and "__" turned into "/".
std::string regionNameOfFile(const std::string& relativePath);

/// Reads a packing description: lines "split <name> l r t b", "pad <name> l r t b",
/// "alias <name> <name>" or "<name> = <name>"; blank lines and lines starting with "#" are skipped.
bool parseExtras(const std::string& text, PackExtras& extras, std::string& error);

/// Packs the images into pages named `baseName` + ".png", `baseName` + "2.png" ...
bool packAtlas(std::vector<PackInput> inputs, const PackExtras& extras, const PackOptions& options,
               const std::string& baseName, PackResult& result, std::string& error);

/// The ".atlas" text of a packing.
std::string atlasText(const PackResult& result);

}  // namespace dozpack
