/*
 * Draws with the sprite batch into a 16 by 16 drawable and checks what comes out: pixel colours,
 * render call counts, error messages and the state calls sent to GL. Quads gather in the batch
 * until it is full, the texture changes, a setting such as blending, matrix or shader changes, or
 * end is called; many expected counts follow from that rule. Pixel positions are counted from the
 * lower left corner. Several tests finish by draining the GL errors, so a call that draws
 * correctly but upsets GL still fails.
 */
#include "doz/graphics/g2d/SpriteBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Affine2.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::HeadlessGL;
using support::messageOf;

// Passes every call on and records the state calls the batch makes.
class StateRecordingGL : public backends::ios::IOSGLES20 {
public:
    // One entry for each of the four overridden calls, in order of arrival. Tests compare the
    // whole list, so a redundant state call fails as surely as a missing one.
    std::vector<std::string> calls;

    void glEnable(int32_t cap) override {
        calls.push_back("enable " + std::to_string(cap));
        IOSGLES20::glEnable(cap);
    }
    void glDisable(int32_t cap) override {
        calls.push_back("disable " + std::to_string(cap));
        IOSGLES20::glDisable(cap);
    }
    void glDepthMask(bool flag) override {
        calls.push_back(std::string("depthMask ") + (flag ? "true" : "false"));
        IOSGLES20::glDepthMask(flag);
    }
    void glBlendFuncSeparate(int32_t srcRGB, int32_t dstRGB, int32_t srcAlpha, int32_t dstAlpha) override {
        calls.push_back("blend " + std::to_string(srcRGB) + " " + std::to_string(dstRGB) + " " +
                        std::to_string(srcAlpha) + " " + std::to_string(dstAlpha));
        IOSGLES20::glBlendFuncSeparate(srcRGB, dstRGB, srcAlpha, dstAlpha);
    }
};

// A 2 × 2 image: red, green on the top row; blue, white below.
std::unique_ptr<Texture> quadrants() {
    return makeTexture(2, 2, [](int32_t x, int32_t y) {
        if (y == 0) return x == 0 ? RED : GREEN;
        return x == 0 ? BLUE : WHITE;
    });
}

class SpriteBatchTest : public G2DTest {
protected:
    SpriteBatchTest() : G2DTest(16) {}

    // The colours at the centres of the drawable's quarters: upper left, upper right, lower
    // left, lower right.
    static std::vector<std::vector<uint8_t>> quarters() { return {pixel(4, 12), pixel(12, 12), pixel(4, 4), pixel(12, 4)}; }
    // Turns colour constants into the byte form that pixel returns, in the order given, so that
    // four quarters can be compared in one go.
    static std::vector<std::vector<uint8_t>> colors(std::vector<int32_t> colors) {
        std::vector<std::vector<uint8_t>> bytes;
        for (int32_t c : colors) bytes.push_back(rgba(c));
        return bytes;
    }
};

