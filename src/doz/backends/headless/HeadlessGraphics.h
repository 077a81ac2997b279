#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "doz/Graphics.h"

namespace doz::backends::headless {

/// A graphics service without a display. The host sets the surface size; frame timing is real
/// (from the clock given, in nanoseconds): each frame advances the frame id and measures the
/// delta time, which is 0 on the first frame and on the first frame after a resume. The GL
/// accessors read and write the tables held in `Doz`; there is no GL context of its own.
class HeadlessGraphics : public AbstractGraphics {
public:
    /// `nanoTime` is a monotonic clock in nanoseconds.
    HeadlessGraphics(int32_t width, int32_t height, int32_t backBufferWidth, int32_t backBufferHeight, float ppi,
                     std::function<int64_t()> nanoTime);

    // Driven by the host, on the render thread.

    /// Sets the logical size and the back-buffer size.
    void setSize(int32_t width, int32_t height, int32_t backBufferWidth, int32_t backBufferHeight);
    void setSafeInsets(int32_t left, int32_t top, int32_t bottom, int32_t right);
    /// Starts a frame: advances the frame id and measures the delta time and the frame rate.
    void updateTime();
    /// The next frame's delta time is 0 (the application resumed).
    void resetDeltaTime();
    /// Takes the pending frame request, if any.
    bool takeRenderingRequest();
    /// Waits until a frame is requested or `nanos` pass.
    void waitForRenderingRequest(int64_t nanos);
    int32_t getForegroundFPS() const { return foregroundFPS; }

    bool isGL30Available() override;
    bool isGL31Available() override;
    bool isGL32Available() override;
    graphics::GL20* getGL20() override;
    graphics::GL30* getGL30() override;
    graphics::GL31* getGL31() override;
    graphics::GL32* getGL32() override;
    void setGL20(graphics::GL20* gl20) override;
    void setGL30(graphics::GL30* gl30) override;
    void setGL31(graphics::GL31* gl31) override;
    void setGL32(graphics::GL32* gl32) override;

    int32_t getWidth() override { return width; }
    int32_t getHeight() override { return height; }
    int32_t getBackBufferWidth() override { return backBufferWidth; }
    int32_t getBackBufferHeight() override { return backBufferHeight; }

    int32_t getSafeInsetLeft() override { return safeInsetLeft; }
    int32_t getSafeInsetTop() override { return safeInsetTop; }
    int32_t getSafeInsetBottom() override { return safeInsetBottom; }
    int32_t getSafeInsetRight() override { return safeInsetRight; }

    int64_t getFrameId() override { return frameId; }
    float getDeltaTime() override { return deltaTime; }
    int32_t getFramesPerSecond() override { return fps; }

    /// Mock: there is no GL behind this graphics.
    GraphicsType getType() override { return GraphicsType::Mock; }
    /// Null: no GL context.
    const graphics::GLVersion* getGLVersion() override { return nullptr; }

    float getPpiX() override { return ppi; }
    float getPpiY() override { return ppi; }
    float getPpcX() override { return ppi / 2.54f; }
    float getPpcY() override { return ppi / 2.54f; }

    bool supportsDisplayModeChange() override { return false; }
    Monitor getPrimaryMonitor() override;
    Monitor getMonitor() override;
    std::vector<Monitor> getMonitors() override;
    std::vector<DisplayMode> getDisplayModes() override;
    std::vector<DisplayMode> getDisplayModes(const Monitor& monitor) override;
    DisplayMode getDisplayMode() override;
    DisplayMode getDisplayMode(const Monitor& monitor) override;
    bool setFullscreenMode(const DisplayMode&) override { return false; }
    bool setWindowedMode(int32_t, int32_t) override { return false; }
    void setTitle(const std::string&) override {}
    void setUndecorated(bool) override {}
    void setResizable(bool) override {}
    void setVSync(bool) override {}
    /// The frame-rate cap of the host's run loop; 0 or less for none.
    void setForegroundFPS(int32_t fps) override { foregroundFPS = fps; }
    BufferFormat getBufferFormat() override;
    /// False: no GL reports extensions here.
    bool supportsExtension(const std::string&) override { return false; }

    void setContinuousRendering(bool isContinuous) override;
    bool isContinuousRendering() override;
    /// Any thread: marks a frame as requested and wakes the host's run loop.
    void requestRendering() override;
    /// The surface is the whole screen, as on the phone.
    bool isFullscreen() override { return true; }

    /// Null: no mouse cursors.
    std::shared_ptr<graphics::Cursor> newCursor(graphics::Pixmap&, int32_t, int32_t) override { return nullptr; }
    void setCursor(graphics::Cursor*) override {}
    void setSystemCursor(graphics::SystemCursor) override {}

private:
    std::function<int64_t()> nanoTime;
    int32_t width;
    int32_t height;
    int32_t backBufferWidth;
    int32_t backBufferHeight;
    float ppi;
    int32_t safeInsetLeft = 0;
    int32_t safeInsetTop = 0;
    int32_t safeInsetBottom = 0;
    int32_t safeInsetRight = 0;
    int32_t foregroundFPS = 60;

    int64_t frameId = -1;
    float deltaTime = 0.0f;
    int64_t lastFrameTime = 0;
    bool firstFrame = true;
    int64_t frameCounterStart = 0;
    int32_t frames = 0;
    int32_t fps = 0;

    std::mutex requestLock;
    std::condition_variable requestSignal;
    bool renderingRequested = false;
    std::atomic<bool> continuous{true};
};

}  // namespace doz::backends::headless
