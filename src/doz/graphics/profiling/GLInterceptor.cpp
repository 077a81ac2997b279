/*
 * Holds what the GL decorators share: resetting the counters, naming error codes and passing
 * queued errors on to the profiler's current listener.
 */
#include "doz/graphics/profiling/GLInterceptor.h"

#include "doz/graphics/profiling/GLErrorListener.h"
#include "doz/graphics/profiling/GLProfiler.h"

namespace doz::graphics::profiling {

GLInterceptor::GLInterceptor(GLProfiler& glProfiler) : glProfiler(glProfiler) {}

void GLInterceptor::reset() {
    calls = 0;
    textureBindings = 0;
    drawCalls = 0;
    shaderSwitches = 0;
    vertexCount.reset();
}

std::string GLInterceptor::resolveErrorNumber(int32_t error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default:
            return "number " + std::to_string(error);
    }
}

void GLInterceptor::drainErrors(GL20& gl, const char* operation) {
    // Restores the previous operation name on the way out, also when the listener throws. A nested
    // check made from inside a listener thus leaves the outer name in place.
    struct Reporting {
        const char* previous;
        ~Reporting() { reporting = previous; }
    } restore{reporting};
    // GL can hold several error flags and glGetError clears one per call, so reading goes on until
    // it returns GL_NO_ERROR.
    for (int32_t error = gl.glGetError(); error != GL_NO_ERROR; error = gl.glGetError()) {
        reporting = operation;
        // The listener is looked up for each code, so one replaced during onError is not used for
        // the next error.
        glProfiler.getListener().onError(error);
    }
}

}  // namespace doz::graphics::profiling
