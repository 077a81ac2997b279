/*
 * Runs GL calls through the shared Doz::gl object, or through an IOSGLES20 made on the spot,
 * against a headless context and judges them by the pixels, error codes and buffer positions they
 * leave. The fixture's helpers build shaders, a one-colour program and a small texture to render
 * into, and most tests end by checking that GL raised no error. The later tests turn to 16-bit
 * pixel data, first as GL gets it unchanged, then as it is widened to RGBA8888. The last two call
 * the conversion alone, without a context. Viewport record and environment variables outlive a
 * single object, so tests that touch them depend on their being reset or restored.
 */
#include "doz/backends/ios/IOSGLES20.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"
#include "support/gl/SolidColourShaders.h"

namespace doz::backends::ios {
namespace {

using graphics::GL20;
using io::ByteBuffer;
using support::HeadlessGL;
using utils::BufferUtils;

using Bytes = std::vector<uint8_t>;

// Big-endian, so that the conversion's switch to little-endian shows.
ByteBuffer bytes(std::initializer_list<uint8_t> values) {
    ByteBuffer buffer = BufferUtils::newByteBuffer(static_cast<int32_t>(values.size()));
    buffer.order(io::ByteOrder::BigEndian);
    for (uint8_t value : values) buffer.put(value);
    // The loop filled the buffer to its capacity, so moving the position back is enough and the
    // limit already stands at the end.
    buffer.position(0);
    return buffer;
}

Bytes remainingBytes(ByteBuffer buffer) {
    // Sized from position to limit, so bytes before the position are left out of the comparison,
    // while unused bytes up to the limit are kept.
    Bytes out(static_cast<size_t>(buffer.remaining()));
    buffer.get(std::span<uint8_t>(out));
    return out;
}

class IOSGLES20Test : public support::HeadlessGLTest {
protected:
    // Returns the shader's name even when compilation failed. A caller that cares asks statusOf,
    // and the info log test needs the failed shader to still exist.
    int32_t compile(int32_t type, const std::string& source) {
        const int32_t shader = Doz::gl->glCreateShader(type);
        Doz::gl->glShaderSource(shader, source);
        Doz::gl->glCompileShader(shader);
        return shader;
    }

    int32_t statusOf(int32_t shader) {
        io::IntBuffer status = BufferUtils::newIntBuffer(1);
        Doz::gl->glGetShaderiv(shader, GL20::GL_COMPILE_STATUS, &status);
        return status.get(0);
    }

    // A program drawing a_position in the colour u_color.
    int32_t program() {
        const int32_t vertex = compile(GL20::GL_VERTEX_SHADER, support::SOLID_COLOUR_VERTEX_SHADER);
        const int32_t fragment = compile(GL20::GL_FRAGMENT_SHADER, support::SOLID_COLOUR_FRAGMENT_SHADER);
        const int32_t id = Doz::gl->glCreateProgram();
        Doz::gl->glAttachShader(id, vertex);
        Doz::gl->glAttachShader(id, fragment);
        // A bound location takes effect only at the next link, so this has to come before
        // glLinkProgram. The drawing tests rely on a_position being attribute 0.
        Doz::gl->glBindAttribLocation(id, 0, "a_position");
        Doz::gl->glLinkProgram(id);
        io::IntBuffer linked = BufferUtils::newIntBuffer(1);
        Doz::gl->glGetProgramiv(id, GL20::GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked.get(0), GL20::GL_TRUE) << Doz::gl->glGetProgramInfoLog(id);
        // An attached shader is only marked for deletion here. GL keeps it until the program goes,
        // so deleting the program later frees all three.
        Doz::gl->glDeleteShader(vertex);
        Doz::gl->glDeleteShader(fragment);
        return id;
    }

    // A texture of 2 x 1 RGBA8888 pixels, attached to a new framebuffer that is left bound.
    int32_t framebufferTexture() {
        const int32_t texture = Doz::gl->glGenTexture();
        Doz::gl->glBindTexture(GL20::GL_TEXTURE_2D, texture);
        // Null data reserves storage with undefined contents, so a test must upload pixels before
        // it reads any back.
        Doz::gl->glTexImage2D(GL20::GL_TEXTURE_2D, 0, GL20::GL_RGBA, 2, 1, 0, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE,
                              nullptr);
        // Because this framebuffer stays bound, later pixel reads come from the texture and not
        // from the drawable. The texture stays bound too, so the callers' uploads land in it.
        const int32_t framebuffer = Doz::gl->glGenFramebuffer();
        Doz::gl->glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer);
        Doz::gl->glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D, texture,
                                        0);
        EXPECT_EQ(Doz::gl->glCheckFramebufferStatus(GL20::GL_FRAMEBUFFER), GL20::GL_FRAMEBUFFER_COMPLETE);
        return texture;
    }
};

