// The frame-holding call-through: a frame that would draw what the last two frames drew is not
// run; any difference, any operation outside a frame and any operation with a result make the
// frame run, in the order it was made.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSHoldingGLES20.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "support/gl/HeadlessGL.h"
#include "support/gl/SolidColourShaders.h"

namespace doz::backends::ios {
namespace {

using graphics::GL20;
using support::HeadlessGL;
using utils::BufferUtils;

using Bytes = std::vector<uint8_t>;

class IOSGLES20HoldingTest : public support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure()) return;
        program = gl.glCreateProgram();
        for (const auto& [type, source] : {std::pair{GL20::GL_VERTEX_SHADER, support::SOLID_COLOUR_VERTEX_SHADER},
                                           std::pair{GL20::GL_FRAGMENT_SHADER, support::SOLID_COLOUR_FRAGMENT_SHADER}}) {
            const int32_t shader = gl.glCreateShader(type);
            gl.glShaderSource(shader, source);
            gl.glCompileShader(shader);
            gl.glAttachShader(program, shader);
            gl.glDeleteShader(shader);
        }
        gl.glBindAttribLocation(program, 0, "a_position");
        gl.glLinkProgram(program);
        colorLocation = gl.glGetUniformLocation(program, "u_color");
        buffer = gl.glGenBuffer();
    }
    void TearDown() override {
        if (program != 0) {
            gl.glDisableVertexAttribArray(0);
            gl.glDeleteBuffer(buffer);
            gl.glDeleteProgram(program);
        }
        HeadlessGLTest::TearDown();
    }

    /// One frame as a batch makes it: clear to black, then a triangle over the lower-left half of
    /// the drawable (moved right by `shift` in clip space) in `colour`, its vertices uploaded.
    bool frame(const std::array<float, 4>& colour, float shift = 0) {
        gl.beginFrame();
        gl.glViewport(0, 0, 64, 64);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        gl.glUseProgram(program);
        gl.glUniform4fv(colorLocation, 1, colour, 0);
        io::FloatBuffer vertices = BufferUtils::newFloatBuffer(6);
        vertices.put(std::array<float, 6>{-1 + shift, -1, 1 + shift, -1, -1 + shift, 1});
        vertices.flip();
        gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
        gl.glBufferData(GL20::GL_ARRAY_BUFFER, 6 * 4, &vertices, GL20::GL_STREAM_DRAW);
        // The data was copied when the call was made: what the buffer holds later never shows.
        vertices.put(0, 5.0f);
        gl.glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, 0);
        gl.glEnableVertexAttribArray(0);
        gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 3);
        return gl.endFrame();
    }

    /// Runs a frame twice, as a frame that changed is: the next same frame can be dropped.
    void settle(const std::array<float, 4>& colour, float shift = 0) {
        EXPECT_TRUE(frame(colour, shift));
        EXPECT_TRUE(frame(colour, shift)) << "a frame runs twice before the same one is dropped";
    }

    /// Paints the drawable red behind the holding call-through's back, so a frame that does not
    /// run leaves red.
    static void paintRed() {
        IOSGLES20& plain = HeadlessGL::gl20();
        plain.glClearColor(1, 0, 0, 1);
        plain.glClear(GL20::GL_COLOR_BUFFER_BIT);
    }

    IOSHoldingGLES20 gl;
    int32_t program = 0;
    int32_t colorLocation = -1;
    int32_t buffer = 0;
};

constexpr std::array<float, 4> BLUE{0, 0, 1, 1};
constexpr std::array<float, 4> GREEN{0, 1, 0, 1};
const Bytes BLUE_PIXEL{0, 0, 255, 255};
const Bytes GREEN_PIXEL{0, 255, 0, 255};
const Bytes RED_PIXEL{255, 0, 0, 255};
const Bytes BLACK_PIXEL{0, 0, 0, 255};

