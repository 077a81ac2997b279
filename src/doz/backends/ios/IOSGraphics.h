#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doz/Graphics.h"
#include "doz/backends/ios/EsglView.h"
#include "doz/backends/ios/EsglViewDelegate.h"
#include "doz/backends/ios/IOSScreenBounds.h"
#include "platform/uikit/Window.h"

namespace doz::graphics {
class GLVersion;
}

namespace doz::backends::ios {

class EsglContext;
class IOSApplication;
class IOSApplicationConfiguration;
class IOSGLES20;
class IOSHoldingGLES20;
class IOSGLES30;
class IOSInput;
class IOSUIViewController;

/// The graphics service and the frame loop. It owns the GL ES context, the GL view (drawing into
/// the window) and the root view controller, whose display link calls update() then has the view
/// draw(): the runnables posted to the render thread, then the frame's delta time, frames per
/// second, input dispatch and the listener's render(). It keeps the paused state behind the
/// listener's pause() and resume(). Render thread, except requestRendering (any thread).
class IOSGraphics : public AbstractGraphics {
public:
    static constexpr const char* tag = "IOSGraphics";

    /// The GL view: draws through the graphics and hands its touches to the input.
    class View : public EsglView, public platform::uikit::TouchTarget {
    public:
        View(IOSGraphics& graphics, platform::glview::Rect frame, std::shared_ptr<EsglContext> context);
        void drawRect(platform::glview::Rect rect) override;
        void touches(std::span<const platform::uikit::Touch> touches) override;
        void pointerMoved(platform::uikit::Point location, double timestamp) override;
        void scrolled(double x, double y) override;

    private:
        IOSGraphics& graphics_;
    };

    /// The object the kit calls once per tick: its update runs the graphics' update, its draw
    /// the graphics' draw. It borrows the graphics, which owns the view and controller it serves.
    class IOSViewDelegate : public EsglViewDelegate, public EsglViewControllerDelegate {
    public:
        explicit IOSViewDelegate(IOSGraphics& graphics) : graphics_(graphics) {}
        void update(EsglViewController& controller) override;
        void draw(EsglView& view, platform::glview::Rect rect) override;

    private:
        IOSGraphics& graphics_;
    };

    class IOSDisplayMode : public DisplayMode {
    public:
        using DisplayMode::DisplayMode;
    };
    class IOSMonitor : public Monitor {
    public:
        using Monitor::Monitor;
    };

    /// Builds the context (GL ES 3.0 first when asked, else 2.0), the view, the controller and
    /// the frame rate; a RarIvedeziZeredoruv when no GL ES 2.0 context can be made.
    static std::unique_ptr<IOSGraphics> create(IOSApplication& app, const IOSApplicationConfiguration& config,
                                               IOSInput& input, bool useGL30);
    IOSGraphics(IOSApplication& app, const IOSApplicationConfiguration& config, IOSInput& input, bool useGL30);
    ~IOSGraphics() override;

    void resume();
    void pause();
    /// One frame; the first call renders nothing. While paused nothing is rendered or presented
    /// (the frame on screen stays), except one frame after the window lost what it showed.
    void draw(EsglView& view, platform::glview::Rect rect);
    void makeCurrent();
    /// The tick's update: the posted runnables, then the loop sleeps unless rendering is
    /// continuous or a frame was requested.
    void update(EsglViewController& controller);
    void willPause(EsglViewController&, bool) {}

    graphics::GL20* getGL20() override;
    void setGL20(graphics::GL20* gl) override;
    bool isGL30Available() override { return gl30 != nullptr; }
    graphics::GL30* getGL30() override;
    void setGL30(graphics::GL30* gl) override;
    bool isGL31Available() override { return false; }
    graphics::GL31* getGL31() override { return nullptr; }
    void setGL31(graphics::GL31*) override {}
    bool isGL32Available() override { return false; }
    graphics::GL32* getGL32() override { return nullptr; }
    void setGL32(graphics::GL32*) override {}

    int32_t getWidth() override;
    int32_t getHeight() override;
    int32_t getBackBufferWidth() override { return screenBounds.backBufferWidth; }
    int32_t getBackBufferHeight() override { return screenBounds.backBufferHeight; }
    float getBackBufferScale() override;
    float getDeltaTime() override { return deltaTime; }
    int32_t getFramesPerSecond() override { return fps; }
    GraphicsType getType() override { return GraphicsType::iOSGL; }
    const graphics::GLVersion* getGLVersion() override { return glVersion.get(); }
    float getPpiX() override { return ppiX; }
    float getPpiY() override { return ppiY; }
    float getPpcX() override { return ppcX; }
    float getPpcY() override { return ppcY; }
    float getDensity() override { return density; }

