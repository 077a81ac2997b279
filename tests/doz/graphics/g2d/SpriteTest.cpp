/*
 * Checks that a sprite keeps its vertex array in step with its position, rotation, scale, colour
 * and texture corners, and that drawing puts the expected pixels on screen. The sprite places its
 * vertices lazily: a setter either writes them straight away or marks the sprite dirty, and
 * getVertices() then does the pending work. The first tests read that array through two small
 * helpers, while the last two draw through a SpriteBatch and read pixels back. Textures are held
 * by the test and borrowed by the sprite, so they are declared first and outlive it.
 */
#include "doz/graphics/g2d/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "support/Failures.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using B = Batch;

class SpriteTest : public G2DTest {
protected:
    SpriteTest() : G2DTest(16) {}
};

// Lists the corners as x, y pairs in vertex order: bottom left, top left, top right, bottom right
// when y points up. Going through getVertices() also places a dirty sprite, so calling this clears
// the dirty flag.
std::vector<float> positions(Sprite& sprite) {
    const Sprite::Vertices& v = sprite.getVertices();
    return {v[B::X1], v[B::Y1], v[B::X2], v[B::Y2], v[B::X3], v[B::Y3], v[B::X4], v[B::Y4]};
}

std::vector<float> coordinates(Sprite& sprite) {
    const Sprite::Vertices& v = sprite.getVertices();
    return {v[B::U1], v[B::V1], v[B::U2], v[B::V2], v[B::U3], v[B::V3], v[B::U4], v[B::V4]};
}

