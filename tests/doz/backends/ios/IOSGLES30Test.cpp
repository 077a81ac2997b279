/*
 * Exercises the GL ES 3.0 calls on a headless context: arrays with offsets, mapped buffer memory,
 * names and texts, and three-dimensional texture uploads. Most tests go through Doz::gl30, while
 * the upload test makes its own converting object and reads its texture layer back through a
 * framebuffer. Results are checked against sentinel values, buffer positions, pixels and the exact
 * list of GL errors.
 */
#include "doz/backends/ios/IOSGLES30.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::backends::ios {
namespace {

using graphics::GL30;
using support::HeadlessGL;
using utils::BufferUtils;

using Bytes = std::vector<uint8_t>;

class IOSGLES30Test : public support::HeadlessGLTest {
protected:
    IOSGLES30Test() : HeadlessGLTest(true) {}

    int32_t compile(int32_t type, const std::string& source) {
        const int32_t shader = Doz::gl30->glCreateShader(type);
        Doz::gl30->glShaderSource(shader, source);
        Doz::gl30->glCompileShader(shader);
        return shader;
    }

    // Does not check the link status, so a caller has to notice a failure itself, as the text test
    // does by asserting that its uniform block is found.
    int32_t link(const std::string& vertex, const std::string& fragment) {
        const int32_t id = Doz::gl30->glCreateProgram();
        const int32_t v = compile(GL30::GL_VERTEX_SHADER, vertex);
        const int32_t f = compile(GL30::GL_FRAGMENT_SHADER, fragment);
        Doz::gl30->glAttachShader(id, v);
        Doz::gl30->glAttachShader(id, f);
        Doz::gl30->glLinkProgram(id);
        Doz::gl30->glDeleteShader(v);
        Doz::gl30->glDeleteShader(f);
        return id;
    }
};

TEST_F(IOSGLES30Test, TheFacadeHoldsOneObjectAsGL20AndGL30) {
    // Compared as GL20 pointers, because converting a GL30 pointer to its base may change the
    // address it holds.
    EXPECT_EQ(static_cast<graphics::GL20*>(Doz::gl30), Doz::gl20);
    EXPECT_EQ(Doz::gl, Doz::gl20);
}

TEST_F(IOSGLES30Test, ArrayFormsGenerateAndDeleteFromTheOffset) {
    // The outer -7 values are guards: two names written from offset 1 may change only elements 1
    // and 2.
    std::array<int32_t, 4> names{-7, 0, 0, -7};
    Doz::gl30->glGenVertexArrays(2, names, 1);
    EXPECT_EQ(names[0], -7);
    EXPECT_EQ(names[3], -7);
    EXPECT_NE(names[1], names[2]);
    // A generated name counts as a vertex array only after its first bind, so both are bound once
    // before glIsVertexArray is asked. Binding 0 then leaves neither of them current.
    Doz::gl30->glBindVertexArray(names[1]);
    Doz::gl30->glBindVertexArray(names[2]);
    Doz::gl30->glBindVertexArray(0);
    EXPECT_TRUE(Doz::gl30->glIsVertexArray(names[1]));
    // One name from offset 2 deletes names[2] alone. Had the offset been ignored, names[1] would
    // not be proved untouched by the next check alone, so both are asked.
    Doz::gl30->glDeleteVertexArrays(1, names, 2);
    EXPECT_TRUE(Doz::gl30->glIsVertexArray(names[1]));
    EXPECT_FALSE(Doz::gl30->glIsVertexArray(names[2]));
    Doz::gl30->glDeleteVertexArrays(1, names, 1);
    // Two names from offset 3 would need elements 3 and 4, but the array ends at 3. The call
    // throws, and the empty error list below shows that GL raised nothing.
    EXPECT_THROW(Doz::gl30->glGenSamplers(2, names, 3), utils::ArrayIndexOutOfBoundsException);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES30Test, MappedBuffersReachTheBufferObject) {
    const int32_t buffer = Doz::gl30->glGenBuffer();
    Doz::gl30->glBindBuffer(GL30::GL_ARRAY_BUFFER, buffer);
    Doz::gl30->glBufferData(GL30::GL_ARRAY_BUFFER, 16, nullptr, GL30::GL_STATIC_DRAW);

    // Maps bytes 4 to 11 of the object. The returned buffer counts from 0 and its capacity is the
    // mapped length, 8.
    io::ByteBuffer written = Doz::gl30->glMapBufferRange(GL30::GL_ARRAY_BUFFER, 4, 8, GL30::GL_MAP_WRITE_BIT);
    ASSERT_EQ(written.capacity(), 8);
    EXPECT_FALSE(written.isReadOnly());
    EXPECT_EQ(Doz::gl30->glGetBufferPointerv(GL30::GL_ARRAY_BUFFER, GL30::GL_BUFFER_MAP_POINTER).address(),
              written.address());
    for (uint8_t i = 1; i <= 8; ++i) written.put(i);
    // The object must be unmapped before it can be mapped again, and the memory behind the
    // returned buffer must not be used afterwards.
    EXPECT_TRUE(Doz::gl30->glUnmapBuffer(GL30::GL_ARRAY_BUFFER));

    io::ByteBuffer read = Doz::gl30->glMapBufferRange(GL30::GL_ARRAY_BUFFER, 0, 16, GL30::GL_MAP_READ_BIT);
    ASSERT_EQ(read.capacity(), 16);
    // Access follows the map flags: a range mapped only for reading comes back as a read-only
    // buffer.
    EXPECT_TRUE(read.isReadOnly());
    Bytes contents(16);
    read.get(std::span<uint8_t>(contents));
    EXPECT_EQ(contents, (Bytes{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    EXPECT_TRUE(Doz::gl30->glUnmapBuffer(GL30::GL_ARRAY_BUFFER));
    // Nothing is mapped now: no memory, so an empty buffer.
    EXPECT_EQ(Doz::gl30->glGetBufferPointerv(GL30::GL_ARRAY_BUFFER, GL30::GL_BUFFER_MAP_POINTER).capacity(), 0);
    Doz::gl30->glDeleteBuffer(buffer);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES30Test, TextFormsPassAndReturnWholeTexts) {
    // Both stages use their block members, so that the linker keeps them active. The blocks have
    // no instance name, so their members are looked up by plain names such as "scale".
    const int32_t id = link(R"(#version 300 es
uniform Block { vec4 tint; float scale; };
out vec4 v_out;
void main() { v_out = tint * scale; gl_Position = vec4(scale); }
)",
                            R"(#version 300 es
precision mediump float;
uniform Block2 { vec4 tint2; };
out vec4 fragColor;
void main() { fragColor = tint2; }
)");
    const int32_t block = Doz::gl30->glGetUniformBlockIndex(id, "Block");
    ASSERT_NE(block, GL30::GL_INVALID_INDEX);
    EXPECT_EQ(Doz::gl30->glGetActiveUniformBlockName(id, block), "Block");

    // Room for three bytes cuts "Block" to "Bl" and a null. The reported length leaves the null
    // out, hence 2.
    io::ByteBuffer name = BufferUtils::newByteBuffer(3);
    io::IntBuffer length = BufferUtils::newIntBuffer(1);
    Doz::gl30->glGetActiveUniformBlockName(id, block, &length, &name);
    EXPECT_EQ(length.get(0), 2);
    EXPECT_EQ((Bytes{name.get(0), name.get(1), name.get(2)}), (Bytes{'B', 'l', 0}));

    // The unknown name stands in the middle to show that it keeps its slot, with GL_INVALID_INDEX,
    // and does not shift the result for "tint".
    const std::vector<std::string> names{"scale", "missing", "tint"};
    io::IntBuffer indices = BufferUtils::newIntBuffer(3);
    Doz::gl30->glGetUniformIndices(id, names, &indices);
    EXPECT_NE(indices.get(0), GL30::GL_INVALID_INDEX);
    EXPECT_EQ(indices.get(1), GL30::GL_INVALID_INDEX);
    EXPECT_NE(indices.get(2), GL30::GL_INVALID_INDEX);

    EXPECT_FALSE(Doz::gl30->glGetStringi(GL30::GL_EXTENSIONS, 0).empty());
    // Index 1048576 is far beyond any real extension count. GL returns no string and raises
    // GL_INVALID_VALUE, and the caller gets an empty text.
    EXPECT_EQ(Doz::gl30->glGetStringi(GL30::GL_EXTENSIONS, 1 << 20), "");
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{GL30::GL_INVALID_VALUE});
    Doz::gl30->glDeleteProgram(id);
}

TEST_F(IOSGLES30Test, ThreeDimensionalUploadsConvertAndOffsetFormsDoNot) {
    IOSGLES30 gl(true);
    const int32_t texture = gl.glGenTexture();
    gl.glBindTexture(GL30::GL_TEXTURE_2D_ARRAY, texture);
    io::ByteBuffer pixels = BufferUtils::newByteBuffer(4);
    // Low byte first, these are the 5-6-5 pixels 0xF800, red, and 0x001F, blue.
    pixels.put(0x00).put(0xF8).put(0x1F).put(0x00).position(0);
    gl.glTexImage3D(GL30::GL_TEXTURE_2D_ARRAY, 0, GL30::GL_RGB, 2, 1, 1, 0, GL30::GL_RGB,
                    GL30::GL_UNSIGNED_SHORT_5_6_5, &pixels);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    EXPECT_EQ(pixels.position(), 4);

    // Read the layer back through a framebuffer.
    const int32_t framebuffer = gl.glGenFramebuffer();
    gl.glBindFramebuffer(GL30::GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTextureLayer(GL30::GL_FRAMEBUFFER, GL30::GL_COLOR_ATTACHMENT0, texture, 0, 0);
    ASSERT_EQ(gl.glCheckFramebufferStatus(GL30::GL_FRAMEBUFFER), GL30::GL_FRAMEBUFFER_COMPLETE);
    EXPECT_EQ(HeadlessGL::readPixels(0, 0, 2, 1), (Bytes{0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF}));

    // Offers only the red pixel, which goes to x = 1 and replaces the blue one there. The position
    // stops at the limit, 2.
    pixels.position(0).limit(2);
    gl.glTexSubImage3D(GL30::GL_TEXTURE_2D_ARRAY, 0, 1, 0, 0, 1, 1, 1, GL30::GL_RGB, GL30::GL_UNSIGNED_SHORT_5_6_5,
                       &pixels);
    EXPECT_EQ(pixels.position(), 2);
    // The limit must be back at 4 before the unpack buffer is filled below, since that upload
    // takes all four bytes.
    pixels.limit(4);
    EXPECT_EQ(HeadlessGL::pixel(1, 0), (Bytes{0xFF, 0, 0, 0xFF}));

    // From a pixel-unpack buffer the 16-bit data reaches GL as it is, which the RGBA8 texture
    // refuses.
    const int32_t unpack = gl.glGenBuffer();
    gl.glBindBuffer(GL30::GL_PIXEL_UNPACK_BUFFER, unpack);
    pixels.position(0);
    gl.glBufferData(GL30::GL_PIXEL_UNPACK_BUFFER, 4, &pixels, GL30::GL_STATIC_DRAW);
    // With a pixel-unpack buffer bound, the last argument is a byte offset into it. There is no
    // client memory to convert, even though this object has conversion turned on.
    gl.glTexSubImage3D(GL30::GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 2, 1, 1, GL30::GL_RGB, GL30::GL_UNSIGNED_SHORT_5_6_5, 0);
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{GL30::GL_INVALID_OPERATION});
    // While an unpack buffer stays bound, GL would take the address of any later client-side
    // upload as an offset into it.
    gl.glBindBuffer(GL30::GL_PIXEL_UNPACK_BUFFER, 0);
    gl.glDeleteBuffer(unpack);
    gl.glDeleteFramebuffer(framebuffer);
    gl.glDeleteTexture(texture);
}

}  // namespace
}  // namespace doz::backends::ios
