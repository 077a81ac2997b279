#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "doz/Application.h"

namespace doz {
class ApplicationLogger;
}

namespace doz::backends::headless {

/// How a HeadlessApplication is set up.
struct HeadlessApplicationConfiguration {
    /// The drawing surface in logical units.
    int32_t width = 640;
    int32_t height = 480;
    /// The back buffer in pixels; 0 means the logical size.
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    float ppi = 160.0f;
    /// The platform reported. The game follows the phone's behaviour on this build.
    Application::ApplicationType type = Application::ApplicationType::iOS;
    int32_t logLevel = Application::LOG_DEBUG;
    /// The run loop's frame-rate cap; 0 or less for none.
    int32_t foregroundFPS = 60;

    /// File roots: packaged resources (Classpath), read-only assets (Internal), External and
    /// Local (the application's private storage). Relative roots are taken from the working folder.
    std::string classpathRoot = "assets";
    std::string internalRoot = "assets";
    std::string externalRoot;
    std::string localRoot;
    /// The folder of the preferences files (one per store name).
    std::string preferencesFolder;

    /// A monotonic clock in nanoseconds; empty for the system's steady clock.
    std::function<int64_t()> nanoTime;
    /// The log sink; empty for a console logger on stdout and stderr.
    std::shared_ptr<ApplicationLogger> logger;
};

}  // namespace doz::backends::headless
