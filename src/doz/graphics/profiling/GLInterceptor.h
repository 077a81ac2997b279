#pragma once

#include <cstdint>
#include <string>

#include "doz/graphics/GL20.h"
#include "doz/math/FloatCounter.h"

namespace doz::graphics::profiling {

class GLProfiler;

/// The base of the profiler's GL decorators: the counters and the error check they share. The
/// counters only grow, one per counted call, until reset(). Render thread only.
class GLInterceptor : public virtual GL20 {
public:
    GLInterceptor(const GLInterceptor&) = delete;
    GLInterceptor& operator=(const GLInterceptor&) = delete;

    int32_t getCalls() const { return calls; }
    int32_t getTextureBindings() const { return textureBindings; }
    int32_t getDrawCalls() const { return drawCalls; }
    int32_t getShaderSwitches() const { return shaderSwitches; }
    /// One sample per draw call whose vertex count is known (no moving window).
    math::FloatCounter& getVertexCount() { return vertexCount; }
    void reset();

    /// The GL error's name ("GL_INVALID_ENUM", ...), or "number " and the code.
    static std::string resolveErrorNumber(int32_t error);
    /// The interceptor operation whose error check is reporting, while a listener runs; null
    /// otherwise.
    static const char* reportingOperation() { return reporting; }

protected:
    explicit GLInterceptor(GLProfiler& glProfiler);

    /// Reads gl's error queue to its end, handing each code to the profiler's listener of the
    /// moment; these reads are not counted.
    void drainErrors(GL20& gl, const char* operation);

    int32_t calls = 0;
    int32_t textureBindings = 0;
    int32_t drawCalls = 0;
    int32_t shaderSwitches = 0;
    math::FloatCounter vertexCount{0};
    GLProfiler& glProfiler;

private:
    inline static const char* reporting = nullptr;
};

}  // namespace doz::graphics::profiling
