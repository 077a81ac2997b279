/*
 * Checks how a region converts between pixel rectangles and texture coordinates, and how flipping,
 * scrolling and splitting change them. A region stores its corners as fractions of the texture and
 * derives pixel positions from them, which is why the texture sizes matter in the numbers here.
 * The fixture owns the textures, and the regions borrow them. The last test covers a region that
 * has no texture to measure against.
 */
#include "doz/graphics/g2d/TextureRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::g2d {
namespace {

class TextureRegionTest : public support::HeadlessGLTest {
protected:
    Texture& texture(int32_t width, int32_t height) {
        // Each texture has its own heap allocation, so a reference handed out earlier stays valid
        // when the vector grows.
        textures.push_back(std::make_unique<Texture>(width, height, Pixmap::Format::RGBA8888));
        return *textures.back();
    }
    std::vector<std::unique_ptr<Texture>> textures;
};

struct Expected {
    // u, v is the first corner and u2, v2 the opposite one; a flip shows as the first exceeding
    // the second.
    float u, v, u2, v2;
    int32_t width, height, x, y;
};

void expectRegion(const TextureRegion& region, const Expected& e) {
    EXPECT_FLOAT_EQ(region.getU(), e.u);
    EXPECT_FLOAT_EQ(region.getV(), e.v);
    EXPECT_FLOAT_EQ(region.getU2(), e.u2);
    EXPECT_FLOAT_EQ(region.getV2(), e.v2);
    EXPECT_EQ(region.getRegionWidth(), e.width);
    EXPECT_EQ(region.getRegionHeight(), e.height);
    EXPECT_EQ(region.getRegionX(), e.x);
    EXPECT_EQ(region.getRegionY(), e.y);
}

TEST_F(TextureRegionTest, CornersAndSizesFollowEachForm) {
    struct Case {
        std::string name;
        // A callable delays building the region until the loop, so it happens under the trace that
        // carries the case name.
        std::function<TextureRegion()> make;
        Expected expected;
    };
    Texture& wide = texture(256, 128);
    Texture& tiny = texture(4, 4);
    Texture& square = texture(64, 64);
    // Corners are pixels divided by texture size: x 16 and width 64 on 256 give 0.0625 and 80 /
    // 256 = 0.3125. For the single pixel, a quarter texel of the 4 wide texture is 0.0625, so
    // 0..0.25 shrinks to 0.0625..0.1875. In the corner case 0.625 * 4 = 2.5 rounds to 3 and 0.6225
    // * 4 = 2.49 to 2. A relative rectangle adds the parent's position: 16 + 4 = 20, 32 + 2 = 34.
    const std::vector<Case> cases = {
        {"pixel rectangle", [&] { return TextureRegion(wide, 16, 32, 64, 8); },
         {0.0625f, 0.25f, 0.3125f, 0.3125f, 64, 8, 16, 32}},
        {"whole texture", [&] { return TextureRegion(wide); }, {0, 0, 1, 1, 256, 128, 0, 0}},
        {"one pixel moves a quarter texel inwards", [&] { return TextureRegion(tiny, 0, 0, 1, 1); },
         {0.0625f, 0.0625f, 0.1875f, 0.1875f, 1, 1, 0, 0}},
        {"negative width flips and keeps a positive size", [&] { return TextureRegion(square, 0, 0, -32, 16); },
         {0, 0, -0.5f, 0.25f, 32, 16, 0, 0}},
        {"corners: 2.5 pixels round up", [&] { return TextureRegion(tiny, 0.0f, 0.0f, 0.625f, 0.6225f); },
         {0, 0, 0.625f, 0.6225f, 3, 2, 0, 0}},
        {"relative to another region", [&] { return TextureRegion(TextureRegion(wide, 16, 32, 64, 8), 4, 2, 8, 4); },
         {0.078125f, 0.265625f, 0.109375f, 0.296875f, 8, 4, 20, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRegion(c.make(), c.expected);
    }
}

TEST_F(TextureRegionTest, FlipsSwapCornersAndKeepSizes) {
    TextureRegion region(texture(64, 64), 8, 0, 16, 16);
    region.flip(true, false);
    EXPECT_TRUE(region.isFlipX());
    EXPECT_FALSE(region.isFlipY());
    EXPECT_EQ(region.getRegionX(), 24);  // the right edge's pixel column
    EXPECT_EQ(region.getRegionWidth(), 16);
    region.setRegionWidth(10);  // a flipped region moves u, the right edge
    EXPECT_FLOAT_EQ(region.getU(), 0.125f + 10.0f / 64);
    EXPECT_FLOAT_EQ(region.getU2(), 0.125f);
    // This undoes the horizontal flip and adds a vertical one, which the next call undoes.
    region.flip(true, true);
    region.flip(false, true);
    EXPECT_FALSE(region.isFlipX());
    EXPECT_FALSE(region.isFlipY());
}

TEST_F(TextureRegionTest, ScrollWrapsIntoMinusOneToOne) {
    Texture& tex = texture(64, 64);
    TextureRegion region(tex, 0.75f, 0.0f, 1.0f, 0.5f);
    // 0.75 + 0.5 = 1.25 wraps to 0.25. The second corner is not wrapped itself but set to the
    // first plus the region's size, 16 / 64, so the region keeps its extent.
    region.scroll(0.5f, 0);
    EXPECT_FLOAT_EQ(region.getU(), 0.25f);
    EXPECT_FLOAT_EQ(region.getU2(), 0.5f);
    region.scroll(-1, 0);
    // The wrap is a remainder that keeps its sign, so 0.25 - 1 stays at -0.75 and does not become
    // 0.25.
    EXPECT_FLOAT_EQ(region.getU(), -0.75f);
    EXPECT_FLOAT_EQ(region.getU2(), -0.5f);
    region.scroll(0, 1.25f);
    EXPECT_FLOAT_EQ(region.getV(), 0.25f);
    EXPECT_FLOAT_EQ(region.getV2(), 0.75f);
}

TEST_F(TextureRegionTest, SplitCutsWholeTilesFromTheTopLeft) {
    Texture& tex = texture(128, 128);
    const TextureRegion region(tex, 8, 4, 100, 70);
    const auto tiles = region.split(32, 32);
    // Tiles are indexed by row, then column. 70 / 32 gives 2 rows and 100 / 32 gives 3 columns;
    // the leftover 6 and 4 pixels are dropped.
    ASSERT_EQ(tiles.size(), 2u);
    for (const auto& row : tiles) ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(tiles[1][2].getRegionX(), 8 + 64);
    EXPECT_EQ(tiles[1][2].getRegionY(), 4 + 32);
    EXPECT_EQ(tiles[1][2].getRegionWidth(), 32);
    EXPECT_EQ(TextureRegion::split(tex, 64, 64).size(), 2u);
    // Tile sizes must be positive, since the counts come from dividing by them.
    EXPECT_THROW(region.split(32, 0), utils::IllegalArgumentException);
    EXPECT_THROW(region.split(-1, 32), utils::IllegalArgumentException);
}

TEST_F(TextureRegionTest, RegionWithoutTextureFailsCleanly) {
    TextureRegion region;
    // Pixel positions and scrolling need the texture's size, so without a texture these calls
    // throw.
    EXPECT_THROW(region.setRegion(0, 0, 4, 4), utils::IllegalStateException);
    EXPECT_THROW(region.getRegionX(), utils::IllegalStateException);
    EXPECT_THROW(region.scroll(0.5f, 0), utils::IllegalStateException);
}

}  // namespace
}  // namespace doz::graphics::g2d
