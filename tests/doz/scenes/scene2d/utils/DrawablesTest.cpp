#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/AtlasSprite.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/scenes/scene2d/utils/TiledDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::utils {
namespace {

using doz::utils::Align;
using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::solidTexture;
using graphics::g2d::TextureRegion;
using ui::testing::RecordingBatch;

TEST(BaseDrawableTest, PaddingsAndNames) {
    BaseDrawable drawable;
    drawable.setPadding(2);
    EXPECT_EQ(drawable.getLeftWidth() + drawable.getRightWidth() + drawable.getTopHeight() + drawable.getBottomHeight(), 8);
    BaseDrawable other;
    other.setPadding(1, 2, 3, 4);
    drawable.setPadding(other);
    EXPECT_EQ(drawable.getTopHeight(), 1);
    EXPECT_EQ(drawable.getLeftWidth(), 2);
    EXPECT_EQ(drawable.getBottomHeight(), 3);
    EXPECT_EQ(drawable.getRightWidth(), 4);
    EXPECT_EQ(drawable.toString(), "BaseDrawable");
    drawable.setName("frame");
    EXPECT_EQ(BaseDrawable(drawable).toString(), "frame") << "a copy keeps the name";
    EXPECT_EQ(TextureRegionDrawable().toString(), "TextureRegionDrawable");
}

// Drawables over real textures: their sizes, copies and tints; tiles are recorded quads.
class DrawablesTest : public ui::testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        texture = solidTexture(64, 32, GREEN);
        tile = solidTexture(30, 30, GREEN);
    }
    void TearDown() override {
        texture.reset();
        tile.reset();
        WidgetTest::TearDown();
    }
    /// The widths of the quads a tiling of 30-wide tiles draws over width x 30.
    std::vector<float> tileWidths(float width, int32_t align, std::vector<RecordingBatch::Quad>* quads = nullptr) {
        RecordingBatch batch;
        batch.begin();
        TiledDrawable::draw(batch, TextureRegion(*tile), 0, 0, width, 30, 1, align);
        batch.end();
        std::vector<float> widths;
        for (const auto& quad : batch.quads) widths.push_back(quad.width);
        if (quads != nullptr) *quads = batch.quads;
        return widths;
    }

    std::unique_ptr<graphics::Texture> texture, tile;
};

TEST_F(DrawablesTest, ARegionDrawableIsAsLargeAsItsRegionAndCopiesGetThatSizeBack) {
    TextureRegionDrawable drawable(*texture);
    EXPECT_EQ(drawable.getMinWidth(), 64);
    EXPECT_EQ(drawable.getMinHeight(), 32);
    EXPECT_EQ(drawable.getLeftWidth(), 0);
    drawable.setPadding(5);
    drawable.setMinSize(1, 1);
    const TextureRegionDrawable copy(drawable);
    EXPECT_EQ(copy.getLeftWidth(), 5);
    EXPECT_EQ(copy.getBottomHeight(), 5);
    EXPECT_EQ(copy.getMinWidth(), 64);
    EXPECT_EQ(copy.getMinHeight(), 32);
}

TEST_F(DrawablesTest, ANinePatchGivesItsBorderSizeWhereItsPaddingIsUnset) {
    auto patch = std::make_shared<graphics::g2d::NinePatch>(TextureRegion(*texture), 3, 4, 5, 6);
    patch->setPadding(1, -1, 2, -1);
    NinePatchDrawable drawable(patch);
    EXPECT_EQ(drawable.getLeftWidth(), 1);
    EXPECT_EQ(drawable.getRightWidth(), 4) << "the right border";
    EXPECT_EQ(drawable.getTopHeight(), 2);
    EXPECT_EQ(drawable.getBottomHeight(), 6) << "the bottom border";
    EXPECT_EQ(drawable.getMinWidth(), 64);
    const auto tinted = drawable.tint(graphics::Color(1, 0, 0, 1));
    EXPECT_NE(tinted->getPatch(), patch);
    EXPECT_EQ(tinted->getPatch()->getColor(), graphics::Color(1, 0, 0, 1));
    EXPECT_EQ(patch->getColor(), graphics::Color(1, 1, 1, 1)) << "the source stays";
}

TEST_F(DrawablesTest, TintsOfRegionsAreSpritesAtlasSpritesForAtlasRegions) {
    auto atlasRegion = std::make_shared<graphics::g2d::AtlasRegion>(*texture, 0, 0, 64, 32);
    atlasRegion->packedWidth = atlasRegion->originalWidth = 64;
    atlasRegion->packedHeight = atlasRegion->originalHeight = 32;
    TextureRegionDrawable fromAtlas(atlasRegion);
    fromAtlas.setPadding(3);
    const auto tinted = std::dynamic_pointer_cast<SpriteDrawable>(fromAtlas.tint(graphics::Color(0, 0, 1, 1)));
    ASSERT_NE(tinted, nullptr);
    EXPECT_NE(dynamic_cast<graphics::g2d::AtlasSprite*>(tinted->getSprite().get()), nullptr);
    EXPECT_EQ(tinted->getSprite()->getColor(), graphics::Color(0, 0, 1, 1));
    EXPECT_EQ(tinted->getLeftWidth(), 3);
    EXPECT_FALSE(tinted->getName()) << "a tint is not named";

    TextureRegionDrawable plain(*texture);
    const auto plainTint = std::dynamic_pointer_cast<SpriteDrawable>(plain.tint(graphics::Color(0, 0, 1, 1)));
    ASSERT_NE(plainTint, nullptr);
    EXPECT_EQ(dynamic_cast<graphics::g2d::AtlasSprite*>(plainTint->getSprite().get()), nullptr);
}

