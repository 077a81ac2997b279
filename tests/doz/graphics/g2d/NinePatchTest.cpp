/*
 * Checks how a nine-patch is cut from a texture region, laid out, padded, tinted and drawn.
 * Patches are built from four border sizes, given as left, right, top and bottom, or from nine
 * region pointers. Drawing writes positions into the patch's own vertex array, so the layout tests
 * draw through a SpriteBatch first and then read the quads back from that array. Texture
 * coordinates are there without a draw. Two tests also look at the rendered pixels.
 */
#include "doz/graphics/g2d/NinePatch.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using B = Batch;
using support::messageOf;

class NinePatchTest : public G2DTest {
protected:
    NinePatchTest() : G2DTest(24) {}

    // Lower-left corner and size of a patch's quad, read from the vertex array after a draw.
    static std::array<float, 4> quad(const NinePatch& patch, int32_t which) {
        // patchOffset counts in floats and is -1 for a patch that does not exist, so which must
        // name a present one. Corners 1 and 3 lie diagonally opposite, so their difference is the
        // size; for a turned quad it can be negative.
        const float* v = patch.getVertices().data() + patch.patchOffset(which);
        return {v[B::X1], v[B::Y1], v[B::X3] - v[B::X1], v[B::Y3] - v[B::Y1]};
    }
};

TEST_F(NinePatchTest, BorderSplitPlacesNinePatches) {
    auto texture = solidTexture(30, 30, WHITE);
    NinePatch patch(TextureRegion(*texture), 10, 10, 10, 10);
    // Nine quads of 4 vertices with 5 floats: 9 × 4 × 5 = 180.
    EXPECT_EQ(patch.getVertices().size(), 180u);
    EXPECT_EQ(patch.getLeftWidth(), 10);
    EXPECT_EQ(patch.getMiddleWidth(), 10);
    EXPECT_EQ(patch.getTotalWidth(), 30);
    EXPECT_EQ(patch.getTotalHeight(), 30);
    SpriteBatch batch(10);
    batch.begin();
    patch.draw(batch, 0, 0, 100, 50);
    batch.end();
    // The corners keep their 10 × 10 and the centre takes the rest: 100 - 10 - 10 = 80 wide and 50
    // - 10 - 10 = 30 high. The top right corner therefore starts at (90, 40).
    EXPECT_EQ(quad(patch, NinePatch::BOTTOM_LEFT), (std::array<float, 4>{0, 0, 10, 10}));
    EXPECT_EQ(quad(patch, NinePatch::MIDDLE_CENTER), (std::array<float, 4>{10, 10, 80, 30}));
    EXPECT_EQ(quad(patch, NinePatch::TOP_RIGHT), (std::array<float, 4>{90, 40, 10, 10}));
    // All nine quads share one texture, so the batch has no reason to flush before end().
    EXPECT_EQ(batch.totalRenderCalls, 1);
}

TEST_F(NinePatchTest, MissingColumnsAndRowsMoveOrVanish) {
    auto texture = solidTexture(10, 30, WHITE);
    // The right border uses up the whole width, leaving a middle column of 10 - 0 - 10 = 0. The
    // right column then moves into the centre slots, and the left and right slots stay empty.
    const NinePatch rightOnly(TextureRegion(*texture), 0, 10, 10, 10);
    for (int32_t present : {NinePatch::TOP_CENTER, NinePatch::MIDDLE_CENTER, NinePatch::BOTTOM_CENTER}) {
        EXPECT_NE(rightOnly.patchOffset(present), -1) << present;
    }
    for (int32_t absent : {NinePatch::TOP_RIGHT, NinePatch::MIDDLE_RIGHT, NinePatch::BOTTOM_RIGHT, NinePatch::TOP_LEFT}) {
        EXPECT_EQ(rightOnly.patchOffset(absent), -1) << absent;
    }
    // Without borders the whole region becomes the centre patch: one quad, 20 floats.
    const NinePatch single{TextureRegion(*texture)};
    EXPECT_EQ(single.getVertices().size(), 20u);
    EXPECT_EQ(single.getMiddleWidth(), 10);
    EXPECT_EQ(single.getMiddleHeight(), 30);
}

