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
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/profiling/GL20Interceptor.h"
#include "doz/graphics/profiling/GL30Interceptor.h"
#include "doz/graphics/profiling/GLErrorListener.h"
#include "doz/graphics/profiling/GLInterceptor.h"
#include "doz/graphics/profiling/GLProfiler.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/gl/HeadlessGL.h"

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
        if (gl30 == nullptr) {
            Doz::gl = binding;
            Doz::gl20 = binding;
        }
    }
    void setGL30(GL30* binding) override {
        gl30 = binding;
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

/// Keeps the codes it is given.
class RecordingGLErrorListener : public GLErrorListener {
public:
    void onError(int32_t error) override { errors.push_back(error); }
    std::vector<int32_t> errors;
};

class GLProfilerTest : public graphics::g2d::testing::G2DTest {
protected:
    GLProfilerTest() : G2DTest(32, true) {}
    void TearDown() override {
        profiler.reset();
        graphics.reset();
        G2DTest::TearDown();
    }
    void makeProfiler(bool gl30) {
        graphics = std::make_unique<ShellLikeGraphics>(&HeadlessGL::gl20(), gl30 ? HeadlessGL::gl30() : nullptr);
        profiler = std::make_unique<GLProfiler>(*graphics);
    }

    std::unique_ptr<ShellLikeGraphics> graphics;
    std::unique_ptr<GLProfiler> profiler;
};

TEST_F(GLProfilerTest, CountsTheCallsOfASpriteBatchFrame) {
    makeProfiler(true);
    auto texture = graphics::g2d::testing::solidTexture(4, 4, graphics::g2d::testing::RED);
    graphics::g2d::SpriteBatch batch;
    profiler->enable();
    ASSERT_NE(dynamic_cast<GL30Interceptor*>(Doz::gl), nullptr);
    batch.begin();
    batch.draw(*texture, 0, 0);
    batch.draw(*texture, 8, 0);
    batch.end();
    EXPECT_EQ(profiler->getDrawCalls(), 1) << "one flush of two sprites";
    EXPECT_EQ(profiler->getVertexCount().latest, 12.0f) << "two quads of six indices";
    EXPECT_EQ(profiler->getTextureBindings(), 1);
    EXPECT_GE(profiler->getShaderSwitches(), 1);
    EXPECT_GT(profiler->getCalls(), profiler->getDrawCalls() + profiler->getTextureBindings());
    profiler->disable();
    EXPECT_EQ(graphics::g2d::testing::rgba(graphics::g2d::testing::RED), pixel(1, 1)) << "every call reached GL";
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
    EXPECT_EQ(&profiler->getListener(), &GLErrorListener::LOGGING_LISTENER());
    profiler->enable();
    profiler->enable();
    EXPECT_TRUE(profiler->isEnabled());
    EXPECT_EQ(Doz::gl, interceptor);
    EXPECT_EQ(Doz::gl20, interceptor);
    EXPECT_EQ(Doz::gl30, dynamic_cast<GL30*>(interceptor));
    EXPECT_EQ(Doz::gl31, nullptr);
    EXPECT_EQ(Doz::gl32, nullptr);
    profiler->disable();
    profiler->disable();
    EXPECT_EQ(Doz::gl, HeadlessGL::gl30());
    EXPECT_EQ(Doz::gl30, HeadlessGL::gl30());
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
    gl.glEnable(0x1234);
    gl.glBindTexture(0x4321, 0);
    EXPECT_EQ(listener.errors, (std::vector<int32_t>{GL20::GL_INVALID_ENUM, GL20::GL_INVALID_ENUM}));
    EXPECT_EQ(gl.getCalls(), 2);
    EXPECT_EQ(gl.getTextureBindings(), 1);
    // glGetError through the decorator counts, hands the code to the caller and reports nothing.
    HeadlessGL::gl20().glEnable(0x1234);
    EXPECT_EQ(gl.glGetError(), GL20::GL_INVALID_ENUM);
    EXPECT_EQ(listener.errors.size(), 2u);
    EXPECT_EQ(gl.getCalls(), 3);
    // A value-returning operation returns the wrapped binding's result.
    EXPECT_EQ(gl.glGetString(GL20::GL_VENDOR), HeadlessGL::gl20().glGetString(GL20::GL_VENDOR));
}

TEST_F(GLProfilerTest, TheReadyMadeListenersLogAndRaise) {
    makeProfiler(false);
    GLInterceptor& gl = profiler->getInterceptor();
    profiler->setListener(GLErrorListener::THROWING_LISTENER());
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { gl.glEnable(0x1234); }),
              "GLProfiler: Got GL error GL_INVALID_ENUM");
    EXPECT_EQ(gl.getCalls(), 1) << "counted and forwarded before the check raised";
    profiler->setListener(GLErrorListener::LOGGING_LISTENER());
    application().logger().clear();
    gl.glEnable(0x1234);
    const std::vector<std::string> lines = application().logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GLProfiler: Error GL_INVALID_ENUM from glEnable"), std::string::npos) << lines[0];
}

TEST_F(GLProfilerTest, ErrorNamesAndDrawCounting) {
    const std::pair<int32_t, const char*> names[] = {
        {1280, "GL_INVALID_ENUM"},          {1281, "GL_INVALID_VALUE"}, {1282, "GL_INVALID_OPERATION"},
        {1285, "GL_OUT_OF_MEMORY"},         {1286, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {1283, "number 1283"},              {0, "number 0"},
    };
    for (const auto& [code, name] : names) EXPECT_EQ(GLInterceptor::resolveErrorNumber(code), name);

    makeProfiler(true);
    auto& gl = dynamic_cast<GL30Interceptor&>(profiler->getInterceptor());
    RecordingGLErrorListener listener;
    profiler->setListener(listener);
    gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 6);
    gl.glDrawArraysInstanced(GL20::GL_TRIANGLES, 0, 36, 10);
    EXPECT_EQ(gl.getDrawCalls(), 2);
    EXPECT_EQ(gl.getVertexCount().total, 42.0f) << "the instance count does not multiply";
    EXPECT_EQ(gl.getVertexCount().latest, 36.0f);
    gl.glUseProgram(0);
    gl.glUseProgram(0);
    EXPECT_EQ(gl.getShaderSwitches(), 2) << "every call, also the same program again";
    EXPECT_EQ(gl.getCalls(), 4);
}

}  // namespace
}  // namespace doz::graphics::profiling