TEST_F(SpriteBatchTest, DefaultShaderSourcesAndState) {
    // The lengths and last characters pin the shader texts without repeating them; an edit to
    // either source has to be matched here.
    EXPECT_EQ(SpriteBatch::defaultVertexShader().size(), 308u);
    EXPECT_EQ(SpriteBatch::defaultFragmentShader().size(), 242u);
    EXPECT_EQ(SpriteBatch::defaultVertexShader().back(), '\n');
    EXPECT_NE(SpriteBatch::defaultFragmentShader().back(), '\n');
    SpriteBatch batch;
    EXPECT_TRUE(batch.getShader().isCompiled());
    EXPECT_EQ(batch.getBlendSrcFunc(), GL20::GL_SRC_ALPHA);
    EXPECT_EQ(batch.getBlendDstFunc(), GL20::GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(batch.getBlendSrcFuncAlpha(), GL20::GL_SRC_ALPHA);
    EXPECT_EQ(batch.getBlendDstFuncAlpha(), GL20::GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(batch.getPackedColor(), Color::WHITE_FLOAT_BITS);
    EXPECT_EQ(batch.getVertexDataType(), Mesh::VertexDataType::VertexBufferObject);
    // Without further setup one unit is one pixel, with the origin in the lower left corner of the
    // 16 by 16 drawable.
    math::Matrix4 expected;
    expected.setToOrtho2D(0, 0, 16, 16);
    for (int i = 0; i < 16; i++) EXPECT_EQ(batch.getProjectionMatrix().val[i], expected.val[i]) << i;
}

// A sprite has four vertices, so 8191 of them make 32764, which still fits a signed 16-bit number
// (at most 32767); 8192 would make 32768.
TEST_F(SpriteBatchTest, CapacityMustBeOneTo8191) {
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([] { SpriteBatch batch(8192); }),
              "Can't have more than 8191 sprites per batch: 8192");
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([] { SpriteBatch batch(0); }),
              "Can't have fewer than 1 sprite per batch: 0");
    EXPECT_THROW(SpriteBatch batch(-5), utils::IllegalArgumentException);
    SpriteBatch largest(8191);
    auto texture = solidTexture(1, 1, WHITE);
    largest.begin();
    // Filling the batch to the last place does not flush by itself. The single render call comes
    // from end, which is why the count below is 1.
    for (int i = 0; i < 8191; i++) largest.draw(*texture, 0, 0, 1, 1);
    largest.end();
    EXPECT_EQ(largest.renderCalls, 1);
    EXPECT_EQ(largest.maxSpritesInBatch, 8191);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(SpriteBatchTest, MisuseFailsWithItsMessage) {
    SpriteBatch batch(4);
    auto texture = solidTexture(1, 1, WHITE);
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { batch.end(); }),
              "SpriteBatch.begin must be called before end.");
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { batch.draw(*texture, 0, 0); }),
              "SpriteBatch.begin must be called before draw.");
    // Twenty floats are exactly one quad, five for each of its four vertices.
    const float quad[20] = {};
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { batch.draw(*texture, quad, 0, 20); }),
              "SpriteBatch.begin must be called before draw.");
    // The refused second begin leaves the batch drawing, so the checks that follow run inside the
    // same begin and end pair.
    batch.begin();
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { batch.begin(); }),
              "SpriteBatch.end must be called before begin.");
    EXPECT_TRUE(batch.isDrawing());
    // An array range outside the caller's array is refused before anything is copied.
    EXPECT_THROW(batch.draw(*texture, quad, 10, 20), utils::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(batch.draw(*texture, quad, 0, -20), utils::ArrayIndexOutOfBoundsException);
    // A default region has no texture, which is reported before anything is added to the batch.
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { batch.draw(TextureRegion(), 0, 0); }),
              "texture cannot be null.");
    batch.end();
    // None of the refused draws left a quad behind, so end had nothing to render.
    EXPECT_EQ(batch.totalRenderCalls, 0);
}

// Each case lists the render calls and the largest batch expected after end. Seven alternating
// draws give six texture changes plus the flush in end, seven calls of one sprite each.
TEST_F(SpriteBatchTest, FlushesWhenFullOrTheTextureChanges) {
    auto a = solidTexture(1, 1, WHITE);
    auto b = solidTexture(1, 1, RED);
    struct Case {
        std::string name;
        int32_t capacity;
        std::function<void(SpriteBatch&)> draw;
        int32_t renderCalls;
        int32_t maxSprites;
    };
    const std::vector<Case> cases = {
        {"nothing drawn", 1000, [](SpriteBatch&) {}, 0, 0},
        {"1001 quads of one texture", 1000,
         [&](SpriteBatch& s) { for (int i = 0; i < 1001; i++) s.draw(*a, 0, 0, 1, 1); }, 2, 1000},
        {"alternating textures", 1000,
         [&](SpriteBatch& s) { for (int i = 0; i < 7; i++) s.draw(i % 2 == 0 ? *a : *b, 0, 0, 1, 1); }, 7, 1},
        {"array of 50 quads into 20", 20,
         [&](SpriteBatch& s) {
             // A thousand floats at 20 a quad are 50 quads: 20 and 20 are flushed on the way, and
             // the last 10 wait for end, which makes the third call.
             const std::vector<float> quads(1000, 0.0f);
             s.draw(*a, quads, 0, 1000);
             EXPECT_EQ(s.renderCalls, 2);  // two full arrays, 10 quads left pending
         },
         3, 20},
        {"array appended after a pending quad", 4,
         [&](SpriteBatch& s) {
             s.draw(*a, 0, 0, 1, 1);
             const std::vector<float> quads(100, 0.0f);
             s.draw(*a, quads, 0, 100);  // 3 fit, flush, 2 pending
             EXPECT_EQ(s.renderCalls, 1);
         },
         2, 4},
        {"an empty array of another texture switches to it", 10,
         [&](SpriteBatch& s) {
             s.draw(*a, 0, 0, 1, 1);
             // The switch to the other texture flushes the first quad even though the array is
             // empty. Switching back finds nothing pending and costs no call, so end makes the
             // second.
             s.draw(*b, std::vector<float>(), 0, 0);
             s.draw(*a, 0, 0, 1, 1);
         },
         2, 1},
        {"blending change flushes once", 10,
         [&](SpriteBatch& s) {
             s.draw(*a, 0, 0, 1, 1);
             s.enableBlending();  // already on: no flush
             // The first call flushes the pending quad; the repeated one changes nothing, so the
             // total stays at two with the flush in end.
             s.disableBlending();
             s.disableBlending();
             s.draw(*a, 0, 0, 1, 1);
         },
         2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBatch batch(c.capacity);
        batch.begin();
        c.draw(batch);
        batch.end();
        EXPECT_EQ(batch.renderCalls, c.renderCalls);
        EXPECT_EQ(batch.maxSpritesInBatch, c.maxSprites);
        // The counters stay readable after end. With a single begin and end pair the running total
        // equals renderCalls, and an empty flush must not raise it.
        batch.flush();  // nothing pending: no call counted
        EXPECT_EQ(batch.totalRenderCalls, c.renderCalls);
    }
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

// Each case covers the drawable with the four-colour image through another draw overload and
// compares the colour in each quarter. Any mix-up of corners, flips or turning direction moves the
// colours to other quarters.
TEST_F(SpriteBatchTest, EveryDrawFormMapsTheImageOntoItsQuad) {
    auto texture = quadrants();
    const TextureRegion region(*texture);
    struct Case {
        std::string name;
        std::function<void(SpriteBatch&)> draw;
        std::vector<int32_t> quarters;  // upper left, upper right, lower left, lower right
    };
    math::Affine2 shift;
    // The rotation is applied first, then the shift: (x, y) becomes (16 - y, x). The quad lands on
    // the same square turned a quarter counter-clockwise, so the upper left quarter shows green,
    // the image's upper right.
    shift.setToTranslation(16, 0).rotate(90);
    // With explicit corners the first v belongs to the lower edge, so v from 0 to 1 shows the
    // image upside down, whereas the plain forms keep it upright.
    const std::vector<Case> cases = {
        {"texture at its size, scaled by the width", [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 16, 16); },
         {RED, GREEN, BLUE, WHITE}},
        {"texture with u, v corners", [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 16, 16, 0.0f, 0.0f, 1.0f, 1.0f); },
         {BLUE, WHITE, RED, GREEN}},
        {"source rectangle flipped in x", [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 16, 16, 0, 0, 2, 2, true, false); },
         {GREEN, RED, WHITE, BLUE}},
        {"source rectangle flipped in y", [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 16, 16, 0, 0, 2, 2, false, true); },
         {BLUE, WHITE, RED, GREEN}},
        {"source rectangle of one pixel", [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 16, 16, 1, 1, 1, 1, false, false); },
         {WHITE, WHITE, WHITE, WHITE}},
        {"region", [&](SpriteBatch& s) { s.draw(region, 0, 0, 16, 16); }, {RED, GREEN, BLUE, WHITE}},
        {"region turned 90 degrees about its centre",
         [&](SpriteBatch& s) { s.draw(region, 0, 0, 8, 8, 16, 16, 1, 1, 90); }, {GREEN, WHITE, RED, BLUE}},
        {"region half as wide from its left edge (the quarters sample its right half)",
         [&](SpriteBatch& s) { s.draw(region, 0, 0, 0, 0, 16, 16, 0.5f, 1, 0); }, {GREEN, BLACK, WHITE, BLACK}},
        {"region's image turned clockwise in the quad",
         [&](SpriteBatch& s) { s.draw(region, 0, 0, 8, 8, 16, 16, 1, 1, 0, true); }, {BLUE, RED, WHITE, GREEN}},
        {"region's image turned counter-clockwise in the quad",
         [&](SpriteBatch& s) { s.draw(region, 0, 0, 8, 8, 16, 16, 1, 1, 0, false); }, {GREEN, WHITE, RED, BLUE}},
        {"region through an affine transform", [&](SpriteBatch& s) { s.draw(region, 16, 16, shift); },
         {GREEN, WHITE, RED, BLUE}},
        {"texture, origin, scale, rotation and source",
         [&](SpriteBatch& s) { s.draw(*texture, 0, 0, 8, 8, 16, 16, 1, 1, 180, 0, 0, 2, 2, false, false); },
         {WHITE, BLUE, GREEN, RED}},
    };
    SpriteBatch batch(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed between cases: the half-width region leaves the right side uncovered and expects
        // black there, not the colours of the case before.
        clear();
        batch.begin();
        c.draw(batch);
        batch.end();
        EXPECT_EQ(quarters(), colors(c.quarters));
    }
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

// The tint is stored with each quad's vertices, so colours can change between draws without a
// flush and earlier quads keep theirs.
TEST_F(SpriteBatchTest, TintTravelsInTheVerticesAndBlendsByAlpha) {
    auto white = solidTexture(1, 1, WHITE);
    auto blue = solidTexture(1, 1, BLUE);
    SpriteBatch batch(10);
    // Components are clamped to the range 0 to 1: 2 becomes 1 and -1 becomes 0.
    batch.setColor(2, -1, 0.5f, 1);
    EXPECT_EQ(batch.getColor(), Color(1, 0, 0.5f, 1));
    batch.begin();
    batch.setColor(Color(1, 0, 0, 1));
    batch.draw(*white, 0, 8, 8, 8);
    // The returned colour can be modified, but draws use the packed value that the setters
    // refresh; the next quad therefore still comes out red.
    batch.getColor().set(0, 1, 0, 1);  // not seen by draws until a setter
    batch.draw(*white, 8, 8, 8, 8);
    batch.setPackedColor(Color(0, 1, 0, 1).toFloatBits());
    batch.draw(*white, 0, 0, 8, 8);
    batch.setColor(Color::WHITE);
    batch.draw(*blue, 8, 0, 8, 8);
    batch.setColor(1, 0, 0, 0.5f);
    // Goes on top of the blue quad, so the order of the two draws matters. Half of 255 from each
    // gives about 128 red and 127 blue; the tolerance of 2 absorbs 8-bit rounding.
    batch.draw(*white, 8, 0, 8, 8);  // half red over blue
    batch.end();
    EXPECT_EQ(pixel(4, 12), rgba(RED));
    EXPECT_EQ(pixel(12, 12), rgba(RED));
    EXPECT_EQ(pixel(4, 4), rgba(GREEN));
    const std::vector<uint8_t> mixed = pixel(12, 4);
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_EQ(mixed[1], 0);
    EXPECT_NEAR(mixed[2], 127, 2);
}

TEST_F(SpriteBatchTest, OpaqueWhiteDrawsWithAlphaOne) {
    // Source times (1 - source alpha): black only when the packed alpha 254 reads back as 1.
    auto white = solidTexture(1, 1, WHITE);
    SpriteBatch batch(1);
    // The destination is multiplied by zero, so only the source term remains. If alpha were read
    // as 254 / 255, white would leave 1 / 255, a red byte of 1 instead of 0.
    batch.setBlendFunctionSeparate(GL20::GL_ONE_MINUS_SRC_ALPHA, GL20::GL_ZERO, GL20::GL_ONE, GL20::GL_ZERO);
    batch.begin();
    batch.draw(*white, 0, 0, 16, 16);
    batch.end();
    EXPECT_EQ(pixel(8, 8)[0], 0);
}

TEST_F(SpriteBatchTest, BlendingStateReachesGL) {
    StateRecordingGL recording;
    // Both globals point at the recorder, so calls made through either one end up in the same
    // list.
    Doz::gl = Doz::gl20 = &recording;
    auto white = solidTexture(1, 1, WHITE);
    SpriteBatch batch(10);
    batch.begin();
    batch.draw(*white, 0, 0, 1, 1);
    batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
    batch.draw(*white, 0, 0, 1, 1);
    // With -1 the batch leaves the blend function alone: the third flush in the list below enables
    // blending without a blend entry after it.
    batch.setBlendFunction(-1, -1);
    batch.draw(*white, 0, 0, 1, 1);
    batch.disableBlending();
    batch.draw(*white, 0, 0, 1, 1);
    batch.end();
    // State is sent at each flush, not when a setter is called. A setter first flushes the pending
    // quad with the old state, so every blend entry belongs to the quad drawn before the change.
    // The two-argument setter uses its pair for colour and alpha alike, as in 770 1 770 1. The
    // last flush disables blending, and end adds no second disable because blending is already
    // off.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"depthMask false", "enable 3042", "blend 770 771 770 771",
                                                          "enable 3042", "blend 770 1 770 1", "enable 3042",
                                                          "disable 3042", "depthMask true"}));
    recording.calls.clear();
    batch.enableBlending();
    batch.begin();
    batch.end();  // nothing drawn: no draw, but blending is switched off
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"depthMask false", "depthMask true", "disable 3042"}));
}

TEST_F(SpriteBatchTest, MatricesAndShaderApplyFromTheNextDraw) {
    auto white = solidTexture(1, 1, WHITE);
    SpriteBatch batch(10);
    math::Matrix4 shifted;
    shifted.setToTranslation(8, 0, 0);
    // Moves the quad drawn at x 0 to 8 over to 8 to 16, which is why the upper left quarter stays
    // black and the upper right turns white.
    batch.setTransformMatrix(shifted);  // taken at begin()
    batch.begin();
    batch.draw(*white, 0, 8, 8, 8);
    batch.setTransformMatrix(math::Matrix4());  // flushes the quad above with the old matrix
    EXPECT_EQ(batch.renderCalls, 1);
    batch.draw(*white, 0, 0, 8, 8);
    batch.end();
    EXPECT_EQ(pixel(4, 12), rgba(BLACK));
    EXPECT_EQ(pixel(12, 12), rgba(WHITE));
    EXPECT_EQ(pixel(4, 4), rgba(WHITE));

    // Replaces only the fragment stage. Its varyings and sampler keep the names used with the
    // default vertex shader and the batch; the output is the texture's green channel alone, so
    // white comes out green.
    glutils::ShaderProgram green(SpriteBatch::defaultVertexShader(),
                                 "precision mediump float;\n"
                                 "varying vec4 v_color;\n"
                                 "varying vec2 v_texCoords;\n"
                                 "uniform sampler2D u_texture;\n"
                                 "void main() { gl_FragColor = vec4(0.0, texture2D(u_texture, v_texCoords).g, 0.0, 1.0); }\n");
    ASSERT_TRUE(green.isCompiled()) << green.getLog();
    clear();
    batch.setShader(nullptr);  // no replacement yet: nothing happens
    batch.begin();
    batch.draw(*white, 0, 0, 8, 8);
    // Flushes the first quad with the default shader, so it stays white. The count is 1 because
    // begin starts renderCalls afresh; the earlier pair had reached two.
    batch.setShader(&green);
    EXPECT_EQ(batch.renderCalls, 1);
    EXPECT_EQ(&batch.getShader(), &green);
    batch.draw(*white, 8, 0, 8, 8);
    // Flushes the second quad while the replacement is still in use, then returns to the default.
    // It also drops the batch's pointer to the replacement, which is destroyed before the batch
    // because it was declared later.
    batch.setShader(nullptr);
    batch.end();
    EXPECT_EQ(pixel(4, 4), rgba(WHITE));
    EXPECT_EQ(pixel(12, 4), rgba(GREEN));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

// A shader passed to the constructor stays the caller's: the batch uses it but must not dispose of
// it. The second batch proves that by drawing with the same program afterwards.
TEST_F(SpriteBatchTest, DisposeKeepsACallersShader) {
    glutils::ShaderProgram shader(SpriteBatch::defaultVertexShader(), SpriteBatch::defaultFragmentShader());
    ASSERT_TRUE(shader.isCompiled());
    {
        SpriteBatch batch(4, &shader);
        EXPECT_EQ(&batch.getShader(), &shader);
        batch.dispose();
        // A repeated dispose has to be harmless, and the batch then also goes out of scope.
        batch.dispose();
    }
    auto white = solidTexture(1, 1, WHITE);
    SpriteBatch other(4, &shader);
    other.begin();
    other.draw(*white, 0, 0, 16, 16);
    other.end();
    EXPECT_EQ(pixel(8, 8), rgba(WHITE));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(SpriteBatchTest, ClientSideVertexArraysDrawToo) {
    // The override is static and read when a batch is constructed. It is reset straight after
    // that, so batches made later choose their own type again.
    SpriteBatch::overrideVertexType = Mesh::VertexDataType::VertexArray;
    auto texture = quadrants();
    {
        // Room for two quads and three draws, so one flush happens in the middle and the vertex
        // array is filled a second time. Each quad shows one texel of the image; the lower right
        // quarter is not drawn and stays black.
        SpriteBatch batch(2);
        SpriteBatch::overrideVertexType.reset();
        EXPECT_EQ(batch.getVertexDataType(), Mesh::VertexDataType::VertexArray);
        batch.begin();
        batch.draw(*texture, 0, 8, 8, 8, 0, 0, 1, 1, false, false);
        batch.draw(*texture, 8, 8, 8, 8, 1, 0, 1, 1, false, false);
        batch.draw(*texture, 0, 0, 8, 8, 0, 1, 1, 1, false, false);  // flushes the full array first
        batch.end();
        EXPECT_EQ(quarters(), colors({RED, GREEN, BLUE, BLACK}));
    }
    // Checked after the inner scope, so errors raised while the batch is torn down count as well.
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

class SpriteBatchGL30Test : public G2DTest {
protected:
    // The second argument asks the fixture for GLES 3, on which the choice of vertex data type
    // below depends.
    SpriteBatchGL30Test() : G2DTest(16, true) {}
};

TEST_F(SpriteBatchGL30Test, VertexArrayObjectsWithGLES3) {
    auto texture = quadrants();
    SpriteBatch batch(4);
    // Without an override the batch picks vertex array objects here, where the other fixture gets
    // a plain buffer object. This also needs the static override to be empty.
    EXPECT_EQ(batch.getVertexDataType(), Mesh::VertexDataType::VertexBufferObjectWithVAO);
    batch.begin();
    batch.draw(*texture, 0, 0, 16, 16);
    batch.end();
    EXPECT_EQ(pixel(4, 12), rgba(RED));
    EXPECT_EQ(pixel(12, 4), rgba(WHITE));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

}  // namespace
}  // namespace doz::graphics::g2d