TEST_F(NinePatchTest, LinearFilteringInsetsStretchedPatchesByHalfATexel) {
    auto texture = solidTexture(30, 30, WHITE);
    // Linear for one of the two filters is enough to cause the inset. It is set before the patch
    // is built, because the coordinates are read from a const patch that is not drawn.
    texture->setFilter(TextureFilter::Linear, TextureFilter::Nearest);
    const NinePatch patch(TextureRegion(*texture), 10, 10, 10, 10);
    const float half = 0.5f / 30;
    const auto coords = [&](int32_t which) {
        const float* v = patch.getVertices().data() + patch.patchOffset(which);
        return std::array<float, 4>{v[B::U2], v[B::V2], v[B::U4], v[B::V4]};  // u, v, u2, v2
    };
    const float third = 10.0f / 30, twoThirds = 20.0f / 30;
    const auto expectCoords = [&](int32_t which, std::array<float, 4> expected) {
        const std::array<float, 4> actual = coords(which);
        for (size_t i = 0; i < 4; i++) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "patch " << which << ", " << i;
    };
    expectCoords(NinePatch::TOP_LEFT, {0, 0, third, third});
    // The inset applies just along the axes a patch stretches on: u for the top centre, v for the
    // middle left, both for the centre. Corners are not stretched and keep the exact thirds.
    expectCoords(NinePatch::TOP_CENTER, {third + half, 0, twoThirds - half, third});
    expectCoords(NinePatch::MIDDLE_LEFT, {0, third + half, third, twoThirds - half});
    expectCoords(NinePatch::MIDDLE_CENTER, {third + half, third + half, twoThirds - half, twoThirds - half});
    const NinePatch single{TextureRegion(*texture)};  // nothing around it: not stretched against anything
    const float* v = single.getVertices().data();
    EXPECT_EQ(v[B::U2], 0);
    EXPECT_EQ(v[B::U4], 1);
}

TEST_F(NinePatchTest, PaddingScaleAndTint) {
    auto texture = solidTexture(30, 30, WHITE);
    NinePatch patch(TextureRegion(*texture), 4, 6, 8, 2);
    EXPECT_EQ(patch.getPadLeft(), 4);
    patch.setPadLeft(1);
    EXPECT_EQ(patch.getPadLeft(), 1);
    // A negative padding means unset: the getter falls back to the border size, here the left
    // width of 4.
    patch.setPadLeft(-1);
    EXPECT_EQ(patch.getPadLeft(), 4);
    patch.setPadding(1, 2, 3, -1);
    // Scaling multiplies the borders and the paddings that are set: middle width (30 - 4 - 6) × 2
    // = 40, top height 8 × 3 = 24, right padding 2 × 2 = 4, top padding 3 × 3 = 9.
    patch.scale(2, 3);
    EXPECT_EQ(patch.getLeftWidth(), 8);
    EXPECT_EQ(patch.getMiddleWidth(), 40);
    EXPECT_EQ(patch.getTopHeight(), 24);
    EXPECT_EQ(patch.getPadRight(), 4);
    EXPECT_EQ(patch.getPadTop(), 9);
    EXPECT_EQ(patch.getPadBottom(), 6);  // unset: the scaled bottom height

    patch.setColor(Color(1, 0, 0, 1));
    SpriteBatch batch(10);
    // The vertices get the patch colour times the batch colour: red stays 1 × 1, alpha becomes 1 ×
    // 0.5.
    batch.setColor(1, 1, 1, 0.5f);
    batch.begin();
    patch.draw(batch, 0, 0, 10, 10);
    batch.end();
    EXPECT_EQ(patch.getVertices()[B::C1], Color(1, 0, 0, 0.5f).toFloatBits());
}

TEST_F(NinePatchTest, NineRegionsMustAgree) {
    auto texture = solidTexture(30, 30, WHITE);
    // Same size as the first texture, so that mixing regions of both can fail on the texture alone
    // and not on a width.
    auto other = solidTexture(30, 30, WHITE);
    const TextureRegion ten(*texture, 0, 0, 10, 10);
    const TextureRegion twelve(*texture, 0, 0, 12, 10);
    const TextureRegion elsewhere(*other, 0, 0, 10, 10);
    struct Case {
        std::string name;
        // Nine slots, three to a row; a null pointer leaves its slot empty. Indices 0 and 3 thus
        // share the left column, 2 and 5 the right one.
        std::vector<const TextureRegion*> patches;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"left column widths", {&ten, nullptr, nullptr, &twelve, nullptr, nullptr, nullptr, nullptr, nullptr},
         "Left side patches must have the same width"},
        {"right column widths", {nullptr, nullptr, &twelve, nullptr, nullptr, &ten, nullptr, nullptr, nullptr},
         "Right side patches must have the same width"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { NinePatch patch(c.patches); }), c.message) << c.name;
    }
    const std::vector<const TextureRegion*> mixed{&ten, &elsewhere, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { NinePatch patch(mixed); }),
              "All regions must be from the same texture.");
    const std::vector<const TextureRegion*> eight(8, &ten);
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { NinePatch patch(eight); }),
              "NinePatch needs nine TextureRegions");
}

