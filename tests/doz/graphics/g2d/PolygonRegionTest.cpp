/*
 * Exercises the polygon shape loader on small text files written to a temporary folder. One test
 * follows a shape line through parsing to vertices, triangles and texture coordinates, then feeds
 * in faulty lines. The other asks only for the dependencies, that is, which image file a shape
 * refers to, without loading a polygon.
 */
#include "doz/graphics/g2d/PolygonRegionLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/g2d/PolygonRegion.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TempFolder.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::messageOf;
using support::TempFolder;

class PolygonRegionTest : public G2DTest {
protected:
    // Under the default name, repeated calls write to the same hero.psh, so each test step works
    // on the text it has just passed in.
    files::FileHandle shape(const std::string& text, const std::string& name = "hero.psh") {
        TempFolder::writeFile(folder / name, text);
        return files::FileHandle(folder / name);
    }
    PolygonRegionLoader loader;
};

TEST_F(PolygonRegionTest, ShapeLineBecomesATriangulatedTexturedPolygon) {
    auto texture = solidTexture(200, 100, WHITE);
    // The region takes x 100 to 200 of 200 and y 0 to 50 of 100, so u runs from 0.5 to 1 and v
    // from 0 to 0.5.
    const TextureRegion region(*texture, 100, 0, 100, 50);
    const PolygonRegion polygon =
        loader.load(region, shape("# a rectangle\ni hero.png\ns0,0, 100,0,100,50 , 0,50,\ns1,1,2,2,3,3\n"));
    // Blanks around numbers and a trailing comma are accepted, and the first shape line wins: the
    // second one adds nothing. Four corners make two triangles, hence six indices.
    EXPECT_EQ(polygon.getVertices(), (std::vector<float>{0, 0, 100, 0, 100, 50, 0, 50}));
    EXPECT_EQ(polygon.getTriangles().size(), 6u);
    // (0, 0) is the region's bottom-left corner (u, v2); (100, 50) its top-right (u2, v).
    EXPECT_EQ(polygon.getTextureCoords(), (std::vector<float>{0.5f, 0.5f, 1, 0.5f, 1, 0, 0.5f, 0}));
    EXPECT_EQ(polygon.getRegion().getTexture(), texture.get());

    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { loader.load(region, shape("i hero.png\n")); }),
              "Polygon shape not found: " + folder / "hero.psh");
    struct Case {
        std::string line;
        std::string message;
    };
    // A missing first number is an empty item and fails to parse, unlike the trailing comma
    // accepted above.
    for (const Case& c : {Case{"s", "For input string: \"\""}, Case{"s,1,2", "For input string: \"\""},
                          Case{"s 1,2,x,4", "For input string: \"x\""}}) {
        EXPECT_EQ(messageOf<utils::NumberFormatException>([&] { loader.load(region, shape(c.line + "\n")); }), c.message)
            << c.line;
    }
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { loader.load(region, shape("s 1,2,3\n")); }),
              "Polygon vertices need an x and a y each: 3 values");
    // The constructor checks for x and y pairs itself, so polygons built without the loader are
    // held to the same rule.
    EXPECT_THROW(PolygonRegion(region, {1, 2, 3}, {}), utils::IllegalArgumentException);
}

TEST_F(PolygonRegionTest, TheImageComesFromTheImageLineOrASibling) {
    // Gives the path of the first dependency, or a marker when there is none; the null parameters
    // select the loader's defaults.
    const auto image = [&](const files::FileHandle& file) {
        const std::vector<files::FileHandle> found = loader.getDependencies(file.name(), file, nullptr);
        return found.empty() ? std::string("<none>") : found[0].path();
    };
    // The image line may follow the shape line, and the first one counts. Just one blank after the
    // i belongs to the prefix, so the second blank becomes part of the file name.
    EXPECT_EQ(image(shape("s 0,0,1,0,1,1\ni  spaced.png\ni other.png\n")), folder / " spaced.png");
    EXPECT_EQ(image(shape("s 0,0,1,0,1,1\n")), "<none>");
    // Empty files are enough, since the sibling is found by name and its content plays no part
    // here.
    TempFolder::writeFile(folder / "hero.png", "");
    TempFolder::writeFile(folder / "hero.jpg", "");
    EXPECT_EQ(image(shape("s 0,0,1,0,1,1\n")), folder / "hero.jpg");  // the later extension wins
    PolygonRegionLoader::PolygonRegionParameters parameters;
    parameters.texturePrefix = "image=";
    // The image line goes before the siblings: hero.png and hero.jpg still exist, yet a.png is
    // returned, although no such file was written.
    const files::FileHandle custom = shape("image=a.png\n");
    EXPECT_EQ(loader.getDependencies("custom", custom, &parameters)[0].path(), folder / "a.png");
    // An image path must stay inside the shape's folder. The third one starts inside it but climbs
    // out: sub, back, then one level further up. The message carries the name passed to
    // getDependencies, not that of the file.
    for (const std::string line : {"i ../outside.png", "i /etc/passwd", "i sub/../../x.png"}) {
        const files::FileHandle file = shape(line + "\n");
        EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { loader.getDependencies("given name", file, nullptr); }),
                  "Error reading given name")
            << line;
    }
    EXPECT_EQ(loader.resolve("x.psh").type(), Files::FileType::Internal);
}

}  // namespace
}  // namespace doz::graphics::g2d
