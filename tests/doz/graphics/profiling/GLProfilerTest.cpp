/*
 * Checks that GLProfiler counts GL calls, forwards them and reports GL errors by placing its
 * interceptor between the callers and a binding. Enabling puts the interceptor into both the
 * graphics object and the Doz globals, and disabling puts the plain bindings back. The counters
 * belong to the interceptor, so they outlast a disable until they are reset. Two graphics doubles
 * supply the bindings: one updates Doz in its own setters, the other leaves that to the profiler.
 * The GL31 and GL32 tests run on a recording binding, the others on the headless GL.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/GL31.h"
#include "doz/graphics/GL32.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/profiling/GL20Interceptor.h"
#include "doz/graphics/profiling/GL30Interceptor.h"
#include "doz/graphics/profiling/GL32Interceptor.h"
#include "doz/graphics/profiling/GLErrorListener.h"
#include "doz/graphics/profiling/GLInterceptor.h"
#include "doz/graphics/profiling/GLProfiler.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/gl/HeadlessGL.h"
#include "support/gl/RecordingGL32.h"

namespace doz::graphics::profiling {
namespace {

using support::HeadlessGL;
using support::messageOf;

/// Keeps its GL bindings as the shell's graphics does: setGL30 with a binding makes it the GL20
/// binding too and updates Doz; setGL20 updates Doz only without a GL30 binding; GL31 and GL32
/// are never offered.
class ShellLikeGraphics : public backends::headless::HeadlessGraphics {
public:
    ShellLikeGraphics(GL20* gl20, GL30* gl30) : HeadlessGraphics(32, 32, 32, 32, 160, [] { return 0; }), gl20(gl20), gl30(gl30) {}
    GL20* getGL20() override { return gl20; }
    GL30* getGL30() override { return gl30; }
    GL31* getGL31() override { return nullptr; }
    GL32* getGL32() override { return nullptr; }
    void setGL20(GL20* binding) override {
        gl20 = binding;
        // With a GL30 binding present the new GL20 binding is only stored, and Doz goes on using
        // the GL30 one.
        if (gl30 == nullptr) {
            Doz::gl = binding;
            Doz::gl20 = binding;
        }
    }
    void setGL30(GL30* binding) override {
        gl30 = binding;
        // A null binding is stored and nothing more: gl20 and the Doz pointers keep what they had.
        if (binding != nullptr) {
            gl20 = binding;
            Doz::gl = binding;
            Doz::gl20 = binding;
            Doz::gl30 = binding;
        }
    }
    void setGL31(GL31*) override {}
    void setGL32(GL32*) override {}

    GL20* gl20;
    GL30* gl30;
};

/// Offers the GL levels it is given (null: not offered). Like the shell's graphics, setGL30 with a
/// binding makes it the GL20 binding too; the profiler updates Doz itself.
class LevelsGraphics : public backends::headless::HeadlessGraphics {
public:
    LevelsGraphics(GL20* gl20, GL30* gl30, GL31* gl31, GL32* gl32)
        : HeadlessGraphics(32, 32, 32, 32, 160, [] { return 0; }), gl20(gl20), gl30(gl30), gl31(gl31), gl32(gl32) {}
    GL20* getGL20() override { return gl20; }
    GL30* getGL30() override { return gl30; }
    GL31* getGL31() override { return gl31; }
    GL32* getGL32() override { return gl32; }
    // Touches no global, so when a test finds the interceptor in Doz, the profiler itself must
    // have put it there.
    void setGL20(GL20* binding) override { gl20 = binding; }
    void setGL30(GL30* binding) override {
        gl30 = binding;
        // Overwrites gl20 as well, so the order in which GL20 and GL30 are set decides what
        // getGL20 returns in the end.
        if (binding != nullptr) gl20 = binding;
    }
    void setGL31(GL31* binding) override { gl31 = binding; }
    void setGL32(GL32* binding) override { gl32 = binding; }

    GL20* gl20;
    GL30* gl30;
    GL31* gl31;
    GL32* gl32;
};

/// Keeps the codes it is given.
class RecordingGLErrorListener : public GLErrorListener {
public:
    // Keeps every code in order of arrival, so tests can check the number and the sequence of
    // reports.
    void onError(int32_t error) override { errors.push_back(error); }
    std::vector<int32_t> errors;
};

class GLProfilerTest : public graphics::g2d::testing::G2DTest {
protected:
    GLProfilerTest() : G2DTest(32, true) {}
    void TearDown() override {
        // The profiler works on the graphics object, so it goes first, and both go before the base
        // takes down the GL they use.
        profiler.reset();
        graphics.reset();
        G2DTest::TearDown();
    }
    void makeProfiler(bool gl30) {
        // A null GL30 makes the profiler choose its GL20 interceptor; otherwise it takes the GL30
        // one.
        graphics = std::make_unique<ShellLikeGraphics>(&HeadlessGL::gl20(), gl30 ? HeadlessGL::gl30() : nullptr);
        profiler = std::make_unique<GLProfiler>(*graphics);
    }

    std::unique_ptr<ShellLikeGraphics> graphics;
    std::unique_ptr<GLProfiler> profiler;
};

TEST_F(GLProfilerTest, CountsTheCallsOfASpriteBatchFrame) {
    makeProfiler(true);
    // Texture and batch are built before the profiler is enabled, so their set-up calls stay out
    // of the counts.
    auto texture = graphics::g2d::testing::solidTexture(4, 4, graphics::g2d::testing::RED);
    graphics::g2d::SpriteBatch batch;
    profiler->enable();
    ASSERT_NE(dynamic_cast<GL30Interceptor*>(Doz::gl), nullptr);
    batch.begin();
    batch.draw(*texture, 0, 0);
    // The same texture again, so the batch need not flush between the sprites, and both go out in
    // a single draw.
    batch.draw(*texture, 8, 0);
    batch.end();
    EXPECT_EQ(profiler->getDrawCalls(), 1) << "one flush of two sprites";
    EXPECT_EQ(profiler->getVertexCount().latest, 12.0f) << "two quads of six indices";
    EXPECT_EQ(profiler->getTextureBindings(), 1);
    EXPECT_GE(profiler->getShaderSwitches(), 1);
    // The total also includes calls that are neither draws nor binds, such as the shader switch,
    // so it must be strictly greater.
    EXPECT_GT(profiler->getCalls(), profiler->getDrawCalls() + profiler->getTextureBindings());
    profiler->disable();
    EXPECT_EQ(graphics::g2d::testing::rgba(graphics::g2d::testing::RED), pixel(1, 1)) << "every call reached GL";
    // Disabling keeps the counters; only reset clears them. The total read here is the mark for
    // the frame drawn without the profiler.
    const int32_t calls = profiler->getCalls();
    batch.begin();
    batch.draw(*texture, 0, 0);
    batch.end();
    EXPECT_EQ(profiler->getCalls(), calls) << "disabled: nothing goes through it";
    profiler->reset();
    EXPECT_EQ(profiler->getCalls(), 0);
    EXPECT_EQ(profiler->getVertexCount().count, 0);
}

TEST_F(GLProfilerTest, EnableAndDisableSwapTheBindingsOfTheGraphicsAndDoz) {
    makeProfiler(true);
    GLInterceptor* interceptor = &profiler->getInterceptor();
    EXPECT_FALSE(profiler->isEnabled());
    // A new profiler logs errors until it is given another listener.
    EXPECT_EQ(&profiler->getListener(), &GLErrorListener::LOGGING_LISTENER());
    profiler->enable();
    // Enabling twice, like disabling twice below, must have the effect of doing it once.
    profiler->enable();
    EXPECT_TRUE(profiler->isEnabled());
    EXPECT_EQ(Doz::gl, interceptor);
    EXPECT_EQ(Doz::gl20, interceptor);
    // The interceptor is held as a GLInterceptor, so reaching its GL30 side takes a dynamic_cast.
    // Comparing with that result also shows that Doz points at the same object.
    EXPECT_EQ(Doz::gl30, dynamic_cast<GL30*>(interceptor));
    EXPECT_EQ(Doz::gl31, nullptr);
    EXPECT_EQ(Doz::gl32, nullptr);
    profiler->disable();
    profiler->disable();
    EXPECT_EQ(Doz::gl, HeadlessGL::gl30());
    EXPECT_EQ(Doz::gl30, HeadlessGL::gl30());
    // The graphics began with the plain GL20 binding but ends with the GL30 one, because its
    // setGL30 stores the restored binding as gl20 too.
    EXPECT_EQ(graphics->getGL20(), HeadlessGL::gl30());
}

TEST_F(GLProfilerTest, AGL20GraphicsGetsAGL20Interceptor) {
    makeProfiler(false);
    profiler->enable();
    auto* interceptor = dynamic_cast<GL20Interceptor*>(Doz::gl);
    ASSERT_NE(interceptor, nullptr);
    Doz::gl->glBindTexture(GL20::GL_TEXTURE_2D, 0);
    EXPECT_EQ(profiler->getTextureBindings(), 1);
    EXPECT_EQ(profiler->getCalls(), 1);
    profiler->disable();
    // Without GL30, the graphics' setGL20 is what writes Doz, so the plain GL20 binding is back
    // here.
    EXPECT_EQ(Doz::gl, &HeadlessGL::gl20());
    // A kept reference still counts.
    interceptor->glFlush();
    EXPECT_EQ(profiler->getCalls(), 2);
}

TEST_F(GLProfilerTest, ErrorsReachTheListenerInGLOrderAfterTheCallIsCounted) {
    makeProfiler(true);
    RecordingGLErrorListener listener;
    profiler->setListener(listener);
    GLInterceptor& gl = profiler->getInterceptor();
    // GL accepts neither 0x1234 as a capability nor 0x4321 as a texture target, so each call
    // raises GL_INVALID_ENUM.
    gl.glEnable(0x1234);
    gl.glBindTexture(0x4321, 0);
    EXPECT_EQ(listener.errors, (std::vector<int32_t>{GL20::GL_INVALID_ENUM, GL20::GL_INVALID_ENUM}));
    EXPECT_EQ(gl.getCalls(), 2);
    // The failed bind counts all the same: the counters record calls made, not calls that
    // succeeded.
    EXPECT_EQ(gl.getTextureBindings(), 1);
    // glGetError through the decorator counts, hands the code to the caller and reports nothing.
    HeadlessGL::gl20().glEnable(0x1234);
    EXPECT_EQ(gl.glGetError(), GL20::GL_INVALID_ENUM);
    EXPECT_EQ(listener.errors.size(), 2u);
    // The two failing calls and glGetError make 3. The glEnable sent straight to the wrapped
    // binding is not among them.
    EXPECT_EQ(gl.getCalls(), 3);
    // A value-returning operation returns the wrapped binding's result.
    EXPECT_EQ(gl.glGetString(GL20::GL_VENDOR), HeadlessGL::gl20().glGetString(GL20::GL_VENDOR));
}

TEST_F(GLProfilerTest, TheReadyMadeListenersLogAndRaise) {
    makeProfiler(false);
    GLInterceptor& gl = profiler->getInterceptor();
    profiler->setListener(GLErrorListener::THROWING_LISTENER());
    // The listener throws from inside the GL call, so the exception reaches whoever made that
    // call.
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { gl.glEnable(0x1234); }),
              "GLProfiler: Got GL error GL_INVALID_ENUM");
    EXPECT_EQ(gl.getCalls(), 1) << "counted and forwarded before the check raised";
    profiler->setListener(GLErrorListener::LOGGING_LISTENER());
    // Removes earlier lines, so the single line expected below can only come from the next call.
    application().logger().clear();
    gl.glEnable(0x1234);
    const std::vector<std::string> lines = application().logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    // The logged text also names the GL function that was called, which the exception message
    // above does not.
    EXPECT_NE(lines[0].find("GLProfiler: Error GL_INVALID_ENUM from glEnable"), std::string::npos) << lines[0];
}

TEST_F(GLProfilerTest, ErrorNamesAndDrawCounting) {
    // The first five codes have names; other codes, 0 among them, fall back to "number" and the
    // value.
    const std::pair<int32_t, const char*> names[] = {
        {1280, "GL_INVALID_ENUM"},          {1281, "GL_INVALID_VALUE"}, {1282, "GL_INVALID_OPERATION"},
        {1285, "GL_OUT_OF_MEMORY"},         {1286, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {1283, "number 1283"},              {0, "number 0"},
    };
    for (const auto& [code, name] : names) EXPECT_EQ(GLInterceptor::resolveErrorNumber(code), name);

    makeProfiler(true);
    // A cast to a reference throws std::bad_cast if the interceptor is of a lower level, which
    // would fail the test at once.
    auto& gl = dynamic_cast<GL30Interceptor&>(profiler->getInterceptor());
    RecordingGLErrorListener listener;
    profiler->setListener(listener);
    // The vertices add up to 6 + 36 = 42, and latest holds only the second draw. Multiplying by
    // the 10 instances would have given 366.
    gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 6);
    gl.glDrawArraysInstanced(GL20::GL_TRIANGLES, 0, 36, 10);
    EXPECT_EQ(gl.getDrawCalls(), 2);
    EXPECT_EQ(gl.getVertexCount().total, 42.0f) << "the instance count does not multiply";
    EXPECT_EQ(gl.getVertexCount().latest, 36.0f);
    // The instanced element draw reads its indices from a buffer bound beside the profiler.
    GL20& direct = HeadlessGL::gl20();
    const int32_t indices = direct.glGenBuffer();
    direct.glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, indices);
    io::ShortBuffer zeros = utils::BufferUtils::newShortBuffer(24);
    // 24 shorts of 2 bytes each make the 48 bytes. Their values are all 0, so each index names
    // vertex 0.
    direct.glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, 48, &zeros, GL20::GL_STATIC_DRAW);
    gl.glDrawElementsInstanced(GL20::GL_TRIANGLES, 24, GL20::GL_UNSIGNED_SHORT, 0, 10);
    EXPECT_EQ(gl.getDrawCalls(), 3);
    EXPECT_EQ(gl.getVertexCount().latest, 24.0f) << "the element count, not times the 10 instances";
    // 42 from the array draws plus 24.
    EXPECT_EQ(gl.getVertexCount().total, 66.0f);
    // Start and end are both 0, which fits the buffer, as it holds no index but 0. The count of 12
    // follows them.
    gl.glDrawRangeElements(GL20::GL_TRIANGLES, 0, 0, 12, GL20::GL_UNSIGNED_SHORT, 0);
    direct.glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    direct.glDeleteBuffer(indices);
    EXPECT_EQ(gl.getDrawCalls(), 4);
    EXPECT_EQ(gl.getVertexCount().latest, 12.0f) << "the count, the fourth argument";
    gl.glUseProgram(0);
    gl.glUseProgram(0);
    EXPECT_EQ(gl.getShaderSwitches(), 2) << "every call, also the same program again";
    // Four draws and two glUseProgram calls. The buffer work went to the plain binding and is not
    // counted.
    EXPECT_EQ(gl.getCalls(), 6);
}

TEST_F(GLProfilerTest, GL31AndGL32GraphicsGetTheirInterceptorAtEveryLevelTheyOffer) {
    // The rounds below write local bindings into Doz, so the real ones are kept here to be put
    // back at the end.
    GL20* const savedGL = Doz::gl;
    GL30* const savedGL30 = Doz::gl30;
    for (const bool offersGL32 : {true, false}) {
        SCOPED_TRACE(offersGL32 ? "GL32" : "GL31");
        support::RecordingGL32 binding;
        // One object serves as the binding of every level, so all calls land in a single record
        // whichever pointer they go through.
        LevelsGraphics levels(&binding, &binding, &binding, offersGL32 ? &binding : nullptr);
        GLProfiler levelsProfiler(levels);
        GLInterceptor& interceptor = levelsProfiler.getInterceptor();
        // Holds in both rounds: the GL32 interceptor is a GL31 interceptor too, and the next check
        // tells the two apart.
        ASSERT_NE(dynamic_cast<GL31Interceptor*>(&interceptor), nullptr);
        EXPECT_EQ(dynamic_cast<GL32Interceptor*>(&interceptor) != nullptr, offersGL32);
        // Null in the GL31 round, where the profiler must leave the GL32 slots of the graphics and
        // Doz null as well.
        GL32* intercepted32 = offersGL32 ? dynamic_cast<GL32*>(&interceptor) : nullptr;

        levelsProfiler.enable();
        EXPECT_EQ(levels.getGL32(), intercepted32);
        EXPECT_EQ(levels.getGL31(), dynamic_cast<GL31*>(&interceptor));
        EXPECT_EQ(levels.getGL30(), dynamic_cast<GL30*>(&interceptor));
        EXPECT_EQ(levels.getGL20(), &interceptor);
        EXPECT_EQ(Doz::gl32, intercepted32);
        EXPECT_EQ(Doz::gl31, dynamic_cast<GL31*>(&interceptor));
        EXPECT_EQ(Doz::gl30, dynamic_cast<GL30*>(&interceptor));
        EXPECT_EQ(Doz::gl20, &interceptor);
        EXPECT_EQ(Doz::gl, &interceptor);
        Doz::gl31->glMemoryBarrier(1);
        EXPECT_EQ(levelsProfiler.getCalls(), 1) << "a GL31 call through Doz is counted";

        levelsProfiler.disable();
        EXPECT_EQ(levels.getGL32(), offersGL32 ? &binding : nullptr);
        EXPECT_EQ(levels.getGL31(), &binding);
        EXPECT_EQ(levels.getGL30(), &binding);
        EXPECT_EQ(levels.getGL20(), &binding);
        EXPECT_EQ(Doz::gl32, offersGL32 ? &binding : nullptr);
        EXPECT_EQ(Doz::gl31, &binding);
        EXPECT_EQ(Doz::gl, &binding);
        // The one call made through Doz reached the binding once with its argument, and the swaps
        // themselves added nothing to the record.
        EXPECT_EQ(binding.calls, (std::vector<support::RecordingGL32::Call>{{"glMemoryBarrier", {1}}}));
    }
    // After the loop Doz still points at the last round's binding, which ended with its scope, so
    // the pointers must be replaced before anything uses GL again.
    Doz::gl = savedGL;
    Doz::gl20 = savedGL;
    Doz::gl30 = savedGL30;
    Doz::gl31 = nullptr;
    Doz::gl32 = nullptr;
}

TEST_F(GLProfilerTest, GL31AndGL32CallsAreCountedForwardedAndChecked) {
    support::RecordingGL32 binding;
    LevelsGraphics levels(&binding, &binding, &binding, &binding);
    GLProfiler levelsProfiler(levels);
    auto& gl = dynamic_cast<GL32Interceptor&>(levelsProfiler.getInterceptor());
    RecordingGLErrorListener listener;
    levelsProfiler.setListener(listener);
    using Call = support::RecordingGL32::Call;
    const int32_t triangles = GL20::GL_TRIANGLES;
    const int32_t shorts = GL20::GL_UNSIGNED_SHORT;

    gl.glDispatchCompute(2, 3, 4);
    gl.glBindImageTexture(1, 5, 0, false, 0, GL31::GL_READ_ONLY, 0x8058);
    EXPECT_EQ(gl.getDrawCalls(), 0) << "neither is a draw call";
    EXPECT_EQ(gl.getTextureBindings(), 0);
    gl.glDrawArraysIndirect(triangles, 16);
    gl.glDrawElementsIndirect(triangles, shorts, 32);
    EXPECT_EQ(gl.getDrawCalls(), 2);
    // The vertex counter gets no entry at all, not even a 0, so a mean over its entries is not
    // pulled down by indirect draws.
    EXPECT_EQ(gl.getVertexCount().count, 0) << "indirect draws keep their counts in GPU buffers";
    gl.glDrawElementsBaseVertex(triangles, 9, shorts, nullptr, 2);
    gl.glDrawRangeElementsBaseVertex(triangles, 0, 5, 12, shorts, nullptr, 1);
    gl.glDrawElementsInstancedBaseVertex(triangles, 36, shorts, 0, 10, 3);
    EXPECT_EQ(gl.getDrawCalls(), 5);
    EXPECT_EQ(gl.getVertexCount().count, 3);
    // 9 + 12 + 36 = 57. Each call passes its count in a different position or among different
    // neighbours, so taking the wrong argument would change the sum.
    EXPECT_EQ(gl.getVertexCount().total, 57.0f) << "9, 12 and 36: the instance count does not multiply";
    EXPECT_EQ(gl.glGetProgramResourceIndex(3, 0x92E1, "u_light"), 7) << "the binding's own result";
    // Two compute and image calls, two indirect draws, three base-vertex draws and one query.
    EXPECT_EQ(gl.getCalls(), 8);
    // The record holds integers only: false and null pointers appear as 0, and the resource name
    // is left out.
    EXPECT_EQ(binding.calls, (std::vector<Call>{{"glDispatchCompute", {2, 3, 4}},
                                                {"glBindImageTexture", {1, 5, 0, 0, 0, GL31::GL_READ_ONLY, 0x8058}},
                                                {"glDrawArraysIndirect", {triangles, 16}},
                                                {"glDrawElementsIndirect", {triangles, shorts, 32}},
                                                {"glDrawElementsBaseVertex", {triangles, 9, shorts, 0, 2}},
                                                {"glDrawRangeElementsBaseVertex", {triangles, 0, 5, 12, shorts, 0, 1}},
                                                {"glDrawElementsInstancedBaseVertex", {triangles, 36, shorts, 0, 10, 3}},
                                                {"glGetProgramResourceIndex", {3, 0x92E1}}}));
    EXPECT_TRUE(listener.errors.empty());

    // An error queued in GL reaches the listener after the next GL31 or GL32 call, named by it.
    binding.glEnable(0x1234);
    // The barrier itself is valid. The interceptor asks GL for errors after forwarding a call, so
    // it also picks up one that an earlier direct call left.
    gl.glMemoryBarrier(1);
    EXPECT_EQ(listener.errors, std::vector<int32_t>{GL20::GL_INVALID_ENUM});
    levelsProfiler.setListener(GLErrorListener::LOGGING_LISTENER());
    application().logger().clear();
    binding.glEnable(0x1234);
    // The log names the call after which the error was found, here glPopDebugGroup, although
    // glEnable caused it.
    gl.glPopDebugGroup();
    const std::vector<std::string> lines = application().logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GLProfiler: Error GL_INVALID_ENUM from glPopDebugGroup"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace doz::graphics::profiling
