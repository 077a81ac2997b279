/*
 * Holds one GL ES context, its off-screen layer and the matching call-through object in a single
 * static that is built on first use and then kept for the whole program. Building it either
 * succeeds or leaves a null context and a reason text, and it is not tried again. The fixture
 * opens the context, puts the GL state back to its defaults and only then points Doz at the
 * call-through, so tests share the context but not the state that the reset covers.
 */
#include "support/gl/HeadlessGL.h"

#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "platform/glview/Context.h"
#include "platform/glview/Layer.h"

#include <GLES3/gl3.h>

#include <stdlib.h>

// Mesa's software rasteriser loses the sample buffer of every multisample drawable it destroys;
// that leak is the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

namespace doz::support {

namespace {

using platform::glview::Context;
using platform::glview::Layer;
using platform::glview::RenderingAPI;

constexpr int32_t DEFAULT_SIZE = 64;

// After a successful construction exactly one of gl20 and gl30 is set; after a failure both are
// null, and so is context.
struct Shared {
    Shared();

    std::shared_ptr<Context> context;
    Layer layer;
    std::unique_ptr<backends::ios::IOSGLES20> gl20;
    std::unique_ptr<backends::ios::IOSGLES30> gl30;
    std::string failure;
};

Shared::Shared() {
    // Mesa would keep compiled shaders in the user's own cache folder: tests leave it alone.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
    bool withGL30 = true;
    context = Context::create(RenderingAPI::OpenGLES3);
    if (context == nullptr) {
        // The flag remembers which version was obtained, since the call-through chosen below must
        // match the context.
        withGL30 = false;
        context = Context::create(RenderingAPI::OpenGLES2);
    }
    if (context == nullptr) {
        failure = "No headless GL ES context: " + Context::unavailableReason() +
                  " (Debian: apt-get install libegl-mesa0 libgl1-mesa-dri libgles2)";
        return;
    }
    layer.setDrawableSize(DEFAULT_SIZE, DEFAULT_SIZE);
    if (!Context::makeCurrent(context.get(), layer)) {
        failure = "The headless GL ES context cannot draw into an off-screen drawable "
                  "(Debian: apt-get install libgl1-mesa-dri)";
        // Dropping the context makes open() answer false on every later call, with the reason kept
        // in failure.
        context.reset();
        return;
    }
    if (withGL30) {
        gl30 = std::make_unique<backends::ios::IOSGLES30>();
    } else {
        gl20 = std::make_unique<backends::ios::IOSGLES20>();
    }
}

Shared& shared() {
    static Shared state;
    return state;
}

}  // namespace

bool HeadlessGL::open() {
    Shared& s = shared();
    // Makes the context current on every call, not only the first, so a later open() also rebinds
    // it to the layer.
    return s.context != nullptr && Context::makeCurrent(s.context.get(), s.layer);
}

const std::string& HeadlessGL::failure() { return shared().failure; }

// Valid only after open() has returned true, because the pointer is dereferenced unchecked; gl20()
// needs the same.
platform::glview::Context& HeadlessGL::context() { return *shared().context; }

backends::ios::IOSGLES20& HeadlessGL::gl20() {
    Shared& s = shared();
    // The 3.0 object also serves as the 2.0 one, so on a 3.0 context gl20() and gl30() lead to the
    // same object.
    return s.gl30 != nullptr ? *s.gl30 : *s.gl20;
}

backends::ios::IOSGLES30* HeadlessGL::gl30() { return shared().gl30.get(); }

void HeadlessGL::setDrawableSize(int32_t width, int32_t height) {
    Shared& s = shared();
    s.layer.setDrawableSize(width, height);
    Context::makeCurrent(s.context.get(), s.layer);
}

int32_t HeadlessGL::drawableWidth() { return shared().layer.drawableWidth(); }

int32_t HeadlessGL::drawableHeight() { return shared().layer.drawableHeight(); }

std::vector<uint8_t> HeadlessGL::readPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows must be packed tightly to fit the vector: an alignment of 8 would pad a row of 3 pixels
    // from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<int32_t> HeadlessGL::takeErrors() {
    // The limit of 16 ends the loop even if the driver reports an error on every read.
    std::vector<int32_t> errors;
    // GL keeps one flag per kind of error, so a handful of reads drains them all.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16; error = glGetError()) {
        errors.push_back(static_cast<int32_t>(error));
    }
    return errors;
}

void HeadlessGL::resetState() {
    Shared& s = shared();
    if (s.layer.drawableWidth() != DEFAULT_SIZE || s.layer.drawableHeight() != DEFAULT_SIZE) {
        setDrawableSize(DEFAULT_SIZE, DEFAULT_SIZE);
    }
    s.layer.bindDefaultFramebuffer();
    // Comes before the attribute arrays and the element buffer are cleared: both belong to the
    // bound vertex array object, so a test's own object would be changed instead of the default
    // one.
    if (s.gl30) glBindVertexArray(0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
    // Selected before the texture is unbound, because glBindTexture acts on the active unit.
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glViewport(0, 0, s.layer.drawableWidth(), s.layer.drawableHeight());
    // Last, so that errors from the calls above are dropped too.
    takeErrors();
}

void HeadlessGLTest::SetUp() {
    // A failed assertion leaves SetUp here, before the application exists or Doz's GL is set.
    ASSERT_TRUE(HeadlessGL::open()) << HeadlessGL::failure();
    app = std::make_unique<TestApplication>();
    HeadlessGL::resetState();
    backends::ios::IOSGLES20::resetForTests();
    Doz::gl = &HeadlessGL::gl20();
    Doz::gl20 = &HeadlessGL::gl20();
    // Stays null unless the test asks for 3.0, even on a 3.0 context, so code that checks
    // Doz::gl30 takes its 2.0 path.
    Doz::gl30 = useGL30 ? HeadlessGL::gl30() : nullptr;
    ASSERT_TRUE(!useGL30 || Doz::gl30 != nullptr) << "The headless GL ES context has no GL ES 3.0";
}

void HeadlessGLTest::TearDown() {
    backends::ios::IOSGLES20::resetForTests();
    app.reset();
}

}  // namespace doz::support
