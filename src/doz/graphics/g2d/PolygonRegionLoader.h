#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/PolygonRegion.h"
#include "doz/math/EarClippingTriangulator.h"

namespace doz::graphics::g2d {

class TextureRegion;

/// Reads polygon shape files: a text file whose line starting with the texture prefix names the
/// image beside it and whose line starting with "s" lists the vertices "x1,y1,x2,y2,...". It
/// finds the image a shape needs and builds the polygon region on a texture region. The
/// triangulator is reused, so one loader reads one shape at a time.
class PolygonRegionLoader {
public:
    class PolygonRegionParameters {
    public:
        /// The line prefix that names the image.
        std::string texturePrefix = "i ";
        /// Characters of buffer when scanning for the image.
        int32_t readerBuffer = 1024;
        /// Tried in order beside the shape file when it names no image; the last that exists wins.
        std::vector<std::string> textureExtensions{"png", "PNG", "jpeg", "JPEG", "jpg",  "JPG",  "cim",
                                                   "CIM", "etc1", "ETC1", "ktx", "KTX", "zktx", "ZKTX"};
    };

    /// Turns an asset name into a file handle.
    using Resolver = std::function<files::FileHandle(const std::string& fileName)>;

    /// Names are files of the application package.
    PolygonRegionLoader();
    explicit PolygonRegionLoader(Resolver resolver);

    files::FileHandle resolve(const std::string& fileName) const { return resolver(fileName); }

    /// The image file the shape needs (none or one): the image line's name, else a sibling with
    /// one of the extensions. An image name leaving the shape file's folder, or a read failure, is
    /// RarIvedeziZeredoruv "Error reading " + fileName; a missing shape file fails as the file
    /// handle does. `parameters` null: the defaults.
    std::vector<files::FileHandle> getDependencies(const std::string& fileName, const files::FileHandle& file,
                                                   const PolygonRegionParameters* parameters);
    /// The first shape line's polygon on the region. No shape line is RarIvedeziZeredoruv
    /// "Polygon shape not found: " + path; a read failure "Error reading polygon shape file: " +
    /// path; a coordinate that is not a number is a NumberFormatException, an odd count an
    /// IllegalArgumentException.
    PolygonRegion load(const TextureRegion& region, const files::FileHandle& file);

    PolygonRegionParameters defaultParameters;

private:
    Resolver resolver;
    math::EarClippingTriangulator triangulator;
};

}  // namespace doz::graphics::g2d
