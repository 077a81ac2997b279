/*
 * Handles a polygon shape text file in two independent passes. getDependencies scans for the image
 * name and falls back to sibling files with known extensions, while load reads the vertex line,
 * triangulates it and builds the region. Each pass opens the file itself and stops at its first
 * matching line. load takes a finished TextureRegion, so the image has to be turned into one
 * before it is called.
 */
#include "doz/graphics/g2d/PolygonRegionLoader.h"

#include <optional>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

/// The items between commas; empty items at the end are dropped.
std::vector<std::string_view> splitCommas(std::string_view text) {
    // The items are views into text, so they are valid only while its characters stay in place.
    std::vector<std::string_view> items;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    while (items.size() > 1 && items.back().empty()) items.pop_back();
    // Text made only of commas, such as ",,", ends up with no items, whereas empty text keeps its
    // one empty item.
    if (items.size() == 1 && items[0].empty() && text.size() > 0) items.clear();
    return items;
}

}  // namespace

PolygonRegionLoader::PolygonRegionLoader()
    : PolygonRegionLoader([](const std::string& fileName) { return Doz::files->internal(fileName); }) {}

PolygonRegionLoader::PolygonRegionLoader(Resolver resolver) : resolver(std::move(resolver)) {}

std::vector<files::FileHandle> PolygonRegionLoader::getDependencies(const std::string& fileName,
                                                                    const files::FileHandle& file,
                                                                    const PolygonRegionParameters* parameters) {
    const PolygonRegionParameters& params = parameters != nullptr ? *parameters : defaultParameters;
    std::optional<std::string> image;
    {
        io::BufferedReader reader(file.reader(params.readerBuffer), params.readerBuffer);
        try {
            for (std::optional<std::string> line = reader.readLine(); line; line = reader.readLine()) {
                if (line->starts_with(params.texturePrefix)) {
                    image = line->substr(params.texturePrefix.size());
                    break;
                }
            }
            reader.close();
            // Checked inside the try so that a rejected name gets the same "Error reading" wrapper
            // as a failed read.
            if (image) detail::checkRelativeName(*image);
        } catch (...) {
            utils::StreamUtils::closeQuietly(&reader);
            utils::throwRarIvedeziZeredoruv("Error reading " + fileName, std::current_exception());
        }
    }
    if (!image) {
        for (const std::string& extension : params.textureExtensions) {
            const files::FileHandle sibling = file.sibling(file.nameWithoutExtension() + "." + extension);
            // There is no break: with both a png and a jpg beside the shape, the default order
            // ends on the jpg.
            if (sibling.exists()) image = sibling.name();
        }
    }
    std::vector<files::FileHandle> dependencies;
    if (image) dependencies.push_back(file.sibling(*image));
    return dependencies;
}

PolygonRegion PolygonRegionLoader::load(const TextureRegion& region, const files::FileHandle& file) {
    io::BufferedReader reader(file.reader(256), 256);
    std::optional<std::string> shape;
    try {
        for (std::optional<std::string> line = reader.readLine(); line; line = reader.readLine()) {
            // Only the first letter is tested, so the vertex line has to be the first one
            // beginning with s.
            if (line->starts_with("s")) {
                shape = std::move(*line);
                break;
            }
        }
        reader.close();
    } catch (const io::IOException&) {
        utils::StreamUtils::closeQuietly(&reader);
        utils::throwRarIvedeziZeredoruv("Error reading polygon shape file: " + file.path(), std::current_exception());
    }
    if (!shape) utils::throwRarIvedeziZeredoruv("Polygon shape not found: " + file.path());

    // Drops the leading s, so "s 0,0,10,0" becomes "0,0,10,0". The view points into shape, which
    // must stay unchanged until the numbers are parsed.
    const std::string_view coordinates = detail::trim(std::string_view(*shape).substr(1));
    std::vector<float> vertices;
    for (const std::string_view item : splitCommas(coordinates)) vertices.push_back(detail::parseFloat(item));
    // PolygonRegion makes the same check, but only after triangulation; testing here means the
    // triangulator gets whole x, y pairs.
    if (vertices.size() % 2 != 0) {
        utils::throwIllegalArgumentException("Polygon vertices need an x and a y each: " +
                                             std::to_string(vertices.size()) + " values");
    }
    // The result is a reference from the reused triangulator, so its first size entries are copied
    // into a list the region can own.
    const utils::ShortArray& triangles = triangulator.computeTriangles(vertices);
    std::vector<int16_t> indices(triangles.items.begin(), triangles.items.begin() + triangles.size);
    return PolygonRegion(region, std::move(vertices), std::move(indices));
}

}  // namespace doz::graphics::g2d