TEST_F(IOSGLES20Test, ClearsToAColourThatReadsBack) {
    Doz::gl->glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(HeadlessGL::pixel(3, 5), (Bytes{255, 0, 0, 255}));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20Test, DrawsATriangleFromAVertexBufferObject) {
    const int32_t id = program();
    Doz::gl->glUseProgram(id);
    // One vec4 from offset 0 uses only the first four floats, which are blue. The trailing nines
    // would clamp to white if they were read instead.
    const std::array<float, 8> color{0.0f, 0.0f, 1.0f, 1.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    Doz::gl->glUniform4fv(Doz::gl->glGetUniformLocation(id, "u_color"), 1, color, 0);

    // A triangle over the lower-left half of the drawable (x + y < 0 in clip space).
    io::FloatBuffer vertices = BufferUtils::newFloatBuffer(6);
    vertices.put(std::array<float, 6>{-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f});
    vertices.flip();
    const int32_t buffer = Doz::gl->glGenBuffer();
    Doz::gl->glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
    Doz::gl->glBufferData(GL20::GL_ARRAY_BUFFER, 6 * 4, &vertices, GL20::GL_STATIC_DRAW);
    // With a buffer object bound, the last argument is a byte offset into it, here its start. The
    // vertex data itself was handed over by glBufferData.
    Doz::gl->glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, 0);
    Doz::gl->glEnableVertexAttribArray(0);
    Doz::gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    Doz::gl->glDrawArrays(GL20::GL_TRIANGLES, 0, 3);

    // On a 64-pixel square, the centre of pixel (4, 4) is about (-0.86, -0.86) in clip space,
    // inside the triangle. Pixel (60, 60) is about (0.89, 0.89), outside it, and keeps the clear
    // colour.
    EXPECT_EQ(HeadlessGL::pixel(4, 4), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(HeadlessGL::pixel(60, 60), (Bytes{0, 0, 0, 255}));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    // The enabled state of an attribute array belongs to the context and not to the program, so
    // deleting the program would leave it on for whatever draws next.
    Doz::gl->glDisableVertexAttribArray(0);
    Doz::gl->glDeleteBuffer(buffer);
    Doz::gl->glDeleteProgram(id);
}

TEST_F(IOSGLES20Test, ClientSideArraysAreReadFromTheirPositions) {
    const int32_t id = program();
    Doz::gl->glUseProgram(id);
    // The colour starts at element 4 of the array; the first four would draw red.
    const std::array<float, 8> color{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
    Doz::gl->glUniform4fv(Doz::gl->glGetUniformLocation(id, "u_color"), 1, color, 4);

    // Two garbage vertices before the position, then the upper-right half as two triangles.
    io::FloatBuffer vertices = BufferUtils::newFloatBuffer(12);
    // Read from element 4, vertices 0 to 2 are (1, 1), (-1, 1) and (1, -1), which cover x + y > 0.
    // Read from element 0 they would be (-1, -1), (-1, -1) and (1, 1), a triangle without area.
    vertices.put(std::array<float, 12>{-1, -1, -1, -1, 1, 1, -1, 1, 1, -1, 0, 0});
    vertices.position(4);
    io::ShortBuffer indices = BufferUtils::newShortBuffer(5);
    // From position 2 the indices are 0, 1, 2. From the start they would be 3, 3, 0, which draws
    // nothing, so a green pixel proves that the position was honoured.
    indices.put(std::array<int16_t, 5>{3, 3, 0, 1, 2});
    indices.position(2);
    // The pointer form works only while no buffer is bound to GL_ARRAY_BUFFER, otherwise GL would
    // take the address as an offset. GL reads the memory at the draw call, so the vertices must
    // live until then.
    Doz::gl->glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, &vertices);
    Doz::gl->glEnableVertexAttribArray(0);
    Doz::gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    Doz::gl->glDrawElements(GL20::GL_TRIANGLES, 3, GL20::GL_UNSIGNED_SHORT, &indices);

    EXPECT_EQ(HeadlessGL::pixel(60, 60), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(HeadlessGL::pixel(4, 4), (Bytes{0, 0, 0, 255}));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    Doz::gl->glDisableVertexAttribArray(0);
    Doz::gl->glDeleteProgram(id);
}

TEST_F(IOSGLES20Test, ArrayFormsRefuseArraysTooShortForTheCount) {
    const std::array<float, 8> values{};
    struct Case {
        int32_t count;
        int32_t offset;
        const char* message;
    };
    // Each message names the first index that does not fit. Two vec4s from offset 1 need elements
    // 1 to 8 of an array that ends at 7, so 8 is reported; offsets 9 and -1 already fail at their
    // first element.
    for (const Case& c : {Case{2, 1, "Index 8 out of bounds for length 8"}, Case{1, 9, "Index 9 out of bounds for length 8"},
                          Case{1, -1, "Index -1 out of bounds for length 8"}}) {
        try {
            Doz::gl->glUniform4fv(0, c.count, values, c.offset);
            ADD_FAILURE() << "no failure for count " << c.count << " at " << c.offset;
        } catch (const utils::ArrayIndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A matrix needs 16 floats per count.
    EXPECT_THROW(Doz::gl->glUniformMatrix4fv(0, 1, false, std::span<const float>(values), 0),
                 utils::ArrayIndexOutOfBoundsException);
    // With no program in use, a uniform call that got through would raise GL_INVALID_OPERATION, so
    // an empty error list shows that the arrays were refused before GL was called.
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20Test, ShaderInfoLogIsGLCompleteLog) {
    // The undeclared name makes compilation fail and gives the log a word to search for, whatever
    // else the driver writes around it.
    const int32_t shader = compile(GL20::GL_FRAGMENT_SHADER, "void main() { gl_FragColor = undefinedThing; }");
    EXPECT_EQ(statusOf(shader), GL20::GL_FALSE);
    const std::string log = Doz::gl->glGetShaderInfoLog(shader);
    EXPECT_NE(log.find("undefinedThing"), std::string::npos) << log;
    EXPECT_EQ(log.find('\0'), std::string::npos);
    io::IntBuffer length = BufferUtils::newIntBuffer(1);
    Doz::gl->glGetShaderiv(shader, GL20::GL_INFO_LOG_LENGTH, &length);
    // GL_INFO_LOG_LENGTH counts the terminating null, which the returned string must not contain.
    // The string is therefore exactly one shorter, and a log cut off at some fixed size would fail
    // here.
    EXPECT_EQ(static_cast<int32_t>(log.size()), length.get(0) - 1);

    const int32_t good = compile(GL20::GL_VERTEX_SHADER, support::SOLID_COLOUR_VERTEX_SHADER);
    EXPECT_EQ(statusOf(good), GL20::GL_TRUE);
    Doz::gl->glDeleteShader(shader);
    Doz::gl->glDeleteShader(good);
}

TEST_F(IOSGLES20Test, ActiveVariablesReturnTheNameAndWriteSizeAndTypeToElementZero) {
    const int32_t id = program();
    io::IntBuffer size = BufferUtils::newIntBuffer(2);
    io::IntBuffer type = BufferUtils::newIntBuffer(2);
    // Moves the position off zero to show that it is ignored: the size is still written to element
    // 0, unlike the queries that write from the position.
    size.position(1);
    EXPECT_EQ(Doz::gl->glGetActiveAttrib(id, 0, &size, &type), "a_position");
    EXPECT_EQ(size.get(0), 1);
    EXPECT_EQ(type.get(0), GL20::GL_FLOAT_VEC2);
    EXPECT_EQ(Doz::gl->glGetActiveUniform(id, 0, &size, &type), "u_color");
    EXPECT_EQ(type.get(0), GL20::GL_FLOAT_VEC4);
    Doz::gl->glDeleteProgram(id);
}

TEST_F(IOSGLES20Test, SingleObjectFormsMakeAndDeleteOneObject) {
    const int32_t first = Doz::gl->glGenTexture();
    const int32_t second = Doz::gl->glGenTexture();
    EXPECT_NE(first, second);
    // A generated name becomes a texture only when it is first bound. Without these binds
    // glIsTexture would be false even before the deletion, and the checks would prove nothing.
    Doz::gl->glBindTexture(GL20::GL_TEXTURE_2D, first);
    Doz::gl->glBindTexture(GL20::GL_TEXTURE_2D, second);
    EXPECT_TRUE(Doz::gl->glIsTexture(first));
    Doz::gl->glDeleteTexture(first);
    EXPECT_FALSE(Doz::gl->glIsTexture(first));
    EXPECT_TRUE(Doz::gl->glIsTexture(second));
    Doz::gl->glDeleteTexture(second);

    const int32_t renderbuffer = Doz::gl->glGenRenderbuffer();
    Doz::gl->glBindRenderbuffer(GL20::GL_RENDERBUFFER, renderbuffer);
    EXPECT_TRUE(Doz::gl->glIsRenderbuffer(renderbuffer));
    Doz::gl->glDeleteRenderbuffer(renderbuffer);
    EXPECT_FALSE(Doz::gl->glIsRenderbuffer(renderbuffer));
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20Test, QueriesWriteFromTheBufferPosition) {
    io::IntBuffer viewport = BufferUtils::newIntBuffer(6);
    // The four viewport values go to elements 2 to 5, and the zeros in elements 0 and 1 show that
    // nothing was written before the position.
    viewport.position(2);
    Doz::gl->glViewport(1, 2, 30, 40);
    Doz::gl->glGetIntegerv(GL20::GL_VIEWPORT, &viewport);
    EXPECT_EQ((std::array<int32_t, 6>{viewport.get(0), viewport.get(1), viewport.get(2), viewport.get(3),
                                      viewport.get(4), viewport.get(5)}),
              (std::array<int32_t, 6>{0, 0, 1, 2, 30, 40}));
    // Searching backwards from index 0 can match only at the very start, so this is a prefix test
    // that leaves the version number open.
    EXPECT_EQ(Doz::gl->glGetString(GL20::GL_VERSION).rfind("OpenGL ES ", 0), 0u);
}

TEST_F(IOSGLES20Test, ViewportRecordHoldsTheLastViewportOfAnyObject) {
    // These fields are static and survive from one test to the next, so this check holds only when
    // the record was reset before the test began.
    EXPECT_EQ((std::array<int32_t, 4>{IOSGLES20::x, IOSGLES20::y, IOSGLES20::width, IOSGLES20::height}),
              (std::array<int32_t, 4>{0, 0, 0, 0}));
    // The record keeps the arguments as they were passed, even for a viewport larger than the area
    // the other tests draw in.
    Doz::gl->glViewport(0, 0, 750, 1334);
    EXPECT_EQ((std::array<int32_t, 4>{IOSGLES20::x, IOSGLES20::y, IOSGLES20::width, IOSGLES20::height}),
              (std::array<int32_t, 4>{0, 0, 750, 1334}));
    // The record is class-wide: another object's call replaces it.
    IOSGLES20 other;
    other.glViewport(3, 4, 5, 6);
    EXPECT_EQ((std::array<int32_t, 4>{IOSGLES20::x, IOSGLES20::y, IOSGLES20::width, IOSGLES20::height}),
              (std::array<int32_t, 4>{3, 4, 5, 6}));
    IOSGLES20::resetForTests();
    EXPECT_EQ((std::array<int32_t, 4>{IOSGLES20::x, IOSGLES20::y, IOSGLES20::width, IOSGLES20::height}),
              (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(IOSGLES20Test, SixteenBitUploadsReachGLUnchangedByDefault) {
    // A default object decides from SIMULATOR_DEVICE_NAME, so this expects the variable to be
    // unset where the tests run.
    EXPECT_FALSE(IOSGLES20().shouldConvert16bit);
    framebufferTexture();
    // An RGBA8888 texture takes no 5-6-5 data: GL itself must see the 16-bit format and refuse.
    ByteBuffer pixels = bytes({0x00, 0xF8, 0x1F, 0x00});
    Doz::gl->glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 2, 1, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &pixels);
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{GL20::GL_INVALID_OPERATION});
    // Position and byte order are as the test set them, because data that is not converted is
    // handed on without being consumed.
    EXPECT_EQ(pixels.position(), 0);
    EXPECT_EQ(pixels.order(), io::ByteOrder::BigEndian);
}

/// Sets or removes an environment variable for one scope, restoring what was there.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer and read
    // again by the destructor, so it must outlive this object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    // Empty when the variable did not exist, which differs from one that held an empty text: the
    // first is removed again, the second is set back to "".
    std::optional<std::string> previous;
};

TEST_F(IOSGLES20Test, SixteenBitConversionFollowsTheSimulatorSwitchOfTheEnvironment) {
    struct Case {
        const char* value;  // null: not set
        bool converts;
    };
    // Only the presence of the variable counts, so an empty device name still turns conversion on.
    for (const Case& c : std::vector<Case>{{nullptr, false}, {"iPhone 15", true}, {"", true}}) {
        ScopedEnvironment simulator("SIMULATOR_DEVICE_NAME", c.value);
        const std::string name = c.value == nullptr ? "unset" : "\"" + std::string(c.value) + "\"";
        EXPECT_EQ(IOSGLES20().shouldConvert16bit, c.converts) << name;
        EXPECT_EQ(IOSGLES30().shouldConvert16bit, c.converts) << name;
    }
    // In a simulator the default object widens a 5-6-5 upload that GL would otherwise refuse.
    ScopedEnvironment simulator("SIMULATOR_DEVICE_NAME", "iPhone 15");
    // Made after the variable is set, since the default constructor is what picks up the switch.
    IOSGLES20 gl;
    framebufferTexture();
    ByteBuffer pixels = bytes({0x00, 0xF8, 0x1F, 0x00});
    gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 2, 1, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &pixels);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    EXPECT_EQ(HeadlessGL::readPixels(0, 0, 2, 1), (Bytes{0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
}

TEST_F(IOSGLES20Test, ConvertingUploadsBecomeRGBA8888) {
    IOSGLES20 gl(true);
    framebufferTexture();
    // Low byte first, the two pixels are 0xF800, full red, and 0x001F, full blue. Read in the
    // buffer's own big-endian order they would be 0x00F8 and 0x1F00, which are other colours.
    ByteBuffer pixels = bytes({0x00, 0xF8, 0x1F, 0x00});
    gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 2, 1, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &pixels);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    EXPECT_EQ(HeadlessGL::readPixels(0, 0, 2, 1), (Bytes{0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
    // Conversion consumes the source and leaves it little-endian, so a caller that uses the buffer
    // again must set its position, and its order if that matters.
    EXPECT_EQ(pixels.position(), pixels.limit());
    EXPECT_EQ(pixels.order(), io::ByteOrder::LittleEndian);

    // A 5-6-5 image given as GL_RGB becomes an RGBA texture: an RGB texture would refuse the
    // RGBA upload that follows.
    ByteBuffer image = bytes({0x1F, 0x00, 0x00, 0xF8});
    gl.glTexImage2D(GL20::GL_TEXTURE_2D, 0, GL20::GL_RGB, 2, 1, 0, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &image);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    EXPECT_EQ(HeadlessGL::readPixels(0, 0, 2, 1), (Bytes{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF}));
    ByteBuffer rgba = bytes({1, 2, 3, 4});
    gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 1, 0, 1, 1, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &rgba);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    EXPECT_EQ(HeadlessGL::pixel(1, 0), (Bytes{1, 2, 3, 4}));
    // Only the 16-bit types convert.
    EXPECT_EQ(rgba.position(), 0);

    // Storage without data still ends up RGBA8888.
    gl.glTexImage2D(GL20::GL_TEXTURE_2D, 0, GL20::GL_RGB, 2, 1, 0, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, nullptr);
    // The four bytes can be sent again without a rewind, because the earlier RGBA upload left the
    // position at 0.
    gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &rgba);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20Test, ConvertingUploadsRefuseDataThatIsNotBytesOfWholePixels) {
    IOSGLES20 gl(true);
    framebufferTexture();
    ByteBuffer odd = bytes({0x00, 0xF8, 0x1F});
    try {
        gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &odd);
        ADD_FAILURE() << "an odd byte count converted";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "16-bit pixel data has an odd number of bytes: 3");
    }
    // The refusal comes before the buffer is touched: neither its position nor its byte order has
    // changed.
    EXPECT_EQ(odd.position(), 0);
    EXPECT_EQ(odd.order(), io::ByteOrder::BigEndian);

    io::ShortBuffer shorts = BufferUtils::newShortBuffer(2);
    try {
        gl.glTexSubImage2D(GL20::GL_TEXTURE_2D, 0, 0, 0, 2, 1, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5, &shorts);
        ADD_FAILURE() << "a short buffer converted";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "16-bit pixel data must be in a byte buffer");
    }
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

// The conversion itself needs no GL.

TEST(IOSGLES20Convert, WidensEachPixelByTheRuleOfItsType) {
    struct Case {
        int32_t type;
        uint16_t value;
        Bytes rgba;
    };
    // Narrow channels are widened by repeating their top bits below. In 5-6-5, 0x8410 holds 16,
    // 32, 16: five bits give 16 << 3 | 16 >> 2 = 0x84, six bits give 32 << 2 | 32 >> 4 = 0x82.
    // Four bits simply double, 0x1 to 0x11. 5-6-5 has no alpha and gets 0xFF, while the single bit
    // of 5-5-5-1 becomes 0x00 or 0xFF.
    const Case cases[] = {
        {GL20::GL_UNSIGNED_SHORT_4_4_4_4, 0x1234, {0x11, 0x22, 0x33, 0x44}},
        {GL20::GL_UNSIGNED_SHORT_4_4_4_4, 0xF00F, {0xFF, 0x00, 0x00, 0xFF}},
        {GL20::GL_UNSIGNED_SHORT_5_6_5, 0x07E0, {0x00, 0xFF, 0x00, 0xFF}},
        {GL20::GL_UNSIGNED_SHORT_5_6_5, 0x8410, {0x84, 0x82, 0x84, 0xFF}},
        {GL20::GL_UNSIGNED_SHORT_5_6_5, 0x0000, {0x00, 0x00, 0x00, 0xFF}},
        {GL20::GL_UNSIGNED_SHORT_5_5_5_1, 0x003E, {0x00, 0x00, 0xFF, 0x00}},
        {GL20::GL_UNSIGNED_SHORT_5_5_5_1, 0x07C0, {0x00, 0xFF, 0x00, 0x00}},
        {GL20::GL_UNSIGNED_SHORT_5_5_5_1, 0x0001, {0x00, 0x00, 0x00, 0xFF}},
        {GL20::GL_UNSIGNED_SHORT_5_5_5_1, 0x8421, {0x84, 0x84, 0x84, 0xFF}},
        // Any other type takes the 5-5-5-1 rule.
        {GL20::GL_UNSIGNED_BYTE, 0x8421, {0x84, 0x84, 0x84, 0xFF}},
    };
    for (const Case& c : cases) {
        // Stores the low byte first, the order in which the conversion reads a pixel, so 0x1234 is
        // laid out as 34 12.
        ByteBuffer source = bytes({static_cast<uint8_t>(c.value & 0xFF), static_cast<uint8_t>(c.value >> 8)});
        EXPECT_EQ(remainingBytes(IOSGLES20::convert16bitBufferToRGBA8888(source, c.type)), c.rgba)
            << "type 0x" << std::hex << c.type << ", value 0x" << c.value;
    }
}

TEST(IOSGLES20Convert, ConvertsFromThePositionIntoTwiceTheLimit) {
    ByteBuffer source = bytes({0xAA, 0xAA, 0x34, 0x12, 0x0F, 0xF0});
    // Skips the two 0xAA bytes, which leaves the pixels 0x1234 and 0xF00F.
    source.position(2);
    const ByteBuffer converted = IOSGLES20::convert16bitBufferToRGBA8888(source, GL20::GL_UNSIGNED_SHORT_4_4_4_4);
    EXPECT_EQ(converted.position(), 0);
    // The size follows the limit and not what remains: 6 bytes give 12, although the two converted
    // pixels fill only 8. The last four bytes stay zero, and the result's limit does not mark
    // where the pixels end.
    EXPECT_EQ(converted.limit(), 12);
    EXPECT_EQ(remainingBytes(converted), (Bytes{0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(source.position(), source.limit());
    EXPECT_EQ(source.order(), io::ByteOrder::LittleEndian);
}

}  // namespace
}  // namespace doz::backends::ios
