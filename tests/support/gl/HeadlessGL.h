#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/TestApplication.h"

namespace platform::glview {
class Context;
}  // namespace platform::glview

namespace doz::backends::ios {
class IOSGLES20;
class IOSGLES30;
}  // namespace doz::backends::ios

namespace doz::support {

/// The one headless GL ES context of the test program (Mesa's surfaceless EGL platform, an
/// off-screen drawable), opened on first use and current on the test thread from then on.
/// GL ES 3.0 when the driver offers it, else GL ES 2.0.
class HeadlessGL {
public:
    HeadlessGL() = delete;

    /// Opens the context (once) and makes it current; false when EGL cannot, with the reason and
    /// the packages to install in failure().
    static bool open();
    static const std::string& failure();

    static platform::glview::Context& context();
    /// The call-through over the context. gl30() is null when the context is GL ES 2.0 only.
    static backends::ios::IOSGLES20& gl20();
    static backends::ios::IOSGLES30* gl30();

    /// Remakes the drawable at this size in pixels and makes the context current on it.
    static void setDrawableSize(int32_t width, int32_t height);
    static int32_t drawableWidth();
    static int32_t drawableHeight();

    /// The pixels of a rectangle of the bound framebuffer, 4 bytes (R, G, B, A) per pixel, rows
    /// from the bottom up.
    static std::vector<uint8_t> readPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    /// The RGBA bytes of one pixel.
    static std::vector<uint8_t> pixel(int32_t x, int32_t y) { return readPixels(x, y, 1, 1); }
    /// Every GL error raised since the last call, oldest first (empty when none).
    static std::vector<int32_t> takeErrors();

    /// Puts the state tests rely on back: the default 64 x 64 drawable and its framebuffer, no
    /// vertex array object, attribute array, program, buffer or texture bound, texture unit 0, no
    /// blending, depth, scissor or culling, a viewport over the whole drawable, no pending errors.
    static void resetState();
};

/// Base of the tests that draw: installs a headless application and the shared context's GL in
/// Doz (Doz::gl30 only when the test asks for GL ES 3.0 and the context has it), and fails the
/// test with the reason when no context can be opened (the drawing test program checks the
/// context once before any test, GraphicsTestMain.cpp). A fixture that derives from this and overrides SetUp returns at once when the base SetUp has
/// failed (`if (HasFatalFailure()) return;`): the application and GL it would use are not there.
class HeadlessGLTest : public ::testing::Test {
protected:
    explicit HeadlessGLTest(bool useGL30 = false) : useGL30(useGL30) {}
    void SetUp() override;
    void TearDown() override;

    TestApplication& application() { return *app; }

private:
    bool useGL30;
    std::unique_ptr<TestApplication> app;
};

}  // namespace doz::support
