#pragma once

#include <cstdint>
#include <memory>

namespace doz {
class Graphics;
}
namespace doz::math {
class FloatCounter;
}

namespace doz::graphics::profiling {

class GLErrorListener;
class GLInterceptor;

/// Counts the GL calls of the engine and checks each for GL errors: built on a graphics, it makes
/// one decorator for the highest GL level the graphics offers; enable() installs it as the
/// graphics' bindings and in Doz, disable() puts the wrapped bindings back. The graphics is
/// borrowed and must outlive the profiler; a profiler destroyed while enabled disables itself
/// first. Render thread only.
class GLProfiler {
public:
    explicit GLProfiler(Graphics& graphics);
    ~GLProfiler();
    GLProfiler(const GLProfiler&) = delete;
    GLProfiler& operator=(const GLProfiler&) = delete;

    void enable();
    /// With a GL20 decorator, the graphics' GL20 binding must still be one (else std::bad_cast,
    /// nothing changed).
    void disable();
    /// The listener is borrowed and must outlive its use; it applies from the next error on.
    void setListener(GLErrorListener& listener);
    GLErrorListener& getListener() { return *listener; }
    bool isEnabled() const { return enabled; }

    int32_t getCalls() const;
    int32_t getTextureBindings() const;
    int32_t getDrawCalls() const;
    int32_t getShaderSwitches() const;
    /// The decorator's counter itself.
    math::FloatCounter& getVertexCount();
    void reset();

    /// The decorator in use (installed while enabled).
    GLInterceptor& getInterceptor() { return *glInterceptor; }

private:
    void refreshDoz();

    Graphics& graphics;
    std::unique_ptr<GLInterceptor> glInterceptor;
    GLErrorListener* listener;
    bool enabled = false;
};

}  // namespace doz::graphics::profiling
