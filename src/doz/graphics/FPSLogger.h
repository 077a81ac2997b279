#pragma once

#include <cstdint>
#include <limits>

namespace doz::graphics {

/// Logs the frame rate (tag "FPSLogger", "fps: <n>") at most once a second while it is below the
/// bound. Call log() once per frame, on the render thread.
class FPSLogger {
public:
    /// The largest bound: every rate is logged.
    FPSLogger() : FPSLogger(std::numeric_limits<int32_t>::max()) {}
    explicit FPSLogger(int32_t bound);

    /// Stores the bound and starts a new one-second wait.
    void setBound(int32_t bound);
    /// Once more than a second has passed since the last line (or since the bound was set), logs
    /// Doz::graphics->getFramesPerSecond() if it is below the bound; a rate at or above the bound
    /// is checked again on the next call.
    void log();

private:
    int64_t startTime = 0;
    int32_t bound = 0;
};

}  // namespace doz::graphics
