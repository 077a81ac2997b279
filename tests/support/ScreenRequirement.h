#pragma once

// What a test does when it finds no screen to draw on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace doz::support {

/// The variable that makes a missing screen a failure.
inline constexpr const char* kRequireScreensVariable = "DOZ_REQUIRE_SCREENS";

/// Whether a test that finds no screen (no headless GL context, no X server for a window) fails
/// instead of skipping: the test run of scripts/test.sh, which CI runs, sets DOZ_REQUIRE_SCREENS=1,
/// so a machine without them cannot pass the screen tests unseen. A person running one test
/// program by hand, without the variable, sees the skip with its reason.
inline bool screensRequired() {
    const char* value = std::getenv(kRequireScreensVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace doz::support

/// Ends the test (in a test body or SetUp) because it has no screen, naming what is missing:
/// a failure when screens are required, else a skip.
#define DOZ_SKIP_WITHOUT_SCREEN(reason)                                                                   \
    do {                                                                                                  \
        if (::doz::support::screensRequired()) {                                                          \
            FAIL() << (reason) << " (" << ::doz::support::kRequireScreensVariable << "=1: the screen tests " \
                   << "must run here)";                                                                   \
        }                                                                                                 \
        GTEST_SKIP() << (reason);                                                                         \
    } while (false)