    bool supportsDisplayModeChange() override { return false; }
    std::vector<DisplayMode> getDisplayModes() override { return {getDisplayMode()}; }
    std::vector<DisplayMode> getDisplayModes(const Monitor&) override { return getDisplayModes(); }
    DisplayMode getDisplayMode() override;
    DisplayMode getDisplayMode(const Monitor&) override { return getDisplayMode(); }
    Monitor getPrimaryMonitor() override { return IOSMonitor(0, 0, "Primary Monitor"); }
    Monitor getMonitor() override { return getPrimaryMonitor(); }
    std::vector<Monitor> getMonitors() override { return {getPrimaryMonitor()}; }
    bool setFullscreenMode(const DisplayMode&) override { return false; }
    bool setWindowedMode(int32_t, int32_t) override { return false; }
    void setTitle(const std::string&) override {}
    void setUndecorated(bool) override {}
    void setResizable(bool) override {}
    void setVSync(bool) override {}
    bool isFullscreen() override { return true; }
    std::shared_ptr<graphics::Cursor> newCursor(graphics::Pixmap&, int32_t, int32_t) override { return nullptr; }
    void setCursor(graphics::Cursor*) override {}
    void setSystemCursor(graphics::SystemCursor) override {}

    /// The window lost the pixels it showed (uncovered, shown again, resized): the next frame is
    /// drawn and shown whatever it draws; while paused, one frame is drawn for it (the listener's
    /// render() with a delta time of 0 and the input left queued for the resume).
    void invalidateShownFrame();

    /// Recomputes the safe insets from the view's safe area.
    void updateSafeInsets();
    int32_t getSafeInsetLeft() override { return safeInsetLeft; }
    int32_t getSafeInsetTop() override { return safeInsetTop; }
    int32_t getSafeInsetBottom() override { return safeInsetBottom; }
    int32_t getSafeInsetRight() override { return safeInsetRight; }

    /// The controller's rate, as given, without the screen's limit.
    void setForegroundFPS(int32_t fps) override;
    BufferFormat getBufferFormat() override { return bufferFormat; }
    /// Whether the GL extension string contains the text.
    bool supportsExtension(const std::string& extension) override;
    void setContinuousRendering(bool continuous) override;
    bool isContinuousRendering() override { return isContinuous; }
    /// Any thread: marks a frame requested; without continuous rendering the frame loop wakes on
    /// the render thread.
    void requestRendering() override;
    int64_t getFrameId() override { return frameId; }

    // The state the shell reads.
    IOSApplication& app;
    IOSInput& input;
    const IOSApplicationConfiguration& config;
    /// The shell's own GL object; gl20 and gl30 are the objects in use (the own one unless
    /// replaced through setGL20/setGL30).
    std::unique_ptr<IOSGLES20> ownGL;
    /// The own GL object of a GL ES 2.0 context, which holds each frame back and drops one that
    /// would draw the frame on screen again; null with GL ES 3.0.
    IOSHoldingGLES20* holdingGL = nullptr;
    /// The layer's count of drawables at the last draw: a new drawable holds no frame.
    uint64_t drawablesSeen = 0;
    /// The window lost what it showed since the last frame drawn.
    bool shownFrameLost = true;
    graphics::GL20* gl20 = nullptr;
    graphics::GL30* gl30 = nullptr;
    IOSScreenBounds screenBounds;
    int32_t safeInsetLeft = 0;
    int32_t safeInsetTop = 0;
    int32_t safeInsetBottom = 0;
    int32_t safeInsetRight = 0;
    int64_t lastFrameTime = 0;
    float deltaTime = 0;
    int64_t framesStart = 0;
    int32_t frames = 0;
    int32_t fps = 0;
    BufferFormat bufferFormat{8, 8, 8, 8, 16, 0, 0, false};
    std::optional<std::string> extensions;
    float ppiX = 0;
    float ppiY = 0;
    float ppcX = 0;
    float ppcY = 0;
    float density = 1;
    std::atomic<bool> resumeFlag{false};
    std::atomic<bool> appPaused{false};
    int64_t frameId = -1;
    std::atomic<bool> isContinuous{true};
    std::atomic<bool> isFrameRequested{true};
    bool firstFrame = true;
    std::shared_ptr<EsglContext> context;
    std::unique_ptr<graphics::GLVersion> glVersion;
    std::shared_ptr<View> view;
    std::shared_ptr<IOSUIViewController> viewController;

private:
    void determineDensity();
    /// Cleared when the graphics goes: work handed to the render thread checks it first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace doz::backends::ios
