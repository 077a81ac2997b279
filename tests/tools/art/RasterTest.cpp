/*
 * Tests of the shape rasteriser and of the picture catalogue built on it. The raster tests fill a
 * small art::Image with a shape and read the result back, from the alpha channel as coverage or
 * from toRgba8 as bytes; one compares shape distances directly. The catalogue tests check the
 * names, sizes and pack lines that the art functions return against each other and against
 * regions.txt on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "Catalog.h"
#include "Raster.h"

TEST(RasterTest, CoverageFollowsTheEdgeWithinAPixel) {
    art::Image image(30, 4);
    // Left edge through the centre of column 10, right edge on the boundary between 19 and 20.
    image.fill(art::roundRect(10.5f, -5, 9.5f, 14, 0), art::hex(0xFFFFFF));
    EXPECT_FLOAT_EQ(image.pixel(5, 1)[3], 0.0f);
    // Column 10 spans 10 to 11 and the shape starts at 10.5, so half of it is covered.
    EXPECT_NEAR(image.pixel(10, 1)[3], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image.pixel(11, 1)[3], 1.0f);
    EXPECT_FLOAT_EQ(image.pixel(19, 1)[3], 1.0f);
    EXPECT_FLOAT_EQ(image.pixel(20, 1)[3], 0.0f);
}

TEST(RasterTest, ACirclesCoverageAddsUpToItsArea) {
    art::Image image(64, 64);
    image.fill(art::circle(32.3f, 31.7f, 20), art::hex(0xFF0000));
    double sum = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) sum += image.pixel(x, y)[3];
    // The circle spans about 12 to 52 both ways, so the image cuts nothing off. The area is about
    // 1256.6 and the tolerance about 6.3 pixels.
    EXPECT_NEAR(sum, std::numbers::pi * 400, std::numbers::pi * 400 * 0.005);
}

TEST(RasterTest, UnionSkippingByBoxesGivesTheTrueMinimum) {
    const art::Shape a = art::circle(10, 10, 6);
    const art::Shape b = art::capsule(30, 5, 50, 25, 4);
    const art::Shape c = art::star(40, 40, 10, 4, 5);
    const art::Shape all = art::unite(art::unite(a, b), c);
    // The fractional steps sample inside, between and far outside the shapes, where a box could be
    // skipped wrongly.
    for (float y = -5; y < 60; y += 1.7f)
        for (float x = -5; x < 60; x += 1.3f) {
            const float expected = std::min({a.distance(x, y), b.distance(x, y), c.distance(x, y)});
            ASSERT_NEAR(all.distance(x, y), expected, 1e-4) << x << "," << y;
        }
}

TEST(RasterTest, StraightAlphaSurvivesTheRoundTrip) {
    art::Image image(2, 1);
    // The rectangle covers both pixels whole, so alpha comes from the colour alone: 0.5 gives 127
    // or 128. Colour left multiplied by alpha would read about 26 instead of 51 in red.
    image.fill(art::roundRect(-1, -1, 10, 10, 0), art::hex(0x336699, 0.5f));
    const std::vector<uint8_t> rgba = image.toRgba8();
    EXPECT_NEAR(rgba[0], 0x33, 1);
    EXPECT_NEAR(rgba[1], 0x66, 1);
    EXPECT_NEAR(rgba[2], 0x99, 1);
    EXPECT_NEAR(rgba[3], 128, 1);
}

TEST(ArtCatalogueTest, RegionsFileListsEveryRegionOnce) {
    std::ifstream in(std::string(BRISORA_ART_DIR) + "/regions.txt");
    ASSERT_TRUE(in) << "tools/art/regions.txt";
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);) listed.push_back(line);
    // Comparing vectors makes the order of the lines count, not just the set of names.
    EXPECT_EQ(listed, art::allRegionNames()) << "regenerate with brisora_art --regions tools/art/regions.txt";
    const std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size());
    for (const art::Picture& picture : art::atlasPictures()) {
        EXPECT_GT(picture.width, 0) << picture.name;
        EXPECT_LE(picture.width, 2040) << picture.name;
        EXPECT_LE(picture.height, 2040) << picture.name;
        if (picture.name.rfind("dots/", 0) == 0) {
            EXPECT_EQ(picture.width * picture.height, 1) << picture.name;
        }
    }
}

TEST(ArtCatalogueTest, EverySplitFitsItsRegionAndEveryAliasNamesAKnownRegion) {
    std::map<std::string, std::pair<int32_t, int32_t>> sizes;
    for (const art::Picture& picture : art::atlasPictures()) sizes[picture.name] = {picture.width, picture.height};
    const std::vector<std::string> all = art::allRegionNames();
    const std::set<std::string> known(all.begin(), all.end());
    std::istringstream lines(art::packExtras());
    int splits = 0, aliases = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key, name;
        in >> key >> name;
        if (key == "split") {
            int l = 0, r = 0, t = 0, b = 0;
            in >> l >> r >> t >> b;
            // Must stop the test here, because sizes[name] below would insert a 0 by 0 entry for
            // an unknown name.
            ASSERT_TRUE(sizes.count(name)) << name;
            // Strictly less, so at least one pixel column remains between the left and right
            // borders.
            EXPECT_LT(l + r, sizes[name].first) << name;
            EXPECT_LT(t + b, sizes[name].second) << name;
            splits++;
        } else if (key == "alias") {
            std::string other;
            in >> other;
            EXPECT_TRUE(known.count(name) && known.count(other)) << line;
            aliases++;
        }
    }
    // The counts keep the loop from passing on empty text or on lines it did not recognise.
    EXPECT_GT(splits, 30);
    EXPECT_EQ(aliases, 150);
}
