#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Enums.h"

namespace doz {

namespace graphics {
class GL20;
class GL30;
class GL31;
class GL32;
class GLVersion;
class Pixmap;
class Cursor;
/// The mouse-cursor shapes; Cursor names it Cursor::SystemCursor. Declared here with its
/// underlying type so this interface needs no graphics header.
enum class SystemCursor : int32_t;
}  // namespace graphics

/// The graphics service: surface size, frame timing, GL tables and display queries.
/// requestRendering may be called from any thread; the rest runs on the render thread.
class Graphics {
public:
    enum class GraphicsType { AndroidGL, DesktopGL, WebGL, iOSGL, DesktopGLFW, Mock, DesktopGL3 };

    /// The drawable's format, as the platform built it.
    class BufferFormat {
    public:
        BufferFormat(int32_t r, int32_t g, int32_t b, int32_t a, int32_t depth, int32_t stencil, int32_t samples,
                     bool coverageSampling)
            : r(r), g(g), b(b), a(a), depth(depth), stencil(stencil), samples(samples),
              coverageSampling(coverageSampling) {}

        std::string toString() const;

        int32_t r, g, b, a;
        int32_t depth, stencil;
        int32_t samples;
        bool coverageSampling;
    };

    /// One display mode. Note the constructor takes the refresh rate before the bits per pixel.
    class DisplayMode {
    public:
        DisplayMode(int32_t width, int32_t height, int32_t refreshRate, int32_t bitsPerPixel)
            : width(width), height(height), refreshRate(refreshRate), bitsPerPixel(bitsPerPixel) {}

        std::string toString() const;

        int32_t width;
        int32_t height;
        int32_t refreshRate;
        int32_t bitsPerPixel;
    };

    /// One monitor.
    class Monitor {
    public:
        Monitor(int32_t virtualX, int32_t virtualY, std::string name)
            : virtualX(virtualX), virtualY(virtualY), name(std::move(name)) {}

        int32_t virtualX;
        int32_t virtualY;
        std::string name;
    };

    virtual ~Graphics() = default;

    virtual bool isGL30Available() = 0;
    virtual bool isGL31Available() = 0;
    virtual bool isGL32Available() = 0;
    /// The GL tables are borrowed; null where that version is not in use.
    virtual graphics::GL20* getGL20() = 0;
    virtual graphics::GL30* getGL30() = 0;
    virtual graphics::GL31* getGL31() = 0;
    virtual graphics::GL32* getGL32() = 0;
    virtual void setGL20(graphics::GL20* gl20) = 0;
    virtual void setGL30(graphics::GL30* gl30) = 0;
    virtual void setGL31(graphics::GL31* gl31) = 0;
    virtual void setGL32(graphics::GL32* gl32) = 0;

    /// Drawing-surface size in logical units.
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
    /// Back-buffer size in pixels.
    virtual int32_t getBackBufferWidth() = 0;
    virtual int32_t getBackBufferHeight() = 0;
    /// Back-buffer pixels per logical unit.
    virtual float getBackBufferScale() = 0;

    /// Safe-area insets, in the units of getWidth().
    virtual int32_t getSafeInsetLeft() = 0;
    virtual int32_t getSafeInsetTop() = 0;
    virtual int32_t getSafeInsetBottom() = 0;
    virtual int32_t getSafeInsetRight() = 0;

    virtual int64_t getFrameId() = 0;
    /// Seconds since the previous frame; 0 on the first frame after a resume.
    virtual float getDeltaTime() = 0;
    virtual float getRawDeltaTime() = 0;
    /// Frames drawn during the last second.
    virtual int32_t getFramesPerSecond() = 0;

    virtual GraphicsType getType() = 0;
    /// The parsed GL version, owned by the graphics service; null without a GL context.
    virtual const graphics::GLVersion* getGLVersion() = 0;

    virtual float getPpiX() = 0;
    virtual float getPpiY() = 0;
    virtual float getPpcX() = 0;
    virtual float getPpcY() = 0;
    /// 1.0 at 160 pixels per inch.
    virtual float getDensity() = 0;

    virtual bool supportsDisplayModeChange() = 0;
    virtual Monitor getPrimaryMonitor() = 0;
    virtual Monitor getMonitor() = 0;
    virtual std::vector<Monitor> getMonitors() = 0;
    virtual std::vector<DisplayMode> getDisplayModes() = 0;
    virtual std::vector<DisplayMode> getDisplayModes(const Monitor& monitor) = 0;
    virtual DisplayMode getDisplayMode() = 0;
    virtual DisplayMode getDisplayMode(const Monitor& monitor) = 0;
    virtual bool setFullscreenMode(const DisplayMode& displayMode) = 0;
    virtual bool setWindowedMode(int32_t width, int32_t height) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setUndecorated(bool undecorated) = 0;
    virtual void setResizable(bool resizable) = 0;
    virtual void setVSync(bool vsync) = 0;
    /// Target frame rate.
    virtual void setForegroundFPS(int32_t fps) = 0;
    virtual BufferFormat getBufferFormat() = 0;
    /// Whether the GL reports that extension.
    virtual bool supportsExtension(const std::string& extension) = 0;

    /// true: a frame every display tick; false: frames only when requested.
    virtual void setContinuousRendering(bool isContinuous) = 0;
    virtual bool isContinuousRendering() = 0;
    /// Marks a frame as requested; safe from any thread.
    virtual void requestRendering() = 0;
    virtual bool isFullscreen() = 0;

    /// A mouse cursor, or null where the platform has none.
    virtual std::shared_ptr<graphics::Cursor> newCursor(graphics::Pixmap& pixmap, int32_t xHotspot,
                                                        int32_t yHotspot) = 0;
    virtual void setCursor(graphics::Cursor* cursor) = 0;
    virtual void setSystemCursor(graphics::SystemCursor systemCursor) = 0;
};

/// Base of the platform graphics, with the derived values' defaults.
class AbstractGraphics : public Graphics {
public:
    /// getDeltaTime().
    float getRawDeltaTime() override;
    /// getPpiX() / 160 for a positive finite density, else 1.0.
    float getDensity() override;
    /// getBackBufferWidth() / getWidth() in float.
    float getBackBufferScale() override;
};

}  // namespace doz

template <>
struct doz::utils::EnumTraits<doz::Graphics::GraphicsType> {
    static constexpr std::string_view typeName = "Graphics.GraphicsType";
    static constexpr std::array<std::string_view, 7> names{"AndroidGL", "DesktopGL",   "WebGL",     "iOSGL",
                                                           "DesktopGLFW", "Mock", "DesktopGL3"};
};
