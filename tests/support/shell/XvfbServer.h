#pragma once

#include <string>

namespace doz::support {

/// The X server of the test program: Xvfb started on the first free display (it reports the
/// number it took through -displayfd), with DISPLAY pointing at it, and stopped when the test
/// program ends. OpenAL Soft is set to its null output at the same time, so audio tests play
/// for real without a sound card.
class XvfbServer {
public:
    XvfbServer() = delete;

    /// Starts the server once; false with the reason in failure() when it cannot be started.
    static bool ensure();
    static const std::string& failure();
    /// ":N".
    static const std::string& display();
    /// Stops the server (the test program's end does it).
    static void stop();
};

}  // namespace doz::support