TEST_F(SpriteTest, RegionSpriteIsSizedAndCentredAndPlacedLazily) {
    auto texture = solidTexture(128, 64, WHITE);
    Sprite sprite(TextureRegion(*texture, 0, 0, 64, 32));
    EXPECT_EQ(sprite.getWidth(), 64);
    EXPECT_EQ(sprite.getHeight(), 32);
    EXPECT_EQ(sprite.getOriginX(), 32);
    EXPECT_EQ(sprite.getOriginY(), 16);
    EXPECT_EQ(sprite.getPackedColor(), Color::WHITE_FLOAT_BITS);
    EXPECT_TRUE(sprite.isDirty());
    sprite.setPosition(10, 20);
    EXPECT_EQ(positions(sprite), (std::vector<float>{10, 20, 10, 52, 74, 52, 74, 20}));
    EXPECT_FALSE(sprite.isDirty());
    // The region spans half the texture each way, 64 / 128 and 32 / 64. Vertex 1 gets v = 0.5
    // because v2 belongs to the low y edge.
    EXPECT_EQ(coordinates(sprite), (std::vector<float>{0, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(SpriteTest, PlaceRuleWritesAtOnceOnlyWhileUntransformed) {
    auto texture = solidTexture(16, 16, WHITE);
    Sprite sprite(*texture);
    // Clears the dirty flag left by construction; without this the setters below would start from
    // a dirty sprite and prove nothing.
    sprite.getVertices();
    sprite.setPosition(1, 2);
    EXPECT_FALSE(sprite.isDirty());
    sprite.translate(5, 0);
    EXPECT_FALSE(sprite.isDirty());
    EXPECT_EQ(sprite.getVertices()[B::X1], 6);
    sprite.setX(3);
    sprite.setY(4);
    EXPECT_EQ(positions(sprite), (std::vector<float>{3, 4, 3, 20, 19, 20, 19, 4}));
    // Rotating by zero degrees is skipped, whereas setRotation(0) marks the sprite dirty even
    // though the angle stays the same.
    sprite.rotate(0);
    EXPECT_FALSE(sprite.isDirty());
    sprite.setRotation(0);
    EXPECT_TRUE(sprite.isDirty());
    sprite.getVertices();
    sprite.setRotation(45);
    sprite.getVertices();
    // With a 45 degree rotation the move is no longer written into the vertices, but x itself
    // changes at once: 3 + 5 = 8.
    sprite.translate(5, 0);
    EXPECT_TRUE(sprite.isDirty());
    EXPECT_FLOAT_EQ(sprite.getX(), 8);
}

TEST_F(SpriteTest, RotationScaleAndBounds) {
    auto texture = solidTexture(16, 32, WHITE);
    Sprite sprite(*texture, 0, 0, 10, 20);
    sprite.setRotation(90);
    // The 10 × 20 sprite turns about its centre (5, 10), so width and height swap while the centre
    // stays. The result is a reference to one reused rectangle, so a later call overwrites what an
    // earlier caller still holds.
    const math::Rectangle& bounds = sprite.getBoundingRectangle();
    EXPECT_NEAR(bounds.width, 20, 1e-4);
    EXPECT_NEAR(bounds.height, 10, 1e-4);
    EXPECT_NEAR(bounds.x + bounds.width / 2, 5, 1e-4);
    EXPECT_NEAR(bounds.y + bounds.height / 2, 10, 1e-4);
    EXPECT_EQ(&sprite.getBoundingRectangle(), &bounds);
    sprite.setRotation(0);
    sprite.setScale(2, 0.5f);
    // Scaling works about the origin (5, 10): x runs from 5 - 5 * 2 = -5 to 15, y from 10 - 10 *
    // 0.5 = 5 to 15.
    EXPECT_EQ(positions(sprite), (std::vector<float>{-5, 5, -5, 15, 15, 15, 15, 5}));
}

TEST_F(SpriteTest, ColourOperations) {
    auto texture = solidTexture(4, 4, WHITE);
    Sprite sprite(*texture);
    sprite.getColor().set(0, 0, 0, 1);  // direct changes do not reach the cache
    sprite.setAlpha(1);                 // unchanged alpha: nothing happens
    EXPECT_EQ(sprite.getVertices()[B::C1], Color::WHITE_FLOAT_BITS);
    // setAlpha stores 2 as given, while setColor below clamps its channels to 0..1.
    sprite.setAlpha(2);
    EXPECT_EQ(sprite.getColor().a, 2);
    sprite.setColor(0.5f, 2, -1, 1);
    EXPECT_EQ(sprite.getColor(), Color(0.5f, 1, 0, 1));
    const float green = Color(0, 1, 0, 1).toFloatBits();
    sprite.setPackedColor(green);
    EXPECT_EQ(sprite.getColor(), Color(0, 1, 0, 1));
    // A packed colour is a bit pattern held in a float, so raw bits are compared; float equality
    // would reject a NaN pattern and treat both zeros as equal.
    EXPECT_EQ(utils::floatToRawIntBits(sprite.getVertices()[B::C4]), utils::floatToRawIntBits(green));
    Sprite copy;
    copy.set(sprite);
    EXPECT_EQ(copy.getPackedColor(), sprite.getPackedColor());
    EXPECT_EQ(copy.getTexture(), texture.get());
}

TEST_F(SpriteTest, FlipsTurnsAndScrolls) {
    auto texture = solidTexture(256, 64, WHITE);
    Sprite sprite(*texture, 128, 0, 128, 64);
    const std::vector<float> upright = coordinates(sprite);
    sprite.setFlip(true, false);
    EXPECT_EQ(coordinates(sprite), (std::vector<float>{1, 1, 1, 0, 0.5f, 0, 0.5f, 1}));
    sprite.setFlip(true, false);  // already flipped: nothing
    EXPECT_TRUE(sprite.isFlipX());
    sprite.setFlip(false, false);
    EXPECT_EQ(coordinates(sprite), upright);
    for (int i = 0; i < 4; i++) sprite.rotate90(true);
    EXPECT_EQ(coordinates(sprite), upright);
    sprite.rotate90(true);  // vertex 1 takes vertex 4's pair
    EXPECT_EQ(coordinates(sprite), (std::vector<float>{1, 1, 0.5f, 1, 0.5f, 0, 1, 0}));
    sprite.rotate90(false);
    // The left edge moves from 0.5 to 0.75 and the right from 1 to 1.25. The right edge is not
    // wrapped back below 1, and vertex 3 follows along with the region.
    sprite.scroll(0.25f, 0);
    EXPECT_FLOAT_EQ(sprite.getU(), 0.75f);
    EXPECT_FLOAT_EQ(sprite.getU2(), 1.25f);
    EXPECT_FLOAT_EQ(sprite.getVertices()[B::U3], 1.25f);
}

TEST_F(SpriteTest, DrawsRotatedScaledAndTinted) {
    auto texture = solidTexture(4, 2, WHITE);
    SpriteBatch batch(4);
    Sprite sprite(*texture);
    sprite.setPosition(6, 7);  // a 4 × 2 bar centred on (8, 8)
    sprite.setRotation(90);
    sprite.setScale(2, 1);
    sprite.setColor(1, 0, 0, 1);
    batch.begin();
    sprite.draw(batch);
    batch.end();
    // Scaled to 8 × 2, then turned upright: 2 wide, 8 tall, red.
    EXPECT_EQ(picture(5, 3, 11, 13), (std::vector<std::string>{"......", "..##..", "..##..", "..##..", "..##..",
                                                               "..##..", "..##..", "..##..", "..##..", "......"}));
    EXPECT_EQ(pixel(8, 8), rgba(RED));
}

TEST_F(SpriteTest, AlphaModulationDrawsFadedAndRestores) {
    auto texture = solidTexture(2, 2, WHITE);
    SpriteBatch batch(4);
    Sprite sprite(*texture);
    sprite.setSize(16, 16);
    sprite.setAlpha(0.8f);
    batch.begin();
    sprite.draw(batch, 0.5f);
    batch.end();
    // White at alpha 0.8 * 0.5 = 0.4 gives about 0.4 * 255 = 102. The factor applies to this draw
    // alone, so the sprite's own alpha reads 0.8 again afterwards.
    EXPECT_NEAR(pixel(8, 8)[0], 102, 2);
    EXPECT_FLOAT_EQ(sprite.getColor().a, 0.8f);
    Sprite empty;
    batch.begin();
    EXPECT_EQ(support::messageOf<utils::IllegalArgumentException>([&] { empty.draw(batch); }), "texture cannot be null.");
    batch.end();
}

}  // namespace
}  // namespace doz::graphics::g2d