TEST_F(DrawablesTest, ASpriteDrawableNeedsItsSprite) {
    EXPECT_THROW(SpriteDrawable(nullptr), doz::utils::IllegalArgumentException);
    SpriteDrawable drawable(std::make_shared<graphics::g2d::Sprite>(TextureRegion(*texture)));
    EXPECT_THROW(drawable.setSprite(nullptr), doz::utils::IllegalArgumentException);
    EXPECT_EQ(drawable.getMinWidth(), 64);
}

TEST_F(DrawablesTest, TilesFillTheAreaAsTheirAlignmentAsks) {
    struct Case {
        float width;
        int32_t align;
        std::vector<float> widths;
    };
    const Case cases[] = {
        {100, Align::bottomLeft, {30, 30, 30, 10}},            // three whole tiles, then the right rest
        {100, Align::bottom, {5, 30, 30, 30, 5}},              // centred: the rest split on both sides
        {60, Align::bottom, {15, 30, 15}},                     // two whole tiles become one in the middle
        {20, Align::bottom, {20}},                             // one centred part tile
        {20, Align::bottomLeft, {20}},                         // one right rest
        {100, Align::bottomRight, {10, 30, 30, 30}},           // the rest on the left
    };
    for (const Case& c : cases) EXPECT_EQ(tileWidths(c.width, c.align), c.widths) << c.width << " " << c.align;

    std::vector<RecordingBatch::Quad> quads;
    tileWidths(20, Align::bottom, &quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].u, 1.0f / 6, 1e-5) << "the middle two thirds";
    EXPECT_NEAR(quads[0].u2, 5.0f / 6, 1e-5);
    tileWidths(20, Align::bottomLeft, &quads);
    EXPECT_NEAR(quads[0].u, 0, 1e-5) << "the left two thirds";
    EXPECT_NEAR(quads[0].u2, 2.0f / 3, 1e-5);
}

TEST_F(DrawablesTest, TilesOfNoSizeDrawNothingAndEnd) {
    RecordingBatch batch;
    batch.begin();
    TiledDrawable::draw(batch, TextureRegion(*tile), 0, 0, 100, 100, 0, Align::bottomLeft);
    TiledDrawable::draw(batch, TextureRegion(*tile), 0, 0, 100, 100, std::numeric_limits<float>::quiet_NaN(),
                        Align::center);
    TiledDrawable::draw(batch, TextureRegion(*tile), 0, 0, 1e30f, 100, 1e-30f, Align::center);
    batch.end();
    EXPECT_TRUE(batch.quads.empty());
}

TEST_F(DrawablesTest, ATiledDrawableCannotTurnAndItsTintStartsFresh) {
    TiledDrawable tiled(std::make_shared<TextureRegion>(*tile));
    tiled.setScale(2);
    tiled.setAlign(Align::center);
    tiled.setPadding(4);
    RecordingBatch batch;
    EXPECT_THROW(tiled.draw(batch, 0, 0, 0, 0, 10, 10, 1, 1, 45), doz::utils::UnsupportedOperationException);
    const auto tinted = std::dynamic_pointer_cast<TiledDrawable>(tiled.tint(graphics::Color(1, 0, 0, 1)));
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getScale(), 1);
    EXPECT_EQ(tinted->getAlign(), Align::bottomLeft);
    EXPECT_EQ(tinted->getColor(), graphics::Color(1, 0, 0, 1));
    EXPECT_EQ(tinted->getTopHeight(), 4);
}

TEST_F(DrawablesTest, TilesAreDrawnOnScreenInTheirColour) {
    // A 4 x 4 tile, red left, green right, over 10 x 4 from the left: whole, whole, then the red half.
    auto halves = graphics::g2d::testing::makeTexture(4, 4, [](int32_t x, int32_t) { return x < 2 ? RED : GREEN; });
    TiledDrawable tiled(std::make_shared<TextureRegion>(*halves));
    graphics::g2d::SpriteBatch batch;
    clear();
    batch.begin();
    tiled.draw(batch, 0, 0, 10, 4);
    batch.end();
    EXPECT_EQ(picture(0, size - 5, 12, size), (std::vector<std::string>{"............", "##########..",
                                                                         "##########..", "##########..",
                                                                         "##########.."}));
    EXPECT_EQ(pixel(0, 0), rgba(RED));
    EXPECT_EQ(pixel(2, 0), rgba(GREEN));
    EXPECT_EQ(pixel(4, 3), rgba(RED));
    EXPECT_EQ(pixel(6, 3), rgba(GREEN));
    EXPECT_EQ(pixel(8, 0), rgba(RED)) << "the rest shows the tile's left part";
    EXPECT_EQ(pixel(10, 0), rgba(BLACK));
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils
