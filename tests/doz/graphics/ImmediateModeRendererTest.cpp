/*
 * Checks the immediate mode renderer from its generated shader text through its vertex layout to
 * drawn pixels. Attributes are written into the slot of the current vertex, and vertex() then adds
 * the position and moves on, so colour and texture coordinates have to come first. Drawing runs
 * from begin to end, which flushes the batch and empties it. The last tests cover ownership: a
 * shader passed in by the caller survives the renderer, while a generated one belongs to it.
 */
#include "doz/graphics/glutils/ImmediateModeRenderer20.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::glutils {
namespace {

using support::HeadlessGL;

// Reads the layout the renderer computed.
class InspectableRenderer : public ImmediateModeRenderer20 {
public:
    using ImmediateModeRenderer20::ImmediateModeRenderer20;
    using ImmediateModeRenderer20::colorOffset;
    using ImmediateModeRenderer20::normalOffset;
    using ImmediateModeRenderer20::texCoordOffset;
    using ImmediateModeRenderer20::vertexIdx;
    using ImmediateModeRenderer20::vertexSize;
    using ImmediateModeRenderer20::vertices;
};

// GL writes its answer into a buffer, so one int is enough; 0 means that no program is in use.
int32_t currentProgram() {
    io::IntBuffer value = utils::BufferUtils::newIntBuffer(1);
    Doz::gl->glGetIntegerv(GL20::GL_CURRENT_PROGRAM, &value);
    return value.get(0);
}

TEST(ImmediateModeRendererTextTest, ShapeLayoutShaders) {
    // The text is compared exactly, down to spaces and line breaks. The factor 255/254 is there
    // because a packed colour loses the lowest bit of its alpha, so full alpha arrives as 254 and
    // has to be scaled back to 1.
    EXPECT_EQ(ImmediateModeRenderer20::createVertexShader(false, true, 0),
              "attribute vec4 a_position;\n"
              "attribute vec4 a_color;\n"
              "uniform mat4 u_projModelView;\n"
              "varying vec4 v_col;\n"
              "void main() {\n   gl_Position = u_projModelView * a_position;\n"
              "   v_col = a_color;\n   v_col.a *= 255.0 / 254.0;\n"
              "   gl_PointSize = 1.0;\n}\n");
    EXPECT_EQ(ImmediateModeRenderer20::createFragmentShader(false, true, 0),
              "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
              "varying vec4 v_col;\n"
              "void main() {\n   gl_FragColor = v_col;\n}");
}

TEST(ImmediateModeRendererTextTest, TexturedShaders) {
    // Without vertex colours the product starts from constant white, which leaves the texture
    // colour unchanged.
    EXPECT_EQ(ImmediateModeRenderer20::createFragmentShader(false, false, 1),
              "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
              "varying vec2 v_tex0;\nuniform sampler2D u_sampler0;\n"
              "void main() {\n   gl_FragColor = vec4(1, 1, 1, 1) *  texture2D(u_sampler0,  v_tex0);\n}");
    // Asking for normals adds nothing to the fragment shader; each texture unit adds a varying, a
    // sampler and a factor.
    EXPECT_EQ(ImmediateModeRenderer20::createFragmentShader(true, true, 2),
              "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
              "varying vec4 v_col;\n"
              "varying vec2 v_tex0;\nuniform sampler2D u_sampler0;\n"
              "varying vec2 v_tex1;\nuniform sampler2D u_sampler1;\n"
              "void main() {\n   gl_FragColor = v_col *  texture2D(u_sampler0,  v_tex0) * "
              "texture2D(u_sampler1,  v_tex1);\n}");
    // Normals are declared as an attribute but not used in main, and without colours there is no
    // v_col.
    EXPECT_EQ(ImmediateModeRenderer20::createVertexShader(true, false, 2),
              "attribute vec4 a_position;\n"
              "attribute vec3 a_normal;\n"
              "attribute vec2 a_texCoord0;\n"
              "attribute vec2 a_texCoord1;\n"
              "uniform mat4 u_projModelView;\n"
              "varying vec2 v_tex0;\n"
              "varying vec2 v_tex1;\n"
              "void main() {\n   gl_Position = u_projModelView * a_position;\n"
              "   v_tex0 = a_texCoord0;\n"
              "   v_tex1 = a_texCoord1;\n"
              "   gl_PointSize = 1.0;\n}\n");
}

class ImmediateModeRendererTest : public support::HeadlessGLTest {};

TEST_F(ImmediateModeRendererTest, LayoutOffsets) {
    InspectableRenderer shapes(false, true, 0);
    // 5000 is the capacity when none is given; at 4 floats a vertex that makes 20000 floats.
    EXPECT_EQ(shapes.getMaxVertices(), 5000);
    EXPECT_EQ(shapes.vertexSize, 4);
    EXPECT_EQ(shapes.colorOffset, 3);
    EXPECT_EQ(shapes.vertices.size(), 20000u);
    InspectableRenderer full(10, true, true, 2);
    // Position takes 3 floats, the normal 3, the packed colour 1 and two texture units 2 each: 3 +
    // 3 + 1 + 4 = 11. The offsets are the running sums 3, 6 and 7.
    EXPECT_EQ(full.vertexSize, 11);
    EXPECT_EQ(full.normalOffset, 3);
    EXPECT_EQ(full.colorOffset, 6);
    EXPECT_EQ(full.texCoordOffset, 7);
    shapes.dispose();
    full.dispose();
}

TEST_F(ImmediateModeRendererTest, TexCoordsFillUnitsInTurn) {
    InspectableRenderer renderer(4, false, false, 2);
    // Each call fills the next texture unit of the current vertex, and vertex() starts again at
    // unit 0.
    renderer.texCoord(1, 2);
    renderer.texCoord(3, 4);
    renderer.vertex(5, 6, 7);
    renderer.texCoord(8, 9);
    renderer.vertex(0, 0, 0);
    // A vertex has 7 floats here, so the third pair lands at 7 + 3 = 10. The second vertex never
    // sets its unit 1, so floats 12 and 13 are left out of the comparison.
    const std::vector<float> expected = {5, 6, 7, 1, 2, 3, 4, 0, 0, 0, 8, 9};
    EXPECT_EQ(std::vector<float>(renderer.vertices.begin(), renderer.vertices.begin() + 12), expected);
    EXPECT_EQ(renderer.getNumVertices(), 2);
    EXPECT_EQ(renderer.vertexIdx, 14);
    renderer.dispose();
}

TEST_F(ImmediateModeRendererTest, ColoursArePacked) {
    InspectableRenderer renderer(3, false, true, 0);
    // With 4 floats to a vertex and the colour at offset 3, the three colours land at 3, 7 and 11.
    renderer.color(Color::WHITE);
    renderer.vertex(0, 0, 0);
    renderer.color(1, 0, 0, 1);
    renderer.vertex(0, 0, 0);
    renderer.color(std::bit_cast<float>(0x12345678));
    renderer.vertex(0, 0, 0);
    // Packing puts alpha in the top byte and red in the lowest, and clears the lowest alpha bit,
    // so white is 0xFEFFFFFF; all ones would be a NaN. A colour given as a float is stored bit for
    // bit.
    EXPECT_EQ(std::bit_cast<uint32_t>(renderer.vertices[3]), 0xFEFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(renderer.vertices[7]), 0xFE0000FFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(renderer.vertices[11]), 0x12345678u);
    renderer.dispose();
}

TEST_F(ImmediateModeRendererTest, AVertexBeyondCapacityIsRefused) {
    InspectableRenderer renderer(2, false, true, 0);
    renderer.vertex(1, 1, 1);
    renderer.vertex(2, 2, 2);
    try {
        // Two vertices fill all 8 floats, so the colour of a third would go to index 8 + 3 = 11.
        renderer.color(Color::RED);
        FAIL() << "colour written past the batch";
    } catch (const utils::ArrayIndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Index 11 out of bounds for length 8");
    }
    EXPECT_THROW(renderer.vertex(3, 3, 3), utils::ArrayIndexOutOfBoundsException);
    // The refused vertex is not counted.
    EXPECT_EQ(renderer.getNumVertices(), 2);
    renderer.dispose();
}

TEST_F(ImmediateModeRendererTest, FlushWithoutVerticesTouchesNoGL) {
    ImmediateModeRenderer20 renderer(false, true, 0);
    renderer.begin(math::Matrix4(), GL20::GL_TRIANGLES);
    renderer.flush();
    // An empty batch returns before the shader is bound, so the current program stays 0, also
    // after end().
    EXPECT_EQ(currentProgram(), 0);
    renderer.end();
    EXPECT_EQ(currentProgram(), 0);
    renderer.dispose();
}

TEST_F(ImmediateModeRendererTest, DrawsColouredTrianglesAndEmptiesTheBatch) {
    // The drawable, the viewport and the projection all measure 8 by 8, so one unit is one pixel.
    HeadlessGL::setDrawableSize(8, 8);
    Doz::gl->glViewport(0, 0, 8, 8);
    Doz::gl->glClearColor(0, 0, 0, 1);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    ImmediateModeRenderer20 renderer(6, false, true, 0);
    math::Matrix4 ortho;
    ortho.setToOrtho2D(0, 0, 8, 8);
    renderer.begin(ortho, GL20::GL_TRIANGLES);
    // Left half red.
    const float quad[6][2] = {{0, 0}, {4, 0}, {4, 8}, {4, 8}, {0, 8}, {0, 0}};
    for (const auto& p : quad) {
        // The colour is repeated for each vertex because it is stored in that vertex's slot.
        renderer.color(Color::RED);
        renderer.vertex(p[0], p[1], 0);
    }
    renderer.end();
    EXPECT_EQ(renderer.getNumVertices(), 0);
    // x = 1 lies inside the quad, which ends at x = 4; x = 6 still shows the clear colour.
    EXPECT_EQ(HeadlessGL::pixel(1, 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(HeadlessGL::pixel(6, 4), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    renderer.dispose();
    // Disposing twice must do no harm.
    renderer.dispose();
}

TEST_F(ImmediateModeRendererTest, CallersShaderOutlivesTheRenderer) {
    ShaderProgram shader(ImmediateModeRenderer20::createVertexShader(false, true, 0),
                         ImmediateModeRenderer20::createFragmentShader(false, true, 0));
    ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
    {
        ImmediateModeRenderer20 renderer(10, false, true, 0, shader);
        EXPECT_EQ(&renderer.getShader(), &shader);
        // The renderer is disposed and then destroyed at the end of the block, and neither may
        // delete the caller's program.
        renderer.dispose();
    }
    EXPECT_NE(shader.getHandle(), 0);
    // Binding shows that the program still works, beyond merely having a handle.
    shader.bind();
    EXPECT_EQ(currentProgram(), shader.getHandle());
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(ImmediateModeRendererTest, SetShaderDropsTheOwnedOne) {
    ShaderProgram shader(ImmediateModeRenderer20::createVertexShader(false, true, 0),
                         ImmediateModeRenderer20::createFragmentShader(false, true, 0));
    ImmediateModeRenderer20 renderer(10, false, true, 0);
    // Refers to the shader the renderer owns, so it must not be used once another shader has
    // replaced it.
    ShaderProgram& generated = renderer.getShader();
    renderer.setShader(generated);  // its own shader: nothing changes
    EXPECT_EQ(&renderer.getShader(), &generated);
    EXPECT_TRUE(renderer.getShader().isCompiled()) << "and it is still there";
    renderer.setShader(shader);
    EXPECT_EQ(&renderer.getShader(), &shader);
    renderer.dispose();
    // After the swap the renderer owns no shader, so dispose leaves the caller's program in place.
    EXPECT_NE(shader.getHandle(), 0);
}

}  // namespace
}  // namespace doz::graphics::glutils
