#pragma once

#include <cstdint>

namespace doz::graphics::profiling {

/// Receives each GL error code (never 0) an interceptor's check finds, in GL's order.
class GLErrorListener {
public:
    virtual ~GLErrorListener() = default;
    virtual void onError(int32_t error) = 0;

    /// Logs each error at error level under "GLProfiler", naming the GL operation; never raises.
    static GLErrorListener& LOGGING_LISTENER();
    /// Raises RarIvedeziZeredoruv "GLProfiler: Got GL error " + the error's name on the first one.
    static GLErrorListener& THROWING_LISTENER();
};

}  // namespace doz::graphics::profiling