TEST_F(NinePatchTest, CornersKeepTheirSizeAtEverySize) {
    // A 6 × 6 image with 2-pixel red corners, green edges and a blue centre.
    auto texture = makeTexture(6, 6, [](int32_t x, int32_t y) {
        // The pattern is symmetric on both axes, so the direction in which rows are counted does
        // not affect the expected pixels.
        const bool edgeX = x < 2 || x >= 4;
        const bool edgeY = y < 2 || y >= 4;
        return edgeX && edgeY ? RED : edgeX || edgeY ? GREEN : BLUE;
    });
    NinePatch patch(TextureRegion(*texture), 2, 2, 2, 2);
    SpriteBatch batch(10);
    struct Case {
        float width, height;
    };
    for (const Case c : {Case{6, 6}, Case{12, 8}, Case{20, 20}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        clear();
        batch.begin();
        patch.draw(batch, 1, 1, c.width, c.height);
        batch.end();
        const auto w = static_cast<int32_t>(c.width), h = static_cast<int32_t>(c.height);
        // The patch starts at (1, 1), so its pixels run from 1 to w and from 1 to h. The points
        // sit on both sides of each border: (2, 2) is the last pixel of a corner, (3, 1) the first
        // of an edge, and (0, 0) and (w + 1, h + 1) lie just outside.
        const struct {
            int32_t x, y, color;
        } expected[] = {{1, 1, RED},         {2, 2, RED},          {3, 1, GREEN},         {w - 2, 1, GREEN},
                        {w - 1, 1, RED},      {w, h, RED},          {1, h - 1, RED},       {1, 3, GREEN},
                        {3, 3, BLUE},         {w - 2, h - 2, BLUE}, {w + 1, h + 1, BLACK}, {0, 0, BLACK}};
        for (const auto& e : expected) EXPECT_EQ(pixel(e.x, e.y), rgba(e.color)) << e.x << ", " << e.y;
    }
}

TEST_F(NinePatchTest, TransformedDrawScalesAndTurnsTheWholeSet) {
    auto texture = solidTexture(6, 6, WHITE);
    NinePatch patch(TextureRegion(*texture), 2, 2, 2, 2);
    SpriteBatch batch(10);
    batch.begin();
    patch.draw(batch, 4, 4, 0, 0, 8, 4, 2, 1, 0);  // 16 × 4 from (4, 4)
    batch.end();
    // The set is laid out at 8 × 4 first and scaled afterwards, so corners stretch too: the bottom
    // right one begins 6 in, which becomes 12, at x = 4 + 12 = 16, and its width of 2 becomes 4.
    EXPECT_EQ(quad(patch, NinePatch::BOTTOM_RIGHT), (std::array<float, 4>{16, 4, 4, 2}));
    EXPECT_EQ(pixel(19, 5), rgba(WHITE));
    EXPECT_EQ(pixel(20, 5), rgba(BLACK));
    batch.begin();
    patch.draw(batch, 4, 4, 0, 0, 8, 4, 1, 1, 90);  // turned about (4, 4): x -4..0, y 4..12
    batch.end();
    const std::array<float, 4> turned = quad(patch, NinePatch::BOTTOM_LEFT);
    // Corner 1 is the pivot and stays put. Corner 3 was (2, 2) away from it, and a quarter turn
    // anticlockwise makes that (-2, 2). The sine and cosine may round, hence the tolerance.
    EXPECT_NEAR(turned[0], 4, 1e-4);
    EXPECT_NEAR(turned[1], 4, 1e-4);
    EXPECT_NEAR(turned[2], -2, 1e-4);
    EXPECT_NEAR(turned[3], 2, 1e-4);
}

}  // namespace
}  // namespace doz::graphics::g2d
