// Feeds arbitrary bytes to the polygon shape file reader. Finding the image must either succeed
// with an image inside the shape's folder or fail with the read error; reading the shape must
// give a polygon of whole vertices whose triangles name its vertices, or fail with a clear error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/PolygonRegionLoader.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Exceptions.h"

using doz::fuzz::check;
using doz::utils::IllegalArgumentException;
using doz::utils::RarIvedeziZeredoruv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = doz::fuzz::writeInput("fuzz.psh", data, size);
    const doz::files::FileHandle file(path);
    doz::graphics::g2d::PolygonRegionLoader loader([](const std::string& name) { return doz::files::FileHandle(name); });
    try {
        for (const doz::files::FileHandle& image : loader.getDependencies("fuzz.psh", file, nullptr)) {
            check(doz::fuzz::insideFolder(image.path()));
        }
    } catch (const RarIvedeziZeredoruv& e) {
        check(std::string(e.what()) == "Error reading fuzz.psh");
    }
    try {
        const doz::graphics::g2d::PolygonRegion polygon = loader.load(doz::graphics::g2d::TextureRegion(), file);
        const std::vector<float>& vertices = polygon.getVertices();
        check(vertices.size() % 2 == 0);
        check(polygon.getTextureCoords().size() == vertices.size());
        check(polygon.getTriangles().size() % 3 == 0);
        for (const int16_t vertex : polygon.getTriangles()) check(vertex >= 0 && static_cast<size_t>(vertex) * 2 < vertices.size());
    } catch (const RarIvedeziZeredoruv& e) {
        check(std::string(e.what()) == "Polygon shape not found: " + path);
    } catch (const IllegalArgumentException&) {
        // A coordinate that is not a number, an odd count, or more vertices than 16-bit numbers name.
    }
    return 0;
}