TEST_F(IOSGLES20HoldingTest, AFrameDrawingWhatIsShownIsDroppedAndAnyDifferenceRunsIt) {
    EXPECT_TRUE(frame(BLUE)) << "the first frame has nothing to compare with";
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL);
    EXPECT_TRUE(frame(BLUE)) << "nor the second: it starts from what the first one left";
    paintRed();
    EXPECT_FALSE(frame(BLUE));
    EXPECT_EQ(HeadlessGL::pixel(4, 4), RED_PIXEL) << "a dropped frame reaches GL ES not at all";
    EXPECT_EQ(gl.droppedFrames(), 1);

    EXPECT_TRUE(frame(GREEN)) << "another colour";
    EXPECT_EQ(HeadlessGL::pixel(4, 4), GREEN_PIXEL);
    EXPECT_EQ(HeadlessGL::pixel(60, 60), BLACK_PIXEL);
    EXPECT_TRUE(frame(GREEN, 1.0f)) << "other vertices";
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLACK_PIXEL);
    EXPECT_EQ(HeadlessGL::pixel(36, 4), GREEN_PIXEL);
    EXPECT_TRUE(frame(GREEN, 1.0f));
    EXPECT_FALSE(frame(GREEN, 1.0f));
    EXPECT_EQ(gl.droppedFrames(), 2);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20HoldingTest, AnOperationOutsideAFrameOrALostDrawableMakesTheNextFrameRun) {
    settle(BLUE);
    // Between frames the operations run at once; whatever they change, the next frames are drawn.
    gl.glBindTexture(GL20::GL_TEXTURE_2D, 0);
    paintRed();
    EXPECT_TRUE(frame(BLUE));
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL);
    EXPECT_TRUE(frame(BLUE));
    gl.invalidate();
    paintRed();
    EXPECT_TRUE(frame(BLUE));
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL);
    EXPECT_TRUE(frame(BLUE));
    EXPECT_FALSE(frame(BLUE));
}

TEST_F(IOSGLES20HoldingTest, AnOperationWithAResultRunsWhatTheFrameHeldFirst) {
    settle(BLUE);
    gl.beginFrame();
    gl.glClearColor(0, 1, 0, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    io::ByteBuffer read = BufferUtils::newByteBuffer(4);
    gl.glReadPixels(4, 4, 1, 1, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &read);
    EXPECT_EQ((Bytes{read.get(0), read.get(1), read.get(2), read.get(3)}), GREEN_PIXEL)
        << "the held clear ran before the read";
    gl.glClearColor(0, 0, 1, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL) << "the rest of the frame goes straight through";
    EXPECT_TRUE(gl.endFrame());
    // That frame left no whole record: the next two run, and only the one after can be dropped.
    paintRed();
    EXPECT_TRUE(frame(BLUE));
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL);
    EXPECT_TRUE(frame(BLUE));
    EXPECT_FALSE(frame(BLUE));
}

TEST_F(IOSGLES20HoldingTest, DataItCannotCopyReachesGLInOrder) {
    settle(BLUE);
    // Client-side vertices are read when GL ES draws: such a call lets the frame through.
    gl.beginFrame();
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    gl.glUseProgram(program);
    gl.glUniform4fv(colorLocation, 1, GREEN, 0);
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    io::FloatBuffer vertices = BufferUtils::newFloatBuffer(6);
    vertices.put(std::array<float, 6>{-1, -1, 1, -1, -1, 1});
    vertices.flip();
    gl.glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, &vertices);
    gl.glEnableVertexAttribArray(0);
    gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 3);
    EXPECT_TRUE(gl.endFrame());
    EXPECT_EQ(HeadlessGL::pixel(4, 4), GREEN_PIXEL);
    EXPECT_EQ(HeadlessGL::pixel(60, 60), BLACK_PIXEL);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

TEST_F(IOSGLES20HoldingTest, AFrameThatSetsWhatItReadsRunsAgainFromWhatItLeft) {
    // The frame draws with the uniform's value as it finds it and sets it afterwards: its first
    // run draws blue, and the same operations draw green from then on.
    gl.glUseProgram(program);
    gl.glUniform4fv(colorLocation, 1, BLUE, 0);
    const auto drawThenSetGreen = [this] {
        gl.beginFrame();
        gl.glViewport(0, 0, 64, 64);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        gl.glUseProgram(program);
        io::FloatBuffer vertices = BufferUtils::newFloatBuffer(6);
        vertices.put(std::array<float, 6>{-1, -1, 1, -1, -1, 1});
        vertices.flip();
        gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
        gl.glBufferData(GL20::GL_ARRAY_BUFFER, 6 * 4, &vertices, GL20::GL_STREAM_DRAW);
        gl.glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, 0);
        gl.glEnableVertexAttribArray(0);
        gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 3);
        gl.glUniform4fv(colorLocation, 1, GREEN, 0);
        return gl.endFrame();
    };
    EXPECT_TRUE(drawThenSetGreen());
    EXPECT_EQ(HeadlessGL::pixel(4, 4), BLUE_PIXEL);
    EXPECT_TRUE(drawThenSetGreen()) << "the same operations, from another start";
    EXPECT_EQ(HeadlessGL::pixel(4, 4), GREEN_PIXEL) << "the window shows what the frame draws now";
    EXPECT_FALSE(drawThenSetGreen());
    EXPECT_EQ(HeadlessGL::pixel(4, 4), GREEN_PIXEL);
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
}

}  // namespace
}  // namespace doz::backends::ios
